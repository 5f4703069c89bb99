/*
 * Sends touches to a menu and checks which items are selected, pressed, resized or shown as a
 * result. The fixture puts one button in a menu at the origin, and every button it makes appends
 * itself to a shared list when pressed, so a test reads both the number of presses and who got
 * them. Touches the menu leaves alone can be counted by a second listener placed under it. The
 * later tests add label, sprite and toggle items to the same menu, away from the fixture's button.
 */
#include "engine/ui/Menu.h"
#include "UiTestSupport.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/render/Label.h"
#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/MenuItemToggle.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// A 100 × 50 invisible button centred at (200, 100) in a menu at (0, 0).
class MenuTest : public test::UiFixture {
protected:
    // Made after the fixture's reset of the director, which drops every listener.
    RefPtr<Menu> menu;
    // In order of pressing; the pointers serve to compare identity.
    std::vector<MenuItem*> pressed;
    RefPtr<MenuItem> item;

    void SetUp() override
    {
        UiFixture::SetUp();
        menu = Menu::create();
        menu->setPosition(0, 0);
        scene->addChild(menu);
        item = button({200, 100});
    }

    // Needs the menu to exist, as the button is added to it at once. The position is the centre of
    // the box: the default size at (200, 100) covers x 150 to 250 and y 75 to 125.
    RefPtr<MenuItem> button(Vec2 at, Size size = {100, 50})
    {
        auto b = MenuItem::create([this](MenuItem* i) { pressed.push_back(i); });
        b->setContentSize(size);
        b->setPosition(at);
        menu->addChild(b);
        return b;
    }

    // A listener under the menu that claims everything and counts what it hears.
    int heardBelow = 0;
    // Hangs on the scene, the menu's parent, so the menu is asked first. It counts touch
    // beginnings, so a whole tap adds one.
    void listenBelow()
    {
        auto l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this](Touch*, Event*) {
            ++heardBelow;
            return true;
        };
        dispatcher->addEventListenerWithSceneGraphPriority(l, scene);
    }
};

} // namespace

TEST_F(MenuTest, hit_area_is_the_item_box_around_its_centre_in_the_menu_parent_space)
{
    struct Case {
        Vec2 menuAt;
        Vec2 touch;
        bool hits;
    };
    // The edges belong to the box: (150, 75) and (250, 125) hit, while 149 and 126 miss by one.
    // With the menu at (30, 20) the box runs from 180 to 280 across, so 279 hits and 281 misses.
    const Case cases[] = {
        {{0, 0}, {200, 100}, true},     {{0, 0}, {150, 75}, true},    {{0, 0}, {250, 125}, true},
        {{0, 0}, {149, 100}, false},    {{0, 0}, {200, 126}, false},  {{0, -140}, {200, -40}, true},
        {{0, -140}, {200, 100}, false}, {{30, 20}, {279, 144}, true}, {{30, 20}, {281, 144}, false},
    };
    for (const Case& c : cases) {
        menu->setPosition(c.menuAt);
        // The cases share one fixture, so presses from the previous case must go before counting.
        pressed.clear();
        tap(c.touch);
        EXPECT_EQ(pressed.size(), c.hits ? 1u : 0u)
            << "menu at " << c.menuAt.x << "," << c.menuAt.y << " touch " << c.touch.x << "," << c.touch.y;
    }
}

TEST_F(MenuTest, lifting_on_the_item_runs_the_callback_once_with_the_item)
{
    down({210, 110});
    EXPECT_TRUE(item->isSelected());
    EXPECT_EQ(menu->getSelectedItem(), item.get());
    // Landing selects the item; the callback waits for the finger to lift.
    EXPECT_TRUE(pressed.empty());
    up({210, 110});
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0], item.get());
    EXPECT_FALSE(item->isSelected());
}

TEST_F(MenuTest, moving_off_unselects_and_lifting_there_cancels_the_press)
{
    down({200, 100});
    move({400, 300});
    EXPECT_FALSE(item->isSelected());
    up({400, 300});
    EXPECT_TRUE(pressed.empty());

    // Back on before lifting: pressed after all.
    down({200, 100});
    move({400, 300});
    move({220, 100});
    EXPECT_TRUE(item->isSelected());
    up({220, 100});
    // One, not two: the first press was lifted off the item and added nothing.
    EXPECT_EQ(pressed.size(), 1u);
}

TEST_F(MenuTest, a_press_belongs_to_the_item_it_began_on)
{
    // Covers x 350 to 450, clear of the first button, so the finger really leaves one item and
    // enters another.
    auto other = button({400, 100});
    down({200, 100});
    move({400, 100});
    EXPECT_FALSE(item->isSelected());
    EXPECT_FALSE(other->isSelected());
    up({400, 100});
    EXPECT_TRUE(pressed.empty());
}

