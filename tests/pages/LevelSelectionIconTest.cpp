/*
 * Builds level cards straight from hand-made data, without the selection page around them, and
 * checks which parts a card gets. Three inputs decide that: the stored high score of the level
 * number gives the score line, the kind of level picks that line's format, and the active flag
 * chooses between stars and the grey look with a clock. A record has to be stored before the card
 * is created, since the tests read the finished labels right afterwards.
 */
#include "pages/LevelSelectionIcon.h"

#include "PagesFixture.h"
#include "app/AppLanguage.h"
#include "app/FormatString.h"
#include "app/StoredKeys.h"
#include "engine/render/Label.h"

#include <gtest/gtest.h>

using engine::RefPtr;

namespace {

class LevelSelectionIconTest : public test::PagesFixture {
protected:
    void SetUp() override
    {
        test::PagesFixture::SetUp();
        // The sheets are loaded before a test creates a card or looks up a frame by name in the
        // shared sprite frame cache.
        SceneControl::loadSprites(LevelSelectionIcon::MESSAGE_SHEET);
        SceneControl::loadSprites(LevelSelectionIcon::SHEET);
        SceneControl::loadSprites(LevelSelectionIcon::BG_SHEET);
    }

    void TearDown() override
    {
        SceneControl::unloadSprites(LevelSelectionIcon::SHEET);
        SceneControl::unloadSprites(LevelSelectionIcon::BG_SHEET);
        test::PagesFixture::TearDown();
    }

    // The kind matters for the score format and the number for the stored record, so tests pass
    // both; name and folder are the same for every card. The default difficulty of 3 serves tests
    // that do not look at the stars.
    static LevelSelectionIcon::Data level(int number, Level kind, bool active, int difficulty = 3)
    {
        LevelSelectionIcon::Data data;
        data.levelNumber = number;
        data.level = kind;
        data.active = active;
        data.difficulty = difficulty;
        data.name = "Harbour";
        data.folder = "harbour";
        return data;
    }

    static std::string pageText(const std::string& key)
    {
        return AppLanguage::getInstance()->getString(LevelSelectionIcon::TEXT_SECTION, key);
    }
};

TEST_F(LevelSelectionIconTest, a_level_without_a_record_shows_no_score_line)
{
    // A record of nothing but zeros counts as no record, so the label must be missing just as it
    // is for level 5 below, which has no key.
    StoredKeys::highScore(4).set("0,0,0");
    RefPtr<LevelSelectionIcon> stored = LevelSelectionIcon::createLevelSelectionIcon(level(4, 4, true));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->getScoreLabel(), nullptr);

    // Never played: no key at all.
    RefPtr<LevelSelectionIcon> fresh = LevelSelectionIcon::createLevelSelectionIcon(level(5, 8, true));
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->getScoreLabel(), nullptr);
}

// One stored record and the line expected from it. The first field becomes part of the test's
// name, so it must be unique and made of letters, digits and underscores.
struct ScoreCase {
    const char* what;
    int levelNumber;
    Level kind;
    const char* stored;
    const char* formatKey;
    // The three numbers of the record in their stored order: "9,4,0" gives landed 9, extra1 4 and
    // extra2 0.
    long landed, extra1, extra2;
};

class LevelSelectionIconScoreTest : public LevelSelectionIconTest,
                                    public testing::WithParamInterface<ScoreCase> {};

TEST_P(LevelSelectionIconScoreTest, the_score_line_uses_the_format_of_the_mode)
{
    const ScoreCase& c = GetParam();
    StoredKeys::highScore(c.levelNumber).set(c.stored);
    RefPtr<LevelSelectionIcon> icon =
        LevelSelectionIcon::createLevelSelectionIcon(level(c.levelNumber, c.kind, true));
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(icon->getScoreLabel(), nullptr);
    // The expected text is built from the same format string, so the check does not depend on the
    // wording. For the fire_fighting case it is the "top-score-air-tankers" format filled with 9,
    // 4 and 0. All three numbers are passed even where the last two are 0.
    EXPECT_EQ(icon->getScoreLabel()->getString(),
              formatString(pageText(c.formatKey), c.landed, c.extra1, c.extra2));
    // Below the card, under the name.
    // Both centred on the card, the name on its ribbon.
    EXPECT_EQ(icon->getScoreLabel()->getPosition(), engine::Vec2(0, LevelSelectionIcon::BASE - 185));
    // At 145 below BASE against the score's 185, the name stands 40 units above the score line.
    EXPECT_EQ(icon->getNameLabel()->getPosition(), engine::Vec2(0, LevelSelectionIcon::BASE - 145));
}

