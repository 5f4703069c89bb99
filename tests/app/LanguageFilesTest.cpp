#include "app/AppLanguage.h"
#include "app/FormatString.h"
#include "engine/io/Files.h"
#include "engine/io/PropertyList.h"
#include "engine/io/Store.h"
#include "engine/platform/Device.h"
#include "engine/render/Font.h"
#include "engine/render/Label.h"
#include "progress/Achievements.h"
#include "support/DirectorFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// The shipped language files: what they hold, whether the game finds every text it asks for
// in all three, and whether the texts fit where the game shows them.

namespace {

namespace fs = std::filesystem;

const std::string DATA_DIR = WEXMOOR_SOURCE_DIR "/assets/data/";
const std::string FONT = WEXMOOR_BUILD_DIR "/assets/xxhdpi/fonts/KomikaWexmoor.ttf";
const char* const LANGUAGES[] = {"english", "german", "spanish"};

// Characters the game font draws as its own symbols (fuel, warning, dot, pause, play, record
// star, speed gauge, padlock, fast-forward, aircraft, helicopter, mothership): a text that
// used one as a letter or a quotation mark would show a symbol instead. The game puts them
// on screen itself, never through the language files.
const std::u32string FONT_SYMBOLS = U"∆ƒ•≈≥√¬ø«∑»∏≫";

// Texts the game fills in with formatString, and what it passes: 'n' an integer (the texts
// write %d or %l), 's' a text. Arguments past the last conversion are ignored, which is why
// the classic record takes one of the three numbers the level icon passes, and the fire
// counters one of the two the score passes (the second is always 0 in that mode).
struct FormatText {
    const char* section;
    const char* key;
    const char* arguments;
};
const FormatText FORMAT_TEXTS[] = {
    {"game-score", "planes-landed", "n"},
    {"game-score", "top-score", "n"},
    {"game-score", "combat", "nn"},
    {"game-score", "combat-record", "nn"},
    {"game-score", "alien-mothership", "nn"},
    {"game-score", "alien-mothership-record", "nn"},
    // Also the fire-fighting line of the game-over overlay, which passes only the fires.
    {"game-score", "fires-down", "n"},
    {"game-score", "fires-down-record", "n"},
    {"game-interface", "game-over-landed", "n"},
    {"level-selection-page", "top-score", "n"},
    {"level-selection-page", "top-score-combat", "nnn"},
    {"level-selection-page", "top-score-alien-mothership", "nnn"},
    {"level-selection-page", "top-score-air-tankers", "nn"},
    {"tutorial-page", "page-of", "nn"},
    {"more-page", "language", "s"},
    {"credits-page", "version", "s"},
};

using Texts = std::map<std::string, std::map<std::string, std::string>>;

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A language file read with the engine's reader; every failure is reported to the test.
Texts readLanguage(const std::string& name)
{
    Texts texts;
    engine::plist::Result<engine::PropertyMap> read =
        engine::plist::readMap(DATA_DIR + "languages/" + name + ".xml");
    EXPECT_TRUE(read.ok()) << read.error();
    for (const auto& [section, value] : read.value) {
        if (value.getType() != engine::PropertyValue::Type::Map) {
            ADD_FAILURE() << name << ": section " << section << " is not a dictionary";
            continue;
        }
        auto& keys = texts[section];
        for (const auto& [key, text] : value.asMap()) {
            if (text.getType() != engine::PropertyValue::Type::String)
                ADD_FAILURE() << name << ": " << section << "/" << key << " is not a string";
            else
                keys[key] = text.asString();
        }
    }
    return texts;
}

const std::map<std::string, Texts>& allTexts()
{
    static const std::map<std::string, Texts> all = [] {
        std::map<std::string, Texts> read;
        for (const char* language : LANGUAGES)
            read[language] = readLanguage(language);
        return read;
    }();
    return all;
}

std::optional<std::string> textOf(const Texts& texts, const std::string& section, const std::string& key)
{
    auto s = texts.find(section);
    if (s == texts.end()) return std::nullopt;
    auto k = s->second.find(key);
    if (k == s->second.end()) return std::nullopt;
    return k->second;
}

// The conversions formatString sees in a text, as their letters in order; a "%" that starts
// none, or C's "%ld" (which formatString reads as %l followed by a "d"), goes to `faults`.
std::string conversionsOf(const std::string& text, std::string* faults = nullptr)
{
    std::string letters;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (next == '\0' || std::string("ldfesc").find(next) == std::string::npos) {
            if (faults) *faults += " stray '%'";
            continue;
        }
        letters += next;
        ++i;
        if (next == 'l' && i + 1 < text.size() && std::string("diu").find(text[i + 1]) != std::string::npos &&
            faults)
            *faults += " C-style %l" + std::string(1, text[i + 1]);
    }
    return letters;
}

