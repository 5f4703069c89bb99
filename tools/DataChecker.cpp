/*
 * Reads a game's asset folders with the game's own readers and lists what does not hold together:
 * files that fail to read, and names of sprites, texts, sounds, aircraft or runways that lead
 * nowhere. Each density folder is checked on its own, from shared sheets and definitions through
 * the catalogue to the active levels, then the texts and menus. Definitions must come before
 * levels, which look up the aircraft types and fire-fighters found there. Problems and two
 * counters gather in members along the way; a failed step ends only the checks that build on it.
 * run() prints the outcome and returns a status.
 */
#include "tools/DataChecker.h"

#include "app/AppData.h"
#include "app/AppLanguage.h"
#include "app/FormatString.h"
#include "app/SoundNames.h"
#include "app/TextKeys.h"
#include "data/FiresData.h"
#include "data/GameObjType.h"
#include "data/LevelCatalogue.h"
#include "data/LevelFileData.h"
#include "data/TextFields.h"
#include "data/TrafficData.h"
#include "engine/io/FatalError.h"
#include "engine/io/Files.h"
#include "engine/platform/Device.h"
#include "engine/render/Font.h"
#include "engine/render/Image.h"
#include "game/Game.h"
#include "objects/GameController.h"
#include "pages/AchievementsPage.h"
#include "pages/CreditsPage.h"
#include "pages/LevelSelectionIcon.h"
#include "pages/MenuLinks.h"
#include "pages/MorePage.h"
#include "pages/Tutorial.h"
#include "progress/AchievementPresentation.h"
#include "progress/Achievements.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <utility>

using engine::Files;
using engine::PropertyList;
using engine::PropertyMap;
using engine::PropertyValue;

namespace {

// The sheets every game loads whatever the level, and the one that holds the level pictures
// of the level selection.
const char* const GAME_SHEETS[] = {"sprites.plist", "speed-interface.plist",
                                   "achievements/achievements.plist", "game-interface/game-interface.plist",
                                   "appMessage.plist"};
// Stems of the language files: "german" stands for languages/german.xml in the density folder.
// Both the level texts and the menu texts are looked up in each of them, so a name added here
// needs its file in all densities.
const char* const LANGUAGES[] = {"english", "german", "spanish"};

// Runs a game reader; its fatal data error comes back instead of ending the process.
std::optional<engine::DataError> runReader(const std::function<void()>& reader)
{
    // Must be alive while the reader runs, as it is what makes a data error arrive as an exception
    // here; hence its place before the try.
    engine::CatchDataErrors catching;
    try {
        reader();
    } catch (const engine::DataError& error) {
        return error;
    }
    // Nothing returned means the reader went through to its end. Callers use what the reader
    // filled in only in that case, and leave their check otherwise.
    return std::nullopt;
}

} // namespace

// Only keeps the root; no file is touched until check() is called.
DataChecker::DataChecker(std::string assetRoot) : root_(std::move(assetRoot)) {}

// Problems are kept in the order they are found, so the order of the checks is the order of the
// printed list.
void DataChecker::report(std::string file, std::string key, std::string reason)
{
    problems_.push_back({std::move(file), std::move(key), std::move(reason)});
}

// Turns a reader's error into a problem whose file is named from the asset root. With density
// "hd", an error in "levels/a.plist" is listed under "hd/levels/a.plist"; a path starting with a
// slash stays as it is. The fallback serves errors that name no file and is used unchanged, so
// callers pass it with the density already in front.
void DataChecker::reportFailure(const std::string& density, const std::string& fallbackFile,
                                const engine::DataError& error)
{
    // The readers name files as the game opens them, relative to the density folder.
    std::string file = error.file.empty()     ? fallbackFile
                       : error.file[0] == '/' ? error.file
                                              : density + "/" + error.file;
    report(std::move(file), error.key, error.reason);
}

// Starts from an empty list and zeroed counters, so a second call does not add to the first one's
// result. The returned reference is to the member list, which the next call empties.
const std::vector<DataChecker::Problem>& DataChecker::check()
{
    problems_.clear();
    filesRead_ = 0;
    references_ = 0;
    for (const char* density : DENSITIES)
        checkDensity(density);
    return problems_;
}

