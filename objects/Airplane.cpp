/*
 * Builds an aircraft from its model definition and carries it through flight to one of two
 * endings. createPlane makes the node and setData fills it; after that update advances fuel,
 * warning marker and attached parts each frame before handing over to GameObject::update. Empty
 * fuel and fatal damage first fill crashAnimations and then call fallDown, while a finished
 * approach calls land. Both endings change the state and clear the fighting and warning flags at
 * once, then run an action whose last step, landed or crashedDown, sets the closing state. The
 * warning marker sits in a separate scene layer, so it is moved and removed on its own.
 */
#include "objects/Airplane.h"

#include "app/AppData.h"
#include "app/AppSound.h"
#include "app/SoundNames.h"
#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "objects/CollisionWarningAnimation.h"
#include "objects/EngineExhaust.h"
#include "objects/LabelIndicator.h"
#include "objects/PathControl.h"
#include "objects/PlaneLights.h"
#include "objects/Playfield.h"
#include "objects/Projectile.h"
#include "objects/Rotor.h"
#include "objects/Runway.h"

#include <cmath>
#include <string>

using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;

namespace {

// Can be null, so callers test the result before using it.
Playfield* runningGame()
{
    return Playfield::running();
}

// Seconds of the landing and falling animations' steps at the current aircraft speed.
float animationTime()
{
    // 1.5 s at factor 1, 0.75 s at factor 2. The endings read it once when they start, so a later
    // speed change does not alter an ending already under way.
    return float(1.5 / Playfield::PLANES_SPEED_FAKTOR);
}

RefPtr<engine::FiniteTimeAction> shrinkNode(float b)
{
    // b serves both as the duration of the shrink and as the second argument of the easing, so a
    // change to the duration also changes the easing.
    return engine::EaseInOut::create(engine::ScaleBy::create(b, 0.7f), b);
}

} // namespace

RefPtr<Airplane> Airplane::createPlane(const IncomingObjectData& data)
{
    RefPtr<Airplane> aircraft(new Airplane());
    // start must succeed before setData runs. If either fails, the RefPtr drops the half-built
    // aircraft and the caller gets null.
    if (!aircraft->start() || !aircraft->setData(data)) return nullptr;
    return aircraft;
}

// The order matters: rSize is needed for the entry point, definitionId for the weapons and the
// exhaust, and body for the muzzle-flash holder. The rotors must exist before the closing reset,
// which tints them together with the body.
bool Airplane::setData(const IncomingObjectData& data)
{
    float s = AppData::getInstance()->scale;
    PlaneData model = AppData::getInstance()->getPlaneData(data.planeId);

    timeReport = true;
    alive = true;
    dynamic = true;
    tornadoHits = 0;
    inCloud = false;
    night = false;
    exhaust = nullptr;
    timeReportAccumulator = 0;
    runwayId = data.runwayId;
    definitionId = model.id;
    state = STATE_FLYING;
    warningShown = false;
    warningSprite = nullptr;

    warningScale = model.warningScale * s;
    pathRearDistance = model.pathRearDistance;
    pathFrontalDistance = model.pathFrontalDistance;
    rWarning = model.rWarning;
    type = model.type;
    speed = model.speed;
    forwardAngleDamping = model.forwardAngleDamping;
    forwardAngleSpring = model.forwardAngleSpring;
    rTouch = model.rTouch;
    rSize = model.rSize;
    damage = model.damage;
    landingRunway = nullptr;
    landingSequence = 0;
    setPlayer(data.player);

    setCollisions(model.collisions);
    setQuadTreeBoundingBoxFromCollisions();

    RefPtr<Sprite> bodySprite = Sprite::createWithSpriteFrameName(data.planeId);
    RefPtr<Sprite> shadowSprite = Sprite::createWithSpriteFrameName(data.planeId);
    if (!bodySprite || !shadowSprite) return false;
    shadowSprite->setColor(engine::Color3B::BLACK);
    shadowSprite->setPosition(0, -20);
    shadowSprite->setOpacity(100);
    shadowSprite->setScale(s * shadowScale);
    bodySprite->setScale(s);
    // Added before the body, so that it is drawn beneath it.
    addChild(shadowSprite);
    addChild(bodySprite);
    shadow = shadowSprite.get();
    body = bodySprite.get();

    // The edge sentinels put the entry point on an edge; the aircraft starts its own size
    // behind it, so it flies in from outside the screen. x is decoded first.
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    float x = data.x, y = data.y;
    if (x == ENTRY_LEFT)
        x = 0;
    else if (x == ENTRY_RIGHT)
        x = visible.width;
    else if (y == ENTRY_TOP)
        y = visible.height;
    else if (y == ENTRY_BOTTOM)
        y = 0;
    float a = data.angle;
    // Movement runs along (cos a, -sin a), so one rSize backwards is (-cos a, +sin a). With a = 0
    // at the left edge and rSize 30 the aircraft starts at x = -30; with a = pi/2 at the top edge
    // it starts 30 above the screen and flies down.
    setPosition(x - rSize * std::cos(a), y + rSize * std::sin(a));
    setInitialDirection(a);

    setWeapons();
    setEngineExhaust();

    for (auto it = model.rotors.rbegin(); it != model.rotors.rend(); ++it) {
        RefPtr<Rotor> rotor = Rotor::createRotor(it->position, it->spriteFrame, it->speed);
        if (!rotor) return false;
        rotor->setScale(s);
        addChild(rotor);
        rotors.push_back(rotor);
    }

    reset();
    return true;
}

