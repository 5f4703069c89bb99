// A game kept in the store is brought back after the app was put away, in a fresh "launch"
// (the director, the scenes and the random source started again on the same store file): it
// is back at the same step, paused, and with the rest of the same input it ends exactly as
// the game played without the interruption (a finger down at the interruption lifted there,
// as it went with the app). Also: what is kept when, a finished game leaves
// nothing, a kept game that does not fit is set aside with one line, and the daily challenge
// and the best games.

#include "game/GameResume.h"
#include "app/StoredKeys.h"
#include "engine/io/Store.h"
#include "game/BestGames.h"
#include "game/DailyChallenge.h"
#include "game/GameRecording.h"
#include "game/GameSceneFixture.h"
#include "interface/GameOverInterface.h"
#include "interface/GameScore.h"
#include "objects/Airplane.h"
#include "objects/PathControl.h"
#include "progress/GameStatistics.h"
#include "shell/AppDelegate.h"
#include "tools/Autoplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// How a game came out: the step of its crash and its three counters.
struct Ending {
    uint64_t crashStep = 0;
    std::array<long, 3> counters{};
    bool operator==(const Ending&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Ending& e)
{
    return out << "crash at step " << e.crashStep << ", counters " << e.counters[0] << " " << e.counters[1]
               << " " << e.counters[2];
}

class GameResumeTest : public test::GameSceneFixture {
protected:
    fs::path dir = fs::temp_directory_path() / ("wexmoor-resume-test-" + std::to_string(getpid()));

    void SetUp() override
    {
        GameSceneFixture::SetUp();
        fs::remove_all(dir);
        fs::create_directories(dir);
        openStore("store.db");
    }

    void TearDown() override
    {
        GameSceneFixture::TearDown();
        engine::Store::open(":memory:");
        fs::remove_all(dir);
    }

    void openStore(const std::string& name)
    {
        engine::Store::open((dir / name).string());
        StoredKeys::SHOW_FIRST_TIME_TUTORIAL.set(false);
    }

    // The process ends without another frame and starts again on the same store: nothing of
    // the old scene, the statics or the random source is left.
    void relaunch(const std::string& store = "store.db")
    {
        game = nullptr;
        scene.reset();
        resetDirector();
        resetStatics();
        engine::Store::open(":memory:");
        openStore(store);
        engine::Random::seed(987654321);
    }

    void playLevel(int number)
    {
        std::optional<LevelRecord> level = LevelCatalogue::findLevel(number);
        ASSERT_TRUE(level && level->active);
        play(*level);
    }

    // Hands over the touches of `input` due before the next step, as a finger would, from the
    // batch `next` on; returns the batch after the last handed over.
    size_t feed(const TouchLog& input, size_t next)
    {
        engine::EventDispatcher* dispatcher = director->getEventDispatcher();
        while (next < input.size() && input[next].step <= game->getPlaySteps()) {
            for (const auto& [id, at] : input.fingers(input[next])) {
                switch (input[next].phase) {
                case InstantReplay::Phase::BEGAN:
                    dispatcher->dispatchTouchBegan(id, at);
                    break;
                case InstantReplay::Phase::MOVED:
                    dispatcher->dispatchTouchMoved(id, at);
                    break;
                case InstantReplay::Phase::ENDED:
                case InstantReplay::Phase::CANCELLED:
                    dispatcher->dispatchTouchEnded(id, at);
                    break;
                }
            }
            ++next;
        }
        return next;
    }

    // Plays with `input` until the game crashes (or `untilStep` steps ran); returns the batch
    // after the last one handed over.
    size_t playWith(const TouchLog& input, size_t next, uint64_t untilStep = UINT64_MAX)
    {
        for (int i = 0; i < 60 * 60 * 20 && Game::gameStatus == Game::STATUS_PLAYING; ++i) {
            if (game->getPlaySteps() >= untilStep) break;
            next = feed(input, next);
            steps(1);
        }
        return next;
    }

    Ending ending() const { return {game->getInstantReplay().getCrashStep(), game->resultCounters()}; }

    // The bot's game of a level to its crash: its input, and how it ended.
    TouchLog botGame(int level, Ending& end)
    {
        playLevel(level);
        auto bot = std::make_unique<Autoplay>(level, 11, 60.0f);
        bot->attach();
        for (int i = 0; i < 60 * 60 * 20 && Game::gameStatus == Game::STATUS_PLAYING; ++i)
            steps(1);
        end = ending();
        TouchLog input = game->getInstantReplay().getBatches();
        bot.reset();
        return input;
    }
};

} // namespace