// Adds the sheet's frame names to `into` without clearing it, so several sheets can be gathered
// into one set for expectFrame(). A sheet that cannot be read adds nothing, and the frames
// expected from it are then reported one by one as well.
void DataChecker::loadSheet(const Files& files, const std::string& density, const std::string& sheet,
                            Sheets& into)
{
    const std::string file = density + "/" + sheet;
    engine::plist::Result<PropertyMap> read = files.readPropertyMap(sheet);
    ++filesRead_;
    if (!read) {
        // The read fails alike for an absent and for a malformed sheet; asking whether the file
        // exists tells the two apart.
        report(file, "", files.exists(sheet) ? read.reason : "the sheet is missing");
        return;
    }
    const PropertyValue& texture = engine::lookup(read.value, "texture");
    int imageWidth = 0, imageHeight = 0;
    bool haveImage = false;
    // A sheet without a usable texture is reported but not given up: its frame names are still
    // collected below, and only the test against the picture's size is left out. That avoids a
    // string of false reports about missing frames.
    if (texture.getType() != PropertyValue::Type::String || texture.asString().empty()) {
        report(file, "texture", "names no texture");
    } else {
        // The texture is named relative to the sheet's own folder. For "levels/a.plist" the slash
        // is at 6, so the first 7 characters, "levels/", go in front of the texture's name; a
        // sheet at the top of the density folder gets no prefix.
        size_t slash = sheet.rfind('/');
        std::string textureName =
            (slash == std::string::npos ? "" : sheet.substr(0, slash + 1)) + texture.asString();
        expectFile(files, textureName, file, "texture");
        std::string error;
        // The reason for an unreadable picture is dropped here, because checkPicturesAndFonts()
        // reports it for the png and jpg files it finds. A missing picture has just been reported
        // by expectFile().
        if (files.exists(textureName) &&
            engine::Image::readSize(files.fullPath(textureName), imageWidth, imageHeight, &error))
            haveImage = true;
    }
    const PropertyValue& frames = engine::lookup(read.value, "frames");
    if (frames.getType() != PropertyValue::Type::Map) {
        report(file, "frames", "is missing or not a dictionary");
        return;
    }
    for (const auto& [name, frame] : frames.asMap()) {
        // The name counts as present before its rectangle is tested, so a badly placed frame is
        // reported once for its place and not again by whatever refers to it.
        into.frames.insert(name);
        if (!haveImage || frame.getType() != PropertyValue::Type::Map) continue;
        // The frame must lie inside the picture the sheet names (turned frames lie h across).
        // A structured binding cannot be captured before clang 16: the lambda takes the map.
        const PropertyMap& entry = frame.asMap();
        auto number = [&entry](const char* key) { return engine::lookup(entry, key).asDouble(); };
        const bool rotated = engine::lookup(frame.asMap(), "rotated").asBool();
        // For a turned frame the two sizes change places. One with w 40 and h 100 at x 10 covers
        // 100 pixels across and 40 down, so the picture must be at least 110 wide.
        const double x = number("x"), y = number("y"), w = number(rotated ? "h" : "w"),
                     h = number(rotated ? "w" : "h");
        // Written as the negation of what is right, so that a value that is not a number, for
        // which these comparisons are false, is reported too. A frame may end exactly at the
        // picture's edge.
        if (!(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= imageWidth && y + h <= imageHeight))
            report(file, "frames." + name,
                   "the frame lies outside the " + std::to_string(imageWidth) + "x" +
                       std::to_string(imageHeight) + " picture");
    }
}

// `file` and `key` say where the name is written, not where the frame should be. The reference is
// counted whether or not the frame is found, so the total tells how much was looked at.
void DataChecker::expectFrame(const Sheets& sheets, const std::string& frame, const std::string& file,
                              const std::string& key)
{
    ++references_;
    if (!sheets.frames.count(frame))
        report(file, key, "sprite frame \"" + frame + "\" is in none of the sheets loaded for it");
}

// The counterpart of expectFrame() for whole files: `name` is looked up through `files`, while
// `file` and `key` only label the problem with the place that asks for it.
void DataChecker::expectFile(const Files& files, const std::string& name, const std::string& file,
                             const std::string& key)
{
    ++references_;
    if (!files.exists(name)) report(file, key, "\"" + name + "\" does not exist");
}

