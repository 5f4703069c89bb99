/*
 * Pins down what LaunchOptionParser makes of a command line: options and the outcome RUN, or the
 * outcome EXIT with a status and a message. The launcher's own options go through a helper that
 * builds a new parser for each call, while tests of game options register them first and then
 * parse with that same object. Accepted and refused command lines sit in tables whose loops stream
 * the arguments into the failure text, so a broken row can be told from its neighbours. Messages
 * are expected to name wexmoor, except in the last test, which puts another identity in place
 * first.
 */
#include "engine/platform/LaunchOptionParser.h"
#include "engine/platform/Device.h"

#include "support/ScopedProgramIdentity.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using engine::LaunchOptionParser;
using engine::LaunchOptions;

namespace {

// A new parser for each call, so that only the launcher's own options are known and no
// registration carries over from one case to the next.
LaunchOptionParser::Result parse(const std::vector<std::string>& args)
{
    return LaunchOptionParser().parse(args);
}

// The parser the game will have: its options registered.
LaunchOptionParser gameParser()
{
    LaunchOptionParser parser;
    // The fields are the flag, the name of its value in the usage, the help text and a check of
    // the value. Because of integerIn(1, 11), --level 3 and --level 7 pass while 12 and x are
    // refused. A refused registration only shows as false, so it is checked here, where the cause
    // is still plain.
    EXPECT_TRUE(
        parser.addGameOption({"--level", "N", "start in level N", LaunchOptionParser::integerIn(1, 11)}));
    // An empty value name makes a bare switch: it is collected with an empty string as its value,
    // and --autoplay=1 is refused.
    EXPECT_TRUE(parser.addGameOption({"--autoplay", "", "let the bot play", {}}));
    EXPECT_TRUE(parser.addGameOption({"--record", "FILE", "record the inputs", {}}));
    return parser;
}

} // namespace

TEST(LaunchOptionParserTest, no_arguments_give_the_defaults)
{
    auto r = parse({});
    ASSERT_EQ(r.outcome, LaunchOptionParser::Outcome::RUN);
    const LaunchOptions& o = r.options;
    EXPECT_EQ(o.windowWidth, 1136);
    EXPECT_EQ(o.windowHeight, 640);
    EXPECT_FALSE(o.fullscreen || o.headless || o.noGL || o.mute);
    EXPECT_FALSE(o.isHeadless());
    // Zero means here that no count was given: a typed --frames 0 is refused, as a later table
    // shows.
    EXPECT_EQ(o.frames, 0);
    EXPECT_TRUE(o.screenshotPath.empty() && o.storePath.empty() && o.assetRoot.empty());
    // These are tested for being set at all, not for a value. A seed of 0 is a valid choice, so an
    // unset seed has to differ from it.
    EXPECT_FALSE(o.dpi || o.languageCode || o.seed);
    EXPECT_TRUE(o.gameOptions.empty());
}

TEST(LaunchOptionParserTest, every_launcher_option_is_read)
{
    // One accepted command line with a predicate over the options it must give. A predicate lets a
    // row check several fields at once, also ones that the flag changes only indirectly.
    struct Case {
        std::vector<std::string> args;
        std::function<bool(const LaunchOptions&)> holds;
    };
    // --assets takes only a folder that exists, so its row needs a real one. The lambda captures
    // its own copy of the path.
    const std::string dir = WEXMOOR_FIXTURES;
    // A value may be the next word or follow an equals sign, and x or X may part the window's
    // numbers. --headless keeps graphics and --no-gl drops them, yet both make isHeadless() true.
    // --screenshot alone sets frames to 1, but an explicit --frames 5 wins. The big seed is the
    // largest 64-bit number, and of a repeated option the last one counts: 2, then 3, gives 3.
    const std::vector<Case> cases = {
        {{"--window", "800x600"}, [](auto& o) { return o.windowWidth == 800 && o.windowHeight == 600; }},
        {{"--window=320X200"}, [](auto& o) { return o.windowWidth == 320 && o.windowHeight == 200; }},
        {{"--fullscreen"}, [](auto& o) { return o.fullscreen; }},
        {{"--headless"}, [](auto& o) { return o.headless && o.isHeadless() && o.hasGraphics(); }},
        {{"--no-gl"}, [](auto& o) { return o.noGL && o.isHeadless() && !o.hasGraphics(); }},
        {{"--screenshot", "out.png", "--frames", "5"},
         [](auto& o) { return o.screenshotPath == "out.png" && o.frames == 5; }},
        {{"--screenshot", "out.png"}, [](auto& o) { return o.frames == 1; }},
        {{"--frames", "12"}, [](auto& o) { return o.frames == 12 && o.isFrameLimited(); }},
        {{"--dpi", "240"}, [](auto& o) { return o.dpi == 240; }},
        {{"--language", "de"}, [](auto& o) { return o.languageCode == engine::Device::GERMAN; }},
        {{"--language=es"}, [](auto& o) { return o.languageCode == engine::Device::SPANISH; }},
        {{"--language", "en"}, [](auto& o) { return o.languageCode == engine::Device::ENGLISH; }},
        {{"--store", "/tmp/x.db"}, [](auto& o) { return o.storePath == "/tmp/x.db"; }},
        {{"--assets", dir}, [dir](auto& o) { return o.assetRoot == dir; }},
        {{"--seed", "18446744073709551615"}, [](auto& o) { return o.seed == 18446744073709551615ull; }},
        {{"--seed", "0"}, [](auto& o) { return o.seed == 0u; }},
        {{"--mute"}, [](auto& o) { return o.mute; }},
        {{"--frames", "2", "--frames", "3"}, [](auto& o) { return o.frames == 3; }},
    };
    for (const auto& c : cases) {
        auto r = parse(c.args);
        std::string shown;
        for (const auto& a : c.args)
            shown += a + " ";
        // A row that does not run ends the whole test, since its options would tell nothing. The
        // table of bad lines uses EXPECT instead and goes on to the next row.
        ASSERT_EQ(r.outcome, LaunchOptionParser::Outcome::RUN) << shown << r.message;
        EXPECT_TRUE(c.holds(r.options)) << shown;
    }
}