// One level of each mode: the classic game, the forest fire, the combat zone and the alien
// invasion.
class GameResumeModeTest : public GameResumeTest, public ::testing::WithParamInterface<int> {};

TEST_P(GameResumeModeTest, a_game_put_away_and_resumed_ends_as_the_game_played_through)
{
    Ending bot;
    const TouchLog input = botGame(GetParam(), bot);
    ASSERT_NE(bot.crashStep, 0u) << "the bot's game came to no crash";
    ASSERT_FALSE(input.empty());

    // The same input from the same start, uninterrupted, in a launch of its own.
    relaunch("through.db");
    engine::Random::seed(11);
    playLevel(GetParam());
    playWith(input, 0);
    ASSERT_EQ(Game::gameStatus, Game::STATUS_CRASHED);
    const Ending through = ending();
    EXPECT_EQ(through, bot);

    // A finger that was down when the game was put away went with the app: the resumed game
    // goes on as the game played through with the fingers lifted at that step. (The later
    // moves of such a finger reach neither game: the screen no longer knows it.)
    const uint64_t half = through.crashStep / 2;
    relaunch("lifted.db");
    engine::Random::seed(11);
    playLevel(GetParam());
    size_t next = playWith(input, 0, half);
    director->getEventDispatcher()->cancelAllTouches();
    playWith(input, next);
    ASSERT_EQ(Game::gameStatus, Game::STATUS_CRASHED);
    const Ending lifted = ending();

    // Put away halfway: the platform's background notice, then no frame more.
    relaunch();
    engine::Random::seed(11);
    playLevel(GetParam());
    next = playWith(input, 0, half);
    ASSERT_EQ(game->getPlaySteps(), half);
    const long landedThen = game->getStatistics()->getPlanesLanded();
    const size_t aircraftThen = game->aircraft.size();
    {
        AppDelegate app;
        app.applicationDidEnterBackground();
    }
    EXPECT_EQ(Game::gameStatus, Game::STATUS_PAUSED);

    relaunch();
    ASSERT_TRUE(GameResume::open());
    game = AppData::getInstance()->currentGame;
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(Game::gameStatus, Game::STATUS_PAUSED);
    EXPECT_EQ(game->getPlaySteps(), half);
    EXPECT_EQ(game->getStatistics()->getPlanesLanded(), landedThen);
    EXPECT_EQ(game->aircraft.size(), aircraftThen);
    // Paused: frames pass, the game does not.
    steps(30);
    EXPECT_EQ(game->getPlaySteps(), half);

    game->resumeGame();
    playWith(input, next);
    ASSERT_EQ(Game::gameStatus, Game::STATUS_CRASHED);
    EXPECT_EQ(ending(), lifted);

    // Its result stored, nothing is left to resume and it is the level's best game.
    steps(60 * 4);
    ASSERT_EQ(Game::gameStatus, Game::STATUS_GAME_OVER);
    EXPECT_FALSE(engine::Store::getInstance().hasKey(StoredKeys::RESUME_GAME.name()));
    std::optional<GameRecording> best = BestGames::find(GetParam());
    ASSERT_TRUE(best);
    ASSERT_TRUE(best->result);
    EXPECT_EQ(best->result->crashStep, lifted.crashStep);
    EXPECT_EQ(best->result->landed, lifted.counters[0]);
}

INSTANTIATE_TEST_SUITE_P(Modes, GameResumeModeTest, ::testing::Values(1, 6, 8, 10),
                         [](const ::testing::TestParamInfo<int>& testCase) {
                             return "level_" + std::to_string(testCase.param);
                         });

TEST_F(GameResumeTest, the_game_is_kept_every_few_seconds_and_when_paused)
{
    playLevel(1);
    engine::Store& store = engine::Store::getInstance();
    steps(int(GameResume::KEEP_EVERY_STEPS) - 1);
    EXPECT_FALSE(store.hasKey(StoredKeys::RESUME_GAME.name()));
    steps(1);
    std::optional<GameRecording> kept = GameResume::find();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->steps, GameResume::KEEP_EVERY_STEPS);
    EXPECT_EQ(kept->levelNumber, 1);

    steps(10);
    game->pauseGame();
    kept = GameResume::find();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->steps, GameResume::KEEP_EVERY_STEPS + 10);

    // Leaving the game from the pause takes it away.
    game->leaveGame();
    EXPECT_FALSE(store.hasKey(StoredKeys::RESUME_GAME.name()));
}

