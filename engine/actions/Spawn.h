#pragma once

#include "engine/actions/ActionInterval.h"

#include <initializer_list>
#include <vector>

namespace engine {

// Runs finite actions together, all starting at once; its duration is the longest
// of theirs. A shorter part ends (final update(1), then stop) when its own time is up;
// parts end in the order they were given when several end in the same step. Null
// parts are left out.
class Spawn final : public ActionInterval {
public:
    static RefPtr<Spawn> create(std::initializer_list<RefPtr<FiniteTimeAction>> actions);
    static RefPtr<Spawn> create(const std::vector<RefPtr<FiniteTimeAction>>& actions);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    RefPtr<Action> clone() const override;

    explicit Spawn(const std::vector<RefPtr<FiniteTimeAction>>& actions);

private:
    struct Part {
        RefPtr<FiniteTimeAction> action;
        bool running = false;
    };
    std::vector<Part> parts_;
};

} // namespace engine
