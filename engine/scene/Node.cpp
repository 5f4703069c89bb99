/*
 * Implements the tree that scenes are built from: placement, cascaded colour and opacity, child
 * order, entering and leaving the stage, and drawing. Geometry setters just mark the local matrix
 * stale, and it is rebuilt when next asked for; child order is likewise sorted on demand.
 * addChild() links a child, gives it the cascaded appearance and enters it if this node is on
 * stage, while detachChild() undoes that. Actions, schedules and listeners live in the director's
 * managers under this node as target, so the lifecycle methods pause, resume and remove them
 * there.
 */
#include "engine/scene/Node.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float DEG_TO_RAD = 3.14159265358979f / 180.f;
} // namespace

RefPtr<Node> Node::create()
{
    return createWith<Node>();
}

// The managers are fetched once and kept as raw pointers, so they must outlive the node; the
// director that owns them is never destroyed.
Node::Node()
    : scheduler_(Director::getInstance()->getScheduler()),
      actionManager_(Director::getInstance()->getActionManager()),
      dispatcher_(Director::getInstance()->getEventDispatcher())
{
}

Node::~Node()
{
    // A child may outlive its parent through another RefPtr and must not keep a pointer to it.
    for (auto& child : children_)
        child->parent_ = nullptr;
    // The managers know this node by its address, so nothing may stay registered under it once it
    // is gone.
    actionManager_->removeAllActionsFromTarget(this);
    scheduler_->unscheduleAllForTarget(this);
    dispatcher_->removeEventListenersForTarget(this);
}

// --- geometry ---------------------------------------------------------------

void Node::markTransformDirty()
{
    // Only this node's matrix goes stale. The children's matrices are relative to this node and
    // stay valid.
    transformDirty_ = true;
}

void Node::setPosition(Vec2 p)
{
    position_ = p;
    markTransformDirty();
}

