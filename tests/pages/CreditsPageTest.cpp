/*
 * Follows the credits list as it scrolls by itself, wraps round and stops under a touch, and
 * checks its blocks and the ways back to the settings. The tests read the scroll view's vertical
 * offset, which grows as the content rises, and compare it with the limits the page reports. Most
 * of them are timed in frames, sixty to the second.
 */
#include "pages/CreditsPage.h"

#include "MenusFixture.h"
#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

namespace {

class CreditsPageTest : public test::MenusFixture {
protected:
    CreditsPage* page = nullptr;

    void openPage()
    {
        page = open<CreditsPage>(SCENE_CREDITS);
        ASSERT_NE(page, nullptr);
    }
    float viewOffset() const { return page->getScrollView()->getContentOffset().y; }
};

TEST_F(CreditsPageTest, the_content_starts_with_its_top_100_above_the_bottom_and_rises_at_100_per_second)
{
    SceneControl::gotoScene(SCENE_CREDITS);
    page = pageOnStage<CreditsPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(sceneReported("CREDITS"));
    float height = page->getContentHeight();
    // With a content height of 2000 in a view of 640, the restart offset is −1850, the lower limit
    // −1360 and the opening offset −1750.
    EXPECT_FLOAT_EQ(page->getRestartOffset(), 150 - height);
    EXPECT_FLOAT_EQ(page->getMinOffset(), director->getVisibleSize().height - height);
    // The top of the content (contentHeight − 150 inside it) is 100 above the view's bottom.
    EXPECT_FLOAT_EQ(viewOffset() + height - 150, 100);
    float before = viewOffset();
    steps(60);
    EXPECT_NEAR(viewOffset() - before, 100, 0.5);
    EXPECT_TRUE(page->isAutoScrolling());
}

TEST_F(CreditsPageTest, the_loop_restarts_with_the_top_at_the_bottom_edge_once_everything_has_passed)
{
    openPage();
    float limit = page->getWrapLimit();
    float last = viewOffset();
    int frames = 0;
    // A falling offset marks the wrap, and `last` then holds the final value before it. The frame
    // cap ends the loop if the list never wraps.
    while (viewOffset() >= last && frames < 100000) {
        last = viewOffset();
        steps(1);
        ++frames;
    }
    EXPECT_GT(last, limit);
    // One frame moves the list 100 / 60 = 1.67, so the offset can pass the limit by less than 2
    // before the restart.
    EXPECT_LT(last, limit + 2);
    EXPECT_FLOAT_EQ(viewOffset(), page->getRestartOffset());
    EXPECT_FLOAT_EQ(viewOffset() + page->getContentHeight() - 150, 0);
    steps(1);
    EXPECT_GT(viewOffset(), page->getRestartOffset());
}

TEST_F(CreditsPageTest, a_touch_above_the_top_limit_settles_the_list_and_stops_the_loop)
{
    openPage();
    // Until the content's bottom has risen above the view's: offset above 0.
    while (viewOffset() <= 20)
        steps(1);
    down({480, 320});
    EXPECT_FALSE(page->isAutoScrolling());
    // The division is cut to whole frames; two more make sure that the settling has ended.
    steps(int(CreditsPage::SETTLE_DURATION / STEP) + 2);
    EXPECT_NEAR(viewOffset(), 0, 0.01);
    up({480, 320});
    // Four seconds after the release a running loop would have risen by 400, so an offset still at
    // 0 shows that it does not resume.
    steps(240);
    EXPECT_NEAR(viewOffset(), 0, 0.01);
    EXPECT_FALSE(page->isAutoScrolling());
}

TEST_F(CreditsPageTest, a_touch_below_the_lower_limit_brings_the_list_to_it)
{
    openPage();
    // The list opens at 250 − height, under the limit of visible height − height, so a touch soon
    // after opening finds it below.
    down({480, 320});
    steps(int(CreditsPage::SETTLE_DURATION / STEP) + 2);
    EXPECT_NEAR(viewOffset(), page->getMinOffset(), 0.01);
}

TEST_F(CreditsPageTest, every_block_of_the_file_and_the_version_line_are_on_the_list)
{
    openPage();
    // The version line and the nine blocks, the version at the bottom.
    ASSERT_EQ(page->getContent()->getChildren().size(), 10u);
    EXPECT_FLOAT_EQ(page->getContent()->getChildren().front()->getPositionY(), CreditsPage::VERSION_Y);
}

TEST_F(CreditsPageTest, back_button_and_keys_return_to_the_settings)
{
    for (int way = 0; way < 3; ++way) {
        openPage();
        if (way == 0) {
            // The menu is the page's last child and the back button the menu's first; a change of
            // either order breaks this lookup.
            engine::Node* menu = page->getChildren().back().get();
            press(dynamic_cast<engine::MenuItem*>(menu->getChildren().front().get()));
        } else {
            keyTap(way == 1 ? engine::KeyCode::KEY_BACK : engine::KeyCode::KEY_MENU);
        }
        finishFade();
        EXPECT_EQ(sceneOnStage(), SCENE_MORE) << way;
    }
    // One sound for three ways back: the button plays it, the two keys do not.
    EXPECT_EQ(timesPlayed("btn-press"), 1);
}

} // namespace
