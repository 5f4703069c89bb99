/*
 * Turns command-line words into LaunchOptions by looking each name up in two tables: a fixed one
 * whose entries write straight into the options, and the game's, whose checked values are
 * collected for the game to read. parse() walks the words once, stopping at the first error or
 * help request, and checks combinations of options after the walk. usage() prints from the same
 * tables, so an entry added there is both accepted and listed. Game options must be registered
 * before parse(), which otherwise reports them as unknown.
 */
#include "engine/platform/LaunchOptionParser.h"

#include "engine/base/ProgramIdentity.h"
#include "engine/platform/Device.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

constexpr int MAX_WINDOW_SIDE = 16384;
// These limits also keep the later casts from long long to a 32-bit int exact.
constexpr long long MAX_FRAMES = 100'000'000;
constexpr long long MAX_DPI = 10'000;

// Parses "WxH" (or "WXH").
bool parseWindowSize(const std::string& text, int& width, int& height)
{
    // Splits at the first x: "1280x720" gives "1280" and "720". A second x stays in the right
    // half, where parseInteger refuses it, and so does an empty half.
    size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    auto w = LaunchOptionParser::parseInteger(text.substr(0, x), 1, MAX_WINDOW_SIDE);
    auto h = LaunchOptionParser::parseInteger(text.substr(x + 1), 1, MAX_WINDOW_SIDE);
    if (!w || !h) return false;
    // Written only after both halves passed, so a bad size leaves the caller's values alone.
    width = int(*w);
    height = int(*h);
    return true;
}

} // namespace

// One option of the launcher itself: applies its value to the options, returning ""
// or what is wrong with the value.
struct LaunchOptionParser::LauncherOption {
    const char* name;
    const char* valueName; // "" for a flag
    const char* help;
    // A plain function pointer, so the table's lambdas cannot capture anything; what they need
    // comes in as arguments. Flags are passed an empty value.
    std::string (*apply)(LaunchOptions& options, const std::string& value);
};

const std::vector<LaunchOptionParser::LauncherOption>& LaunchOptionParser::launcherOptions()
{
    // Built on the first call and never changed, so the pointers findLauncherOption() returns stay
    // valid.
    static const std::vector<LauncherOption> options = {
        {"--window", "WxH", "window size in points (default 1136x640)",
         [](LaunchOptions& o, const std::string& v) -> std::string {
             if (!parseWindowSize(v, o.windowWidth, o.windowHeight))
                 return "wants WIDTHxHEIGHT, each 1 to " + std::to_string(MAX_WINDOW_SIDE);
             return "";
         }},
        {"--fullscreen", "", "fill the screen at its own resolution",
         [](LaunchOptions& o, const std::string&) -> std::string {
             o.fullscreen = true;
             return "";
         }},
        {"--headless", "", "no window on screen (offscreen GL context); one fixed step per frame",
         [](LaunchOptions& o, const std::string&) -> std::string {
             o.headless = true;
             return "";
         }},
        {"--no-gl", "", "no graphics at all, game logic only (implies --headless)",
         [](LaunchOptions& o, const std::string&) -> std::string {
             // headless stays as it was; isHeadless() combines the two flags, so ask that instead
             // of reading headless alone.
             o.noGL = true;
             return "";
         }},
        {"--screenshot", "FILE", "write the last frame as a PNG file and exit (after --frames, default 1)",
         [](LaunchOptions& o, const std::string& v) -> std::string {
             if (v.empty()) return "wants a file name";
             o.screenshotPath = v;
             return "";
         }},
        {"--frames", "N", "run N frames, each one fixed step of game time, then exit",
         [](LaunchOptions& o, const std::string& v) -> std::string {
             // Zero is refused because a stored 0 means that no count was given.
             auto n = parseInteger(v, 1, MAX_FRAMES);
             if (!n) return "wants a whole number from 1 to " + std::to_string(MAX_FRAMES);
             o.frames = int(*n);
             return "";
         }},
        {"--dpi", "N", "screen density to report (240 or less: hdpi assets, more: xxhdpi)",
         [](LaunchOptions& o, const std::string& v) -> std::string {
             auto n = parseInteger(v, 1, MAX_DPI);
             if (!n) return "wants a whole number from 1 to " + std::to_string(MAX_DPI);
             o.dpi = int(*n);
             return "";
         }},
        {"--language", "en|de|es", "device language to report",
         [](LaunchOptions& o, const std::string& v) -> std::string {
             if (v != "en" && v != "de" && v != "es") return "wants en, de or es";
             o.languageCode = Device::languageCodeFromLocale(v);
             return "";
         }},
        {"--store", "PATH", "key-value store database file (default: in the user's data folder)",
         [](LaunchOptions& o, const std::string& v) -> std::string {
             if (v.empty()) return "wants a file name";
             o.storePath = v;
             return "";
         }},
        {"--assets", "DIR", "asset root holding hdpi/ and xxhdpi/",
         [](LaunchOptions& o, const std::string& v) -> std::string {
             // With an error code the check does not throw: a path that cannot be examined simply
             // counts as not being a directory.
             std::error_code ec;
             if (v.empty() || !std::filesystem::is_directory(v, ec)) return "'" + v + "' is not a directory";
             o.assetRoot = v;
             return "";
         }},
        {"--seed", "N", "seed of the random source (default: from the clock)",
         [](LaunchOptions& o, const std::string& v) -> std::string {
             // Parsed here because parseInteger() works in long long and would stop at 2^63-1.
             // Reading into an unsigned type also refuses a minus sign, and 18446744073709551616,
             // one past the largest seed, comes back as out of range.
             uint64_t seed = 0;
             const char* end = v.data() + v.size();
             auto [p, ec] = std::from_chars(v.data(), end, seed);
             if (v.empty() || ec != std::errc() || p != end) return "wants a whole number from 0 to 2^64-1";
             o.seed = seed;
             return "";
         }},
        {"--mute", "", "no sound output",
         [](LaunchOptions& o, const std::string&) -> std::string {
             o.mute = true;
             return "";
         }},
    };
    return options;
}

