/*
 * Checks the banner that announces an achievement: its layout, its five seconds on screen and how
 * banners share five rows. A banner is created, added to the fixture's scene and then aged by
 * running steps. The rows taken are kept in `positions`, which belongs to the class and not to a
 * banner, so it can still be read after a banner has gone.
 */
#include "progress/AchievementNotification.h"

#include "engine/render/Label.h"
#include "engine/render/SpriteFrameCache.h"
#include "progress/ProgressFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::RefPtr;

class AchievementNotificationTest : public test::ProgressFixture {
protected:
    // One string fills all three fields, so a test needs to give only the id that selects the
    // medal.
    static Achievements::Achievement entry(const std::string& id) { return {id, id, id}; }

    // After the local reference ends, the scene keeps the banner alive. The returned pointer is
    // good only while the banner is on stage; a test that looks at it later must hold its own
    // RefPtr.
    AchievementNotification* show(const std::string& id)
    {
        RefPtr<AchievementNotification> banner =
            AchievementNotification::createAchievementNotification(entry(id));
        EXPECT_TRUE(banner) << id;
        if (!banner) return nullptr;
        scene->addChild(banner.get(), AchievementNotification::Z_ORDER);
        return banner.get();
    }

    // Copied into a vector so that all rows can be compared with a literal at once.
    std::vector<bool> rows() const
    {
        return std::vector<bool>(AchievementNotification::positions.begin(),
                                 AchievementNotification::positions.end());
    }

    static constexpr int STEPS_PER_SECOND = 60;
};

TEST_F(AchievementNotificationTest, plate_medal_and_texts_are_laid_out_from_the_plate)
{
    AchievementNotification* banner = show("top_gun");
    ASSERT_NE(banner, nullptr);
    engine::SpriteFrame* medal =
        engine::SpriteFrameCache::getInstance().getSpriteFrameByName("achievement-top_gun");
    EXPECT_EQ(banner->getIcon()->getSpriteFrame(), medal);

    const engine::Size plate = banner->getBackground()->getBoundingBox().size;
    const float iconWidth = banner->getIcon()->getBoundingBox().size.width;
    // The medal's left edge 25 units inside the plate's, on its middle line.
    EXPECT_FLOAT_EQ(banner->getIcon()->getPositionX() - iconWidth / 2, 25 - plate.width / 2);
    EXPECT_FLOAT_EQ(banner->getIcon()->getPositionY(), 0);

    // With a plate 400 wide and a medal 60 wide, the medal's centre is at 25 - 200 + 30 = -145 and
    // the text starts at -145 + 30 + 20 = -95.
    const float textX = banner->getIcon()->getPositionX() + iconWidth / 2 + 20;
    EXPECT_FLOAT_EQ(banner->getTitle()->getPositionX(), textX);
    EXPECT_FLOAT_EQ(banner->getTitle()->getPositionY(), 0);
    EXPECT_EQ(banner->getTitle()->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_FLOAT_EQ(banner->getTitle()->getTTFConfig().fontSize, 22);
    const engine::Size box = banner->getDescription()->getDimensions();
    // In the same example the box is 400 - 60 - 50 = 290 wide. Measured from the title's left edge
    // at -95 it ends at 195, 5 units short of the plate's right edge.
    EXPECT_FLOAT_EQ(box.width, plate.width - iconWidth - 50);
    EXPECT_FLOAT_EQ(box.height, plate.height - 50);
    EXPECT_FLOAT_EQ(banner->getDescription()->getPositionY(), -box.height);
    EXPECT_FLOAT_EQ(banner->getDescription()->getTTFConfig().fontSize, 16);
    EXPECT_FLOAT_EQ(banner->getDescription()->getOutlineSize(), 1);
    EXPECT_EQ(banner->getDescription()->getShadowOffset(), engine::Size(2, -1));

    EXPECT_FLOAT_EQ(banner->getPositionX(), director->getVisibleSize().width / 2);
    // A banner's centre is half a plate above the bottom of its row; this one is in row 0.
    EXPECT_FLOAT_EQ(banner->getPositionY(), 0.5f * plate.height);
}

TEST_F(AchievementNotificationTest, fades_in_stays_fades_out_and_leaves_after_five_seconds)
{
    AchievementNotification* banner = show("novice");
    ASSERT_NE(banner, nullptr);
    // Keeps the banner alive after it has left the scene, so that its parent can still be read at
    // the end.
    RefPtr<AchievementNotification> watched(banner);
    EXPECT_EQ(banner->getTitle()->getOpacity(), 0);

    // 31 steps, one more than the half second of fading in. The later calls bring the total to
    // 265, 285 and 305 steps, or about 4.42, 4.75 and 5.08 s.
    steps(STEPS_PER_SECOND / 2 + 1);
    for (engine::Node* part :
         {static_cast<engine::Node*>(banner->getBackground()), static_cast<engine::Node*>(banner->getIcon()),
          static_cast<engine::Node*>(banner->getTitle()),
          static_cast<engine::Node*>(banner->getDescription())})
        EXPECT_EQ(part->getOpacity(), 255);

    // Fully there until 4.5 s, half faded at 4.75 s, gone just after 5.0 s with its row free.
    steps(234);
    EXPECT_EQ(banner->getDescription()->getOpacity(), 255);
    steps(20);
    // Fading 255 over 30 steps loses 8.5 a step, so a tolerance of 6 allows less than one step of
    // drift.
    EXPECT_NEAR(banner->getDescription()->getOpacity(), 128, 6);
    EXPECT_EQ(banner->getParent(), scene.get());
    EXPECT_TRUE(AchievementNotification::positions[0]);
    steps(20);
    EXPECT_EQ(banner->getParent(), nullptr);
    EXPECT_FALSE(AchievementNotification::positions[0]);
}

TEST_F(AchievementNotificationTest, rows_stack_upwards_and_free_up_as_banners_go)
{
    AchievementNotification* first = show("novice");
    steps(STEPS_PER_SECOND);
    AchievementNotification* second = show("veteran");
    AchievementNotification* third = show("expert");
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->getSlot(), 0);
    EXPECT_EQ(second->getSlot(), 1);
    EXPECT_EQ(third->getSlot(), 2);
    const float h = first->getBackground()->getBoundingBox().size.height;
    EXPECT_FLOAT_EQ(third->getPositionY(), 2.5f * h);
    EXPECT_EQ(rows(), (std::vector<bool>{true, true, true, false, false}));

    // The first goes a second before the others; its row is the next one taken.
    steps(4 * STEPS_PER_SECOND + 3);
    // The first banner is now 303 steps old and gone, the other two 243 steps old and still up.
    EXPECT_EQ(rows(), (std::vector<bool>{false, true, true, false, false}));
    AchievementNotification* fourth = show("hero");
    ASSERT_NE(fourth, nullptr);
    // Rows 3 and 4 are free as well; the lowest free row is the one taken.
    EXPECT_EQ(fourth->getSlot(), 0);
    steps(STEPS_PER_SECOND);
    EXPECT_EQ(rows(), (std::vector<bool>{true, false, false, false, false}));
}