std::string argumentKinds(const std::string& letters)
{
    std::string kinds;
    for (char c : letters)
        kinds += c == 'l' || c == 'd' ? 'n' : c == 'f' || c == 'e' ? 'r' : c;
    return kinds;
}

const FormatText* formatTextOf(const std::string& section, const std::string& key)
{
    for (const FormatText& f : FORMAT_TEXTS)
        if (section == f.section && key == f.key) return &f;
    return nullptr;
}

// ---------------------------------------------------------------------------------------
// Finding the texts the code asks for: calls of getString whose section and key can be told
// from the source. An argument counts when it is a string literal; a name the file (or its
// header) sets to literals, as a constant or a variable set from a choice of literals; a
// member of a range-for variable over a table of literals; or a parameter of a helper that
// forwards to getString, followed to the helper's callers in the same file. Anything else is
// built at run time and checked through runTimeTexts() instead.

struct Request {
    std::string section;
    std::string key;
    std::string where;
};

// One source file prepared for the search: `text` is the source with its comments turned
// into spaces, `code` is the same with the inside of every literal blanked as well, so the
// patterns below never match inside a literal ("https://", a quoted call) while positions
// in both stay the same. Names the file does not set are looked up in its header, when
// one is given (a section constant declared with the class).
class SourceScan {
public:
    explicit SourceScan(const std::string& source, const std::string& header = "")
        : text(source), code(source), header_(header.empty() ? nullptr : std::make_unique<SourceScan>(header))
    {
        size_t i = 0;
        auto blank = [&](size_t from, size_t to, bool comment) {
            for (size_t k = from; k < to && k < text.size(); ++k) {
                if (text[k] == '\n') continue;
                code[k] = ' ';
                if (comment) text[k] = ' ';
            }
        };
        while (i < text.size()) {
            char c = text[i];
            if (c == '"' && i > 0 && text[i - 1] == 'R') {
                size_t open = text.find('(', i);
                std::string end =
                    open == std::string::npos ? "" : ")" + text.substr(i + 1, open - i - 1) + "\"";
                size_t close = open == std::string::npos ? std::string::npos : text.find(end, open);
                size_t stop = close == std::string::npos ? text.size() : close + end.size();
                blank(i + 1, stop - 1, false);
                i = stop;
            } else if (c == '"' || c == '\'') {
                size_t k = i + 1;
                for (; k < text.size() && text[k] != c && text[k] != '\n'; ++k)
                    if (text[k] == '\\') ++k;
                blank(i + 1, k, false);
                i = k + 1;
            } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
                size_t end = text.find('\n', i);
                if (end == std::string::npos) end = text.size();
                blank(i, end, true);
                i = end;
            } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
                size_t close = text.find("*/", i + 2);
                size_t end = close == std::string::npos ? text.size() : close + 2;
                blank(i, end, true);
                i = end;
            } else {
                ++i;
            }
        }
    }

    // The (section, key) pairs of the getString calls whose arguments can be told.
    std::vector<Request> requests(const std::string& where) const
    {
        std::vector<Request> found;
        static const std::regex call(R"(\bgetString\s*\()");
        for (auto it = std::sregex_iterator(code.begin(), code.end(), call); it != std::sregex_iterator();
             ++it) {
            size_t at = size_t(it->position());
            std::vector<Argument> arguments = argumentsAt(at + size_t(it->length()));
            if (arguments.size() != 2) continue;
            size_t line = size_t(std::count(code.begin(), code.begin() + long(at), '\n')) + 1;
            std::set<std::vector<std::string>> pairs;
            collect({{arguments[0], at}, {arguments[1], at}}, 0, pairs);
            for (const std::vector<std::string>& pair : pairs)
                found.push_back({pair[0], pair[1], where + ":" + std::to_string(line)});
        }
        return found;
    }

