#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something that wants events of one kind, registered with the event dispatcher
// either at a node's scene-graph priority (it then hears only while that node is on
// stage, running and not paused, and a node drawn on top hears first) or at a fixed
// priority (it hears whatever is on stage). The dispatcher holds registered listeners
// through RefPtr; a listener's node pointer is raw: the node unregisters its listeners
// when it is destroyed. A listener belongs to one dispatcher and one registration at
// a time; after removal it hears nothing more, even in a dispatch already under way.
class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, TOUCH_ALL_AT_ONCE, KEYBOARD };

    Type getType() const { return type_; }

    // A disabled listener stays registered but hears nothing.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    bool isRegistered() const { return registered_; }
    // Paused by its node (Node::pause, or the dispatcher's per-target pause).
    bool isPaused() const { return paused_; }
    // The node whose drawing order decides the priority; null for fixed priority.
    Node* getAssociatedNode() const { return node_; }
    // 0 for a scene-graph listener.
    int getFixedPriority() const { return fixedPriority_; }

protected:
    explicit EventListener(Type type) : type_(type) {}

private:
    friend class EventDispatcher;

    Type type_;
    bool enabled_ = true;
    bool registered_ = false;
    bool paused_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    unsigned long long order_ = 0; // order of registration, for ties
};

} // namespace engine
