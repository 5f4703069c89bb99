#pragma once

namespace engine {

class Node;

// Delivers touch and key events to listeners. (Being written: the full interface
// follows; nodes only rely on removeEventListenersForTarget.)
class EventDispatcher {
public:
    void removeEventListenersForTarget(Node* target);
};

} // namespace engine
