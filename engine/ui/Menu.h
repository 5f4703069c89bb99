#pragma once

#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/ui/MenuItem.h"

#include <initializer_list>
#include <vector>

namespace engine {

// A layer that makes its menu items pressable. Like every layer it is placed by its
// bottom-left corner, so a menu at (0, 0) puts its items at their own positions in the
// menu's parent's space; a menu at (x, y) shifts them all by (x, y).
//
// Touch: one one-by-one listener at the menu's scene-graph priority that swallows what
// it claims. A finger that lands on an enabled, visible item (a direct child; the
// topmost one where items overlap) is claimed and selects that item; moving off the
// item unselects it and moving back on selects it again; lifting the finger on the item
// unselects and then activates it (its call-back runs once, with the item). A touch
// that lands on no item is not claimed and goes on to the listeners below. A cancelled
// touch only unselects. The menu follows one finger at a time. A disabled or hidden
// menu claims nothing.
//
// Items are added with addChild (anything else added is drawn but not pressable).
class Menu : public Layer {
public:
    static RefPtr<Menu> create();
    static RefPtr<Menu> create(std::initializer_list<MenuItem*> items);
    static RefPtr<Menu> createWithItems(const std::vector<RefPtr<MenuItem>>& items);

    void addItem(MenuItem* item) { addChild(item); }

    // A disabled menu ignores touches; disabling it while a finger is on an item
    // unselects that item, and lifting the finger then activates nothing.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // The item the finger is on, or null.
    MenuItem* getSelectedItem() const { return selected_.get(); }
    // The topmost enabled, visible item under a point of the world (design units), or null.
    MenuItem* getItemAt(Vec2 worldPoint) const;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void onExit() override;

    // Public for the create helpers; use create().
    Menu() = default;
    bool init() override;

private:
    // The finger's item when it is still one of ours.
    MenuItem* trackedItem() const;
    void finishTouch(bool activate);

    bool enabled_ = true;
    RefPtr<Touch> touch_;
    RefPtr<MenuItem> tracked_;
    RefPtr<MenuItem> selected_;
};

} // namespace engine
