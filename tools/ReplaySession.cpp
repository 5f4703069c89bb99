/*
 * Records a game session into a replay file, and plays such a file back to see whether the game
 * ends the same way. Both directions hang two callbacks on the app before it runs: a wall clock,
 * and a platform hook that handles the store, attaches the recorder or player and adds a frame-end
 * hook. When recording, launch facts collect in the log's info from the constructor up to the
 * first frame's end, and finishRecording must follow the run to save them. When replaying,
 * replayOptions turns those facts back into launch options. Both sides measure the game with
 * observe, so conclude can compare the two outcomes field by field.
 */
#include "tools/ReplaySession.h"

#include "app/AppData.h"
#include "engine/base/Diagnostics.h"
#include "engine/base/PropertyValue.h"
#include "engine/base/Random.h"
#include "engine/io/Store.h"
#include "engine/platform/Device.h"
#include "engine/platform/LaunchOptionParser.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "game/Game.h"
#include "interface/GameScore.h"
#include "progress/GameStatistics.h"
#include "shell/AppDelegate.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {

// Marks the info facts that hold store entries: a key "volume" is kept as "store:volume". replay()
// cuts the prefix off again by its length, 6, so the two must change together.
const char* const STORE_PREFIX = "store:";

// Writes the form parseSize reads back, such as "1280x720". Sizes are also compared as this text,
// so the format must stay the same everywhere.
std::string size(int width, int height)
{
    return engine::replayNumber(width) + "x" + engine::replayNumber(height);
}

// Splits at the first 'x' and accepts 1 to 16384 for each side. The outputs may already be changed
// when it returns false, so callers must not use them then.
bool parseSize(const std::string& text, int& width, int& height)
{
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    return engine::parseReplayNumber(text.substr(0, x), width) &&
           engine::parseReplayNumber(text.substr(x + 1), height) && width >= 1 && height >= 1 &&
           width <= 16384 && height <= 16384;
}

// A stored value as one word: its type, then the value ("i:3", "d:0.5", "s:text").
std::string storedValue(const engine::PropertyValue& value)
{
    // The type letter lets restoreValue call the matching setter. Float and double share 'd', and
    // whatever is not a number is kept as text under 's'.
    switch (value.getType()) {
    case engine::PropertyValue::Type::Int:
        return "i:" + engine::replayNumber(value.asInt());
    case engine::PropertyValue::Type::Double:
    case engine::PropertyValue::Type::Float:
        return "d:" + engine::replayNumber(value.asDouble());
    default:
        return "s:" + value.asString();
    }
}

// The inverse of storedValue: "i:3" sets the integer 3. False means the store was left as it was,
// because the form, the type letter or the number did not fit.
bool restoreValue(engine::Store& store, const std::string& key, const std::string& value)
{
    if (value.size() < 2 || value[1] != ':') return false;
    std::string body = value.substr(2);
    switch (value[0]) {
    case 'i': {
        int n = 0;
        // The comma expression runs the setter only after the number has parsed, and then yields
        // true.
        return engine::parseReplayNumber(body, n) && (store.setIntegerForKey(key, n), true);
    }
    case 'd': {
        double d = 0;
        return engine::parseReplayNumber(body, d) && (store.setDoubleForKey(key, d), true);
    }
    case 's':
        store.setStringForKey(key, body);
        return true;
    default:
        return false;
    }
}

} // namespace

// --- recording ------------------------------------------------------------------------------

