#include "engine/scene/Scheduler.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

namespace {
constexpr double DUE_TOLERANCE = 1e-6; // seconds
} // namespace

struct Scheduler::Entry {
    Node* target;
    Callback callback; // empty for a per-frame update: target->update(dt)
    std::string key;
    float interval = 0;
    float delay = 0;
    double elapsed = 0;  // double: 180 steps of 1/60 s must add up to 3 s
    unsigned repeat = 0; // extra calls after the first
    unsigned calls = 0;
    bool started = false; // an entry added during a step waits for the next one
    bool dead = false;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler()
{
    unscheduleAll();
}

void Scheduler::update(float dt)
{
    updating_ = true;
    // Indices, not iterators: callbacks may schedule new entries (appended, not run now).
    size_t updateCount = updates_.size();
    for (size_t i = 0; i < updateCount; ++i) {
        Entry* e = updates_[i];
        if (e->dead || !e->started || isTargetPaused(e->target)) continue;
        RefPtr<Node> keep(e->target);
        e->target->update(dt);
    }
    size_t timerCount = timers_.size();
    for (size_t i = 0; i < timerCount; ++i) {
        Entry* e = timers_[i];
        if (e->dead || !e->started || isTargetPaused(e->target)) continue;
        e->elapsed += dt;
        double due = e->calls == 0 ? e->delay : e->interval;
        // The tolerance absorbs the rounding of a sum of float steps: 180 steps of
        // 1/60 s make the 3 s of a one-shot, not 181.
        if (e->elapsed + DUE_TOLERANCE < due) continue;
        float passed = float(e->elapsed);
        // The overshoot counts towards the next call, so a repeating timer keeps its
        // rate; one call per step at most: a timer shorter than the step fires once per
        // step and does not pile up calls.
        e->elapsed = std::clamp(e->elapsed - due, 0.0, due);
        ++e->calls;
        if (e->repeat != REPEAT_FOREVER && e->calls > e->repeat) e->dead = true;
        RefPtr<Node> keep(e->target);
        Callback callback = e->callback; // the entry may be removed by its own call
        callback(passed);
    }
    updating_ = false;
    purgeDead();
    for (Entry* e : updates_)
        e->started = true;
    for (Entry* e : timers_)
        e->started = true;
}

void Scheduler::purgeDead()
{
    auto purge = [](std::vector<Entry*>& list) {
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [](Entry* e) {
                                      if (!e->dead) return false;
                                      delete e;
                                      return true;
                                  }),
                   list.end());
    };
    purge(updates_);
    purge(timers_);
}

void Scheduler::scheduleUpdate(Node* target, bool paused)
{
    for (Entry* e : updates_)
        if (e->target == target && !e->dead) return;
    auto* e = new Entry{target, {}, {}};
    e->started = !updating_;
    updates_.push_back(e);
    if (paused) pauseTarget(target);
}

void Scheduler::unscheduleUpdate(Node* target)
{
    for (Entry* e : updates_)
        if (e->target == target) e->dead = true;
    if (!updating_) purgeDead();
}

void Scheduler::schedule(Callback callback, Node* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key)
{
    for (Entry* e : timers_)
        if (e->target == target && e->key == key && !e->dead) {
            e->interval = std::max(interval, 0.f);
            return;
        }
    auto* e = new Entry{target, std::move(callback), key};
    e->interval = std::max(interval, 0.f);
    e->delay = delay > 0 ? delay : e->interval;
    e->repeat = repeat;
    e->started = !updating_;
    timers_.push_back(e);
    if (paused) pauseTarget(target);
}

void Scheduler::unschedule(const std::string& key, Node* target)
{
    for (Entry* e : timers_)
        if (e->target == target && e->key == key) e->dead = true;
    if (!updating_) purgeDead();
}

void Scheduler::unscheduleAllForTarget(Node* target)
{
    for (Entry* e : updates_)
        if (e->target == target) e->dead = true;
    for (Entry* e : timers_)
        if (e->target == target) e->dead = true;
    pausedTargets_.erase(target);
    if (!updating_) purgeDead();
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const
{
    for (Entry* e : timers_)
        if (e->target == target && e->key == key && !e->dead) return true;
    return false;
}

void Scheduler::pauseTarget(Node* target)
{
    pausedTargets_.insert(target);
}

void Scheduler::resumeTarget(Node* target)
{
    pausedTargets_.erase(target);
}

bool Scheduler::isTargetPaused(const Node* target) const
{
    return pausedTargets_.count(target) != 0;
}

void Scheduler::unscheduleAll()
{
    for (Entry* e : updates_)
        e->dead = true;
    for (Entry* e : timers_)
        e->dead = true;
    pausedTargets_.clear();
    if (!updating_) purgeDead();
}

} // namespace engine
