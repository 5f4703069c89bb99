// The pages' ways into a kept or recorded game: "Continue" on the start page when a game is
// kept, the centred level's "Daily challenge" and "Watch best" on the level selection, and a
// received game on the more page.

#include "PagesFixture.h"
#include "app/StoredKeys.h"
#include "engine/io/Store.h"
#include "game/BestGames.h"
#include "game/DailyChallenge.h"
#include "game/Game.h"
#include "game/GameResume.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Each test gets a store of its own in a temporary folder. The process id in the folder's name
// keeps test processes running at the same time apart, and the tests put received games into the
// same folder.
class ResumePagesTest : public test::PagesFixture {
protected:
    fs::path dir = fs::temp_directory_path() / ("wexmoor-resume-pages-" + std::to_string(getpid()));

    void SetUp() override
    {
        PagesFixture::SetUp();
        // A folder left behind by an earlier process with the same id would bring its kept games
        // along, so it is removed before the store is opened.
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Store::open((dir / "store.db").string());
        StoredKeys::SHOW_FIRST_TIME_TUTORIAL.set(false);
    }

    void TearDown() override
    {
        // The status is static and would otherwise carry over from a game that a test leaves open.
        Game::gameStatus = Game::STATUS_IDLE;
        PagesFixture::TearDown();
        // The store moves off its file first, so that the folder is not deleted under an open
        // store.
        engine::Store::open(":memory:");
        fs::remove_all(dir);
    }

    // Level 1 played for `count` steps without a touch, then left for the start page as a
    // closed app would leave it: the game kept, the scene gone.
    GameRecording keepAGame(int count)
    {
        // ASSERT_* can only be used in functions returning void, so the checks here are EXPECT_*.
        // The game is still on stage when this returns; the caller's next open() replaces it.
        EXPECT_TRUE(Game::openLevel(1));
        steps(count);
        Game* game = AppData::getInstance()->currentGame;
        EXPECT_NE(game, nullptr);
        // A copy, so a caller can fill in a result without touching the running game.
        GameRecording recording = game->getReplayDirector().recording();
        return recording;
    }

    // Runs the fade to its end before looking, and gives null when the page on stage is of another
    // class.
    template <class T> T* open(SceneName name)
    {
        SceneControl::gotoScene(name);
        finishFade();
        return pageOnStage<T>();
    }
};

} // namespace

TEST_F(ResumePagesTest, the_start_page_offers_continue_only_with_a_kept_game)
{
    auto* page = open<StartPage>(SCENE_START);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getContinueItem(), nullptr);

    // The five steps past the keeping point are played but not kept, so the continued game must
    // stand at exactly KEEP_EVERY_STEPS. No step is run after the press, which would move that
    // count if the game were not paused.
    keepAGame(int(GameResume::KEEP_EVERY_STEPS) + 5);
    page = open<StartPage>(SCENE_START);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->getContinueItem(), nullptr);
    EXPECT_TRUE(page->getContinueItem()->isVisible());

    press(page->getContinueItem());
    Game* game = AppData::getInstance()->currentGame;
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(Game::gameStatus, Game::STATUS_PAUSED);
    EXPECT_EQ(game->getPlaySteps(), GameResume::KEEP_EVERY_STEPS);
}

TEST_F(ResumePagesTest, a_kept_game_that_does_not_fit_shows_no_continue)
{
    // The text is stored before the page is opened, and stderr is captured around the opening,
    // where the complaint is expected.
    StoredKeys::RESUME_GAME.set("not a game\n");
    testing::internal::CaptureStderr();
    auto* page = open<StartPage>(SCENE_START);
    std::string err = testing::internal::GetCapturedStderr();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getContinueItem(), nullptr);
    EXPECT_NE(err.find("set aside"), std::string::npos) << err;
}

TEST_F(ResumePagesTest, the_level_selection_offers_the_daily_challenge_and_the_best_game_it_keeps)
{
    // The focus counts from zero: 0 centres level 1, the level that the watched game must have
    // below.
    StoredKeys::LAST_LEVEL_FOCUS.set(0);
    auto* page = open<LevelSelection>(SCENE_LEVEL_SELECTION);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->getDailyItem(), nullptr);
    EXPECT_TRUE(page->getDailyItem()->isVisible());
    // Unlike the start page's "Continue", this item exists even with nothing to offer and is only
    // hidden.
    EXPECT_FALSE(page->getWatchBestItem()->isVisible());

    // A finished game of level 1 kept as its best.
    GameRecording best = keepAGame(120);
    // The game was left unfinished, so its result is filled in by hand, the first number repeating
    // the 120 steps played.
    best.result = GameRecording::Result{120, 3, 0, 0};
    ASSERT_TRUE(BestGames::offer(best));
    page = open<LevelSelection>(SCENE_LEVEL_SELECTION);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->getWatchBestItem()->isVisible());

    press(page->getWatchBestItem());
    steps(2);
    Game* game = AppData::getInstance()->currentGame;
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->isWatching());
    EXPECT_EQ(game->levelNumber, 1);

    page = open<LevelSelection>(SCENE_LEVEL_SELECTION);
    ASSERT_NE(page, nullptr);
    // This is midnight UTC, the first second of the year: a date taken from a local time west of
    // Greenwich would still read 2026-12-31.
    AppData::getInstance()->wallClock = [] { return std::time_t(1798761600); }; // 2027-01-01
    press(page->getDailyItem());
    steps(2);
    game = AppData::getInstance()->currentGame;
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->isWatching());
    EXPECT_EQ(game->dailyDate, "2027-01-01");
    AppData::getInstance()->wallClock = nullptr;
}

TEST_F(ResumePagesTest, the_more_page_offers_a_received_game)
{
    auto* page = open<MorePage>(SCENE_MORE);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getReceivedItem(), nullptr);

    GameRecording received = keepAGame(60);
    received.result = GameRecording::Result{60, 0, 0, 0};
    fs::create_directories(dir / BestGames::RECEIVED_FOLDER);
    std::string error;
    ASSERT_TRUE(
        received.save((dir / BestGames::RECEIVED_FOLDER / "from-a-friend.wexmoor-game").string(), error))
        << error;
    // A new page is needed, since the one opened before the file was saved had no item for it.
    page = open<MorePage>(SCENE_MORE);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->getReceivedItem(), nullptr);
    press(page->getReceivedItem());
    steps(2);
    Game* game = AppData::getInstance()->currentGame;
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->isWatching());
}
