// The desktop launcher: reads the command line and hands over to the game's application.
// `--demo` runs the engine's demo page instead, which shows the engine's pieces without
// any of the game.

#include "desktop/DemoApp.h"
#include "engine/base/Diagnostics.h"
#include "engine/base/ProgramIdentity.h"
#include "engine/io/Files.h"
#include "engine/platform/LaunchOptionParser.h"
#include "game/Game.h"
#include "shell/AppDelegate.h"
#include "tools/Autoplay.h"
#include "tools/DataChecker.h"
#include "tools/ReplaySession.h"

#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    engine::setProgramIdentity(AppDelegate::identity());
    engine::LaunchOptionParser parser;
    parser.addGameOption({"--demo", "", "show the engine's demo page instead of the game", {}});
    parser.addGameOption({Game::LEVEL_OPTION, "N", "open level N of the level catalogue directly",
                          engine::LaunchOptionParser::integerIn(1, 999)});
    parser.addGameOption(
        {Autoplay::OPTION, "", "let the bot play the level (--level, default 1) and print a summary", {}});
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
         "play a recorded session back (its own seed, level and input) and print how it ended", fileName});
    engine::LaunchOptionParser::Result parsed = parser.parse(argc, argv);
    if (parsed.outcome == engine::LaunchOptionParser::Outcome::EXIT) {
        if (parsed.isError())
            engine::writeDiagnosticLine(parsed.message);
        else
            std::printf("%s\n", parsed.message.c_str());
        return parsed.exitStatus;
    }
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
    AppDelegate app;
    if (std::optional<std::string> replay = parsed.options.value(ReplaySession::REPLAY_OPTION)) {
        std::string conflict = ReplaySession::conflictWithReplay(parsed.options);
        if (!conflict.empty()) {
            engine::diagnostic("%s (wexmoor --help lists the options)", conflict.c_str());
            return engine::LaunchOptionParser::EXIT_USAGE;
        }
        return ReplaySession::replay(app, parsed.options, *replay);
    }

    engine::LaunchOptions options = parsed.options;
    std::unique_ptr<Autoplay> bot;
    if (options.has(Autoplay::OPTION)) {
        options = Autoplay::prepare(options);
        std::optional<std::string> seconds = options.value(Autoplay::SECONDS_OPTION);
        bot = std::make_unique<Autoplay>(std::stoi(*options.value(Game::LEVEL_OPTION)), *options.seed,
                                         seconds ? float(std::stoi(*seconds))
                                                 : float(Autoplay::DEFAULT_SECONDS));
        bot->attach();
    }
    std::unique_ptr<ReplaySession> recording;
    if (std::optional<std::string> record = options.value(ReplaySession::RECORD_OPTION)) {
        std::string problem = ReplaySession::checkWritable(*record);
        if (!problem.empty()) {
            engine::diagnostic("--record: %s", problem.c_str());
            return 1;
        }
        recording = std::make_unique<ReplaySession>(app, options, *record);
    }
    int status = app.run(options);
    if (bot) std::printf("%s\n", bot->summary().c_str());
    if (recording) status = recording->finishRecording(status);
    return status;
}