TEST_F(AchievementNotificationTest, a_sixth_banner_is_drawn_over_row_zero_and_frees_no_other)
{
    std::vector<AchievementNotification*> shown;
    for (const char* id : {"novice", "veteran", "expert", "wings", "hero"})
        shown.push_back(show(id));
    steps(STEPS_PER_SECOND);
    // Held by a RefPtr because its parent is read after it has left the scene.
    RefPtr<AchievementNotification> sixth = show("top_gun");
    ASSERT_NE(sixth, nullptr);
    EXPECT_EQ(sixth->getSlot(), 0);
    EXPECT_FLOAT_EQ(sixth->getPositionY(), shown[0]->getPositionY());
    EXPECT_EQ(rows(), (std::vector<bool>(5, true)));

    // The five go; a new banner takes row 0 while the sixth is still up, and the sixth's
    // leaving does not free the new one's row.
    steps(4 * STEPS_PER_SECOND + 3);
    // All rows read free although the sixth is still drawn in row 0: it never claimed the row, so
    // it has none to give back.
    EXPECT_EQ(rows(), (std::vector<bool>(5, false)));
    AchievementNotification* next = show("cag");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getSlot(), 0);
    steps(STEPS_PER_SECOND);
    // The sixth is 303 steps old here, `next` only 60, so row 0 must still be marked as taken.
    EXPECT_EQ(sixth->getParent(), nullptr);
    EXPECT_TRUE(AchievementNotification::positions[0]);
}

TEST_F(AchievementNotificationTest, a_scene_that_leaves_takes_its_banners_and_their_rows)
{
    show("novice");
    show("veteran");
    engine::RefPtr<engine::Scene> next = engine::Scene::create();
    director->replaceScene(next.get());
    steps(1);
    // The banners are far from their five seconds, so the rows were freed by the scene's leaving
    // and not by the fade.
    EXPECT_EQ(rows(), (std::vector<bool>(5, false)));
}

TEST_F(AchievementNotificationTest, an_achievement_without_a_medal_gets_no_banner)
{
    EXPECT_FALSE(AchievementNotification::createAchievementNotification(entry("no_such_medal")));
    // The refusal must leave no row taken, since there is no banner that could free it later.
    EXPECT_EQ(rows(), (std::vector<bool>(5, false)));
}

} // namespace