private:
    // One argument of a call: a literal, a bare name (the last part of a qualified one), or
    // a member of a bare name (`line.key`); none of them for any other expression.
    struct Argument {
        std::optional<std::string> literal;
        std::string name;
        std::string member;
    };

    // How far the search follows an argument through helpers that forward it.
    static constexpr int MAX_FORWARDS = 4;

    // A function (or a lambda given a name) whose body holds a position.
    struct Function {
        std::string name;
        std::vector<std::string> parameters;
        size_t begin = 0, end = 0; // the body, braces included
    };

    std::string text;
    std::string code;
    std::unique_ptr<SourceScan> header_;

    size_t skipBlanks(size_t i) const
    {
        while (i < code.size() && std::isspace((unsigned char)code[i]))
            ++i;
        return i;
    }

    // The literal at i (adjacent literals joined); i moves past it and the blanks after it.
    std::optional<std::string> literalAt(size_t& i) const
    {
        i = skipBlanks(i);
        if (i >= text.size() || text[i] != '"' || (i > 0 && text[i - 1] == 'R')) return std::nullopt;
        std::string value;
        while (i < text.size() && text[i] == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\' && i + 1 < text.size()) {
                    ++i;
                    value += text[i] == 'n' ? '\n' : text[i];
                } else {
                    value += text[i];
                }
            }
            i = skipBlanks(i + 1);
        }
        return value;
    }

    // The arguments of the call whose "(" ends just before i.
    std::vector<Argument> argumentsAt(size_t i) const
    {
        static const std::regex name(R"(^([A-Za-z_][\w:]*)(?:(?:\.|->)(\w+))?)");
        std::vector<Argument> arguments;
        while (i < code.size()) {
            Argument argument;
            size_t start = skipBlanks(i);
            size_t j = start;
            if (std::optional<std::string> literal = literalAt(j)) {
                argument.literal = literal;
            } else {
                std::smatch m;
                std::string rest = code.substr(start, 200);
                if (std::regex_search(rest, m, name)) {
                    std::string full = m[1].str();
                    size_t colon = full.rfind(':');
                    argument.name = colon == std::string::npos ? full : full.substr(colon + 1);
                    argument.member = m[2].str();
                    j = skipBlanks(start + size_t(m.length()));
                }
            }
            if (j >= code.size() || (code[j] != ',' && code[j] != ')')) {
                argument = {};
                int depth = 0;
                for (j = start; j < code.size(); ++j) {
                    char c = code[j];
                    if (c == '(' || c == '{' || c == '[')
                        ++depth;
                    else if ((c == ')' || c == '}' || c == ']') && depth-- == 0)
                        break;
                    else if (c == ',' && depth == 0)
                        break;
                }
            }
            arguments.push_back(argument);
            if (j >= code.size() || code[j] == ')') break;
            i = j + 1;
        }
        return arguments;
    }

    size_t matchingBrace(size_t open) const
    {
        int depth = 0;
        for (size_t k = open; k < code.size(); ++k) {
            if (code[k] == '{') ++depth;
            if (code[k] == '}' && --depth == 0) return k + 1;
        }
        return code.size();
    }

    // The innermost function whose body holds position `at`, if any.
    std::optional<Function> functionAround(size_t at) const
    {
        static const std::regex header(
            R"((\w+)\s*(?:=\s*\[[^\]]*\]\s*)?\(([^()]*)\)\s*(?:const\s*)?(?:noexcept\s*)?(?:->\s*[\w:<>]+\s*)?\{)");
        static const std::regex lastName(R"((\w+)\s*(?:=.*)?$)");
        static const std::set<std::string> keywords = {"if", "for", "while", "switch", "catch", "return"};
        std::optional<Function> around;
        for (auto it = std::sregex_iterator(code.begin(), code.begin() + long(at), header);
             it != std::sregex_iterator(); ++it) {
            if (keywords.count((*it)[1].str())) continue;
            size_t open = size_t(it->position() + it->length()) - 1;
            size_t end = matchingBrace(open);
            if (end <= at) continue;
            Function f{(*it)[1].str(), {}, open, end};
            std::stringstream list((*it)[2].str());
            for (std::string parameter; std::getline(list, parameter, ',');) {
                std::smatch m;
                f.parameters.push_back(std::regex_search(parameter, m, lastName) ? m[1].str() : "");
            }
            around = f;
        }
        return around;
    }

    // The literals that start between begin and end and stand as whole values: a choice
    // (`a ? "x" : "y"`), an element of a list or an argument, but not a piece of a longer
    // text (`id + "-title"`, `std::string("a") + b`), which is built at run time.
    std::set<std::string> literalsBetween(size_t begin, size_t end) const
    {
        std::set<std::string> values;
        for (size_t i = begin; i < end;) {
            size_t quote = code.find('"', i);
            if (quote == std::string::npos || quote >= end) break;
            size_t j = quote;
            std::optional<std::string> literal = literalAt(j);
            if (literal && standsAlone(quote, j)) values.insert(*literal);
            i = std::max(j, quote + 1);
        }
        return values;
    }

    // Whether the literal from `quote` up to `after` (past its blanks) is a whole value.
    bool standsAlone(size_t quote, size_t after) const
    {
        size_t k = quote;
        while (k > 0 && std::isspace((unsigned char)code[k - 1]))
            --k;
        char before = k > 0 ? code[k - 1] : ' ';
        char next = after < code.size() ? code[after] : ';';
        if (std::string("=?:{,[(").find(before) == std::string::npos) return false;
        if (std::string(":;)},]").find(next) == std::string::npos) return false;
        if (before == '(') {
            // An opening parenthesis of a call (`std::string("a")`) makes it an argument of
            // something else; a bare one (`= ("a")`) does not.
            size_t p = k - 1;
            while (p > 0 && std::isspace((unsigned char)code[p - 1]))
                --p;
            if (p > 0 &&
                (std::isalnum((unsigned char)code[p - 1]) || code[p - 1] == '_' || code[p - 1] == '>'))
                return false;
        }
        return true;
    }

    // Every literal the name is set to between begin and end: `NAME = ...;`, `NAME{...}`,
    // with all the literals of the expression (so `key = a ? "x" : "y"` gives both).
    std::set<std::string> literalsOfName(const std::string& name, size_t begin, size_t end) const
    {
        std::set<std::string> values;
        std::regex assignment("\\b" + name + R"(\s*(=[^=]|\{))");
        for (auto it = std::sregex_iterator(code.begin() + long(begin), code.begin() + long(end), assignment);
             it != std::sregex_iterator(); ++it) {
            size_t from = begin + size_t(it->position() + it->length()) - 1;
            for (const std::string& value :
                 literalsBetween(from, std::min(code.find(';', from), code.size())))
                values.insert(value);
        }
        return values;
    }

    // The literals of the range of the nearest range-for before `at` that declares `name`
    // (`for (Line line : {Line{"a", 1}, Line{"b", 2}})`, or a table by name).
    std::set<std::string> literalsOfLoopRange(size_t at, const std::string& name) const
    {
        static const std::regex loop(R"(\bfor\s*\()");
        static const std::regex bareName(R"(^\s*([A-Za-z_]\w*)\s*$)");
        std::regex declares("\\b" + name + R"(\s*:(?!:))");
        size_t rangeBegin = 0, rangeEnd = 0;
        for (auto it = std::sregex_iterator(code.begin(), code.begin() + long(at), loop);
             it != std::sregex_iterator(); ++it) {
            size_t open = size_t(it->position() + it->length()) - 1;
            int depth = 0;
            size_t close = open;
            for (; close < at; ++close) {
                if (code[close] == '(') ++depth;
                if (code[close] == ')' && --depth == 0) break;
            }
            std::string header = code.substr(open + 1, close - open - 1);
            std::smatch m;
            if (std::regex_search(header, m, declares)) {
                rangeBegin = open + 1 + size_t(m.position() + m.length());
                rangeEnd = close;
            }
        }
        std::set<std::string> values = literalsBetween(rangeBegin, rangeEnd);
        std::string range = code.substr(rangeBegin, rangeEnd - rangeBegin);
        std::smatch m;
        if (values.empty() && std::regex_search(range, m, bareName))
            values = literalsOfName(m[1].str(), 0, code.size());
        return values;
    }

    // An argument together with the place it is written at.
    struct Bound {
        Argument argument;
        size_t at = 0;
    };

    // The function and parameter index, when the argument is a parameter of the function
    // it is written in: then its values are what that function's callers pass.
    std::optional<std::pair<Function, size_t>> forwardedBy(const Bound& b) const
    {
        if (b.argument.literal || b.argument.name.empty() || !b.argument.member.empty()) return std::nullopt;
        std::optional<Function> function = functionAround(b.at);
        if (!function) return std::nullopt;
        auto p = std::find(function->parameters.begin(), function->parameters.end(), b.argument.name);
        if (p == function->parameters.end()) return std::nullopt;
        return std::pair{*function, size_t(p - function->parameters.begin())};
    }

    // The values of an argument that is not forwarded.
    std::set<std::string> valuesOf(const Bound& b) const
    {
        if (b.argument.literal) return {*b.argument.literal};
        if (b.argument.name.empty()) return {};
        if (!b.argument.member.empty()) return literalsOfLoopRange(b.at, b.argument.name);
        if (std::optional<Function> function = functionAround(b.at)) {
            std::set<std::string> local = literalsOfName(b.argument.name, function->begin, function->end);
            if (!local.empty()) return local;
        }
        std::set<std::string> values = literalsOfName(b.argument.name, 0, code.size());
        if (values.empty() && header_)
            values = header_->literalsOfName(b.argument.name, 0, header_->code.size());
        return values;
    }

    // The combinations of values the arguments take. Arguments forwarded by a helper are
    // followed to each of its callers together, so text("a", "b") and text("c", "d") give
    // a/b and c/d, not a/d.
    void collect(const std::vector<Bound>& arguments, int forwards,
                 std::set<std::vector<std::string>>& out) const
    {
        for (const Bound& argument : arguments) {
            std::optional<std::pair<Function, size_t>> forwarded = forwardedBy(argument);
            if (!forwarded) continue;
            if (forwards >= MAX_FORWARDS) return;
            const Function& helper = forwarded->first;
            std::regex call("\\b" + helper.name + R"(\s*\()");
            for (auto it = std::sregex_iterator(code.begin(), code.end(), call); it != std::sregex_iterator();
                 ++it) {
                size_t at = size_t(it->position());
                std::vector<Argument> passed = argumentsAt(at + size_t(it->length()));
                std::vector<Bound> next = arguments;
                bool complete = true;
                for (Bound& b : next) {
                    std::optional<std::pair<Function, size_t>> f = forwardedBy(b);
                    if (!f || f->first.begin != helper.begin) continue;
                    if (f->second >= passed.size())
                        complete = false;
                    else
                        b = {passed[f->second], at};
                }
                if (complete) collect(next, forwards + 1, out);
            }
            return;
        }
        std::vector<std::vector<std::string>> combinations = {{}};
        for (const Bound& argument : arguments) {
            std::vector<std::vector<std::string>> longer;
            for (const std::string& value : valuesOf(argument))
                for (std::vector<std::string> c : combinations) {
                    c.push_back(value);
                    longer.push_back(std::move(c));
                }
            combinations = std::move(longer);
        }
        out.insert(combinations.begin(), combinations.end());
    }
};

