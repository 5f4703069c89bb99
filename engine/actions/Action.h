#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time. The action manager calls
// startWithTarget() once, then step(dt) every step until isDone(), then stop().
// Finite actions turn elapsed time into a progress t in [0, 1] and call update(t);
// update(1) is always the last call of a finished finite action, so end states are
// exact. An action runs on one target at a time: clone() it to run it on another.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual void startWithTarget(Node* target) { target_ = target; }
    virtual void stop() { target_ = nullptr; }
    virtual bool isDone() const { return true; }
    virtual void step(float dt) {}
    virtual void update(float t) {}
    virtual RefPtr<Action> clone() const = 0;

    Node* getTarget() const { return target_; }
    // The node the action was started on, kept after stop() for the manager's books.
    Node* getOriginalTarget() const { return originalTarget_; }
    void setOriginalTarget(Node* n) { originalTarget_ = n; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = INVALID_TAG;
};

} // namespace engine
