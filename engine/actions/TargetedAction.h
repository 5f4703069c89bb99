#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/scene/Node.h"

namespace engine {

// Runs a finite action on another node than the one it is run on, e.g. to fade a child
// as one part of the parent's sequence. Holds that node alive while it exists; the
// duration is the inner action's.
class TargetedAction final : public ActionInterval {
public:
    static RefPtr<TargetedAction> create(Node* target, RefPtr<FiniteTimeAction> action);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    RefPtr<Action> clone() const override;

    TargetedAction(Node* target, RefPtr<FiniteTimeAction> action);

    Node* getForcedTarget() const { return forced_.get(); }

private:
    RefPtr<Node> forced_;
    RefPtr<FiniteTimeAction> inner_;
};

} // namespace engine