void DataChecker::checkPicturesAndFonts(const Files& files, const std::string& density)
{
    // Every picture and font is opened the way the game opens it: a picture's size from its
    // header, a font through the font library.
    const std::filesystem::path folder = files.searchDirectory();
    std::error_code ec;
    std::vector<std::filesystem::path> found;
    // The walk uses the overloads that take an error code, including increment() in place of ++,
    // so a folder that cannot be read ends the loop instead of throwing.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) found.push_back(it->path());
    // A directory is walked in no specified order; sorting makes the list of problems the same
    // from one run to the next.
    std::sort(found.begin(), found.end());
    for (const std::filesystem::path& path : found) {
        const std::string name = density + "/" + path.lexically_relative(folder).generic_string();
        // The comparison is exact, so a file ending in ".PNG" is not opened here. Files of other
        // kinds are passed over and not counted as read.
        const std::string extension = path.extension().string();
        if (extension == ".png" || extension == ".jpg") {
            ++filesRead_;
            int w = 0, h = 0;
            std::string error;
            if (!engine::Image::readSize(path.string(), w, h, &error)) report(name, "", error);
        } else if (extension == ".ttf" || extension == ".otf") {
            ++filesRead_;
            std::string error;
            if (!engine::Font::get(path.string(), 16, 0, &error)) report(name, "", error);
        }
    }
}

// Checks one density folder in the order its steps depend on each other. Without definitions, or
// with a catalogue that does not read, it stops early: the levels, level texts and menus after
// that point are then not looked at for this density.
void DataChecker::checkDensity(const std::string& density)
{
    Files files(root_, density);
    if (files.searchDirectory().empty() || !files.exists(AppData::DEFINITIONS_FILE)) {
        report(density, AppData::DEFINITIONS_FILE, "the density folder has no definitions");
        return;
    }

    checkPicturesAndFonts(files, density);

    // One set for the whole density, filled before the definitions and the levels are checked,
    // since both look up their frames in it.
    Sheets gameSheets;
    for (const char* sheet : GAME_SHEETS)
        loadSheet(files, density, sheet, gameSheets);

    // Filled by checkDefinitions() with each aircraft's type. It stays empty when the definitions
    // are refused, and the aircraft named by the levels' traffic are then reported as unknown too.
    Models planeIds;
    checkDefinitions(files, density, gameSheets, planeIds);

    for (const char* name : Sound::ALL)
        expectFile(files, std::string("sounds/") + name + ".ogg", density + "/sounds", name);

    // The catalogue first parsed here, so that its reader sees only a file that reads.
    const std::string catalogueFile = density + "/" + LevelCatalogue::FILE;
    engine::plist::Result<PropertyValue> parsed = files.readPropertyValue(LevelCatalogue::FILE);
    ++filesRead_;
    if (!parsed) {
        report(catalogueFile, "", parsed.reason);
        return;
    }
    std::vector<LevelRecord> levels;
    std::optional<engine::DataError> failure = runReader([&] { levels = LevelCatalogue::read(files); });
    if (failure) {
        reportFailure(density, catalogueFile, *failure);
        return;
    }

    // A set of its own: the level pictures must be on the selection's sheet, and a frame of the
    // same name on one of the game's sheets does not count.
    Sheets selection;
    loadSheet(files, density, LevelSelectionIcon::SHEET, selection);
    // Collects the text keys that the level selection needs: one shared key, then two for each
    // level, so three levels make seven. Inactive levels add theirs as well, and the list is
    // checked only after the loop.
    std::vector<std::string> keys = {Text::LevelSelection::DIFFICULTY.key};
    std::set<int> numbers;
    for (const LevelRecord& level : levels) {
        const std::string key = "level " + std::to_string(level.levelNumber);
        // insert() tells by its second value whether the number was new. A repeated id is reported
        // on its second appearance, and that record is still checked like the others.
        if (!numbers.insert(level.levelNumber).second) report(catalogueFile, key, "the id is listed twice");
        keys.push_back(Text::LevelSelection::LEVEL_NAME.key(level.folder));
        keys.push_back(LevelSelectionIcon::scoreFormatKey(level.level));
        expectFrame(selection, "level-selection-" + level.folder, catalogueFile, key + ".folder");
        // Only active levels have their own files opened; for an inactive one the check ends with
        // its picture and its texts.
        if (level.active) checkLevel(files, density, level.folder, level.levelNumber, gameSheets, planeIds);
    }
    checkLanguages(files, density, keys);

    checkMenus(files, density);
}

