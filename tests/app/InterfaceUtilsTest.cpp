/*
 * Checks the builders for labels, backgrounds, buttons and credits by measuring the nodes they
 * return. Expected sizes are worked out from the visible area, from the label's own size and from
 * AppData's scale, so they do not rely on the font's exact metrics. A button's text sits in a
 * holder node, which labelOf() opens to reach it. Coordinates run upward from the bottom left, and
 * a child's position is relative to its parent.
 */
#include "app/InterfaceUtils.h"

#include "ShellFixture.h"
#include "app/AppData.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemLabel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Color4B;
using engine::Label;
using engine::MenuItemLabel;
using engine::Node;
using engine::Rect;
using engine::RefPtr;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

class InterfaceUtilsTest : public test::ShellFixture {
protected:
    // The visible area of a 16:9 screen.
    void SetUp() override
    {
        test::ShellFixture::SetUp();
        // Set after the base set-up, so that this is the frame size in force when a test asks for
        // the visible area.
        director->setFrameSize({1136, 640});
    }

    // Returns null if the holder's child is no Label, so callers assert on the result before they
    // use it. The count uses EXPECT because gtest's ASSERT macros do not fit in a function that
    // returns a value.
    static Label* labelOf(MenuItemLabel* item)
    {
        Node* holder = item->getLabel();
        EXPECT_EQ(holder->getChildren().size(), 1u);
        return dynamic_cast<Label*>(holder->getChildren().front().get());
    }

    // Compares the four parts one by one, so a failure tells which edge or length is off. The
    // tolerance takes up float rounding in the transforms.
    static void expectNear(Rect actual, Rect expected)
    {
        EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-3);
        EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-3);
        EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3);
        EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3);
    }
};

TEST_F(InterfaceUtilsTest, labels_have_the_kits_font_outline_and_shadow)
{
    RefPtr<Label> label = InterfaceUtils::getLabel("Landed", 30, Color4B(255, 190, 60, 255));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getTTFConfig().fontFilePath, "fonts/KomikaWexmoor.ttf");
    EXPECT_FLOAT_EQ(label->getTTFConfig().fontSize, 30);
    EXPECT_EQ(label->getTextColor(), Color4B(255, 190, 60, 255));
    EXPECT_TRUE(label->isOutlineEnabled());
    EXPECT_EQ(label->getOutlineColor(), Color4B(0, 0, 0, 124));
    EXPECT_FLOAT_EQ(label->getOutlineSize(), 2);
    EXPECT_TRUE(label->isShadowEnabled());
    EXPECT_EQ(label->getShadowColor(), Color4B(0, 0, 0, 255));
    // With y running upward, the shadow falls one unit to the right and one down.
    EXPECT_EQ(label->getShadowOffset(), Size(1, -1));
    EXPECT_EQ(InterfaceUtils::getLabel("Landed", 30)->getTextColor(), Color4B::WHITE);
}

TEST_F(InterfaceUtilsTest, a_background_at_scale_two_tiles_the_texture_twice_as_large)
{
    for (float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        // Set before the background is built, because the scale goes into its texture coordinates.
        AppData::getInstance()->scale = scale;
        RefPtr<Sprite> background = InterfaceUtils::getBackgroundWithTexture("textures/water.png");
        ASSERT_NE(background, nullptr);
        Size visible = director->getVisibleSize();

        expectNear(background->getBoundingBox(), Rect(0, 0, visible.width, visible.height));
        engine::Texture* texture = background->getTexture();
        const engine::Texture::Parameters& parameters = texture->getTexParameters();
        // The coordinates run past 1 to repeat the image; with clamping, its border pixels would
        // be stretched over the rest of the screen.
        EXPECT_EQ(parameters.wrapS, engine::Texture::Wrap::REPEAT);
        EXPECT_EQ(parameters.wrapT, engine::Texture::Wrap::REPEAT);
        EXPECT_EQ(parameters.minFilter, engine::Texture::Filter::LINEAR);
        EXPECT_EQ(parameters.magFilter, engine::Texture::Filter::LINEAR);

        // One repeat of the texture spans `scale` times its own size on screen, and the
        // screen holds more than one repeat (the water texture is smaller than the screen).
        const engine::Quad& quad = background->getLocalQuad();
        // The span of the texture coordinates along an edge is the number of repeats. For
        // instance, a tile 200 units wide at scale 2 covers 400, so a width of 1000 takes 2.5
        // repeats, half as many as at scale 1.
        float repeatsAcross = quad.br.uv.x - quad.bl.uv.x;
        float repeatsDown = quad.bl.uv.y - quad.tl.uv.y;
        Size tile = texture->getContentSize();
        EXPECT_NEAR(visible.width / repeatsAcross, tile.width * scale, 1e-2);
        EXPECT_NEAR(visible.height / repeatsDown, tile.height * scale, 1e-2);
        EXPECT_GT(repeatsAcross, 1.0f);
        // The pattern starts at the top-left corner, so a repeat cut short lies at the right or
        // the bottom edge.
        EXPECT_FLOAT_EQ(quad.tl.uv.x, 0);
        EXPECT_FLOAT_EQ(quad.tl.uv.y, 0);
    }
}

