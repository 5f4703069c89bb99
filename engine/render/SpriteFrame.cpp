/*
 * Keeps a frame's geometry in texture pixels and converts it to design units at each request, so a
 * changed content scale factor applies without rebuilding frames.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/scene/Director.h"

namespace engine {

namespace {

// The result is above zero, so the getters can divide by it; a factor of 0 counts as 1.
float contentScale()
{
    float s = Director::getInstance()->getContentScaleFactor();
    return s > 0 ? s : 1;
}

} // namespace

RefPtr<SpriteFrame> SpriteFrame::create(Texture* texture, const Rect& rectInPixels, bool rotated,
                                        Vec2 offsetInPixels, Size originalSizeInPixels)
{
    RefPtr<SpriteFrame> frame = makeRef<SpriteFrame>();
    frame->texture_ = texture;
    frame->rect_ = rectInPixels;
    frame->rotated_ = rotated;
    frame->offset_ = offsetInPixels;
    frame->originalSize_ = originalSizeInPixels;
    return frame;
}

RefPtr<SpriteFrame> SpriteFrame::create(Texture* texture, const Rect& rectInPixels)
{
    return create(texture, rectInPixels, false, Vec2(), rectInPixels.size);
}

Rect SpriteFrame::getRect() const
{
    // At factor 2, a 64 pixel wide rect becomes 32 units wide.
    float s = contentScale();
    return {rect_.origin / s, rect_.size / s};
}

Vec2 SpriteFrame::getOffset() const
{
    return offset_ / contentScale();
}

Size SpriteFrame::getOriginalSize() const
{
    return originalSize_ / contentScale();
}

} // namespace engine
