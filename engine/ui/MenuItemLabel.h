#pragma once

#include "engine/ui/MenuItem.h"

#include <string>

namespace engine {

// A menu item showing one node, usually a text label but any node will do (a node
// holding a label and some margin, say). The item takes the node's size (its bounding
// box, scale included) when the node is set; the node sits inside the item with its box
// on the item's box.
//
// While a finger is on it the item grows by SELECTED_SCALE about its anchor, at once
// (not by an action: overlays show menus while the engine, and so every action, is
// paused); a disabled item tints the node with the disabled colour.
class MenuItemLabel : public MenuItem {
public:
    static constexpr float SELECTED_SCALE = 1.1f;

    // Null when `label` is null.
    static RefPtr<MenuItemLabel> create(Node* label, Callback callback = {});

    // Replaces the shown node and takes its size.
    void setLabel(Node* label);
    Node* getLabel() const { return label_.get(); }
    // For a text label: changes its text and takes its new size. Does nothing when the
    // node is not a Label.
    void setString(const std::string& text);
    // Takes the node's size again, after the node changed it.
    void fitToLabel();

    void setDisabledColor(Color3B color);
    Color3B getDisabledColor() const { return disabledColor_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    // Public for the create helpers; use create().
    MenuItemLabel() = default;

private:
    RefPtr<Node> label_;
    Color3B disabledColor_{126, 126, 126};
    Color3B enabledColor_;
    float normalScaleX_ = 1, normalScaleY_ = 1;
};

} // namespace engine
