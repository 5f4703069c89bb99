/*
 * Runs a mothership frame by frame: a portal grows, the ship takes shape, flies to its target and
 * stays there, launching fighters at intervals. The variable phase picks the step (0 portal, 1
 * taking shape, 2 flying, 3 arrived). From phase 2 on, movementState (0 speeding up, 1 braking, 2
 * holding) and bayState (0 closed, 1 braking, 2 opening, 3 launching, 4 closing) interlock:
 * braking ends in fullStop, which opens the bay, and finishLaunch restarts both. The overlay with
 * door and lights hangs in a playfield layer, not under the ship, so movement, blinking, fall and
 * removal each handle it separately.
 */
#include "objects/AlienMothership.h"

#include "app/AppData.h"
#include "app/AppSound.h"
#include "app/SoundNames.h"
#include "data/Geometrics.h"
#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "objects/Airport.h"
#include "objects/AlienFighter.h"
#include "objects/AnimationBuilder.h"
#include "objects/PathControl.h"
#include "objects/Playfield.h"
#include "objects/Rotor.h" // an aircraft holds its rotors by RefPtr

#include <cmath>

using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;

namespace {

constexpr float PORTAL_FRAME_DELAY = 0.03f;
constexpr int PORTAL_FRAMES = 32;
constexpr uint8_t SHADOW_OPACITY = 100;
// The shadow and the disc start this much larger (× the asset scale) as the ship takes
// shape, and the shadow this far below it, so that it seems to come down out of the portal.
constexpr float TAKE_SHAPE_GROWTH = 5.0f;
constexpr float TAKE_SHAPE_DROP = 200.0f;
constexpr float SHADOW_Y = -20.0f;
constexpr int BLINKS = 5;
constexpr float BLINK_SECONDS = 3.0f;

uint8_t opacityOf(float fraction)
{
    return uint8_t(std::lround(std::fmax(0.0f, std::fmin(1.0f, fraction)) * 255));
}

// The allowed range of the disc's rotation (degrees, clockwise) that turns the hangar into
// the screen near an edge or a corner; false in the open field, where any direction serves.
bool hangarRange(Vec2 p, engine::Size visible, float margin, float& low, float& high, bool& raiseLow)
{
    // Rotation 0 points the hangar right and 90 points it down. The corners are tested before
    // their single edges, because a ship in the upper left corner also satisfies left alone and
    // would get the wider range of that edge.
    const bool left = p.x<margin, right = p.x> visible.width - margin;
    const bool bottom = p.y<margin, top = p.y> visible.height - margin;
    // Set for the left edge alone, whose range is 45 degrees either side of 360 and so passes the
    // point where angles start again at 0.
    raiseLow = false;
    if (right && top)
        low = 90, high = 180;
    else if (left && top)
        low = 0, high = 90;
    else if (left && bottom)
        low = 270, high = 360;
    else if (left)
        low = 315, high = 405, raiseLow = true;
    else if (right && bottom)
        low = 180, high = 270;
    else if (right)
        low = 135, high = 225;
    else if (top)
        low = 0, high = 180;
    else if (bottom)
        low = 180, high = 360;
    else
        return false;
    return true;
}

} // namespace

AlienMothership::IncomingArea AlienMothership::stringToIncomingArea(const CirclePlacementData& circle)
{
    return stringToIncomingArea(circle, engine::Director::getInstance()->getVisibleSize());
}

AlienMothership::IncomingArea AlienMothership::stringToIncomingArea(const CirclePlacementData& circle,
                                                                    engine::Size visible)
{
    const Vec2 centre = circle.centreIn(visible.width, visible.height);
    return {centre.x, centre.y, circle.radius};
}

RefPtr<AlienMothership> AlienMothership::createAlienMothership(Vec2 position)
{
    RefPtr<AlienMothership> ship(new AlienMothership());
    if (!ship->start()) return nullptr;
    ship->setPosition(position);
    if (!ship->setData()) return nullptr;
    return ship;
}

