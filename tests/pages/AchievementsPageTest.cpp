/*
 * Checks the achievements list from its stored state to the drawn picture: row sizes and order,
 * progress bars, earned and locked looks, child order, sprite sheet use and a rendered frame.
 * Tests usually write the stored keys first and then call open(), which builds the scene and runs
 * one frame so that the table has its rows. Rows are then reached in two ways: rowAt() finds one
 * the table already holds, while tableCellAtIndex() asks the page for one directly, which also
 * serves rows far down the list.
 */
#include "pages/AchievementsPage.h"

#include "app/SceneControl.h"
#include "app/StoredKeys.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "pages/AchievementsCell.h"
#include "progress/ProgressFixture.h"
#include "support/GLTestContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

using engine::RefPtr;

class AchievementsPageTest : public test::ProgressFixture {
protected:
    // The test's own references go first, so the page and its scene are not kept alive by them
    // while the base fixture is taken down.
    void TearDown() override
    {
        page.reset();
        pageScene.reset();
        test::ProgressFixture::TearDown();
    }

    // Relies on the page being the first child of its scene. The scene is kept in a field so that
    // tests can draw it or let it go later.
    AchievementsPage& open()
    {
        pageScene = AchievementsPage::createAchievementsScene();
        EXPECT_TRUE(pageScene);
        page = dynamic_cast<AchievementsPage*>(pageScene->getChildren().front().get());
        director->replaceScene(pageScene.get());
        steps(1);
        return *page;
    }

    // The row's achievement as the table shows it.
    AchievementsCell* rowAt(long index)
    {
        engine::TableViewCell* cell = page->getTableView()->cellAtIndex(index);
        // The table may hold no cell for an index, so callers must expect null, here as well as
        // for a cell without an achievement row in it.
        if (!cell) return nullptr;
        for (const RefPtr<engine::Node>& child : cell->getChildren())
            if (auto* row = dynamic_cast<AchievementsCell*>(child.get())) return row;
        return nullptr;
    }

    // Tests compare the frames by pointer, so they hold only while the page takes its frames from
    // this same cache.
    static engine::SpriteFrame* frame(const std::string& name)
    {
        return engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    }

    RefPtr<engine::Scene> pageScene;
    RefPtr<AchievementsPage> page;
};

TEST_F(AchievementsPageTest, lists_every_entry_with_a_tall_last_row)
{
    AchievementsPage& shown = open();
    ASSERT_EQ(shown.getCellCount(), long(Achievements::ID_COUNT));
    const float plate = frame("achievement-done-bg")->getOriginalSize().height;
    const float h = shown.getCellHeight();
    // A row is 10 lower than its plate: a plate of 150 gives rows of 140.
    EXPECT_FLOAT_EQ(h, plate - 10);
    EXPECT_FLOAT_EQ(shown.getCellWidth(), director->getVisibleSize().width);

    engine::TableView* table = shown.getTableView();
    EXPECT_EQ(shown.tableCellSizeForIndex(table, 0), engine::Size(shown.getCellWidth(), h));
    EXPECT_EQ(shown.tableCellSizeForIndex(table, 1), engine::Size(shown.getCellWidth(), h));
    // Index 28 is the last of the 29 entries. With h = 140 its cell is 210 high.
    EXPECT_EQ(shown.tableCellSizeForIndex(table, 28), engine::Size(shown.getCellWidth(), 1.5f * h));

    // Rows in file order.
    AchievementsCell* first = rowAt(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getId(), "novice");
    EXPECT_EQ(first->getPosition(), engine::Vec2(director->getVisibleSize().width / 2, h / 2));
    // The reference keeps the cell alive while the raw pointer to its row is used below.
    RefPtr<engine::TableViewCell> last = shown.tableCellAtIndex(table, 28);
    auto* lastRow = dynamic_cast<AchievementsCell*>(last->getChildren().front().get());
    ASSERT_NE(lastRow, nullptr);
    EXPECT_EQ(lastRow->getId(), "tower_chief");
    // Ordinary rows sit at h / 2, the last one at h. In a cell of 1.5 h that leaves the extra half
    // height free below it: with h = 140 the row's share runs from 70 to 210.
    EXPECT_FLOAT_EQ(lastRow->getPositionY(), h);
}

