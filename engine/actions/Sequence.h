#pragma once

#include "engine/actions/ActionInterval.h"

#include <initializer_list>
#include <vector>

namespace engine {

// Runs finite actions one after the other; its duration is the sum of theirs. Each
// part starts (reads its start values) when its turn comes, and every part that has
// ended gets its final update(1), in order, even when one long step covers several
// parts; so call-backs fire exactly once and in order, instant parts at the start run
// in the first step, and zero-duration parts cost no time. Null parts are left out.
//
// Under an easing, progress may go back (ease back in) or past the end (ease back
// out): a part that has ended stays ended, so an overshoot ends the sequence early.
class Sequence final : public ActionInterval {
public:
    static RefPtr<Sequence> create(std::initializer_list<RefPtr<FiniteTimeAction>> actions);
    static RefPtr<Sequence> create(const std::vector<RefPtr<FiniteTimeAction>>& actions);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    RefPtr<Action> clone() const override;

    explicit Sequence(const std::vector<RefPtr<FiniteTimeAction>>& actions);

    size_t getActionCount() const { return actions_.size(); }

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<double> ends_; // end time of each part, seconds from the start
    size_t current_ = 0;       // the first part that has not ended
    bool currentStarted_ = false;
};

} // namespace engine
