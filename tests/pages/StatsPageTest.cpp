/*
 * Checks the statistics page: which figures it shows for what the store holds, how its rows are
 * laid out, and how achievement banners look over it in a drawn frame. Tests that need figures
 * write them to the store before calling open(), which builds the page, adds it to the fixture's
 * scene and keeps it in a member. The texts are read back from the page's own labels through
 * shownValues(). The last test draws the scene through a GL context and compares two pixels.
 */
#include "pages/StatsPage.h"

#include "app/StoredKeys.h"
#include "engine/io/Files.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "progress/ProgressFixture.h"
#include "support/GLTestContext.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using engine::RefPtr;

class StatsPageTest : public test::ProgressFixture {
protected:
    void TearDown() override
    {
        // The member's reference is dropped before the base fixture takes down its surroundings,
        // so that it cannot keep the page alive beyond them.
        page.reset();
        test::ProgressFixture::TearDown();
    }

    StatsPage& open()
    {
        // Kept in the member as well as in the scene, because shownValues() reaches the labels
        // through it; open() has to come first in a test.
        page = StatsPage::createStatsPage();
        EXPECT_TRUE(page);
        scene->addChild(page.get());
        return *page;
    }

    // The six value labels, top row first.
    std::vector<std::string> shownValues() const
    {
        std::vector<std::string> values;
        const auto& labels = page->getContainer()->getChildren();
        // Captions and values alternate in the container, so the values of six rows sit at 1, 3,
        // 5, 7, 9 and 11. The cast is unchecked: only labels may stand at these indexes.
        for (size_t i = 1; i < labels.size(); i += 2)
            values.push_back(static_cast<engine::Label*>(labels[i].get())->getString());
        return values;
    }

    static int catalogueSize()
    {
        // Counted from the level list itself, so the tests that use the last level and the one
        // past it follow when the list grows.
        return int(engine::Files::getInstance().requireList("levels/levels.xml").size());
    }

    RefPtr<StatsPage> page;
};

TEST_F(StatsPageTest, a_fresh_installation_shows_zero_everywhere)
{
    open();
    EXPECT_EQ(shownValues(), (std::vector<std::string>(6, "0")));
    EXPECT_EQ(scenes, (std::vector<std::string>{"STATS"}));
}

TEST_F(StatsPageTest, shows_the_stored_lifetime_figures)
{
    StoredKeys::TOTAL_GAMES_PLAYED.set(7);
    StoredKeys::TOTAL_PLANES_LANDED.set(30);
    StoredKeys::TOP_PLANES_IN_THE_AIR.set(9);
    // Written as raw text with leading zeros: a page that read it as a number would show 17.
    engine::Store::getInstance().setStringForKey("totalEnemiesShutDown", "0017");
    StoredKeys::highScore(2).set("12,4,4");
    // The last level of the catalogue still counts. Its 41 beats the 12 of level 2, while the 99
    // stored one past the end must not win.
    StoredKeys::highScore(catalogueSize()).set("41,0,0");
    // Past the catalogue's end: not a level.
    StoredKeys::highScore(catalogueSize() + 1).set("99,0,0");

    StatsPage& shown = open();
    // 30 landings in 7 games make 4.28, cut to the whole number 4.
    EXPECT_EQ(shown.averageScore, 4);
    EXPECT_EQ(shown.bestScore, 41);
    // The enemies' total is shown as it is stored.
    EXPECT_EQ(shownValues(), (std::vector<std::string>{"41", "4", "9", "30", "7", "0017"}));
}

TEST_F(StatsPageTest, best_score_comes_from_any_record_and_absent_ones_count_none)
{
    StoredKeys::highScore(1).set("3,0,0");
    StoredKeys::highScore(3).set("not a number");
    StatsPage& shown = open();
    EXPECT_EQ(shown.bestScore, 3);
    // No games played are stored, so the average is 0 and nothing is divided by zero.
    EXPECT_EQ(shown.averageScore, 0);
}