// The list scrolls in its own clipped area below the header, so no row passes under the
// title or the count however far it is scrolled.
TEST_F(AchievementsPageTest, title_and_count_stay_above_the_scrolling_list)
{
    // Both keys are set before the page opens, which gives the 2 in "2 / 29 earned".
    StoredKeys::achievement("novice").set(true);
    StoredKeys::achievement("cag").set(true);
    AchievementsPage& shown = open();
    const engine::Size visible = director->getVisibleSize();
    engine::TableView* table = shown.getTableView();
    EXPECT_TRUE(table->isClippingToBounds());
    // y grows upwards, so position plus view height is the list's top edge; the lower edges of
    // both header labels must not fall below it.
    const float listTop = table->getPositionY() + table->getViewSize().height;
    EXPECT_FLOAT_EQ(listTop, visible.height - AchievementsPage::HEADER_HEIGHT);

    ASSERT_TRUE(shown.getTitle() && shown.getCount());
    EXPECT_EQ(shown.getCount()->getString(), "2 / 29 earned");
    for (engine::Label* header : {shown.getTitle(), shown.getCount()})
        EXPECT_GE(header->getBoundingBox().getMinY(), listTop) << header->getString();
}

TEST_F(AchievementsPageTest, lifetime_thresholds_show_how_far_the_player_is)
{
    // One landing total feeds two rows with different goals: 42 of 100 is 0.42 and 42 of 300 is
    // 0.14. The aircraft figure, 9 of 15, gives 0.6.
    StoredKeys::TOTAL_PLANES_LANDED.set(42);
    StoredKeys::TOP_PLANES_IN_THE_AIR.set(9);
    StoredKeys::achievement("novice").set(true);
    open();
    const struct {
        long index;
        const char* id;
        const char* figures; // null: no bar
        float share;
    } rows[] = {
        {0, "novice", nullptr, 0},         // earned: no bar
        {1, "veteran", "42 / 100", 0.42f}, // lifetime landings
        {2, "expert", "42 / 300", 0.14f},
        {3, "silver_wings", nullptr, 0}, // counted in one game
        {19, "crowded_skies", "9 / 15", 0.6f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        // Asked from the page and not through rowAt(), since a row such as number 19 need not be
        // among those the table holds.
        RefPtr<engine::TableViewCell> cell = page->tableCellAtIndex(page->getTableView(), row.index);
        auto* shownRow = dynamic_cast<AchievementsCell*>(cell->getChildren().front().get());
        ASSERT_NE(shownRow, nullptr);
        ASSERT_EQ(shownRow->getId(), row.id);
        if (!row.figures) {
            EXPECT_EQ(shownRow->getProgressBar(), nullptr);
            // Without a bar there are no figures to compare, so the remaining checks are left out
            // for this row.
            continue;
        }
        ASSERT_NE(shownRow->getProgressBar(), nullptr);
        ASSERT_NE(shownRow->getProgressText(), nullptr);
        EXPECT_EQ(shownRow->getProgressText()->getString(), row.figures);
        EXPECT_NEAR(shownRow->getProgressShare(), row.share, 1e-6);
    }
}

TEST_F(AchievementsPageTest, earned_rows_in_colour_the_others_grey_and_dimmed)
{
    StoredKeys::achievement("novice").set(true);
    open();
    AchievementsCell* earned = rowAt(0);
    // From here on `open` is the locked row and hides the fixture's open(), so the page has to be
    // opened before this line.
    AchievementsCell* open = rowAt(1);
    ASSERT_TRUE(earned && open);
    EXPECT_TRUE(earned->isEarned());
    EXPECT_EQ(earned->getIcon()->getSpriteFrame(), frame("achievement-novice"));
    EXPECT_EQ(earned->getBackground()->getSpriteFrame(), frame("achievement-done-bg"));
    EXPECT_EQ(earned->getTitle()->getOpacity(), 255);

    EXPECT_FALSE(open->isEarned());
    EXPECT_EQ(open->getId(), "veteran");
    EXPECT_EQ(open->getIcon()->getSpriteFrame(), frame("achievement-bw-veteran"));
    EXPECT_EQ(open->getBackground()->getSpriteFrame(), frame("achievement-undone-bg"));
    // 175 of 255 is about 69 % opacity, against full opacity for the earned row's title.
    EXPECT_EQ(open->getTitle()->getOpacity(), 175);
    EXPECT_EQ(open->getDescription()->getOpacity(), 175);
}

TEST_F(AchievementsPageTest, a_row_built_after_an_unlock_shows_it_earned)
{
    AchievementsPage& shown = open();
    ASSERT_FALSE(rowAt(1)->isEarned());
    StoredKeys::achievement("veteran").set(true);
    // A fresh row is requested because rowAt(1) would look up the cell the table already holds,
    // which was built before the key was set.
    RefPtr<engine::TableViewCell> cell = shown.tableCellAtIndex(shown.getTableView(), 1);
    auto* row = dynamic_cast<AchievementsCell*>(cell->getChildren().front().get());
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->isEarned());
}

