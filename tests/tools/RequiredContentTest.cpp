// Every file the game asks for by name (assets/required-content.txt) exists in both density
// folders after the build, and is what its name says: a sheet index the engine reads with
// its texture beside it and the frames the game names, an Ogg Vorbis effect, an MP3 track,
// the font with the game's symbols.

#include "ContentFiles.h"

#include "app/SoundNames.h"
#include "engine/io/PropertyList.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <vector>

using content_test::contentRoot;
using content_test::DENSITIES;
namespace fs = std::filesystem;
namespace plist = engine::plist;

namespace {

// One manifest section, a header with the lines under it. readManifest builds the list and the
// first test walks it: a section whose source is absent from assets/ is skipped, one named "frames
// <sheet>" has its lines looked up in that sheet by checkFrames, and the others have theirs
// checked as files by checkFile. Both checkers return a reason, or an empty string on success, so
// one run gathers the problems of both densities before it fails.
struct Section {
    std::string name;
    // Empty when the header has no colon; the existence test then falls on assets/ itself.
    std::string source; // folder (or file) under assets/ the section is built from
    // Paths under a density's content root, except in a "frames " section, where they are frame
    // names.
    std::vector<std::string> files;
};

std::vector<Section> readManifest()
{
    std::vector<Section> sections;
    std::istringstream in(
        content_test::readBytes(fs::path(WEXMOOR_SOURCE_DIR) / "assets/required-content.txt"));
    std::string line;
    while (std::getline(in, line)) {
        // Without a '#', find gives npos and the whole line stays. A name in the manifest
        // therefore cannot contain '#'.
        line = line.substr(0, line.find('#'));
        // Also strips the '\r' of a CRLF file; leading blanks stay part of the name. The cast
        // matters because isspace is undefined for negative char values.
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
            line.pop_back();
        if (line.empty()) continue;
        if (line.front() == '[' && line.back() == ']') {
            // "[art: images/ui]" gives the name "art" and the source "images/ui".
            std::string header = line.substr(1, line.size() - 2);
            auto colon = header.find(':');
            Section s;
            s.name = header.substr(0, colon);
            s.source =
                colon == std::string::npos ? "" : header.substr(header.find_first_not_of(' ', colon + 1));
            sections.push_back(s);
        } else if (!sections.empty()) {
            // Lines before the first header belong to no section and are dropped.
            sections.back().files.push_back(line);
        }
    }
    // The effects the code plays, by the names it plays them with.
    Section sounds{"sounds", "sounds", {}};
    // Taken from the code's own list, so an effect added there is checked without touching the
    // manifest.
    for (const char* name : Sound::ALL)
        sounds.files.push_back(std::string("sounds/") + name + ".ogg");
    sections.push_back(sounds);
    return sections;
}

bool startsWith(const std::string& bytes, std::string_view magic)
{
    // compare clamps to the bytes there are, so a file shorter than the magic is simply unequal.
    return bytes.compare(0, magic.size(), magic) == 0;
}

// Empty when the file is what its name says it is; otherwise why not.
std::string checkFile(const fs::path& path)
{
    // Has to come before file_size, which throws for a path that does not exist.
    if (!fs::is_regular_file(path)) return "missing";
    if (fs::file_size(path) == 0) return "empty";
    std::string ext = path.extension().string();
    // Sixteen bytes cover the longest signature compared below, the eight of PNG.
    std::string head = content_test::readBytes(path).substr(0, 16);
    if (ext == ".plist") {
        auto index = plist::readMap(path.string());
        if (!index) return index.error();
        auto texture = index.value.find("texture");
        // The texture's name is resolved against the sheet's own folder, so each density must hold
        // its own copy.
        if (texture == index.value.end() ||
            !fs::is_regular_file(path.parent_path() / texture->second.asString()))
            return "its texture is missing";
        if (index.value.find("frames") == index.value.end()) return "not a sprite-sheet index (no frames)";
    } else if (ext == ".png" && !startsWith(head, "\x89PNG\r\n\x1a\n")) {
        return "not a PNG";
    } else if (ext == ".ogg" && !startsWith(head, "OggS")) {
        return "not an Ogg stream";
    } else if (ext == ".mp3" && !startsWith(head, "ID3") &&
               !(head.size() > 1 && uint8_t(head[0]) == 0xff && (uint8_t(head[1]) & 0xe0) == 0xe0)) {
        // Reached with neither an ID3 tag nor a frame sync, eleven set bits: 0xff 0xfb passes, as
        // 0xfb & 0xe0 is 0xe0.
        return "not an MP3 stream";
    } else if (ext == ".ttf" && !startsWith(head, std::string_view("\0\1\0\0", 4))) {
        // The magic starts with a zero byte, so its length is given; taken as a C string it would
        // be empty and match everything.
        return "not a TrueType font";
    } else if (ext == ".xml") {
        auto data = plist::readFile(path.string());
        if (!data) return data.error();
    }
    // Extensions not named above pass on being present and not empty.
    return "";
}

// Empty when the sheet index holds every frame; otherwise the names it lacks.
std::string checkFrames(const fs::path& sheet, const std::vector<std::string>& frames)
{
    auto index = plist::readMap(sheet.string());
    if (!index) return index.error();
    const engine::PropertyValue& held = engine::lookup(index.value, "frames");
    std::string missing;
    // If "frames" is not a map, each name is reported as lacking; the type is tested before asMap
    // is called.
    for (const std::string& frame : frames)
        if (held.getType() != engine::PropertyValue::Type::Map || !held.asMap().count(frame))
            missing += " " + frame;
    return missing.empty() ? "" : "lacks frames" + missing;
}

} // namespace

