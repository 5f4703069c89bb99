// The instant replay on level 1 as it ships: the bot plays a game to its crash, the game-over
// overlay offers the replay, and the replay comes to the same crash in the same step with the
// same aircraft landed, then gives back the overlay without a trace in the store.

#include "engine/io/Store.h"
#include "game/GameSceneFixture.h"
#include "interface/GameInterface.h"
#include "interface/GameOverInterface.h"
#include "objects/Airplane.h"
#include "progress/Achievements.h"
#include "progress/GameStatistics.h"
#include "tools/Autoplay.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>

namespace {

std::map<std::string, std::string> storeContents()
{
    engine::Store& store = engine::Store::getInstance();
    std::map<std::string, std::string> values;
    for (const std::string& key : store.keys())
        values[key] = store.getStringForKey(key);
    return values;
}

GameOverInterface* overlayOf(Game* game)
{
    for (const engine::RefPtr<engine::Node>& child : game->gameInterface->getChildren())
        if (auto* overlay = dynamic_cast<GameOverInterface*>(child.get())) return overlay;
    return nullptr;
}

class GameInstantReplayTest : public test::GameSceneFixture {
protected:
    void SetUp() override
    {
        GameSceneFixture::SetUp();
        std::optional<LevelRecord> level = LevelCatalogue::findLevel(1);
        ASSERT_TRUE(level);
        play(*level);
    }

    // Steps until the condition holds, at most `limit` of them; whether it came.
    template <typename Condition> bool stepUntil(Condition condition, int limit)
    {
        for (int i = 0; i < limit && !condition(); ++i)
            steps(1);
        return condition();
    }
};

} // namespace

TEST_F(GameInstantReplayTest, shows_the_same_crash_again_and_counts_nothing)
{
    // The bot routes aircraft for a while, then leaves them to it until two meet.
    auto bot = std::make_unique<Autoplay>(1, 11, 40.0f);
    bot->attach();
    ASSERT_TRUE(stepUntil([] { return Game::gameStatus == Game::STATUS_CRASHED; }, 60 * 600));
    const uint64_t crashStep = game->getInstantReplay().getCrashStep();
    const int landed = game->getStatistics()->getPlanesLanded();
    EXPECT_EQ(crashStep, game->getPlaySteps());
    EXPECT_GE(landed, 1);
    ASSERT_FALSE(game->getInstantReplay().getBatches().empty());

    ASSERT_TRUE(stepUntil([] { return Game::gameStatus == Game::STATUS_GAME_OVER; }, 60 * 4));
    GameOverInterface* overlay = overlayOf(game);
    ASSERT_NE(overlay, nullptr);
    ASSERT_NE(overlay->replayItem, nullptr);
    const std::map<std::string, std::string> stored = storeContents();
    const engine::Random::State random = engine::Random::getState();
    const size_t reportsBefore = reports.size();
    Achievements* achievements = Achievements::getInstance();
    const unsigned lifetimeLandings = achievements->getTotalPlanesLanded();
    const int airRecord = achievements->getTopPlanesInTheAir();

    overlay->instantReplayPress();
    ASSERT_TRUE(game->isShowingInstantReplay());
    EXPECT_EQ(overlayOf(game), nullptr);
    EXPECT_EQ(Game::gameStatus, Game::STATUS_PLAYING);
    // Run through unseen to the last seconds.
    EXPECT_EQ(game->getPlaySteps(), crashStep - uint64_t(InstantReplay::SHOWN_SECONDS * 60));

    // The player's finger is not the game's during the replay.
    touchBegan(77, {480, 320});
    touchMoved(77, {300, 200});
    touchEnded(77, {100, 100});
    ASSERT_TRUE(stepUntil([] { return Game::gameStatus != Game::STATUS_PLAYING; }, 60 * 10));
    EXPECT_EQ(Game::gameStatus, Game::STATUS_CRASHED);
    EXPECT_EQ(game->getReplayCrashStep(), crashStep);
    EXPECT_EQ(game->getStatistics()->getPlanesLanded(), landed);

    ASSERT_TRUE(stepUntil([this] { return !game->isShowingInstantReplay(); }, 60 * 4));
    EXPECT_EQ(Game::gameStatus, Game::STATUS_GAME_OVER);
    EXPECT_EQ(overlayOf(game), overlay);
    EXPECT_EQ(game->getStatistics()->getPlanesLanded(), landed);
    EXPECT_EQ(storeContents(), stored);
    EXPECT_EQ(engine::Random::getState(), random);
    EXPECT_EQ(reports.size(), reportsBefore);
    // The lifetime figures the next game over writes did not hear of the replay's landings.
    EXPECT_EQ(achievements->getTotalPlanesLanded(), lifetimeLandings);
    EXPECT_EQ(achievements->getTopPlanesInTheAir(), airRecord);

    // And once more: the game is still there to be shown.
    overlay->instantReplayPress();
    ASSERT_TRUE(stepUntil([this] { return !game->isShowingInstantReplay(); }, 60 * 10));
    EXPECT_EQ(game->getReplayCrashStep(), crashStep);
    EXPECT_EQ(storeContents(), stored);

    // Retry starts the next game as without the replays.
    overlay->retryPress();
    EXPECT_EQ(Game::gameStatus, Game::STATUS_PLAYING);
    EXPECT_FALSE(game->getInstantReplay().hasCrash());
}