TEST_F(AchievementsPageTest, cell_texts_sit_beside_the_medal)
{
    open();
    AchievementsCell* row = rowAt(2);
    ASSERT_NE(row, nullptr);
    const engine::Size plate = row->getBackground()->getBoundingBox().size;
    const float iconWidth = row->getIcon()->getBoundingBox().size.width;
    // Positions are measured from the plate's centre. With a plate 800 wide and an icon of 100,
    // the icon's centre is at 25 + (100 − 800) / 2 = −325, so its left edge lies 25 inside the
    // plate's edge at −400. The text then starts at −325 + 50 + 20 = −255.
    EXPECT_FLOAT_EQ(row->getIcon()->getPositionX(), 25 + (iconWidth - plate.width) / 2);
    EXPECT_FLOAT_EQ(row->getIcon()->getPositionY(), 15);
    const float textX = row->getIcon()->getPositionX() + iconWidth / 2 + 20;
    EXPECT_FLOAT_EQ(row->getTitle()->getPositionX(), textX);
    EXPECT_FLOAT_EQ(row->getTitle()->getPositionY(), 10);
    const engine::Size box = row->getDescription()->getDimensions();
    // The description's box is 50 lower than the plate and its y lies one box height under the
    // title's 10: a plate of 150 gives a box of 100 at y = −90.
    EXPECT_FLOAT_EQ(box.height, plate.height - 50);
    EXPECT_FLOAT_EQ(row->getDescription()->getPositionY(), 10 - box.height);
    EXPECT_EQ(row->getTitle()->getString(), "Expert");
}

TEST_F(AchievementsPageTest, drawing_order_masks_title_and_analytics)
{
    AchievementsPage& shown = open();
    const auto& children = shown.getChildren();
    // Later children are drawn over earlier ones. The two masks therefore have to follow the table
    // to cover its rows, and the title, count and menu have to follow the masks to stay uncovered.
    ASSERT_EQ(children.size(), 7u);
    EXPECT_EQ(children[1].get(), shown.getTableView());
    auto* bottom = dynamic_cast<engine::Sprite*>(children[2].get());
    auto* top = dynamic_cast<engine::Sprite*>(children[3].get());
    ASSERT_TRUE(bottom && top);
    EXPECT_EQ(bottom->getSpriteFrame(), frame("water-mask-bottom"));
    EXPECT_EQ(top->getSpriteFrame(), frame("water-mask-top"));
    // Anchored at its top left corner, so a y equal to the visible height puts the mask flush with
    // the upper edge.
    EXPECT_EQ(top->getAnchorPoint(), engine::Vec2(0, 1));
    EXPECT_FLOAT_EQ(top->getPositionY(), director->getVisibleSize().height);
    EXPECT_FLOAT_EQ(top->getBoundingBox().size.width, director->getVisibleSize().width);
    auto* title = dynamic_cast<engine::Label*>(children[4].get());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Achievements");
    EXPECT_FLOAT_EQ(title->getPositionY(), director->getVisibleSize().height - 80);
    EXPECT_EQ(children[5].get(), shown.getCount());
    EXPECT_EQ(children[6].get(), shown.getMenu());
    EXPECT_EQ(scenes, (std::vector<std::string>{"ACHIEVEMENTS"}));
}

