#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/input/EventTouch.h"
#include "engine/input/KeyCode.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace engine {

class Node;
class Touch;

// Delivers touches and keys to the registered listeners. The platform (or a test)
// injects what the fingers and keys do; locations are in design units, y up.
//
// Priority. A scene-graph listener is attached to a node and hears only while that
// node is part of the director's running scene, running and not paused; among them,
// the node drawn last (on top) hears first, and listeners of the same node hear in
// the order they were registered. The drawing order is worked out from the running
// scene's tree at each dispatch (children with negative z, the node, the others), so
// nothing needs to have been drawn. Fixed-priority listeners hear whatever is on
// stage: those with a negative priority before every scene-graph listener, those with
// a positive one after, lower numbers first. While a scene transition runs, the
// running scene is the transition, whose scenes are not in its tree: touches and keys
// reach only fixed-priority listeners then.
//
// Touches. A beginning goes to the one-by-one listeners in priority order; each that
// returns true claims the touch, and a claim by a swallowing listener ends the round.
// The all-at-once listeners then get, in one call, every touch of the report that no
// swallowing listener claimed. Later moves, the end or the cancel of a touch go only
// to the one-by-one listeners that claimed it and the all-at-once listeners that heard
// its beginning. A finger id that begins again while still down has its old touch
// cancelled first; moves and ends of ids that are not down are ignored.
//
// Changes during a dispatch: a listener registered during a dispatch hears from the
// next one on; a listener removed (or whose node leaves the stage or is paused) hears
// nothing more, even later in the same dispatch. A listener and its node are kept
// alive until the callback that removes them returns. Callbacks may dispatch again.
//
// Ownership: the dispatcher holds its listeners (RefPtr); a listener's node pointer is
// raw, and a node unregisters its listeners when it is destroyed.
class EventDispatcher {
public:
    struct TouchPoint {
        int id = 0;
        Vec2 location;
    };

    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // --- registration -------------------------------------------------------
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // `priority` must not be 0 (that rank belongs to the scene graph).
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    // The listeners attached to `target` (and to its descendants when recursive).
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeEventListenersForType(EventListener::Type type);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);
    bool hasEventListener(const EventListener* listener) const;
    size_t getListenerCount() const { return listeners_.size(); }

    // --- injection ----------------------------------------------------------
    void dispatchTouchBegan(int id, Vec2 location);
    void dispatchTouchMoved(int id, Vec2 location);
    void dispatchTouchEnded(int id, Vec2 location);
    void dispatchTouchCancelled(int id, Vec2 location);
    // Several fingers reported together (one-by-one listeners still see them one by
    // one, in the order given; all-at-once listeners get them in one call).
    void dispatchTouches(EventTouch::Code code, const std::vector<TouchPoint>& points);
    // Cancels every finger that is down (the app lost focus, a view went away).
    void cancelAllTouches();
    size_t getActiveTouchCount() const { return touches_.size(); }
    // The touch of a finger that is down, or null.
    Touch* getActiveTouch(int id) const;

    void dispatchKeyPressed(KeyCode key);
    void dispatchKeyReleased(KeyCode key);

private:
    struct ActiveTouch;
    using ListenerList = std::vector<RefPtr<EventListener>>;

    void add(EventListener* listener, Node* node, int fixedPriority);
    void unregister(EventListener* listener);
    void removeIf(const std::function<bool(const EventListener&)>& match);
    void setPausedForTarget(Node* target, bool recursive, bool paused);
    // Registered, enabled, unpaused listeners of the type whose nodes are on stage, in
    // the order they hear.
    ListenerList orderedListeners(EventListener::Type type) const;
    static bool canHear(const EventListener& listener);
    void dispatchKey(KeyCode key, bool pressed);

    ListenerList listeners_;
    std::map<int, std::shared_ptr<ActiveTouch>> touches_;
    unsigned long long nextOrder_ = 0;
};

} // namespace engine