TEST_F(GameInstantReplayTest, a_key_ends_the_replay_early)
{
    auto bot = std::make_unique<Autoplay>(1, 11, 40.0f);
    bot->attach();
    ASSERT_TRUE(stepUntil([] { return Game::gameStatus == Game::STATUS_GAME_OVER; }, 60 * 610));
    GameOverInterface* overlay = overlayOf(game);
    ASSERT_NE(overlay, nullptr);
    overlay->instantReplayPress();
    steps(30);
    ASSERT_TRUE(game->isShowingInstantReplay());
    keyReleased();
    EXPECT_FALSE(game->isShowingInstantReplay());
    EXPECT_EQ(Game::gameStatus, Game::STATUS_GAME_OVER);
    EXPECT_EQ(overlayOf(game), overlay);
}

// Every playable level, left to itself until two aircraft meet (its hazards, the wind, the
// clouds and the tornadoes draw from the random source as they go): the replay meets the
// same crash.
class GameInstantReplayLevelTest : public test::GameSceneFixture,
                                   public ::testing::WithParamInterface<int> {};

TEST_P(GameInstantReplayLevelTest, an_unplayed_game_crashes_again_in_the_same_step)
{
    std::optional<LevelRecord> level = LevelCatalogue::findLevel(GetParam());
    if (!level || !level->active) GTEST_SKIP() << "level " << GetParam() << " cannot be played yet";
    play(*level);
    for (int i = 0; i < 60 * 900 && Game::gameStatus == Game::STATUS_PLAYING; ++i)
        steps(1);
    if (Game::gameStatus == Game::STATUS_PLAYING) GTEST_SKIP() << "no crash in 15 minutes";
    const uint64_t crashStep = game->getInstantReplay().getCrashStep();
    steps(60 * 4);
    ASSERT_EQ(Game::gameStatus, Game::STATUS_GAME_OVER);
    GameOverInterface* overlay = overlayOf(game);
    ASSERT_NE(overlay, nullptr);
    overlay->instantReplayPress();
    for (int i = 0; i < 60 * 10 && game->isShowingInstantReplay(); ++i)
        steps(1);
    EXPECT_FALSE(game->isShowingInstantReplay());
    EXPECT_EQ(game->getReplayCrashStep(), crashStep);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, GameInstantReplayLevelTest, ::testing::Range(1, 12),
                         [](const ::testing::TestParamInfo<int>& testCase) {
                             return "level_" + std::to_string(testCase.param);
                         });

