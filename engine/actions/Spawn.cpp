/*
 * Drives several finite actions side by side from one progress value. update() turns that progress
 * into elapsed seconds and gives each part its share of its own length. The running flag, set at
 * the start and cleared at the end, keeps ended parts out of later updates and out of stop().
 * Where interrupted() reports a break after a call into a part, the loop returns at once.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

namespace engine {

RefPtr<Spawn> Spawn::create(std::initializer_list<RefPtr<FiniteTimeAction>> actions)
{
    return create(std::vector<RefPtr<FiniteTimeAction>>(actions));
}

RefPtr<Spawn> Spawn::create(const std::vector<RefPtr<FiniteTimeAction>>& actions)
{
    return makeRef<Spawn>(actions);
}

Spawn::Spawn(const std::vector<RefPtr<FiniteTimeAction>>& actions) : ActionInterval(0)
{
    float longest = 0;
    for (const auto& action : actions) {
        if (!action) continue;
        parts_.push_back({action});
        longest = std::max(longest, action->getDuration());
    }
    setDuration(longest);
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    uint32_t generation = runGeneration();
    for (auto& part : parts_) {
        part.running = true;
        part.action->startWithTarget(target);
        if (interrupted(generation)) return;
    }
}

void Spawn::update(float t)
{
    uint32_t generation = runGeneration();
    double time = double(t) * duration_;
    for (auto& part : parts_) {
        if (!part.running) continue;
        float length = part.action->getDuration();
        // The t >= 1 test ends every part still running whatever the rounding, and length <= 0
        // keeps the division below from zero. With parts of 1 s and 4 s, t = 0.25 gives time = 1:
        // the first ends, the second gets 0.25.
        bool ended = t >= 1 || length <= 0 || time >= length - TIME_EPSILON;
        if (!ended) {
            part.action->update(float(time / length));
            if (interrupted(generation)) return;
            continue;
        }
        part.action->update(1);
        if (interrupted(generation)) return;
        // Cleared before the call, so a stop() of the whole made from inside it skips this part.
        part.running = false;
        part.action->stop();
        if (interrupted(generation)) return;
    }
}

void Spawn::stop()
{
    for (auto& part : parts_) {
        if (!part.running) continue;
        part.running = false;
        part.action->stop();
    }
    ActionInterval::stop();
}

RefPtr<Action> Spawn::clone() const
{
    std::vector<RefPtr<FiniteTimeAction>> copies;
    copies.reserve(parts_.size());
    for (const auto& part : parts_)
        copies.push_back(part.action->cloneAs<FiniteTimeAction>());
    return create(copies);
}

} // namespace engine
