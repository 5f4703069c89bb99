/*
 * Builds a demo page in layers and lets a finger move its aircraft. init stacks the pieces by z
 * order: sea at -2, land at -1, aircraft at the default 0, the dark band at 1 and the labels at 2.
 * Each aircraft is the child of an invisible pivot whose endless rotation carries it round, and
 * pivots_ is what the touch and key handlers work on. Missing textures, frames or fonts drop or
 * replace the piece concerned, and init still succeeds.
 */
#include "desktop/DemoLayer.h"

#include "engine/actions/Actions.h"
#include "engine/base/Diagnostics.h"
#include "engine/input/Touch.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"

#include <cmath>

namespace desktop {

using namespace engine;

namespace {

const char* const FONT = "fonts/KomikaWexmoor.ttf";
// A finger this close (design units) to an aircraft picks it up.
constexpr float PICK_RADIUS = 90;

// One circling aircraft. The radius is in design units and is not multiplied by the sprite scale,
// so the circles keep their size whatever the asset folder.
struct Flight {
    const char* frame;
    Vec2 centre; // as fractions of the visible size
    float radius;
    float secondsPerTurn;
};

constexpr Flight FLIGHTS[] = {
    {"B737", {0.25f, 0.45f}, 120, 9},    {"A330", {0.72f, 0.40f}, 150, 12},
    {"Bell-206", {0.50f, 0.30f}, 70, 6}, {"Cessna-orange", {0.85f, 0.70f}, 60, 7},
    {"F-14", {0.15f, 0.78f}, 90, 5},
};

} // namespace

RefPtr<DemoLayer> DemoLayer::create(float spriteScale)
{
    return createWith<DemoLayer>(spriteScale);
}

bool DemoLayer::init()
{
    if (!Layer::init()) return false;
    addBackground();
    addAircraft();
    addTitle();
    setTouchMode(TouchMode::ONE_BY_ONE);
    setTouchEnabled(true);
    setKeyboardEnabled(true);
    return true;
}

void DemoLayer::addBackground()
{
    Size visible = Director::getInstance()->getVisibleSize();
    std::string error;
    RefPtr<Texture> water = TextureCache::getInstance().addImage("textures/water.png", &error);
    if (water) {
        Texture::Parameters tiled = water->getTexParameters();
        // The rectangle below may be larger than the texture; repeating fills the rest with
        // further tiles.
        tiled.wrapS = tiled.wrapT = Texture::Wrap::REPEAT;
        water->setTexParameters(tiled);
        // The texture's rectangle is in the texture's design units, before the sprite's
        // own scale: a scaled-up sprite needs a correspondingly smaller rectangle.
        RefPtr<Sprite> sea = Sprite::createWithTexture(
            water.get(), Rect(0, 0, visible.width / spriteScale_, visible.height / spriteScale_));
        if (sea) {
            sea->setAnchorPoint({0, 0});
            // Undoes the division above: at scale 0.5 a visible width of 960 asks for a rectangle
            // of 1920, which is drawn 960 wide.
            sea->setScale(spriteScale_);
            addChild(sea.get(), -2);
        }
    } else {
        engine::taggedDiagnostic("demo", "no water texture (%s)", error.c_str());
        addChild(ColorLayer::create(Color4B(24, 78, 120, 255)).get(), -2);
    }
    // A land strip along the bottom and a dark band behind the title.
    RefPtr<ColorLayer> land = ColorLayer::create(Color4B(86, 128, 62, 255), visible.width, 90);
    addChild(land.get(), -1);
    RefPtr<ColorLayer> band = ColorLayer::create(Color4B(0, 0, 0, 110), visible.width, 130);
    // Puts the band flush with the top: at a visible height of 640 it spans 510 to 640.
    band->setPosition(0, visible.height - 130);
    addChild(band.get(), 1);
}

void DemoLayer::addAircraft()
{
    if (auto failure = SpriteFrameCache::getInstance().tryAddSpriteFramesWithFile("sprites.plist")) {
        engine::taggedDiagnostic("demo", "no aircraft (%s: %s)", failure->file.c_str(),
                                 failure->reason.c_str());
        // pivots_ stays empty, so touches find nothing to pick and the pause key has nothing to
        // stop.
        return;
    }
    Size visible = Director::getInstance()->getVisibleSize();
    for (const Flight& flight : FLIGHTS) {
        if (!SpriteFrameCache::getInstance().getSpriteFrameByName(flight.frame)) continue;
        RefPtr<Sprite> plane = Sprite::createWithSpriteFrameName(flight.frame);
        if (!plane) continue;
        RefPtr<Node> pivot = Node::create();
        pivot->setPosition(visible.width * flight.centre.x, visible.height * flight.centre.y);
        // Pictures face +x; circling clockwise, the nose points along the tangent.
        plane->setPosition(flight.radius, 0);
        plane->setRotation(90);
        plane->setScale(spriteScale_);
        // The aircraft must stay the pivot's first child, because onTouchBegan takes the front
        // child without a test.
        pivot->addChild(plane.get());
        pivot->runAction(RepeatForever::create(RotateBy::create(flight.secondsPerTurn, 360)).get());
        addChild(pivot.get());
        // Stored only once the child is attached, so the list holds no pivot without an aircraft.
        pivots_.push_back(pivot);
    }
}

void DemoLayer::addTitle()
{
    Size visible = Director::getInstance()->getVisibleSize();
    RefPtr<Label> title = Label::createWithTTF("Wexmoor", FONT, 64);
    // The hint uses the same font, so it is given up together with the title.
    if (!title) return;
    title->enableOutline(Color4B(0, 0, 0, 124), 2);
    title->enableShadow();
    title->setPosition(visible.width / 2, visible.height - 55);
    addChild(title.get(), 2);

    RefPtr<Label> hint =
        Label::createWithTTF("engine demo - drag an aircraft, F1 pauses, Esc quits", FONT, 24);
    if (!hint) return;
    hint->enableOutline(Color4B(0, 0, 0, 124), 2);
    hint->setTextColor(Color4B(255, 230, 150, 255));
    hint->setPosition(visible.width / 2, visible.height - 108);
    addChild(hint.get(), 2);
}

bool DemoLayer::onTouchBegan(Touch* touch, Event* event)
{
    // Starting at the pick radius makes one comparison serve as both limit and search for the
    // nearest: of aircraft 95, 80 and 50 units away the first is ignored and the last wins.
    float best = PICK_RADIUS;
    dragged_ = nullptr;
    for (const auto& pivot : pivots_) {
        Node* plane = pivot->getChildren().front().get();
        // Measured at the aircraft, not the pivot, which lies a whole radius away; the conversion
        // takes in the pivot's current rotation.
        Vec2 at = plane->convertToWorldSpace(plane->getAnchorPointInPoints());
        Vec2 d = at - touch->getLocation();
        float distance = std::sqrt(d.x * d.x + d.y * d.y);
        if (distance < best) {
            best = distance;
            dragged_ = pivot;
        }
    }
    return dragged_ != nullptr;
}

void DemoLayer::onTouchMoved(Touch* touch, Event* event)
{
    // Adding the finger's movement to the pivot, instead of placing it under the finger, avoids a
    // jump when the drag starts and lets the aircraft keep circling.
    if (dragged_) dragged_->setPosition(dragged_->getPosition() + touch->getDelta());
}

void DemoLayer::onTouchEnded(Touch* touch, Event* event)
{
    dragged_ = nullptr;
}

void DemoLayer::onKeyReleased(KeyCode key, Event* event)
{
    if (key == KeyCode::KEY_BACK) {
        Director::getInstance()->end();
    } else if (key == KeyCode::KEY_MENU) {
        // Flipped before the loop, so the pivots follow the new state. Dragging still works while
        // paused, since onTouchMoved sets the position directly.
        motionPaused_ = !motionPaused_;
        for (const auto& pivot : pivots_)
            motionPaused_ ? pivot->pause() : pivot->resume();
    }
}

} // namespace desktop