// A game of hours is kept in pieces: a keeping writes the newest piece again and leaves the
// ones before it as they were; what the pieces hold together is the game as it stands.
TEST_F(GameResumeTest, a_long_game_is_kept_in_pieces_and_only_the_newest_is_written_again)
{
    playLevel(1);
    engine::Store& store = engine::Store::getInstance();
    auto tap = [this](int count) {
        for (int i = 0; i < count; ++i) {
            touchBegan(9, {40, 40});
            touchEnded(9, {40, 40});
        }
    };
    // Kept after each round of taps, as every few seconds of a game a finger never leaves.
    for (int round = 0; round < 5; ++round) {
        tap(1500);
        steps(1);
        game->keepForResume();
    }
    ASSERT_EQ(Game::gameStatus, Game::STATUS_PLAYING);
    ASSERT_TRUE(store.hasKey(GameResume::pieceKey(2)));
    const std::string first = store.getStringForKey(GameResume::pieceKey(0));
    EXPECT_LE(first.size(), 2 * GameResume::PIECE_BYTES);
    tap(10);
    steps(1);
    game->keepForResume();
    EXPECT_EQ(store.getStringForKey(GameResume::pieceKey(0)), first);
    std::optional<GameRecording> kept = GameResume::find();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->steps, game->getPlaySteps());
    EXPECT_EQ(kept->toText(), game->getReplayDirector().recording().toText());

    // A kill after a new first piece, before the parts kept with the old one went: they do
    // not follow on from it, and the game is the first piece's.
    store.setStringForKey(GameResume::pieceKey(0), kept->toText());
    testing::internal::CaptureStderr();
    std::optional<GameRecording> again = GameResume::find();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->toText(), kept->toText());

    GameResume::forget();
    for (size_t n = 0; n <= 3; ++n)
        EXPECT_FALSE(store.hasKey(GameResume::pieceKey(n))) << n;
}

TEST_F(GameResumeTest, a_kept_game_that_does_not_fit_is_set_aside_with_one_line)
{
    playLevel(1);
    steps(int(GameResume::KEEP_EVERY_STEPS));
    std::optional<GameRecording> kept = GameResume::find();
    ASSERT_TRUE(kept);
    engine::Store& store = engine::Store::getInstance();

    struct Case {
        const char* what;
        std::string text;
    };
    GameRecording otherContent = *kept;
    otherContent.content = "0123456789abcdef";
    GameRecording otherVersion = *kept;
    otherVersion.program = "0.0-old";
    GameRecording otherLevel = *kept;
    otherLevel.levelNumber = 998;
    std::string cut = kept->toText();
    cut.resize(cut.size() / 2);
    const Case cases[] = {
        {"other content", otherContent.toText()},
        {"another version", otherVersion.toText()},
        {"a level the catalogue has not", otherLevel.toText()},
        {"a file cut short", cut},
        {"no recording at all", "hello\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoredKeys::RESUME_GAME.set(c.text);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(GameResume::find());
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find("set aside"), std::string::npos) << err;
        EXPECT_FALSE(store.hasKey(StoredKeys::RESUME_GAME.name()));
    }
    // Each is still there, set aside under a key of its own.
    for (size_t n = 1; n <= std::size(cases); ++n) {
        std::string key = StoredKeys::RESUME_GAME.name() + "-set-aside-" + std::to_string(n);
        ASSERT_TRUE(store.hasKey(key)) << key;
        EXPECT_EQ(store.getStringForKey(key), cases[n - 1].text);
    }
}

