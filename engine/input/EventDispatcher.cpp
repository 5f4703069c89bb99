/*
 * Routes touches and keys to registered listeners. Each dispatch takes an ordered copy of the
 * listeners able to hear it, then checks each one again just before its callback, because
 * callbacks may add, remove or pause listeners. A touch also has state that lasts from its
 * beginning to its end: touches_ remembers which listeners claimed or heard the beginning, and
 * only those get the later events. One-by-one listeners run first and can keep a touch from the
 * all-at-once listeners. Removing a listener also takes it out of the touches in progress.
 */
#include "engine/input/EventDispatcher.h"

#include "engine/input/EventKeyboard.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchAllAtOnce.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <unordered_map>

namespace engine {

// A finger that is down: who claimed it, who heard its beginning.
struct EventDispatcher::ActiveTouch {
    // Created when the finger goes down and moved in place afterwards, so listeners see the same
    // Touch object throughout.
    RefPtr<Touch> touch;
    ListenerList claimers;     // one-by-one listeners, in the order they claimed
    ListenerList groupHearers; // all-at-once listeners that heard the beginning
};

namespace {

bool contains(const std::vector<RefPtr<EventListener>>& list, const EventListener* listener)
{
    return std::any_of(list.begin(), list.end(),
                       [&](const RefPtr<EventListener>& l) { return l.get() == listener; });
}

// Marks a node that the walk over the running scene has not reached.
constexpr size_t NOT_ON_STAGE = std::numeric_limits<size_t>::max();

// Numbers the nodes in `ranks` by drawing order: the same order as Node::visit.
void rankByDrawingOrder(const Node* node, std::unordered_map<const Node*, size_t>& ranks, size_t& next)
{
    // Children with a negative local Z are drawn before their parent, the rest after it. The early
    // stop relies on children being sorted by local Z. With children at -1, 0 and 2 the ranks are
    // 0 for the first, 1 for the node itself, then 2 and 3.
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        rankByDrawingOrder(children[i], ranks, next);
    auto it = ranks.find(node);
    if (it != ranks.end()) it->second = next;
    // Advances for nodes without listeners too; only the relative order of ranks matters.
    ++next;
    for (; i < children.size(); ++i)
        rankByDrawingOrder(children[i], ranks, next);
}

} // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher()
{
    // Goes through unregister(), so a listener that someone else still holds no longer counts as
    // registered.
    removeAllEventListeners();
}

// --- registration -------------------------------------------------------------

void EventDispatcher::add(EventListener* listener, Node* node, int fixedPriority)
{
    assert(listener && "no listener to add");
    assert(!(listener && listener->registered_) && "a listener is registered once");
    // Repeats the asserts as a real check, since asserts vanish in builds with NDEBUG.
    if (!listener || listener->registered_) return;
    listener->registered_ = true;
    listener->node_ = node;
    listener->fixedPriority_ = fixedPriority;
    // Grows with every registration and settles ties between listeners of equal rank or priority.
    listener->order_ = nextOrder_++;
    // A node that is paused (explicitly, or because it left the stage) keeps its new
    // listener quiet until it resumes, like the listeners it already has.
    listener->paused_ = node && Director::getInstance()->getScheduler()->isTargetPaused(node);
    listeners_.push_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    assert(node && "a scene-graph listener needs a node");
    if (!node) return;
    add(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority)
{
    assert(priority != 0 && "fixed priority 0 is the scene graph's");
    add(listener, nullptr, priority);
}

void EventDispatcher::unregister(EventListener* listener)
{
    // Dispatches already under way hold copies of the list; clearing this flag makes canHear()
    // reject the listener there.
    listener->registered_ = false;
    listener->node_ = nullptr;
    // A listener removed in mid-touch gets no moved, ended or cancelled call for that touch, even
    // if it is added again before the finger lifts.
    for (auto& [id, active] : touches_) {
        auto drop = [&](ListenerList& list) {
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [&](const RefPtr<EventListener>& l) { return l.get() == listener; }),
                       list.end());
        };
        drop(active->claimers);
        drop(active->groupHearers);
    }
}

