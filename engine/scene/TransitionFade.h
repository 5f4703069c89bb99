#pragma once

#include "engine/scene/TransitionScene.h"

namespace engine {

class ColorLayer;

// Fades through a colour: during the first half the outgoing scene disappears under a
// full-screen layer of the colour going from clear to opaque, during the second half
// the incoming scene appears as the layer clears again. Midway the screen is the
// colour alone.
class TransitionFade final : public TransitionScene {
public:
    // Null without an incoming scene or with a negative duration.
    static RefPtr<TransitionFade> create(float duration, Scene* incoming, Color3B color = Color3B::BLACK);

    Color3B getFadeColor() const { return color_; }
    // Opacity of the colour layer at the current progress.
    uint8_t getOverlayOpacity() const;

    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

    // Public for the create helpers; use create().
    TransitionFade(float duration, Scene* incoming, Color3B color);
    bool init() override;

private:
    Color3B color_;
    RefPtr<ColorLayer> overlay_;
};

} // namespace engine
