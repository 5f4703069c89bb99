/*
 * Moves a container node behind a clipped viewport, following a finger, a timed animation or a
 * glide. Touch handlers track one finger and record offsets in samples_; lifting it turns these
 * into a velocity for onDragEnded(), or calls settle() when there was no drag. step(), scheduled
 * on entering the tree, advances clock_ and then the animation or the glide, the animation first.
 * Movement goes through applyOffset(), which calls onScroll() and then the delegate. Subclasses
 * steer where the content rests by overriding the two hooks.
 */
#include "engine/ui/ScrollView.h"

#include "engine/actions/Ease.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/ui/HitTest.h"

#include <cmath>

namespace engine {

// The key by which onEnter() finds out whether the step is still scheduled.
const char* const ScrollView::STEP_KEY = "engine.ScrollView.step";

namespace {
// A step counts as the end of a timed movement within a microsecond of it, as the
// scheduler's timers do: 30 steps of 1/60 s make 0.5 s.
constexpr float TIME_EPSILON = 1e-6f;
// Samples of the finger older than this are of no use for its speed.
constexpr double SAMPLE_LIFETIME = 0.5;
} // namespace

RefPtr<ScrollView> ScrollView::create(Size viewSize, Node* container)
{
    RefPtr<ScrollView> view(new ScrollView);
    return view->initWithViewSize(viewSize, container) ? view : nullptr;
}

bool ScrollView::initWithViewSize(Size viewSize, Node* container)
{
    if (!Layer::init()) return false;
    if (container && container->getParent()) return false;
    setContentSize(viewSize);
    // From here on container_ is not null, which the offset and size methods rely on. This call
    // already runs the virtual onScroll(), before a subclass has done any setup that follows this
    // init.
    setContainer(container ? container : Node::create().get());
    setTouchMode(TouchMode::ONE_BY_ONE);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    return true;
}

// --- geometry ------------------------------------------------------------------

void ScrollView::setViewSize(Size size)
{
    // The offset is left where it was, even if it now lies past an end, and the delegate is not
    // told.
    setContentSize(size);
    onScroll();
}

void ScrollView::setContainer(Node* container)
{
    // Ignoring null keeps the view from ever losing its container.
    if (!container || container == container_.get()) return;
    stopAnimatedScroll();
    if (container_) removeChild(container_);
    if (container->getParent()) container->removeFromParent(false);
    container_ = container;
    // The offset is the container's bottom-left corner, whatever its anchor.
    container_->setIgnoreAnchorPointForPosition(true);
    container_->setPosition(Vec2());
    addChild(container_);
    onScroll();
}

void ScrollView::setContainerSize(Size size)
{
    container_->setContentSize(size);
    onScroll();
}

Size ScrollView::getContainerSize() const
{
    return container_->getContentSize();
}

void ScrollView::setDirection(Direction direction)
{
    direction_ = direction;
}

void ScrollView::setBounceable(bool bounceable)
{
    bounceable_ = bounceable;
    if (!bounceable_) applyOffset(clampOffset(getContentOffset()));
}

// For a view 480 high, a container 1000 high gives y from -520 to 0, while one 200 high gives 280
// for both ends, which pins it to the top. The minimum thus never exceeds the maximum, as
// std::clamp requires in clampOffset().
Vec2 ScrollView::getMinContainerOffset() const
{
    Size view = getViewSize(), content = getContainerSize();
    // A short container keeps its top edge at the top of the view.
    return {std::min(0.f, view.width - content.width), view.height - content.height};
}

Vec2 ScrollView::getMaxContainerOffset() const
{
    Size view = getViewSize(), content = getContainerSize();
    return {0, std::max(0.f, view.height - content.height)};
}

Vec2 ScrollView::clampOffset(Vec2 offset) const
{
    Vec2 lo = getMinContainerOffset(), hi = getMaxContainerOffset();
    return {std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y)};
}

// Factors for a movement: 0 cancels an axis, 1 lets it through.
Vec2 ScrollView::allowedAxes() const
{
    switch (direction_) {
    case Direction::HORIZONTAL:
        return {1, 0};
    case Direction::VERTICAL:
        return {0, 1};
    case Direction::BOTH:
        break;
    }
    return {1, 1};
}

// --- offset --------------------------------------------------------------------

Vec2 ScrollView::getContentOffset() const
{
    return container_->getPosition();
}