ReplaySession::ReplaySession(AppDelegate& app, engine::LaunchOptions& options, std::string path)
    : app_(app), path_(std::move(path))
{
    // The seed is written into the caller's options, not just into the log, so the run that
    // follows uses the very number recorded here.
    if (!options.seed) options.seed = uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
    engine::ReplayLog::Facts& info = recorder_.log().info;
    engine::ReplayLog::set(info, "seed", engine::replayNumber(*options.seed));
    if (std::optional<std::string> level = options.value(Game::LEVEL_OPTION))
        engine::ReplayLog::set(info, "level", *level);
    engine::ReplayLog::set(info, "window", size(options.windowWidth, options.windowHeight));

    // Every reading the app takes is noted in the order it happens and then returned unchanged. A
    // replay hands the readings back one by one, so their order matters.
    app_.setWallClock([this] {
        std::time_t now = std::time(nullptr);
        recorder_.noteClock(int64_t(now));
        return now;
    });
    app_.setPlatformHook([this](engine::Platform& platform) {
        // The store as the app will find it: opened by now, not yet read.
        engine::Store& store = engine::Store::getInstance();
        for (const std::string& key : store.keys())
            engine::ReplayLog::set(recorder_.log().info, STORE_PREFIX + key,
                                   storedValue(store.getValueForKey(key)));
        recorder_.attach(platform);
        // Runs at the end of each frame. The launch facts must be noted before the size check,
        // which dereferences the "frame-size" fact without testing that it exists.
        platform.addFrameEndHook([this](engine::Platform& p) {
            if (!launchNoted_) noteLaunchFacts();
            engine::Size frame = engine::Director::getInstance()->getFrameSize();
            if (size(int(frame.width), int(frame.height)) !=
                *engine::ReplayLog::find(recorder_.log().info, "frame-size"))
                resized_ = true;
            observe(outcome_, lastStatus_);
            outcome_.frames = p.getFrameCount();
        });
        return true;
    });
}

// Both callbacks capture this object, so they are taken off the app before it goes. The app is
// held by reference and must outlive the session.
ReplaySession::~ReplaySession()
{
    app_.setPlatformHook({});
    app_.setWallClock({});
}

// Tries the folder rather than the file itself: a probe with the process id in its name is created
// and removed, so a recording already at the path is not touched.
std::string ReplaySession::checkWritable(const std::string& path)
{
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return path + " is a folder";
    // The file is written beside its place and renamed over it at the end: that is what
    // must be possible.
    const std::string probe = path + ".tmp-" + std::to_string(getpid());
    std::FILE* file = std::fopen(probe.c_str(), "wb");
    if (!file) return "cannot write " + path + ": " + std::strerror(errno);
    std::fclose(file);
    std::remove(probe.c_str());
    return "";
}

// Called from the first frame-end hook, when the frame exists and its real size can be asked for.
// The flag it sets also tells finishRecording that at least one frame ran.
void ReplaySession::noteLaunchFacts()
{
    launchNoted_ = true;
    engine::ReplayLog::Facts& info = recorder_.log().info;
    engine::Size frame = engine::Director::getInstance()->getFrameSize();
    engine::ReplayLog::set(info, "frame-size", size(int(frame.width), int(frame.height)));
    engine::ReplayLog::set(info, "dpi", engine::replayNumber(engine::Device::getDPI()));
    engine::ReplayLog::set(info, "language", engine::replayNumber(engine::Device::getLanguageCode()));
}

int ReplaySession::finishRecording(int status)
{
    // The run is over, so later clock readings must not be added to the recording.
    app_.setWallClock({});
    // Without a frame there is no frame size, dpi or language to save, and replayOptions would
    // refuse the file. No file is written, and a status of 0 becomes 1.
    if (!launchNoted_) {
        engine::diagnostic("nothing recorded to %s: the app did not run a frame", path_.c_str());
        return status != 0 ? status : 1;
    }
    const engine::ReplayLog& finished = recorder_.finish();
    // The finished log is const, so the result facts go into a copy, and that copy is saved.
    engine::ReplayLog log = finished;
    log.result = toFacts(outcome_);
    std::string error;
    if (!log.save(path_, error)) {
        engine::diagnostic("%s", error.c_str());
        return 1;
    }
    // A replay sets one size at launch, so a change along the way cannot be repeated. The file is
    // still kept and the status stays as it was; this is only a warning.
    if (resized_)
        engine::diagnostic("the window changed size during the recording; %s may not replay the same game",
                           path_.c_str());
    return status;
}

// --- what the game came to ------------------------------------------------------------------

