/*
 * Takes an announced aircraft from its edge spot to its arrival. The calculateWarningPosition
 * overloads fix an entry point and heading; startIncomingWarning places and turns the pictures by
 * them, and timeUp later hands both on unchanged. The entry keeps its edge sentinel, while the
 * node sits at the point that placeInside works out. One timer drives update through both phases:
 * it pulses down to zero, brings the aircraft in on crossing it, then fades below zero until the
 * warning removes itself.
 */
#include "objects/IncomingWarning.h"

#include "app/AppData.h"
#include "app/InterfaceUtils.h"
#include "data/Geometrics.h"
#include "engine/base/Random.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "objects/Airplane.h"
#include "objects/IncomingTraffic.h"
#include "objects/Playfield.h"
#include "objects/Runway.h"

#include <algorithm>
#include <cmath>
#include <string>

using engine::RefPtr;
using engine::Size;
using engine::Vec2;

namespace {

// The fade's last frame can fall below zero, and converting a negative float to uint8_t is
// undefined, hence the clamp.
uint8_t toOpacity(float value)
{
    return uint8_t(std::clamp(value, 0.0f, 255.0f));
}

} // namespace

engine::Color3B IncomingWarning::sideColor(Player side)
{
    switch (side) {
    case FRIENDLY:
        return FRIENDLY_COLOR;
    case ENEMY:
        return ENEMY_COLOR;
    default:
        return USER_COLOR;
    }
}

RefPtr<IncomingWarning> IncomingWarning::createIncomingPlaneWarning(const std::string& planeId, Player side)
{
    RefPtr<IncomingWarning> warning(new IncomingWarning());
    if (!warning->init()) return nullptr;
    warning->setPlayer(side);
    warning->setPlaneId(planeId);
    return warning;
}

void IncomingWarning::calculateWarningPosition(const GameController::IncomingData& data)
{
    const Size visible = engine::Director::getInstance()->getVisibleSize();
    const float w = visible.width, h = visible.height;
    const float c = data.position, e = data.inversePosition;
    autoPilot = false;
    // The heading from the spot on one edge to the opposite spot on the opposite edge.
    switch (data.axis) {
    case TOP:
        entry = {w * c, GameObject::ENTRY_TOP};
        angle = std::atan2(h, w * (e - c));
        break;
    case BOTTOM:
        entry = {w * c, GameObject::ENTRY_BOTTOM};
        angle = std::atan2(-h, w * (e - c));
        break;
    case LEFT:
        entry = {GameObject::ENTRY_LEFT, h * c};
        angle = std::atan2(h * (c - e), w);
        break;
    case RIGHT:
        entry = {GameObject::ENTRY_RIGHT, h * c};
        angle = std::atan2(h * (c - e), -w);
        break;
    }
}

void IncomingWarning::calculateWarningPosition(const GameController::AutoPlaneIncomingPoints& points)
{
    const Size visible = engine::Director::getInstance()->getVisibleSize();
    const float w = visible.width, h = visible.height;
    autoPilotPoints = points;
    axis = points.axis;
    autoPilot = true;
    switch (points.axis) {
    case TOP:
        entry = {w * points.start.x, GameObject::ENTRY_TOP};
        break;
    case BOTTOM:
        entry = {w * points.start.x, GameObject::ENTRY_BOTTOM};
        break;
    case LEFT:
        entry = {GameObject::ENTRY_LEFT, h * points.start.y};
        break;
    case RIGHT:
        entry = {GameObject::ENTRY_RIGHT, h * points.start.y};
        break;
    default:
        entry = {0, 0};
        break;
    }

    // The heading towards the end of the route's first segment.
    auto scaled = [w, h](Vec2 p) { return Vec2(w * p.x, h * p.y); };
    const Vec2 s = scaled(points.start), c1 = scaled(points.control1), c2 = scaled(points.control2),
               end = scaled(points.end);
    // One parameter step along a cubic Bezier curve; steps must not be zero. With 4 steps t is
    // 0.25 and the four points weigh about 0.42, 0.42, 0.14 and 0.02.
    const float t = 1.0f / float(points.steps);
    const float u = 1 - t;
    const Vec2 b = s * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + end * (t * t * t);
    // Measured from the route's real start, not from the entry, whose sentinel would bend the
    // heading. Negating y makes the angle clockwise.
    angle = std::atan2(-(b.y - s.y), b.x - s.x);
}