TEST(RequiredContentTest, every_named_file_is_built_into_both_densities)
{
    std::vector<Section> sections = readManifest();
    ASSERT_FALSE(sections.empty());
    std::string problems;
    std::string skipped;
    for (const Section& section : sections) {
        if (!fs::exists(fs::path(WEXMOOR_SOURCE_DIR) / "assets" / section.source)) {
            skipped += " " + section.name;
            continue;
        }
        const std::string framesOf = "frames ";
        // rfind from position 0 can match only at the start, which makes this a prefix test.
        if (section.name.rfind(framesOf, 0) == 0) {
            std::string sheet = section.name.substr(framesOf.size());
            for (const char* density : DENSITIES) {
                std::string why = checkFrames(contentRoot(density) / sheet, section.files);
                if (!why.empty()) problems += std::string("\n  ") + density + "/" + sheet + ": " + why;
            }
            continue;
        }
        for (const char* density : DENSITIES)
            for (const std::string& file : section.files) {
                std::string why = checkFile(contentRoot(density) / file);
                if (!why.empty()) problems += std::string("\n  ") + density + "/" + file + ": " + why;
            }
    }
    EXPECT_TRUE(problems.empty()) << "content missing or broken:" << problems;
    // Comes last because GTEST_SKIP returns from the test: problems in the sections that were
    // checked are reported first.
    if (!skipped.empty()) GTEST_SKIP() << "no sources yet for:" << skipped;
}

// The symbols the game prints as text, and the letters of its German and Spanish texts.
TEST(RequiredContentTest, the_font_has_the_game_symbols_and_its_languages_letters)
{
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    const char32_t needed[] = {
        U'∆', U'ƒ', U'•', U'≈', U'≥', U'√', U'¬', U'ø', U'«', U'»', U'∑', U'∏', U'≫', // symbols
        U'ä', U'ö', U'ü', U'ß', U'Ä', U'Ö', U'Ü',                                     // German
        U'ñ', U'Ñ', U'á', U'é', U'í', U'ó', U'ú', U'¿', U'¡',                         // Spanish
        U'0', U'9', U'%', U':', U'!', U'?',
    };
    for (const char* density : DENSITIES) {
        fs::path path = contentRoot(density) / "fonts/KomikaWexmoor.ttf";
        TTF_Font* font = TTF_OpenFont(path.c_str(), 30);
        // ASSERT leaves the test here, so the calls below never get a null font.
        ASSERT_NE(font, nullptr) << path << ": " << TTF_GetError();
        EXPECT_STREQ(TTF_FontFaceFamilyName(font), "Komika Wexmoor");
        for (char32_t c : needed) {
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, c)) << "U+" << std::hex << uint32_t(c);
            int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
            ASSERT_EQ(TTF_GlyphMetrics32(font, c, &minX, &maxX, &minY, &maxY, &advance), 0);
            // A font can list a character yet hold a blank glyph for it, so the ink's width is
            // checked too: minX 2 and maxX 14 give 12, a blank gives 0.
            EXPECT_GT(maxX - minX, 0) << "U+" << std::hex << uint32_t(c) << " draws nothing";
            EXPECT_GT(advance, 0) << "U+" << std::hex << uint32_t(c);
        }
        TTF_CloseFont(font);
    }
    TTF_Quit();
}