void Airplane::setPlayer(Player side)
{
    player = side;
    showsWarning = side == USER;
    raisesWarning = side == USER || side == FRIENDLY;
}

void Airplane::setExtras(const GameController::IncomingExtras& incomingExtras)
{
    extras = incomingExtras;
    if (extras.lowOnFuel) {
        fuel = float(extras.fuel);
        // The first label waits a full second of game time instead of appearing at once.
        fuelLabelTimer = 1.0f;
    }
}

void Airplane::setupNightPlane(const IncomingObjectData& data)
{
    // Set before the lights are made: an aircraft whose lights fail still takes the night grey in
    // setDefaultColor. That is why rotate and update test both night and lights.
    night = true;
    RefPtr<PlaneLights> made = PlaneLights::createPlaneLights(data, type);
    if (!made) return;
    addChild(made);
    lights = made.get();
}

void Airplane::setEngineExhaust()
{
    // The model is looked up again through definitionId, so setData must have stored that first.
    // An empty exhaust entry means the model has none.
    PlaneData model = AppData::getInstance()->getPlaneData(definitionId);
    if (model.exhaust.empty()) return;
    RefPtr<EngineExhaust> made = EngineExhaust::createEngineExhaust(model.exhaust);
    if (!made) return;
    addChild(made);
    exhaust = made.get();
}

void Airplane::setWeapons()
{
    weaponsEffects = nullptr;
    Playfield* game = runningGame();
    if (!game || !game->areWeaponsEnabled()) return;
    const PlaneData model = AppData::getInstance()->getPlaneData(definitionId);
    const std::vector<WeaponData>& definitions = model.weapons;
    if (definitions.empty()) return;
    hasWeapons = true;
    // A child of the body, so the muzzle flashes turn with the picture.
    weaponsEffects = Sprite::create();
    body->addChild(weaponsEffects);
    // The record holds the file's weapons in reverse order: walked back, they come in the
    // order the definition gives them.
    weapons.clear();
    for (size_t i = definitions.size(); i-- > 0;)
        weapons.push_back(std::make_unique<Weapon>(definitions[i]));
}

void Airplane::hitBy(Projectile* projectile)
{
    takeDamage(projectile->hitDamage, projectile);
    projectile->hitTarget();
}

void Airplane::checkFireSolution(float dt)
{
    for (const std::unique_ptr<Weapon>& weapon : weapons)
        weapon->checkFireSolution(this, dt);
}

// --- colours ---------------------------------------------------------------------------

