#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of what is on screen: as large as the visible area, anchored at its
// bottom-left corner.
class Scene : public Node {
public:
    static RefPtr<Scene> create();

    // Public for the create helpers; use create().
    Scene();
    bool init() override;
};

} // namespace engine
