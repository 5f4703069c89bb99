#pragma once

#include "engine/scene/Scene.h"

namespace engine {

// A scene that stands on stage while the director hands over from the running scene
// (the outgoing one) to another (the incoming one), for a duration of game time in
// seconds. Give it to Director::replaceScene like any scene.
//
// What happens when: when the director starts the transition, the outgoing scene's
// exit begins (onExitTransitionDidStart) but it stays entered, and the incoming scene
// is entered (onEnter), so both keep their schedules and actions running. The
// transition advances on every director step, even while the director is paused, so a
// paused game can always leave. When the time is up, the director's running scene
// becomes the incoming scene itself, the outgoing scene gets onExit and cleanup, and
// the incoming one onEnterTransitionDidFinish.
//
// Input: the two scenes are held by the transition, not added to its tree, so no touch
// or key reaches a listener of either scene while the transition runs (fixed-priority
// listeners still hear). A finger that went down before the switch is lost for its
// listeners.
//
// Drawing: this base class shows the outgoing scene during the first half and the
// incoming one during the second; subclasses add their effect on top.
class TransitionScene : public Scene {
public:
    float getDuration() const { return duration_; }
    double getElapsed() const { return elapsed_; }
    // 0 at the start, 1 at the end.
    float getProgress() const;
    bool isFinished() const { return started_ && getProgress() >= 1; }
    Scene* getInScene() const { return in_.get(); }
    Scene* getOutScene() const { return out_.get(); }

    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

    // Public for the create helpers; use a subclass's create().
    TransitionScene(float duration, Scene* incoming);
    bool init() override;

private:
    // Driven by the director only.
    friend class Director;
    // Takes over from `outgoing` (may be null when nothing ran before).
    void start(Scene* outgoing);
    void advance(float dt);
    // Ends the transition (the director has made the incoming scene the running one):
    // exits this transition and the outgoing scene, lets go of both scenes.
    void finish();

    float duration_;
    double elapsed_ = 0; // double: a sum of many 1/60 s steps
    bool started_ = false;
    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
};

} // namespace engine
