/*
 * Runs a fade from scene a to scene b one step at a time and checks what is on stage, what is
 * drawn and which life-cycle calls each scene gets. All scenes write to one shared log, so the
 * order of calls across scenes can be compared, and a recording renderer keeps the colours of the
 * last frame. replaceScene() only asks for a switch; the next step carries it out. A fade of 0.5 s
 * takes 30 steps, counting the one that puts it on stage.
 */
#include "engine/scene/TransitionFade.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/DirectorFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Keeps the colours of the quads of the last frame.
class ColorRecorder : public Renderer {
public:
    // Clearing here leaves just the latest frame in `colors`, in drawing order: the scene's fill
    // first, then the overlay above it.
    void beginFrame() override
    {
        Renderer::beginFrame();
        colors.clear();
    }
    // One corner stands for the whole quad, which is enough because fills and overlay have a
    // single colour each.
    void drawQuads(const Texture* texture, BlendFunc blend, const Quad* quads, size_t count,
                   const Shader* shader) override
    {
        Renderer::drawQuads(texture, blend, quads, count, shader);
        for (size_t i = 0; i < count; ++i)
            colors.push_back(quads[i].bl.color);
    }
    std::vector<Color4B> colors;
};

// A scene with one fill layer that logs its life-cycle calls. Each override calls the base class
// first and logs afterwards, so an entry means the base's part of that call is done.
class LoggingScene : public Scene {
public:
    static RefPtr<LoggingScene> make(std::string name, Color4B fill, std::vector<std::string>* log)
    {
        return createWith<LoggingScene>(std::move(name), fill, log);
    }
    LoggingScene(std::string name, Color4B fill, std::vector<std::string>* log)
        : name_(std::move(name)), fill_(fill), log_(log)
    {
    }
    bool init() override
    {
        if (!Scene::init()) return false;
        // One layer gives one quad, so the number of recorded colours tells whether an overlay was
        // drawn as well.
        addChild(ColorLayer::create(fill_));
        return true;
    }
    void onEnter() override
    {
        Scene::onEnter();
        log_->push_back(name_ + " enter");
    }
    void onEnterTransitionDidFinish() override
    {
        Scene::onEnterTransitionDidFinish();
        log_->push_back(name_ + " entered");
    }
    void onExitTransitionDidStart() override
    {
        Scene::onExitTransitionDidStart();
        log_->push_back(name_ + " leaving");
    }
    void onExit() override
    {
        Scene::onExit();
        log_->push_back(name_ + " exit");
    }

private:
    std::string name_;
    Color4B fill_;
    // Borrowed: the vector must outlive the scene.
    std::vector<std::string>* log_;
};

const Color4B RED(255, 0, 0, 255);
const Color4B BLUE(0, 0, 255, 255);

class TransitionFadeTest : public test::DirectorFixture {
protected:
    ColorRecorder renderer;
    // Declared before the scenes that hold its address. Members are destroyed in reverse order, so
    // the log goes after the fixture's own references to them.
    std::vector<std::string> log;
    RefPtr<LoggingScene> a = LoggingScene::make("a", RED, &log);
    RefPtr<LoggingScene> b = LoggingScene::make("b", BLUE, &log);

    void SetUp() override
    {
        DirectorFixture::SetUp();
        director->setRenderer(&renderer);
        director->runWithScene(a);
        // Drops what a logged when it was started, so tests see only the calls that the switch
        // causes.
        log.clear();
    }

    // One display frame: one step, then drawing.
    void frame()
    {
        director->step(STEP);
        director->drawScene();
    }
};

} // namespace

TEST_F(TransitionFadeTest, fades_out_to_the_colour_then_in_to_the_new_scene)
{
    auto fade = TransitionFade::create(0.5f, b);
    ASSERT_TRUE(fade);
    director->replaceScene(fade);
    EXPECT_EQ(director->getRunningScene(), a.get());

    frame(); // step 1: the transition is on stage
    EXPECT_EQ(director->getRunningScene(), fade.get());
    EXPECT_EQ(log, (std::vector<std::string>{"a leaving", "b enter"}));
    EXPECT_TRUE(a->isRunning());
    EXPECT_TRUE(b->isRunning());
    // The 30 steps give 15 to each half, so each step of the first half adds 255 / 15 = 17 to the
    // overlay's opacity.
    ASSERT_EQ(renderer.colors.size(), 2u);
    EXPECT_EQ(renderer.colors[0], RED);
    EXPECT_EQ(renderer.colors[1], Color4B(0, 0, 0, 17)); // 1/15 of the way to opaque

    for (int step = 2; step <= 15; ++step)
        frame();
    // Midway the colour covers everything.
    ASSERT_EQ(renderer.colors.size(), 2u);
    EXPECT_EQ(renderer.colors[1], Color4B(0, 0, 0, 255));
    EXPECT_EQ(fade->getOverlayOpacity(), 255);

    frame();
    // Step 16 opens the second half: the quad under the overlay is now b's, and the overlay has
    // begun to thin out.
    EXPECT_EQ(renderer.colors[0], BLUE);
    EXPECT_LT(renderer.colors[1].a, 255);
    for (int step = 17; step <= 29; ++step)
        frame();
    // One step before the end nothing has been handed over yet: the transition is still the
    // running scene, and a has been told that it is leaving but has not exited.
    EXPECT_EQ(director->getRunningScene(), fade.get());
    EXPECT_TRUE(a->isRunning());
    EXPECT_EQ(log.size(), 2u);

    frame(); // step 30: 0.5 s
    EXPECT_EQ(director->getRunningScene(), b.get());
    // The old scene exits before the new one is told that its entrance is complete.
    EXPECT_EQ(log, (std::vector<std::string>{"a leaving", "b enter", "a exit", "b entered"}));
    EXPECT_FALSE(a->isRunning());
    EXPECT_TRUE(b->isRunning());
    EXPECT_EQ(renderer.colors, std::vector<Color4B>{BLUE});
}

