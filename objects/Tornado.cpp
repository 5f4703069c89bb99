#include "objects/Tornado.h"

#include "app/AppData.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "objects/Playfield.h"
#include "objects/SimplexNoise.h"

#include <cmath>

using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;

namespace {

engine::Size visibleSize()
{
    return engine::Director::getInstance()->getVisibleSize();
}

// v with a random sign: −v when the first draw is below 0.5, else +v, v a second draw.
double signedDraw()
{
    bool negative = engine::Random::uniform() < 0.5;
    double v = engine::Random::uniform();
    return negative ? -v : v;
}

} // namespace

RefPtr<Tornado> Tornado::createTornado()
{
    RefPtr<Tornado> tornado(new Tornado());
    if (!tornado->GameObject::start() || !tornado->start()) return nullptr;
    return tornado;
}

Vec2 Tornado::getRandomPosition()
{
    engine::Size size = visibleSize();
    float x = float(size.width / 2 + signedDraw() * 0.75 * size.width / 2);
    float y = float(size.height / 2 + signedDraw() * 0.75 * size.height / 2);
    return {x, y};
}

float Tornado::getFirstWarningDelay(int tornadoCount, int k)
{
    // The share is rounded to single precision before the spread is applied.
    float share = float(GENERATION_TIME / tornadoCount / k);
    return float(share * (1 + LIFE_TIME_OFFSET * signedDraw()));
}

float Tornado::getNextWarningDelay()
{
    return float(GENERATION_TIME * (1 + GENERATION_TIME_OFFSET * signedDraw()));
}

bool Tornado::start()
{
    TornadoData data = AppData::getInstance()->getTornadoData();
    speed = data.speed;
    type = data.type;
    definitionId = data.id;
    setCollisions(data.collisions);
    setQuadTreeBoundingBoxFromCollisions();
    dynamic = true;

    tornadoScale = 0;
    maxScale = 1.0f;
    minScale = 0.0f;
    dangerScale = 0.5f;
    scaleSpeed = 0.25f;
    deviceScale = AppData::getInstance()->scale;
    timeAlive = 0;
    lifeTime = LIFE_TIME * (1 + signedDraw() * LIFE_TIME_OFFSET);
    noiseZ = float(engine::Random::uniform());
    mirrorX = 1;
    mirrorY = 1;
    wobblePhase = 0;
    wobbleStep = 0.1f;
    spinSpeed = 250.0f;
    wobbleSmall = 5.0f;
    wobbleLarge = 10.0f;
    courseDirection = Vec2(0, 0);

    willAppear();
    return top != nullptr;
}

void Tornado::willAppear()
{
    state = STATE_APPEARING;
    alive = false;
    timeAlive = 0;
    addGraphics();
    setScale(minScale);
    if (top) top->setScale(minScale);
}

void Tornado::addGraphics()
{
    RefPtr<Sprite> lower1 = Sprite::createWithSpriteFrameName(FRAME);
    RefPtr<Sprite> lower2 = Sprite::createWithSpriteFrameName(FRAME);
    RefPtr<Sprite> lower3 = Sprite::createWithSpriteFrameName(FRAME);
    RefPtr<Sprite> upper = Sprite::createWithSpriteFrameName(FRAME);
    RefPtr<Sprite> ground = Sprite::createWithSpriteFrameName(FRAME);
    if (!lower1 || !lower2 || !lower3 || !upper || !ground) return;

    ground->setColor(engine::Color3B(0, 0, 0));
    ground->setOpacity(100);
    ground->setPosition(0, -20);
    lower3->setPositionY(-7);
    lower2->setPositionY(-15);
    lower1->setPositionY(-20);
    lower1->setScale(0.22f * deviceScale);
    lower2->setScale(0.37f * deviceScale);
    lower3->setScale(0.55f * deviceScale);
    ground->setScale(0.85f * deviceScale);

    top = upper;
    top->setPosition(getPosition());
    if (engine::Node* clouds = Playfield::runningLayer(Playfield::LayerRole::CLOUDS)) clouds->addChild(top);

    // The narrowest part lowest, so the funnel widens upwards towards `top`.
    addChild(ground);
    addChild(lower1);
    addChild(lower2);
    addChild(lower3);
    shadow = ground.get();
    part1 = lower1.get();
    part2 = lower2.get();
    part3 = lower3.get();
}

