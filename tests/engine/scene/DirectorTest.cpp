/*
 * Drives the director by hand, with chosen frame times or single steps, and checks how it maps the
 * screen, paces fixed steps and changes scenes. Real time goes into the main loop, which returns
 * the number of steps it ran and keeps the remainder for the next call. Scenes that log their life
 * events make the order of a switch visible.
 */
#include "engine/scene/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/DirectorFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Logs its life events as "<name> <event>".
class LoggingScene : public Scene {
public:
    static RefPtr<LoggingScene> make(std::string name, std::vector<std::string>* log)
    {
        return createWith<LoggingScene>(std::move(name), log);
    }
    LoggingScene(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}

    void onEnter() override
    {
        // The base class runs first, so an event is logged once the scene has handled it.
        Scene::onEnter();
        log_->push_back(name_ + " enter");
    }
    void onEnterTransitionDidFinish() override
    {
        Scene::onEnterTransitionDidFinish();
        log_->push_back(name_ + " entered");
    }
    void onExit() override
    {
        Scene::onExit();
        log_->push_back(name_ + " exit");
    }

private:
    std::string name_;
    std::vector<std::string>* log_;
};

class DirectorTest : public test::DirectorFixture {
protected:
    std::vector<std::string> log; // outlives the scenes, which exit in TearDown
};

} // namespace

TEST_F(DirectorTest, keeps_the_design_height_and_follows_the_frame_aspect_in_width)
{
    struct Case {
        Size frame;
        float visibleWidth;
        float viewScale;
    };
    // The scale is the frame height over 640, and the visible width is the frame width over that
    // scale. For 1024 × 768 the scale is 1.2 and the width 853.33, narrower than the 960 asked
    // for.
    const Case cases[] = {
        {{1136, 640}, 1136, 1},
        {{2272, 1280}, 1136, 2},
        {{960, 640}, 960, 1},
        {{1440, 960}, 960, 1.5f},                // 3:2
        {{1920, 1080}, 1920 / 1.6875f, 1.6875f}, // 16:9
        {{1024, 768}, 640 * 4 / 3.f, 1.2f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame.width);
        director->setFrameSize(c.frame);
        director->setDesignResolutionSize({960, 640});
        EXPECT_NEAR(director->getVisibleSize().width, c.visibleWidth, 1e-3f);
        EXPECT_EQ(director->getVisibleSize().height, 640);
        EXPECT_NEAR(director->getViewScale(), c.viewScale, 1e-5f);
        // Pixels grow downwards from the top-left corner, design units upwards.
        Vec2 topLeft = director->convertToDesign({0, 0});
        Vec2 bottomRight = director->convertToDesign({c.frame.width, c.frame.height});
        EXPECT_NEAR(topLeft.x, 0, 1e-3f);
        EXPECT_NEAR(topLeft.y, 640, 1e-3f);
        EXPECT_NEAR(bottomRight.x, c.visibleWidth, 1e-3f);
        EXPECT_NEAR(bottomRight.y, 0, 1e-3f);
    }
}

TEST_F(DirectorTest, a_half_time_scale_runs_half_the_steps_of_the_same_length)
{
    auto scene = Scene::create();
    director->runWithScene(scene);
    const double frame = 1.0 / 60;
    director->setTimeScale(0.5);
    int steps = 0;
    // Each frame adds half a step of game time, so every second call runs one step. The step
    // length itself stays at 1/60.
    for (int i = 0; i < 60; ++i)
        steps += director->mainLoop(frame);
    EXPECT_EQ(steps, 30);
    EXPECT_FLOAT_EQ(director->getDeltaTime(), float(frame));
    director->reset();
    EXPECT_EQ(director->getTimeScale(), 1);
    director->setTimeScale(0); // no such rate: real time
    EXPECT_EQ(director->getTimeScale(), 1);
}

