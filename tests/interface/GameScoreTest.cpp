/*
 * Checks the record text of a level and the two score displays that show the running result and
 * the record. split() turns text such as "30,5,2" into numbers, setHighScoreForLevel() merges a
 * result into the stored text, and a GameScore presents the numbers in the wording of its level. A
 * display takes its level from the current game, so the tests store the record and call addGame()
 * before creating one.
 */
#include "interface/GameScore.h"

#include "InterfaceFixture.h"
#include "app/FormatString.h"
#include "app/StoredKeys.h"
#include "engine/render/Label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SplitCase {
    const char* text;
    std::vector<long> fields;
};

TEST(GameScoreTest, split_reads_every_field_and_no_field_after_a_trailing_separator)
{
    // Empty text gives no field and a trailing comma adds none, so "12," is just 12. An empty
    // field before a comma reads as 0: ",5" gives 0 and 5. Digits at the start count and the rest
    // is dropped, as in "12abc"; a field without a number is 0.
    const SplitCase cases[] = {
        {"0,0,0", {0, 0, 0}}, {"30,5,2", {30, 5, 2}}, {"", {}},
        {"12,", {12}},        {",5", {0, 5}},         {"7,,9", {7, 0, 9}},
        {"x,5,y", {0, 5, 0}}, {"12abc,-3", {12, -3}},
    };
    for (const SplitCase& c : cases) {
        // The 99 already in the vector shows that split() appends and does not clear what the
        // caller passes.
        std::vector<long> out{99};
        split(c.text, ',', out);
        std::vector<long> expected{99};
        expected.insert(expected.end(), c.fields.begin(), c.fields.end());
        EXPECT_EQ(out, expected) << '"' << c.text << '"';
    }
}

class GameScoreRecordTest : public test::InterfaceFixture {};

TEST_F(GameScoreRecordTest, a_level_without_a_record_reads_zeros_and_a_classic_game_stores_its_landings)
{
    EXPECT_EQ(GameScore::getHighScoreForLevel(4), (std::vector<long>{0, 0, 0}));
    GameScore::setHighScoreForLevel(4, 12, 0, 0);
    EXPECT_EQ(StoredKeys::highScore(4).get(), "12,0,0");
    // Writing level 4 leaves level 5 alone, and the key of a level without a record reads as three
    // zeros.
    EXPECT_EQ(StoredKeys::highScore(5).get(), "0,0,0");
}

struct MergeCase {
    const char* stored;
    long landed, extra1, extra2;
    const char* merged;
};

TEST_F(GameScoreRecordTest, a_result_raises_each_field_of_the_record_on_its_own)
{
    // Each field keeps the larger of the two values: 25, 7, 1 against 30, 5, 2 gives 30, 7, 2. A
    // record can therefore mix the results of different games.
    const MergeCase cases[] = {
        {"30,5,2", 25, 7, 1, "30,7,2"},
        {"30,5,2", 31, 5, 2, "31,5,2"},
        {"30,5,2", 0, 0, 0, "30,5,2"},
        // Stored values the game never writes: missing fields are 0, surplus ones go.
        {"9", 3, 4, 5, "9,4,5"},
        {"1,2,3,4", 0, 0, 0, "1,2,3"},
        {"x,5,y", 2, 1, 1, "2,5,1"},
    };
    for (const MergeCase& c : cases) {
        StoredKeys::highScore(7).set(c.stored);
        GameScore::setHighScoreForLevel(7, c.landed, c.extra1, c.extra2);
        EXPECT_EQ(StoredKeys::highScore(7).get(), c.merged) << c.stored;
    }
}

struct DisplayCase {
    int levelNumber;
    const char* currentExtraKey; // null: no second line
    const char* topExtraKey;
};

class GameScoreDisplayTest : public test::InterfaceFixture {};