bool AlienMothership::setData()
{
    const float s = AppData::getInstance()->scale;
    const PlaneData model = AppData::getInstance()->getPlaneData(DEFINITION_ID);

    definitionId = model.id;
    type = model.type;
    speed = model.speed;
    // Kept as the fixed reference for speedRatio; speed itself is overwritten by moveTowardsTarget
    // whenever the ship speeds up or brakes.
    maxSpeed = model.speed;
    damage = model.damage;
    rTouch = model.rTouch;
    rWarning = model.rWarning;
    rSize = model.rSize;
    warningScale = model.warningScale * s;
    forwardAngleSpring = model.forwardAngleSpring;
    forwardAngleDamping = model.forwardAngleDamping;
    runwayId = -1;
    player = ENEMY;
    dynamic = true;
    raisesWarning = true;
    showsWarning = false;
    timeReport = false;
    // Stays false through the portal and take-shape phases; takeShape sets it once the ship is
    // complete.
    alive = false;
    setCollisions(model.collisions);
    setQuadTreeBoundingBoxFromCollisions();
    state = STATE_FLYING;
    setAnchorPoint(Vec2(0.5f, 0.5f));

    resetLaunchTimer();

    RefPtr<Sprite> portalSprite = Sprite::createWithSpriteFrameName("mothership-portal-0000");
    if (!portalSprite) return false;
    RefPtr<engine::Animation> frames =
        AnimationBuilder::createAnimation("mothership-portal", PORTAL_FRAMES, PORTAL_FRAME_DELAY);
    portalSprite->runAction(engine::RepeatForever::create(engine::Animate::create(frames.get())));
    portalSprite->setScale(0);
    addChild(portalSprite);
    portal = portalSprite.get();
    return true;
}

void AlienMothership::setTarget(GameObject* aim)
{
    target = aim;
    if (!aim) return;
    const Vec2 to = aim->getTargetPosition();
    const Vec2 p = getPosition();
    // The y difference is negated because headings run clockwise while y points up: a target
    // straight above gives -90 degrees. The direction is worked out here only, and
    // moveTowardsTarget follows it without aiming again.
    setInitialDirection(std::atan2(-(to.y - p.y), to.x - p.x));
}

void AlienMothership::setExtraData(const Data& data)
{
    // Only stores the values. A launch timer already drawn keeps running, and the new bounds count
    // from the next resetLaunchTimer.
    launchFightersTimeMin = data.launchTimeMin;
    launchFightersTimeMax = data.launchTimeMax;
    launchFightersProbability = data.launchFightersProbability;
}

void AlienMothership::resetLaunchTimer()
{
    const float u = float(engine::Random::uniform());
    // The span is one longer than the difference of the bounds: with 10 and 20, a draw of 0.5
    // gives 10 + 0.5 * 11 = 15.5.
    launchTimer = launchFightersTimeMin + u * (launchFightersTimeMax + 1 - launchFightersTimeMin);
}

// --- the per-frame update ---------------------------------------------------------------

void AlienMothership::update(float dt)
{
    const float t = float(dt * Playfield::GAME_SPEED_FAKTOR);
    timeAlive += t;
    // A falling ship is moved on by the actions that fallDown started, so the phases must not go
    // on steering it or working its bay.
    if (state == STATE_FALLING || state == STATE_REMOVE) return;
    switch (phase) {
    case 0:
        openPortal(t);
        break;
    case 1:
        takeShape();
        break;
    default:
        flightStep(t);
        break;
    }
}

void AlienMothership::openPortal(float t)
{
    const float s = AppData::getInstance()->scale;
    if (portal->getScale() < portalMaxScale * s) {
        portal->setScale(portal->getScale() + t * portalGrowth);
        return;
    }
    // The clock restarts because takeShape measures its progress from the moment the portal is
    // fully open.
    timeAlive = 0;
    phase = 1;
    buildShip();
}

