/*
 * Checks the overlay at the end of a game: which result lines it has and at what heights, what it
 * writes to the store, and what its two choices do. Showing the overlay is what merges the result
 * into the level's record and counts the game, so the tests set the old record, the landings and
 * the extra line first and read the store afterwards. The choices are tapped through the fixture's
 * touch path.
 */
#include "interface/GameOverInterface.h"

#include "InterfaceFixture.h"
#include "OverlayLookup.h"
#include "app/StoredKeys.h"
#include "engine/render/Label.h"
#include "engine/ui/Menu.h"
#include "progress/GameStatistics.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using test::findChild;

class GameOverInterfaceTest : public test::InterfaceFixture {
protected:
    void SetUp() override
    {
        InterfaceFixture::SetUp();
        addGame();
    }

    void TearDown() override
    {
        // The member lives until the test object is destroyed, so without this the overlay would
        // be held beyond the fixture's own teardown.
        overlay = nullptr;
        InterfaceFixture::TearDown();
    }

    void showOverlay()
    {
        overlay = GameOverInterface::createGameOverInterface();
        ASSERT_TRUE(overlay);
        game->gameInterface->addChild(overlay);
    }

    // The choice of the overlay's menu at that x (-200 menu, 180 retry).
    engine::MenuItem* choiceAt(float x)
    {
        auto* menu = findChild<engine::Menu>(overlay.get());
        if (!menu) return nullptr;
        // The exact comparison works because the positions asked for are whole numbers, which a
        // float holds exactly. If no child matches, the null makes tapItem() report a failure.
        for (const engine::RefPtr<engine::Node>& child : menu->getChildren())
            if (child->getPositionX() == x) return dynamic_cast<engine::MenuItem*>(child.get());
        return nullptr;
    }

    // An absent label becomes nullopt, so a single comparison checks both whether a line exists
    // and where it sits.
    static std::optional<float> heightOf(const engine::Label* label)
    {
        if (!label) return std::nullopt;
        return label->getPositionY();
    }

    engine::RefPtr<GameOverInterface> overlay;
};

struct ResultCase {
    const char* stored; // the level's record before the game; null for none
    int landed;
    const char* extra; // the mode's extra line; empty for none
    std::optional<float> recordY, landedY, extraY;
    const char* storedAfter;
};

TEST_F(GameOverInterfaceTest, the_result_lines_stack_by_what_the_game_has_and_the_record_is_stored)
{
    // A lone line sits at 0 and two plain lines at 40 and -40. A record takes 35 with the landings
    // at -45, or 55, 0 and -55 with an extra line too. 12 against 10 is a record, but equalling 10
    // is not. The extra line is only text here: "Fires 2" leaves the stored extras at 0.
    const ResultCase cases[] = {
        // The first game on a level never announces a record.
        {nullptr, 40, "", std::nullopt, 0, std::nullopt, "40,0,0"},
        {"0,0,0", 5, "Fires 2", std::nullopt, 40, -40, "5,0,0"},
        {"10,0,0", 12, "", 35, -45, std::nullopt, "12,0,0"},
        {"10,0,0", 12, "Planes 3 Helicopters 1", 55, 0, -55, "12,0,0"},
        {"10,0,0", 10, "Planes 0 Helicopters 0", std::nullopt, 40, -40, "10,0,0"},
        {"10,4,4", 3, "", std::nullopt, 0, std::nullopt, "10,4,4"},
    };
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(std::string(c.stored ? c.stored : "none") + " " + std::to_string(c.landed) + " " +
                     c.extra);
        // Deleting the key first makes a null case a true absence instead of the record left by
        // the case before.
        engine::Store::getInstance().deleteKey(StoredKeys::highScore(LEVEL_NUMBER).name());
        if (c.stored) StoredKeys::highScore(LEVEL_NUMBER).set(c.stored);
        game->statistics->planesLanded = c.landed;
        game->extraLine = c.extra;
        showOverlay();

        // The marks and the white text share one height, because they are laid over each other.
        EXPECT_EQ(heightOf(overlay->recordMarksLabel), c.recordY);
        EXPECT_EQ(heightOf(overlay->recordLabel), c.recordY);
        EXPECT_EQ(heightOf(overlay->landedLabel), c.landedY);
        EXPECT_EQ(heightOf(overlay->extraLabel), c.extraY);
        EXPECT_EQ(overlay->landedLabel->getString(), "Landed: " + std::to_string(c.landed));
        if (overlay->extraLabel) {
            EXPECT_EQ(overlay->extraLabel->getString(), c.extra);
        }
        EXPECT_EQ(StoredKeys::highScore(LEVEL_NUMBER).get(), c.storedAfter);
        // Detached so that the next case's overlay does not join it under the same interface.
        overlay->removeFromParent();
    }
}

