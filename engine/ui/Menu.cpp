/*
 * Turns one finger's touch into selection and activation of a menu item. onTouchBegan stores the
 * touch and the item under it; the later handlers ignore other touches, and moving or lifting
 * compares that item with what getItemAt finds now. tracked_ is kept for the whole touch, while
 * selected_ is set only while the item shows as pressed. Lifting, cancelling and leaving the stage
 * all end in finishTouch.
 */
#include "engine/ui/Menu.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/ui/HitTest.h"

namespace engine {

RefPtr<Menu> Menu::create()
{
    return createWith<Menu>();
}

RefPtr<Menu> Menu::create(std::initializer_list<MenuItem*> items)
{
    auto menu = create();
    if (!menu) return nullptr;
    for (MenuItem* item : items)
        if (item) menu->addChild(item);
    return menu;
}

RefPtr<Menu> Menu::createWithItems(const std::vector<RefPtr<MenuItem>>& items)
{
    auto menu = create();
    if (!menu) return nullptr;
    for (auto& item : items)
        if (item) menu->addChild(item);
    return menu;
}

bool Menu::init()
{
    if (!Layer::init()) return false;
    setTouchMode(TouchMode::ONE_BY_ONE);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

MenuItem* Menu::getItemAt(Vec2 worldPoint) const
{
    Vec2 local = convertToNodeSpace(worldPoint);
    const auto& children = getChildren();
    // Drawn last is on top.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        // Children that are not items, and hidden or disabled items, are passed over, so an item
        // beneath them can still be hit.
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(local)) return item;
    }
    return nullptr;
}

MenuItem* Menu::trackedItem() const
{
    // An item removed from the menu during the touch no longer counts, though tracked_ still holds
    // a reference to it.
    return tracked_ && tracked_->getParent() == this ? tracked_.get() : nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event*)
{
    if (!enabled_ || !isNodeShown(this)) return false;
    if (touch_) {
        // A finger we follow that the dispatcher no longer knows ended without telling
        // us (our listener was switched off meanwhile): forget it.
        if (getEventDispatcher()->getActiveTouch(touch_->getId()) == touch_.get()) return false;
        finishTouch(false);
    }
    MenuItem* item = getItemAt(touch->getLocation());
    if (!item) return false;
    touch_ = touch;
    tracked_ = item;
    selected_ = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*)
{
    if (touch != touch_.get()) return;
    MenuItem* item = trackedItem();
    if (!item || !enabled_) return;
    bool over = getItemAt(touch->getLocation()) == item;
    if (over && !selected_) {
        selected_ = item;
        item->selected();
    } else if (!over && selected_) {
        selected_.reset();
        item->unselected();
    }
}

void Menu::onTouchEnded(Touch* touch, Event*)
{
    if (touch != touch_.get()) return;
    MenuItem* item = trackedItem();
    finishTouch(item && enabled_ && isNodeShown(this) && getItemAt(touch->getLocation()) == item);
}

void Menu::onTouchCancelled(Touch* touch, Event*)
{
    if (touch == touch_.get()) finishTouch(false);
}

void Menu::finishTouch(bool activate)
{
    // The touch state is cleared before the item's functions run, so a call-back that leads back
    // here, for instance through onExit, finds no touch to finish.
    RefPtr<MenuItem> item = std::move(tracked_);
    touch_.reset();
    if (selected_) {
        selected_.reset();
        item->unselected();
    }
    if (activate && item) item->activate();
}

void Menu::setEnabled(bool enabled)
{
    enabled_ = enabled;
    // touch_ and tracked_ stay, so a menu enabled again under the same finger can select the item
    // again on the next move.
    if (!enabled && selected_) {
        RefPtr<MenuItem> item = std::move(selected_);
        item->unselected();
    }
}

void Menu::onExit()
{
    if (touch_) finishTouch(false);
    Layer::onExit();
}

} // namespace engine