bool AlienMothership::buildShip()
{
    const float s = AppData::getInstance()->scale;
    RefPtr<Sprite> shadowSprite = Sprite::createWithSpriteFrameName("alien-base");
    RefPtr<Sprite> baseSprite = Sprite::createWithSpriteFrameName("alien-base");
    RefPtr<Sprite> hangarSprite = Sprite::createWithSpriteFrameName("alien-base-hangar");
    RefPtr<Sprite> lightSprite = Sprite::createWithSpriteFrameName("alien-base-light");
    RefPtr<Sprite> doorLightSprite = Sprite::createWithSpriteFrameName("alien-base-light");
    RefPtr<Sprite> doorSprite = Sprite::createWithSpriteFrameName("alien-base-door");
    RefPtr<Sprite> maskSprite = Sprite::createWithSpriteFrameName("alien-mask");
    RefPtr<engine::Node> overlayNode = engine::Node::create();
    // Every part is loaded before the first one is attached, so a failure leaves no half-built
    // ship. base is then not set, and takeShape and rotateDisk return at once.
    if (!shadowSprite || !baseSprite || !hangarSprite || !lightSprite || !doorLightSprite || !doorSprite ||
        !maskSprite || !overlayNode)
        return false;

    shadowSprite->setColor(engine::Color3B::BLACK);
    shadowSprite->setOpacity(0);
    shadowSprite->setScale(s * shadowScale);
    shadowSprite->setPosition(0, SHADOW_Y);
    addChild(shadowSprite);
    shadow = shadowSprite.get();

    baseSprite->setScale(s);
    baseSprite->setOpacity(0);
    addChild(baseSprite);
    base = baseSprite.get();
    body = base;

    const engine::Size baseSize = base->getContentSize();
    hangarOffset = 0.3f * baseSize.width;
    doorTravel = doorSprite->getContentSize().width / s;
    // The hangar and its light are placed from the corner of the disc's picture, the overlay's
    // parts from the disc's centre. With a width of 200, hangarOffset is 60: the bay lies at x =
    // 160 here and at x = 60 in the overlay.
    const Vec2 bay(baseSize.width / 2 + hangarOffset, baseSize.height / 2);
    for (const RefPtr<Sprite>& part : {hangarSprite, lightSprite}) {
        part->setAnchorPoint(Vec2(0, 0.5f));
        part->setPosition(bay);
        base->addChild(part);
    }
    hangar = hangarSprite.get();
    hangarLight = lightSprite.get();

    overlayNode->setScale(s);
    overlayNode->setCascadeOpacityEnabled(true);
    overlayNode->setOpacity(0);
    doorLightSprite->setAnchorPoint(Vec2(0, 0.5f));
    doorLightSprite->setPosition(hangarOffset, 0);
    doorSprite->setAnchorPoint(Vec2(0, 0.5f));
    // The same formula as in updateBay: at opening 0 the door sits at the bay, at 1 it has slid
    // doorTravel towards the disc's centre.
    doorSprite->setPosition(hangarOffset - doorOpening * doorTravel, 0);
    overlayNode->addChild(doorLightSprite);
    overlayNode->addChild(doorSprite);
    overlayNode->addChild(maskSprite);
    doorLight = doorLightSprite.get();
    door = doorSprite.get();
    mask = maskSprite.get();
    overlay = overlayNode;
    if (engine::Node* above = Playfield::runningLayer(Playfield::LayerRole::UPPER_EXPLOSIONS))
        above->addChild(overlay);
    showHangar(false);
    rotateDisk();
    return true;
}

