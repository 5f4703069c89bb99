#pragma once

#include "engine/platform/LaunchOptions.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Reads the launcher's command line into LaunchOptions.
//
// The launcher's own options are fixed (see usage()). The game adds its own before
// parsing with addGameOption (name, value placeholder, help line, optional check of
// the value); those are collected into LaunchOptions::gameOptions and listed by
// --help. Anything else is an error: a mistyped option stops the launch with a clear
// message instead of being ignored. The game reads its options' meaning itself.
//
// Syntax: "--name VALUE" or "--name=VALUE" for options with a value, "--name" for
// flags; "-h" is --help. A word that follows an option needing a value but starts with
// "--" is not taken as its value (write "--store=--odd-name" for that).
//
// Outcome: RUN with the options, or EXIT with the status and the text to print —
// usage on stdout with status 0 for --help, one line on stderr with status
// EXIT_USAGE (64, the BSD "command line usage error") for a bad command line.
class LaunchOptionParser {
public:
    static constexpr int EXIT_USAGE = 64;

    // Checks a value; returns "" when it is good, otherwise what is wrong with it.
    using Validator = std::function<std::string(const std::string& value)>;

    struct GameOption {
        std::string name;      // with its dashes: "--level"
        std::string valueName; // "N"; empty for a flag
        std::string help;
        Validator validate; // may be empty: every value is good
    };

    enum class Outcome { RUN, EXIT };
    struct Result {
        Outcome outcome = Outcome::RUN;
        int exitStatus = 0;
        // The usage (--help) or the error line, without a trailing newline.
        std::string message;
        LaunchOptions options;

        bool isError() const { return outcome == Outcome::EXIT && exitStatus != 0; }
    };

    // The program name of the usage and error lines; by default the one the app gave
    // (ProgramIdentity).
    LaunchOptionParser();
    explicit LaunchOptionParser(std::string programName);

    // False (and nothing registered) when the name does not start with "--", is one of
    // the launcher's own or was registered before.
    bool addGameOption(GameOption option);

    // `args` without the program name.
    Result parse(const std::vector<std::string>& args) const;
    Result parse(int argc, const char* const* argv) const;

    std::string usage() const;

    // A check for whole decimal numbers within [min, max].
    static Validator integerIn(long long min, long long max);
    // A whole decimal number within [min, max] (no sign for unsigned, no spaces, no
    // trailing characters), or nothing.
    static std::optional<long long> parseInteger(const std::string& text, long long min, long long max);

private:
    struct LauncherOption;
    static const std::vector<LauncherOption>& launcherOptions();
    static const LauncherOption* findLauncherOption(const std::string& name);
    const GameOption* findGameOption(const std::string& name) const;

    std::string program_;
    std::vector<GameOption> gameOptions_;
};

} // namespace engine