void ReplaySession::observe(Outcome& outcome, int& lastStatus)
{
    Game* game = AppData::getInstance()->currentGame;
    // An instant replay shows a game that is over: the outcome stays that game's.
    if (!game || game->isShowingInstantReplay()) return;
    // Only the step from a running status to an over one counts. If the game crashes at frame 900
    // and the status later moves from crashed to game over, wasOver is already true and crashFrame
    // stays 900.
    int status = Game::gameStatus;
    bool over = status == Game::STATUS_CRASHED || status == Game::STATUS_GAME_OVER;
    bool wasOver = lastStatus == Game::STATUS_CRASHED || lastStatus == Game::STATUS_GAME_OVER;
    uint64_t frame = engine::Platform::getRunning() ? engine::Platform::getRunning()->getFrameCount() : 0;
    if (over && !wasOver) {
        outcome.crashed = true;
        outcome.crashFrame = frame;
    } else if (status == Game::STATUS_PLAYING && wasOver) {
        // A retry: the outcome is the new game's.
        outcome.crashed = false;
        outcome.crashFrame = 0;
    }
    // Kept by the caller between frames, since the next call needs it to see a change. It is left
    // alone on the early return above, so an instant replay does not look like a new game.
    lastStatus = status;
    // Without statistics the last known count stays.
    if (GameStatistics* statistics = game->getStatistics()) outcome.landed = statistics->getPlanesLanded();
    outcome.level = game->levelNumber;
    std::vector<long> record = GameScore::getHighScoreForLevel(game->levelNumber);
    // The first entry is taken as the record, and an empty list counts as 0.
    outcome.record = record.empty() ? 0 : record[0];
}

// The keys and the "yes"/"no" words are part of the file format. fromFacts reads the same ones, so
// a field added here must be added there and to the comparison's struct.
engine::ReplayLog::Facts ReplaySession::toFacts(const Outcome& outcome)
{
    return {{"frames", engine::replayNumber(outcome.frames)},
            {"landed", engine::replayNumber(outcome.landed)},
            {"crashed", outcome.crashed ? "yes" : "no"},
            {"crash-frame", engine::replayNumber(outcome.crashFrame)},
            {"level", engine::replayNumber(outcome.level)},
            {"record", engine::replayNumber(outcome.record)}};
}

std::optional<ReplaySession::Outcome> ReplaySession::fromFacts(const engine::ReplayLog::Facts& facts)
{
    Outcome outcome;
    // Fails both when the key is missing and when its text is no number of the target's type, so
    // one outcome field out of order rejects the whole result.
    auto read = [&](const char* key, auto& value) {
        std::optional<std::string> text = engine::ReplayLog::find(facts, key);
        return text && engine::parseReplayNumber(*text, value);
    };
    std::optional<std::string> crashed = engine::ReplayLog::find(facts, "crashed");
    if (!crashed || (*crashed != "yes" && *crashed != "no")) return std::nullopt;
    outcome.crashed = *crashed == "yes";
    if (!read("frames", outcome.frames) || !read("landed", outcome.landed) ||
        !read("crash-frame", outcome.crashFrame) || !read("level", outcome.level) ||
        !read("record", outcome.record))
        return std::nullopt;
    return outcome;
}

// Level 0 means no game was played, so the record is left out then. Otherwise a line reads like
// "frames 1200, landed 4, crashed yes at frame 1187, record 9 on level 2".
std::string ReplaySession::details(const Outcome& outcome)
{
    std::string line = "frames " + engine::replayNumber(outcome.frames) + ", landed " +
                       engine::replayNumber(outcome.landed) + ", crashed " +
                       (outcome.crashed ? "yes at frame " + engine::replayNumber(outcome.crashFrame) : "no");
    if (outcome.level > 0)
        line += ", record " + engine::replayNumber(outcome.record) + " on level " +
                engine::replayNumber(outcome.level);
    return line;
}

std::string ReplaySession::describe(const std::string& path, const Outcome& outcome)
{
    return "replay " + path + ": " + details(outcome);
}