// The low-fuel countdown runs on from game to game, so the replay of a game must start it
// where that game found it, not where the game left it: the same aircraft come in low on fuel.
class GameInstantReplayLowFuelTest : public GameInstantReplayTest {
protected:
    void SetUp() override
    {
        GameSceneFixture::SetUp();
        playFixture("low-fuel");
    }

    std::vector<bool> lowOnFuel() const
    {
        std::vector<bool> flags;
        for (const auto& object : game->userAircraft)
            if (auto* aircraft = dynamic_cast<Airplane*>(object.get()))
                flags.push_back(aircraft->extras.lowOnFuel);
        return flags;
    }
};

TEST_F(GameInstantReplayLowFuelTest, low_fuel_aircraft_come_as_in_the_game_replayed)
{
    ASSERT_TRUE(stepUntil([] { return Game::gameStatus != Game::STATUS_PLAYING; }, 60 * 120));
    const std::vector<bool> played = lowOnFuel();
    ASSERT_GE(played.size(), 2u);
    ASSERT_NE(game->getInstantReplay().getCrashStep(), 0u);
    steps(60 * 4);
    GameOverInterface* overlay = overlayOf(game);
    ASSERT_NE(overlay, nullptr);
    overlay->instantReplayPress();
    ASSERT_TRUE(stepUntil([this] { return game->getReplayCrashStep() != 0; }, 60 * 10));
    EXPECT_EQ(game->getReplayCrashStep(), game->getInstantReplay().getCrashStep());
    EXPECT_EQ(lowOnFuel(), played);
}

namespace {

// The combat level: the bot plays for a minute, shots fly both ways and enemies fall, then
// the aircraft are left to themselves until the game is lost.
class GameCombatInstantReplayTest : public test::GameSceneFixture {};

} // namespace

TEST_F(GameCombatInstantReplayTest, the_replay_meets_the_same_crash_with_the_same_shots_and_shoot_downs)
{
    std::optional<LevelRecord> level = LevelCatalogue::findLevel(8);
    ASSERT_TRUE(level);
    // A seed whose game sees enemies shot down before it is lost.
    engine::Random::seed(3);
    play(*level);
    auto bot = std::make_unique<Autoplay>(8, 3, 60.0f);
    bot->attach();
    for (int i = 0; i < 60 * 900 && Game::gameStatus != Game::STATUS_CRASHED; ++i)
        steps(1);
    ASSERT_EQ(Game::gameStatus, Game::STATUS_CRASHED);
    // Landings, enemy planes and helicopters shot down, shots fired, shots that hit.
    auto counts = [this] {
        const GameStatistics& s = *game->getStatistics();
        return std::array<int, 5>{
            s.getPlanesLanded(), s.getEnemyPlanesShutDown(), s.getEnemyHelicoptersShutDown(),
            s.bulletsFired + s.missilesFired + s.rocketsFired + s.nukesFired,
            s.bulletsHitTarget + s.missilesHitTarget + s.rocketsHitTarget + s.nukesHitTarget};
    };
    const uint64_t crashStep = game->getInstantReplay().getCrashStep();
    const std::array<int, 5> played = counts();
    EXPECT_GE(played[1] + played[2], 1)
        << "crash at step " << crashStep << ", landed " << played[0] << ", fired " << played[3];
    EXPECT_GE(played[4], 1);

    for (int i = 0; i < 60 * 4 && Game::gameStatus != Game::STATUS_GAME_OVER; ++i)
        steps(1);
    GameOverInterface* overlay = overlayOf(game);
    ASSERT_NE(overlay, nullptr);
    overlay->instantReplayPress();
    ASSERT_TRUE(game->isShowingInstantReplay());
    for (int i = 0; i < 60 * 10 && Game::gameStatus == Game::STATUS_PLAYING; ++i)
        steps(1);
    EXPECT_EQ(Game::gameStatus, Game::STATUS_CRASHED);
    EXPECT_EQ(game->getReplayCrashStep(), crashStep);
    EXPECT_EQ(counts(), played);
}