void AlienMothership::takeShape()
{
    if (!base) return;
    const float s = AppData::getInstance()->scale;
    if (timeAlive <= portalCloseTime) {
        // a rises from 0 to 1 while d falls from 1 to 0. Halfway both are 0.5: the shadow has
        // opacity 50 and y = -200 * 0.5 - 20 = -120, and the disc has opacity 128.
        const float a = float(timeAlive / portalCloseTime), d = 1 - a;
        portal->setScale(s * portalMaxScale * d);
        portal->setOpacity(opacityOf(d));
        shadow->setOpacity(uint8_t(std::lround(SHADOW_OPACITY * a)));
        shadow->setScale(s * (shadowScale + TAKE_SHAPE_GROWTH * d));
        shadow->setPositionY(-TAKE_SHAPE_DROP * d + SHADOW_Y);
        base->setOpacity(opacityOf(a));
        base->setScale(s * (shadowScale + TAKE_SHAPE_GROWTH * d));
        rotateDisk();
        return;
    }
    portal->stopAllActions();
    portal->removeFromParent();
    // stop() tests this pointer, so it must not outlive the removed sprite.
    portal = nullptr;
    timeAlive = 0;
    phase = 2;
    alive = true;
    overlay->setOpacity(255);
    // The final values are written out, as the last frame of the transition rarely falls exactly
    // on portalCloseTime.
    shadow->setOpacity(SHADOW_OPACITY);
    shadow->setScale(s * shadowScale);
    shadow->setPositionY(SHADOW_Y);
    base->setOpacity(255);
    base->setScale(s);
}

void AlienMothership::flightStep(float t)
{
    // Moving comes first: rotateDisk copies the new position to the overlay, and a fullStop
    // reached during the move lets updateBay start opening the door in the same frame.
    moveTowardsTarget(t);
    if (bayState == 0) {
        // The timer runs only while the bay is closed, so a launch in progress cannot set off
        // another. When it runs out the ship brakes first; the door waits for fullStop.
        launchTimer -= t;
        if (launchTimer < minSpeedRatio) {
            movementState = 1;
            bayState = 1;
        }
    }
    rotateDisk();
    updateBay(t);
}

void AlienMothership::moveTowardsTarget(float t)
{
    if (movementState != 2) {
        if (movementState != 0) {
            speedRatio -= t * acceleration;
            if (speedRatio <= minSpeedRatio) {
                speedRatio = minSpeedRatio;
                fullStop();
            }
        } else {
            speedRatio += t * acceleration;
            if (speedRatio >= maxSpeedRatio) {
                speedRatio = maxSpeedRatio;
                movementState = 2;
            }
        }
        // Flight and spin follow the same ratio, so the disc turns more slowly as the ship brakes.
        // While movementState is 2 both keep their last values.
        speed = speedRatio * maxSpeed;
        diskStep = speedRatio * diskSpeed;
    }
    if (speed == 0 || !target) return;
    const float step = float(t * speed * Playfield::PLANES_SPEED_FAKTOR * speedFactor);
    const Vec2 aim = target->getTargetPosition();
    const Vec2 p = getPosition();
    // A remaining distance shorter than one step is closed by a jump onto the aim, which keeps the
    // ship from overshooting. In phase 3 this holds it in place when it speeds up again after a
    // launch, without reporting the arrival a second time.
    if ((aim - p).length() < step) {
        setPosition(aim);
        if (phase == 2) reachTarget();
        return;
    }
    setPosition(p + direction * step);
}

void AlienMothership::reachTarget()
{
    phase = 3;
    speed = 0;
    targetReached = true;
    // The problem added here closes the airport, and fallDown takes it back when it finds phase 3.
    // The two calls must stay paired, or the airport's count no longer fits its blockades.
    if (alive && target && target->type == OBJ_AIRPORT)
        if (auto* airport = dynamic_cast<Airport*>(target.get())) airport->addProblem();
}

void AlienMothership::fullStop()
{
    movementState = 2;
    float low = 0, high = 0;
    bool raiseLow = false;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (base && hangarRange(getPosition(), visible, edgeMargin, low, high, raiseLow)) {
        float rotation = base->getRotation();
        // On the left edge the range runs through 360: small angles count from one turn on.
        if (raiseLow && rotation >= 0 && rotation < 135) rotation += 360;
        // At most one of the two loops changes the angle, provided rotationStep is positive and no
        // larger than the narrowest range, 90 degrees. A larger step could jump across the range.
        while (rotation < low)
            rotation += rotationStep;
        while (rotation > high)
            rotation -= rotationStep;
        base->setRotation(rotation);
        rotateDisk();
    }
    bayState = 2;
    showHangar(true);
}

