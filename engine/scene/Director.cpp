/*
 * Drives the frame loop and owns the scene on stage. The platform's elapsed time enters
 * mainLoop(), is cut into fixed steps, and each step() first applies a waiting scene switch, then
 * advances schedules, actions and a running transition; drawing follows once per loop. A requested
 * scene waits in next_ until applyNextScene() moves it to running_, and transition_ is set as well
 * while that scene is a transition. The view methods derive the visible size and view rectangle
 * from the frame and design sizes.
 */
#include "engine/scene/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

namespace {
// After a stall, run at most this many steps in one display frame and drop the rest
// of the backlog: the game slows down rather than jumping ahead.
constexpr int MAX_CATCH_UP_STEPS = 4;
} // namespace

Director* Director::getInstance()
{
    // Never destroyed: nodes released during static destruction still find it.
    static Director* instance = new Director;
    return instance;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()), actionManager_(std::make_unique<ActionManager>()),
      dispatcher_(std::make_unique<EventDispatcher>())
{
}

Director::~Director() = default;

void Director::setFrameSize(Size pixels)
{
    // Going through the design setter recomputes the visible size and puts the view back at x 0,
    // which resizeFrame() does not do.
    frameSize_ = pixels;
    setDesignResolutionSize(designSize_);
}

void Director::setDesignResolutionSize(Size design)
{
    designSize_ = design;
    // A frame of zero height falls back to the design's own aspect, which avoids a division by
    // zero.
    float aspect =
        frameSize_.height > 0 ? frameSize_.width / frameSize_.height : design.width / design.height;
    visibleSize_ = Size(design.height * aspect, design.height);
    viewRect_ = Rect(0, 0, visibleSize_.width, visibleSize_.height);
}

void Director::resizeFrame(Size pixels)
{
    if (pixels == frameSize_) return;
    frameSize_ = pixels;
    const float aspect =
        frameSize_.height > 0 ? frameSize_.width / frameSize_.height : designSize_.width / designSize_.height;
    const float width = designSize_.height * aspect;
    // Half the difference goes to each side. With a 960 wide layout and a new view width of 1280,
    // x starts at (960 - 1280) / 2 = -160 and ends at 1120.
    viewRect_ = Rect((visibleSize_.width - width) / 2, 0, width, designSize_.height);
    // Told last, so that the scene already reads the new view rectangle.
    if (running_) running_->onViewResized();
}

void Director::adoptViewWidth()
{
    visibleSize_ = viewRect_.size;
    viewRect_.origin = Vec2(0, 0);
}

float Director::getViewScale() const
{
    return designSize_.height > 0 ? frameSize_.height / designSize_.height : 1;
}

Vec2 Director::convertToDesign(Vec2 pixel) const
{
    float s = getViewScale();
    // With a 1920 × 1280 frame and a design height of 640 the scale is 2, so pixel (100, 1280)
    // becomes (50, 0) while the view starts at x 0.
    return {viewRect_.getMinX() + pixel.x / s, (frameSize_.height - pixel.y) / s};
}

Scene* Director::getRunningScene() const
{
    return running_.get();
}

void Director::runWithScene(Scene* scene)
{
    assert(!running_ && "runWithScene starts the first scene only");
    if (!scene) return;
    next_ = scene;
    applyNextScene();
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) return;
    // With nothing on stage there is no step to protect, so the scene starts at once.
    if (!running_) return runWithScene(scene);
    next_ = scene;
}

void Director::applyNextScene()
{
    if (!next_) return;
    // This makes the transition's incoming scene the running one, so that scene is the one
    // replaced below.
    if (transition_) finishTransition();
    // Keeps the outgoing scene alive through its exit calls, after running_ has let go of it.
    RefPtr<Scene> old = running_;
    RefPtr<Scene> next = std::move(next_);
    // Asking for the scene already on stage neither exits nor re-enters it.
    if (next == old) return;
    running_ = next;
    if (auto* transition = dynamic_cast<TransitionScene*>(next.get())) {
        // The outgoing scene stays entered; the transition exits it when it ends.
        transition_ = transition;
        transition_->start(old);
        return;
    }
    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    running_->onEnter();
    running_->onEnterTransitionDidFinish();
}

void Director::finishTransition()
{
    // The local reference keeps the transition alive for finish(), since running_ drops its own on
    // the next statement.
    RefPtr<TransitionScene> transition = std::move(transition_);
    // The incoming scene is on stage before the outgoing one hears that it has left.
    running_ = transition->getInScene();
    transition->finish();
}

void Director::pause()
{
    paused_ = true;
}
void Director::resume()
{
    paused_ = false;
}

void Director::startAnimation()
{
    // Calling this while already animating keeps the unspent fraction of a step.
    if (!animating_) accumulator_ = 0;
    animating_ = true;
}

void Director::step(float dt)
{
    applyNextScene();
    lastDt_ = dt;
    if (!paused_) {
        scheduler_->update(dt);
        actionManager_->update(dt);
    }
    // A transition is a switch of screens, not game time: it runs on while paused.
    if (transition_) {
        transition_->advance(dt);
        if (transition_->isFinished()) finishTransition();
    }
    ++totalSteps_;
}

void Director::drawScene()
{
    // Frames are counted even without a renderer.
    ++totalFrames_;
    if (!renderer_) return;
    renderer_->beginFrame();
    if (running_) running_->visit(*renderer_, AffineTransform::identity());
    renderer_->endFrame();
}

int Director::mainLoop(double elapsedSeconds)
{
    if (!animating_) return 0;
    accumulator_ += elapsedSeconds * timeScale_;
    int steps = 0;
    // Time short of a full step stays for the next call: at 1/60 s, 0.04 s runs two steps and
    // leaves about 0.007 s. After 0.5 s, four steps run and the remaining 0.43 s is dropped below.
    while (accumulator_ >= interval_ && steps < MAX_CATCH_UP_STEPS) {
        step(float(interval_));
        accumulator_ -= interval_;
        ++steps;
    }
    if (steps == MAX_CATCH_UP_STEPS && accumulator_ >= interval_) accumulator_ = 0;
    drawScene();
    return steps;
}

void Director::reset()
{
    next_.reset();
    // Completing the transition first leaves its incoming scene in running_, and the exit calls
    // below then take that scene down.
    if (transition_) finishTransition();
    RefPtr<Scene> old = std::move(running_);
    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    old.reset();
    // Exit call-backs may have asked for another scene.
    next_.reset();
    scheduler_->unscheduleAll();
    actionManager_->removeAllActions();
    dispatcher_->removeAllEventListeners();
    paused_ = false;
    animating_ = true;
    ending_ = false;
    accumulator_ = 0;
    timeScale_ = 1;
    totalSteps_ = 0;
    totalFrames_ = 0;
    lastDt_ = 0;
}

} // namespace engine
