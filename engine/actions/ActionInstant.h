#pragma once

#include "engine/actions/FiniteTimeAction.h"
#include "engine/base/Math.h"

namespace engine {

// A finite action of zero duration: it does its work in update(1), which a step
// calls once, and is then done. In a sequence it runs in the step its turn comes.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

private:
    bool done_ = false;
};

// Makes the node visible.
class Show final : public ActionInstant {
public:
    static RefPtr<Show> create();
    void update(float t) override;
    RefPtr<Action> clone() const override;
};

// Makes the node invisible.
class Hide final : public ActionInstant {
public:
    static RefPtr<Hide> create();
    void update(float t) override;
    RefPtr<Action> clone() const override;
};

// Flips the node's visibility.
class ToggleVisibility final : public ActionInstant {
public:
    static RefPtr<ToggleVisibility> create();
    void update(float t) override;
    RefPtr<Action> clone() const override;
};

// Puts the node at a position (its parent's coordinates, design units).
class Place final : public ActionInstant {
public:
    static RefPtr<Place> create(Vec2 position);
    void update(float t) override;
    RefPtr<Action> clone() const override;

    explicit Place(Vec2 position) : position_(position) {}

private:
    Vec2 position_;
};

// Removes the node from its parent with clean-up, which stops the node's actions
// (this one included). The node stays alive until the running step is over.
class RemoveSelf final : public ActionInstant {
public:
    static RefPtr<RemoveSelf> create();
    void update(float t) override;
    RefPtr<Action> clone() const override;
};

} // namespace engine