// Moves along the heading until the node is `inset` away from the edge. At the top, x = 250 with a
// 45 degree heading and an inset of 40 gives x = 290. The heading must cross the named edge, not
// run along it.
Vec2 IncomingWarning::placeInside(Vec2 at, float heading, float inset, Size visible)
{
    const float tangent = std::tan(heading);
    // Exact float comparison works because the entry takes its edge coordinate straight from these
    // constants, without scaling it.
    if (at.x == GameObject::ENTRY_LEFT) return {inset, at.y - inset * tangent};
    if (at.x == GameObject::ENTRY_RIGHT) return {visible.width - inset, at.y + inset * tangent};
    if (at.y == GameObject::ENTRY_TOP) return {at.x + inset / tangent, visible.height - inset};
    if (at.y == GameObject::ENTRY_BOTTOM) return {at.x - inset / tangent, inset};
    return at;
}

void IncomingWarning::startIncomingWarning()
{
    const float s = AppData::getInstance()->scale;
    // The player's own aircraft are announced in their runway's colour, with its symbol.
    engine::Color3B colour = sideColor(player);
    const auto runwayColour = Playfield::RUNWAY_COLOR.find(runwayId);
    const auto runwayShape = Playfield::RUNWAY_SYMBOL.find(runwayId);
    const bool ownRunway = player == USER && runwayColour != Playfield::RUNWAY_COLOR.end();
    if (ownRunway) colour = runwayColour->second;

    RefPtr<engine::Sprite> markerSprite = engine::Sprite::createWithSpriteFrameName(MARKER_FRAME);
    RefPtr<engine::Sprite> iconSprite = engine::Sprite::createWithSpriteFrameName(planeId);
    Size markerSize;
    if (markerSprite) {
        markerSprite->setScale(s);
        markerSprite->setColor(colour);
        markerSize = markerSprite->getContentSize();
    }
    if (iconSprite) {
        iconSprite->setRotation(angle * 180 / Geometrics::PI);
        const Size iconSize = iconSprite->getContentSize();
        const float largest = std::max(iconSize.width, iconSize.height);
        // The aircraft picture fits in three quarters of the marker whatever its shape.
        const float fit = largest > 0 ? markerSize.width / largest : 1.0f;
        iconSprite->setScale(s * fit * ICON_SHARE);
        iconSprite->setColor(colour);
    }
    setScale(baseScale);

    const float insetWidth = iconMargin * markerSize.width * s;
    const float insetHeight = iconMargin * markerSize.height * s;
    // Half the diagonal of the marker after shrinking by iconMargin: 100 by 100 at s = 1 gives
    // sides of 85 and an inset of about 60.
    const float inset = 0.5f * std::sqrt(insetWidth * insetWidth + insetHeight * insetHeight);
    setPosition(placeInside(entry, angle, inset, engine::Director::getInstance()->getVisibleSize()));

    if (markerSprite) {
        marker = markerSprite.get();
        addChild(markerSprite);
    }
    if (iconSprite) {
        icon = iconSprite.get();
        addChild(iconSprite);
    }
    if (ownRunway && runwayShape != Playfield::RUNWAY_SYMBOL.end()) {
        if (RefPtr<RunwaySymbol> mark =
                RunwaySymbol::createRunwaySymbol(runwayShape->second, colour, SYMBOL_RADIUS)) {
            // On the marker's rim, towards the screen's middle, where the edge does not cut it.
            const float reach = 0.5f * markerSize.width * s;
            mark->setPosition(std::cos(angle) * reach, -std::sin(angle) * reach);
            // Cancels the node's base scale, which children inherit, so the symbol has its own
            // size at the pulse's low point.
            mark->setScale(1 / baseScale);
            addChild(mark);
            symbol = mark.get();
        }
    }

    timer = countdown;
    phase = PHASE_COUNTING;
    scheduleUpdate();
}

