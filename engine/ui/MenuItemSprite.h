#pragma once

#include "engine/ui/MenuItem.h"

namespace engine {

// A menu item made of pictures: a normal image, and optionally one shown while a finger
// is on it and one shown while it is disabled (the normal image stands in for a missing
// one). The images may be any nodes: sprites, or empty nodes holding a sprite and a
// label. The item's size is the normal image's bounding box (scale included); every
// image is laid with its box on the item's box.
class MenuItemSprite : public MenuItem {
public:
    // Null when `normal` is null.
    static RefPtr<MenuItemSprite> create(Node* normal, Node* selected, Node* disabled,
                                         Callback callback = {});
    static RefPtr<MenuItemSprite> create(Node* normal, Node* selected, Callback callback = {});

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_.get(); }
    Node* getSelectedImage() const { return selected_.get(); }
    Node* getDisabledImage() const { return disabled_.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    // Public for the create helpers; use create().
    MenuItemSprite() = default;

private:
    void replace(RefPtr<Node>& slot, Node* image);
    void showCurrentImage();

    RefPtr<Node> normal_;
    RefPtr<Node> selected_;
    RefPtr<Node> disabled_;
};

} // namespace engine