void Airplane::tint(engine::Color3B colour)
{
    body->setColor(colour);
    for (const RefPtr<Rotor>& rotor : rotors)
        rotor->setColor(colour);
}

void Airplane::setDefaultColor()
{
    if (runwayId == -1) return;
    tint(night ? NIGHT_COLOR : DAY_COLOR);
    // Hidden rather than removed, so setRunwayColor can show the same badge again; getSymbolBadge
    // returns null in the meantime.
    if (symbolBadge) symbolBadge->setVisible(false);
}

void Airplane::setRunwayColor()
{
    if (runwayId == -1) return;
    auto it = Playfield::RUNWAY_COLOR.find(runwayId);
    const engine::Color3B colour = it == Playfield::RUNWAY_COLOR.end() ? engine::Color3B::BLACK : it->second;
    tint(colour);
    // The badge is made once, with the symbol and colour that runwayId has at that moment, and is
    // only shown again later. runwayId therefore has to be final before the first call.
    if (!symbolBadge) {
        auto shape = Playfield::RUNWAY_SYMBOL.find(runwayId);
        if (shape == Playfield::RUNWAY_SYMBOL.end()) return;
        RefPtr<RunwaySymbol> badge = RunwaySymbol::createRunwaySymbol(shape->second, colour, BADGE_RADIUS);
        if (!badge) return;
        // With rSize 40 the badge sits at (32, 32), up and to the right of the centre.
        badge->setPosition(rSize * BADGE_OFFSET, rSize * BADGE_OFFSET);
        // Over the body and the rotors.
        addChild(badge, 10);
        symbolBadge = badge.get();
    }
    symbolBadge->setVisible(true);
}

void Airplane::reset()
{
    // Writes STATE_FLYING whatever the state was, so a caller that wants another state must set it
    // after this method.
    setRunwayColor();
    landingRunway = nullptr;
    landingSequence = 0;
    state = STATE_FLYING;
}

// --- selection and warnings --------------------------------------------------------------

void Airplane::addSelectedEffect()
{
    RefPtr<Sprite> flash = Sprite::createWithSpriteFrameName("planeSelected");
    if (!flash) return;
    flash->setScale(1.5f);
    // Starts invisible: the flash rises to 200 in 0.1 s and fades out over the next 0.55 s.
    flash->setOpacity(0);
    addChild(flash);
    // Gone once faded, so picking an aircraft again and again leaves nothing behind.
    flash->runAction(engine::Sequence::create(
        {engine::FadeTo::create(0.1f, 200), engine::FadeTo::create(0.55f, 0), engine::RemoveSelf::create()}));
}

bool Airplane::addWarning()
{
    bool isNew = !warningShown;
    if (isNew) {
        CollisionWarningAnimation::createCollisionWarningAnimation(getPosition());
        engine::Node* layer = Playfield::runningLayer(Playfield::LayerRole::COLLISION_WARNINGS);
        RefPtr<Sprite> marker = Sprite::createWithSpriteFrameName("planeWarning");
        if (marker && layer) {
            marker->setColor(WARNING_COLOR);
            marker->setScale(warningScale);
            marker->setPosition(getPosition());
            layer->addChild(marker);
            warningSprite = marker;
        }
    }
    // Set even when no marker could be made, so a lasting warning counts as new only once. The
    // next call returns true only after removeWarning.
    warningShown = true;
    return isNew;
}

void Airplane::removeWarning()
{
    if (!warningShown) return;
    warningShown = false;
    // The marker can be missing although the warning counts as shown, when its frame or its layer
    // was not available.
    if (warningSprite) {
        warningSprite->removeFromParent();
        warningSprite = nullptr;
    }
}

// --- landing hand-over -------------------------------------------------------------------

void Airplane::addLandingSequence(Runway* runway)
{
    setDefaultColor();
    landingRunway = runway;
    // isInAirportRange answers false until this value is set, and reset takes it away again.
    landingSequence = LANDING_SEQUENCE_ASSIGNED;
}

