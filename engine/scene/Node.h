#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class Renderer;
class Scheduler;
class Touch;

// A node of the scene graph: position in its parent's space (design units, y up), an
// anchor point as a fraction of its content size, scale, clockwise rotation in degrees,
// opacity and colour (cascaded to children), visibility, tag, z-order.
//
// Children are kept sorted by z-order, then by the order they were added; children with
// a negative z draw before their parent, the rest after it. A parent owns its children
// through RefPtr; a child's parent pointer is raw.
//
// A node runs its actions and scheduled calls, and its event listeners hear, only while
// it is "running", i.e. part of a scene on stage (between onEnter and onExit), and not
// paused. Removing a node stops its actions and schedules (cleanup); a node removed from
// inside its own action or callback stays alive until that call returns.
//
// Transform: the node's content rectangle (0, 0, width, height) is its own space; the
// anchor point of that rectangle sits at the position in the parent's space, scaled
// and rotated about the anchor. Children are placed in the node's own space.
class Node : public Ref {
public:
    static RefPtr<Node> create();
    ~Node() override;

    // --- geometry -----------------------------------------------------------
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    void setAnchorPoint(Vec2 a);
    Vec2 getAnchorPoint() const { return anchor_; }
    // Anchor in points: anchor × content size.
    Vec2 getAnchorPointInPoints() const;
    // When set, the position places the bottom-left corner of the content instead of
    // the anchor (scale and rotation then turn about that corner). Off for plain nodes;
    // scenes and layers set it.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    virtual void setContentSize(Size s);
    Size getContentSize() const { return contentSize_; }

    void setScale(float s);
    void setScale(float sx, float sy);
    void setScaleX(float s);
    void setScaleY(float s);
    // Only meaningful when x and y scale agree; returns the x scale.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, clockwise.
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    void setSkew(float xDegrees, float yDegrees);

    // --- appearance ---------------------------------------------------------
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    // Own opacity × the parent's displayed opacity when cascading is on (the default).
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(Color3B color);
    Color3B getColor() const { return color_; }
    Color3B getDisplayedColor() const { return displayedColor_; }
    void setCascadeOpacityEnabled(bool on);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool on);
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // --- tree ---------------------------------------------------------------
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return zOrder_; }

    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    void addChild(Node* child, int zOrder, int tag);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    // Moves a child to another z-order; among equal z it keeps its place of arrival.
    void reorderChild(Node* child, int zOrder);
    // Children in drawing order.
    const std::vector<RefPtr<Node>>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    Node* getParent() const { return parent_; }

    // --- transforms ---------------------------------------------------------
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 world) const { return getWorldToNodeTransform().apply(world); }
    Vec2 convertToWorldSpace(Vec2 local) const { return getNodeToWorldTransform().apply(local); }
    // The touch's location in this node's space.
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // The content rectangle in the parent's coordinates.
    Rect getBoundingBox() const;

    // --- lifecycle ----------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and scheduled calls of this node and its children.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- actions ------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- schedules ----------------------------------------------------------
    // update(dt) once per step, in the order nodes were scheduled.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) {}
    // The window was resized while this node's scene runs (Director::getViewRect() says what
    // it shows now). Passes it on to the children; nodes that hang on the screen's edges
    // override it to follow the view.
    virtual void onViewResized();
    // Calls `callback` every `interval` seconds (0 = every step), `repeat` extra times
    // after the first (REPEAT_FOREVER for ever), the first call after `delay`.
    static constexpr unsigned REPEAT_FOREVER = 0xffffffffu;
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Pauses or resumes this node's actions, schedules and event listeners (not its
    // children's). Leaving the stage pauses, entering it resumes.
    void pause();
    void resume();

    EventDispatcher* getEventDispatcher() const { return dispatcher_; }

    // --- drawing ------------------------------------------------------------
    // Draws the subtree: children with negative z, this node, the other children.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform);
    // Draws this node alone with its node-to-world transform. Plain nodes draw nothing.
    virtual void draw(Renderer& renderer, const AffineTransform& transform) {}

    // Public only so the create helpers of subclasses can reach them: use create().
    Node();
    // Set-up after construction; false makes create() return null.
    virtual bool init() { return true; }

protected:
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(Color3B parentColor);
    // Hooks for subclasses whose vertices depend on colour, opacity or size.
    virtual void onColorOrOpacityChanged() {}
    void sortChildrenIfNeeded() const;
    void markTransformDirty();

    template <class T, class... Args> static RefPtr<T> createWith(Args&&... args)
    {
        RefPtr<T> node(new T(std::forward<Args>(args)...));
        return node->init() ? node : nullptr;
    }

private:
    void detachChild(size_t index, bool cleanup);

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    float skewX_ = 0, skewY_ = 0;
    bool ignoreAnchor_ = false;

    uint8_t opacity_ = 255, displayedOpacity_ = 255;
    Color3B color_, displayedColor_;
    bool cascadeOpacity_ = true, cascadeColor_ = false;
    bool visible_ = true;
    int tag_ = -1;
    std::string name_;

    int zOrder_ = 0;
    unsigned arrival_ = 0; // order of addition, for stable z-order ties
    unsigned nextArrival_ = 0;
    mutable bool childrenDirty_ = false;
    mutable std::vector<RefPtr<Node>> children_;
    Node* parent_ = nullptr;

    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;

    bool running_ = false;

    Scheduler* scheduler_;
    ActionManager* actionManager_;
    EventDispatcher* dispatcher_;
};

} // namespace engine
