#pragma once

#include "engine/actions/ActionInstant.h"

#include <functional>

namespace engine {

// Calls a function once when its turn comes: once per run, and once per iteration
// inside a repeat. The function may stop the node's actions or remove the node; the
// node and the action stay alive until the call returns.
class CallFunc final : public ActionInstant {
public:
    static RefPtr<CallFunc> create(std::function<void()> function);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

    explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}

private:
    std::function<void()> function_;
    bool called_ = false;
};

} // namespace engine