TEST_F(TransitionFadeTest, both_scenes_keep_running_during_the_fade_and_the_old_one_is_cleaned_up_after)
{
    int oldTicks = 0, newTicks = 0;
    a->schedule([&](float) { ++oldTicks; }, 0, "tick");
    b->schedule([&](float) { ++newTicks; }, 0, "tick");
    director->replaceScene(TransitionFade::create(0.5f, b));
    steps(30);
    // Both scenes tick on all 30 steps, the first and the last of the fade included. The step
    // after that reaches b alone, because the end of the fade removed a's schedule.
    EXPECT_EQ(oldTicks, 30);
    EXPECT_EQ(newTicks, 30);
    EXPECT_FALSE(a->isScheduled("tick"));
    steps(1);
    EXPECT_EQ(oldTicks, 30);
    EXPECT_EQ(newTicks, 31);
}

TEST_F(TransitionFadeTest, touches_reach_neither_scene_until_the_fade_ends)
{
    int oldHeard = 0, newHeard = 0;
    // Returning false leaves the touch unclaimed, so a listener only counts and never keeps a
    // touch from the other scene.
    auto listen = [](Node* node, int* heard) {
        auto l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [heard](Touch*, Event*) {
            ++*heard;
            return false;
        };
        node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    };
    listen(a, &oldHeard);
    listen(b, &newHeard);
    auto* dispatcher = director->getEventDispatcher();
    director->replaceScene(TransitionFade::create(0.5f, b));
    dispatcher->dispatchTouchBegan(1, {10, 10}); // the switch waits for the step
    dispatcher->dispatchTouchEnded(1, {10, 10});
    EXPECT_EQ(oldHeard, 1);

    steps(1);
    // Touches come after steps 1 to 29, each followed by a step, so the loop ends with step 30.
    // The touch after it is the first that b hears.
    for (int i = 0; i < 29; ++i) {
        dispatcher->dispatchTouchBegan(2, {10, 10});
        dispatcher->dispatchTouchEnded(2, {10, 10});
        steps(1);
    }
    EXPECT_EQ(oldHeard, 1);
    EXPECT_EQ(newHeard, 0);
    dispatcher->dispatchTouchBegan(3, {10, 10});
    EXPECT_EQ(newHeard, 1);
}

TEST_F(TransitionFadeTest, runs_to_its_end_while_the_director_is_paused)
{
    director->pause();
    director->replaceScene(TransitionFade::create(0.5f, b));
    // The same 30 steps as without a pause: the fade's clock does not stop with the director, and
    // finishing does not lift the pause.
    steps(30);
    EXPECT_EQ(director->getRunningScene(), b.get());
    EXPECT_TRUE(director->isPaused());
}

TEST_F(TransitionFadeTest, a_switch_during_a_fade_completes_the_fade_first)
{
    auto c = LoggingScene::make("c", RED, &log);
    director->replaceScene(TransitionFade::create(0.5f, b));
    steps(10);
    // Only 10 of 30 steps have passed. The next step brings the fade to its end, so b is fully
    // entered before it leaves again and its calls stay paired; then c comes on, all within that
    // one step.
    director->replaceScene(c);
    steps(1);
    EXPECT_EQ(director->getRunningScene(), c.get());
    EXPECT_EQ(log, (std::vector<std::string>{"a leaving", "b enter", "a exit", "b entered", "b leaving",
                                             "b exit", "c enter", "c entered"}));
    EXPECT_EQ(director->getRunningTransition(), nullptr);
}

TEST_F(TransitionFadeTest, refuses_to_fade_into_nothing)
{
    // Three refusals, each giving a null result: no target scene, a negative duration, and a
    // target that is itself a transition.
    EXPECT_FALSE(TransitionFade::create(0.5f, nullptr));
    EXPECT_FALSE(TransitionFade::create(-1.f, b));
    EXPECT_FALSE(TransitionFade::create(0.5f, TransitionFade::create(0.5f, b)));
}
