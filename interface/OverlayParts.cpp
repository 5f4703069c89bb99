/*
 * Builds the shared pieces of the overlays as fresh nodes and keeps no state of its own. A caller
 * typically makes a text with outlinedLabel() and, where it is to be pressed, hands it to
 * choice(), which wraps it in a menu item.
 */
#include "interface/OverlayParts.h"

#include "app/AppData.h"
#include "app/InterfaceUtils.h"
#include "engine/io/FatalError.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemLabel.h"

using engine::RefPtr;

RefPtr<engine::Sprite> OverlayParts::panel()
{
    RefPtr<engine::Sprite> panel = engine::Sprite::createWithSpriteFrameName(PANEL_FRAME);
    if (!panel) return nullptr;
    panel->setScale(AppData::getInstance()->scale);
    panel->setPosition(0, 0);
    return panel;
}

engine::Vec2 OverlayParts::screenCentre()
{
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    return {visible.width / 2, visible.height / 2};
}

RefPtr<engine::Label> OverlayParts::outlinedLabel(const std::string& text, float fontSize, float outlineWidth)
{
    RefPtr<engine::Label> label = engine::Label::createWithTTF(text, InterfaceUtils::FONT, fontSize);
    // A label that cannot be made and an outline that is refused are both reported as a font
    // failure.
    if (!label || !label->enableOutline(engine::Color4B::BLACK, outlineWidth))
        engine::fatalDataError(InterfaceUtils::FONT, "", "the font cannot be loaded");
    label->setTextColor(engine::Color4B::WHITE);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    return label;
}

RefPtr<engine::MenuItemLabel> OverlayParts::choice(engine::Label* label, engine::MenuItem::Callback callback)
{
    // This changes the caller's own label: the centred lines set by outlinedLabel() become
    // left-aligned, while the anchor stays in the middle.
    label->setHorizontalAlignment(engine::TextHAlignment::LEFT);
    label->setAnchorPoint({0.5f, 0.5f});
    RefPtr<engine::MenuItemLabel> item = engine::MenuItemLabel::create(label, std::move(callback));
    item->setAnchorPoint({0.5f, 0.5f});
    return item;
}