TEST_F(GameScoreDisplayTest,
       the_second_line_shows_the_extra_counters_of_the_combat_alien_and_fire_levels_only)
{
    const DisplayCase cases[] = {
        {1, nullptr, nullptr},
        {8, "combat", "combat-record"},
        {10, "alien-mothership", "alien-mothership-record"},
        {6, "fires-down", "fires-down-record"},
        {42, nullptr, nullptr},
        {0, nullptr, nullptr},
    };
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(c.levelNumber);
        // Stored before the display is created, because the top score reads the record at that
        // point.
        StoredKeys::highScore(c.levelNumber).set("30,5,2");
        addGame(c.levelNumber);
        engine::RefPtr<GameScore> current = GameScore::createGameScore(GameScore::CURRENT_SCORE);
        engine::RefPtr<GameScore> top = GameScore::createGameScore(GameScore::TOP_SCORE);
        ASSERT_TRUE(current && top);
        // These numbers differ from the stored 30, 5, 2, so a display that showed the other one's
        // counters would fail.
        current->setLandedPlanes(3);
        current->setExtras(4, 1);

        EXPECT_EQ(current->mainLabel->getString(), formatString(text("game-score", "planes-landed"), 3));
        EXPECT_EQ(top->mainLabel->getString(), formatString(text("game-score", "top-score"), 30));
        if (c.currentExtraKey) {
            EXPECT_EQ(current->extraLabel->getString(),
                      formatString(text("game-score", c.currentExtraKey), 4, 1));
            EXPECT_EQ(top->extraLabel->getString(), formatString(text("game-score", c.topExtraKey), 5, 2));
        } else {
            // The extras were set to 4 and 1 here too, so it is the level and not empty counters
            // that leaves the line blank.
            EXPECT_EQ(current->extraLabel->getString(), "");
            EXPECT_EQ(top->extraLabel->getString(), "");
        }
        // Takes this level's game off the scene before the next case adds its own.
        game->removeFromParent();
    }
}

TEST_F(GameScoreDisplayTest, the_record_shows_what_was_stored_when_the_game_started)
{
    StoredKeys::highScore(LEVEL_NUMBER).set("17,0,0");
    addGame();
    engine::RefPtr<GameScore> top = GameScore::createGameScore(GameScore::TOP_SCORE);
    // The store now holds 25, but updateContent() only rewrites the text from the 17 read at
    // creation. It takes reset() to read the store again.
    GameScore::setHighScoreForLevel(LEVEL_NUMBER, 25, 0, 0);
    top->updateContent();
    EXPECT_EQ(top->mainLabel->getString(), formatString(text("game-score", "top-score"), 17));
    top->reset();
    EXPECT_EQ(top->mainLabel->getString(), formatString(text("game-score", "top-score"), 25));
}

TEST_F(GameScoreDisplayTest, the_displays_hang_from_the_top_corners_and_dim_without_disappearing)
{
    addGame();
    engine::RefPtr<GameScore> current = GameScore::createGameScore(GameScore::CURRENT_SCORE);
    engine::RefPtr<GameScore> top = GameScore::createGameScore(GameScore::TOP_SCORE);
    // Both displays keep 20 from the edges of the 960 × 640 view: 640 - 20 = 620 and 960 - 20 =
    // 940. The anchors at the upper corners make longer text grow inwards.
    EXPECT_EQ(current->getPosition(), engine::Vec2(20, 620));
    EXPECT_EQ(current->getAnchorPoint(), engine::Vec2(0, 1));
    EXPECT_EQ(top->getPosition(), engine::Vec2(940, 620));
    EXPECT_EQ(top->getAnchorPoint(), engine::Vec2(1, 1));
    // The second line sits right under the first.
    EXPECT_FLOAT_EQ(current->extraLabel->getPositionY(), -current->mainLabel->getBoundingBox().size.height);

    current->setVisibility(false);
    EXPECT_EQ(current->mainLabel->getOpacity(), 50);
    EXPECT_EQ(current->extraLabel->getOpacity(), 50);
    // Dimming changes only the opacity; the node's visible flag stays set.
    EXPECT_TRUE(current->isVisible());
    current->setVisibility(true);
    EXPECT_EQ(current->mainLabel->getOpacity(), 255);
    EXPECT_EQ(current->extraLabel->getOpacity(), 255);
}

} // namespace