LaunchOptionParser::LaunchOptionParser() : program_(programIdentity().programName) {}

LaunchOptionParser::LaunchOptionParser(std::string programName) : program_(std::move(programName)) {}

const LaunchOptionParser::LauncherOption* LaunchOptionParser::findLauncherOption(const std::string& name)
{
    for (const auto& option : launcherOptions())
        if (name == option.name) return &option;
    return nullptr;
}

const LaunchOptionParser::GameOption* LaunchOptionParser::findGameOption(const std::string& name) const
{
    for (const auto& option : gameOptions_)
        if (name == option.name) return &option;
    return nullptr;
}

bool LaunchOptionParser::addGameOption(GameOption option)
{
    const std::string& n = option.name;
    // A name needs at least one character after its dashes. It cannot contain "=", because parse()
    // cuts the word at the first one and would never find such a name.
    if (n.size() < 3 || n.compare(0, 2, "--") != 0 || n.find('=') != std::string::npos) return false;
    // --help is tested separately since parse() handles it itself and it has no table entry.
    if (n == "--help" || findLauncherOption(n) || findGameOption(n)) return false;
    gameOptions_.push_back(std::move(option));
    return true;
}

std::optional<long long> LaunchOptionParser::parseInteger(const std::string& text, long long min,
                                                          long long max)
{
    // from_chars skips no spaces and stops at the first character it cannot use, so "12px" leaves
    // p short of the end and is refused. A minus sign is read, which leaves negative numbers to
    // the range test; a number too large for long long sets ec.
    if (text.empty() || text[0] == '+') return std::nullopt;
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || p != end || value < min || value > max) return std::nullopt;
    return value;
}