bool Airplane::isInAirportRange() const
{
    if (landingSequence != LANDING_SEQUENCE_ASSIGNED || !landingRunway) return false;
    // Compares squares, which saves a square root. With a capture radius of 50 the limit is 2500;
    // an aircraft 30 across and 40 up from the runway is at exactly 2500 and still counts as
    // outside.
    return getPosition().distanceSquared(landingRunway->getAbsolutePosition()) <
           landingRunway->captureRadiusSquared;
}

bool Airplane::hasLandingVector() const
{
    if (!landingRunway) return false;
    // The runway's angle is counter-clockwise and the heading clockwise, yet the heading is
    // subtracted: the test has always been this way. It lines up only on runways along x;
    // on the others a plane touches down when its path runs out instead.
    double d = Geometrics::wrapAngle(landingRunway->currentAngle + Geometrics::PI - angle);
    return std::fabs(d) < landingRunway->landingTolerance;
}

// --- contact -----------------------------------------------------------------------------

bool Airplane::planeCrashed(GameObject* other)
{
    // A true result tells the caller that the game is lost. Tornadoes and clouds only change the
    // flight and return false; types not listed lose the game too, but leave the state as it was.
    switch (other->type) {
    case OBJ_PLANE:
    case OBJ_HELICOPTER:
    case OBJ_ALIEN_MOTHERSHIP:
        state = STATE_CRASHED;
        blink();
        // blink belongs to Airplane and not to GameObject, hence the cast. The other object only
        // blinks here; its state is left alone.
        if (auto* aircraft = dynamic_cast<Airplane*>(other)) aircraft->blink();
        return true;
    case OBJ_TORNADO: {
        // Must come before the state is set, because reset would overwrite STATE_IN_TORNADO with
        // STATE_FLYING. It also cancels an assigned landing and brings the runway colour back.
        reset();
        state = STATE_IN_TORNADO;
        ++tornadoHits;
        // A random angle over the full circle; its cosine and sine give a direction of length 1.
        float r = float(engine::Random::uniform() * Geometrics::TWO_PI);
        direction = Vec2(std::cos(r), std::sin(r));
        // The drawn path goes as well, since it no longer fits the random new direction.
        PathControl::Path::deletePathsWithObjectId(objectId);
        return false;
    }
    case OBJ_CLOUD: {
        inCloud = true;
        // A cloud is built from its definition, which holds its slow-down factor.
        const auto& clouds = AppData::getInstance()->getCloudsData();
        if (auto it = clouds.find(other->definitionId); it != clouds.end())
            speedFactor = it->second.deceleration;
        return false;
    }
    default:
        blink();
        return true;
    }
}

void Airplane::blink()
{
    runAction(engine::Blink::create(3.0f, 5));
    if (showsWarning && warningSprite) warningSprite->runAction(engine::Blink::create(3.0f, 5));
}

void Airplane::resetWeaponsEffects()
{
    // The RefPtr still holds the node after it leaves the body, so the pointer stays valid.
    if (weaponsEffects) weaponsEffects->removeFromParent();
}

// --- fuel --------------------------------------------------------------------------------