void AlienMothership::rotateDisk()
{
    if (!base) return;
    // Each call turns the disc by one diskStep, and the overlay then takes over the folded angle,
    // so door and mask stay in line with the hangar. A disc at 390 comes back to 30 plus the step.
    float rotation = base->getRotation() + diskStep;
    while (rotation > 360)
        rotation -= 360;
    while (rotation < -360)
        rotation += 360;
    base->setRotation(rotation);
    if (overlay) {
        overlay->setPosition(getPosition());
        overlay->setRotation(rotation);
    }
}

void AlienMothership::updateBay(float t)
{
    switch (bayState) {
    case 2:
        doorOpening += t * doorSpeed;
        if (doorOpening >= 1) {
            doorOpening = 1;
            launchFighters();
        }
        break;
    case 3:
        // No fighter at this point means that its creation failed; the bay then closes and gives
        // up the rest of the batch.
        if (!currentFighter) {
            bayState = 4;
            break;
        }
        fighterDistanceLeft -= t * currentFighter->speed;
        // The next fighter starts only when the previous one has flown clear. currentFighter is
        // dropped first, so that a failed launch is not mistaken for the old fighter still
        // leaving.
        if (fighterDistanceLeft < 0) {
            currentFighter = nullptr;
            if (fightersToLaunch <= 0)
                bayState = 4;
            else
                launchFighter();
        }
        break;
    case 4:
        doorOpening -= t * doorSpeed;
        if (doorOpening <= 0) {
            doorOpening = 0;
            finishLaunch();
        }
        break;
    default:
        break;
    }
    // Door and lights are derived from doorOpening in every state, so the cases above need to
    // change only that one value.
    if (door) door->setPositionX(hangarOffset - doorOpening * doorTravel);
    if (hangarLight) hangarLight->setOpacity(opacityOf(doorOpening));
    if (doorLight) doorLight->setOpacity(opacityOf(doorOpening));
}

void AlienMothership::launchFighters()
{
    bayState = 3;
    const size_t count = launchFightersProbability.size();
    // Each entry is a number of fighters, and repeating it makes it likelier: a list of 0, 1, 1, 2
    // gives one fighter in about half the launches. The test for an empty list also prevents a
    // division by zero.
    fightersToLaunch = count ? launchFightersProbability[engine::Random::next32() % count] : 0;
    if (fightersToLaunch < 1)
        bayState = 4;
    else
        launchFighter();
}

void AlienMothership::launchFighter()
{
    IncomingObjectData data;
    const Vec2 p = getPosition();
    data.x = p.x;
    data.y = p.y;
    // The disc's rotation in degrees becomes the heading in radians, so the fighter leaves through
    // the hangar: 90 gives about 1.571.
    data.angle = (base ? base->getRotation() : 0) * Geometrics::PI / 180;
    data.planeId = FIGHTER_ID;
    data.runwayId = -1;
    data.player = ENEMY;
    RefPtr<AlienFighter> fighter = AlienFighter::createAlienFighter(data);
    if (fighter) {
        // The fighter starts at the disc's centre, so its way out is the offset of the bay plus
        // half its own length and a margin. With an offset of 60 and a length of 40 that is 80
        // plus fighterClearance.
        fighterDistanceLeft = hangarOffset + fighter->body->getContentSize().width / 2 + fighterClearance;
        fighter->showsWarning = false;
        fighter->raisesWarning = true;
        if (engine::Node* layer = Playfield::runningLayer(Playfield::LayerRole::AIRCRAFT))
            layer->addChild(fighter);
        if (Playfield* game = Playfield::running()) game->addEnemyAircraft(fighter);
        currentFighter = fighter;
    }
    // Counted down even when creation failed, so a batch ends after a limited number of attempts.
    --fightersToLaunch;
}