TEST_F(InterfaceUtilsTest, the_back_button_fills_the_top_left_corner)
{
    int presses = 0;
    RefPtr<MenuItemLabel> back = InterfaceUtils::getBackButton([&](engine::MenuItem*) { ++presses; }, "back");
    ASSERT_NE(back, nullptr);
    float top = director->getVisibleSize().height;
    // The touch area is a fixed 200 by 100 whatever the text, so a longer or shorter label does
    // not change where a press counts.
    expectNear(back->rect(), Rect(0, top - 100, 200, 100));

    // The text's top-left corner is 20 units in from the corner of the button.
    Label* label = labelOf(back.get());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "back");
    EXPECT_FLOAT_EQ(label->getTTFConfig().fontSize, 24);
    Rect text = label->getBoundingBox();
    EXPECT_NEAR(text.origin.x, 20, 1e-3);
    // Measured inside the button: its height of 100 less the inset of 20 puts the top edge of the
    // text at 80.
    EXPECT_NEAR(text.origin.y + text.size.height, 80, 1e-3);

    back->activate();
    EXPECT_EQ(presses, 1);
}

TEST_F(InterfaceUtilsTest, a_button_is_its_text_with_the_margin_around_it)
{
    // Margin 0 gives a button exactly as large as its text; margin 20 adds 40 to both width and
    // height.
    for (float margin : {0.0f, 20.0f}) {
        SCOPED_TRACE(margin);
        RefPtr<MenuItemLabel> button =
            InterfaceUtils::getButton("stats", 300, 50, 24, {}, margin, Color4B(255, 190, 60, 255));
        Label* label = labelOf(button.get());
        ASSERT_NE(label, nullptr);
        Size text = label->getContentSize();
        // A label without glyphs would have no width, and the size checks below would then prove
        // little.
        ASSERT_GT(text.width, 0);
        EXPECT_EQ(label->getTextColor(), Color4B(255, 190, 60, 255));
        EXPECT_EQ(button->getContentSize(), Size(text.width + 2 * margin, text.height + 2 * margin));
        EXPECT_EQ(button->getPosition(), Vec2(300, 50));
        // Centred: the same margin on every side.
        Rect box = label->getBoundingBox();
        EXPECT_NEAR(box.origin.x, margin, 1e-3);
        EXPECT_NEAR(box.origin.y, margin, 1e-3);
    }
}

