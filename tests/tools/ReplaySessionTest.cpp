// What a replay takes from its file's launch facts, and what it refuses.

#include "tools/ReplaySession.h"

#include "app/StoredKeys.h"
#include "engine/audio/Audio.h"
#include "engine/io/Files.h"
#include "engine/io/Store.h"
#include "engine/platform/Device.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"
#include "game/Game.h"
#include "shell/AppDelegate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include <unistd.h>

namespace fs = std::filesystem;

using engine::LaunchOptions;
using engine::ReplayLog;

namespace {

// A full set of launch facts that replayOptions accepts. The tests below spoil one part of a fresh
// copy at a time, so a refusal can only come from that part. The window (1000x700) and the frame
// size (2000x1400) differ on purpose: the width that comes out tells which of the two was used.
ReplayLog recorded()
{
    ReplayLog log;
    log.info = {{"seed", "3"},
                {"level", "2"},
                {"window", "1000x700"},
                {"frame-size", "2000x1400"},
                {"dpi", "480"},
                {"language", "4"},
                {"store:SHOW_FIRST_TIME_TUTORIAL", "i:0"}};
    return log;
}

} // namespace

TEST(ReplaySessionTest, the_recording_says_seed_level_frame_density_and_language)
{
    // Settings the recording doesn't hold, such as noGL and mute, have to come through from here
    // unchanged. No store path is given, so the replay has to fall back to one in memory.
    LaunchOptions given;
    given.noGL = true;
    given.mute = true;
    std::string error;
    std::optional<LaunchOptions> options = ReplaySession::replayOptions(recorded(), given, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->seed, 3u);
    EXPECT_EQ(options->value(Game::LEVEL_OPTION), "2");
    // Without a window the frame is the size asked for: the recorded frame.
    EXPECT_EQ(options->windowWidth, 2000);
    EXPECT_EQ(options->windowHeight, 1400);
    EXPECT_EQ(options->dpi, 480);
    EXPECT_EQ(options->languageCode, 4);
    EXPECT_TRUE(options->noGL);
    EXPECT_TRUE(options->mute);
    EXPECT_EQ(options->storePath, ":memory:");

    // The same facts with noGL left at its default: now the recorded window of 1000 is taken
    // instead of the frame's 2000, and a store path that was given wins over the one in memory.
    LaunchOptions windowed;
    windowed.storePath = "/tmp/x.db";
    options = ReplaySession::replayOptions(recorded(), windowed, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->windowWidth, 1000);
    EXPECT_EQ(options->storePath, "/tmp/x.db");
}

TEST(ReplaySessionTest, refuses_launch_facts_that_do_not_fit)
{
    // One fact to spoil and the start of the message it must lead to.
    struct Case {
        const char* key;
        const char* value; // nullptr: the fact is missing
        const char* error;
    };
    // A missing seed and a negative one end in the same message. "0x640" has the right form but no
    // width, and a dpi of 0 lies just below the lowest value allowed. The last two rows keep a
    // valid key and spoil first the type prefix, then the number behind it.
    const Case cases[] = {
        {"seed", nullptr, "the recording has no seed"},
        {"seed", "-1", "the recording has no seed"},
        {"level", "1000", "info level '1000' is no level number"},
        {"window", "wide", "info window wants WIDTHxHEIGHT"},
        {"frame-size", "0x640", "info frame-size wants WIDTHxHEIGHT"},
        {"dpi", "0", "info dpi wants 1 to 10000"},
        {"language", "x", "info language wants an engine language code"},
        {"store:SHOW_FIRST_TIME_TUTORIAL", "b:1", "info store:SHOW_FIRST_TIME_TUTORIAL wants i:, d: or s:"},
        {"store:SHOW_FIRST_TIME_TUTORIAL", "i:one", "info store:SHOW_FIRST_TIME_TUTORIAL holds no number"},
    };
    for (const Case& c : cases) {
        ReplayLog log = recorded();
        if (c.value) {
            ReplayLog::set(log.info, c.key, c.value);
        } else {
            std::erase_if(log.info, [&](const auto& fact) { return fact.first == c.key; });
        }
        std::string error;
        EXPECT_FALSE(ReplaySession::replayOptions(log, LaunchOptions(), error)) << c.key;
        // rfind from position 0 can match only at the very start, so this asks whether the message
        // begins with the expected text; more may follow it.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.key << ": " << error;
    }
    // The launch facts are good here, so the refusal must come from the result lines: "many" is no
    // count, and the other results are absent.
    ReplayLog badResult = recorded();
    badResult.result = {{"landed", "many"}};
    std::string error;
    EXPECT_FALSE(ReplaySession::replayOptions(badResult, LaunchOptions(), error));
    EXPECT_EQ(error, "the result lines do not fit");
}

