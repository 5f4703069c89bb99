/*
 * Builds a cloud's picture and shadow from its definition record, then moves the node on each
 * update and tests it against the edges. Leaving is handled within one update: checkBoundaries
 * picks the entry side, leaveVisibleArea requests the replacement, and willBeDeleted detaches this
 * cloud. The state set there stops later updates, so one cloud asks once. The placement codes are
 * decoded with cloudSize, which start fills in, so placing a cloud must follow its creation.
 */
#include "objects/Cloud.h"

#include "app/AppData.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "objects/Playfield.h"

using engine::RefPtr;
using engine::Sprite;

RefPtr<Cloud> Cloud::createCloud(const std::string& name)
{
    RefPtr<Cloud> cloud(new Cloud());
    // The base start has to be named in full because start(name) hides it. It runs first, so the
    // values that start(name) sets are the ones that stand.
    if (!cloud->GameObject::start() || !cloud->start(name)) return nullptr;
    return cloud;
}

bool Cloud::start(const std::string& name)
{
    alive = true;
    dynamic = true;
    setScale(AppData::getInstance()->scale);

    CloudData data = AppData::getInstance()->getCloudData(name);
    definitionId = data.id;
    deceleration = data.deceleration;
    type = data.type;
    setCollisions(data.collisions);
    setQuadTreeBoundinBox(data.quadTreeBoundingBox);
    angle = 0;

    RefPtr<Sprite> picture = Sprite::createWithSpriteFrameName(data.id);
    RefPtr<Sprite> shadow = Sprite::createWithSpriteFrameName(data.id);
    if (!picture || !shadow) return false;
    picture->setOpacity(uint8_t(data.opacity * 255));
    shadow->setColor(engine::Color3B(0, 0, 0));
    shadow->setOpacity(SHADOW_OPACITY);
    float h = picture->getContentSize().height;
    // A picture 200 high gets the factor (200 + 40) / 200 = 1.2, so its shadow is 240 high. The
    // test keeps an empty picture from dividing by zero.
    if (h > 0) shadow->setScaleY((h + SHADOW_STRETCH) / h);
    shadow->setPosition(0, -SHADOW_DROP);
    cloudSize = picture->getBoundingBox().size;

    // The shadow goes on after the picture, so its faint dark veil lies over the cloud.
    addChild(picture);
    addChild(shadow);
    cloudSprite = picture.get();
    cloudShadow = shadow.get();
    return true;
}

void Cloud::setNightMode()
{
    if (cloudSprite) cloudSprite->setColor(NIGHT_COLOR);
}

void Cloud::setInitialPosition(float x, float y)
{
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    float w = cloudSize.width, h = cloudSize.height;

    // Comparing floats with == is reliable here: the codes are whole numbers small enough for a
    // float to hold exactly.
    if (x == RANDOM_POSITION)
        x = float(engine::Random::uniform() * visible.width);
    else if (x == BEYOND_LEFT)
        x = -w / 2;
    else if (x == BEYOND_RIGHT)
        x = visible.width + w / 2;

    if (y == RANDOM_POSITION)
        y = float(h / 2 + engine::Random::uniform() * (visible.height - h));
    else if (y == BEYOND_TOP)
        y = visible.height + h / 2;
    else if (y == BEYOND_BOTTOM)
        y = -h / 2;

    setPosition(x, y);
}

void Cloud::leaveVisibleArea(float x, float y)
{
    if (Playfield* game = Playfield::running()) game->addCloud(x, y);
    willBeDeleted();
}

void Cloud::update(float dt)
{
    // Once replaced it waits for the scene's clean-up and must not ask again.
    if (speed == 0 || state == STATE_REMOVE) return;
    float step = float(dt * speed * (speedFactor * Playfield::PLANES_SPEED_FAKTOR));
    setPosition(getPosition() + direction * step);
    checkBoundaries();
}

// The limits match the entry positions of setInitialPosition and the comparisons are strict, so a
// newcomer does not count as gone. A cloud 200 wide enters from the left at x = -100 and is out on
// that side only below -100.
void Cloud::checkBoundaries()
{
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    float halfW = cloudSize.width / 2, halfH = cloudSize.height / 2;
    float x = getPositionX(), y = getPositionY();

    // Sideways first: a cloud out through a corner is replaced once, across from the side.
    if (x > visible.width + halfW) {
        leaveVisibleArea(BEYOND_LEFT, RANDOM_POSITION);
    } else if (x < -halfW) {
        leaveVisibleArea(BEYOND_RIGHT, RANDOM_POSITION);
    } else if (y > visible.height + halfH) {
        leaveVisibleArea(RANDOM_POSITION, BEYOND_BOTTOM);
    } else if (y < -halfH) {
        leaveVisibleArea(RANDOM_POSITION, BEYOND_TOP);
    }
}

void Cloud::willBeDeleted()
{
    alive = false;
    state = STATE_REMOVE;
    // These are plain pointers to the children, so they are cleared before the children are
    // released; setNightMode tests for null.
    cloudSprite = nullptr;
    cloudShadow = nullptr;
    removeAllChildren();
    removeFromParent();
}