// --- replaying ------------------------------------------------------------------------------

std::string ReplaySession::conflictWithReplay(const engine::LaunchOptions& options)
{
    // These options would change how the session plays or how long it lasts, which the recording
    // decides. The first one found is named; the seed, dpi and language are tested apart because
    // they have their own fields.
    for (const char* option : {RECORD_OPTION, Game::LEVEL_OPTION, "--autoplay", "--seconds"})
        if (options.has(option)) return std::string(option) + " cannot go with --replay";
    if (options.seed) return "--seed cannot go with --replay: the recording has its seed";
    if (options.dpi || options.languageCode)
        return "--dpi and --language cannot go with --replay: the recording says what the device reported";
    return "";
}

std::optional<engine::LaunchOptions> ReplaySession::replayOptions(const engine::ReplayLog& log,
                                                                  const engine::LaunchOptions& given,
                                                                  std::string& error)
{
    // Starts from the command line's options and replaces only what the recording fixes, so
    // display, sound and assets pass through.
    engine::LaunchOptions options = given;
    auto fact = [&](const char* key) { return engine::ReplayLog::find(log.info, key); };
    // Sets the caller's error and returns nothing, so each failed check can leave in one
    // statement.
    auto bad = [&](const std::string& what) {
        error = what;
        return std::nullopt;
    };

    uint64_t seed = 0;
    std::optional<std::string> seedText = fact("seed");
    if (!seedText || !engine::parseReplayNumber(*seedText, seed))
        return bad("the recording has no seed (info seed)");
    options.seed = seed;

    // The level is optional: it is recorded only when the launch asked for one. If present it must
    // be 1 to 999, and it is added as if given on the command line.
    if (std::optional<std::string> level = fact("level")) {
        if (!engine::LaunchOptionParser::parseInteger(*level, 1, 999))
            return bad("info level '" + *level + "' is no level number");
        options.gameOptions.emplace_back(Game::LEVEL_OPTION, *level);
    }
    int width = 0, height = 0;
    std::optional<std::string> window = fact("window");
    std::optional<std::string> frame = fact("frame-size");
    if (!window || !parseSize(*window, width, height)) return bad("info window wants WIDTHxHEIGHT");
    // Both sizes are checked even though only one is used. This call overwrites the window's
    // numbers, so width and height now hold the frame. For window 800x600 and frame 1600x1200, a
    // headless replay keeps 1600x1200, while the line below goes back to 800x600 for a window.
    if (!frame || !parseSize(*frame, width, height)) return bad("info frame-size wants WIDTHxHEIGHT");
    // Without a window the frame is the size asked for, so the recorded frame comes back
    // exactly; a window gets the recorded window size and whatever frame the screen makes.
    if (!options.isHeadless()) parseSize(*window, width, height);
    options.windowWidth = width;
    options.windowHeight = height;
    options.fullscreen = false;

    int dpi = 0, language = 0;
    std::optional<std::string> dpiText = fact("dpi");
    std::optional<std::string> languageText = fact("language");
    if (!dpiText || !engine::parseReplayNumber(*dpiText, dpi) || dpi < 1 || dpi > 10000)
        return bad("info dpi wants 1 to 10000");
    if (!languageText || !engine::parseReplayNumber(*languageText, language) || language < 0 ||
        language > 255)
        return bad("info language wants an engine language code");
    options.dpi = dpi;
    options.languageCode = language;

    // Store entries are checked here, before the app runs, so that a malformed one refuses the
    // file instead of being skipped when the store is filled. The search from position 0 matches
    // the prefix only at the start of a key.
    for (const auto& [key, value] : log.info) {
        if (key.rfind(STORE_PREFIX, 0) != 0) continue;
        if (value.size() < 2 || value[1] != ':' || (value[0] != 'i' && value[0] != 'd' && value[0] != 's'))
            return bad("info " + key + " wants i:, d: or s: and the value");
        double probe = 0;
        if (value[0] != 's' && !engine::parseReplayNumber(value.substr(2), probe))
            return bad("info " + key + " holds no number");
    }
    // A file without a result may still be played; one whose result is there but unreadable may
    // not. In conclude, a missing outcome therefore means the file had none.
    if (!log.result.empty() && !fromFacts(log.result)) return bad("the result lines do not fit");
    if (options.storePath.empty()) options.storePath = ":memory:";
    // A screenshot alone means one frame to the launcher; of a replay it is the last frame.
    if (!options.screenshotPath.empty() && options.frames == 1) options.frames = 0;
    return options;
}