TEST_F(StatsPageTest, rows_spread_down_the_panel_captions_left_and_values_right)
{
    StatsPage& shown = open();
    ASSERT_NE(shown.getPanel(), nullptr);
    const engine::Rect panel = shown.getPanel()->getBoundingBox();
    const engine::Size visible = director->getVisibleSize();
    EXPECT_FLOAT_EQ(panel.getMidX(), visible.width / 2);
    EXPECT_FLOAT_EQ(panel.getMidY(), visible.height / 2 - 20);
    // The labels' positions are relative to the container, so with both at one point they are
    // measured from the panel.
    EXPECT_EQ(shown.getContainer()->getPosition(), shown.getPanel()->getPosition());

    const auto& labels = shown.getContainer()->getChildren();
    ASSERT_EQ(labels.size(), 12u);
    // Six rows have five gaps, with 45 units kept free above the first row and below the last. A
    // panel 390 high would give a step of 60 and rows at 150, 90, 30, -30, -90 and -150.
    const float step = (panel.size.height - 90) / 5;
    for (size_t row = 0; row < 6; ++row) {
        SCOPED_TRACE(row);
        auto* caption = static_cast<engine::Label*>(labels[2 * row].get());
        auto* value = static_cast<engine::Label*>(labels[2 * row + 1].get());
        const float y = panel.size.height / 2 - 45 - step * float(row);
        EXPECT_EQ(caption->getAnchorPoint(), engine::Vec2(0, 0.5f));
        EXPECT_FLOAT_EQ(caption->getPositionX(), -panel.size.width / 2 + 40);
        EXPECT_FLOAT_EQ(caption->getPositionY(), y);
        // Values are anchored at their right edge and captions at their left, so long texts grow
        // towards each other; the last check in this loop compares the two inner ends.
        EXPECT_EQ(value->getAnchorPoint(), engine::Vec2(1, 0.5f));
        EXPECT_FLOAT_EQ(value->getPositionX(), panel.size.width / 2 - 40);
        EXPECT_FLOAT_EQ(value->getPositionY(), y);
        EXPECT_FLOAT_EQ(caption->getTTFConfig().fontSize, 24);
        // A caption and its value never meet.
        EXPECT_LT(caption->getPositionX() + caption->getContentSize().width,
                  value->getPositionX() - value->getContentSize().width);
    }
    EXPECT_EQ(static_cast<engine::Label*>(labels[0].get())->getString(), "Best score:");

    const auto& children = shown.getChildren();
    ASSERT_EQ(children.size(), 6u);
    EXPECT_EQ(children[2].get(), shown.getPanel());
    EXPECT_NE(dynamic_cast<engine::DrawNode*>(children[3].get()), nullptr) << "the lines between the rows";
    EXPECT_EQ(children[4].get(), shown.getContainer());
    EXPECT_EQ(children[5].get(), shown.getMenu());
}

// Real frames of the page, alone and with three banners stacked over it, kept under the
// build folder for a look.
TEST_F(StatsPageTest, banners_stack_over_the_page_in_a_real_frame)
{
    wexmoor::test::GLTestContext gl(1136, 640);
    ASSERT_TRUE(gl.ok()) << gl.error();
    StoredKeys::TOTAL_GAMES_PLAYED.set(12);
    StoredKeys::TOTAL_PLANES_LANDED.set(347);
    StoredKeys::TOP_PLANES_IN_THE_AIR.set(11);
    StoredKeys::highScore(1).set("64,0,0");
    open();
    // Creates missing parent folders too and accepts a folder that is already there, so the test
    // can run again in the same build folder.
    std::filesystem::create_directories(WEXMOOR_BUILD_DIR "/screenshots");
    EXPECT_TRUE(gl.drawFrame(*scene).savePNG(WEXMOOR_BUILD_DIR "/screenshots/stats-page.png"));
    Achievements& awards = restart();
    awards.starGame(1);
    for (const char* id : {"expert", "rush_hour", "jet_time"})
        awards.achievementDone(id);
    // Gives the banners time to come in before they are counted and drawn.
    steps(40);
    ASSERT_EQ(banners().size(), 3u);

    engine::Image picture = gl.drawFrame(*scene);
    EXPECT_TRUE(picture.savePNG(WEXMOOR_BUILD_DIR "/screenshots/achievement-banners.png"));

    // The middle of the top banner's medal is drawn opaque over the page.
    AchievementNotification* top = banners()[2];
    engine::Vec2 medal = top->convertToWorldSpace(top->getIcon()->getPosition());
    engine::Color4B water = picture.getPixel(5, 320);
    // Picture rows count from the top and world heights from the bottom, hence the subtraction: a
    // medal at height 600 is read in row 40.
    engine::Color4B middle = picture.getPixel(int(medal.x), 640 - int(medal.y));
    EXPECT_NE(middle, water);
}

} // namespace
