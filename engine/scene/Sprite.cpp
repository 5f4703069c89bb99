/*
 * Turns a rectangle of texture pixels into one quad and hands it to the renderer. A new picture is
 * stored by setPicture in pixels, while callers and the node's content size work in design units,
 * converted through contentScale. Changes to picture, flip, size or colour only mark the cached
 * quad as stale. Drawing then pulls the data through: getLocalQuad rebuilds the stale parts in the
 * sprite's own coordinates, and draw transforms the result into a world quad that it keeps until
 * the local quad or the transform changes.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Diagnostics.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

#include <utility>

namespace engine {

namespace {

float contentScale()
{
    float s = Director::getInstance()->getContentScaleFactor();
    // Callers divide by this, so a factor that is zero, negative or NaN falls back to 1.
    return s > 0 ? s : 1;
}

SpriteFrame* findFrame(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (!frame) diagnostic("no sprite frame named '%s' is loaded", name.c_str());
    return frame;
}

} // namespace

Sprite::Sprite()
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

RefPtr<Sprite> Sprite::create()
{
    return createWith<Sprite>();
}

RefPtr<Sprite> Sprite::create(const std::string& textureFile)
{
    RefPtr<Sprite> sprite = createWith<Sprite>();
    // The sprite exists before its picture does; when the picture cannot be set, the caller gets
    // null instead of an empty sprite. The other create helpers follow the same pattern.
    return sprite && sprite->initWithFile(textureFile) ? sprite : nullptr;
}

RefPtr<Sprite> Sprite::create(const std::string& textureFile, const Rect& rect)
{
    RefPtr<Sprite> sprite = createWith<Sprite>();
    return sprite && sprite->initWithFile(textureFile, rect) ? sprite : nullptr;
}

RefPtr<Sprite> Sprite::createWithTexture(Texture* texture)
{
    RefPtr<Sprite> sprite = createWith<Sprite>();
    return sprite && sprite->initWithTexture(texture) ? sprite : nullptr;
}

RefPtr<Sprite> Sprite::createWithTexture(Texture* texture, const Rect& rect, bool rotated)
{
    RefPtr<Sprite> sprite = createWith<Sprite>();
    return sprite && sprite->initWithTexture(texture, rect, rotated) ? sprite : nullptr;
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    RefPtr<Sprite> sprite = createWith<Sprite>();
    return sprite && sprite->initWithSpriteFrame(frame) ? sprite : nullptr;
}

RefPtr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName)
{
    RefPtr<Sprite> sprite = createWith<Sprite>();
    return sprite && sprite->initWithSpriteFrameName(frameName) ? sprite : nullptr;
}

bool Sprite::init()
{
    return Node::init();
}

bool Sprite::initWithTexture(Texture* texture)
{
    if (!texture) return false;
    // Already in pixels, so this goes straight to setPicture; setTextureRect would multiply by the
    // content scale once more.
    Size px(float(texture->getPixelsWide()), float(texture->getPixelsHigh()));
    setPicture(texture, Rect(Vec2(), px), false, Vec2(), px);
    return true;
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect, bool rotated)
{
    if (!texture) return false;
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName)
{
    // An unknown name arrives as null, which initWithSpriteFrame turns into false.
    return initWithSpriteFrame(findFrame(frameName));
}

bool Sprite::initWithFile(const std::string& textureFile)
{
    return initWithTexture(TextureCache::getInstance().addImage(textureFile));
}

bool Sprite::initWithFile(const std::string& textureFile, const Rect& rect)
{
    return initWithTexture(TextureCache::getInstance().addImage(textureFile), rect);
}

// --- picture ----------------------------------------------------------------

void Sprite::setPicture(Texture* texture, const Rect& rectInPixels, bool rotated, Vec2 offsetInPixels,
                        Size untrimmedInPixels)
{
    if (texture) texture->prepare();
    texture_ = texture;
    rectInPixels_ = rectInPixels;
    rotated_ = rotated;
    offsetInPixels_ = offsetInPixels;
    // Never cleared again: from here on draw submits a quad, and setTexture swaps the texture
    // without touching the rectangle.
    hasRect_ = true;
    geometryDirty_ = true;
    // The box is the untrimmed size in design units: 200 pixels at a content scale of 2 become 100
    // units.
    setContentSize(untrimmedInPixels / contentScale());
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    if (!frame) return;
    // Holds the frame until frame_ takes it over, since setPicture reads from it and calls the
    // virtual setContentSize in between.
    RefPtr<SpriteFrame> keep(frame);
    setPicture(frame->getTexture(), frame->getRectInPixels(), frame->isRotated(), frame->getOffsetInPixels(),
               frame->getOriginalSizeInPixels());
    frame_ = std::move(keep);
}

bool Sprite::setSpriteFrame(const std::string& frameName)
{
    SpriteFrame* frame = findFrame(frameName);
    if (!frame) return false;
    setSpriteFrame(frame);
    return true;
}

void Sprite::setTexture(Texture* texture)
{
    if (texture == texture_.get()) return;
    // Without a rectangle there is nothing to keep, so the whole texture becomes the picture and
    // the content size follows it.
    if (!hasRect_ && texture) return (void)initWithTexture(texture);
    if (texture) texture->prepare();
    texture_ = texture;
    // The old frame no longer describes what is shown. The pixel rectangle, rotation, offset and
    // content size stay, but the texture coordinates depend on the texture's size and must be
    // rebuilt.
    frame_.reset();
    geometryDirty_ = true;
}

void Sprite::setTexture(const std::string& textureFile)
{
    setTexture(TextureCache::getInstance().addImage(textureFile));
}

void Sprite::setTextureRect(const Rect& rect)
{
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, Size untrimmedSize)
{
    float s = contentScale();
    // A second reference keeps the texture alive while setPicture assigns texture_ from the raw
    // pointer.
    RefPtr<Texture> texture = texture_;
    setPicture(texture, Rect(rect.origin * s, rect.size * s), rotated, Vec2(), untrimmedSize * s);
    frame_.reset();
}

Rect Sprite::getTextureRect() const
{
    float s = contentScale();
    return {rectInPixels_.origin / s, rectInPixels_.size / s};
}

Vec2 Sprite::getOffsetPosition() const
{
    return offsetInPixels_ / contentScale();
}

void Sprite::setFlippedX(bool flipped)
{
    if (flipX_ == flipped) return;
    flipX_ = flipped;
    geometryDirty_ = true;
}

void Sprite::setFlippedY(bool flipped)
{
    if (flipY_ == flipped) return;
    flipY_ = flipped;
    geometryDirty_ = true;
}

void Sprite::setContentSize(Size size)
{
    Node::setContentSize(size);
    // The box does not stretch the picture: updateGeometry centres it at its own size, so a new
    // content size moves the corners.
    geometryDirty_ = true;
}

// --- drawing ----------------------------------------------------------------

void Sprite::updateGeometry() const
{
    geometryDirty_ = false;
    // The world quad is a copy of the local one, so it must be redone even if the node has not
    // moved.
    worldValid_ = false;
    float s = contentScale();
    Size box = getContentSize();
    Size size = rectInPixels_.size / s;
    Vec2 offset = offsetInPixels_ / s;
    // Mirroring the picture mirrors where its trimmed pixels sit in the box too.
    if (flipX_) offset.x = -offset.x;
    // With a box 100 wide, a picture 60 wide and an x offset of 5, the picture spans 25 to 85;
    // flipped in x, the offset is -5 and it spans 15 to 75, the mirror image about 50.
    if (flipY_) offset.y = -offset.y;
    float x0 = (box.width - size.width) * 0.5f + offset.x, x1 = x0 + size.width;
    float y0 = (box.height - size.height) * 0.5f + offset.y, y1 = y0 + size.height;
    local_.tl.pos = {x0, y1};
    local_.bl.pos = {x0, y0};
    local_.tr.pos = {x1, y1};
    local_.br.pos = {x1, y0};

    // Divisors of at least 1 keep the coordinates finite without a texture or with one of zero
    // size.
    float tw = 1, th = 1;
    if (texture_) {
        tw = float(texture_->getPixelsWide() > 0 ? texture_->getPixelsWide() : 1);
        th = float(texture_->getPixelsHigh() > 0 ? texture_->getPixelsHigh() : 1);
    }
    const Rect& r = rectInPixels_;
    // Picture corners (upright) → texture coordinates.
    Vec2 tl, bl, tr, br;
    if (!rotated_) {
        float left = r.origin.x / tw, right = (r.origin.x + r.size.width) / tw;
        float top = r.origin.y / th, bottom = (r.origin.y + r.size.height) / th;
        tl = {left, top};
        bl = {left, bottom};
        tr = {right, top};
        br = {right, bottom};
    } else {
        // Stored turned 90° clockwise: the picture's left edge runs along the stored
        // region's top, so its top-left corner is the region's top-right one.
        float left = r.origin.x / tw, right = (r.origin.x + r.size.height) / tw;
        // The rectangle keeps its upright size, so height and width trade places here. A picture
        // 30 wide and 50 high at (10, 20) occupies x 10 to 60 and y 20 to 50 in the texture; its
        // top-left corner is read from (60, 20) and its bottom-left from (10, 20).
        float top = r.origin.y / th, bottom = (r.origin.y + r.size.width) / th;
        tl = {right, top};
        tr = {right, bottom};
        bl = {left, top};
        br = {left, bottom};
    }
    // Flips swap texture coordinates between upright corners, after rotation is resolved, so they
    // work alike for turned and unturned frames.
    if (flipX_) {
        std::swap(tl, tr);
        std::swap(bl, br);
    }
    if (flipY_) {
        std::swap(tl, bl);
        std::swap(tr, br);
    }
    local_.tl.uv = tl;
    local_.bl.uv = bl;
    local_.tr.uv = tr;
    local_.br.uv = br;
}

void Sprite::updateColor() const
{
    colorDirty_ = false;
    // The world quad carries its own copy of the colours, so a tint change invalidates it while
    // the geometry stays valid.
    worldValid_ = false;
    Color4B c(getDisplayedColor(), getDisplayedOpacity());
    local_.tl.color = local_.bl.color = local_.tr.color = local_.br.color = c;
}

const Quad& Sprite::getLocalQuad() const
{
    if (geometryDirty_) updateGeometry();
    if (colorDirty_) updateColor();
    return local_;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& transform)
{
    if (!hasRect_) return;
    // Must come before the worldValid_ test, because rebuilding the local quad clears that flag.
    const Quad& local = getLocalQuad();
    if (!worldValid_ || !(transform == worldTransform_)) {
        // Copies texture coordinates and colours along; only the four positions are then
        // transformed.
        world_ = local;
        world_.tl.pos = transform.apply(local.tl.pos);
        world_.bl.pos = transform.apply(local.bl.pos);
        world_.tr.pos = transform.apply(local.tr.pos);
        world_.br.pos = transform.apply(local.br.pos);
        worldTransform_ = transform;
        worldValid_ = true;
    }
    // Texture, blend function and shader are passed afresh on each draw, so changing the blend
    // function or shader needs no dirty flag.
    renderer.drawQuads(texture_.get(), blend_, &world_, 1, shader_);
}

} // namespace engine