// Goes through the tutorial, credits, achievements and links files, checking pictures and
// addresses on the spot. Texts are only noted in a list on the way, so that each language file is
// read once at the end and not once for each text.
void DataChecker::checkMenus(const Files& files, const std::string& density)
{
    // Texts the menus' files name, checked in all three languages at the end.
    struct NamedText {
        std::string section, key, file, field;
    };
    std::vector<NamedText> texts;
    // Reports a missing, unreadable or wrongly shaped file itself and then gives an empty list, so
    // the callers' loops simply do nothing.
    auto list = [&](const char* name) -> PropertyList {
        engine::plist::Result<PropertyValue> read = files.readPropertyValue(name);
        ++filesRead_;
        if (!read) {
            report(density + "/" + name, "", files.exists(name) ? read.reason : "the file is missing");
            return {};
        }
        if (read.value.getType() != PropertyValue::Type::List) {
            report(density + "/" + name, "", "is not an array");
            return {};
        }
        return read.value.asList();
    };
    // Gives an empty string for an entry that is not a dictionary, so the callers need only one
    // test for an absent field.
    auto field = [](const PropertyValue& entry, const char* key) {
        return entry.getType() == PropertyValue::Type::Map ? engine::lookup(entry.asMap(), key).asString()
                                                           : std::string();
    };

    Sheets tutorialSheet;
    loadSheet(files, density, Tutorial::TUTORIAL_SHEET, tutorialSheet);
    const std::string tutorialFile = density + "/" + Tutorial::FILE;
    PropertyList pages = list(Tutorial::FILE);
    // The test for the file keeps a missing tutorial from being reported a second time, as list()
    // has already done so.
    if (pages.empty() && files.exists(Tutorial::FILE)) report(tutorialFile, "", "has no pages");
    for (size_t i = 0; i < pages.size(); ++i) {
        const std::string page = "page " + std::to_string(i + 1);
        std::string copy = field(pages[i], "copy");
        if (copy.empty())
            report(tutorialFile, page + ".copy", "is missing");
        else
            texts.push_back({"tutorial-page", copy, tutorialFile, page + ".copy"});
        if (std::string title = field(pages[i], "title"); !title.empty())
            texts.push_back({"tutorial-page", title, tutorialFile, page + ".title"});
        // The words are used by position: 0 is the frame, 3 and 4 are the offsets. The size test
        // has to come first, as the branch below reads up to index 4.
        std::vector<std::string> img = splitWords(field(pages[i], "img"));
        if (img.size() < 5) {
            report(tutorialFile, page + ".img", "needs five fields: frame,LEFT|CENTER,-,dx,dy");
        } else {
            // The frame's name passes through formatString() with the page number counted from 1,
            // so the first page is looked up with 1.
            expectFrame(tutorialSheet, formatString(img[0], int(i + 1)), tutorialFile, page + ".img");
            // refusal() gives its reason as text, and an empty one means the value is accepted.
            // Both offsets are tested, so one page can bring two problems here.
            for (size_t at : {size_t(3), size_t(4)})
                if (std::string refused = Tutorial::PLACE_RANGE.refusal(readDecimal(img[at]));
                    !refused.empty())
                    report(tutorialFile, page + ".img", refused);
        }
        if (pages[i].getType() == PropertyValue::Type::Map) {
            const PropertyValue& offset = engine::lookup(pages[i].asMap(), "textOffset");
            // The offset is optional: one left out is no problem, one that is given must be within
            // the same range as the picture's offsets.
            if (!offset.isNull())
                if (std::string refused = Tutorial::PLACE_RANGE.refusal(offset.asDouble()); !refused.empty())
                    report(tutorialFile, page + ".textOffset", refused);
        }
        std::vector<std::string> bg = splitWords(field(pages[i], "bg"));
        if (bg.empty() || bg[0].empty()) {
            report(tutorialFile, page + ".bg", "is missing");
            // The background is the last thing checked on a page, so going on to the next page
            // here skips nothing but the tests that need its name.
            continue;
        }
        expectFile(files, "textures/" + bg[0] + ".png", tutorialFile, page + ".bg");
        // A second word "yes" asks for the effects at both sides, so both frames must be on the
        // tutorial's sheet. With one word or another value neither is needed.
        if (bg.size() > 1 && bg[1] == "yes") {
            expectFrame(tutorialSheet, Tutorial::LEFT_EFFECT_FRAME, tutorialFile, page + ".bg");
            expectFrame(tutorialSheet, Tutorial::RIGHT_EFFECT_FRAME, tutorialFile, page + ".bg");
        }
    }
    // No page names this text, so it is added once by hand, even when the tutorial has no pages.
    texts.push_back({"tutorial-page", "page-of", tutorialFile, "page-of"});

    Sheets icons;
    loadSheet(files, density, CreditsPage::ICONS_SHEET, icons);
    const std::string creditsFile = density + "/" + CreditsPage::FILE;
    PropertyList blocks = list(CreditsPage::FILE);
    for (size_t i = 0; i < blocks.size(); ++i) {
        const std::string block = "block " + std::to_string(i + 1);
        // A block may go without an icon, but its title and its names are both required.
        if (std::string icon = field(blocks[i], "icon"); !icon.empty())
            expectFrame(icons, icon, creditsFile, block + ".icon");
        for (const char* key : {"title", "names"}) {
            std::string name = field(blocks[i], key);
            if (name.empty())
                report(creditsFile, block + "." + key, "is missing");
            else
                texts.push_back({"credits-page", name, creditsFile, block + "." + key});
        }
    }

    // The achievement list is optional; each entry the page shows (one with an id, a title
    // and a desc) needs its two texts and its two medals.
    if (files.exists(Achievements::FILE)) {
        // The banner's medals are on the achievements sheet, the page's grey ones on its own.
        Sheets medals, greyMedals;
        loadSheet(files, density, AchievementsPage::ACHIEVEMENTS_SHEET, medals);
        loadSheet(files, density, AchievementsPage::PAGE_SHEET, greyMedals);
        const std::string achievementsFile = density + "/" + Achievements::FILE;
        PropertyList achievements = list(Achievements::FILE);
        for (size_t i = 0; i < achievements.size(); ++i) {
            // Entries are labelled by their index from 0, unlike the pages and blocks above, which
            // count from 1.
            const std::string entry = "[" + std::to_string(i) + "]";
            const PropertyValue& item = achievements[i];
            auto has = [&item](const char* key) {
                return item.getType() == PropertyValue::Type::Map &&
                       !engine::lookup(item.asMap(), key).isNull();
            };
            // An entry lacking one of the three is passed over without a report; a null value
            // counts as lacking.
            if (!has("id") || !has("title") || !has("desc")) continue;
            const std::string id = field(item, "id");
            texts.push_back({"achievements", id + "-title", achievementsFile, entry + ".id"});
            texts.push_back({"achievements", id + "-desc", achievementsFile, entry + ".id"});
            // The flag picks which of the two medal frames is named, and each is sought on its own
            // sheet: true on the achievements sheet, false on the page's sheet.
            expectFrame(medals, achievementIconFrame(id, true), achievementsFile, entry + ".id");
            expectFrame(greyMedals, achievementIconFrame(id, false), achievementsFile, entry + ".id");
        }
    }

    Sheets more;
    loadSheet(files, density, MorePage::MORE_SHEET, more);
    const std::string linksFile = density + "/" + MenuLinks::FILE;
    engine::plist::Result<PropertyMap> links = files.readPropertyMap(MenuLinks::FILE);
    ++filesRead_;
    if (!links) {
        report(linksFile, "", files.exists(MenuLinks::FILE) ? links.reason : "the file is missing");
    } else {
        for (const char* key : {"site", "privacy"}) {
            std::string url = engine::lookup(links.value, key).asString();
            // An empty address is accepted; only one that is given has to be of a kind the device
            // opens.
            if (!url.empty() && !engine::Device::isOpenableURL(url))
                report(linksFile, key, "\"" + url + "\" is not an https or mailto address");
        }
        const PropertyValue& social = engine::lookup(links.value, "social");
        // Stands in when "social" is absent or not a list, so that the loop below runs zero times
        // without a branch of its own.
        const PropertyList none;
        const PropertyList& entries = social.getType() == PropertyValue::Type::List ? social.asList() : none;
        for (size_t i = 0; i < entries.size(); ++i) {
            const std::string entry = "social " + std::to_string(i + 1);
            if (field(entries[i], "id").empty()) report(linksFile, entry + ".id", "is missing");
            expectFrame(more, field(entries[i], "icon"), linksFile, entry + ".icon");
            std::string url = field(entries[i], "url");
            if (!url.empty() && !engine::Device::isOpenableURL(url))
                report(linksFile, entry + ".url", "\"" + url + "\" is not an https or mailto address");
        }
    }

    // These files are not added to filesRead_ here: checkLanguages() has run before for the same
    // density and has counted them.
    for (const char* language : LANGUAGES) {
        const std::string name = std::string("languages/") + language + ".xml";
        engine::plist::Result<PropertyMap> read = files.readPropertyMap(name);
        if (!read) continue; // reported with the level texts
        // A missing text is reported at the menu file's field that names it, since the wrong key
        // may be there; the message tells which language lacks it. One wrong key therefore gives
        // up to three problems.
        for (const NamedText& text : texts) {
            ++references_;
            const PropertyValue& section = engine::lookup(read.value, text.section);
            // The type is tested first, so the section is opened as a dictionary only when it is
            // one.
            if (section.getType() != PropertyValue::Type::Map || !section.asMap().count(text.key))
                report(text.file, text.field,
                       "the text " + text.section + "." + text.key + " is missing in " + density + "/" +
                           name);
        }
        // And every text the code itself names: the game stops on the first that is missing.
        for (const Text::Key& text : Text::ALL) {
            ++references_;
            const PropertyValue& section = engine::lookup(read.value, text.section);
            if (section.getType() != PropertyValue::Type::Map || !section.asMap().count(text.key))
                report(density + "/" + name, std::string(text.section) + "." + text.key,
                       "the text is missing");
        }
    }
}

