#pragma once

#include "engine/ui/MenuItem.h"

#include <vector>

namespace engine {

// A menu item that shows one of several sub-items (on / off, a choice of three) and
// steps to the next one, wrapping round, each time it is activated; then its call-back
// runs with the toggle itself, which tells the new state by getSelectedIndex(). The
// sub-items' own call-backs are not run. Only the shown sub-item is a child; the toggle
// takes its size and forwards selection and enabling to the sub-items.
class MenuItemToggle : public MenuItem {
public:
    // Null without sub-items (or when one is null).
    static RefPtr<MenuItemToggle> create(const std::vector<RefPtr<MenuItem>>& items, Callback callback = {});

    void addSubItem(MenuItem* item);
    const std::vector<RefPtr<MenuItem>>& getSubItems() const { return items_; }
    size_t getSelectedIndex() const { return index_; }
    // Shows sub-item `index` without running the call-back; an index past the end is
    // ignored.
    void setSelectedIndex(size_t index);
    MenuItem* getSelectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    // Public for the create helpers; use create().
    MenuItemToggle() = default;

private:
    void show(size_t index);

    std::vector<RefPtr<MenuItem>> items_;
    size_t index_ = 0;
    MenuItem* shown_ = nullptr;
};

} // namespace engine