void Tornado::update(float dt)
{
    if (state == STATE_REMOVE) return;
    updateGraphics(dt);
    alive = tornadoScale > dangerScale;

    double g = Playfield::GAME_SPEED_FAKTOR;
    switch (state) {
    case STATE_APPEARING:
        tornadoScale = float(tornadoScale + dt * scaleSpeed * g);
        if (tornadoScale >= maxScale) {
            tornadoScale = maxScale;
            state = STATE_FLYING;
        }
        showScale();
        break;
    case STATE_VANISHING:
        tornadoScale = float(tornadoScale - dt * scaleSpeed * g);
        showScale();
        if (tornadoScale <= minScale) didDisappear();
        break;
    case STATE_FLYING:
        timeAlive += dt * g;
        if (timeAlive >= lifeTime) state = STATE_VANISHING;
        break;
    default:
        break;
    }
}

void Tornado::showScale()
{
    if (top) top->setScale(tornadoScale * deviceScale);
    setScale(tornadoScale);
}

void Tornado::updateGraphics(float dt)
{
    // Per frame, not per second: the course turns at the same pace at any game speed.
    noiseZ += 0.001f;
    if (noiseZ >= 1) noiseZ = 0;

    engine::Size size = visibleSize();
    float x = getPositionX(), y = getPositionY();
    float nx = mirrorX == 1 ? x : size.width - x;
    float ny = mirrorY == 1 ? y : size.height - y;
    float e = octave_noise_3d(2, 1, 1, nx / size.width, ny / size.height, noiseZ);
    float a = 2 * e * Geometrics::PI;

    // A small tornado moves slowly: the step scales with its size.
    float step = float(dt * speed * Playfield::GAME_SPEED_FAKTOR * getScale());
    courseDirection = Vec2(std::cos(a), std::sin(a));
    setPosition(getPosition() + courseDirection * step);
    if (top) top->setPosition(getPosition());
    checkScreenBoundaries();
    if (top) top->setPosition(getPosition());

    if (!top || !part1) return;
    float c = std::cos(wobblePhase);
    // The spin is per real second: it is the funnel's look, not its motion.
    float rotation = top->getRotation() + dt * spinSpeed;
    top->setRotation(rotation);
    part1->setRotation(rotation);
    part2->setRotation(rotation);
    part3->setRotation(rotation);
    shadow->setRotation(rotation);
    part3->setPositionX(c * wobbleSmall);
    part2->setPositionX(c * wobbleLarge);
    part1->setPositionX(c * wobbleSmall);
    shadow->setPositionX(0);
    wobblePhase += wobbleStep;
}

void Tornado::checkScreenBoundaries()
{
    engine::Size size = visibleSize();
    engine::Rect box = top ? top->getBoundingBox() : engine::Rect();
    float a = box.size.width / 2, b = box.size.height / 2;
    // The limits are whole numbers.
    int right = int(a + size.width), left = int(-a);
    int upper = int(b + size.height), lower = int(-b);

    // Only a tornado on its way out wraps. The spinning funnel's box changes size from frame
    // to frame, so one just put back at a limit can find itself past the new one while it
    // heads inwards, and would jump to and fro between the two edges.
    float x = getPositionX(), y = getPositionY();
    if (x > right && courseDirection.x > 0) {
        x = float(left);
        mirrorX = -mirrorX;
    } else if (x < left && courseDirection.x < 0) {
        x = float(right);
        mirrorX = -mirrorX;
    }
    if (y > upper && courseDirection.y > 0) {
        y = float(lower);
        mirrorY = -mirrorY;
    } else if (y < lower && courseDirection.y < 0) {
        y = float(upper);
        mirrorY = -mirrorY;
    }
    setPosition(x, y);
}

void Tornado::didDisappear()
{
    alive = false;
    state = STATE_REMOVE;
    // The game drops the tornado from its lists and the layer, not the upper funnel in the
    // cloud layer: that goes here. The tornado stays alive until this call returns.
    RefPtr<Tornado> keep(this);
    if (top) top->removeFromParent();
    if (Playfield* game = Playfield::running()) game->tornadoGone(this);
}

void Tornado::willBeDeleted()
{
    alive = false;
    state = STATE_REMOVE;
    part1 = part2 = part3 = shadow = nullptr;
    removeAllChildren();
    removeFromParent();
    if (top) top->removeFromParent();
}
