/*
 * Draws the base class's cut between the scenes and then, by hand because it is no child, a colour
 * layer whose opacity follows the progress.
 */
#include "engine/scene/TransitionFade.h"

#include "engine/scene/ColorLayer.h"

#include <cmath>

namespace engine {

RefPtr<TransitionFade> TransitionFade::create(float duration, Scene* incoming, Color3B color)
{
    return createWith<TransitionFade>(duration, incoming, color);
}

TransitionFade::TransitionFade(float duration, Scene* incoming, Color3B color)
    : TransitionScene(duration, incoming), color_(color)
{
}

bool TransitionFade::init()
{
    if (!TransitionScene::init()) return false;
    overlay_ = ColorLayer::create(Color4B(color_, 0), getContentSize().width, getContentSize().height);
    return overlay_ != nullptr;
}

uint8_t TransitionFade::getOverlayOpacity() const
{
    float p = getProgress();
    // Rises to 1 at half time, when the base class switches scenes, then falls: progress 0.25 and
    // 0.75 both give 0.5, an opacity of 128.
    float cover = p < 0.5f ? p * 2 : (1 - p) * 2;
    return uint8_t(std::lround(std::clamp(cover, 0.f, 1.f) * 255));
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentTransform)
{
    TransitionScene::visit(renderer, parentTransform);
    overlay_->setOpacity(getOverlayOpacity());
    overlay_->visit(renderer, parentTransform);
}

} // namespace engine
