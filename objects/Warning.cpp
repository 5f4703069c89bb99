/*
 * Runs a hazard's sign as a state machine driven by the frame update: waiting, pulsing, fading,
 * then handing the announced object to the running game. setData() enters the first phase and
 * schedules the update; from then on update() makes the phase changes.
 */
#include "objects/Warning.h"

#include "app/InterfaceUtils.h"
#include "data/Geometrics.h"
#include "engine/render/Label.h"
#include "objects/IncomingTraffic.h"
#include "objects/Playfield.h"

#include <algorithm>
#include <cmath>

using engine::RefPtr;

RefPtr<Warning> Warning::createWarning(const Data& data)
{
    RefPtr<Warning> warning(new Warning());
    if (!warning->init()) return nullptr;
    warning->setData(data);
    return warning;
}

void Warning::setData(const Data& newData)
{
    data = newData;
    time = 0;
    if (data.delay > 0)
        startDelay();
    else
        start();
    scheduleUpdate();
}

void Warning::startDelay()
{
    phase = PHASE_WAITING;
}

void Warning::start()
{
    // The clock restarts here, so time spent waiting does not count towards the pulse.
    time = 0;
    phase = PHASE_PULSING;
    setPosition(data.position);
    if (label) return;
    RefPtr<engine::Label> sign = engine::Label::createWithTTF(SIGN, InterfaceUtils::FONT, SIGN_FONT_SIZE);
    // Without the font the sign is not shown, but the hazard still comes on time.
    if (!sign) return;
    sign->setColor(SIGN_COLOR);
    sign->enableOutline(engine::Color4B::BLACK, SIGN_OUTLINE_WIDTH);
    label = sign.get();
    addChild(sign);
}

void Warning::stop()
{
    unscheduleUpdate();
}

void Warning::remove()
{
    stop();
    removeFromParent();
}

void Warning::didDisappear()
{
    RefPtr<Warning> keep(this); // the parent may hold the last reference
    if (IncomingTraffic* game = IncomingTraffic::running()) game->addObject(data);
    remove();
}

void Warning::update(float dt)
{
    const float g = float(dt * Playfield::GAME_SPEED_FAKTOR);
    time += g;
    switch (phase) {
    case PHASE_WAITING:
        if (time > data.delay) start();
        break;
    case PHASE_PULSING:
        // The cosine term runs from 0 to 1 and back: with 2 pulses in 3 s the scale peaks at 1.2
        // after 0.75 s and is back at 1.0 after 1.5 s.
        setScale(baseScale +
                 0.5f * (1 - std::cos(time * float(pulseCount) * Geometrics::TWO_PI / pulseDuration)) *
                     pulseAmplitude);
        if (time > pulseDuration) phase = PHASE_FADING;
        break;
    case PHASE_FADING: {
        fadeTime += g;
        const float opacity = (1 - fadeTime / fadeDuration) * 255;
        // The last frame can overshoot: 0.51 s of fading gives about −5, which must be clamped
        // before the cast to an unsigned byte.
        if (label) label->setOpacity(uint8_t(std::clamp(opacity, 0.0f, 255.0f)));
        if (time > totalDuration) didDisappear();
        break;
    }
    default:
        break;
    }
}