TEST_F(DirectorTest, main_loop_runs_the_due_steps_and_caps_the_catch_up)
{
    auto scene = Scene::create();
    director->runWithScene(scene);
    const double frame = 1.0 / 60;

    EXPECT_EQ(director->mainLoop(frame / 2), 0);
    EXPECT_EQ(director->mainLoop(frame / 2), 1);
    // With nothing left over from before, 2.6 frames run two steps and leave 0.6; the next half
    // frame makes 1.1, so one step runs.
    EXPECT_EQ(director->mainLoop(frame * 2.6), 2);
    EXPECT_EQ(director->mainLoop(frame / 2), 1); // with what was left over
    // A stall of half a second runs a few steps and forgets the rest.
    int caught = director->mainLoop(0.5);
    // Half a second is worth 30 steps, so fewer than 10 proves the cap.
    EXPECT_GT(caught, 1);
    EXPECT_LT(caught, 10);
    // The backlog is gone: the next frame runs one step, not the remaining 26.
    EXPECT_EQ(director->mainLoop(frame), 1);
    // Each of the six calls counts as a frame, even the first, which ran no step. The steps are 0
    // + 1 + 2 + 1 before the stall and 1 after it.
    EXPECT_EQ(director->getTotalFrames(), 6u);
    EXPECT_EQ(director->getTotalSteps(), uint64_t(5 + caught));
}

TEST_F(DirectorTest, stopped_animation_neither_steps_nor_draws_and_forgets_the_time_away)
{
    auto scene = Scene::create();
    director->runWithScene(scene);
    director->stopAnimation();
    EXPECT_EQ(director->mainLoop(10.0), 0);
    EXPECT_EQ(director->getTotalFrames(), 0u);
    // Half a step passes while stopped. Had it been saved, the first half step after the restart
    // would complete a whole one and return 1.
    director->mainLoop(1.0 / 120);
    director->startAnimation();
    EXPECT_EQ(director->mainLoop(1.0 / 120), 0);
    EXPECT_EQ(director->getTotalFrames(), 1u);
    EXPECT_EQ(director->mainLoop(1.0 / 120), 1);
}

TEST_F(DirectorTest, pause_stops_game_time_but_not_drawing)
{
    Renderer renderer;
    director->setRenderer(&renderer);
    auto scene = Scene::create();
    int calls = 0;
    scene->schedule([&](float) { ++calls; }, 0, "tick");
    director->runWithScene(scene);
    director->pause();
    // The loop still reports the step while paused, so the callback count is what shows that game
    // time stood still.
    EXPECT_EQ(director->mainLoop(1.0 / 60), 1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(director->getTotalFrames(), 1u);
    director->resume();
    director->mainLoop(1.0 / 60);
    EXPECT_EQ(calls, 1);
}

TEST_F(DirectorTest, a_scene_switch_waits_for_the_next_step)
{
    auto a = LoggingScene::make("a", &log);
    auto b = LoggingScene::make("b", &log);
    director->runWithScene(a);
    // With no scene running there is nothing to wait for, so the first scene enters at once,
    // without a step.
    EXPECT_EQ(log, (std::vector<std::string>{"a enter", "a entered"}));
    EXPECT_EQ(director->getRunningScene(), a.get());

    log.clear();
    // Asked for from inside a step: the step finishes with the old scene.
    a->scheduleOnce(
        [&](float) {
            director->replaceScene(b);
            EXPECT_EQ(director->getRunningScene(), a.get());
        },
        0, "switch");
    director->step(STEP);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(director->hasPendingScene());
    // Drawing must not carry out the switch either; the old scene is still the one shown.
    director->drawScene();
    EXPECT_EQ(director->getRunningScene(), a.get());

    director->step(STEP);
    // The old scene exits before the new one enters, so the two are never on stage together.
    EXPECT_EQ(log, (std::vector<std::string>{"a exit", "b enter", "b entered"}));
    EXPECT_EQ(director->getRunningScene(), b.get());
    EXPECT_FALSE(a->isRunning());
    EXPECT_FALSE(a->isScheduled("switch"));
}

TEST_F(DirectorTest, reset_leaves_no_scene_and_nothing_scheduled)
{
    auto a = LoggingScene::make("a", &log);
    int calls = 0;
    a->schedule([&](float) { ++calls; }, 0, "tick");
    director->runWithScene(a);
    director->pause();
    director->reset();
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_FALSE(director->isPaused());
    EXPECT_EQ(log.back(), "a exit");
    // The pause was lifted by the reset, so a count of 0 here means that the callback is really
    // gone and not merely held back.
    director->step(STEP);
    EXPECT_EQ(calls, 0);
}
