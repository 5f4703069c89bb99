#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"

namespace engine {

// A layer filled with one colour: a rectangle of its content size (the visible area
// unless set otherwise), drawn as one untextured quad. The colour's alpha is the
// layer's opacity, so fading the layer (or a parent that cascades opacity) fades the
// fill; the displayed colour and opacity are what is drawn.
class ColorLayer : public Layer {
public:
    // Transparent black, the visible size.
    static RefPtr<ColorLayer> create();
    static RefPtr<ColorLayer> create(Color4B color);
    static RefPtr<ColorLayer> create(Color4B color, float width, float height);

    void changeWidth(float width) { setContentSize({width, getContentSize().height}); }
    void changeHeight(float height) { setContentSize({getContentSize().width, height}); }
    void changeWidthAndHeight(float width, float height) { setContentSize({width, height}); }

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;
    // A screen-filling layer (made by create(color)) keeps filling the view after a live
    // resize, as long as its parent sits at the scene's origin.
    void onViewResized() override;

    // Public for the create helpers; use create().
    ColorLayer(Color4B color, Size size);
    bool init() override;

private:
    bool fillsScreen_ = false;
    Color4B initialColor_;
    Size initialSize_;
    BlendFunc blend_ = BlendFunc::NORMAL;
};

} // namespace engine