// Besides checking, this fills what checkLevel() relies on: the aircraft types in `planeIds` and
// the ids of the fire-fighters in a member. Both are filled only if the definitions read without
// error.
void DataChecker::checkDefinitions(const Files& files, const std::string& density, const Sheets& gameSheets,
                                   Models& planeIds)
{
    const std::string file = density + "/" + AppData::DEFINITIONS_FILE;
    engine::plist::Result<PropertyMap> parsed = files.readPropertyMap(AppData::DEFINITIONS_FILE);
    ++filesRead_;
    if (!parsed) {
        report(file, "", parsed.reason);
        return;
    }
    // The file is read a second time, now by the game's own loader. The plain read above catches a
    // file that does not parse; this one catches contents the loader refuses.
    AppData data;
    std::optional<engine::DataError> failure = runReader([&] { data.loadData(files); });
    if (failure) {
        reportFailure(density, file, *failure);
        return;
    }
    for (const auto& [id, plane] : data.getPlanesData()) {
        planeIds[id] = plane.type;
        if (plane.fireFighter) fireFighters_.insert(id);
        const std::string key = "planes." + id;
        // An aircraft's id is also the name of its sprite frame, and the same holds for the clouds
        // below.
        expectFrame(gameSheets, id, file, key);
        for (const RotorData& rotor : plane.rotors)
            expectFrame(gameSheets, rotor.spriteFrame, file, key + ".rotors");
        for (const ExhaustData& exhaust : plane.exhaust)
            expectFrame(gameSheets, exhaust.name, file, key + ".exhaust");
    }
    for (const auto& [id, cloud] : data.getCloudsData())
        expectFrame(gameSheets, id, file, "clouds." + id);
}

