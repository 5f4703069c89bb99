#pragma once

#include "engine/scene/Node.h"

#include <functional>

namespace engine {

// Something in a menu that can be pressed: a node with a call-back, an enabled flag and
// a selected state (a finger is down on it). The call-back receives the pressed item, so
// one handler can serve several items (told apart by tag).
//
// The hit area is the item's bounding box in its parent's space, which is the menu's
// (design units, y up). Items are anchored at their centre, so an item's position is its
// middle; set another anchor to place it by a corner or an edge.
//
// The menu owns its items through the scene graph. The base item shows nothing itself:
// the derived items give it a picture and react to selection; a bare MenuItem with a
// content size is an invisible button.
class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem*)>;

    static RefPtr<MenuItem> create(Callback callback = {});

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    const Callback& getCallback() const { return callback_; }

    // Runs the call-back with this item, when enabled. The menu calls it when a finger
    // lifts on the item; the item stays alive until the call-back returns, even if the
    // call-back removes it.
    virtual void activate();
    // A finger came onto the item, or left it.
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }

    // A disabled item ignores touches and activation.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // The hit area in the parent's coordinates.
    Rect rect() const { return getBoundingBox(); }

    // Public for the create helpers; use create().
    MenuItem();

protected:
    // Places `child` so that its bounding box starts at this item's origin (whatever the
    // child's anchor, scale or rotation) and returns that box's size: how the derived
    // items lay out the pictures they hold.
    static Size fitChild(Node* child);

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

} // namespace engine