void IncomingWarning::setExtras(const GameController::IncomingExtras& incomingExtras)
{
    extras = incomingExtras;
    if (!extras.lowOnFuel) return;

    IncomingTraffic* game = IncomingTraffic::running();
    Runway* runway = game ? game->getRunwayWithId(runwayId) : nullptr;
    const double speed = AppData::getInstance()->getPlaneData(planeId).speed * Playfield::LEVEL_SPEED_FAKTOR;
    // A model that does not move would never get there: it comes without the countdown.
    if (!runway || !(speed > 0)) {
        extras.lowOnFuel = false;
        return;
    }
    // Relies on startIncomingWarning having placed the node; before that the distance would be
    // meaningless.
    const float distance = getPosition().distance(runway->getAbsolutePosition());
    // A distance of 500 at speed 40 is 12.5 s of straight flight. With u = 0.25 the factor is
    // 1.85, and 23.125 rounds up to 24 s of fuel.
    const double u = engine::Random::uniform();
    // 1.7 to 2.3 times the straight flight to the runway.
    extras.fuel = int(std::ceil((1.7 + 0.6 * u) * distance / speed));

    RefPtr<engine::Label> label = engine::Label::createWithTTF(
        std::to_string(extras.fuel) + Airplane::FUEL_SYMBOL, InterfaceUtils::FONT, FUEL_FONT_SIZE);
    if (!label) return;
    label->setOpacity(255);
    label->setColor(FUEL_COLOR);
    label->enableOutline(engine::Color4B::BLACK, FUEL_OUTLINE_WIDTH);
    label->setPosition(FUEL_LABEL_POSITION);
    fuelLabel = label.get();
    addChild(label);
}

void IncomingWarning::stopIncomingWarning()
{
    // Timer and phase stay as they are, so a warning stopped while counting brings in no aircraft.
    unscheduleUpdate();
}

void IncomingWarning::removeIncomingWarning()
{
    stopIncomingWarning();
    removeFromParent();
}

void IncomingWarning::timeUp()
{
    // Switching the phase first means the aircraft is brought in once, and the warning fades even
    // when no game is running.
    phase = PHASE_FADING;
    timer = 0;
    IncomingTraffic* game = IncomingTraffic::running();
    if (!game) return;
    GameObject::IncomingObjectData data;
    data.x = entry.x;
    data.y = entry.y;
    data.angle = angle;
    data.planeId = planeId;
    data.runwayId = runwayId;
    data.player = player;
    if (autoPilot)
        game->addAutoPilotPlane(data, autoPilotPoints, axis);
    else
        game->addPlane(data, extras);
}

void IncomingWarning::update(float dt)
{
    RefPtr<IncomingWarning> keep(this); // the parent may hold the last reference
    timer -= float(dt * Playfield::GAME_SPEED_FAKTOR);
    if (phase == PHASE_COUNTING) {
        // The sine is shifted to 0..2 and halved, so the scale swings between 0.75 and 0.85.
        setScale(baseScale + pulseAmplitude * 0.5f * (std::sin(timer * pulseSpeed) + 1));
        if (timer < 0) timeUp();
    } else {
        // Both timer and fadeEnd are negative here: -0.25 of -0.5 leaves half the opacity, 127.5.
        // The fuel text gets half of that, so it drops sharply as the fade begins.
        const float opacity = (1 - timer / fadeEnd) * 255;
        if (icon) icon->setOpacity(toOpacity(opacity));
        if (marker) marker->setOpacity(toOpacity(opacity));
        if (fuelLabel) fuelLabel->setOpacity(toOpacity(opacity * 0.5f));
        if (timer < fadeEnd) removeIncomingWarning();
    }
}
