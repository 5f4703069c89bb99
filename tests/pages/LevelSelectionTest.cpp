#include "pages/LevelSelection.h"

#include "PagesFixture.h"
#include "app/StoredKeys.h"
#include "engine/io/Files.h"
#include "engine/render/Label.h"
#include "engine/ui/Menu.h"
#include "game/Game.h"
#include "pages/MorePage.h"
#include "pages/StartPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

using engine::Vec2;

namespace {

class LevelSelectionTest : public test::PagesFixture {
protected:
    // Eleven levels; only the first is playable, with the game's own files.
    engine::Files catalogue{WEXMOOR_FIXTURES "/pages"};
    LevelSelection* page = nullptr;
    // The middle of the strip's height on a 960 × 640 screen.
    static constexpr float STRIP_Y = 320;

    void SetUp() override
    {
        test::PagesFixture::SetUp();
        LevelSelection::catalogueFiles = &catalogue;
    }

    void TearDown() override
    {
        LevelSelection::catalogueFiles = nullptr;
        test::PagesFixture::TearDown();
    }

    void open(int storedFocus)
    {
        StoredKeys::LAST_LEVEL_FOCUS.set(storedFocus);
        SceneControl::gotoScene(SCENE_LEVEL_SELECTION);
        page = pageOnStage<LevelSelection>();
        ASSERT_NE(page, nullptr);
    }

    float offset() const { return page->getTableView()->getContentOffset().x; }
    float restingOffset(int index) const { return -float(index) * page->getCellWidth(); }

    // A horizontal drag along the strip over `seconds`, on a machine that shows
    // `framesPerSecond` frames a second: the director's frame loop runs once a frame with
    // that frame's time, and the finger moves once a frame. The strip then has time to come
    // to rest.
    void swipe(float fromX, float toX, double seconds, double framesPerSecond = 60)
    {
        const int frames = std::max(1, int(std::lround(seconds * framesPerSecond)));
        down({fromX, STRIP_Y});
        for (int i = 1; i <= frames; ++i) {
            director->mainLoop(1.0 / framesPerSecond);
            move({fromX + (toX - fromX) * float(i) / float(frames), STRIP_Y});
        }
        up({toX, STRIP_Y});
        steps(40);
    }

    // A tap that lasts a tenth of a second.
    void tapAt(Vec2 p)
    {
        down(p);
        steps(6);
        up(p);
    }

    int selectedDots() const
    {
        int count = 0;
        for (const auto& dot : page->getDotItems())
            count += dot->isSelected();
        return count;
    }

    void expectCentred(int index)
    {
        EXPECT_EQ(page->getFocusIndex(), index);
        EXPECT_EQ(page->getCurrentIndex(), index);
        EXPECT_EQ(StoredKeys::LAST_LEVEL_FOCUS.get(), index);
        EXPECT_FLOAT_EQ(offset(), restingOffset(index));
        ASSERT_LT(size_t(index), page->getDotItems().size());
        EXPECT_TRUE(page->getDotItems()[size_t(index)]->isSelected());
        EXPECT_EQ(selectedDots(), 1);
    }
};

TEST_F(LevelSelectionTest, opens_on_the_stored_focus_with_its_dot_selected)
{
    open(7);
    EXPECT_EQ(page->getCellCount(), 11);
    expectCentred(7);

    // The eighth level's icon sits in the middle of the screen, grown; its neighbours not.
    LevelSelectionIcon* icon = page->getIcon(7);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getData().levelNumber, 8);
    Vec2 centre = icon->getParent()->convertToWorldSpace(icon->getPosition());
    EXPECT_NEAR(centre.x, director->getVisibleSize().width / 2, 0.01);
    EXPECT_FLOAT_EQ(icon->getScale(), LevelSelection::FOCUS_SCALE);
    ASSERT_NE(page->getIcon(6), nullptr);
    EXPECT_FLOAT_EQ(page->getIcon(6)->getScale(), LevelSelection::REST_SCALE);
}

TEST_F(LevelSelectionTest, a_stored_focus_beyond_the_catalogue_opens_on_the_last_level)
{
    open(15);
    expectCentred(10);
}

TEST_F(LevelSelectionTest, the_cells_and_dots_are_laid_out_from_the_card)
{
    open(0);
    // The card's frame is 400 × 380 at this density, and the cell is 1.2 times that.
    EXPECT_FLOAT_EQ(page->getCellWidth(), 480);
    EXPECT_FLOAT_EQ(page->getCellHeight(), 456);
    EXPECT_FLOAT_EQ(page->getTableView()->getPositionY(), (640 - 456) / 2.f);

    // The end cells are wider by half the screen less half a cell.
    engine::TableView* table = page->getTableView();
    EXPECT_FLOAT_EQ(page->tableCellSizeForIndex(table, 0).width, 480 + 480 - 240);
    EXPECT_FLOAT_EQ(page->tableCellSizeForIndex(table, 5).width, 480);
    EXPECT_FLOAT_EQ(page->tableCellSizeForIndex(table, 10).width, 480 + 480 - 240);

    // The dots are 60 apart, the row centred.
    const auto& dots = page->getDotItems();
    ASSERT_EQ(dots.size(), 11u);
    Vec2 first = page->getNavigationMenu()->convertToWorldSpace(dots.front()->getPosition());
    Vec2 last = page->getNavigationMenu()->convertToWorldSpace(dots.back()->getPosition());
    EXPECT_FLOAT_EQ(last.x - first.x, 600);
    EXPECT_FLOAT_EQ((first.x + last.x) / 2, 480);
}

