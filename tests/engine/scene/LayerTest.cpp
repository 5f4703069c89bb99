/*
 * Checks that a Layer passes keys and touches to its virtual handlers while that kind of input is
 * enabled. The fixture puts an InputLayer into a running scene; the tests send events through the
 * Director's dispatcher and compare the log the handlers wrote. Events sent before enabling or
 * after disabling must leave no entry, so comparing the whole log covers those cases too.
 */
#include "engine/scene/Layer.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/DirectorFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Logs what reaches its virtual input handlers.
class InputLayer : public Layer {
public:
    static RefPtr<InputLayer> make(std::vector<std::string>* log) { return createWith<InputLayer>(log); }
    explicit InputLayer(std::vector<std::string>* log) : log_(log) {}

    void onKeyPressed(KeyCode key, Event*) override { log_->push_back("down " + std::to_string(int(key))); }
    void onKeyReleased(KeyCode key, Event*) override { log_->push_back("up " + std::to_string(int(key))); }
    bool onTouchBegan(Touch* touch, Event*) override
    {
        log_->push_back("began " + std::to_string(touch->getId()));
        // The touch mode test relies on this answer being true and expects the end of the same
        // touch in onTouchEnded.
        return true;
    }
    void onTouchEnded(Touch* touch, Event*) override
    {
        log_->push_back("ended " + std::to_string(touch->getId()));
    }
    void onTouchesBegan(const std::vector<Touch*>& touches, Event*) override
    {
        // Logs how many touches came together, not their ids as the single-touch handlers do.
        log_->push_back("touches began " + std::to_string(touches.size()));
    }

private:
    std::vector<std::string>* log_;
};

class LayerTest : public test::DirectorFixture {
protected:
    // Declared before layer, so it is destroyed after the layer that holds a pointer to it.
    std::vector<std::string> log;
    RefPtr<Scene> scene = Scene::create();
    RefPtr<InputLayer> layer = InputLayer::make(&log);
    EventDispatcher* dispatcher = director->getEventDispatcher();

    void SetUp() override
    {
        // This override replaces the fixture's own SetUp, which therefore has to be called by
        // hand, before the scene is run.
        DirectorFixture::SetUp();
        scene->addChild(layer);
        director->runWithScene(scene);
    }
};

} // namespace

TEST_F(LayerTest, covers_the_visible_area_from_the_bottom_left_corner)
{
    EXPECT_EQ(layer->getContentSize(), director->getVisibleSize());
    layer->setPosition(10, 20);
    // The position sets the bottom-left corner and not the centre, so the box starts at exactly
    // (10, 20).
    EXPECT_EQ(layer->getBoundingBox().origin, Vec2(10, 20));
}

TEST_F(LayerTest, keys_reach_the_handlers_only_while_enabled)
{
    dispatcher->dispatchKeyReleased(KeyCode::KEY_BACK);
    layer->setKeyboardEnabled(true);
    dispatcher->dispatchKeyPressed(KeyCode::KEY_MENU);
    dispatcher->dispatchKeyReleased(KeyCode::KEY_BACK);
    layer->setKeyboardEnabled(false);
    dispatcher->dispatchKeyReleased(KeyCode::KEY_BACK);
    EXPECT_EQ(log, (std::vector<std::string>{"down " + std::to_string(int(KeyCode::KEY_MENU)),
                                             "up " + std::to_string(int(KeyCode::KEY_BACK))}));
}

TEST_F(LayerTest, touch_mode_chooses_the_handlers)
{
    layer->setTouchMode(Layer::TouchMode::ALL_AT_ONCE);
    dispatcher->dispatchTouchBegan(1, {5, 5}); // not enabled yet
    layer->setTouchEnabled(true);
    // Touches 2 and 3 arrive in one call and give one entry, "touches began 2", where 2 is the
    // count.
    dispatcher->dispatchTouches(EventTouch::Code::BEGAN, {{2, {5, 5}}, {3, {6, 6}}});
    // The mode changes while touch is enabled and must take effect without enabling it again.
    layer->setTouchMode(Layer::TouchMode::ONE_BY_ONE);
    dispatcher->dispatchTouchBegan(4, {5, 5});
    dispatcher->dispatchTouchEnded(4, {5, 5});
    layer->setTouchEnabled(false);
    dispatcher->dispatchTouchBegan(5, {5, 5});
    EXPECT_EQ(log, (std::vector<std::string>{"touches began 2", "began 4", "ended 4"}));
}
