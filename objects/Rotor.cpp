/*
 * Spins a rotor sprite and carries its hub around the parent as the parent's heading changes.
 */
#include "objects/Rotor.h"

#include "objects/GameObject.h"

#include <cmath>

engine::RefPtr<Rotor> Rotor::createRotor(engine::Vec2 position, const std::string& frame, float speed)
{
    engine::RefPtr<Rotor> rotor(new Rotor());
    if (!rotor->initWithSpriteFrameName(frame)) return nullptr;
    rotor->setPosition(position);
    rotor->speed = speed;
    rotor->hubDistance = std::sqrt(position.x * position.x + position.y * position.y);
    rotor->hubAngle = std::atan2(position.y, position.x);
    return rotor;
}

void Rotor::update(float dt)
{
    setRotation(getRotation() - dt * speed);
    const auto* aircraft = dynamic_cast<const GameObject*>(getParent());
    float heading = aircraft ? aircraft->angle : 0.0f;
    // A hub at (-10, 0) has distance 10 and angle π; a heading of π/2 moves it to (0, 10).
    setPosition(hubDistance * std::cos(hubAngle - heading), hubDistance * std::sin(hubAngle - heading));
}