// Checks a level in stages: its own file, the traffic, what its kind of level adds, and the
// friendly traffic. A stage that cannot be read ends the method, because the later ones compare
// against the runways and models gathered before.
void DataChecker::checkLevel(const Files& files, const std::string& density, const std::string& folder,
                             int number, const Sheets& gameSheets, const Models& planeIds)
{
    const std::string levelName = LevelFileData::fileOf(folder);
    const std::string file = density + "/" + levelName;
    engine::plist::Result<PropertyMap> parsed = files.readPropertyMap(levelName);
    ++filesRead_;
    if (!parsed) {
        report(file, "", files.exists(levelName) ? parsed.reason : "the level file is missing");
        return;
    }
    LevelFileData level;
    std::optional<engine::DataError> failure = runReader([&] { level = LevelFileData::read(files, folder); });
    if (failure) {
        reportFailure(density, file, *failure);
        return;
    }

    // A copy, so that the level's own sheets are added for this level alone. Added to the shared
    // set, a frame from one level's sheet would hide its absence in the next.
    Sheets sheets = gameSheets;
    loadSheet(files, density, "levels/" + folder + ".plist", sheets);
    for (const std::string& sheet : level.spriteSheets)
        loadSheet(files, density, sheet + ".plist", sheets);

    expectFile(files, level.bgTexture, file, "bgTexture");

    // The records hold the file's lists in reverse; walked backwards, the problems come in
    // file order.
    for (auto object = level.objects.rbegin(); object != level.objects.rend(); ++object)
        if (object->kind != LevelObjectData::Kind::OTHER)
            expectFrame(sheets, object->img, file, object->keyPath + ".img");

    std::set<int> runwayIds;
    std::set<int> helipads;
    for (auto airport = level.airports.rbegin(); airport != level.airports.rend(); ++airport) {
        if (airport->img) expectFrame(sheets, *airport->img, file, airport->keyPath + ".img");
        for (auto it = airport->runways.rbegin(); it != airport->runways.rend(); ++it) {
            const RunwayData& runway = *it;
            // The first definition of an id decides what it is. If runway 3 comes first as a
            // normal runway and again as a helipad, the second is reported and 3 does not count as
            // a helipad.
            if (!runwayIds.insert(runway.id).second)
                report(file, runway.keyPath + ".id",
                       "runway " + std::to_string(runway.id) + " is defined twice");
            else if (runway.type == "helipad")
                helipads.insert(runway.id);
            if (runway.runwayLights) {
                // The lights are drawn lit and glowing, each its own frame.
                expectFrame(sheets, runway.runwayLights->name + "-on", file,
                            runway.keyPath + ".runwayLights");
                expectFrame(sheets, runway.runwayLights->name + "-light", file,
                            runway.keyPath + ".runwayLights");
            }
            if (runway.lights) expectFrame(sheets, runway.lights->name, file, runway.keyPath + ".lights");
        }
    }
    if (runwayIds.empty()) report(file, "airports", "the level has no runway");

    const std::string trafficName = IncomingsData::fileOf(folder);
    const std::string trafficFile = density + "/" + trafficName;
    engine::plist::Result<PropertyMap> traffic = files.readPropertyMap(trafficName);
    ++filesRead_;
    if (!traffic) {
        report(trafficFile, "", files.exists(trafficName) ? traffic.reason : "the traffic file is missing");
        return;
    }
    // The controller needs the whole catalogue record, while this method is given just the folder
    // and the number, so the record is looked up again. It also tells the kind of level further
    // down.
    std::optional<LevelRecord> record = LevelCatalogue::findLevel(number, files);
    if (!record) return;
    std::vector<std::string> models;
    std::vector<int> runwaysOfModels;
    // The traffic is read by building the game's controller. It lives only inside this call, so
    // the two lists are copied out for the checks that follow.
    failure = runReader([&] {
        GameController controller(*record, files);
        models = controller.planeIds;
        runwaysOfModels = controller.runwayIds;
    });
    if (failure) {
        reportFailure(density, trafficFile, *failure);
        return;
    }
    for (size_t i = 0; i < models.size(); ++i) {
        ++references_;
        if (!planeIds.count(models[i]))
            report(trafficFile, "planes", "aircraft \"" + models[i] + "\" is not in the definitions");
    }
    for (int runway : runwaysOfModels) {
        ++references_;
        if (!runwayIds.count(runway))
            report(trafficFile, "runways", "runway " + std::to_string(runway) + " is not in " + levelName);
    }
    // A plane can be led onto a helipad but never lines up with it.
    auto checkFit = [&](const std::string& model, int runway, const std::string& where,
                        const std::string& key) {
        // A model without a definition is passed over, having been reported as unknown already.
        // Only planes are refused on a helipad; other types pass.
        auto found = planeIds.find(model);
        if (found != planeIds.end() && found->second == OBJ_PLANE && helipads.count(runway))
            report(where, key, "plane \"" + model + "\" is sent to helipad " + std::to_string(runway));
    };
    // Models and runways belong together by position. Stopping at the shorter list means that
    // three models and two runways give two pairs to test.
    for (size_t i = 0; i < models.size() && i < runwaysOfModels.size(); ++i)
        checkFit(models[i], runwaysOfModels[i], trafficFile, "runways");

    // The alien levels read the dictionary form of the enemy file: the motherships' schedule.
    if (record->level == Game::LEVEL_ALIENS) {
        const std::string alienName = AlienIncomingsData::fileOf(folder);
        ++filesRead_;
        // The result is thrown away; what counts is whether the reader accepts the file.
        failure = runReader([&] { AlienIncomingsData::read(files, folder); });
        if (failure) reportFailure(density, density + "/" + alienName, *failure);
    }
    // The fire levels read their fires, and take only aircraft that carry water.
    if (record->level == Game::LEVEL_FIRES) {
        const std::string firesName = FiresData::fileOf(folder);
        ++filesRead_;
        failure = runReader([&] { FiresData::read(files, folder); });
        if (failure) reportFailure(density, density + "/" + firesName, *failure);
        for (const std::string& model : models) {
            ++references_;
            // An aircraft missing from the definitions is left out here, as it has already been
            // reported above; otherwise it would be listed twice for one mistake.
            if (planeIds.count(model) && !fireFighters_.count(model))
                report(trafficFile, "planes",
                       "aircraft \"" + model + "\" of a fire level carries no fire-fighter extras");
        }
    }

    // Most levels' checks must stand above this line: what follows is reached only by levels with
    // friendly traffic.
    if (!level.friendlyPlanes) return;
    const std::string friendlyName = FriendlyIncomingsData::fileOf(folder);
    const std::string friendlyFile = density + "/" + friendlyName;
    engine::plist::Result<PropertyValue> friendlyParsed = files.readPropertyValue(friendlyName);
    ++filesRead_;
    if (!friendlyParsed) {
        report(friendlyFile, "",
               files.exists(friendlyName) ? friendlyParsed.reason : "the friendly traffic file is missing");
        return;
    }
    FriendlyIncomingsData friendly;
    failure = runReader([&] { friendly = FriendlyIncomingsData::read(files, folder); });
    if (failure) {
        reportFailure(density, friendlyFile, *failure);
        return;
    }
    // Collected from all models before the routes are looked at, as a route is only of use if some
    // model lands on its runway.
    std::set<int> friendlyRunways;
    for (const FriendlyModelData& model : friendly.models) {
        references_ += 2;
        if (!planeIds.count(model.planeId))
            report(friendlyFile, "models", "aircraft \"" + model.planeId + "\" is not in the definitions");
        if (!runwayIds.count(model.runwayId))
            report(friendlyFile, "runway ids",
                   "runway " + std::to_string(model.runwayId) + " is not in " + levelName);
        checkFit(model.planeId, model.runwayId, friendlyFile, "runway ids");
        friendlyRunways.insert(model.runwayId);
    }
    // Routes are read from the last to the first: the file's route k is routes[size - 1 - k].
    const std::vector<AutoPlaneRouteData>& routes = friendly.routes;
    for (size_t i = 0; i < routes.size(); ++i) {
        const int runway = routes[i].runwayId;
        // A route with -1 is not tied to a runway, so there is nothing to look up and it is not
        // counted as a reference.
        if (runway == -1) continue;
        // Gives the route's place in the file, counted from 1. With three routes, index 0 is
        // reported as "route 3" and index 2 as "route 1".
        const std::string key = "route " + std::to_string(routes.size() - i);
        ++references_;
        // The two tests are chained, so a runway the level does not have is reported for that
        // alone and not also for having no model.
        if (!runwayIds.count(runway))
            report(friendlyFile, key, "runway " + std::to_string(runway) + " is not in " + levelName);
        else if (!friendlyRunways.count(runway))
            report(friendlyFile, key,
                   "no friendly model lands on runway " + std::to_string(runway) +
                       ", so the route brings nobody");
    }
}