// What a replay follows while it plays. It lives on the heap: in a browser the frame of
// replay() is given up when run() hands the loop to the page, and the hooks outlive it.
struct ReplaySession::Playback {
    Playback(std::string file, engine::ReplayLog log) : path(std::move(file)), player(std::move(log)) {}

    std::string path;
    engine::ReplayPlayer player;
    Outcome outcome;
    int lastStatus = 0;
    // Set when the platform hook turned the store down; replay() then returns a failure even if
    // run() gave 0.
    bool refused = false;
    // Keeps the browser's frame-end hook from reporting the end again if more frames follow the
    // last recorded one.
    bool concluded = false;
    // The size at the end of the first frame, as text; empty until then.
    std::string frameSize;
};

namespace {

// A JSON string: quotes, backslashes and control characters escaped.
std::string jsonText(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(static_cast<unsigned char>(c)));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Unlike toFacts, this writes crashed as a JSON boolean and the numbers without quotes, under the
// names the page expects.
std::string jsonOutcome(const ReplaySession::Outcome& outcome)
{
    return "{\"frames\":" + engine::replayNumber(outcome.frames) +
           ",\"landed\":" + engine::replayNumber(outcome.landed) +
           ",\"crashed\":" + (outcome.crashed ? "true" : "false") +
           ",\"crashFrame\":" + engine::replayNumber(outcome.crashFrame) +
           ",\"level\":" + engine::replayNumber(outcome.level) +
           ",\"record\":" + engine::replayNumber(outcome.record) + "}";
}

// The page hears of the end; it keeps the report for whoever asks (its tests among them).
void tellPage([[maybe_unused]] const std::string& report)
{
#ifdef __EMSCRIPTEN__
    EM_ASM(
        {
            if (Module.wexmoorReplayEnded) Module.wexmoorReplayEnded(JSON.parse(UTF8ToString($0)));
        },
        report.c_str());
#endif
}

} // namespace

std::string ReplaySession::endReport(const std::string& path, int status, const std::string& line,
                                     const Outcome& played, const std::optional<Outcome>& recorded,
                                     const std::string& frameSize, const std::string& recordedFrameSize)
{
    return "{\"file\":" + jsonText(path) + ",\"status\":" + std::to_string(status) +
           ",\"line\":" + jsonText(line) + ",\"played\":" + jsonOutcome(played) +
           ",\"recorded\":" + (recorded ? jsonOutcome(*recorded) : std::string("null")) +
           ",\"frameSize\":" + jsonText(frameSize) + ",\"recordedFrameSize\":" + jsonText(recordedFrameSize) +
           "}";
}

std::string ReplaySession::refusalReport(const std::string& path, const std::string& error)
{
    return "{\"file\":" + jsonText(path) + ",\"status\":1,\"error\":" + jsonText(error) + "}";
}

int ReplaySession::conclude(Playback& playback)
{
    // Set first, so the end is told once.
    playback.concluded = true;
    const engine::ReplayPlayer& player = playback.player;
    std::string line = describe(playback.path, playback.outcome);
    std::optional<Outcome> recorded = fromFacts(player.log().result);
    // Reading the clock more often than was recorded counts as divergence too, even when the
    // outcomes match or the file holds no outcome to compare with.
    bool diverged = (recorded && !(*recorded == playback.outcome)) || player.clockOverrun();
    if (recorded)
        line += diverged ? "; differs from the recording (" + details(*recorded) + ")" : ", as recorded";
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    int status = diverged ? EXIT_DIVERGED : 0;
    std::optional<std::string> recordedFrame = engine::ReplayLog::find(player.log().info, "frame-size");
    tellPage(endReport(playback.path, status, line, playback.outcome, recorded, playback.frameSize,
                       recordedFrame.value_or("")));
    return status;
}