void EventDispatcher::removeIf(const std::function<bool(const EventListener&)>& match)
{
    // Dispatches work on their own copies of the list, so erasing here is safe even
    // from inside a callback; the copies keep the listeners alive until they finish.
    // Every node destruction comes here: most have no listener at all.
    if (std::none_of(listeners_.begin(), listeners_.end(),
                     [&](const RefPtr<EventListener>& l) { return match(*l); }))
        return;
    // match runs a second time for each listener, so it must give the same answer both times. The
    // removed list keeps its listeners alive until unregister() is done with them.
    ListenerList kept;
    ListenerList removed;
    for (auto& l : listeners_)
        (match(*l) ? removed : kept).push_back(l);
    listeners_.swap(kept);
    for (auto& l : removed)
        unregister(l);
}

void EventDispatcher::removeEventListener(EventListener* listener)
{
    if (!listener || !listener->registered_) return;
    removeIf([listener](const EventListener& l) { return &l == listener; });
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive)
{
    if (!target) return;
    removeIf([target](const EventListener& l) { return l.node_ == target; });
    if (recursive)
        for (auto& child : target->getChildren())
            removeEventListenersForTarget(child, true);
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type)
{
    removeIf([type](const EventListener& l) { return l.getType() == type; });
}

void EventDispatcher::removeAllEventListeners()
{
    removeIf([](const EventListener&) { return true; });
    // Forgets the fingers without sending cancelled events. Later moves and ends for those ids are
    // ignored until a new touch begins; call cancelAllTouches() first if listeners must be told.
    touches_.clear();
}

void EventDispatcher::setPausedForTarget(Node* target, bool recursive, bool paused)
{
    if (!target) return;
    // Sets a plain flag, not a count: one resume undoes any number of pauses.
    for (auto& l : listeners_)
        if (l->node_ == target) l->paused_ = paused;
    if (recursive)
        for (auto& child : target->getChildren())
            setPausedForTarget(child, true, paused);
}

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive)
{
    setPausedForTarget(target, recursive, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive)
{
    setPausedForTarget(target, recursive, false);
}

bool EventDispatcher::hasEventListener(const EventListener* listener) const
{
    // The pointer may name a listener that is gone: compare, never dereference.
    return listener && contains(listeners_, listener);
}

// --- order ----------------------------------------------------------------------

bool EventDispatcher::canHear(const EventListener& l)
{
    // Used both to build the ordered list and again right before each callback, since an earlier
    // callback may have changed any of these conditions.
    return l.registered_ && l.enabled_ && !l.paused_ && (!l.node_ || l.node_->isRunning());
}

EventDispatcher::ListenerList EventDispatcher::orderedListeners(EventListener::Type type) const
{
    // Three groups are sorted separately and then joined: negative fixed priorities, listeners
    // attached to nodes, and the remaining fixed priorities.
    ListenerList before, after;
    std::vector<std::pair<size_t, EventListener*>> attached; // rank, listener
    std::unordered_map<const Node*, size_t> ranks;
    for (auto& l : listeners_) {
        if (l->getType() != type || !canHear(*l)) continue;
        if (!l->node_)
            (l->fixedPriority_ < 0 ? before : after).push_back(l);
        else
            ranks.emplace(l->node_, NOT_ON_STAGE);
    }
    // The tree is walked only if some attached listener could hear the event. Without a running
    // scene, attached listeners are left out.
    if (!ranks.empty())
        if (Scene* scene = Director::getInstance()->getRunningScene()) {
            size_t next = 0;
            rankByDrawingOrder(scene, ranks, next);
            for (auto& l : listeners_) {
                if (l->getType() != type || !l->node_ || !canHear(*l)) continue;
                size_t rank = ranks[l->node_];
                // A node outside the running scene's tree was never ranked, so its listeners are
                // skipped.
                if (rank != NOT_ON_STAGE) attached.emplace_back(rank, l.get());
            }
        }
    auto byPriority = [](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
        // Lower priority first, then registration order. The tie-break is needed because std::sort
        // does not keep equal elements in order.
        return a->fixedPriority_ != b->fixedPriority_ ? a->fixedPriority_ < b->fixedPriority_
                                                      : a->order_ < b->order_;
    };
    std::sort(before.begin(), before.end(), byPriority);
    std::sort(after.begin(), after.end(), byPriority);
    // Drawn last hears first; the same node's listeners in registration order.
    std::sort(attached.begin(), attached.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second->order_ < b.second->order_;
    });
    // For example, priority -5, nodes ranked 3 and 7, and priority 2 are called in the order -5,
    // rank 7, rank 3, 2.
    ListenerList result = std::move(before);
    for (auto& [rank, l] : attached)
        result.emplace_back(l);
    result.insert(result.end(), after.begin(), after.end());
    return result;
}