// Looks up each collected key in each language file. A language that cannot be read is reported
// once and skipped, without a problem for each of its keys; checkMenus() relies on that report and
// stays silent about the file.
void DataChecker::checkLanguages(const Files& files, const std::string& density,
                                 const std::vector<std::string>& keys)
{
    for (const char* language : LANGUAGES) {
        const std::string name = std::string("languages/") + language + ".xml";
        const std::string file = density + "/" + name;
        engine::plist::Result<PropertyMap> texts = files.readPropertyMap(name);
        ++filesRead_;
        if (!texts) {
            report(file, "", files.exists(name) ? texts.reason : "the language file is missing");
            continue;
        }
        const PropertyMap& section = engine::lookup(texts.value, LevelSelectionIcon::TEXT_SECTION).asMap();
        for (const std::string& key : keys) {
            ++references_;
            if (!section.count(key))
                report(file, std::string(LevelSelectionIcon::TEXT_SECTION) + "." + key,
                       "the text is missing");
        }
    }
}

// Does the whole check and prints one line for each problem, then a count. Returns 2 when there
// were problems and 0 when there were none, so a caller can go by the status without reading the
// text.
int DataChecker::run(const std::string& assetRoot)
{
    DataChecker checker(assetRoot);
    checker.check();
    for (const Problem& problem : checker.problems())
        std::printf("%s\n", problem.line().c_str());
    if (!checker.problems().empty()) {
        std::printf("check-data: %zu problem%s\n", checker.problems().size(),
                    checker.problems().size() == 1 ? "" : "s");
        return 2;
    }
    std::printf("check-data: %d files read, %d references checked in %s, no problems\n", checker.filesRead(),
                checker.referencesChecked(), assetRoot.c_str());
    return 0;
}
