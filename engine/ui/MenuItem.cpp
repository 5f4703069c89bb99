/*
 * Keeps an item's enabled and selected state, runs its call-back and lines up child pictures with
 * its origin.
 */
#include "engine/ui/MenuItem.h"

namespace engine {

RefPtr<MenuItem> MenuItem::create(Callback callback)
{
    auto item = createWith<MenuItem>();
    if (item) item->setCallback(std::move(callback));
    return item;
}

MenuItem::MenuItem()
{
    setAnchorPoint({0.5f, 0.5f});
}

void MenuItem::activate()
{
    if (!enabled_ || !callback_) return;
    RefPtr<MenuItem> keep(this);
    // A copy: the call-back may replace itself.
    Callback callback = callback_;
    callback(this);
}

void MenuItem::selected()
{
    selected_ = true;
}

void MenuItem::unselected()
{
    selected_ = false;
}

void MenuItem::setEnabled(bool enabled)
{
    enabled_ = enabled;
}

Size MenuItem::fitChild(Node* child)
{
    if (!child) return {};
    // At position zero the box origin is the shift caused by anchor, scale and rotation; an origin
    // of (-20, -10) then puts the child at (20, 10).
    child->setPosition(Vec2());
    Rect box = child->getBoundingBox();
    child->setPosition(-box.origin);
    return box.size;
}

} // namespace engine