// The (section, key) pairs asked for in one source text.
std::vector<Request> requestsIn(const std::string& source, const std::string& where,
                                const std::string& header = "")
{
    return SourceScan(source, header).requests(where);
}

// The requests of the game's own code (the localisation itself aside).
std::vector<Request> requestsOfTheGame()
{
    std::vector<Request> requests;
    for (const char* folder : {"app", "data", "game", "objects", "interface", "progress", "pages"}) {
        fs::path dir = fs::path(WEXMOOR_SOURCE_DIR) / folder;
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            if (entry.path().stem() == "AppLanguage") continue;
            std::string where = fs::relative(entry.path(), WEXMOOR_SOURCE_DIR).string();
            fs::path header = fs::path(entry.path()).replace_extension(".h");
            std::string headerText = ext == ".cpp" && fs::exists(header) ? readFile(header.string()) : "";
            for (Request& r : requestsIn(readFile(entry.path().string()), where, headerText))
                requests.push_back(std::move(r));
        }
    }
    return requests;
}

// Texts whose keys are made at run time: from data files, ids and the language names.
std::vector<Request> runTimeTexts()
{
    std::vector<Request> requests;
    auto readList = [](const std::string& file) -> engine::PropertyList {
        if (!fs::exists(DATA_DIR + file)) return {};
        engine::plist::Result<engine::PropertyList> read = engine::plist::readList(DATA_DIR + file);
        EXPECT_TRUE(read.ok()) << read.error();
        return read.value;
    };
    auto stringOf = [](const engine::PropertyValue& entry, const char* key) -> std::string {
        if (entry.getType() != engine::PropertyValue::Type::Map) return "";
        const engine::PropertyValue& value = engine::lookup(entry.asMap(), key);
        return value.getType() == engine::PropertyValue::Type::String ? value.asString() : "";
    };

    for (const engine::PropertyValue& level : readList("levels/levels.xml"))
        requests.push_back({"level-selection-page", stringOf(level, "folder"), "levels/levels.xml folder"});

    // Every achievement the game can earn, and every one the list shows.
    std::set<std::string> ids(Achievements::IDS.begin(), Achievements::IDS.end());
    for (const engine::PropertyValue& entry : readList("achievements.xml"))
        ids.insert(stringOf(entry, "id"));
    for (const std::string& id : ids) {
        requests.push_back({"achievements", formatString("%s-title", id), "achievement " + id});
        requests.push_back({"achievements", formatString("%s-desc", id), "achievement " + id});
    }

    for (const engine::PropertyValue& page : readList("tutorial.xml")) {
        requests.push_back({"tutorial-page", stringOf(page, "copy"), "tutorial.xml copy"});
        if (std::string title = stringOf(page, "title"); !title.empty())
            requests.push_back({"tutorial-page", title, "tutorial.xml title"});
    }

    for (const engine::PropertyValue& block : readList("credits.xml")) {
        requests.push_back({"credits-page", stringOf(block, "title"), "credits.xml title"});
        requests.push_back({"credits-page", stringOf(block, "names"), "credits.xml names"});
    }

    for (int code : {AppLanguage::ENGLISH, AppLanguage::GERMAN, AppLanguage::SPANISH})
        requests.push_back({"languages-page", AppLanguage::getLanguageString(code), "language name"});
    for (const FormatText& f : FORMAT_TEXTS)
        requests.push_back({f.section, f.key, "formatted text"});
    return requests;
}

