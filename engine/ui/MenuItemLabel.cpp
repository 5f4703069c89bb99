/*
 * Fits a menu item to one child node and restyles that node and the item as the state changes.
 * Setting a node or its text ends in fitToLabel(). The selection and enabling overrides read the
 * old state before passing the call to MenuItem, so they act on real changes.
 */
#include "engine/ui/MenuItemLabel.h"

#include "engine/render/Label.h"

namespace engine {

RefPtr<MenuItemLabel> MenuItemLabel::create(Node* label, Callback callback)
{
    if (!label) return nullptr;
    auto item = createWith<MenuItemLabel>();
    if (!item) return nullptr;
    item->setCallback(std::move(callback));
    item->setLabel(label);
    return item;
}

void MenuItemLabel::setLabel(Node* label)
{
    if (label == label_.get()) return fitToLabel();
    if (label_) removeChild(label_);
    label_ = label;
    if (!label_) {
        setContentSize({});
        return;
    }
    if (label_->getParent()) label_->removeFromParent(false);
    addChild(label_);
    // Read before the tint below; the other order would save the disabled colour as the enabled
    // one.
    enabledColor_ = label_->getColor();
    if (!isEnabled()) label_->setColor(disabledColor_);
    fitToLabel();
}

void MenuItemLabel::setString(const std::string& text)
{
    if (auto* label = dynamic_cast<Label*>(label_.get())) {
        label->setString(text);
        fitToLabel();
    }
}

void MenuItemLabel::fitToLabel()
{
    setContentSize(fitChild(label_));
}

void MenuItemLabel::setDisabledColor(Color3B color)
{
    disabledColor_ = color;
    if (label_ && !isEnabled()) label_->setColor(color);
}

void MenuItemLabel::selected()
{
    // A repeated call must not save the enlarged scale as normal: 1 would become 1.1, then 1.21,
    // and unselected() would return to 1.1.
    if (!isSelected()) {
        normalScaleX_ = getScaleX();
        normalScaleY_ = getScaleY();
        setScale(normalScaleX_ * SELECTED_SCALE, normalScaleY_ * SELECTED_SCALE);
    }
    MenuItem::selected();
}

void MenuItemLabel::unselected()
{
    if (isSelected()) setScale(normalScaleX_, normalScaleY_);
    MenuItem::unselected();
}

void MenuItemLabel::setEnabled(bool enabled)
{
    // Disabling twice would otherwise overwrite enabledColor_ with the tint.
    if (enabled != isEnabled() && label_) {
        if (enabled) {
            label_->setColor(enabledColor_);
        } else {
            enabledColor_ = label_->getColor();
            label_->setColor(disabledColor_);
        }
    }
    MenuItem::setEnabled(enabled);
}

} // namespace engine