// --- touches ------------------------------------------------------------------------

void EventDispatcher::dispatchTouchBegan(int id, Vec2 location)
{
    dispatchTouches(EventTouch::Code::BEGAN, {{id, location}});
}
void EventDispatcher::dispatchTouchMoved(int id, Vec2 location)
{
    dispatchTouches(EventTouch::Code::MOVED, {{id, location}});
}
void EventDispatcher::dispatchTouchEnded(int id, Vec2 location)
{
    dispatchTouches(EventTouch::Code::ENDED, {{id, location}});
}
void EventDispatcher::dispatchTouchCancelled(int id, Vec2 location)
{
    dispatchTouches(EventTouch::Code::CANCELLED, {{id, location}});
}

void EventDispatcher::cancelAllTouches()
{
    // Collected before dispatching, because the dispatch erases entries from touches_. Each touch
    // is cancelled at its last known location.
    std::vector<TouchPoint> points;
    for (auto& [id, active] : touches_)
        points.push_back({id, active->touch->getLocation()});
    if (!points.empty()) dispatchTouches(EventTouch::Code::CANCELLED, points);
}

Touch* EventDispatcher::getActiveTouch(int id) const
{
    auto it = touches_.find(id);
    return it == touches_.end() ? nullptr : it->second->touch.get();
}