// Kept while a finger drew (the keeping every few seconds, then the process killed): the
// resumed game lifts that finger and keeps the lift as its own input, so the path is bound to
// no finger and a new touch with the same id elsewhere does not drag it.
TEST_F(GameResumeTest, a_finger_down_when_the_game_was_kept_is_lifted_in_the_resumed_game)
{
    playLevel(1);
    const engine::Size visible = director->getVisibleSize();
    auto onScreen = [&visible](engine::Vec2 p) {
        return p.x > 150 && p.x < visible.width - 150 && p.y > 150 && p.y < visible.height - 150;
    };
    for (int i = 0;
         i < 60 * 60 && (game->userAircraft.empty() || !onScreen(game->userAircraft[0]->getPosition())); ++i)
        steps(1);
    ASSERT_FALSE(game->userAircraft.empty());
    const engine::Vec2 grabbed = game->userAircraft[0]->getPosition();
    ASSERT_TRUE(onScreen(grabbed));
    const int finger = 3;
    const engine::Vec2 lastMove = grabbed + engine::Vec2(0, 100);
    touchBegan(finger, grabbed);
    steps(1);
    touchMoved(finger, grabbed + engine::Vec2(0, 50));
    steps(1);
    touchMoved(finger, lastMove);
    steps(1);
    game->keepForResume();
    const uint64_t keptAt = game->getPlaySteps();

    relaunch();
    ASSERT_TRUE(GameResume::open());
    game = AppData::getInstance()->currentGame;
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->getPlaySteps(), keptAt);
    ASSERT_EQ(PathControl::Path::size(), 1);
    PathControl::Path* path = PathControl::Path::at(0);
    EXPECT_FALSE(path->getTouchActive());
    EXPECT_EQ(path->getTouchId(), -1);
    const TouchLog& batches = game->getInstantReplay().getBatches();
    ASSERT_FALSE(batches.empty());
    EXPECT_EQ(batches.back().step, keptAt);
    EXPECT_EQ(batches.back().phase, InstantReplay::Phase::CANCELLED);
    ASSERT_EQ(batches.fingers(batches.back()).size(), 1u);
    EXPECT_EQ(batches.fingers(batches.back())[0].id, finger);
    EXPECT_EQ(batches.fingers(batches.back())[0].location, lastMove);

    // The same finger id, down on open sky and moved: the old path stays as it was drawn.
    game->resumeGame();
    const int inputs = path->getInputCount();
    const PathControl::Point end = path->getLastInputPoint();
    const engine::Vec2 sky =
        grabbed.x < visible.width / 2 ? engine::Vec2(visible.width - 40, 40) : engine::Vec2(40, 40);
    touchBegan(finger, sky);
    touchMoved(finger, sky + engine::Vec2(0, 80));
    touchMoved(finger, sky + engine::Vec2(0, 160));
    EXPECT_EQ(path->getInputCount(), inputs);
    EXPECT_EQ(path->getLastInputPoint().x, end.x);
    EXPECT_EQ(path->getLastInputPoint().y, end.y);
}

TEST_F(GameResumeTest, a_game_ended_between_its_crash_and_its_overlay_comes_back_to_its_end)
{
    Ending bot;
    botGame(1, bot);
    ASSERT_EQ(Game::gameStatus, Game::STATUS_CRASHED);
    std::optional<GameRecording> kept = GameResume::find();
    ASSERT_TRUE(kept);
    ASSERT_TRUE(kept->result);
    EXPECT_EQ(kept->result->crashStep, bot.crashStep);

    relaunch();
    ASSERT_TRUE(GameResume::open());
    game = AppData::getInstance()->currentGame;
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(Game::gameStatus, Game::STATUS_CRASHED);
    EXPECT_EQ(ending(), bot);
    steps(60 * 4);
    EXPECT_EQ(Game::gameStatus, Game::STATUS_GAME_OVER);
    EXPECT_FALSE(GameResume::find());
    EXPECT_EQ(GameScore::getHighScoreForLevel(1)[0], bot.counters[0]);
}

// Two launches of the same day's challenge on the same level see the same traffic; another
// day sees other traffic.
TEST_F(GameResumeTest, the_daily_challenge_is_the_same_game_for_everyone_that_day)
{
    uint64_t launches = 0;
    auto traffic = [this, &launches](const std::string& day) {
        relaunch();
        // The random source as any launch would leave it: different each time.
        engine::Random::seed(1000 + ++launches);
        EXPECT_TRUE(Game::openLevel(1, day));
        steps(1);
        game = AppData::getInstance()->currentGame;
        std::vector<std::string> seen;
        for (int i = 0; i < 60 * 60 && Game::gameStatus == Game::STATUS_PLAYING; ++i) {
            steps(1);
            for (const auto& object : game->aircraft) {
                std::string entry = object->definitionId + "@" +
                                    std::to_string(int(object->getPosition().x)) + "," +
                                    std::to_string(int(object->getPosition().y));
                if (seen.size() < 400) seen.push_back(entry);
            }
        }
        return seen;
    };
    const std::vector<std::string> first = traffic("2027-01-02");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(traffic("2027-01-02"), first);
    EXPECT_NE(traffic("2027-01-03"), first);
    EXPECT_EQ(DailyChallenge::seedFor("2027-01-02", 1), DailyChallenge::seedFor("2027-01-02", 1));
    EXPECT_NE(DailyChallenge::seedFor("2027-01-02", 1), DailyChallenge::seedFor("2027-01-02", 2));
}