void expectInEveryLanguage(const std::vector<Request>& requests)
{
    for (const Request& r : requests)
        for (const auto& [language, texts] : allTexts())
            EXPECT_TRUE(textOf(texts, r.section, r.key))
                << language << " lacks " << r.section << "/" << r.key << " (asked for by " << r.where << ")";
}

// ---------------------------------------------------------------------------------------

TEST(LanguageFilesTest, the_three_files_hold_the_same_sections_and_keys)
{
    const Texts& english = allTexts().at("english");
    ASSERT_FALSE(english.empty());
    for (const auto& [language, texts] : allTexts()) {
        for (const auto& [section, keys] : english)
            for (const auto& [key, text] : keys)
                EXPECT_TRUE(textOf(texts, section, key)) << language << " lacks " << section << "/" << key;
        for (const auto& [section, keys] : texts)
            for (const auto& [key, text] : keys)
                EXPECT_TRUE(textOf(english, section, key))
                    << language << " has " << section << "/" << key << ", which english lacks";
    }
}

TEST(LanguageFilesTest, the_game_reads_each_file_in_its_language)
{
    engine::Store store(":memory:");
    engine::Files files(DATA_DIR);
    AppLanguage language(store, files);
    for (int code : {AppLanguage::ENGLISH, AppLanguage::GERMAN, AppLanguage::SPANISH}) {
        language.setLanguage(code);
        std::string name = AppLanguage::getLanguageString(code);
        EXPECT_EQ(language.getString("main-buttons", "back"),
                  *textOf(allTexts().at(name), "main-buttons", "back"));
        EXPECT_EQ(language.getString("languages-page", name),
                  *textOf(allTexts().at(name), "languages-page", name));
    }
}

