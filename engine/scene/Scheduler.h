#pragma once

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

class Node;

// Runs per-step work of nodes: their update(dt) and their timed callbacks. One step of
// the director calls update(dt) once: first every per-frame update in the order the
// nodes were scheduled, then every due timer in the order it was scheduled. Work added
// during a step starts in the next one; work removed during a step never runs again,
// not even later in the same step. A paused target keeps its entries but they do not
// advance. The scheduler holds raw target pointers: a node removes its entries when it
// is cleaned up or destroyed, and is kept alive while its own callback runs.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned REPEAT_FOREVER = 0xffffffffu;

    Scheduler();
    ~Scheduler();

    void update(float dt);

    void scheduleUpdate(Node* target, bool paused);
    void unscheduleUpdate(Node* target);
    // First call after `delay` (a delay of 0 means `interval`), then every `interval`
    // (0: every step), `repeat` extra calls after the first. A call is due in the step
    // in which the summed step times reach it (within a microsecond, so 180 steps of
    // 1/60 s make 3 s); the overshoot counts towards the next call, and a timer fires at
    // most once per step. The callback gets the time since the previous call (or since
    // scheduling). A key already scheduled for the target only gets its interval updated.
    void schedule(Callback callback, Node* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void unschedule(const std::string& key, Node* target);
    void unscheduleAllForTarget(Node* target);
    bool isScheduled(const std::string& key, const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Drops everything (between tests).
    void unscheduleAll();

private:
    struct Entry;
    std::vector<Entry*> updates_;
    std::vector<Entry*> timers_;
    std::unordered_set<const Node*> pausedTargets_;
    bool updating_ = false;
    void purgeDead();
};

} // namespace engine