void Airplane::updateFuelLimit(float dt)
{
    // Fuel stops counting once the landing has begun, so an aircraft on its roll-out cannot run
    // dry and fall.
    if (state == STATE_LANDING) return;
    // At double speed half a second of real time uses one second of fuel.
    float g = float(dt * Playfield::GAME_SPEED_FAKTOR);
    fuel -= g;
    fuelLabelTimer -= g;
    if (fuel < 0) {
        // Filled before fallDown, because crashedDown plays this list at the end of the fall and
        // then empties it.
        crashAnimations.clear();
        crashAnimations.push_back({AnimationBuilder::SMOKE_PUFF_RING, -1, 1.0f});
        fallDown();
        return;
    }
    if (fuelLabelTimer >= 0) return;
    fuelLabelTimer = 1.0f;
    // Rounded down: starting from 10 s, the first label comes just after one second, when a little
    // under 9 s are left, and reads 8.
    int seconds = int(std::floor(fuel));
    LabelIndicator::LabelIndicatorData label;
    label.text = std::to_string(seconds) + FUEL_SYMBOL;
    label.colour = seconds <= 4 ? FUEL_LOW_COLOR : seconds <= 9 ? FUEL_MEDIUM_COLOR : FUEL_HIGH_COLOR;
    label.duration = 1.0f;
    label.startScale = 1.0f;
    label.endScale = 2.0f;
    engine::Node* layer = Playfield::runningLayer(Playfield::LayerRole::LANDING_LABELS);
    if (!layer) return;
    RefPtr<LabelIndicator> indicator = LabelIndicator::createLabelIndicator(label);
    if (!indicator) return;
    // One rSize back along the direction of flight, so the label appears behind the aircraft.
    indicator->setPosition(getPosition() - direction * rSize);
    layer->addChild(indicator);
}

// --- endings -----------------------------------------------------------------------------

void Airplane::landed()
{
    // Only marks the aircraft; the node is not taken out of its layer here.
    state = STATE_REMOVE;
}

void Airplane::moveBelowAircraft()
{
    engine::Node* below = Playfield::runningLayer(Playfield::LayerRole::TORNADOES);
    if (!below || getParent() == below) return;
    // Leaving the old parent drops that parent's reference. This one keeps the aircraft alive
    // until the new layer holds it.
    RefPtr<Airplane> keep(this);
    // No clean-up: a blink or selection flash that runs goes on in the new layer.
    removeFromParent(false);
    below->addChild(this);
}

void Airplane::runShadowDescent(float b)
{
    // The steps follow each other, so the descent lasts 2b, 3 s at factor 1. The shadow rises from
    // y = -20 to -10, then shrinks to 0.7 of the scale it has when this is called.
    shadow->runAction(engine::Sequence::create(
        {engine::MoveBy::create(b, Vec2(0, 10)), engine::ScaleTo::create(b, shadow->getScale() * 0.7f)}));
}

void Airplane::land()
{
    float b = animationTime();
    moveBelowAircraft();

    state = STATE_LANDING;
    alive = false;
    showsWarning = false;
    raisesWarning = false;
    collidable = false;
    hasWeapons = false;
    landingRunway = nullptr;

    body->runAction(engine::EaseOut::create(engine::FadeTo::create(b, 160), b));
    for (const RefPtr<Rotor>& rotor : rotors)
        rotor->runAction(engine::EaseOut::create(engine::FadeTo::create(b, 160), b));
    runShadowDescent(b);

    // Time on the ground after the shrink. At factor 1 a plane reaches landed after 1.5 + 1.75 =
    // 3.25 s and a helicopter after 1.5 + 0.5 = 2 s; factor 2 halves both.
    float wait = float((type == OBJ_HELICOPTER ? 0.5 : 1.75) / Playfield::PLANES_SPEED_FAKTOR);
    // The callback holds a bare this, but the action runs on the aircraft itself, so stop cancels
    // it together with the animation.
    runAction(engine::Sequence::create(
        {shrinkNode(b), engine::DelayTime::create(wait), engine::CallFunc::create([this] { landed(); })}));

    if (warningShown) removeWarning();
    resetWeaponsEffects();
}

void Airplane::fallDown()
{
    float b = animationTime();
    moveBelowAircraft();
    resetWeaponsEffects();
    // Without its path the falling aircraft has no drawn route left to follow.
    PathControl::Path::deletePathsWithObjectId(objectId);

    state = STATE_FALLING;
    showsWarning = false;
    raisesWarning = false;
    alive = false;
    collidable = false;
    hasWeapons = false;
    landingRunway = nullptr;
    // Ends the countdown. updateFuelLimit skips only the landing state, so with the flag still set
    // an empty tank would start a new fall every frame.
    extras.lowOnFuel = false;

    // Spins to either side with equal chance.
    fallSpin = engine::Random::uniform() < 0.5 ? -0.5f : 0.5f;

    runShadowDescent(b);
    runAction(engine::Sequence::create({shrinkNode(b), engine::CallFunc::create([this] { crashedDown(); })}));

    if (warningShown) removeWarning();
}