TEST(LanguageFilesTest, no_text_is_empty_or_uses_a_font_symbol)
{
    for (const auto& [language, texts] : allTexts())
        for (const auto& [section, keys] : texts)
            for (const auto& [key, text] : keys) {
                std::string where = language + ": " + section + "/" + key;
                ASSERT_NE(text.find_first_not_of(" \t\n"), std::string::npos) << where << " is empty";
                EXPECT_FALSE(std::isspace((unsigned char)text.front()) ||
                             std::isspace((unsigned char)text.back()))
                    << where << " starts or ends with a blank";
                std::u32string characters;
                engine::Font::decodeUtf8(text, characters);
                for (char32_t c : characters) {
                    EXPECT_EQ(FONT_SYMBOLS.find(c), std::u32string::npos)
                        << where << " uses U+" << std::hex << unsigned(c) << ", a symbol of the game font";
                    EXPECT_NE(c, U'\uFFFD') << where << " is not valid UTF-8";
                }
            }
}

TEST(LanguageFilesTest, formats_take_what_the_game_passes_in_every_language)
{
    for (const auto& [section, keys] : allTexts().at("english"))
        for (const auto& [key, englishText] : keys) {
            const FormatText* format = formatTextOf(section, key);
            std::string englishLetters = conversionsOf(englishText);
            for (const auto& [language, texts] : allTexts()) {
                std::optional<std::string> text = textOf(texts, section, key);
                if (!text) continue; // reported by the test of sections and keys
                std::string where = language + ": " + section + "/" + key + " \"" + *text + "\"";
                std::string faults;
                std::string letters = conversionsOf(*text, &faults);
                EXPECT_EQ(faults, "") << where;
                EXPECT_EQ(letters, englishLetters) << where << ": the conversions differ from english";
                if (format)
                    EXPECT_EQ(argumentKinds(letters), format->arguments) << where;
                else
                    EXPECT_EQ(text->find('%'), std::string::npos)
                        << where << " is shown as it is, not formatted";
            }
        }
}

TEST(LanguageFilesTest, every_text_the_code_names_exists)
{
    expectInEveryLanguage(requestsOfTheGame());
}

TEST(LanguageFilesTest, every_text_named_at_run_time_exists)
{
    expectInEveryLanguage(runTimeTexts());
}