void Node::setAnchorPoint(Vec2 a)
{
    anchor_ = a;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const
{
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore)
{
    ignoreAnchor_ = ignore;
    markTransformDirty();
}

void Node::setContentSize(Size s)
{
    contentSize_ = s;
    markTransformDirty();
}

void Node::setScale(float s)
{
    setScale(s, s);
}

void Node::setScale(float sx, float sy)
{
    scaleX_ = sx;
    scaleY_ = sy;
    markTransformDirty();
}

void Node::setScaleX(float s)
{
    setScale(s, scaleY_);
}
void Node::setScaleY(float s)
{
    setScale(scaleX_, s);
}

void Node::setRotation(float degrees)
{
    rotation_ = degrees;
    markTransformDirty();
}

void Node::setSkew(float xDegrees, float yDegrees)
{
    skewX_ = xDegrees;
    skewY_ = yDegrees;
    markTransformDirty();
}

const AffineTransform& Node::getNodeToParentTransform() const
{
    if (!transformDirty_) return transform_;
    // Scale, then rotate clockwise, then move the anchor to the position.
    float r = -rotation_ * DEG_TO_RAD;
    // The angle is negated because y points up. At 90 degrees and scale 2 this gives a = 0, b =
    // -2, c = 2, d = 0: the node's x axis points down, a clockwise turn.
    float cr = std::cos(r), sr = std::sin(r);
    AffineTransform t;
    t.a = cr * scaleX_;
    t.b = sr * scaleX_;
    t.c = -sr * scaleY_;
    t.d = cr * scaleY_;
    if (skewX_ != 0 || skewY_ != 0) {
        AffineTransform skew{1, std::tan(skewY_ * DEG_TO_RAD), std::tan(skewX_ * DEG_TO_RAD), 1, 0, 0};
        // Multiplied on the right, the skew acts in the node's own space, before scale and
        // rotation. It has to come before the offset is computed, or the anchor would miss the
        // position.
        t = t * skew;
    }
    Vec2 anchor = getAnchorPointInPoints();
    // The offset is where the matrix so far sends the anchor. In the example above, with size 100
    // × 50 and anchor (0.5, 0.5), the point (50, 25) goes to (50, -100); position (200, 200) then
    // gives a translation of (150, 300), which puts the anchor exactly on the position.
    Vec2 offset =
        ignoreAnchor_ ? Vec2() : Vec2(t.a * anchor.x + t.c * anchor.y, t.b * anchor.x + t.d * anchor.y);
    t.tx = position_.x - offset.x;
    t.ty = position_.y - offset.y;
    transform_ = t;
    transformDirty_ = false;
    return transform_;
}

AffineTransform Node::getNodeToWorldTransform() const
{
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor is multiplied on the left, up to the root. The product is not cached, so the
    // cost grows with the node's depth.
    for (Node* p = parent_; p; p = p->parent_)
        t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const
{
    return convertToNodeSpace(touch->getLocation());
}

Rect Node::getBoundingBox() const
{
    // Covers this node's content rectangle alone; children reaching beyond it do not count.
    return getNodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- appearance -------------------------------------------------------------

void Node::setOpacity(uint8_t opacity)
{
    opacity_ = opacity;
    // Without a parent that cascades, 255 stands for a fully opaque parent and leaves the node's
    // own value unchanged.
    updateDisplayedOpacity(parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity)
{
    // The product is computed as int, so it cannot overflow a byte, and the division rounds down:
    // 128 under a parent at 128 gives 16384 / 255 = 64.
    displayedOpacity_ = uint8_t(opacity_ * parentOpacity / 255);
    onColorOrOpacityChanged();
    if (cascadeOpacity_)
        for (auto& child : children_)
            child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setColor(Color3B color)
{
    color_ = color;
    updateDisplayedColor(parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : Color3B::WHITE);
}

void Node::updateDisplayedColor(Color3B parent)
{
    // Each channel is scaled like opacity, so white from the parent changes nothing, and 200 under
    // 100 gives 78.
    displayedColor_ = Color3B(uint8_t(color_.r * parent.r / 255), uint8_t(color_.g * parent.g / 255),
                              uint8_t(color_.b * parent.b / 255));
    onColorOrOpacityChanged();
    if (cascadeColor_)
        for (auto& child : children_)
            child->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeOpacityEnabled(bool on)
{
    cascadeOpacity_ = on;
    // Switching off recomputes the children as if under an opaque parent; otherwise they would
    // keep the last value passed down.
    for (auto& child : children_)
        child->updateDisplayedOpacity(on ? displayedOpacity_ : 255);
}

void Node::setCascadeColorEnabled(bool on)
{
    cascadeColor_ = on;
    for (auto& child : children_)
        child->updateDisplayedColor(on ? displayedColor_ : Color3B::WHITE);
}

// --- tree -------------------------------------------------------------------

void Node::setLocalZOrder(int z)
{
    zOrder_ = z;
    // The parent sorts when its order is next needed, so changing many children costs one sort.
    if (parent_) parent_->childrenDirty_ = true;
}

void Node::addChild(Node* child)
{
    // A null child gets placeholder values here and is turned away by the three-argument overload.
    addChild(child, child ? child->zOrder_ : 0);
}

void Node::addChild(Node* child, int zOrder)
{
    addChild(child, zOrder, child ? child->tag_ : -1);
}

void Node::addChild(Node* child, int zOrder, int tag)
{
    assert(child && !child->parent_ && "a node has one parent");
    // Where asserts are compiled out, a null child or one that already has a parent is ignored.
    if (!child || child->parent_) return;
#ifndef NDEBUG
    for (Node* p = this; p; p = p->parent_)
        assert(p != child && "a node cannot be its own descendant");
#endif
    child->zOrder_ = zOrder;
    child->tag_ = tag;
    child->parent_ = this;
    // Numbers are not reused on removal, so a child removed and added again comes after its
    // siblings of equal z.
    child->arrival_ = nextArrival_++;
    children_.push_back(child);
    childrenDirty_ = true;
    // Set before the enter calls, so that onEnter() already sees the cascaded values.
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::WHITE);
    // Off stage nothing is called; the child enters later, together with this node.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::detachChild(size_t index, bool cleanup)
{
    RefPtr<Node> child = children_[index]; // alive until this returns
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the actions and schedules stay registered, paused by onExit(), and go on
    // when the node enters a stage again.
    if (cleanup) child->cleanup();
    // The exit call-backs may have changed the children (even removed this one): look
    // the child up again rather than trusting the index.
    if (child->parent_ != this) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
}

void Node::removeChild(Node* child, bool cleanup)
{
    // A node that is not a child of this one is ignored.
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return detachChild(i, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup)
{
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::reorderChild(Node* child, int zOrder)
{
    assert(child && child->parent_ == this);
    if (child && child->parent_ == this) child->setLocalZOrder(zOrder);
}

void Node::removeAllChildren(bool cleanup)
{
    // Taken from the back, so the remaining children need not shift. The size is read anew each
    // time because exit call-backs may change the list.
    while (!children_.empty())
        detachChild(children_.size() - 1, cleanup);
}

void Node::removeFromParent(bool cleanup)
{
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::sortChildrenIfNeeded() const
{
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
        // Arrival has to be compared explicitly, since the stable sort alone would keep the
        // vector's present order. A child moved from z 0 to 5 and back thus returns to its old
        // place among its equals.
        return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

const std::vector<RefPtr<Node>>& Node::getChildren() const
{
    sortChildrenIfNeeded();
    return children_;
}

Node* Node::getChildByTag(int tag) const
{
    // Searches the direct children in their present order and returns the first match; deeper
    // descendants are not looked at.
    for (auto& child : children_)
        if (child->tag_ == tag) return child.get();
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    for (auto& child : children_)
        if (child->name_ == name) return child.get();
    return nullptr;
}

// --- lifecycle --------------------------------------------------------------

void Node::onEnter()
{
    // Set before the children are visited: a child added by one of their call-backs is entered by
    // addChild() itself, and since it is not in the copy, it is not entered twice.
    running_ = true;
    // Iterate over a copy: a child's onEnter may add or remove siblings.
    auto children = getChildren();
    for (auto& child : children)
        if (child->parent_ == this) child->onEnter();
    // Comes after the children have entered. It also ends a pause() made by hand before the node
    // came on stage.
    resume();
}

void Node::onEnterTransitionDidFinish()
{
    auto children = getChildren();
    for (auto& child : children)
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart()
{
    auto children = getChildren();
    for (auto& child : children)
        if (child->parent_ == this) child->onExitTransitionDidStart();
}

void Node::onExit()
{
    pause();
    // Cleared before the children leave, so that a child added by their exit call-backs is not
    // entered.
    running_ = false;
    auto children = getChildren();
    for (auto& child : children)
        if (child->parent_ == this) child->onExit();
}

void Node::cleanup()
{
    // Event listeners are left registered here; the destructor removes them.
    stopAllActions();
    unscheduleAllCallbacks();
    auto children = children_;
    for (auto& child : children)
        child->cleanup();
}

// --- actions ----------------------------------------------------------------

Action* Node::runAction(Action* action)
{
    assert(action);
    // Off stage the action is added paused and begins once onEnter() resumes this node.
    actionManager_->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions()
{
    actionManager_->removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action)
{
    actionManager_->removeAction(action);
}
void Node::stopActionByTag(int tag)
{
    actionManager_->removeActionByTag(tag, this);
}
void Node::stopAllActionsByTag(int tag)
{
    actionManager_->removeAllActionsByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const
{
    return actionManager_->getActionByTag(tag, this);
}
size_t Node::getNumberOfRunningActions() const
{
    return actionManager_->getNumberOfRunningActionsInTarget(this);
}

// --- schedules --------------------------------------------------------------

void Node::scheduleUpdate()
{
    scheduler_->scheduleUpdate(this, !running_);
}
void Node::unscheduleUpdate()
{
    scheduler_->unscheduleUpdate(this);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key)
{
    scheduler_->schedule(std::move(callback), this, interval, repeat, delay, !running_, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key)
{
    schedule(std::move(callback), interval, REPEAT_FOREVER, 0, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key)
{
    // Interval 0 with no repeats makes a single call once the delay is over.
    schedule(std::move(callback), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key)
{
    scheduler_->unschedule(key, this);
}
bool Node::isScheduled(const std::string& key) const
{
    return scheduler_->isScheduled(key, this);
}
void Node::unscheduleAllCallbacks()
{
    scheduler_->unscheduleAllForTarget(this);
}

void Node::pause()
{
    // Acts on this node alone; a whole subtree is paused on leaving the stage because onExit()
    // reaches every child.
    scheduler_->pauseTarget(this);
    actionManager_->pauseTarget(this);
    dispatcher_->pauseEventListenersForTarget(this);
}

void Node::resume()
{
    scheduler_->resumeTarget(this);
    actionManager_->resumeTarget(this);
    dispatcher_->resumeEventListenersForTarget(this);
}

// --- drawing ----------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform)
{
    // An invisible node hides its whole subtree, whatever the children's own flags say.
    if (!visible_) return;
    AffineTransform world = parentTransform * getNodeToParentTransform();
    // The loops below rely on the order: they split the children at the first one whose z is not
    // negative.
    sortChildrenIfNeeded();
    // Hold the children while drawing: a draw call-back may change the tree.
    size_t i = 0;
    // The index carries over to the second loop. With z values -2, -1, 0 and 3, two children are
    // drawn, then this node at i = 2, then the other two. The size is checked on each round, so a
    // shrinking list does not run past its end.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) {
        RefPtr<Node> child = children_[i];
        child->visit(renderer, world);
    }
    draw(renderer, world);
    for (; i < children_.size(); ++i) {
        RefPtr<Node> child = children_[i];
        child->visit(renderer, world);
    }
}

void Node::onViewResized()
{
    // A copy: a child may rebuild its part of the tree.
    std::vector<RefPtr<Node>> children = children_;
    // The copy also keeps alive a child that is removed during the loop, and that child is still
    // told.
    for (const RefPtr<Node>& child : children)
        child->onViewResized();
}

} // namespace engine