struct SwipeCase {
    const char* what;
    int focus;      // centred before the swipe
    float cells;    // finger travel in cells, positive to the left (towards later levels)
    double seconds; // how long the finger was down
    int expected;   // centred after it
};

class LevelSelectionSwipeTest : public LevelSelectionTest,
                                public testing::WithParamInterface<std::tuple<SwipeCase, int>> {};

// The same gestures at a smooth 60 frames a second and on a slow machine's 15: the frame
// clock measures the same speed, so each ends where it does on the fast one.
TEST_P(LevelSelectionSwipeTest, the_strip_comes_to_rest_on_a_whole_level)
{
    const SwipeCase& c = std::get<0>(GetParam());
    open(c.focus);
    float travel = c.cells * page->getCellWidth();
    float fromX = travel > 0 ? 900 : 60;
    swipe(fromX, fromX - travel, c.seconds, std::get<1>(GetParam()));
    expectCentred(c.expected);
    EXPECT_FALSE(page->isSelecting());
}

INSTANTIATE_TEST_SUITE_P(
    Swipes, LevelSelectionSwipeTest,
    testing::Combine(testing::Values(
                         // 0.4 cells in 2 s: about 100 units a second, far below a flick.
                         SwipeCase{"slow_short_drag_to_the_left_returns", 7, 0.4f, 2.0, 7},
                         SwipeCase{"slow_short_drag_to_the_right_returns", 7, -0.4f, 2.0, 7},
                         SwipeCase{"drag_of_1_6_cells_moves_two_levels", 3, 1.6f, 2.0, 5},
                         SwipeCase{"drag_of_1_6_cells_back_moves_two_levels", 7, -1.6f, 2.0, 5},
                         // 0.2 cells (96 units) in a fifteenth of a second: 1440 units a second.
                         SwipeCase{"quick_flick_to_the_left_moves_one", 7, 0.2f, 1 / 15.0, 8},
                         SwipeCase{"quick_flick_to_the_right_moves_one", 7, -0.2f, 1 / 15.0, 6},
                         SwipeCase{"past_the_first_level_stops_there", 1, -1.8f, 2.0, 0},
                         SwipeCase{"flick_before_the_first_level_stays", 0, -0.2f, 1 / 15.0, 0},
                         SwipeCase{"past_the_last_level_stops_there", 9, 1.8f, 2.0, 10},
                         SwipeCase{"flick_beyond_the_last_level_stays", 10, 0.2f, 1 / 15.0, 10}),
                     testing::Values(60, 15)),
    [](const testing::TestParamInfo<std::tuple<SwipeCase, int>>& testCase) {
        return std::string(std::get<0>(testCase.param).what) + "_at_" +
               std::to_string(std::get<1>(testCase.param)) + "_fps";
    });

TEST_F(LevelSelectionTest, a_quick_flick_comes_to_rest_sooner_than_a_slow_drag)
{
    // The move to the rest takes 1200 ÷ speed × 0.5 s, at most 0.5 s: a flick of 96 units
    // in one frame (5760 units a second) takes about 0.1 s.
    open(7);
    down({600, STRIP_Y});
    steps(1);
    move({504, STRIP_Y});
    up({504, STRIP_Y});
    steps(12); // 0.2 s
    EXPECT_FLOAT_EQ(offset(), restingOffset(8));
}

TEST_F(LevelSelectionTest, a_tap_on_a_locked_level_says_it_opens_later_and_opens_nothing)
{
    open(5);
    ASSERT_FALSE(page->getLevelData(5).active);
    tapAt({480, STRIP_Y});
    EXPECT_FALSE(page->isSelecting());
    EXPECT_FALSE(director->hasPendingScene());
    ASSERT_NE(page->getLockedNote(), nullptr);
    EXPECT_EQ(page->getLockedNote()->getString(), "Forest Fire opens in a coming update");
    EXPECT_EQ(timesPlayed("btn-press"), 1);

    // A second tap shows one note, not two; the note goes by itself.
    tapAt({480, STRIP_Y});
    int notes = 0;
    for (const engine::RefPtr<engine::Node>& child : page->getChildren())
        notes += child.get() == static_cast<engine::Node*>(page->getLockedNote());
    EXPECT_EQ(notes, 1);
    steps(int(60 * (LevelSelection::LOCKED_NOTE_SECONDS + 0.5f)));
    EXPECT_EQ(page->getLockedNote(), nullptr);
}

