/*
 * Cycles through a list of menu items, keeping one of them in the tree. items_ owns them and
 * shown_ points to the one that is a child; changes of choice go through show(), which needs a
 * valid index.
 */
#include "engine/ui/MenuItemToggle.h"

#include <algorithm>

namespace engine {

RefPtr<MenuItemToggle> MenuItemToggle::create(const std::vector<RefPtr<MenuItem>>& items, Callback callback)
{
    if (items.empty() ||
        std::any_of(items.begin(), items.end(), [](const RefPtr<MenuItem>& i) { return !i; }))
        return nullptr;
    auto toggle = createWith<MenuItemToggle>();
    if (!toggle) return nullptr;
    toggle->setCallback(std::move(callback));
    for (auto& item : items)
        toggle->addSubItem(item);
    return toggle;
}

void MenuItemToggle::addSubItem(MenuItem* item)
{
    if (!item) return;
    if (item->getParent()) item->removeFromParent(false);
    // Items off the tree follow the toggle's enabled state too, so they are right when their turn
    // comes.
    item->setEnabled(isEnabled());
    items_.emplace_back(item);
    if (items_.size() == 1) show(0);
}

MenuItem* MenuItemToggle::getSelectedItem() const
{
    return index_ < items_.size() ? items_[index_].get() : nullptr;
}

void MenuItemToggle::setSelectedIndex(size_t index)
{
    if (index < items_.size()) show(index);
}

void MenuItemToggle::show(size_t index)
{
    index_ = index;
    MenuItem* next = items_[index].get();
    if (next != shown_) {
        if (shown_) {
            // Deselected before it leaves, so a label item does not come back later still
            // enlarged.
            if (shown_->isSelected()) shown_->unselected();
            removeChild(shown_);
        }
        shown_ = next;
        addChild(shown_);
    }
    setContentSize(fitChild(shown_));
    // Comes after the fit, so the growth of a newly shown label item does not enter the toggle's
    // size.
    if (isSelected() && !shown_->isSelected()) shown_->selected();
}

void MenuItemToggle::activate()
{
    if (!isEnabled() || items_.empty()) return;
    // Steps before the call-back runs, so that sees the new index. With three items, index 2 gives
    // (2 + 1) % 3 = 0.
    show((index_ + 1) % items_.size());
    MenuItem::activate();
}

void MenuItemToggle::selected()
{
    MenuItem::selected();
    if (shown_) shown_->selected();
}

void MenuItemToggle::unselected()
{
    MenuItem::unselected();
    if (shown_) shown_->unselected();
}

void MenuItemToggle::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    for (auto& item : items_)
        item->setEnabled(enabled);
}

} // namespace engine
