/*
 * Moves, turns, places and retires playfield objects. update() advances the object's clock, then
 * updateLineal() shifts the position along direction, applies the edge rule for its side and
 * finally turns the heading. Direction and angle are separate state: a turn changes angle alone,
 * while a bounce flips direction at once and lets the heading follow through targetAngle. Position
 * and angle together decide when the cached circle centres are computed again. Removal is only
 * marked here, through state.
 */
#include "objects/GameObject.h"

#include "engine/scene/Director.h"
#include "objects/Playfield.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using engine::Vec2;

namespace {

engine::Size visibleSize()
{
    return engine::Director::getInstance()->getVisibleSize();
}

} // namespace

engine::RefPtr<GameObject> GameObject::createGameObject()
{
    engine::RefPtr<GameObject> object(new GameObject());
    return object->start() ? object : nullptr;
}

// Clears collidable without touching the circles, so circles have to be set after this call.
// Damage, type, player and rSize keep their values.
bool GameObject::start()
{
    bool ok = Sprite::init();
    targetOffset = Vec2(0, 0);
    timeAlive = 0;
    alive = false;
    showsWarning = false;
    raisesWarning = false;
    collidable = false;
    leaving = false;
    hasWeapons = false;
    dynamic = false;
    objectId = OBJECT_ID++;
    speed = 0;
    speedFactor = 1.0f;
    rTouch = 0;
    rWarning = 0;
    angle = 0;
    targetAngle = 0;
    direction = Vec2(1, 0);
    angularVelocity = 0;
    forwardAngleDamping = 0.05f;
    forwardAngleSpring = 0;
    state = STATE_STARTED;
    return ok;
}

// --- virtual operations --------------------------------------------------------

void GameObject::turnHeading(float delta)
{
    // Single precision throughout: the heading that the turn and the picture agree on.
    float a = std::fmod(angle + delta, Geometrics::TWO_PI);
    // fmod keeps the sign and stays within one full turn, so a single correction reaches -π to π:
    // 3.0 + 0.5 = 3.5 becomes about -2.78.
    if (a < -Geometrics::PI)
        a += Geometrics::TWO_PI;
    else if (a > Geometrics::PI)
        a -= Geometrics::TWO_PI;
    angle = a;
}

void GameObject::rotate(float delta)
{
    turnHeading(delta);
    setRotation(headingDegrees());
}

void GameObject::damageDestroy(Projectile*)
{
    alive = false;
    state = STATE_REMOVE;
}

void GameObject::update(float dt)
{
    timeAlive += dt * Playfield::GAME_SPEED_FAKTOR;
    updateLineal(dt);
}

// --- heading and movement ------------------------------------------------------

void GameObject::setInitialDirection(double a)
{
    angle = float(a);
    targetAngle = float(a);
    direction = Vec2(float(std::cos(a)), float(-std::sin(a)));
}

void GameObject::updateLineal(float dt)
{
    // A speed of 0 skips the edge checks as well as the movement; the turn still runs.
    if (speed != 0) {
        float step = float(dt * speed * Playfield::PLANES_SPEED_FAKTOR * speedFactor);
        setPosition(getPosition() + direction * step);
        if (player != USER)
            checkLeavingScreen();
        else
            checkScreenBoundaries();
    }
    updateRotation(dt);
}

void GameObject::updateRotation(float dt)
{
    // Spinning bypasses the spring and leaves targetAngle and angularVelocity as they were, so the
    // ordinary turn resumes from them afterwards.
    if (state == STATE_IN_TORNADO) {
        rotate(dt * 6);
        return;
    }
    if (state == STATE_FALLING) {
        if (type == OBJ_HELICOPTER) {
            rotate(dt * 6);
            return;
        }
        if (type == OBJ_PLANE) targetAngle += dt * fallSpin;
    }
    float diff = float(Geometrics::wrapAngle(targetAngle - angle));
    // The spring pulls by the angle still to turn, the damping keeps only a fraction of the
    // velocity each frame; both per frame, so the feel of the turn is tied to the step.
    angularVelocity = float(
        (diff * (dt * forwardAngleSpring * Playfield::PLANES_SPEED_FAKTOR * speedFactor) + angularVelocity) *
        forwardAngleDamping);
    // No dt here, because the velocity is already per frame. With nothing left to turn and a
    // damping of 0.05, a velocity of 0.1 drops to 0.005 in one frame.
    rotate(angularVelocity);
}

