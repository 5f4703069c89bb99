/*
 * Fills a rectangle with one colour through the node's own size, colour and opacity. The create
 * functions pass the starting values to the constructor, which only stores them; init then applies
 * them, and draw reads the current state each time.
 */
#include "engine/scene/ColorLayer.h"

#include "engine/scene/Director.h"

namespace engine {

RefPtr<ColorLayer> ColorLayer::create()
{
    return create(Color4B(0, 0, 0, 0));
}

RefPtr<ColorLayer> ColorLayer::create(Color4B color)
{
    RefPtr<ColorLayer> layer = createWith<ColorLayer>(color, Director::getInstance()->getVisibleSize());
    // Set only here, so a layer created with an explicit size keeps it when the view is resized.
    if (layer) layer->fillsScreen_ = true;
    return layer;
}

void ColorLayer::onViewResized()
{
    if (fillsScreen_) {
        const Rect view = Director::getInstance()->getViewRect();
        // Only x and width follow the view: one starting at x = -50 and 900 wide moves the layer
        // to -50 and widens it to 900, with y and height unchanged.
        setPosition(view.getMinX(), getPositionY());
        setContentSize({view.size.width, getContentSize().height});
    }
    Layer::onViewResized();
}

RefPtr<ColorLayer> ColorLayer::create(Color4B color, float width, float height)
{
    return createWith<ColorLayer>(color, Size(width, height));
}

ColorLayer::ColorLayer(Color4B color, Size size) : initialColor_(color), initialSize_(size) {}

bool ColorLayer::init()
{
    if (!Layer::init()) return false;
    setContentSize(initialSize_);
    setColor(Color3B(initialColor_.r, initialColor_.g, initialColor_.b));
    setOpacity(initialColor_.a);
    return true;
}

void ColorLayer::draw(Renderer& renderer, const AffineTransform& transform)
{
    Size size = getContentSize();
    Color4B color(getDisplayedColor(), getDisplayedOpacity());
    Quad quad;
    quad.tl = {transform.apply({0, size.height}), color, {0, 0}};
    quad.bl = {transform.apply({0, 0}), color, {0, 1}};
    quad.tr = {transform.apply({size.width, size.height}), color, {1, 0}};
    quad.br = {transform.apply({size.width, 0}), color, {1, 1}};
    renderer.drawQuads(nullptr, blend_, &quad, 1);
}

} // namespace engine
