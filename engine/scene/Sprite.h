#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

class Shader;

// A node that shows one rectangle of a texture: a sprite frame of a sheet, a whole
// texture, or any rectangle of one (with repeat wrap the rectangle may be larger than
// the texture, which then tiles).
//
// Content size: the untrimmed picture in design units; the anchor defaults to the
// centre. A trimmed frame's pixels are drawn at their offset inside that box, a frame
// stored turned in its sheet is drawn upright, and flipping mirrors the picture inside
// the box (so a flipped trimmed picture stays where the untrimmed one would be).
// The displayed colour tints the texture and the displayed opacity is its alpha.
//
// Drawing submits a single quad with the sprite's texture, blend function and shader;
// the quad is rebuilt only after something it depends on changed (picture, flip,
// colour, opacity, or the world transform), and submitting it allocates nothing.
// An empty sprite (create() with no picture) draws nothing itself but its children.
//
// Texture rectangles are in design units of the texture, origin at its top-left
// corner, y down, as in the sheet's index.
class Sprite : public Node {
public:
    static RefPtr<Sprite> create();
    // The whole texture of that asset name; null when it does not load.
    static RefPtr<Sprite> create(const std::string& textureFile);
    static RefPtr<Sprite> create(const std::string& textureFile, const Rect& rect);
    static RefPtr<Sprite> createWithTexture(Texture* texture);
    static RefPtr<Sprite> createWithTexture(Texture* texture, const Rect& rect, bool rotated = false);
    static RefPtr<Sprite> createWithSpriteFrame(SpriteFrame* frame);
    // The frame of that name from the sprite-frame cache; null (and a line on stderr)
    // when no such frame is loaded.
    static RefPtr<Sprite> createWithSpriteFrameName(const std::string& frameName);

    bool init() override;
    bool initWithTexture(Texture* texture);
    bool initWithTexture(Texture* texture, const Rect& rect, bool rotated = false);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& frameName);
    bool initWithFile(const std::string& textureFile);
    bool initWithFile(const std::string& textureFile, const Rect& rect);

    // --- picture ------------------------------------------------------------
    void setSpriteFrame(SpriteFrame* frame);
    // False (and a line on stderr) when no frame of that name is loaded; the sprite
    // keeps its picture then.
    bool setSpriteFrame(const std::string& frameName);
    // The frame last set, or null when the picture was set by texture and rectangle.
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    bool isFrameDisplayed(const SpriteFrame* frame) const { return frame && frame == frame_.get(); }

    // Changes the texture only; a sprite without a rectangle yet shows all of it.
    void setTexture(Texture* texture);
    void setTexture(const std::string& textureFile);
    Texture* getTexture() const { return texture_.get(); }

    // Shows `rect` of the texture, upright and untrimmed: the content size becomes the
    // rectangle's size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, Size untrimmedSize);
    Rect getTextureRect() const;
    bool isTextureRectRotated() const { return rotated_; }
    // Trimmed picture's centre minus the untrimmed centre, design units, y up.
    Vec2 getOffsetPosition() const;

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }
    // Null: the renderer's default for the texture.
    void setShader(const Shader* shader) { shader_ = shader; }
    const Shader* getShader() const { return shader_; }

    void setContentSize(Size size) override;

    // --- drawing ------------------------------------------------------------
    void draw(Renderer& renderer, const AffineTransform& transform) override;
    // The quad in the sprite's own coordinates (content box from (0, 0)).
    const Quad& getLocalQuad() const;

    // Public for the create helpers of subclasses; use create().
    Sprite();

protected:
    void onColorOrOpacityChanged() override { colorDirty_ = true; }

private:
    void setPicture(Texture* texture, const Rect& rectInPixels, bool rotated, Vec2 offsetInPixels,
                    Size untrimmedInPixels);
    void updateGeometry() const;
    void updateColor() const;

    RefPtr<Texture> texture_;
    RefPtr<SpriteFrame> frame_;
    // What is shown, in texture pixels.
    Rect rectInPixels_;
    bool rotated_ = false;
    Vec2 offsetInPixels_;
    bool hasRect_ = false;
    bool flipX_ = false, flipY_ = false;
    BlendFunc blend_ = BlendFunc::NORMAL;
    const Shader* shader_ = nullptr;

    mutable Quad local_{};
    mutable bool geometryDirty_ = true;
    mutable bool colorDirty_ = true;
    Quad world_{};
    AffineTransform worldTransform_;
    mutable bool worldValid_ = false;
};

} // namespace engine