TEST_F(MenuTest, cancelled_touch_unselects_without_pressing)
{
    down({200, 100});
    // Cancelled right on the item, where lifting would have counted as a press.
    cancel({200, 100});
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(pressed.empty());
}

TEST_F(MenuTest, claimed_touches_are_swallowed_and_missed_ones_go_below)
{
    listenBelow();
    tap({200, 100});
    EXPECT_EQ(heardBelow, 0);
    tap({600, 400});
    EXPECT_EQ(heardBelow, 1);
}

TEST_F(MenuTest, disabled_hidden_or_invisible_parts_claim_nothing)
{
    listenBelow();
    // Each tap has a single thing switched off, and it is switched back before the next, so the
    // four causes are tested apart. The listener below hears all four, even the last one, where
    // its own scene is hidden.
    item->setEnabled(false);
    tap({200, 100});
    item->setEnabled(true);
    item->setVisible(false);
    tap({200, 100});
    item->setVisible(true);
    menu->setEnabled(false);
    tap({200, 100});
    menu->setEnabled(true);
    scene->setVisible(false);
    tap({200, 100});
    EXPECT_TRUE(pressed.empty());
    EXPECT_EQ(heardBelow, 4);
}

TEST_F(MenuTest, item_disabled_while_pressed_is_not_activated)
{
    down({200, 100});
    // Being enabled when the finger lands is not enough; it must still hold when the finger lifts.
    item->setEnabled(false);
    up({200, 100});
    EXPECT_TRUE(pressed.empty());

    down({200, 100});
    menu->setEnabled(false);
    // Disabling the menu drops the selection at once, without waiting for the finger to lift.
    EXPECT_FALSE(item->isSelected());
    up({200, 100});
    EXPECT_TRUE(pressed.empty());
}

TEST_F(MenuTest, the_topmost_of_overlapping_items_takes_the_touch)
{
    // Covers x 170 to 270, so a touch at 210 lies in both buttons. With equal z order the one
    // added later is on top.
    auto above = button({220, 100});
    tap({210, 100});
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0], above.get());

    // A higher z order outweighs the order of adding, and touches must follow it just as drawing
    // does.
    item->setLocalZOrder(5);
    tap({210, 100});
    ASSERT_EQ(pressed.size(), 2u);
    EXPECT_EQ(pressed[1], item.get());
}

TEST_F(MenuTest, one_finger_at_a_time)
{
    listenBelow();
    down({200, 100}, 1);
    down({210, 100}, 2); // not claimed by the menu: goes below
    EXPECT_EQ(heardBelow, 1);
    // The second finger lifts over the item the first one is holding, and that must not count as
    // its press.
    up({210, 100}, 2);
    EXPECT_TRUE(pressed.empty());
    up({200, 100}, 1);
    EXPECT_EQ(pressed.size(), 1u);
}

TEST_F(MenuTest, a_callback_may_take_the_menu_off_the_stage)
{
    item->setCallback([this](MenuItem* i) {
        pressed.push_back(i);
        // Runs while the menu is still handling the lift: the menu leaves the scene and the
        // fixture gives up its reference, so the touch handling must finish without relying on
        // either.
        menu->removeFromParent();
        menu.reset();
    });
    tap({200, 100});
    EXPECT_EQ(pressed.size(), 1u);
    // A tap at the same place finds no menu any more, so the count stays at one.
    tap({200, 100});
    EXPECT_EQ(pressed.size(), 1u);
}

TEST_F(MenuTest, label_item_takes_the_node_size_and_grows_while_selected)
{
    auto text = Node::create();
    text->setContentSize({80, 30});
    text->setAnchorPoint({0.5f, 0.5f});
    text->setScale(2);
    auto label = MenuItemLabel::create(text, [this](MenuItem* i) { pressed.push_back(i); });
    ASSERT_TRUE(label);
    // The node's scale counts: 80 × 30 at scale 2 gives 160 × 60.
    EXPECT_EQ(label->getContentSize(), Size(160, 60));
    // The node's box lies on the item's box.
    EXPECT_EQ(text->getBoundingBox(), Rect(0, 0, 160, 60));
    label->setPosition(500, 300);
    menu->addChild(label);

    down({500, 300});
    EXPECT_FLOAT_EQ(label->getScale(), MenuItemLabel::SELECTED_SCALE);
    up({500, 300});
    EXPECT_FLOAT_EQ(label->getScale(), 1);
    EXPECT_EQ(pressed.size(), 1u);
    // Without a node there is nothing to show or measure, so no item is made.
    EXPECT_EQ(MenuItemLabel::create(nullptr), nullptr);
}

