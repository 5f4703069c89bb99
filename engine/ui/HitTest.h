#pragma once

#include "engine/scene/Node.h"

namespace engine {

// True when the node and every ancestor are visible: what a finger can press is what
// the player can see. A node outside any tree counts as shown when it is visible itself.
inline bool isNodeShown(const Node* node)
{
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

} // namespace engine