namespace {

// The forest-fire level: the bot plays, fires break out and are put out, water falls, then the
// aircraft are left to themselves until the game is lost.
class GameFiresInstantReplayTest : public test::GameSceneFixture {};

} // namespace

TEST_F(GameFiresInstantReplayTest, the_replay_meets_the_same_crash_with_the_same_fires_put_out)
{
    std::optional<LevelRecord> level = LevelCatalogue::findLevel(6);
    ASSERT_TRUE(level);
    engine::Random::seed(3);
    play(*level);
    auto bot = std::make_unique<Autoplay>(6, 3, 60.0f);
    bot->attach();
    for (int i = 0; i < 60 * 900 && Game::gameStatus != Game::STATUS_CRASHED; ++i)
        steps(1);
    ASSERT_EQ(Game::gameStatus, Game::STATUS_CRASHED);
    auto counts = [this] {
        const GameStatistics& s = *game->getStatistics();
        return std::array<int, 2>{s.getPlanesLanded(), s.getFiresDown()};
    };
    const uint64_t crashStep = game->getInstantReplay().getCrashStep();
    const std::array<int, 2> played = counts();
    EXPECT_GE(played[1], 1) << "crash at step " << crashStep << ", landed " << played[0];

    for (int i = 0; i < 60 * 4 && Game::gameStatus != Game::STATUS_GAME_OVER; ++i)
        steps(1);
    GameOverInterface* overlay = overlayOf(game);
    ASSERT_NE(overlay, nullptr);
    overlay->instantReplayPress();
    ASSERT_TRUE(game->isShowingInstantReplay());
    for (int i = 0; i < 60 * 10 && Game::gameStatus == Game::STATUS_PLAYING; ++i)
        steps(1);
    EXPECT_EQ(Game::gameStatus, Game::STATUS_CRASHED);
    EXPECT_EQ(game->getReplayCrashStep(), crashStep);
    EXPECT_EQ(counts(), played);
}

// The alien level, a retry after a game lost with fighters still on their way out: their
// announced exits are not the next game's, so its replay meets its traffic and its crash.
TEST_F(GameCombatInstantReplayTest, a_retry_after_fighters_were_left_flying_replays_to_the_same_crash)
{
    std::optional<LevelRecord> level = LevelCatalogue::findLevel(10);
    ASSERT_TRUE(level);
    // A seed whose first game ends with fighters heading for the edges.
    engine::Random::seed(3);
    play(*level);
    auto bot = std::make_unique<Autoplay>(10, 3, 60.0f);
    bot->attach();
    for (int i = 0; i < 60 * 900 && Game::gameStatus == Game::STATUS_PLAYING; ++i)
        steps(1);
    ASSERT_EQ(Game::gameStatus, Game::STATUS_CRASHED);
    ASSERT_FALSE(game->controller->getCarriedState().invalidPositions.empty());
    steps(60 * 4);
    bot.reset();
    game->retryGame();
    bot = std::make_unique<Autoplay>(10, 3, 60.0f);
    bot->attach();
    for (int i = 0; i < 60 * 900 && Game::gameStatus == Game::STATUS_PLAYING; ++i)
        steps(1);
    ASSERT_EQ(Game::gameStatus, Game::STATUS_CRASHED);
    const uint64_t crashStep = game->getInstantReplay().getCrashStep();
    const std::array<long, 3> played = game->resultCounters();
    steps(60 * 4);
    bot.reset();
    GameOverInterface* overlay = overlayOf(game);
    ASSERT_NE(overlay, nullptr);
    overlay->instantReplayPress();
    ASSERT_TRUE(game->isShowingInstantReplay());
    for (int i = 0; i < 60 * 10 && Game::gameStatus == Game::STATUS_PLAYING; ++i)
        steps(1);
    EXPECT_EQ(Game::gameStatus, Game::STATUS_CRASHED);
    EXPECT_EQ(game->getReplayCrashStep(), crashStep);
    EXPECT_EQ(game->resultCounters(), played);
}