TEST(ReplaySessionTest, options_of_the_recording_cannot_be_given_again)
{
    // Makes one change to default options and returns the complaint about them; an empty string
    // means that they can go with a replay.
    auto with = [](auto change) {
        LaunchOptions options;
        change(options);
        return ReplaySession::conflictWithReplay(options);
    };
    EXPECT_EQ(with([](LaunchOptions&) {}), "");
    // How the replay is shown and where its store lies are not part of the recording, so both may
    // be given.
    EXPECT_EQ(with([](LaunchOptions& o) {
                  o.noGL = true;
                  o.storePath = "x.db";
              }),
              "");
    EXPECT_NE(with([](LaunchOptions& o) { o.seed = 1; }), "");
    EXPECT_NE(with([](LaunchOptions& o) { o.dpi = 160; }), "");
    EXPECT_NE(with([](LaunchOptions& o) { o.gameOptions.emplace_back("--autoplay", ""); }), "");
    EXPECT_NE(with([](LaunchOptions& o) { o.gameOptions.emplace_back("--record", "x"); }), "");
}

TEST(ReplaySessionTest, the_outcome_round_trips_through_result_facts)
{
    // The values are frames, landed, crashed, crash frame, level and record, in that order: a game
    // that crashed in its last frame, 3644, with a record of 7 on level 1.
    ReplaySession::Outcome outcome{3644, 2, true, 3644, 1, 7};
    EXPECT_EQ(ReplaySession::fromFacts(ReplaySession::toFacts(outcome)), outcome);
    EXPECT_EQ(ReplaySession::describe("a.replay", outcome),
              "replay a.replay: frames 3644, landed 2, crashed yes at frame 3644, record 7 on level 1");
    // Without a crash the line names no crash frame, and with level and record both 0 it leaves
    // out the record.
    ReplaySession::Outcome start{12, 0, false, 0, 0, 0};
    EXPECT_EQ(ReplaySession::describe("b", start), "replay b: frames 12, landed 0, crashed no");
    // Facts that lack some of the fields give no outcome at all, not one filled up with zeros.
    EXPECT_FALSE(ReplaySession::fromFacts({{"frames", "1"}}));
}

namespace {

// Sends the running app to the background at one frame and back at another, from a
// frame-start hook, as a window's events come between frames.
class AwayForAWhile {
public:
    // The object is made before the app runs, when there may be no platform to hook into yet. So a
    // scheduled callback looks for the running platform again and again and adds the hook once it
    // finds one; hooked_ keeps later calls from adding a second.
    AwayForAWhile(uint64_t leave, uint64_t back) : node_(engine::Node::create())
    {
        engine::Director::getInstance()->getScheduler()->schedule(
            [this, leave, back](float) {
                engine::Platform* platform = engine::Platform::getRunning();
                if (hooked_ || !platform) return;
                hooked_ = true;
                // The hook copies the two frame numbers and does not hold this object, so it stays
                // valid in the platform after the object is gone. Each number is compared for
                // equality, so the run must reach both frames.
                platform->addFrameStartHook([leave, back](engine::Platform& p) {
                    if (p.getFrameCount() == leave) p.enterBackground();
                    if (p.getFrameCount() == back) p.enterForeground();
                });
            },
            node_.get(), 0, std::numeric_limits<unsigned>::max(), 0, false, "away");
    }
    // The scheduled callback holds a pointer to this object and must be removed before the object
    // goes. node_ is still alive while this body runs.
    ~AwayForAWhile() { engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(node_.get()); }

private:
    // Serves only as the target under which the callback is scheduled and later removed.
    engine::RefPtr<engine::Node> node_;
    bool hooked_ = false;
};

} // namespace