void AlienMothership::finishLaunch()
{
    bayState = 0;
    movementState = 0;
    // A ship that has arrived stays in phase 3; going back to 2 would run reachTarget again and
    // count a second problem at the airport.
    phase = targetReached ? 3 : 2;
    resetLaunchTimer();
    showHangar(false);
}

void AlienMothership::showHangar(bool shown)
{
    for (engine::Node* part : {static_cast<engine::Node*>(hangar), static_cast<engine::Node*>(hangarLight),
                               static_cast<engine::Node*>(doorLight), static_cast<engine::Node*>(door),
                               static_cast<engine::Node*>(mask)})
        if (part) part->setVisible(shown);
    // The lights start dark even when the hangar is shown, because updateBay brightens them along
    // with the opening door.
    if (hangarLight) hangarLight->setOpacity(0);
    if (doorLight) doorLight->setOpacity(0);
}

// --- contact, the end and the wreck -------------------------------------------------------

void AlienMothership::blink()
{
    runAction(engine::Blink::create(BLINK_SECONDS, BLINKS));
    if (overlay) overlay->runAction(engine::Blink::create(BLINK_SECONDS, BLINKS));
    if (currentFighter) currentFighter->runAction(engine::Blink::create(BLINK_SECONDS, BLINKS));
}

void AlienMothership::fallDown()
{
    const float s = AppData::getInstance()->scale;
    const float b = float(1.5 / Playfield::PLANES_SPEED_FAKTOR);
    // This has to happen before target is cleared below. A ship shot down on its way is still in
    // phase 2 and has added no problem to take back.
    if (phase == 3 && target && target->type == OBJ_AIRPORT)
        if (auto* airport = dynamic_cast<Airport*>(target.get())) airport->removeProblem();
    if (overlay) {
        if (engine::Node* below = Playfield::runningLayer(Playfield::LayerRole::TORNADOES)) {
            // Holds a reference while the overlay is between two parents, so that leaving the old
            // layer cannot destroy it.
            RefPtr<engine::Node> keep = overlay;
            overlay->removeFromParent(false);
            below->addChild(overlay);
        }
    }
    PathControl::Path::deletePathsWithObjectId(objectId);
    state = STATE_FALLING;
    alive = false;
    collidable = false;
    hasWeapons = false;
    target = nullptr;
    currentFighter = nullptr;
    if (shadow)
        shadow->runAction(
            engine::Sequence::create({engine::DelayTime::create(b), engine::ScaleTo::create(b, 0.5f * s)}));
    // The ship shrinks over b seconds and only then crashes. The overlay needs the same scaling
    // with the same timing below, or door and mask would no longer fit the disc.
    runAction(engine::Sequence::create({engine::EaseInOut::create(engine::ScaleBy::create(b, 0.5f * s), b),
                                        engine::CallFunc::create([this] { crashedDown(); })}));
    if (overlay) overlay->runAction(engine::EaseInOut::create(engine::ScaleBy::create(b, 0.5f * s), b));
}

void AlienMothership::crashedDown()
{
    // From here on the ship counts as finished, and update keeps ignoring it. The explosion and
    // the sound mark the impact, then the playfield is told that the mothership is gone.
    state = STATE_REMOVE;
    Playfield* game = Playfield::running();
    if (game) game->addExplosion(AnimationBuilder::HIT_GROUND, getPosition(), -1, 2);
    AppSound::getInstance()->playSound(Sound::EXPLOSION_3);
    if (game) game->alienMothershipShutDown();
}

void AlienMothership::willBeDeleted()
{
    alive = false;
    currentFighter = nullptr;
    target = nullptr;
    // Removing the ship alone would leave the overlay behind in its layer.
    if (overlay) overlay->removeFromParent();
    removeFromParent();
}

void AlienMothership::stop()
{
    // The disc and shadow exist from the take-shape on; before it only the portal runs.
    if (body && shadow) Airplane::stop();
    // The overlay's shrinking is an action on a node outside the ship, so it is halted here
    // separately.
    if (state == STATE_FALLING && overlay) overlay->stopAllActions();
    if (portal) portal->stopAllActions();
}
