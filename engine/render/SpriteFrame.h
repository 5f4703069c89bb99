#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

// One picture inside a texture, as a sprite sheet's index describes it:
// - rect: where its pixels are in the texture, in pixels, origin at the texture's
//   top-left corner, y down; its size is the picture's upright size (after trimming),
//   also when the pixels are stored turned;
// - rotated: the pixels are stored turned 90° clockwise, so in the texture they cover
//   rect.height pixels across and rect.width down;
// - offset: centre of the trimmed pixels minus centre of the untrimmed picture, pixels,
//   y up;
// - original size: the untrimmed picture, pixels. A sprite showing the frame has this
//   content size and draws the trimmed pixels at the offset, so trimming never moves or
//   resizes a sprite.
// The design-unit views divide by the director's content scale factor.
//
// Holds its texture (RefPtr); the frame cache and the sprites showing it hold the frame.
class SpriteFrame : public Ref {
public:
    static RefPtr<SpriteFrame> create(Texture* texture, const Rect& rectInPixels, bool rotated,
                                      Vec2 offsetInPixels, Size originalSizeInPixels);
    // An untrimmed, upright picture.
    static RefPtr<SpriteFrame> create(Texture* texture, const Rect& rectInPixels);

    Texture* getTexture() const { return texture_.get(); }
    const Rect& getRectInPixels() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Vec2 getOffsetInPixels() const { return offset_; }
    Size getOriginalSizeInPixels() const { return originalSize_; }

    Rect getRect() const;
    Vec2 getOffset() const;
    Size getOriginalSize() const;

    // Public for makeRef; use create().
    SpriteFrame() = default;

private:
    RefPtr<Texture> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

} // namespace engine
