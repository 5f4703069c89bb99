#pragma once

#include "engine/scene/Node.h"

namespace test {

// The first child of the node that is a T, or null.
template <class T> T* findChild(const engine::Node* parent)
{
    for (const engine::RefPtr<engine::Node>& child : parent->getChildren())
        if (auto* found = dynamic_cast<T*>(child.get())) return found;
    return nullptr;
}

} // namespace test