TEST_F(GameOverInterfaceTest, a_new_record_is_the_white_text_over_the_gold_text_between_the_marks)
{
    StoredKeys::highScore(LEVEL_NUMBER).set("10,0,0");
    game->statistics->planesLanded = 11;
    showOverlay();
    ASSERT_NE(overlay->recordMarksLabel, nullptr);
    ASSERT_NE(overlay->recordLabel, nullptr);
    // The gold string holds the words as well as the marks, so the white label covers just its
    // middle part.
    EXPECT_EQ(overlay->recordMarksLabel->getString(), "\xe2\x88\x9a\xe2\x88\x9a\xe2\x88\x9a New record! "
                                                      "\xe2\x88\x9a\xe2\x88\x9a\xe2\x88\x9a");
    EXPECT_EQ(overlay->recordMarksLabel->getTextColor(), (engine::Color4B{233, 178, 60, 255}));
    EXPECT_EQ(overlay->recordLabel->getString(), "New record!");
    EXPECT_EQ(overlay->recordLabel->getTextColor(), engine::Color4B::WHITE);
    // The white text is drawn over the gold one.
    const auto& children = overlay->getChildren();
    // The index among the children stands for the drawing order. A label that is not found gives
    // the child count, one past the last index.
    auto at = [&](const engine::Label* label) {
        for (size_t i = 0; i < children.size(); ++i)
            if (children[i].get() == label) return i;
        return children.size();
    };
    EXPECT_LT(at(overlay->recordMarksLabel), at(overlay->recordLabel));
    EXPECT_EQ(overlay->getPosition(), engine::Vec2(480, 320));
}

TEST_F(GameOverInterfaceTest, each_overlay_counts_one_finished_game)
{
    StoredKeys::TOTAL_GAMES_PLAYED.set(20);
    showOverlay();
    EXPECT_EQ(StoredKeys::TOTAL_GAMES_PLAYED.get(), 21);
    overlay->removeFromParent();
    showOverlay();
    EXPECT_EQ(StoredKeys::TOTAL_GAMES_PLAYED.get(), 22);
}

TEST_F(GameOverInterfaceTest, retry_takes_the_overlay_away_and_starts_again_and_menu_leaves)
{
    Game::gameStatus = Game::STATUS_GAME_OVER;
    showOverlay();
    // A reference keeps the overlay alive once it has left its parent, so that getParent() can
    // still be asked.
    engine::RefPtr<GameOverInterface> shown = overlay;
    tapItem(choiceAt(180));
    EXPECT_EQ(shown->getParent(), nullptr);
    EXPECT_EQ(game->retries, 1);
    EXPECT_EQ(playedEffects().back(), "sounds/btn-press.ogg");

    showOverlay();
    tapItem(choiceAt(-200));
    auto left = events("GAME");
    ASSERT_FALSE(left.empty());
    EXPECT_EQ(left.back().action, "GAME_OVER_AND_EXIT");
    // Still 1 from the retry above: leaving through the menu does not start the game again.
    EXPECT_EQ(game->retries, 1);
}

} // namespace