void Airplane::crashedDown()
{
    Playfield* game = runningGame();
    // Friendly aircraft take the other branch as well: losing one ends the game just like losing
    // one of the player's.
    if (player == ENEMY) {
        state = STATE_REMOVE;
        AppSound::getInstance()->playSound(engine::Random::uniform() < 0.5 ? Sound::EXPLOSION_1
                                                                           : Sound::EXPLOSION_2);
    } else {
        state = STATE_CRASHED;
        blink();
        if (game) game->endGame();
    }
    if (game) {
        for (const AnimationBuilder::AnimationEffect& effect : crashAnimations)
            game->addExplosion(effect.animation, getPosition(), effect.layer, effect.scale);
    }
    crashAnimations.clear();
}

void Airplane::damageDestroy(Projectile* projectile)
{
    // Each aircraft is reported as shot down once. Further hits during the fall stop here, and so
    // do hits on a landing aircraft, because land clears alive too.
    if (!alive) return;
    alive = false;
    crashAnimations = {{AnimationBuilder::SMOKE_PUFF_RING, -1, 0.7f},
                       {AnimationBuilder::HIT_GROUND, -1, 0.3f}};
    // The game is told before fallDown, while the aircraft still has the layer, state and path it
    // was hit with.
    if (Playfield* game = runningGame()) game->notifyPlaneShutDown(this, projectile);
    fallDown();
}

// --- per frame ---------------------------------------------------------------------------

void Airplane::rotate(float delta)
{
    // The heading is turned first, so the pictures below show the heading of this frame.
    turnHeading(delta);
    float degrees = headingDegrees();
    body->setRotation(degrees);
    shadow->setRotation(degrees);
    if (night && lights) lights->setRotation(degrees);
    if (exhaust) exhaust->setRotation(degrees);
}

void Airplane::stop()
{
    // Halts an ending midway. The pending landed or crashedDown callback is cancelled too, so the
    // state stays at landing or falling. Aircraft in other states keep their actions.
    if (state != STATE_LANDING && state != STATE_FALLING) return;
    body->stopAllActions();
    for (const RefPtr<Rotor>& rotor : rotors)
        rotor->stopAllActions();
    shadow->stopAllActions();
    stopAllActions();
}

void Airplane::willBeDeleted()
{
    alive = false;
    // The marker is not a child of the aircraft and would stay on screen if only the aircraft were
    // removed.
    removeWarning();
    removeFromParent();
}

void Airplane::update(float dt)
{
    float g = float(dt * Playfield::GAME_SPEED_FAKTOR);
    // Loses a share of the current speed each frame: at speed 100, rate 0.2 and g = 0.1 it drops
    // by 2 to 98. The loss shrinks along with the speed.
    if (state == STATE_LANDING) speed -= speed * deceleration * g;
    if (warningShown && warningSprite) warningSprite->setPosition(getPosition());
    if (night && lights) lights->update(dt);
    // Takes dt and not g, because updateFuelLimit applies the game speed itself; passing g would
    // count it twice.
    if (extras.lowOnFuel) updateFuelLimit(dt);
    if (exhaust) exhaust->update(dt);
    for (const RefPtr<Rotor>& rotor : rotors)
        rotor->update(dt);

    GameObject::update(dt);

    if (timeReport) {
        timeReportAccumulator += g;
        if (timeReportAccumulator >= TIME_REPORT_INTERVAL) {
            // Subtracting keeps the remainder, so the reports do not drift: 15.02 carries 0.02
            // over. At double speed a report falls due every 7.5 s of real time.
            timeReportAccumulator -= TIME_REPORT_INTERVAL;
            // The clock runs on during an ending, but an aircraft that is no longer alive sends no
            // report.
            if (alive)
                if (Playfield* game = runningGame()) game->aircraftTimeReport(this);
        }
    }
}