TEST_F(LevelSelectionTest, tapping_an_icon_off_centre_moves_the_selection_and_opens_nothing)
{
    open(7);
    // The ninth level's cell begins half a cell in from the right edge.
    tapAt({850, STRIP_Y});
    EXPECT_EQ(page->getFocusIndex(), 8);
    EXPECT_TRUE(page->getDotItems()[8]->isSelected());
    EXPECT_EQ(selectedDots(), 1);
    EXPECT_FALSE(page->isSelecting());
    EXPECT_EQ(timesPlayed("btn-press"), 0);

    // Lifting the finger brings it to the centre; nothing else happens.
    steps(40);
    expectCentred(8);
    EXPECT_FALSE(director->hasPendingScene());
    EXPECT_EQ(pageOnStage<LevelSelection>(), page);
}

TEST_F(LevelSelectionTest, tapping_the_centred_level_opens_its_game_once)
{
    open(0);
    tapAt({480, STRIP_Y});
    EXPECT_TRUE(page->isSelecting());
    // Again before the fade starts, and again while it runs: the game is opened once.
    tapAt({480, STRIP_Y});
    steps(10);
    tapAt({480, STRIP_Y});
    EXPECT_EQ(timesPlayed("btn-press"), 1);

    finishFade();
    Game* game = pageOnStage<Game>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(AppData::getInstance()->currentGame, game);
    EXPECT_FALSE(director->hasPendingScene());
}

TEST_F(LevelSelectionTest, a_level_still_to_come_cannot_be_opened)
{
    open(1);
    LevelSelectionIcon* icon = page->getIcon(1);
    ASSERT_NE(icon, nullptr);
    ASSERT_FALSE(icon->getData().active);
    tapAt({480, STRIP_Y});
    steps(40);
    EXPECT_FALSE(page->isSelecting());
    // The click of the note that says when it opens, and nothing more.
    EXPECT_EQ(timesPlayed("btn-press"), 1);
    EXPECT_FALSE(director->hasPendingScene());
    EXPECT_EQ(pageOnStage<LevelSelection>(), page);
    expectCentred(1);
}

TEST_F(LevelSelectionTest, a_dot_scrolls_its_level_to_the_centre)
{
    open(7);
    engine::MenuItem* dot = page->getDotItems()[3].get();
    // The dot's glyph stands 30 units above the bottom edge.
    Vec2 at = page->getNavigationMenu()->convertToWorldSpace(dot->getPosition()) + Vec2(0, 30);
    tapAt(at);
    EXPECT_EQ(timesPlayed("btn-press"), 1);
    EXPECT_EQ(page->getFocusIndex(), 3);
    EXPECT_EQ(StoredKeys::LAST_LEVEL_FOCUS.get(), 3);
    steps(15);
    EXPECT_LT(offset(), restingOffset(3)); // still on its way
    steps(30);
    expectCentred(3);
    ASSERT_NE(page->getIcon(3), nullptr);
    EXPECT_FLOAT_EQ(page->getIcon(3)->getScale(), LevelSelection::FOCUS_SCALE);
    ASSERT_NE(page->getIcon(4), nullptr);
    EXPECT_FLOAT_EQ(page->getIcon(4)->getScale(), LevelSelection::REST_SCALE);
}

TEST_F(LevelSelectionTest, the_back_button_and_key_go_to_the_start_page_and_the_menu_key_to_the_settings)
{
    open(0);
    engine::MenuItem* back = page->getBackItem();
    tapAt(back->getParent()->convertToWorldSpace(back->getPosition()));
    EXPECT_EQ(timesPlayed("btn-press"), 1);
    finishFade();
    EXPECT_NE(pageOnStage<StartPage>(), nullptr);

    SceneControl::gotoScene(SCENE_LEVEL_SELECTION);
    finishFade();
    ASSERT_NE(pageOnStage<LevelSelection>(), nullptr);
    keyTap(engine::KeyCode::KEY_MENU);
    finishFade();
    EXPECT_NE(pageOnStage<MorePage>(), nullptr);

    SceneControl::gotoScene(SCENE_LEVEL_SELECTION);
    finishFade();
    ASSERT_NE(pageOnStage<LevelSelection>(), nullptr);
    keyTap(engine::KeyCode::KEY_BACK);
    finishFade();
    EXPECT_NE(pageOnStage<StartPage>(), nullptr);
}

TEST_F(LevelSelectionTest, the_page_holds_its_sheets_while_it_lives)
{
    open(0);
    auto held = [](const char* sheet) {
        for (const SceneControl::SpritesData& entry : SceneControl::getSpritesData())
            if (entry.fileName == sheet) return entry.useCount;
        return 0;
    };
    EXPECT_EQ(held(LevelSelectionIcon::SHEET), 1);
    EXPECT_EQ(held(LevelSelectionIcon::BG_SHEET), 1);
    SceneControl::gotoScene(SCENE_START);
    finishFade();
    EXPECT_EQ(held(LevelSelectionIcon::SHEET), 0);
    EXPECT_EQ(held(LevelSelectionIcon::BG_SHEET), 0);
    EXPECT_GE(held(LevelSelectionIcon::MESSAGE_SHEET), 1);
}

} // namespace
