/*
 * Turns the positions a moving node passes through into a fading textured strip. update() ages the
 * laid points, drops the dead ones and may lay one more. draw() only reads them, filling working
 * buffers that initWith() sized and handing the result to the renderer. Points stay ordered oldest
 * first, which both the trimming in update() and the texture coordinates in draw() rely on.
 */
#include "engine/render/MotionStreak.h"

#include "engine/render/StripBuilder.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace engine {

RefPtr<MotionStreak> MotionStreak::create(float fadeTime, float minSegment, float strokeWidth, Color3B color,
                                          const std::string& textureFile)
{
    RefPtr<Texture> texture = TextureCache::getInstance().addImage(textureFile);
    if (!texture) return nullptr;
    return create(fadeTime, minSegment, strokeWidth, color, texture.get());
}

RefPtr<MotionStreak> MotionStreak::create(float fadeTime, float minSegment, float strokeWidth, Color3B color,
                                          Texture* texture)
{
    RefPtr<MotionStreak> streak = makeRef<MotionStreak>();
    return streak->initWith(fadeTime, minSegment, strokeWidth, color, texture) ? streak : nullptr;
}

bool MotionStreak::initWith(float fadeTime, float minSegment, float strokeWidth, Color3B color,
                            Texture* texture)
{
    // Written as a negation so that NaN is refused along with zero and negatives; update() divides
    // by this value.
    if (!Node::init() || !(fadeTime > 0)) return false;
    fadeTime_ = fadeTime;
    minSegment_ = std::max(0.f, minSegment);
    strokeWidth_ = strokeWidth;
    texture_ = texture;
    setColor(color);
    // A fade of 0.5 s gives 30 + 2 = 32 points, so 33 line entries and 66 side points and
    // vertices.
    capacity_ = size_t(fadeTime * 60) + 2;
    points_.reserve(capacity_);
    line_.resize(capacity_ + 1);
    sides_.resize(2 * (capacity_ + 1));
    vertices_.resize(2 * (capacity_ + 1));
    return true;
}

void MotionStreak::setAutoUpdate(bool on)
{
    autoUpdate_ = on;
    // Off stage nothing is scheduled here; onEnter() reads the flag and does it then.
    if (!on)
        unscheduleUpdate();
    else if (isRunning())
        scheduleUpdate();
}

void MotionStreak::onEnter()
{
    Node::onEnter();
    if (autoUpdate_) scheduleUpdate();
}

void MotionStreak::update(float dt)
{
    // Every point ages alike, so the dead ones are the oldest: a prefix.
    float loss = dt / fadeTime_;
    size_t dead = 0;
    for (Point& p : points_) {
        p.life -= loss;
        if (p.life <= 0) ++dead;
    }
    // Trimmed before the distance test, so a ribbon that has died out completely starts again at
    // the current position.
    if (dead) points_.erase(points_.begin(), points_.begin() + std::ptrdiff_t(dead));

    Vec2 head = getPosition();
    // With a minimum of 0 the test always passes, so a point is laid on each update even when the
    // node stands still.
    if (points_.empty() || points_.back().position.distanceSquared(head) >= minSegment_ * minSegment_) {
        if (points_.size() >= capacity_) points_.erase(points_.begin());
        points_.push_back({head, 1});
    }
}

void MotionStreak::draw(Renderer& renderer, const AffineTransform& transform)
{
    size_t n = points_.size();
    if (n == 0) return;
    Vec2 head = getPosition();
    // A head sitting on the newest point would add a segment of no length, so it is left out.
    bool withHead = points_.back().position.distanceSquared(head) > 1e-6f;
    size_t count = n + (withHead ? 1 : 0);
    // One point has no direction, and the division by count - 1 below needs at least two.
    if (count < 2) return;

    for (size_t i = 0; i < n; ++i)
        line_[i] = points_[i].position;
    if (withHead) line_[n] = head;
    StripBuilder::build(line_.data(), count, strokeWidth_, sides_.data());

    const Color3B tint = getDisplayedColor();
    const float opacity = float(getDisplayedOpacity());
    for (size_t i = 0; i < count; ++i) {
        float life = i < n ? points_[i].life : 1.f;
        // The head has no stored life and counts as 1. Half a life at opacity 255 gives alpha 127.
        Color4B c{tint.r, tint.g, tint.b, uint8_t(std::clamp(life, 0.f, 1.f) * opacity)};
        float v = float(i) / float(count - 1);
        vertices_[2 * i] = {sides_[2 * i], c, {0, v}};
        vertices_[2 * i + 1] = {sides_[2 * i + 1], c, {1, v}};
    }
    // The points are in the parent's space: undo the node's own placement.
    AffineTransform parentWorld = transform * getNodeToParentTransform().inverse();
    renderer.drawTriangleStripTransformed(texture_.get(), blend_, vertices_.data(), 2 * count, parentWorld);
}

} // namespace engine
