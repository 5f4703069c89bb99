/*
 * Builds the small nodes that the menu pages have in common and reads the text back from finished
 * buttons. A switch button is made of two faces from switchFace(), one at rest and one pressed,
 * which differ only in the halo. The functions keep no state between calls; sizes come from the
 * director's visible area and the asset scale at the time of the call.
 */
#include "pages/MenuParts.h"

#include "app/AppData.h"
#include "app/AppSound.h"
#include "app/InterfaceUtils.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/MenuItemSprite.h"
#include "pages/PageSprite.h"

using namespace engine;

namespace menu_parts {

namespace {

constexpr const char* SWITCH_SHEET = "game-interface/game-interface.plist";
constexpr const char* HALO_FRAME = "planeSelected";
constexpr int SWITCH_FONT_SIZE = 22;

// One face of a switch: an empty node the size of the frame holding the frame and the word,
// and for the pressed face the halo over both.
RefPtr<Node> switchFace(const std::string& word, const std::string& frameName, bool pressed)
{
    float scale = AppData::getInstance()->scale;
    RefPtr<Sprite> picture = pageSprite(SWITCH_SHEET, frameName);
    picture->setScale(scale);
    // The face takes the scaled size, since the scale is set on the picture and not on the face. A
    // frame of 100 by 40 at scale 2 gives a face of 200 by 80 with its middle at (100, 40), and
    // the word at (100, 35).
    Size size = picture->getContentSize() * scale;
    Vec2 middle(size.width / 2, size.height / 2);

    RefPtr<Node> face = Node::create();
    face->setContentSize(size);
    picture->setPosition(middle);
    face->addChild(picture.get());

    RefPtr<Label> label = InterfaceUtils::getLabel(word, SWITCH_FONT_SIZE);
    label->enableShadow(InterfaceUtils::SHADOW_COLOR, {2, -2}, 0);
    // The pill's face sits a little below the frame's centre, above its drop shadow.
    label->setPosition(middle.x, middle.y - 5);
    face->addChild(label.get());

    if (pressed) {
        RefPtr<Sprite> halo = pageSprite(SPRITES_SHEET, HALO_FRAME);
        halo->setScale(scale);
        halo->setPosition(middle);
        face->addChild(halo.get());
    }
    return face;
}

} // namespace

void pressSound()
{
    AppSound::getInstance()->playSound("btn-press");
}

RefPtr<Label> title(const std::string& text)
{
    Size visible = Director::getInstance()->getVisibleSize();
    RefPtr<Label> label = InterfaceUtils::getLabel(text, TITLE_FONT_SIZE);
    label->setPosition(visible.width / 2, visible.height - TITLE_DROP);
    return label;
}

RefPtr<MenuItemSprite> onOffButton(const std::string& word, const std::string& frameName,
                                   MenuItem::Callback handler)
{
    // Each state gets a face of its own, because a node can have only one parent and the halo must
    // not show at rest.
    RefPtr<Node> normal = switchFace(word, frameName, false);
    RefPtr<Node> pressed = switchFace(word, frameName, true);
    return MenuItemSprite::create(normal.get(), pressed.get(), std::move(handler));
}

RefPtr<DrawNode> rowLines(Vec2 centre, Size size, float firstY, float spacing, int rows, float inset)
{
    RefPtr<DrawNode> lines = DrawNode::create();
    lines->setLineWidth(2);
    const float left = centre.x - size.width / 2 + inset, right = centre.x + size.width / 2 - inset;
    for (int i = 1; i < rows; ++i) {
        // Half a spacing above row i, counted from 0, which is midway between two rows. With
        // firstY 500, spacing 60 and 3 rows the lines are at 470 and 410; one row or none draws
        // nothing.
        const float y = firstY - spacing * (float(i) - 0.5f);
        lines->drawLine({left, y}, {right, y}, ROW_LINE_COLOR);
    }
    return lines;
}

std::string itemText(const MenuItem* item)
{
    // A null item fails this cast as well, so it also gives the empty text.
    auto* labelItem = dynamic_cast<const MenuItemLabel*>(item);
    if (!labelItem || !labelItem->getLabel()) return "";
    if (auto* label = dynamic_cast<const Label*>(labelItem->getLabel())) return label->getString();
    // The item's node may be a plain holder with the label inside; only its direct children are
    // searched, and the first label wins.
    for (const RefPtr<Node>& child : labelItem->getLabel()->getChildren())
        if (auto* label = dynamic_cast<const Label*>(child.get())) return label->getString();
    return "";
}

} // namespace menu_parts