int ReplaySession::replay(AppDelegate& app, const engine::LaunchOptions& given, const std::string& path)
{
    std::string error;
    std::optional<engine::ReplayLog> log = engine::ReplayLog::load(path, error);
    std::optional<engine::LaunchOptions> options;
    // The options are derived while the log is still here, since it is moved into the Playback
    // below. Load errors are shown as they come; errors in the facts get the path put in front.
    if (log) {
        options = replayOptions(*log, given, error);
        if (!options) error = path + ": " + error;
    }
    if (!options) {
        engine::diagnostic("replay %s", error.c_str());
        tellPage(refusalReport(path, error));
        return 1;
    }

    auto owned = std::make_unique<Playback>(path, std::move(*log));
#ifdef __EMSCRIPTEN__
    // Kept for as long as the page: the loop's hooks use it after this frame is gone.
    Playback& playback = *owned.release();
#else
    Playback& playback = *owned;
#endif
    app.setWallClock([&playback] { return std::time_t(playback.player.nextClock()); });
    app.setPlatformHook([&playback](engine::Platform& platform) {
        engine::Store& store = engine::Store::getInstance();
        // Keys already present would mix with the recorded ones and could steer the game
        // differently. The check comes before anything is written, so a refused store keeps its
        // contents.
        if (!store.keys().empty()) {
            engine::diagnostic("replay %s: the store %s is not empty; a replay starts from the recorded one",
                               playback.path.c_str(), store.getPath().c_str());
            playback.refused = true;
            tellPage(refusalReport(playback.path, "the store " + store.getPath() + " is not empty"));
            return false;
        }
        engine::ReplayPlayer& player = playback.player;
        // The store is filled before the player is attached and the first frame runs, so the game
        // reads the recorded values from the start.
        for (const auto& [key, value] : player.log().info)
            if (key.rfind(STORE_PREFIX, 0) == 0) restoreValue(store, key.substr(6), value);
        player.attach(platform);
        platform.addFrameEndHook([&playback](engine::Platform& p) {
            const engine::ReplayLog& played = playback.player.log();
            // Compared once, on the first frame. A different size only warns, as the game may
            // still end the same.
            if (p.getFrameCount() == 1) {
                engine::Size frame = engine::Director::getInstance()->getFrameSize();
                playback.frameSize = size(int(frame.width), int(frame.height));
                std::optional<std::string> recorded = engine::ReplayLog::find(played.info, "frame-size");
                if (recorded && *recorded != playback.frameSize)
                    engine::diagnostic(
                        "replay %s: the frame is %s, the recording's was %s; the game may differ",
                        playback.path.c_str(), playback.frameSize.c_str(), recorded->c_str());
            }
            // Frames past the recorded ones have no recorded input, so they must not change the
            // outcome. With 1200 recorded frames, frame 1201 is ignored and the frame count stays
            // 1200.
            if (p.getFrameCount() <= played.frameCount()) {
                observe(playback.outcome, playback.lastStatus);
                playback.outcome.frames = p.getFrameCount();
            }
#ifdef __EMSCRIPTEN__
            // run() does not come back here: the end is told from the last recorded frame,
            // where the player has just asked the director to end.
            if (p.getFrameCount() >= played.frameCount() && !playback.concluded) conclude(playback);
#endif
        });
        return true;
    });
    // Both callbacks must be in place before this call. They refer to the Playback, so they are
    // removed as soon as the run returns.
    int status = app.run(*options);
    app.setPlatformHook({});
    app.setWallClock({});
    // A refused or failed run has no outcome worth comparing, so it skips conclude and returns a
    // nonzero status.
    if (playback.refused || status != 0) return status != 0 ? status : 1;
    return conclude(playback);
}
