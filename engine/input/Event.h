#pragma once

namespace engine {

class Node;

// What a listener's callback receives besides the touch or key: the kind of event,
// the node the listener is attached to (null for a fixed-priority listener), and a way
// to stop the event from reaching the listeners after this one. Events live on the
// dispatcher's stack for the length of one dispatch; do not keep pointers to them.
class Event {
public:
    enum class Type { TOUCH, KEYBOARD };

    explicit Event(Type type) : type_(type) {}
    virtual ~Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Type getType() const { return type_; }

    // No listener after the current one gets this event (nor the all-at-once listeners
    // after a one-by-one pass).
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

    // The node of the listener being called.
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* node) { currentTarget_ = node; }

private:
    Type type_;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

} // namespace engine