TEST(LanguageFilesTest, the_source_scan_finds_literal_constant_chosen_and_forwarded_keys)
{
    const std::string source = R"cpp(
constexpr const char* SECTION = "game-score";
std::string buttonText(const char* key) { return AppLanguage::getInstance()->getString("main-buttons", key); }
std::string text(const char* section, const char* key) { return AppLanguage::getInstance()->getString(section, key); }
void f(int level)
{
    // getString("commented", "out") is not a call
    auto a = texts->getString("start-page", "play");
    auto b = texts->getString(SECTION, "top-score");
    const char* extraKey = level == 6 ? "combat" : "fires-down";
    auto c = texts->getString(SECTION, extraKey);
    auto d = buttonText("exit") + buttonText("more");
    auto e = texts->getString(SECTION, std::string("built-") + "at-run-time");
    std::string built = std::string("part") + "-title";
    std::string also = id + "-desc";
    auto e2 = texts->getString("achievements", built) + texts->getString("achievements", also);
    auto row = [](const char* name) { return buttonText(name); };
    auto g = row("stats");
    auto h = text("game-interface", "paused") + text("main-buttons", "on");
    struct Line { const char* key; float y; };
    for (Line line : {Line{"rate-like", 90}, Line{"rate-request", -30}})
        texts->getString("game-interface", line.key);
    open("https://example.org/getString(\"in\", \"a literal\")");
}
)cpp";
    std::set<std::pair<std::string, std::string>> found;
    for (const Request& r : requestsIn(source, "snippet"))
        found.insert({r.section, r.key});
    const std::set<std::pair<std::string, std::string>> expected = {
        {"start-page", "play"},       {"game-score", "top-score"},     {"game-score", "combat"},
        {"game-score", "fires-down"}, {"main-buttons", "exit"},        {"main-buttons", "more"},
        {"main-buttons", "stats"},    {"game-interface", "rate-like"}, {"game-interface", "rate-request"},
        {"game-interface", "paused"}, {"main-buttons", "on"}};
    EXPECT_EQ(found, expected);
}

// ---------------------------------------------------------------------------------------
// Room on screen. Widths are design units at the size the game shows the text, measured by
// the engine's own label in the game font (without the outline, which the limits leave room
// for); a wrapped text is measured in its text box. Formats are filled with wide numbers.

class LanguageFilesLayoutTest : public test::DirectorFixture {
protected:
    struct Measure {
        float width = 0;
        int lines = 0;
    };

    Measure measure(const std::string& text, float size, float wrapWidth = 0)
    {
        engine::RefPtr<engine::Label> label = engine::Label::createWithTTF(text, FONT, size);
        if (!label) {
            ADD_FAILURE() << "no label in " << FONT;
            return {};
        }
        if (wrapWidth > 0) label->setDimensions(wrapWidth, 0);
        return {label->getContentSize().width, label->getStringNumLines()};
    }

    // The text as shown: formats filled in the way the game fills them.
    static std::string shown(const std::string& section, const std::string& key, const std::string& text)
    {
        if (!formatTextOf(section, key)) return text;
        if (key == "language") return formatString(text, "Español");
        if (key == "version") return formatString(text, "1.0");
        if (key == "page-of") return formatString(text, 7, 7);
        return formatString(text, 888, 88, 88);
    }

    void expectFits(const std::string& section, const std::string& key, float size, float maxWidth,
                    int maxLines = 1, float wrapWidth = 0)
    {
        for (const auto& [language, texts] : allTexts()) {
            std::optional<std::string> text = textOf(texts, section, key);
            if (!text) continue;
            std::string where = language + ": " + section + "/" + key + " \"" + *text + "\"";
            Measure m = measure(shown(section, key, *text), size, wrapWidth);
            EXPECT_LE(m.width, maxWidth) << where << " is too wide";
            EXPECT_LE(m.lines, maxLines) << where << " has too many lines";
        }
    }

    void expectRowFits(const std::string& section, std::vector<std::string> keys, float size, float perButton,
                       float maxWidth)
    {
        for (const auto& [language, texts] : allTexts()) {
            float total = 0;
            for (const std::string& key : keys)
                total += measure(textOf(texts, section, key).value_or(key), size).width + perButton;
            EXPECT_LE(total, maxWidth) << language << ": the row of " << section << " buttons is too wide";
        }
    }

    void SetUp() override
    {
        DirectorFixture::SetUp();
        ASSERT_TRUE(fs::exists(FONT)) << "the content build makes " << FONT;
    }
};

TEST_F(LanguageFilesLayoutTest, every_character_is_in_the_game_font)
{
    engine::RefPtr<engine::Font> font = engine::Font::get(FONT, 24);
    ASSERT_TRUE(font);
    for (const auto& [language, texts] : allTexts())
        for (const auto& [section, keys] : texts)
            for (const auto& [key, text] : keys) {
                std::u32string characters;
                engine::Font::decodeUtf8(text, characters);
                for (char32_t c : characters) {
                    if (c == U'\n') continue;
                    EXPECT_TRUE(font->isProvided(c))
                        << language << ": " << section << "/" << key << " uses U+" << std::hex << unsigned(c)
                        << ", which the game font lacks";
                }
            }
}

