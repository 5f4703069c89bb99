#pragma once

#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"

#include <deque>

namespace engine {

class ScrollView;

// Hears a scroll view move. The view does not own its delegate: whoever sets one keeps
// it alive for as long as the view may call it (a page that holds the view as a child
// and is its delegate does).
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    // The content offset changed: by a finger, an animation, deceleration, bouncing back
    // or setContentOffset.
    virtual void scrollViewDidScroll(ScrollView* view) {}
};

// A window of a fixed size (the view size, design units) onto a larger content node,
// the container, that a finger drags about.
//
// Geometry: the view is placed by its bottom-left corner, like a layer, and its content
// size is the view size. The container is a child whose bottom-left corner sits at the
// content offset from the view's bottom-left corner: an offset of (−100, 0) shows the
// container from x = 100 on. Content goes into getContainer(); the container's content
// size is the scrollable area (setContainerSize). The offsets that keep the view filled
// run from getMinContainerOffset() to getMaxContainerOffset(): (view − container) to
// (0, 0); a container smaller than the view sits at its left edge and its top edge.
//
// Fingers: the view claims a finger that lands inside its viewport while it is shown,
// without swallowing it, so a page's own listener below hears the same finger (pages
// that decide where the content comes to rest rely on that). One finger at a time.
// Once the finger has moved more than DRAG_THRESHOLD from where it landed the touch is
// a drag and the content follows the finger along the allowed direction; with bouncing
// on, the content can be pulled past its ends at half the finger's speed, otherwise it
// stops at them. A finger landing stops any animation or deceleration in progress.
// When the finger lifts after a drag the content glides on with the finger's speed and
// slows down (deceleration), and whatever rests past an end springs back over
// BOUNCE_DURATION.
//
// Time: every movement the view makes by itself (animations, deceleration, springing
// back, and the finger speed it measures) runs on the game steps it is updated with,
// never on the wall clock, so a replay scrolls exactly as the original did.
//
// Offsets set in code are taken as given while bouncing is on (a page may show its
// content past the ends on purpose); with bouncing off they are clamped to the ends.
//
// Drawing clips the subtree to the viewport when clipping is on (the default), through
// the renderer's clip rectangle; a renderer without graphics has nothing to clip.
class ScrollView : public Layer {
public:
    enum class Direction { HORIZONTAL, VERTICAL, BOTH };

    // Finger travel (design units) that turns a touch into a drag.
    static constexpr float DRAG_THRESHOLD = 8;
    // Duration of setContentOffset(offset, true) and of springing back past an end.
    static constexpr float ANIMATION_DURATION = 0.2f;
    static constexpr float BOUNCE_DURATION = 0.25f;
    // Deceleration: the speed left after each 1/60 s, more braking past an end, and the
    // speed (design units per second) below which the content stops.
    static constexpr float DECELERATION_PER_FRAME = 0.95f;
    static constexpr float OVERSCROLL_BRAKE_PER_FRAME = 0.6f;
    static constexpr float STOP_SPEED = 15;
    // The finger speed is measured over about this much of the latest game time.
    static constexpr float VELOCITY_WINDOW = 0.1f;

    // A view of `viewSize` with a new empty container, or with `container` (its content
    // size is the scrollable area). Null when the container already has a parent.
    static RefPtr<ScrollView> create(Size viewSize, Node* container = nullptr);

    void setViewSize(Size size);
    Size getViewSize() const { return getContentSize(); }
    Node* getContainer() const { return container_.get(); }
    // Replaces the container (the old one leaves the view); the offset goes back to (0, 0).
    void setContainer(Node* container);
    void setContainerSize(Size size);
    Size getContainerSize() const;

    // The axes a finger can move the content along. Virtual: a table lays its cells out
    // anew when the direction changes.
    virtual void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }
    void setBounceable(bool bounceable);
    bool isBounceable() const { return bounceable_; }
    void setDecelerationEnabled(bool enabled) { decelerationEnabled_ = enabled; }
    bool isDecelerationEnabled() const { return decelerationEnabled_; }
    void setClippingToBounds(bool clipping) { clipping_ = clipping; }
    bool isClippingToBounds() const { return clipping_; }

    // Moves the content at once, or over ANIMATION_DURATION with an ease-out.
    void setContentOffset(Vec2 offset, bool animated = false);
    // Moves the content over `seconds` of game time with an ease-out (at once when
    // `seconds` ≤ 0), replacing any animation or deceleration in progress.
    void setContentOffsetInDuration(Vec2 offset, float seconds);
    Vec2 getContentOffset() const;
    // Stops animations, deceleration and springing back where the content is now.
    void stopAnimatedScroll();
    // The content moves by itself (animation, deceleration or springing back).
    bool isScrolling() const { return animating_ || decelerating_; }
    // A finger is down on the view / that finger has moved far enough to drag.
    bool isTouching() const { return touch_ != nullptr; }
    bool isDragging() const { return dragging_; }

    Vec2 getMinContainerOffset() const;
    Vec2 getMaxContainerOffset() const;
    // `offset` brought within the ends.
    Vec2 clampOffset(Vec2 offset) const;

    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void onEnter() override;
    void onExit() override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

    // Public for the create helpers; use create().
    ScrollView() = default;

protected:
    bool initWithViewSize(Size viewSize, Node* container);
    // After every change of the offset (and of the view or container size), before the
    // delegate hears of it.
    virtual void onScroll() {}
    // The finger lifted after a drag; `velocity` is its speed along the allowed axes in
    // design units per second of game time. By default the content decelerates, or
    // springs back when it rests past an end.
    virtual void onDragEnded(Vec2 velocity);
    // The finger lifted without dragging, or the touch was cancelled: the content is to
    // come to rest. By default it springs back when past an end and nothing else moves it.
    virtual void settle();
    // Springs back within the ends over BOUNCE_DURATION when past one.
    void bounceBackIfNeeded();
    // The offset when the finger landed.
    Vec2 getTouchStartOffset() const { return touchStartOffset_; }
    // The finger this view follows.
    bool isTrackedTouch(const Touch* touch) const { return touch && touch == touch_.get(); }
    // The point of a touch in the view's own space.
    Vec2 touchLocationInView(const Touch* touch) const;
    bool isInsideViewport(const Touch* touch) const;

    static const char* const STEP_KEY;

private:
    void step(float dt);
    void applyOffset(Vec2 offset);
    void stopTracking();
    Vec2 measureVelocity() const;
    Vec2 allowedAxes() const;

    RefPtr<Node> container_;
    Direction direction_ = Direction::BOTH;
    bool bounceable_ = true;
    bool decelerationEnabled_ = true;
    bool clipping_ = true;
    ScrollViewDelegate* delegate_ = nullptr;

    // The finger.
    RefPtr<Touch> touch_;
    bool dragging_ = false;
    Vec2 touchStartOffset_;
    struct Sample {
        double time;
        Vec2 offset;
    };
    std::deque<Sample> samples_;

    // Movement by itself.
    double clock_ = 0; // game seconds this view has been updated for
    bool animating_ = false;
    Vec2 animationFrom_, animationTo_;
    float animationDuration_ = 0, animationElapsed_ = 0;
    bool decelerating_ = false;
    Vec2 velocity_;
};

} // namespace engine
