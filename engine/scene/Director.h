#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <memory>

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class TransitionScene;

// The one director of the process: the view (frame size in pixels, design resolution
// with a fixed height, content scale), the running scene and scene switches, the fixed
// step of game time, pausing and the frame loop.
//
// Design resolution: the full design height is always visible and the visible width
// follows the frame's aspect ratio (960 × 640 on a 3:2 screen, 1136 × 640 on 16:9).
//
// Live resizes: the visible size is the layout size scenes are built for; a window resized
// while a scene runs (resizeFrame) keeps it, and the view — the part of design space the
// frame shows, getViewRect() — becomes the design height by the new aspect, centred on the
// layout: what was in the middle stays there, a wider window shows more at both sides, a
// narrower one less. The running scene is told (Node::onViewResized) so that what hangs on
// the screen's edges can follow the view. adoptViewWidth() makes the view the new layout size
// (x from 0 again), as a launch at that size would have it: the next scene is built for it.
//
// Time: step(dt) advances game time by one step (scheduler, then actions, unless
// paused; then a running transition, paused or not); the platform calls
// mainLoop(elapsed) once per display frame, which runs as many fixed steps of the frame
// interval as the elapsed time needs (at most a few after a stall, so nothing
// teleports) and then draws once. Tests call step() directly. Pausing stops scheduled
// calls and actions only: drawing and input go on.
//
// Scenes: a switch asked for by replaceScene takes effect at the start of the next
// step, never in the middle of one, and drawing never switches scenes, so the step at
// which a switch happens does not depend on the display's timing. A switch to a
// TransitionScene keeps the outgoing scene entered until the transition ends; while it
// runs, getRunningScene() is the transition, afterwards the incoming scene. A switch
// asked for during a transition first completes the transition at once.
class Director {
public:
    static Director* getInstance();

    // --- view ---------------------------------------------------------------
    void setFrameSize(Size pixels);
    Size getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(Size design);
    Size getDesignResolutionSize() const { return designSize_; }
    // Design units visible on screen (the design height, the width by aspect).
    Size getVisibleSize() const { return visibleSize_; }
    Vec2 getVisibleOrigin() const { return {}; }
    Size getWinSize() const { return visibleSize_; }
    // A live resize: the frame changes, the layout size stays, the view re-centres on it and
    // the running scene is told.
    void resizeFrame(Size pixels);
    // The part of design space the frame shows: from x 0 and the visible size, unless a
    // live resize moved it.
    Rect getViewRect() const { return viewRect_; }
    // The view becomes the layout size, from x 0. No-op when no resize moved it.
    void adoptViewWidth();
    // Pixels per design unit of the frame: frame height ÷ design height.
    float getViewScale() const;
    void setContentScaleFactor(float f) { contentScale_ = f; }
    float getContentScaleFactor() const { return contentScale_; }
    // Frame pixels ↔ design units (pixel y grows downwards, design y upwards).
    Vec2 convertToDesign(Vec2 pixel) const;

    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    // Slow motion: mainLoop counts the elapsed time at this rate (0.5 runs half as many
    // steps per second). The steps keep their length, so what they do is unchanged.
    void setTimeScale(double scale) { timeScale_ = scale > 0 ? scale : 1; }
    double getTimeScale() const { return timeScale_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }

    // --- scenes -------------------------------------------------------------
    // The scene on stage (a transition while one runs); null before the first scene.
    Scene* getRunningScene() const;
    // The transition on stage, or null.
    TransitionScene* getRunningTransition() const { return transition_.get(); }
    // True while a switch asked for by replaceScene waits for the next step.
    bool hasPendingScene() const { return next_ != nullptr; }
    // The first scene: runs at once.
    void runWithScene(Scene* scene);
    // Replaces the running scene at the start of the next step (a transition scene is
    // a scene too).
    void replaceScene(Scene* scene);

    // --- time ---------------------------------------------------------------
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // Stops the frame loop: mainLoop does nothing until startAnimation, which also
    // forgets the time that passed meanwhile.
    void stopAnimation() { animating_ = false; }
    void startAnimation();
    bool isAnimating() const { return animating_; }

    void step(float dt);
    void drawScene();
    // Runs the fixed steps due for `elapsedSeconds` of wall time, then draws once.
    // Returns the number of steps run.
    int mainLoop(double elapsedSeconds);
    uint64_t getTotalSteps() const { return totalSteps_; }
    // The dt of the latest step.
    float getDeltaTime() const { return lastDt_; }
    uint64_t getTotalFrames() const { return totalFrames_; }

    // Asks the platform to end the app after this frame.
    void end() { ending_ = true; }
    bool isEnding() const { return ending_; }

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return dispatcher_.get(); }
    // The renderer drawing goes to; null when running without graphics.
    Renderer* getRenderer() const { return renderer_; }
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }

    // Drops the scenes, everything scheduled, every event listener and touch, and the
    // pause, back to the state after start-up; the view is kept (tests call it between
    // cases).
    void reset();

private:
    Director();
    ~Director();
    void applyNextScene();
    void finishTransition();

    Size frameSize_{960, 640};
    Size designSize_{960, 640};
    Size visibleSize_{960, 640};
    Rect viewRect_{0, 0, 960, 640};
    float contentScale_ = 1;
    double interval_ = 1.0 / 60;
    double accumulator_ = 0;
    double timeScale_ = 1;
    bool displayStats_ = false;
    bool paused_ = false;
    bool animating_ = true;
    bool ending_ = false;
    uint64_t totalSteps_ = 0;
    uint64_t totalFrames_ = 0;
    float lastDt_ = 0;

    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    RefPtr<TransitionScene> transition_; // running_ while a transition is on stage

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> dispatcher_;
    Renderer* renderer_ = nullptr;
};

} // namespace engine