void ScrollView::applyOffset(Vec2 offset)
{
    // An unchanged offset is not reported, so the delegate hears real movement only.
    if (offset == getContentOffset()) return;
    container_->setPosition(offset);
    // onScroll() or the delegate may drop the last other reference to the view.
    RefPtr<ScrollView> keep(this);
    onScroll();
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

void ScrollView::setContentOffset(Vec2 offset, bool animated)
{
    if (animated) return setContentOffsetInDuration(offset, ANIMATION_DURATION);
    stopAnimatedScroll();
    applyOffset(bounceable_ ? offset : clampOffset(offset));
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float seconds)
{
    stopAnimatedScroll();
    if (!bounceable_) offset = clampOffset(offset);
    if (seconds <= 0) return applyOffset(offset);
    // Nothing moves yet: the next step() makes the first move from the offset recorded here.
    animating_ = true;
    animationFrom_ = getContentOffset();
    animationTo_ = offset;
    animationDuration_ = seconds;
    animationElapsed_ = 0;
}

void ScrollView::stopAnimatedScroll()
{
    // Leaves the offset and the tracked finger alone, so a drag can go on after it.
    animating_ = false;
    decelerating_ = false;
    velocity_ = Vec2();
}

void ScrollView::bounceBackIfNeeded()
{
    Vec2 offset = getContentOffset();
    Vec2 inside = clampOffset(offset);
    if (inside != offset) setContentOffsetInDuration(inside, BOUNCE_DURATION);
}

// --- time ----------------------------------------------------------------------

void ScrollView::onEnter()
{
    Layer::onEnter();
    // Leaving a tree with cleanup drops the schedule: take it up again.
    if (!isScheduled(STEP_KEY)) schedule([this](float dt) { step(dt); }, 0, STEP_KEY);
}

void ScrollView::onExit()
{
    // A finger still down is forgotten without settling. An animation or glide keeps its state and
    // goes on with the first step after the view enters again.
    stopTracking();
    Layer::onExit();
}

void ScrollView::step(float dt)
{
    clock_ += dt;
    if (animating_) {
        animationElapsed_ += dt;
        if (animationElapsed_ >= animationDuration_ - TIME_EPSILON) {
            // Cleared before the offset is applied, so a delegate that starts a new animation from
            // its callback does not have it cancelled. The target itself is applied, which leaves
            // no rounding error from the curve.
            animating_ = false;
            applyOffset(animationTo_);
        } else {
            float t = easing::sineOut(animationElapsed_ / animationDuration_);
            applyOffset(animationFrom_ + (animationTo_ - animationFrom_) * t);
        }
        return;
    }
    if (!decelerating_) return;

    // Scales the per-frame factors to the step length: a step of 1/30 s counts as 2 frames and
    // leaves 0.95 × 0.95 = 0.9025 of the speed.
    float frames = dt * 60;
    Vec2 offset = getContentOffset() + velocity_ * dt;
    Vec2 inside = clampOffset(offset);
    if (!bounceable_) {
        // Only the axis that hit its end stops; the other glides on.
        if (inside.x != offset.x) velocity_.x = 0;
        if (inside.y != offset.y) velocity_.y = 0;
        offset = inside;
    } else {
        float brake = std::pow(OVERSCROLL_BRAKE_PER_FRAME, frames);
        // Past an end this comes on top of the normal slowing, so an axis keeps 0.6 × 0.95 = 0.57
        // of its speed per frame.
        if (inside.x != offset.x) velocity_.x *= brake;
        if (inside.y != offset.y) velocity_.y *= brake;
    }
    velocity_ *= std::pow(DECELERATION_PER_FRAME, frames);
    // At 60 steps a second, a glide starting at 600 units per second falls below 15 after 72
    // steps.
    bool stopping = velocity_.length() < STOP_SPEED;
    if (stopping) {
        decelerating_ = false;
        velocity_ = Vec2();
    }
    RefPtr<ScrollView> keep(this);
    applyOffset(offset);
    // Asked again because the callbacks in applyOffset() may have started a movement of their own,
    // which must not be replaced by the spring back.
    if (stopping && !isScrolling()) bounceBackIfNeeded();
}

// --- fingers -------------------------------------------------------------------

Vec2 ScrollView::touchLocationInView(const Touch* touch) const
{
    return convertToNodeSpace(touch->getLocation());
}

bool ScrollView::isInsideViewport(const Touch* touch) const
{
    Size view = getViewSize();
    return Rect(0, 0, view.width, view.height).containsPoint(touchLocationInView(touch));
}

bool ScrollView::onTouchBegan(Touch* touch, Event*)
{
    if (!isNodeShown(this) || !isInsideViewport(touch)) return false;
    if (touch_) {
        // A finger we follow that the dispatcher no longer knows ended without telling
        // us (our listener was switched off meanwhile): forget it.
        if (getEventDispatcher()->getActiveTouch(touch_->getId()) == touch_.get()) return false;
        stopTracking();
    }
    stopAnimatedScroll();
    touch_ = touch;
    dragging_ = false;
    touchStartOffset_ = getContentOffset();
    samples_.clear();
    // The landing offset is the first sample, so even a drag with a single move has something to
    // measure from.
    samples_.push_back({clock_, touchStartOffset_});
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*)
{
    if (touch != touch_.get()) return;
    Vec2 axes = allowedAxes();
    Vec2 now = touchLocationInView(touch);
    Vec2 delta;
    if (!dragging_) {
        Vec2 start = convertToNodeSpace(touch->getStartLocation());
        Vec2 moved = now - start;
        // Travel counts along the allowed axes only: a vertical swipe over a horizontal view never
        // becomes a drag, however long.
        if (Vec2(moved.x * axes.x, moved.y * axes.y).length() <= DRAG_THRESHOLD) return;
        dragging_ = true;
        // Whatever moved the content since the finger landed gives way to the finger.
        stopAnimatedScroll();
        // The first move covers the whole way from the landing point, so the content catches up
        // with the finger instead of lagging by the threshold.
        delta = moved;
    } else {
        delta = now - convertToNodeSpace(touch->getPreviousLocation());
    }
    delta = Vec2(delta.x * axes.x, delta.y * axes.y);

    Vec2 offset = getContentOffset();
    Vec2 lo = getMinContainerOffset(), hi = getMaxContainerOffset();
    if (bounceable_) {
        // Past an end the content follows at half the finger's speed: it feels held.
        auto resist = [](float value, float d, float low, float high) {
            // Judged by the offset before the move: with the end at 0, a pull of 10 from -4 goes
            // the full way to 6, and the next pull of 10 adds 5.
            bool outward = (value >= high && d > 0) || (value <= low && d < 0);
            return outward ? d * 0.5f : d;
        };
        delta = Vec2(resist(offset.x, delta.x, lo.x, hi.x), resist(offset.y, delta.y, lo.y, hi.y));
        offset += delta;
    } else {
        offset = clampOffset(offset + delta);
    }
    samples_.push_back({clock_, offset});
    // Two samples are kept whatever their age, so a slow drag still has a reference.
    while (samples_.size() > 2 && clock_ - samples_.front().time > SAMPLE_LIFETIME)
        samples_.pop_front();
    applyOffset(offset);
}

// Measures the content's speed rather than the finger's, so a pull past an end counts at its
// halved rate. Lifting at 1.16 s with samples at 1.00, 1.05 and 1.15 s uses the one at 1.05, the
// latest at least 0.1 s old; 50 units since then give about 455 per second. If the content has
// rested for longer than the window, the reference has the present offset and the speed is zero.
Vec2 ScrollView::measureVelocity() const
{
    if (samples_.empty()) return {};
    // The latest sample at least a window old, or the oldest there is.
    const Sample* reference = &samples_.front();
    for (const Sample& s : samples_)
        if (clock_ - s.time >= VELOCITY_WINDOW) reference = &s;
    // A finger that did all its moving between two steps moved within one frame.
    double elapsed = std::max(clock_ - reference->time, Director::getInstance()->getAnimationInterval());
    Vec2 travelled = getContentOffset() - reference->offset;
    return travelled / float(elapsed);
}

void ScrollView::onTouchEnded(Touch* touch, Event*)
{
    if (touch != touch_.get()) return;
    bool dragged = dragging_;
    // Must come before stopTracking(), which clears the samples.
    Vec2 velocity = dragged ? measureVelocity() : Vec2();
    stopTracking();
    if (dragged)
        onDragEnded(velocity);
    else
        settle();
}

void ScrollView::onTouchCancelled(Touch* touch, Event*)
{
    if (touch != touch_.get()) return;
    // A cancelled drag passes on no velocity, so the content settles instead of gliding.
    stopTracking();
    settle();
}

// touchStartOffset_ is kept, since onDragEnded() runs after this and may still ask for it.
void ScrollView::stopTracking()
{
    touch_.reset();
    dragging_ = false;
    samples_.clear();
}

void ScrollView::onDragEnded(Vec2 velocity)
{
    // A glide that begins past an end is allowed: step() brakes it and springs it back once it is
    // slow.
    if (decelerationEnabled_ && velocity.length() >= STOP_SPEED) {
        decelerating_ = true;
        velocity_ = velocity;
        return;
    }
    bounceBackIfNeeded();
}

void ScrollView::settle()
{
    // A movement started from code while the finger was down is left to finish.
    if (!isScrolling()) bounceBackIfNeeded();
}

// --- drawing -------------------------------------------------------------------

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentTransform)
{
    if (!isVisible()) return;
    if (!clipping_) return Layer::visit(renderer, parentTransform);
    AffineTransform world = parentTransform * getNodeToParentTransform();
    Size view = getViewSize();
    renderer.pushClipRect(world.applyToRect(Rect(0, 0, view.width, view.height)));
    // Takes the parent's transform, not `world`, which already includes this node's own and serves
    // the clip rectangle alone. The push and pop must stay paired around this call, or the clip
    // would reach nodes drawn later.
    Layer::visit(renderer, parentTransform);
    renderer.popClipRect();
}

} // namespace engine