TEST(LaunchOptionParserTest, bad_command_lines_stop_with_64_and_say_why)
{
    // The second field is a part of the message, not all of it, so a row fixes the option or
    // phrase that must be named and leaves the other wording free.
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // The number rows sit at the edges: a sign or trailing letters spoil a count, and
    // 18446744073709551616 is one more than the largest 64-bit seed. In --frames --mute the second
    // option is not swallowed as the value of the first. The last three rows combine options that
    // are each fine alone.
    const std::vector<Case> cases = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--level", "3"}, "unknown option --level"}, // no game registered it
        {{"stray"}, "unexpected argument 'stray'"},
        {{"-x"}, "unexpected argument '-x'"},
        {{"--window", "800"}, "--window"},
        {{"--window", "0x600"}, "--window"},
        {{"--window", "800x99999"}, "--window"},
        {{"--window", "axb"}, "--window"},
        {{"--window"}, "--window needs a value"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "-3"}, "--frames"},
        {{"--frames", "12abc"}, "--frames"},
        {{"--frames", "+5"}, "--frames"},
        {{"--frames", "--mute"}, "--frames needs a value"},
        {{"--dpi", "0"}, "--dpi"},
        {{"--dpi", "high"}, "--dpi"},
        {{"--language", "fr"}, "wants en, de or es"},
        {{"--language", "DE"}, "wants en, de or es"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "18446744073709551616"}, "--seed"},
        {{"--assets", "/no/such/folder"}, "is not a directory"},
        {{"--store="}, "--store"},
        {{"--screenshot="}, "--screenshot"},
        {{"--mute=yes"}, "--mute takes no value"},
        {{"--no-gl", "--screenshot", "a.png"}, "cannot go with --no-gl"},
        {{"--headless", "--fullscreen"}, "--fullscreen needs a window"},
        {{"--no-gl", "--fullscreen"}, "--fullscreen needs a window"},
    };
    for (const auto& c : cases) {
        auto r = parse(c.args);
        std::string shown;
        for (const auto& a : c.args)
            shown += a + " ";
        EXPECT_EQ(r.outcome, LaunchOptionParser::Outcome::EXIT) << shown;
        EXPECT_EQ(r.exitStatus, 64) << shown;
        EXPECT_TRUE(r.isError()) << shown;
        EXPECT_NE(r.message.find(c.mentions), std::string::npos) << shown << "-> " << r.message;
        // Even a newline at the very end would fail here: the message carries none of its own.
        EXPECT_EQ(r.message.find('\n'), std::string::npos) << "one line: " << r.message;
        // Searching backwards from position 0 can match only at the start, so this is a test for a
        // prefix.
        EXPECT_EQ(r.message.rfind("wexmoor: ", 0), 0u) << r.message;
    }
}

TEST(LaunchOptionParserTest, help_prints_usage_with_the_game_options_and_exits_0)
{
    LaunchOptionParser parser = gameParser();
    for (const char* flag : {"--help", "-h"}) {
        // --bogus alone would end with status 64. Here the help flag comes before it and wins,
        // with status 0.
        auto r = parser.parse(std::vector<std::string>{"--frames", "3", flag, "--bogus"});
        EXPECT_EQ(r.outcome, LaunchOptionParser::Outcome::EXIT);
        EXPECT_EQ(r.exitStatus, 0);
        EXPECT_FALSE(r.isError());
        for (const char* listed :
             {"usage: wexmoor", "--window WxH", "--headless", "--no-gl", "--screenshot FILE", "--frames N",
              "--dpi N", "--language en|de|es", "--store PATH", "--assets DIR", "--seed N", "--mute",
              "--fullscreen", "--help", "game options:", "--level N", "start in level N", "--autoplay"})
            EXPECT_NE(r.message.find(listed), std::string::npos) << listed;
    }
    // Without registered options the heading for them is left out as well, not printed over an
    // empty list.
    EXPECT_EQ(LaunchOptionParser().usage().find("game options"), std::string::npos);
}