LaunchOptionParser::Validator LaunchOptionParser::integerIn(long long min, long long max)
{
    // The limits are captured by value because the check is kept and called after this function
    // has returned.
    return [min, max](const std::string& value) -> std::string {
        if (parseInteger(value, min, max)) return "";
        return "wants a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    };
}

LaunchOptionParser::Result LaunchOptionParser::parse(int argc, const char* const* argv) const
{
    std::vector<std::string> args;
    // Starts at 1 to leave out the program name; an argc of 0 or 1 gives an empty list, which
    // parses to the defaults.
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return parse(args);
}

LaunchOptionParser::Result LaunchOptionParser::parse(const std::vector<std::string>& args) const
{
    Result result;
    // Options applied before the error remain in the returned result, so a caller must look at the
    // outcome before using them.
    auto fail = [&](const std::string& what) {
        result.outcome = Outcome::EXIT;
        result.exitStatus = EXIT_USAGE;
        result.message = program_ + ": " + what + " (" + program_ + " --help lists the options)";
        return result;
    };

    LaunchOptions& options = result.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes effect when the walk reaches it: an earlier bad option is reported instead, and
        // later words are not looked at. After an option that wants a value, "-h" is taken as that
        // value, while "--help" is not and leads to the missing value error.
        if (arg == "--help" || arg == "-h") {
            result.outcome = Outcome::EXIT;
            result.exitStatus = 0;
            result.message = usage();
            return result;
        }
        if (arg.size() < 3 || arg.compare(0, 2, "--") != 0) return fail("unexpected argument '" + arg + "'");

        size_t eq = arg.find('=');
        // Without "=" the position is npos and substr() takes the whole word. Only the first "="
        // separates, so "--store=a=b" gives the name "--store" and the value "a=b".
        std::string name = arg.substr(0, eq);
        // Optional, to tell "--store=", an empty value given, from "--store", whose value may be
        // the next word.
        std::optional<std::string> inlineValue;
        if (eq != std::string::npos) inlineValue = arg.substr(eq + 1);

        const LauncherOption* own = findLauncherOption(name);
        const GameOption* game = own ? nullptr : findGameOption(name);
        if (!own && !game) return fail("unknown option " + name);
        bool takesValue = own ? own->valueName[0] != '\0' : !game->valueName.empty();
        std::string valueName = own ? own->valueName : game->valueName;

        std::string value;
        if (takesValue) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size() && args[i + 1].compare(0, 2, "--") != 0) {
                // Moves the index past the value: for "--seed 7" the loop goes on after the 7
                // instead of reading it as an unexpected argument.
                value = args[++i];
            } else {
                return fail(name + " needs a value (" + valueName + ")");
            }
        } else if (inlineValue) {
            return fail(name + " takes no value");
        }

        std::string problem;
        if (own) {
            problem = own->apply(options, value);
        } else {
            // A flag's check, if it has one, is called too, with an empty value. The option is
            // recorded only once its value is accepted.
            if (game->validate) problem = game->validate(value);
            if (problem.empty()) options.gameOptions.emplace_back(name, value);
        }
        if (!problem.empty()) return fail("bad value '" + value + "' for " + name + ": " + problem);
    }

    // Combinations are checked after the whole walk, so the order in which the options were given
    // makes no difference.
    if (!options.screenshotPath.empty() && options.noGL)
        return fail("--screenshot needs graphics and cannot go with --no-gl");
    if (options.fullscreen && options.isHeadless())
        return fail("--fullscreen needs a window and cannot go with --headless or --no-gl");
    // Without this a screenshot run would have no frame limit and go on until the app ends. An
    // explicit --frames count is kept.
    if (!options.screenshotPath.empty() && options.frames == 0) options.frames = 1;
    return result;
}

std::string LaunchOptionParser::usage() const
{
    struct Line {
        std::string left, help;
    };
    std::vector<Line> own, game;
    for (const auto& o : launcherOptions())
        own.push_back({std::string(o.name) + (o.valueName[0] ? std::string(" ") + o.valueName : ""), o.help});
    own.push_back({"--help", "print this and exit"});
    for (const auto& o : gameOptions_)
        game.push_back({o.name + (o.valueName.empty() ? "" : " " + o.valueName), o.help});

    // One width for both sections, so their help texts start in the same column. Among the
    // launcher's own options "--language en|de|es" is longest with 19 characters; if no game
    // option is longer, "--mute" is followed by 19 + 2 - 6 = 15 spaces.
    size_t width = 0;
    for (const auto* lines : {&own, &game})
        for (const auto& line : *lines)
            width = std::max(width, line.left.size());

    auto section = [&](const std::vector<Line>& lines) {
        std::string out;
        // The width is the maximum over all lines, so the subtraction cannot wrap and at least two
        // spaces separate the columns.
        for (const auto& line : lines)
            out += "  " + line.left + std::string(width + 2 - line.left.size(), ' ') + line.help + "\n";
        return out;
    };
    std::string text = "usage: " + program_ + " [options]\n\nlauncher options:\n" + section(own);
    if (!game.empty()) text += "\ngame options:\n" + section(game);
    text += "\nexit status: 0 when the app ends, 1 when it cannot start or the screenshot cannot be\n"
            "written, 2 on a fatal data error, " +
            std::to_string(EXIT_USAGE) + " on a bad command line";
    return text;
}

} // namespace engine