TEST(ReplaySessionTest, time_away_comes_back_from_the_recorded_wall_clock)
{
    const fs::path assets = fs::path(WEXMOOR_BUILD_DIR) / "assets";
    if (!fs::exists(assets / "xxhdpi" / "levels" / "levels.xml")) GTEST_SKIP() << "the content is not built";
    const fs::path dir = fs::temp_directory_path() / ("wexmoor-replay-session-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string file = (dir / "away.replay").string();
    engine::Files& files = engine::Files::getInstance();
    // Files is shared by the whole process, so its settings are kept here and put back at the end
    // for the tests that follow.
    const std::string previousRoot = files.getAssetRoot();
    const std::string previousSearchPath = files.getSearchPath();
    {
        engine::Store store((dir / "played.db").string());
        StoredKeys::SHOW_FIRST_TIME_TUTORIAL.set(false, store);
    }

    LaunchOptions given;
    given.noGL = true;
    given.mute = true;
    given.assetRoot = assets.string();
    LaunchOptions options = given;
    // Long enough to hold both the leaving at frame 100 and the return at frame 200.
    options.frames = 400;
    options.storePath = (dir / "played.db").string();
    options.gameOptions.emplace_back(Game::LEVEL_OPTION, "1");
    std::time_t leftAt = 0;
    {
        AppDelegate app;
        // The recording and the helper must both exist before run starts. finishRecording gets the
        // exit status of the finished run, and the file is read only after this block.
        ReplaySession recording(app, options, file);
        AwayForAWhile away(100, 200);
        EXPECT_EQ(recording.finishRecording(app.run(options)), 0);
        leftAt = app.getLaunchTime();
    }
    EXPECT_GT(leftAt, 0);
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // The clock reading that follows the background event must be the very time the app kept as
    // its launch time.
    EXPECT_NE(text.str().find("background\nclock " + std::to_string(leftAt) + "\n"), std::string::npos)
        << text.str();
    EXPECT_NE(text.str().find("foreground\nclock "), std::string::npos);

    // The replay's clock says what the recording's said, whatever the time is now.
    {
        // This clock would give 1. If the replay asked it instead of the recording, the launch
        // time below could not equal leftAt.
        AppDelegate app([] { return std::time_t(1); });
        // The replay gets a new store and only the general settings: level and length are left to
        // the recording.
        given.storePath = (dir / "replayed.db").string();
        EXPECT_EQ(ReplaySession::replay(app, given, file), 0);
        EXPECT_EQ(app.getLaunchTime(), leftAt);
    }
    // What the two runs set for the process goes back.
    engine::Store::open(":memory:");
    engine::Audio::getInstance()->setPathResolver({});
    files.setAssetRoot(previousRoot);
    files.setSearchPath(previousSearchPath);
    engine::Device::setDPIOverride({});
    engine::Device::setLanguageOverride({});
    fs::remove_all(dir);
}

TEST(ReplaySessionTest, tells_the_page_its_end_as_one_json_object)
{
    ReplaySession::Outcome played{
        .frames = 4425, .landed = 8, .crashed = true, .crashFrame = 4244, .level = 11, .record = 8};
    // Hides the function of the same name within this test. Only the landed count differs, 9
    // against 8, so a report that swapped the two outcomes would fail.
    ReplaySession::Outcome recorded = played;
    recorded.landed = 9;
    EXPECT_EQ(ReplaySession::endReport("/replay/a \"b\"\\c\n.replay", 3, "replay x: frames 4425", played,
                                       recorded, "1136x640", "960x640"),
              "{\"file\":\"/replay/a \\\"b\\\"\\\\c\\u000a.replay\",\"status\":3,\"line\":\"replay x: frames "
              "4425\","
              "\"played\":{\"frames\":4425,\"landed\":8,\"crashed\":true,\"crashFrame\":4244,\"level\":11,"
              "\"record\":8},"
              "\"recorded\":{\"frames\":4425,\"landed\":9,\"crashed\":true,\"crashFrame\":4244,\"level\":11,"
              "\"record\":8},"
              "\"frameSize\":\"1136x640\",\"recordedFrameSize\":\"960x640\"}");
    // A file without result lines has nothing to compare with.
    EXPECT_NE(ReplaySession::endReport("f", 0, "", ReplaySession::Outcome{}, std::nullopt, "", "")
                  .find("\"recorded\":null,"),
              std::string::npos);
    // A refusal takes no status from the caller and reports 1; quotes in the message are escaped
    // as in the file name above.
    EXPECT_EQ(ReplaySession::refusalReport("f", "line 2: no \"seed\""),
              "{\"file\":\"f\",\"status\":1,\"error\":\"line 2: no \\\"seed\\\"\"}");
}