TEST_F(InterfaceUtilsTest, a_label_button_has_its_anchor_and_margin)
{
    struct Case {
        Vec2 anchor;
        Size margin;
    };
    // The first case has different margins across and down, so a mix-up of width and height would
    // show. The anchors are left middle, bottom right and centre.
    for (Case c : {Case{{0, 0.5f}, {20, 10}}, Case{{1, 0}, {0, 0}}, Case{{0.5f, 0.5f}, {0, 0}}}) {
        SCOPED_TRACE(c.margin.width);
        RefPtr<MenuItemLabel> button = InterfaceUtils::getLabelButton("english", {}, c.anchor, 30, c.margin);
        Label* label = labelOf(button.get());
        ASSERT_NE(label, nullptr);
        Size text = label->getContentSize();
        EXPECT_EQ(label->getTextColor(), Color4B::WHITE);
        // The text hangs by its bottom-left corner at the margin, so the button's own anchor moves
        // the button as a whole and not the text within it.
        EXPECT_EQ(label->getAnchorPoint(), Vec2(0, 0));
        EXPECT_EQ(label->getPosition(), Vec2(c.margin.width, c.margin.height));
        EXPECT_EQ(button->getContentSize(),
                  Size(text.width + 2 * c.margin.width, text.height + 2 * c.margin.height));
        EXPECT_EQ(button->getAnchorPoint(), c.anchor);
    }
}

TEST_F(InterfaceUtilsTest, credits_with_no_names_and_no_icon_are_just_the_title)
{
    RefPtr<Node> block = InterfaceUtils::getCredits("Version 1.0", "", 20, "");
    ASSERT_EQ(block->getChildren().size(), 1u);
    auto* title = dynamic_cast<Label*>(block->getChildren().front().get());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Version 1.0");
    EXPECT_EQ(title->getTextColor(), Color4B::WHITE);
    // The block is as wide as the visible area, not as the title. With its anchor at the bottom
    // centre, it can be placed by the middle of the screen.
    EXPECT_EQ(block->getContentSize(),
              Size(director->getVisibleSize().width, title->getContentSize().height));
    EXPECT_EQ(block->getAnchorPoint(), Vec2(0.5f, 0));
}

TEST_F(InterfaceUtilsTest, credits_stack_the_names_bottom_up_under_the_title_and_icon)
{
    // The icon is looked up by frame name, so its sheet must be in the cache before the credits
    // are built.
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("interface/credits/credits-icons.plist");
    AppData::getInstance()->scale = 2;
    RefPtr<Node> block = InterfaceUtils::getCredits("Code", "Ada\nGrace Hopper\nKen", 30, "credits-code");
    float width = director->getVisibleSize().width;

    // Children in the order made: the last name first, then up to the title and the icon.
    std::vector<std::string> texts;
    // Follows the height reached so far. The children are anchored at their bottom centre, so each
    // label must stand exactly where the one below it ends.
    float y = 0;
    for (const auto& child : block->getChildren()) {
        EXPECT_NEAR(child->getPositionX(), width / 2, 1e-3); // centred on the block
        EXPECT_EQ(child->getAnchorPoint(), Vec2(0.5f, 0));
        if (auto* label = dynamic_cast<Label*>(child.get())) {
            texts.push_back(label->getString());
            EXPECT_NEAR(child->getPositionY(), y, 1e-3);
            y += label->getContentSize().height;
            EXPECT_EQ(label->getTextColor(),
                      label->getString() == "Code" ? Color4B::WHITE : Color4B(255, 190, 60, 255));
        } else {
            auto* icon = dynamic_cast<Sprite*>(child.get());
            ASSERT_NE(icon, nullptr);
            EXPECT_FLOAT_EQ(icon->getScale(), 2);
            // The icon keeps a gap of 20 above the title, while the labels touch one another. Its
            // height is taken from the bounding box, which includes the scale of 2; the content
            // size would not.
            EXPECT_NEAR(child->getPositionY(), y + 20, 1e-3);
            y += 20 + icon->getBoundingBox().size.height;
        }
    }
    // The names are split at the line breaks and stacked from the last one up, so that "Ada" ends
    // up on top. Four labels here and five children below leave exactly one icon.
    EXPECT_EQ(texts, (std::vector<std::string>{"Ken", "Grace Hopper", "Ada", "Code"}));
    EXPECT_EQ(block->getChildren().size(), 5u);
    // After the loop `y` is the upper edge of the icon, so the block ends there with no space
    // added on top.
    EXPECT_NEAR(block->getContentSize().height, y, 1e-3);
    EXPECT_FLOAT_EQ(block->getContentSize().width, width);
}

} // namespace
