/*
 * Shows one of up to three child nodes according to the item's state. The setters pass through
 * replace(), which keeps the children in step with the slots, and then showCurrentImage() picks
 * the visible one. State changes go to MenuItem first, because the choice is made from the updated
 * state.
 */
#include "engine/ui/MenuItemSprite.h"

namespace engine {

RefPtr<MenuItemSprite> MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback)
{
    if (!normal) return nullptr;
    auto item = createWith<MenuItemSprite>();
    if (!item) return nullptr;
    item->setCallback(std::move(callback));
    item->setNormalImage(normal);
    item->setSelectedImage(selected);
    item->setDisabledImage(disabled);
    return item;
}

RefPtr<MenuItemSprite> MenuItemSprite::create(Node* normal, Node* selected, Callback callback)
{
    return create(normal, selected, nullptr, std::move(callback));
}

void MenuItemSprite::replace(RefPtr<Node>& slot, Node* image)
{
    if (image == slot.get()) return;
    // One node may serve as several images: it is a child once.
    auto heldElsewhere = [&](const Node* node) {
        // The slot's own use is discounted. With one node as both normal and selected, replacing
        // the selected image counts 2 uses against 1, so the node stays a child for the normal
        // slot.
        int uses = (normal_.get() == node) + (selected_.get() == node) + (disabled_.get() == node);
        return uses > (slot.get() == node ? 1 : 0);
    };
    if (slot && !heldElsewhere(slot)) removeChild(slot);
    bool shared = image && heldElsewhere(image);
    slot = image;
    if (!slot || shared) return;
    if (slot->getParent()) slot->removeFromParent(false);
    addChild(slot);
    fitChild(slot);
}

void MenuItemSprite::setNormalImage(Node* image)
{
    replace(normal_, image);
    // Runs even when replace() returned early, so setting the same node again takes its new size.
    setContentSize(normal_ ? normal_->getBoundingBox().size : Size());
    showCurrentImage();
}

void MenuItemSprite::setSelectedImage(Node* image)
{
    replace(selected_, image);
    showCurrentImage();
}

void MenuItemSprite::setDisabledImage(Node* image)
{
    replace(disabled_, image);
    showCurrentImage();
}

void MenuItemSprite::showCurrentImage()
{
    Node* shown = normal_.get();
    // Disabled wins over selected: a disabled item without a disabled image shows the normal one,
    // even while selected.
    if (!isEnabled()) {
        if (disabled_) shown = disabled_.get();
    } else if (isSelected() && selected_) {
        shown = selected_.get();
    }
    for (Node* image : {normal_.get(), selected_.get(), disabled_.get()})
        if (image) image->setVisible(image == shown);
}

void MenuItemSprite::selected()
{
    MenuItem::selected();
    showCurrentImage();
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    showCurrentImage();
}

void MenuItemSprite::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    showCurrentImage();
}

} // namespace engine