// The classic format has to serve several kinds, here 0, 1 and 10. The combat case has 0 landed
// but 5 and 2 in the other fields, and must still show its line.
INSTANTIATE_TEST_SUITE_P(
    Modes, LevelSelectionIconScoreTest,
    testing::Values(ScoreCase{"classic", 1, 0, "12,0,0", "top-score", 12, 0, 0},
                    ScoreCase{"classic_of_another_kind", 11, 10, "3,0,0", "top-score", 3, 0, 0},
                    ScoreCase{"fire_fighting", 6, 3, "9,4,0", "top-score-air-tankers", 9, 4, 0},
                    ScoreCase{"combat", 8, 6, "0,5,2", "top-score-combat", 0, 5, 2},
                    ScoreCase{"aliens", 10, 9, "7,1,1", "top-score-alien-mothership", 7, 1, 1},
                    // Only the game writes the key; a short one counts its missing fields as 0.
                    ScoreCase{"short_record", 2, 1, "4", "top-score", 4, 0, 0}),
    [](const testing::TestParamInfo<ScoreCase>& testCase) { return testCase.param.what; });

TEST_F(LevelSelectionIconTest, a_playable_level_shows_its_difficulty_in_stars)
{
    // Difficulty 4 differs from the helper's default of 3, so the four stars asserted below come
    // from the value passed here.
    RefPtr<LevelSelectionIcon> icon = LevelSelectionIcon::createLevelSelectionIcon(level(1, 0, true, 4));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getFrame()->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance().getSpriteFrameByName("level-selection-bg"));
    ASSERT_NE(icon->getDifficultyLabel(), nullptr);
    EXPECT_EQ(icon->getDifficultyLabel()->getString(), pageText("difficulty"));
    EXPECT_EQ(icon->getDifficultyLabel()->getTextColor(), LevelSelectionIcon::DIFFICULTY_COLOR);
    EXPECT_EQ(icon->getClock(), nullptr);
    EXPECT_EQ(icon->getComingSoon(), nullptr);

    // Side by side from x = -140, each a star's width right of the one before.
    const auto& stars = icon->getStars();
    // A fatal check, because stars[0] is read next and an empty row would have no such element.
    ASSERT_EQ(stars.size(), 4u);
    float width = stars[0]->getBoundingBox().size.width;
    // With a width of 0 the loop below would accept all the stars piled up at -140.
    EXPECT_GT(width, 0);
    for (size_t i = 0; i < stars.size(); ++i)
        EXPECT_FLOAT_EQ(stars[i]->getPositionX(), -140 + width * float(i)) << i;
    EXPECT_FLOAT_EQ(stars[0]->getPositionY(), LevelSelectionIcon::BASE - 55);

    // White at full opacity leaves the picture's own colours untouched, in contrast to the
    // inactive values in the next test.
    EXPECT_EQ(icon->getPicture()->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(icon->getPicture()->getOpacity(), 255);
}

TEST_F(LevelSelectionIconTest, a_level_still_to_come_is_grey_with_a_clock_and_no_stars)
{
    // The same difficulty of 4 as for the playable card, so the missing stars are due to the
    // inactive flag and not to a difficulty of 0.
    RefPtr<LevelSelectionIcon> icon = LevelSelectionIcon::createLevelSelectionIcon(level(2, 1, false, 4));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getFrame()->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance().getSpriteFrameByName("level-selection-bg-bw"));
    EXPECT_EQ(icon->getDifficultyLabel(), nullptr);
    EXPECT_TRUE(icon->getStars().empty());
    ASSERT_NE(icon->getClock(), nullptr);
    ASSERT_NE(icon->getComingSoon(), nullptr);
    EXPECT_EQ(icon->getClock()->getPosition(), engine::Vec2(-10, 30));
    EXPECT_EQ(icon->getComingSoon()->getPosition(), engine::Vec2(132, 100));
    EXPECT_EQ(icon->getPicture()->getColor(), LevelSelectionIcon::INACTIVE_PICTURE_COLOR);
    EXPECT_EQ(icon->getPicture()->getOpacity(), LevelSelectionIcon::INACTIVE_PICTURE_OPACITY);
}

} // namespace