TEST(LaunchOptionParserTest, registered_game_options_are_collected_in_order)
{
    LaunchOptionParser parser = gameParser();
    auto r = parser.parse(std::vector<std::string>{"--level", "3", "--headless", "--autoplay",
                                                   "--record=run.rec", "--level=7"});
    ASSERT_EQ(r.outcome, LaunchOptionParser::Outcome::RUN) << r.message;
    EXPECT_TRUE(r.options.headless);
    using Pair = std::pair<std::string, std::string>;
    // The options form a list and not a map: both --level entries stay, in the order typed.
    // --headless is missing because the launcher keeps it in a field of its own.
    std::vector<Pair> expected{
        {"--level", "3"}, {"--autoplay", ""}, {"--record", "run.rec"}, {"--level", "7"}};
    EXPECT_EQ(r.options.gameOptions, expected);
    EXPECT_TRUE(r.options.has("--autoplay"));
    EXPECT_FALSE(r.options.has("--replay"));
    // Of the two --level entries, 3 and 7, the later one answers, as with a repeated launcher
    // option.
    EXPECT_EQ(r.options.value("--level"), "7");
    // A switch that was given yields an empty string and an absent option yields nullopt, so the
    // two can be told apart.
    EXPECT_EQ(r.options.value("--autoplay"), "");
    EXPECT_EQ(r.options.value("--replay"), std::nullopt);
}

TEST(LaunchOptionParserTest, game_option_values_are_checked_like_the_launcher_s)
{
    LaunchOptionParser parser = gameParser();
    // In order: out of range, not a number, value missing, value given to a switch, and a misspelt
    // name.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--level", "12"}, {"--level", "x"}, {"--level"}, {"--autoplay=1"}, {"--levle", "3"}}) {
        auto r = parser.parse(args);
        EXPECT_EQ(r.exitStatus, 64) << args[0];
        // Cuts the argument at the equals sign, so --autoplay=1 is looked for as --autoplay.
        // Without one, find returns npos and substr keeps the whole word.
        EXPECT_NE(r.message.find(args[0].substr(0, args[0].find('='))), std::string::npos) << r.message;
    }
}

TEST(LaunchOptionParserTest, game_options_cannot_take_the_launcher_s_names)
{
    LaunchOptionParser parser;
    EXPECT_FALSE(parser.addGameOption({"--frames", "N", "", {}}));
    EXPECT_FALSE(parser.addGameOption({"--help", "", "", {}}));
    // This name and the next two are refused for their shape: no leading dashes, nothing after the
    // dashes, and an equals sign, which would clash with the --name=value spelling.
    EXPECT_FALSE(parser.addGameOption({"level", "N", "", {}}));
    EXPECT_FALSE(parser.addGameOption({"--", "", "", {}}));
    EXPECT_FALSE(parser.addGameOption({"--a=b", "", "", {}}));
    EXPECT_TRUE(parser.addGameOption({"--check-data", "", "", {}}));
    // The line before has just taken this name, so registering it again on the same parser must
    // fail.
    EXPECT_FALSE(parser.addGameOption({"--check-data", "", "", {}}));
}

TEST(LaunchOptionParserTest, argv_form_skips_the_program_name)
{
    const char* argv[] = {"/usr/bin/wexmoor", "--no-gl", "--frames", "4"};
    // The count includes the program name, as argc does. Were argv[0] parsed too, its path would
    // be refused as an unexpected argument.
    auto r = LaunchOptionParser().parse(4, argv);
    ASSERT_EQ(r.outcome, LaunchOptionParser::Outcome::RUN) << r.message;
    EXPECT_TRUE(r.options.noGL);
    EXPECT_EQ(r.options.frames, 4);
}

TEST(LaunchOptionParserTest, the_usage_and_errors_name_the_program_the_app_gave)
{
    // The other name holds while this object lives, so it must be a named variable: a temporary
    // would be gone before usage() runs.
    wexmoor::test::ScopedProgramIdentity identity({.programName = "somegame"});
    LaunchOptionParser parser;
    EXPECT_EQ(parser.usage().rfind("usage: somegame [options]", 0), 0u) << parser.usage();
    LaunchOptionParser::Result r = parser.parse(std::vector<std::string>{"--frobnicate"});
    EXPECT_TRUE(r.isError());
    EXPECT_EQ(r.message.rfind("somegame: ", 0), 0u) << r.message;
    EXPECT_NE(r.message.find("(somegame --help lists the options)"), std::string::npos) << r.message;
}