TEST_F(GameResumeTest, the_daily_result_is_kept_apart_from_the_level_record)
{
    ASSERT_TRUE(Game::openLevel(1, "2027-01-02"));
    steps(1);
    game = AppData::getInstance()->currentGame;
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->dailyDate, "2027-01-02");
    game->keepResult({7, 0, 0});
    EXPECT_EQ(GameScore::getRecord(DailyChallenge::recordKey("2027-01-02", 1)), (std::vector<long>{7, 0, 0}));
    EXPECT_EQ(GameScore::getHighScoreForLevel(1), (std::vector<long>{0, 0, 0}));
}

TEST_F(GameResumeTest, the_day_is_read_in_utc_from_the_apps_clock)
{
    AppData::getInstance()->wallClock = [] { return std::time_t(1798761599); }; // 2026-12-31 23:59:59 UTC
    EXPECT_EQ(DailyChallenge::today(), "2026-12-31");
    AppData::getInstance()->wallClock = [] { return std::time_t(1798761600); };
    EXPECT_EQ(DailyChallenge::today(), "2027-01-01");
    AppData::getInstance()->wallClock = nullptr;
}

// "Watch best": the kept best game plays to its recorded end with the score running, the
// player's fingers change nothing, and nothing of it is stored.
TEST_F(GameResumeTest, watching_the_best_game_plays_it_to_its_recorded_end)
{
    Ending bot;
    botGame(1, bot);
    ASSERT_NE(bot.crashStep, 0u);
    steps(60 * 4);
    ASSERT_EQ(Game::gameStatus, Game::STATUS_GAME_OVER);
    std::optional<GameRecording> best = BestGames::find(1);
    ASSERT_TRUE(best);

    relaunch();
    engine::Store& store = engine::Store::getInstance();
    auto contents = [&store] {
        std::map<std::string, std::string> values;
        for (const std::string& key : store.keys())
            values[key] = store.getStringForKey(key);
        return values;
    };
    // A level never played: watching it does not make it played.
    store.setStringForKey(StoredKeys::LEVELS_PLAYED.name(), "2");
    const std::map<std::string, std::string> before = contents();
    bool ended = false;
    ASSERT_TRUE(Game::openRecording(*best, Game::Playback::WATCH, [&ended] { ended = true; }));
    steps(1);
    game = AppData::getInstance()->currentGame;
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->isWatching());
    long shownLanded = 0;
    for (int i = 0; i < 60 * 60 * 20 && !ended; ++i) {
        if (i == 100) {
            touchBegan(50, {480, 320});
            touchMoved(50, {200, 200});
            touchEnded(50, {100, 100});
        }
        steps(1);
        if (game->getStatistics())
            shownLanded = std::max(shownLanded, long(game->getStatistics()->getPlanesLanded()));
    }
    ASSERT_TRUE(ended);
    EXPECT_EQ(game->getReplayCrashStep(), best->result->crashStep);
    EXPECT_EQ(shownLanded, best->result->landed);
    EXPECT_EQ(contents(), before);
}

TEST_F(GameResumeTest, a_better_game_replaces_the_best_one_and_a_worse_does_not)
{
    GameRecording game1;
    game1.program = GameRecording::programVersion();
    game1.levelNumber = 1;
    std::optional<LevelRecord> level = LevelCatalogue::findLevel(1);
    ASSERT_TRUE(level);
    game1.content = GameRecording::contentFingerprint(*level);
    game1.steps = 100;
    game1.result = GameRecording::Result{100, 5, 0, 0};
    EXPECT_TRUE(BestGames::offer(game1));
    GameRecording worse = game1;
    worse.result->landed = 4;
    EXPECT_FALSE(BestGames::offer(worse));
    GameRecording better = game1;
    better.result->landed = 6;
    EXPECT_TRUE(BestGames::offer(better));
    EXPECT_EQ(BestGames::find(1)->result->landed, 6);

    // A damaged file is set aside, never deleted.
    const std::string path = BestGames::pathOf(1, "");
    {
        std::ofstream out(path, std::ios::app);
        out << "touch 1 b 1 2 3\n";
    }
    testing::internal::CaptureStderr();
    EXPECT_FALSE(BestGames::find(1));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("set aside"), std::string::npos) << err;
    EXPECT_TRUE(fs::exists(path + ".set-aside-1"));
}