void EventDispatcher::dispatchTouches(EventTouch::Code code, const std::vector<TouchPoint>& points)
{
    using Code = EventTouch::Code;
    // Shared ownership keeps each touch's state alive to the end of this call, even if a callback
    // clears touches_.
    std::vector<std::shared_ptr<ActiveTouch>> active;
    if (code == Code::BEGAN) {
        // A beginning for an id that is still down means its end never arrived. The old touch is
        // cancelled first, so its listeners get an ending before the new one starts. The ids are
        // gathered beforehand because the nested dispatch changes touches_.
        std::vector<TouchPoint> stale;
        for (const auto& p : points) {
            auto it = touches_.find(p.id);
            if (it != touches_.end()) stale.push_back({p.id, it->second->touch->getLocation()});
        }
        if (!stale.empty()) dispatchTouches(Code::CANCELLED, stale);
        for (const auto& p : points) {
            auto state = std::make_shared<ActiveTouch>();
            state->touch = makeRef<Touch>(p.id, p.location);
            // Stored before any callback runs, so getActiveTouch() already finds the touch from
            // within onTouchBegan.
            touches_[p.id] = state;
            active.push_back(state);
        }
    } else {
        for (const auto& p : points) {
            auto it = touches_.find(p.id);
            // Moves and ends for a finger not known to be down are dropped.
            if (it == touches_.end()) continue;
            it->second->touch->moveTo(p.location);
            active.push_back(it->second);
        }
    }
    if (active.empty()) return;

    std::vector<Touch*> all;
    for (auto& a : active)
        all.push_back(a->touch.get());
    // One event serves the whole batch, so stopping it for one finger also ends delivery for the
    // fingers after it.
    EventTouch event(code, all);
    // Both lists are fixed before the first callback: a listener added by a callback waits for the
    // next event.
    ListenerList oneByOne = orderedListeners(EventListener::Type::TOUCH_ONE_BY_ONE);
    ListenerList allAtOnce = orderedListeners(EventListener::Type::TOUCH_ALL_AT_ONCE);

    // The node of a listener stays alive while its callback runs, even if the callback
    // removes it from the tree.
    auto call = [&](EventListener& l, const auto& callback) {
        RefPtr<Node> keep(l.node_);
        event.setCurrentTarget(l.node_);
        callback();
        event.setCurrentTarget(nullptr);
    };

    std::vector<ActiveTouch*> unswallowed;
    for (auto& a : active) {
        Touch* touch = a->touch.get();
        bool swallowed = false;
        for (auto& l : oneByOne) {
            if (event.isStopped()) break;
            if (!canHear(*l)) continue;
            auto& listener = static_cast<EventListenerTouchOneByOne&>(*l);
            if (code == Code::BEGAN) {
                // Claiming needs a began callback that returns true; without one, a listener hears
                // nothing of this touch.
                if (!listener.onTouchBegan) continue;
                bool claimed = false;
                call(listener, [&] { claimed = listener.onTouchBegan(touch, &event); });
                // The callback may have removed its own listener. Adding it to the claimers now
                // would undo the clean-up unregister() has just done.
                if (!claimed || !listener.isRegistered()) continue;
                a->claimers.push_back(l);
                // A swallowed touch reaches neither the remaining one-by-one listeners nor the
                // all-at-once ones. Claimers that came earlier in the order keep their claim.
                if (listener.isSwallowTouches()) {
                    swallowed = true;
                    break;
                }
            } else {
                // Later events follow the current drawing order, not the order of claiming, and
                // skip listeners without a claim.
                if (!contains(a->claimers, l.get())) continue;
                const auto& callback = code == Code::MOVED   ? listener.onTouchMoved
                                       : code == Code::ENDED ? listener.onTouchEnded
                                                             : listener.onTouchCancelled;
                if (callback) call(listener, [&] { callback(touch, &event); });
            }
        }
        // Swallowing is only decided at the beginning. On later events every touch lands here, and
        // the groupHearers check below filters out those swallowed earlier.
        if (!swallowed) unswallowed.push_back(a.get());
    }

    for (auto& l : allAtOnce) {
        if (event.isStopped()) break;
        if (!canHear(*l)) continue;
        auto& listener = static_cast<EventListenerTouchAllAtOnce&>(*l);
        // Each listener gets its own subset of the batch. If fingers 1 and 2 begin together and 1
        // is swallowed, heard holds only finger 2, and the same holds when both move.
        std::vector<Touch*> heard;
        for (ActiveTouch* a : unswallowed) {
            if (code == Code::BEGAN)
                a->groupHearers.push_back(l); // even without a began callback: it may want the end
            else if (!contains(a->groupHearers, l.get()))
                continue;
            heard.push_back(a->touch.get());
        }
        if (heard.empty()) continue;
        const auto& callback = code == Code::BEGAN   ? listener.onTouchesBegan
                               : code == Code::MOVED ? listener.onTouchesMoved
                               : code == Code::ENDED ? listener.onTouchesEnded
                                                     : listener.onTouchesCancelled;
        if (callback) call(listener, [&] { callback(heard, &event); });
    }

    // Done after the callbacks, so the ending touch can still be looked up while they run.
    if (code == Code::ENDED || code == Code::CANCELLED)
        for (auto& a : active) {
            // A callback may already have begun a new touch with the same id.
            auto it = touches_.find(a->touch->getId());
            // Comparing the state objects rather than the ids leaves such a newer touch in place.
            if (it != touches_.end() && it->second == a) touches_.erase(it);
        }
}

// --- keys ------------------------------------------------------------------------

void EventDispatcher::dispatchKeyPressed(KeyCode key)
{
    dispatchKey(key, true);
}
void EventDispatcher::dispatchKeyReleased(KeyCode key)
{
    dispatchKey(key, false);
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed)
{
    EventKeyboard event(key, pressed);
    // Nothing links a release to its press: it goes to whoever can hear it now, even a listener
    // that never heard the key go down.
    for (auto& l : orderedListeners(EventListener::Type::KEYBOARD)) {
        if (event.isStopped()) break;
        if (!canHear(*l)) continue;
        auto& listener = static_cast<EventListenerKeyboard&>(*l);
        const auto& callback = pressed ? listener.onKeyPressed : listener.onKeyReleased;
        if (!callback) continue;
        // Holds the node until the callback returns, in case the callback removes it from the
        // tree.
        RefPtr<Node> keep(listener.getAssociatedNode());
        event.setCurrentTarget(listener.getAssociatedNode());
        callback(key, &event);
    }
}

} // namespace engine
