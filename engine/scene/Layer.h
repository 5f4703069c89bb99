#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A full-screen node that pages and the playing scene derive from.
class Layer : public Node {
public:
    static RefPtr<Layer> create();

    // Public for the create helpers; use create().
    Layer();
    bool init() override;
};

} // namespace engine
