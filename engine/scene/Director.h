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

// The one director of the process: the view (frame size in pixels, design resolution
// with a fixed height, content scale), the running scene and scene switches, the fixed
// step of game time, pausing and the frame loop.
//
// Design resolution: the full design height is always visible and the visible width
// follows the frame's aspect ratio (960 × 640 on a 3:2 screen, 1136 × 640 on 16:9).
//
// Time: step(dt) advances game time by one step (scheduler, then actions, unless
// paused); the platform calls mainLoop(elapsed) once per display frame, which runs as
// many fixed steps of the frame interval as the elapsed time needs (at most a few after
// a stall, so nothing teleports) and then draws once. Tests call step() directly.
// A scene switch asked for during a step takes effect at the start of the next one.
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
    // Pixels per design unit of the frame: frame height ÷ design height.
    float getViewScale() const;
    void setContentScaleFactor(float f) { contentScale_ = f; }
    float getContentScaleFactor() const { return contentScale_; }
    // Frame pixels ↔ design units (pixel y grows downwards, design y upwards).
    Vec2 convertToDesign(Vec2 pixel) const;

    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }

    // --- scenes -------------------------------------------------------------
    Scene* getRunningScene() const;
    // The first scene: runs at once.
    void runWithScene(Scene* scene);
    // Replaces the running scene at the start of the next step (a transition scene is
    // a scene too).
    void replaceScene(Scene* scene);

    // --- time ---------------------------------------------------------------
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    void step(float dt);
    void drawScene();
    // Runs the fixed steps due for `elapsedSeconds` of wall time, then draws once.
    // Returns the number of steps run.
    int mainLoop(double elapsedSeconds);
    uint64_t getTotalSteps() const { return totalSteps_; }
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

    // Drops the scenes and everything scheduled, back to the state after start-up
    // (tests call it between cases).
    void reset();

private:
    Director();
    ~Director();
    void applyNextScene();

    Size frameSize_{960, 640};
    Size designSize_{960, 640};
    Size visibleSize_{960, 640};
    float contentScale_ = 1;
    double interval_ = 1.0 / 60;
    double accumulator_ = 0;
    bool displayStats_ = false;
    bool paused_ = false;
    bool animating_ = true;
    bool ending_ = false;
    uint64_t totalSteps_ = 0;
    uint64_t totalFrames_ = 0;

    RefPtr<Scene> running_;
    RefPtr<Scene> next_;

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> dispatcher_;
    Renderer* renderer_ = nullptr;
};

} // namespace engine