void GameObject::checkScreenBoundaries()
{
    engine::Size size = visibleSize();
    // Whole numbers on both sides: an aircraft half a unit past the edge is still inside.
    int w = int(size.width), h = int(size.height);
    int x = int(getPositionX()), y = int(getPositionY());
    // Testing the direction too prevents a second flip while the object is still outside but
    // already heading back. Mirroring left to right maps a target of 0.5 to π - 0.5, about 2.64,
    // which negates the cosine and keeps the sine.
    if ((x > w && direction.x > 0) || (x < 0 && direction.x < 0)) {
        if (state != STATE_IN_TORNADO)
            targetAngle = std::fmod(Geometrics::PI - targetAngle, Geometrics::TWO_PI);
        direction.x = -direction.x;
    }
    if ((y > h && direction.y > 0) || (y < 0 && direction.y < 0)) {
        if (state != STATE_IN_TORNADO)
            targetAngle = std::fmod(Geometrics::TWO_PI - targetAngle, Geometrics::TWO_PI);
        direction.y = -direction.y;
    }
}

void GameObject::checkLeavingScreen()
{
    // Objects enter from beyond the edges: the grace time lets them come in first.
    if (timeAlive <= 2.0) return;
    engine::Size size = visibleSize();
    float x = getPositionX(), y = getPositionY();
    if (x > size.width + rSize || x < -rSize || y > size.height + rSize || y < -rSize) leaveScreen();
}

void GameObject::leaveScreen()
{
    // damageDestroy() sets the same state; leaving is what tells the two exits apart.
    state = STATE_REMOVE;
    leaving = true;
}

void GameObject::setInitialPosition(const PlacementData& placement)
{
    engine::Size size = visibleSize();
    // The edge keywords use half this box, so the picture and scale must be set before placing. A
    // numeric x of 100 on a screen 1136 wide becomes 88 + 100 = 188.
    engine::Rect box = getBoundingBox();
    const std::string& xs = placement.x;
    const std::string& ys = placement.y;

    float x;
    if (xs == "LEFT")
        x = box.size.width * 0.5f;
    else if (xs == "CENTER")
        x = size.width * 0.5f;
    else if (xs == "RIGHT")
        x = size.width - box.size.width * 0.5f;
    else
        // Level files are laid out for the 960-wide design: wider screens centre it.
        x = float((int(size.width - 960) >> 1) + std::strtod(xs.c_str(), nullptr));

    float y;
    if (ys == "TOP")
        y = size.height - box.size.height * 0.5f;
    else if (ys == "MIDDLE")
        y = size.height * 0.5f;
    else if (ys == "BOTTOM")
        y = box.size.height * 0.5f;
    else
        y = float(std::strtod(ys.c_str(), nullptr));

    if (placement.offsetX) x += *placement.offsetX;
    if (placement.offsetY) y += *placement.offsetY;
    setPosition(x, y);
}

// --- collision shape -----------------------------------------------------------

void GameObject::setCollisions(std::vector<Collision> circles)
{
    circles_ = std::move(circles);
    circlesChanged();
}

void GameObject::setCollision(const Collision& circle)
{
    circles_.push_back(circle);
    circlesChanged();
}

void GameObject::circlesChanged()
{
    // Keeps one slot per circle for getPlacedCircles(). The reach is a maximum over sums: circles
    // of distance 10, radius 4 and distance 3, radius 12 give 15.
    placed_.resize(circles_.size());
    placedValid_ = false;
    collidable = !circles_.empty();
    reach_ = 0;
    for (const Collision& c : circles_)
        reach_ = std::max(reach_, c.distance + c.radius);
}

// The pointer refers to the object's own buffer: a later call may overwrite it after a move, and
// changing the circles may invalidate it.
const Vec2* GameObject::getPlacedCircles() const
{
    Vec2 position = getPosition();
    // Exact compares: any change at all places them again.
    if (!placedValid_ || !(position == placedPosition_) || !(angle == placedAngle_)) {
        for (size_t i = 0; i < circles_.size(); ++i)
            placed_[i] = circles_[i].placedAt(position, angle);
        placedPosition_ = position;
        placedAngle_ = angle;
        placedValid_ = true;
    }
    return placed_.data();
}

void GameObject::setQuadTreeBoundingBoxFromCollisions()
{
    // Built from the reach, the square holds at any heading. Changing the circles does not refresh
    // it, so this must be called again afterwards.
    if (collidable) quadTreeBoundingBox = {-reach_, -reach_, reach_, reach_};
}

void GameObject::setQuadTreeBoundinBox(const Geometrics::Rectangle& box)
{
    quadTreeBoundingBox = box;
}

// --- damage --------------------------------------------------------------------

void GameObject::takeDamage(float hitDamage, Projectile* projectile)
{
    damage -= hitDamage;
    // Damage stays negative after this, so a further hit would call damageDestroy() again.
    if (damage < 0) damageDestroy(projectile);
}
