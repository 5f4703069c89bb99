// The desktop launcher: reads the command line and hands over to the game's application.
// `--demo` runs the engine's demo page instead, which shows the engine's pieces without
// any of the game.

#include "desktop/DemoApp.h"
#include "engine/base/Diagnostics.h"
#include "engine/base/ProgramIdentity.h"
#include "engine/io/Files.h"
#include "engine/io/Store.h"
#include "engine/platform/LaunchOptionParser.h"
#include "game/BestGames.h"
#include "game/Game.h"
#include "game/GameRecording.h"
#include "game/GameResume.h"
#include "shell/AppDelegate.h"
#include "tools/Autoplay.h"
#include "tools/DataChecker.h"
#include "tools/ReplaySession.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const EXPORT_BEST_OPTION = "--export-best";

// Whether the file starts as a recorded game does (a replay of a whole session does not).
bool isRecordedGame(const std::string& path)
{
    // A file that cannot be opened leaves the line empty, so the answer is false and main goes on
    // to treat the path as a session replay.
    std::ifstream in(path, std::ios::binary);
    std::string first;
    std::getline(in, first);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test. The added space keeps out a longer first word that merely begins with the
    // magic.
    return first.rfind(GameRecording::magic() + " ", 0) == 0;
}

// `--export-best LEVEL FILE`: the level's best game, kept in the player's data folder, to FILE.
int exportBest(const std::string& level, const std::string& file, const engine::LaunchOptions& options)
{
    // Checked before the store is opened, so a bad level number ends here with a usage error. The
    // range also makes the later cast to int lossless.
    std::optional<long long> number = engine::LaunchOptionParser::parseInteger(level, 1, 999);
    if (!number) {
        engine::diagnostic("%s: '%s' is no level number", EXPORT_BEST_OPTION, level.c_str());
        return engine::LaunchOptionParser::EXIT_USAGE;
    }
    // This path never reaches app.run, so it opens the store itself, before the best game is asked
    // for.
    engine::Store::open(options.storePath.empty() ? engine::Store::defaultPath() : options.storePath);
    std::string error;
    if (!BestGames::exportTo(int(*number), file, error)) {
        engine::diagnostic("%s: %s", EXPORT_BEST_OPTION, error.c_str());
        return 1;
    }
    std::printf("best game of level %lld written to %s\n", *number, file.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    engine::setProgramIdentity(AppDelegate::identity());
    // The one option of two values is taken out before the others are parsed.
    std::vector<std::string> args(argv + 1, argv + argc);
    std::optional<std::pair<std::string, std::string>> exportRequest;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != EXPORT_BEST_OPTION) continue;
        // Both values must follow the option: for `--export-best 7` alone, i is 0 and the size is
        // 2, so 0 + 2 >= 2 holds and the usage error is returned.
        if (i + 2 >= args.size()) {
            engine::diagnostic("%s wants a level number and a file name", EXPORT_BEST_OPTION);
            return engine::LaunchOptionParser::EXIT_USAGE;
        }
        exportRequest.emplace(args[i + 1], args[i + 2]);
        // Drops the option and its two values: with the option at index 1, indices 1 to 3 go and
        // the parser sees the rest in their order.
        args.erase(args.begin() + long(i), args.begin() + long(i) + 3);
        break;
    }
    engine::LaunchOptionParser parser;
    parser.addGameOption({"--demo", "", "show the engine's demo page instead of the game", {}});
    parser.addGameOption({Game::LEVEL_OPTION, "N", "open level N of the level catalogue directly",
                          engine::LaunchOptionParser::integerIn(1, 999)});
    parser.addGameOption(
        {Autoplay::OPTION, "", "let the bot play the level (--level, default 1) and print a summary", {}});
    // The integer checks given here for the level and the seconds are what lets the bot's set-up
    // below call std::stoi without handling bad text.
    parser.addGameOption({Autoplay::SECONDS_OPTION, "S", "seconds of game time the bot plays (default 120)",
                          engine::LaunchOptionParser::integerIn(1, 86400)});
    parser.addGameOption({DataChecker::OPTION,
                          "",
                          "check every data file of both density folders and exit (2: problems)",
                          {}});
    auto fileName = [](const std::string& v) {
        return v.empty() ? std::string("wants a file name") : std::string();
    };
    parser.addGameOption({ReplaySession::RECORD_OPTION, "FILE",
                          "record the seed, frame times and every input of the session into FILE", fileName});
    parser.addGameOption(
        {ReplaySession::REPLAY_OPTION, "FILE",
         "play a recorded session or a recorded game (a best game) back and print how it ended", fileName});
    parser.addGameOption(
        {GameResume::OPTION, "", "bring back the game that was in play when the app was closed", {}});
    // The scan above has already taken the request out of args, so this entry is here to list the
    // option in the help.
    parser.addGameOption(
        {EXPORT_BEST_OPTION, "LEVEL FILE", "write the best game of level LEVEL to FILE and exit", {}});
    parser.addGameOption(
        {AppDelegate::WATCH_OPTION, "FILE", "show a recorded game (as --replay does for one)", fileName});
    engine::LaunchOptionParser::Result parsed = parser.parse(args);
    if (parsed.outcome == engine::LaunchOptionParser::Outcome::EXIT) {
        if (parsed.isError())
            engine::writeDiagnosticLine(parsed.message);
        else
            std::printf("%s\n", parsed.message.c_str());
        return parsed.exitStatus;
    }
    // The data check and the demo return before recording or replay is looked at, so the
    // combination is refused here instead of being silently ignored.
    for (const char* option : {ReplaySession::RECORD_OPTION, ReplaySession::REPLAY_OPTION}) {
        if (parsed.options.has(option) &&
            (parsed.options.has(DataChecker::OPTION) || parsed.options.has("--demo"))) {
            engine::diagnostic("%s cannot go with --demo or --check-data (wexmoor --help lists the options)",
                               option);
            return engine::LaunchOptionParser::EXIT_USAGE;
        }
    }
    if (parsed.options.has(DataChecker::OPTION)) {
        const std::string& root = parsed.options.assetRoot;
        return DataChecker::run(root.empty() ? engine::Files::defaultAssetRoot() : root);
    }
    if (parsed.options.has("--demo")) {
        desktop::DemoApp demo;
        return demo.run(parsed.options);
    }
    if (exportRequest) return exportBest(exportRequest->first, exportRequest->second, parsed.options);
    AppDelegate app;
    std::optional<std::string> watch = parsed.options.value(AppDelegate::WATCH_OPTION);
    std::optional<std::string> replay = parsed.options.value(ReplaySession::REPLAY_OPTION);
    if (replay && isRecordedGame(*replay)) {
        // A recorded game plays in the game itself, on the player's own store, which
        // watching leaves as it was.
        parsed.options.gameOptions.emplace_back(AppDelegate::WATCH_OPTION, *replay);
        // From here the file counts as watched: clearing replay keeps the session branch further
        // down from running it.
        watch = replay;
        replay.reset();
    }
    if (watch) {
        for (const char* option : {ReplaySession::RECORD_OPTION, Game::LEVEL_OPTION, Autoplay::OPTION}) {
            if (parsed.options.has(option)) {
                engine::diagnostic("%s cannot go with a recorded game", option);
                return engine::LaunchOptionParser::EXIT_USAGE;
            }
        }
        int status = app.run(parsed.options);
        // A failure of the run itself comes first; only after a run that returned 0 does the
        // outcome of the watching decide the exit status.
        return status != 0 ? status : app.getWatchStatus();
    }
    if (replay) {
        std::string conflict = ReplaySession::conflictWithReplay(parsed.options);
        if (!conflict.empty()) {
            engine::diagnostic("%s (wexmoor --help lists the options)", conflict.c_str());
            return engine::LaunchOptionParser::EXIT_USAGE;
        }
        return ReplaySession::replay(app, parsed.options, *replay);
    }

    // A working copy, because the bot's preparation replaces it; the recording and the run then
    // both use the prepared options.
    engine::LaunchOptions options = parsed.options;
    std::unique_ptr<Autoplay> bot;
    if (options.has(Autoplay::OPTION)) {
        options = Autoplay::prepare(options);
        std::optional<std::string> seconds = options.value(Autoplay::SECONDS_OPTION);
        // The level and the seed are read without a check, so this must come after prepare() and
        // relies on both being set in what it returned.
        bot = std::make_unique<Autoplay>(std::stoi(*options.value(Game::LEVEL_OPTION)), *options.seed,
                                         seconds ? float(std::stoi(*seconds))
                                                 : float(Autoplay::DEFAULT_SECONDS));
        bot->attach();
    }
    // Declared after app, which it is given, so it is destroyed before app on every return.
    std::unique_ptr<ReplaySession> recording;
    if (std::optional<std::string> record = options.value(ReplaySession::RECORD_OPTION)) {
        // Tested before the game starts, so that an unusable file is reported at once and not
        // after a whole session.
        std::string problem = ReplaySession::checkWritable(*record);
        if (!problem.empty()) {
            engine::diagnostic("--record: %s", problem.c_str());
            return 1;
        }
        recording = std::make_unique<ReplaySession>(app, options, *record);
    }
    int status = app.run(options);
    if (bot) std::printf("%s\n", bot->summary().c_str());
    // Takes the app's status and returns the one to exit with, so it has to follow the run.
    if (recording) status = recording->finishRecording(status);
    return status;
}
