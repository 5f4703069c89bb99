/*
 * Checks when the end of a game brings the request to rate, and what each answer leads to. The
 * tests set the persistent counters in StoredKeys first, end a game through endOfGame(), then look
 * for the overlay under game->gameInterface. Answers are given as touches through tapItem(), and
 * their effects are read back from the recorded URLs, analytics events and sounds.
 */
#include "interface/GameInterfaceRate.h"

#include "InterfaceFixture.h"
#include "OverlayLookup.h"
#include "app/StoredKeys.h"
#include "engine/ui/Menu.h"
#include "interface/GameInterface.h"
#include "interface/GameOverInterface.h"

#include <gtest/gtest.h>

namespace {

using test::findChild;

class GameInterfaceRateTest : public test::InterfaceFixture {
protected:
    void SetUp() override
    {
        InterfaceFixture::SetUp();
        addGame();
    }

    // The answer of the request's menu: "yes" on the left, "no" on the right.
    engine::MenuItem* answer(GameInterfaceRate* request, bool yes)
    {
        auto* menu = findChild<engine::Menu>(request);
        if (!menu) return nullptr;
        // Both stay null if no item has the matching anchor. The checks below then fail without
        // dereferencing, and tapItem() stops on the null.
        engine::MenuItem* left = nullptr;
        engine::MenuItem* right = nullptr;
        for (const engine::RefPtr<engine::Node>& child : menu->getChildren()) {
            auto* item = dynamic_cast<engine::MenuItem*>(child.get());
            if (!item) continue;
            // The anchor tells the items apart: an item anchored at x 0 grows to the right from
            // its position, one anchored at x 1 grows to the left.
            if (item->getAnchorPoint() == engine::Vec2(0, 0.5f)) left = item;
            if (item->getAnchorPoint() == engine::Vec2(1, 0.5f)) right = item;
        }
        // The answers reach out from the panel's middle to its edges.
        EXPECT_TRUE(left && left->getBoundingBox().getMinX() == -280);
        EXPECT_TRUE(right && right->getBoundingBox().getMaxX() == 280);
        return yes ? left : right;
    }

    // The end of a game: the overlay that follows the 3 s after the crash.
    void endOfGame()
    {
        // The status is set by hand and the overlay asked for directly, so no test has to wait out
        // the 3 s.
        Game::gameStatus = Game::STATUS_CRASHED;
        game->showEndGameInterface();
    }
};

struct RuleCase {
    int rateRequest;
    long gamesPlayed;
    long planesLanded;
    bool asks;
};

TEST_F(GameInterfaceRateTest, the_request_is_due_after_20_games_or_from_81_landings_and_never_once_shown)
{
    // Either counter is enough: 21 games ask with 0 landings, and 81 landings ask with 20 games,
    // while 20 and 80 together do not. A stored request of 1 or 3 silences it even with high
    // counters.
    const RuleCase cases[] = {
        {0, 21, 0, true},    {0, 20, 81, true},  {0, 20, 80, false},   {0, 0, 0, false},
        {0, 500, 500, true}, {1, 21, 81, false}, {3, 500, 500, false},
    };
    for (const RuleCase& c : cases) {
        StoredKeys::RATE_REQUEST.set(c.rateRequest);
        StoredKeys::TOTAL_GAMES_PLAYED.set(c.gamesPlayed);
        StoredKeys::TOTAL_PLANES_LANDED.set(c.planesLanded);
        EXPECT_EQ(game->displayGameRateInterface(), c.asks)
            << c.rateRequest << " " << c.gamesPlayed << " " << c.planesLanded;
    }
}

TEST_F(GameInterfaceRateTest, the_request_comes_once_and_either_answer_brings_the_game_over_overlay)
{
    StoredKeys::TOTAL_GAMES_PLAYED.set(21);
    endOfGame();
    GameInterfaceRate* request = findChild<GameInterfaceRate>(game->gameInterface);
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(findChild<GameOverInterface>(game->gameInterface), nullptr);
    // The key is already 1 before an answer is given, so showing the request is what uses it up.
    EXPECT_EQ(StoredKeys::RATE_REQUEST.get(), 1);
    EXPECT_EQ(request->getPosition(), engine::Vec2(480, 320));

    tapItem(answer(request, false));
    EXPECT_EQ(findChild<GameInterfaceRate>(game->gameInterface), nullptr);
    GameOverInterface* over = findChild<GameOverInterface>(game->gameInterface);
    ASSERT_NE(over, nullptr);
    EXPECT_TRUE(openedURLs.empty());
    // A "no" is reported as well; the value tells the answers apart, 0 here and 1 for "yes".
    auto link = events("SETTINGS");
    ASSERT_EQ(link.size(), 1u);
    EXPECT_EQ(link[0].action, "LINK");
    EXPECT_EQ(link[0].label, "rate");
    EXPECT_EQ(link[0].value, 0);
    EXPECT_EQ(playedEffects().back(), "sounds/btn-press.ogg");

    // The next game ends in the game-over overlay at once.
    over->removeFromParent();
    // The first overlay was detached just before, so the one found below can only come from this
    // second ending.
    endOfGame();
    EXPECT_EQ(findChild<GameInterfaceRate>(game->gameInterface), nullptr);
    EXPECT_NE(findChild<GameOverInterface>(game->gameInterface), nullptr);
    EXPECT_EQ(StoredKeys::RATE_REQUEST.get(), 1);
}

TEST_F(GameInterfaceRateTest, yes_opens_the_store_page_of_the_app)
{
    // Landings alone make the request due here; the games played are not set.
    StoredKeys::TOTAL_PLANES_LANDED.set(81);
    endOfGame();
    GameInterfaceRate* request = findChild<GameInterfaceRate>(game->gameInterface);
    ASSERT_NE(request, nullptr);
    tapItem(answer(request, true));
    EXPECT_EQ(openedURLs,
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.wexmoor.game"});
    EXPECT_NE(findChild<GameOverInterface>(game->gameInterface), nullptr);
    auto link = events("SETTINGS");
    ASSERT_EQ(link.size(), 1u);
    EXPECT_EQ(link[0].value, 1);
}

} // namespace