TEST_F(AchievementsPageTest, holds_its_sheets_while_it_lives)
{
    // A sheet that is not listed counts as 0, so a removed entry and an unused one read the same.
    auto held = [](const std::string& sheet) {
        for (const SceneControl::SpritesData& data : SceneControl::getSpritesData())
            if (data.fileName == sheet) return data.useCount;
        return 0;
    };
    open();
    EXPECT_EQ(held(AchievementsPage::PAGE_SHEET), 1);
    EXPECT_EQ(held(AchievementsPage::MASKS_SHEET), 1);
    // Others may hold the message sheet too, so the count is remembered and compared later instead
    // of being expected to be 1.
    int messages = held(AchievementsPage::MESSAGE_SHEET);
    EXPECT_GE(messages, 1);
    page.reset();
    pageScene.reset();
    // Dropping the test's two references is not enough, as the director still runs the old scene;
    // an empty one replaces it and a frame lets the change take place.
    director->replaceScene(engine::Scene::create().get());
    steps(1);
    EXPECT_EQ(held(AchievementsPage::PAGE_SHEET), 0);
    EXPECT_EQ(held(AchievementsPage::MASKS_SHEET), 0);
    EXPECT_EQ(held(AchievementsPage::ACHIEVEMENTS_SHEET), 0);
    // Unlike the other sheets, this one keeps its count after the page is gone, so the test
    // releases it by hand in the next line.
    EXPECT_EQ(held(AchievementsPage::MESSAGE_SHEET), messages);
    SceneControl::unloadSprites(AchievementsPage::MESSAGE_SHEET);
}

// A real frame: the earned medal is drawn in colour, the others grey. The frame is kept
// under the build folder for a look.
TEST_F(AchievementsPageTest, draws_earned_medals_in_colour_and_the_others_grey)
{
    wexmoor::test::GLTestContext gl(1136, 640);
    ASSERT_TRUE(gl.ok()) << gl.error();
    // Row 1, "veteran", stays locked between two earned rows, so one picture shows both looks side
    // by side.
    for (const char* id : {"novice", "expert", "rush_hour"})
        StoredKeys::achievement(id).set(true);
    open();
    engine::Image picture = gl.drawFrame(*pageScene);
    std::filesystem::create_directories(WEXMOOR_BUILD_DIR "/screenshots");
    EXPECT_TRUE(picture.savePNG(WEXMOOR_BUILD_DIR "/screenshots/achievements-page.png"));

    // Measures colour as the widest gap between the channels over 25 samples, 5 by 5 and 3 pixels
    // apart, around the medal's centre. Grey has nearly equal channels and stays close to 0, while
    // (200, 120, 60) gives 140. Taking the largest gap means one coloured sample is enough for an
    // earned medal, but a locked one must be grey in all of them.
    auto saturation = [&](AchievementsCell* row) {
        engine::Vec2 centre = row->convertToWorldSpace(row->getIcon()->getPosition());
        int spread = 0;
        for (int dy = -6; dy <= 6; dy += 3)
            for (int dx = -6; dx <= 6; dx += 3) {
                // World y grows upwards and picture rows grow downwards: a centre at y = 200 is in
                // row 440. The 640 must match the height given to the GL context.
                engine::Color4B c = picture.getPixel(int(centre.x) + dx, 640 - int(centre.y) + dy);
                spread = std::max(spread, std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}));
            }
        return spread;
    };
    ASSERT_TRUE(rowAt(0) && rowAt(1) && rowAt(2));
    EXPECT_GT(saturation(rowAt(0)), 60);
    EXPECT_LT(saturation(rowAt(1)), 20);
    EXPECT_GT(saturation(rowAt(2)), 60);
}

} // namespace
