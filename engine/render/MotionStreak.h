#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace engine {

// A ribbon that follows the node's position: smoke behind a missile. Whoever owns the
// streak moves it (setPosition) and time lays the ribbon: each update(dt) ages the laid
// points and lays a new one at the current position once it is `minSegment` away from
// the last. A point's life goes from 1 to 0 over `fadeTime` seconds; its alpha follows
// and a point at 0 is dropped, so the tail fades out behind the head.
//
// Space: points are kept in the parent's space (the ribbon stays where it was laid when
// the node moves on), so the streak should live in the same layer as what it follows
// and be neither scaled nor rotated. Units are design units and seconds.
//
// Drawing: one triangle strip of `strokeWidth` through the points and the current
// position, two vertices per point (StripBuilder); the texture runs across the ribbon
// in u (0 left, 1 right) and along it in v (0 at the oldest point, 1 at the head). The
// displayed colour tints it, the displayed opacity fades it. The buffers are sized at
// creation for int(fadeTime × 60) + 2 points (one point per 1/60 s step lives that
// long); when they are full the oldest point makes room.
//
// By default the streak updates itself once per step while on stage; an owner that
// drives it with its own time (a missile at double game speed) turns that off with
// setAutoUpdate(false) and calls update() itself.
class MotionStreak : public Node {
public:
    struct Point {
        Vec2 position; // parent space
        float life = 1;
    };

    // Null when the texture does not load (with a line on stderr).
    static RefPtr<MotionStreak> create(float fadeTime, float minSegment, float strokeWidth, Color3B color,
                                       const std::string& textureFile);
    // A null texture draws a plain coloured ribbon.
    static RefPtr<MotionStreak> create(float fadeTime, float minSegment, float strokeWidth, Color3B color,
                                       Texture* texture);
    bool initWith(float fadeTime, float minSegment, float strokeWidth, Color3B color, Texture* texture);

    void setAutoUpdate(bool on);
    bool isAutoUpdate() const { return autoUpdate_; }
    // Forgets the ribbon; the next update starts a new one at the current position.
    void reset() { points_.clear(); }

    void setTexture(Texture* texture) { texture_ = texture; }
    Texture* getTexture() const { return texture_.get(); }
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }
    void setStrokeWidth(float width) { strokeWidth_ = width; }
    float getStrokeWidth() const { return strokeWidth_; }
    float getFadeTime() const { return fadeTime_; }
    float getMinSegment() const { return minSegment_; }
    size_t getCapacity() const { return capacity_; }

    const std::vector<Point>& getPoints() const { return points_; }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;

    // Public for the create helpers; use create().
    MotionStreak() = default;

private:
    float fadeTime_ = 1;
    float minSegment_ = 1;
    float strokeWidth_ = 1;
    size_t capacity_ = 0;
    bool autoUpdate_ = true;
    RefPtr<Texture> texture_;
    BlendFunc blend_ = BlendFunc::NORMAL;

    std::vector<Point> points_;
    // Drawing buffers, one entry more than the points for the head.
    std::vector<Vec2> line_;
    std::vector<Vec2> sides_;
    std::vector<Vertex> vertices_;
};

} // namespace engine