TEST_F(MenuTest, sprite_item_shows_the_image_of_its_state)
{
    auto normal = Node::create(), selected = Node::create(), disabled = Node::create();
    normal->setContentSize({50, 40});
    // Scaled to 100 × 80 like the other two images; the item must take the scaled size, not 50 ×
    // 40.
    normal->setScale(2);
    selected->setContentSize({100, 80});
    disabled->setContentSize({100, 80});
    auto sprite = MenuItemSprite::create(normal, selected, disabled);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(100, 80));
    sprite->setPosition(500, 300);
    menu->addChild(sprite);
    // The flags are in the order normal, selected, disabled; at each check below exactly one of
    // them is true.
    auto shown = [&] {
        return std::vector<bool>{normal->isVisible(), selected->isVisible(), disabled->isVisible()};
    };

    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    down({520, 310});
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    up({520, 310});
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    sprite->setEnabled(false);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));

    // Without a selected image the normal one stays while pressed; one node may serve twice.
    auto single = Node::create();
    single->setContentSize({10, 10});
    auto plain = MenuItemSprite::create(single, single);
    ASSERT_TRUE(plain);
    // The same node given for both states is added as a child once.
    EXPECT_EQ(plain->getChildrenCount(), 1u);
    // Called directly, with no touch. The node stands for both states, so hiding the normal image
    // must not hide the selected one with it.
    plain->selected();
    EXPECT_TRUE(single->isVisible());
}

TEST_F(MenuTest, toggle_steps_through_its_sub_items_and_reports_itself)
{
    std::vector<RefPtr<MenuItem>> states;
    // Three different widths, so the toggle's own width tells which sub-item is showing.
    for (float w : {40.f, 60.f, 80.f}) {
        auto s = MenuItem::create([](MenuItem*) { FAIL() << "sub-item call-backs are not run"; });
        s->setContentSize({w, 20});
        states.push_back(s);
    }
    std::vector<size_t> seen;
    auto toggle = MenuItemToggle::create(states, [&](MenuItem* i) {
        auto* t = dynamic_cast<MenuItemToggle*>(i);
        ASSERT_NE(t, nullptr);
        // The index has already moved on when the callback runs, so the first tap records 1 and
        // not 0.
        seen.push_back(t->getSelectedIndex());
    });
    ASSERT_TRUE(toggle);
    toggle->setPosition(500, 300);
    menu->addChild(toggle);
    EXPECT_EQ(toggle->getContentSize().width, 40);

    for (int i = 0; i < 4; ++i)
        tap({500, 300});
    // Four taps over three states wrap round: 1, 2, back to 0, then 1.
    EXPECT_EQ(seen, (std::vector<size_t>{1, 2, 0, 1}));
    EXPECT_EQ(toggle->getSelectedItem(), states[1].get());
    EXPECT_EQ(toggle->getContentSize().width, 60);
    // Just the sub-item being shown is a child of the toggle.
    EXPECT_EQ(toggle->getChildrenCount(), 1u);

    toggle->setSelectedIndex(2);
    EXPECT_EQ(toggle->getContentSize().width, 80);
    // Past the last index, 2: the call is ignored, neither clamped nor wrapped.
    toggle->setSelectedIndex(7);
    EXPECT_EQ(toggle->getSelectedIndex(), 2u);
    EXPECT_EQ(MenuItemToggle::create({}), nullptr);
}

TEST_F(MenuTest, label_item_follows_its_text)
{
    // The distribution's comic font, which the content build also starts from.
    auto text = Label::createWithTTF("Go", "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf", 24);
    ASSERT_TRUE(text);
    auto label = MenuItemLabel::create(text);
    // A copy, taken before the text changes, to compare the grown size with.
    Size shortSize = label->getContentSize();
    EXPECT_EQ(shortSize, text->getContentSize());
    label->setString("Go on then");
    EXPECT_GT(label->getContentSize().width, shortSize.width);
    EXPECT_EQ(label->getContentSize(), text->getContentSize());
    // The text grew, yet its box still starts at the item's corner, so it was placed anew and not
    // only measured again.
    EXPECT_EQ(text->getBoundingBox().origin, Vec2());

    label->setEnabled(false);
    EXPECT_EQ(text->getColor(), label->getDisabledColor());
    label->setEnabled(true);
    EXPECT_EQ(text->getColor(), Color3B::WHITE);
}
