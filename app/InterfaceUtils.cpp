/*
 * Builds the pieces that pages are assembled from: a tiled background, outlined text, text and
 * picture buttons, and a credits block. Text goes through getLabel, which applies the font,
 * outline and shadow, and the text buttons wrap that label in a plain node that may be larger than
 * the text. Layout reads the Director's visible size and AppData's scale at the time of the call,
 * so a finished piece does not follow later changes; only coverView refits one, an existing
 * background.
 */
#include "app/InterfaceUtils.h"

#include "app/AppData.h"
#include "engine/io/FatalError.h"
#include "engine/render/Label.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/MenuItemSprite.h"

#include <sstream>
#include <vector>

using namespace engine;

namespace {

// An empty node holding a button's text; it passes the item's disabled tint on to it.
RefPtr<Node> buttonNode(Size size)
{
    RefPtr<Node> node = Node::create();
    node->setContentSize(size);
    node->setCascadeColorEnabled(true);
    return node;
}

// Splits at "\n" and drops the separator: "a\n\nb" gives "a", "" and "b". A final line break adds
// no empty line, and empty text gives an empty list.
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

RefPtr<Sprite> InterfaceUtils::getBackgroundWithTexture(const std::string& textureFile)
{
    float scale = AppData::getInstance()->scale;
    Size visible = Director::getInstance()->getVisibleSize();

    std::string error;
    RefPtr<Texture> texture = TextureCache::getInstance().addImage(textureFile, &error);
    // The texture is used unchecked below, so this relies on fatalDataError not returning.
    if (!texture) fatalDataError(textureFile, "", error);
    Texture::Parameters parameters;
    parameters.minFilter = parameters.magFilter = Texture::Filter::LINEAR;
    // Where the sprite's rectangle reaches past the image, REPEAT starts the image again; clamping
    // would smear its edge pixels over the rest of the screen.
    parameters.wrapS = parameters.wrapT = Texture::Wrap::REPEAT;
    texture->setTexParameters(parameters);

    // The rectangle is in the texture's own units, before the sprite's scale: scaled up by
    // s, a rectangle of the visible size ÷ s fills the screen with tiles s times larger.
    RefPtr<Sprite> background =
        Sprite::createWithTexture(texture.get(), Rect(0, 0, visible.width / scale, visible.height / scale));
    if (!background) fatalDataError(textureFile, "", "the texture cannot be shown");
    // With the anchor in the corner, scaling grows the sprite up and to the right from the origin.
    // At scale 2 and a visible size of 960 × 640, the 480 × 320 rectangle just covers the screen.
    background->setAnchorPoint({0, 0});
    background->setPosition(0, 0);
    background->setScale(scale);
    return background;
}

// One lambda builds the pictures for both states, so they differ only in the plate's tint and the
// text does not shift when the button is pressed.
RefPtr<MenuItemSprite> InterfaceUtils::getFramedButton(const std::string& text, const char* sheet,
                                                       const char* frame, int fontSize,
                                                       MenuItem::Callback callback)
{
    const float scale = AppData::getInstance()->scale;
    auto image = [&](bool pressed) -> RefPtr<Node> {
        RefPtr<Sprite> plate = Sprite::createWithSpriteFrameName(frame);
        if (!plate) fatalDataError(sheet, frame, "the sheet has no such frame");
        plate->setScale(scale);
        if (pressed) plate->setColor(FRAMED_PRESSED_COLOR);
        // The bounding box includes the scale set above, which the content size would not, so the
        // scale has to be set first for the node to match the drawn plate.
        const Size size = plate->getBoundingBox().size;
        RefPtr<Node> node = Node::create();
        node->setContentSize(size);
        plate->setPosition(size.width / 2, size.height / 2);
        node->addChild(plate.get());
        RefPtr<Label> label = getLabel(text, fontSize);
        // Text may take 85% of the plate's width. On a plate 200 wide that is 170, so a label 340
        // wide is drawn at half size; narrower text is not enlarged.
        const float room = size.width * 0.85f;
        const float width = label->getContentSize().width;
        if (width > room) label->setScale(room / width);
        // On a plate 66 high this gives 66 × (0.5 + 5/66) = 38, five units above the middle at 33.
        label->setPosition(size.width / 2, size.height * (0.5f + FRAMED_FACE_RAISE));
        node->addChild(label.get());
        return node;
    };
    RefPtr<Node> normal = image(false);
    RefPtr<Node> pressed = image(true);
    return MenuItemSprite::create(normal.get(), pressed.get(), std::move(callback));
}

void InterfaceUtils::coverView(Sprite* background)
{
    const float scale = AppData::getInstance()->scale;
    const Rect view = Director::getInstance()->getViewRect();
    // The rectangle's left edge moves with the sprite: at scale 2, a view starting at -100 reads
    // the texture from -50, so texture column 0 still falls on x = 0. This needs the wrapping,
    // scale and corner anchor that getBackgroundWithTexture set.
    background->setTextureRect(
        Rect(view.getMinX() / scale, 0, view.size.width / scale, view.size.height / scale));
    background->setPosition(view.getMinX(), 0);
}

RefPtr<MenuItemLabel> InterfaceUtils::getBackButton(MenuItem::Callback callback, const std::string& text)
{
    RefPtr<Node> node = buttonNode(BACK_BUTTON_SIZE);
    RefPtr<Label> label = getLabel(text, BACK_BUTTON_FONT_SIZE);
    Size size = label->getContentSize();
    // The label is placed by its centre: text of 80 × 30 goes to (60, 65), which puts its left
    // edge at 20 and its top at 80, 20 below the node's top.
    label->setPosition(size.width * 0.5f + 20, BACK_BUTTON_SIZE.height - 20 - size.height * 0.5f);
    node->addChild(label.get());

    RefPtr<MenuItemLabel> item = MenuItemLabel::create(node.get(), std::move(callback));
    item->setPosition(BACK_BUTTON_SIZE.width * 0.5f,
                      Director::getInstance()->getVisibleSize().height - BACK_BUTTON_SIZE.height * 0.5f);
    return item;
}

RefPtr<MenuItemLabel> InterfaceUtils::getButton(const std::string& text, float x, float y, int fontSize,
                                                MenuItem::Callback callback, float margin, Color4B textColor)
{
    RefPtr<Label> label = getLabel(text, fontSize, textColor);
    Size size = label->getContentSize();
    // The margin counts on both sides: text of 100 × 30 with margin 10 gives a node of 120 × 50.
    RefPtr<Node> node = buttonNode(Size(size.width + 2 * margin, size.height + 2 * margin));
    label->setPosition(node->getContentSize().width * 0.5f, node->getContentSize().height * 0.5f);
    node->addChild(label.get());

    RefPtr<MenuItemLabel> item = MenuItemLabel::create(node.get(), std::move(callback));
    item->setPosition(x, y);
    return item;
}

RefPtr<MenuItemLabel> InterfaceUtils::getLabelButton(const std::string& text, MenuItem::Callback callback,
                                                     Vec2 anchor, int fontSize, Size margin)
{
    RefPtr<Label> label = getLabel(text, fontSize);
    label->setAnchorPoint({0, 0});
    Size size = label->getContentSize();
    RefPtr<Node> node = buttonNode(size);
    // Without a margin the label stays at the node's origin and fills it exactly. A margin of (10,
    // 5) makes 100 × 30 text a 120 × 40 node with the label's corner at (10, 5).
    if (margin != Size(0, 0)) {
        node->setContentSize(Size(size.width + 2 * margin.width, size.height + 2 * margin.height));
        label->setPosition(margin.width, margin.height);
    }
    node->addChild(label.get());

    RefPtr<MenuItemLabel> item = MenuItemLabel::create(node.get(), std::move(callback));
    item->setAnchorPoint(anchor);
    return item;
}

RefPtr<Label> InterfaceUtils::getLabel(const std::string& text, int fontSize, Color4B textColor)
{
    RefPtr<Label> label = Label::createWithTTF(text, FONT, float(fontSize));
    // A failed outline is treated like a missing font, so callers can use the returned label
    // without a null check.
    if (!label || !label->enableOutline(OUTLINE_COLOR, OUTLINE_WIDTH))
        fatalDataError(FONT, "", "the font cannot be loaded");
    label->setTextColor(textColor);
    label->enableShadow(SHADOW_COLOR, SHADOW_OFFSET, 0);
    return label;
}

RefPtr<Node> InterfaceUtils::getCredits(const std::string& title, const std::string& names, int fontSize,
                                        const std::string& iconFrame)
{
    float width = Director::getInstance()->getVisibleSize().width;
    RefPtr<Node> block = Node::create();
    block->setAnchorPoint({0.5f, 0});
    // The pieces are centred on the middle of the block, so the block's bottom centre is
    // where the caller puts it.
    float centre = width * 0.5f;
    float y = 0;

    std::vector<std::string> lines = splitLines(names);
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        // An empty line would be a label of no size: it adds nothing to the block.
        if (it->empty()) continue;
        RefPtr<Label> line = getLabel(*it, fontSize, CREDITS_NAMES_COLOR);
        line->setHorizontalAlignment(TextHAlignment::CENTER);
        line->setAnchorPoint({0.5f, 0});
        line->setPosition(centre, y);
        block->addChild(line.get());
        y += line->getContentSize().height;
    }

    RefPtr<Label> heading = getLabel(title, fontSize);
    heading->setHorizontalAlignment(TextHAlignment::CENTER);
    heading->setAnchorPoint({0.5f, 0});
    heading->setPosition(centre, y);
    block->addChild(heading.get());
    y += heading->getContentSize().height;

    if (!iconFrame.empty()) {
        RefPtr<Sprite> icon = Sprite::createWithSpriteFrameName(iconFrame);
        if (!icon) fatalDataError(iconFrame, "", "no sprite frame of this name is loaded");
        icon->setScale(AppData::getInstance()->scale);
        icon->setAnchorPoint({0.5f, 0});
        icon->setPosition(centre, y + 20);
        block->addChild(icon.get());
        // The bounding box gives the icon's height after scaling; the 20 is the gap left below it.
        y += icon->getBoundingBox().size.height + 20;
    }

    // The height is known only once everything is stacked, so the size is set last.
    block->setContentSize(Size(width, y));
    return block;
}
