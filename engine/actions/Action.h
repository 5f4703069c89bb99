#pragma once

#include "engine/base/Ref.h"

#include <cstdint>

namespace engine {

class Node;

// Something that changes a node over time. The action manager calls
// startWithTarget() once, then step(dt) every step until isDone(), then stop().
// Finite actions turn elapsed time into a progress t in [0, 1] and call update(t);
// update(1) is always the last call of a finished finite action, so end states are
// exact. An action runs on one target at a time: clone() it to run it on another.
//
// An action may be stopped, or stopped and started again, from inside its own
// update (a call-back that stops its node's actions, or removes the node). Composite
// actions therefore check interrupted() after every call into a child and return at
// once when it is true, touching nothing more.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const { return true; }
    virtual void step(float dt) {}
    virtual void update(float t) {}
    virtual RefPtr<Action> clone() const = 0;

    // clone() with the concrete type, for composites that hold typed children.
    template <class T> RefPtr<T> cloneAs() const { return refCast<T>(clone()); }

    Node* getTarget() const { return target_; }
    // The node the action was started on, kept after stop() for the manager's books.
    Node* getOriginalTarget() const { return originalTarget_; }
    void setOriginalTarget(Node* n) { originalTarget_ = n; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    // Changes on every start and stop; a composite compares it before and after a
    // child call to learn that it was stopped (or restarted) meanwhile.
    uint32_t runGeneration() const { return generation_; }
    bool interrupted(uint32_t generation) const { return generation != generation_; }

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = INVALID_TAG;

private:
    uint32_t generation_ = 0;
};

} // namespace engine