TEST_F(LanguageFilesLayoutTest, menu_texts_fit_their_buttons_and_pages)
{
    // The back and exit buttons in the top-left corner; the switches' words on their pills.
    for (const char* key : {"back", "exit", "prev", "next"})
        expectFits("main-buttons", key, 24, 240);
    for (const char* key : {"on", "off"})
        expectFits("main-buttons", key, 22, 100);
    // The start page's row and the settings page's row, 30 apart, each button with margins.
    expectRowFits("main-buttons", {"stats", "achievements", "more"}, 24, 40 + 30, 900);
    expectRowFits("main-buttons", {"about", "credits", "tutorial"}, 24, 40 + 30, 900);
    expectFits("start-page", "play", 54, 320);

    const std::pair<const char*, const char*> titles[] = {{"achievements-page", "achievements"},
                                                          {"stats-page", "stats"},
                                                          {"more-page", "more"},
                                                          {"languages-page", "select-language"},
                                                          {"about-page", "about"},
                                                          {"credits-page", "credits"},
                                                          {"exit-page", "msg"}};
    for (auto [section, key] : titles)
        expectFits(section, key, 50, 880);
    for (const char* key : {"yes", "no"})
        expectFits("exit-page", key, 50, 220);

    // Statistics captions sit left of their values, the block centred.
    for (const char* key : {"high-score", "average-score", "top-planes-in-the-air", "total-planes-landed",
                            "games-played", "enemies-shut-down"})
        expectFits("stats-page", key, 24, 520);
    // Settings rows end before the switch in the 620-wide panel.
    for (const char* key : {"language", "weather-fx", "music", "sound-fx"})
        expectFits("more-page", key, 24, 380);
    // Language entries, marked "> name <" when in use.
    for (const char* key : {"english", "spanish", "german"})
        expectFits("languages-page", key, 30, 400);
    for (const char* key : {"learn-more", "privacy", "copy-right"})
        expectFits("about-page", key, 24, 780);
    expectFits("credits-page", "version", 20, 800);
    for (const auto& [key, text] : allTexts().at("english").at("credits-page"))
        if (key != "credits" && key != "version") expectFits("credits-page", key, 30, 800, 3);

    expectFits("tutorial-page", "page-of", 24, 300);
    for (const auto& [key, text] : allTexts().at("english").at("tutorial-page")) {
        if (key == "page-of") continue;
        bool title = key.size() > 6 && key.ends_with("-title");
        expectFits("tutorial-page", key, 24, 760, title ? 1 : 3, 760);
    }
}

TEST_F(LanguageFilesLayoutTest, game_texts_fit_the_overlays_and_corners)
{
    // The 640-wide overlay panel: titles, the two choices left and right, the captions.
    for (const char* key : {"paused", "game-over"})
        expectFits("game-interface", key, 70, 520);
    for (const char* key : {"menu", "resume", "retry"})
        expectFits("game-interface", key, 50, 200);
    for (const char* key : {"sound-fx", "music"})
        expectFits("game-interface", key, 26, 300);
    for (const char* key : {"rate-like", "rate-request", "game-over-landed"})
        expectFits("game-interface", key, 35, 600);
    for (const char* key : {"rate-yes", "rate-no"})
        expectFits("game-interface", key, 50, 240);
    // Framed by three record stars on either side.
    expectFits("game-interface", "game-over-new-record", 35, 440);
    expectFits("game-score", "fires-down", 35, 600);

    // The two score corners must not meet on the narrowest screen.
    for (const char* key : {"planes-landed", "top-score"})
        expectFits("game-score", key, 25, 400);
    for (const char* key : {"combat", "combat-record", "alien-mothership", "alien-mothership-record",
                            "fires-down", "fires-down-record"})
        expectFits("game-score", key, 20, 420);

    expectFits("first-time-tutorial", "play", 70, 900);
    expectFits("first-time-tutorial", "copy", 25, 900, 2);
}

TEST_F(LanguageFilesLayoutTest, level_icons_and_achievements_fit_their_cards)
{
    const auto& levelTexts = allTexts().at("english").at("level-selection-page");
    for (const auto& [key, text] : levelTexts) {
        if (key == "difficulty")
            expectFits("level-selection-page", key, 18, 300);
        else if (formatTextOf("level-selection-page", key))
            expectFits("level-selection-page", key, 18, 380);
        else
            expectFits("level-selection-page", key, 25, 340);
    }
    // The banner's text box is the narrower of the two achievement views: 430 × 70.
    for (const auto& [key, text] : allTexts().at("english").at("achievements")) {
        if (key.ends_with("-title"))
            expectFits("achievements", key, 22, 430);
        else
            expectFits("achievements", key, 16, 430, 3, 430);
    }
}

} // namespace
