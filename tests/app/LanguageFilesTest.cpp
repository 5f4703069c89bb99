#include "app/AppLanguage.h"
#include "app/FormatString.h"
#include "app/TextKeys.h"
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
#include <filesystem>
#include <map>
#include <optional>
#include <set>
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
    {"level-selection-page", "opens-later", "s"},
    {"achievements-page", "earned", "nn"},
    {"tutorial-page", "page-of", "nn"},
    {"more-page", "language", "s"},
    {"credits-page", "version", "s"},
};

using Texts = std::map<std::string, std::map<std::string, std::string>>;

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
// The texts the game asks for: every key it names (Text::ALL), and the keys it makes at run
// time from data files, ids and the language names.

struct Request {
    std::string section;
    std::string key;
    std::string where;
};

std::vector<Request> textsTheCodeNames()
{
    std::vector<Request> requests;
    for (const Text::Key& text : Text::ALL)
        requests.push_back({text.section, text.key, "Text::ALL"});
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

    const Text::KeyPattern& levelName = Text::LevelSelection::LEVEL_NAME;
    for (const engine::PropertyValue& level : readList("levels/levels.xml"))
        requests.push_back(
            {levelName.section, levelName.key(stringOf(level, "folder")), "levels/levels.xml folder"});

    // Every achievement the game can earn, and every one the list shows.
    std::set<std::string> ids(Achievements::IDS.begin(), Achievements::IDS.end());
    for (const engine::PropertyValue& entry : readList("achievements.xml"))
        ids.insert(stringOf(entry, "id"));
    for (const std::string& id : ids)
        for (const Text::KeyPattern& text : {Text::Achievements::TITLE, Text::Achievements::DESCRIPTION})
            requests.push_back({text.section, text.key(id), "achievement " + id});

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
    expectInEveryLanguage(textsTheCodeNames());
}

TEST(LanguageFilesTest, every_named_text_is_listed_once)
{
    std::set<std::pair<std::string, std::string>> seen;
    for (const Text::Key& text : Text::ALL)
        EXPECT_TRUE(seen.insert({text.section, text.key}).second)
            << text.section << "/" << text.key << " is listed twice";
}

TEST(LanguageFilesTest, every_text_named_at_run_time_exists)
{
    expectInEveryLanguage(runTimeTexts());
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
        if (key == "opens-later") return formatString(text, "Alien Invasion");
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
        else if (key == "opens-later") // under the strip, across the screen
            expectFits("level-selection-page", key, 26, 900);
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
