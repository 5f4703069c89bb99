// The sprite-sheet packer (tools/atlas.py) and texture builder (tools/texture.py), checked on
// the fixture sources in tests/fixtures/content/, which the build runs through the same rules
// as the game's own art (assets/CMakeLists.txt). The index is read with the engine's reader,
// as the game will read it.

#include "ContentFiles.h"

#include "engine/io/PropertyList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

using content_test::DENSITIES;
using content_test::fixtureRoot;
using content_test::Picture;
using content_test::Rgba;
using engine::PropertyMap;
using engine::PropertyValue;
using Type = engine::PropertyValue::Type;
namespace fs = std::filesystem;
namespace plist = engine::plist;

namespace {

struct Frame {
    std::string name;
    int x, y, w, h;
    bool rotated;
    double offsetX, offsetY;
    int sourceW, sourceH;
};

struct Sheet {
    std::string texture;
    int width = 0, height = 0;
    std::vector<Frame> frames;
    const Frame* find(const std::string& name) const
    {
        for (const Frame& f : frames)
            if (f.name == name) return &f;
        return nullptr;
    }
};

// Reads an index strictly: every key of the documented format, with its documented type.
::testing::AssertionResult readSheet(const fs::path& path, Sheet& sheet)
{
    auto read = plist::readMap(path.string());
    if (!read) return ::testing::AssertionFailure() << read.error();
    const PropertyMap& root = read.value;
    auto typed = [](const PropertyMap& m, const char* key, Type type) {
        auto it = m.find(key);
        return it != m.end() && it->second.getType() == type;
    };
    if (!typed(root, "texture", Type::String) || !typed(root, "width", Type::Int) ||
        !typed(root, "height", Type::Int) || !typed(root, "frames", Type::Map) || root.size() != 4)
        return ::testing::AssertionFailure() << path << ": top level is not texture, width, height, frames";
    sheet.texture = root.at("texture").asString();
    sheet.width = root.at("width").asInt();
    sheet.height = root.at("height").asInt();
    for (const auto& [name, value] : root.at("frames").asMap()) {
        if (value.getType() != Type::Map) return ::testing::AssertionFailure() << name << " is not a dict";
        const PropertyMap& f = value.asMap();
        for (const char* key : {"x", "y", "w", "h", "sourceW", "sourceH"})
            if (!typed(f, key, Type::Int))
                return ::testing::AssertionFailure() << name << ": " << key << " missing or not an integer";
        for (const char* key : {"offsetX", "offsetY"})
            if (!typed(f, key, Type::Double))
                return ::testing::AssertionFailure() << name << ": " << key << " missing or not a real";
        if (!typed(f, "rotated", Type::Bool) || f.size() != 9)
            return ::testing::AssertionFailure() << name << ": keys are not the documented nine";
        sheet.frames.push_back({name, f.at("x").asInt(), f.at("y").asInt(), f.at("w").asInt(),
                                f.at("h").asInt(), f.at("rotated").asBool(), f.at("offsetX").asDouble(),
                                f.at("offsetY").asDouble(), f.at("sourceW").asInt(),
                                f.at("sourceH").asInt()});
    }
    return ::testing::AssertionSuccess();
}

fs::path fixtureSheet(const std::string& density, const std::string& sheet = "fixture-sheet")
{
    return fixtureRoot("first", density) / (sheet + ".plist");
}

} // namespace

TEST(AtlasTest, index_reads_back_with_the_engine_reader_in_the_documented_shape)
{
    for (const char* density : DENSITIES) {
        SCOPED_TRACE(density);
        Sheet sheet;
        ASSERT_TRUE(readSheet(fixtureSheet(density), sheet));
        EXPECT_EQ(sheet.texture, "fixture-sheet.png");
        std::set<std::string> names;
        for (const Frame& f : sheet.frames)
            names.insert(f.name);
        EXPECT_EQ(names, (std::set<std::string>{"corner", "empty", "full", "odd-0000", "odd-0001"}));

        Picture atlas(fixtureSheet(density).parent_path() / sheet.texture);
        ASSERT_TRUE(atlas.ok()) << IMG_GetError();
        EXPECT_EQ(atlas.width(), sheet.width);
        EXPECT_EQ(atlas.height(), sheet.height);
        EXPECT_LE(std::max(sheet.width, sheet.height), 4096);
    }
}

TEST(AtlasTest, a_sheet_in_a_nested_folder_is_named_by_its_path)
{
    for (const char* density : DENSITIES) {
        Sheet sheet;
        ASSERT_TRUE(readSheet(fixtureSheet(density, "menus/fixture-buttons"), sheet)) << density;
        EXPECT_EQ(sheet.texture, "fixture-buttons.png");
        ASSERT_EQ(sheet.frames.size(), 1u);
        EXPECT_EQ(sheet.frames[0].name, "button-on");
    }
}

// Trimming keeps a frame's untrimmed size and records where its pixels sat (y up), so a sprite
// made from it neither moves nor changes size. The fixtures are drawn on whole design units.
TEST(AtlasTest, trimmed_frames_keep_their_source_size_and_offset)
{
    struct Case {
        const char* density;
        const char* frame;
        int w, h;
        double offsetX, offsetY;
        int sourceW, sourceH;
    };
    const Case cases[] = {
        // A 20-unit square 4 units from the top-left corner of a 64-unit frame, plus 1 px margin.
        {"xxhdpi", "corner", 22, 22, -18.0, 18.0, 64, 64},
        {"hdpi", "corner", 12, 12, -9.0, 9.0, 32, 32},
        // Opaque to the edges: nothing to trim.
        {"xxhdpi", "full", 30, 20, 0.0, 0.0, 30, 20},
        {"hdpi", "full", 15, 10, 0.0, 0.0, 15, 10},
        // 45 x 31 units at half a pixel each: partial pixels round the size up.
        {"xxhdpi", "odd-0000", 41, 27, 0.0, 0.0, 45, 31},
        {"hdpi", "odd-0000", 23, 16, 0.0, 0.0, 23, 16},
        // Nothing visible: one transparent pixel stands for the frame, at its centre.
        {"xxhdpi", "empty", 1, 1, 0.5, -0.5, 16, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.density) + " " + c.frame);
        Sheet sheet;
        ASSERT_TRUE(readSheet(fixtureSheet(c.density), sheet));
        const Frame* f = sheet.find(c.frame);
        ASSERT_NE(f, nullptr);
        EXPECT_FALSE(f->rotated);
        EXPECT_EQ(f->w, c.w);
        EXPECT_EQ(f->h, c.h);
        EXPECT_DOUBLE_EQ(f->offsetX, c.offsetX);
        EXPECT_DOUBLE_EQ(f->offsetY, c.offsetY);
        EXPECT_EQ(f->sourceW, c.sourceW);
        EXPECT_EQ(f->sourceH, c.sourceH);
    }
}

// Each frame owns its rectangle plus a 1 px ring of extruded edge pixels; no two of these
// overlap, and all lie inside the atlas.
TEST(AtlasTest, frames_and_their_extruded_edges_lie_inside_the_atlas_and_apart)
{
    for (const char* density : DENSITIES) {
        SCOPED_TRACE(density);
        Sheet sheet;
        ASSERT_TRUE(readSheet(fixtureSheet(density), sheet));
        for (size_t i = 0; i < sheet.frames.size(); ++i) {
            const Frame& a = sheet.frames[i];
            EXPECT_GE(a.x - 1, 0) << a.name;
            EXPECT_GE(a.y - 1, 0) << a.name;
            EXPECT_LE(a.x + a.w + 1, sheet.width) << a.name;
            EXPECT_LE(a.y + a.h + 1, sheet.height) << a.name;
            for (size_t j = i + 1; j < sheet.frames.size(); ++j) {
                const Frame& b = sheet.frames[j];
                bool apart = a.x + a.w + 1 <= b.x - 1 || b.x + b.w + 1 <= a.x - 1 ||
                             a.y + a.h + 1 <= b.y - 1 || b.y + b.h + 1 <= a.y - 1;
                EXPECT_TRUE(apart) << a.name << " and " << b.name;
            }
        }
    }
}

TEST(AtlasTest, pixels_sit_where_the_index_says_with_edges_extruded)
{
    Sheet sheet;
    ASSERT_TRUE(readSheet(fixtureSheet("xxhdpi"), sheet));
    Picture atlas(fixtureSheet("xxhdpi").parent_path() / sheet.texture);
    ASSERT_TRUE(atlas.ok()) << IMG_GetError();
    const Rgba red{255, 0, 0, 255};
    const Rgba blue{0, 0, 255, 255};

    const Frame* corner = sheet.find("corner");
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(atlas.at(corner->x + corner->w / 2, corner->y + corner->h / 2), red);
    // The trim margin is transparent, but carries the colour next to it: no dark fringe when
    // the edge is filtered.
    Rgba margin = atlas.at(corner->x, corner->y + corner->h / 2);
    EXPECT_EQ(margin.a, 0);
    EXPECT_EQ(margin.r, 255);

    const Frame* full = sheet.find("full");
    ASSERT_NE(full, nullptr);
    for (int x = full->x - 1; x <= full->x + full->w; ++x) {
        EXPECT_EQ(atlas.at(x, full->y - 1), blue) << "top edge, x " << x;
        EXPECT_EQ(atlas.at(x, full->y + full->h), blue) << "bottom edge, x " << x;
    }
    for (int y = full->y - 1; y <= full->y + full->h; ++y) {
        EXPECT_EQ(atlas.at(full->x - 1, y), blue) << "left edge, y " << y;
        EXPECT_EQ(atlas.at(full->x + full->w, y), blue) << "right edge, y " << y;
    }
}

TEST(AtlasTest, the_same_sources_give_byte_identical_output)
{
    size_t compared = 0;
    for (const char* density : DENSITIES) {
        fs::path first = fixtureRoot("first", density);
        for (const auto& entry : fs::recursive_directory_iterator(first)) {
            if (!entry.is_regular_file()) continue;
            fs::path second = fixtureRoot("second", density) / fs::relative(entry.path(), first);
            ASSERT_TRUE(fs::exists(second)) << second;
            EXPECT_EQ(content_test::readBytes(entry.path()), content_test::readBytes(second)) << second;
            ++compared;
        }
    }
    EXPECT_GT(compared, 0u);
}

// Textures are rendered at exact whole-pixel sizes, so one that tiles in design units still
// tiles as pixels: no partial pixel at an edge.
TEST(AtlasTest, textures_have_exact_sizes_and_opaque_edges)
{
    struct Case {
        const char* density;
        const char* file;
        int size;
    };
    const Case cases[] = {
        {"xxhdpi", "fixture-textures/checker.png", 64},
        {"hdpi", "fixture-textures/checker.png", 32},
        {"xxhdpi", "fixture-textures/noise.png", 32},
        {"hdpi", "fixture-textures/noise.png", 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.density) + " " + c.file);
        Picture texture(fixtureRoot("first", c.density) / c.file);
        ASSERT_TRUE(texture.ok()) << IMG_GetError();
        EXPECT_EQ(texture.width(), c.size);
        EXPECT_EQ(texture.height(), c.size);
        for (int i = 0; i < c.size; ++i) {
            EXPECT_EQ(texture.at(i, 0).a, 255);
            EXPECT_EQ(texture.at(c.size - 1, i).a, 255);
        }
    }
    // The checker's quadrants meet exactly on a pixel boundary at both densities.
    Picture checker(fixtureRoot("first", "hdpi") / "fixture-textures/checker.png");
    ASSERT_TRUE(checker.ok());
    EXPECT_EQ(checker.at(15, 15), (Rgba{0x60, 0x80, 0xa0, 255}));
    EXPECT_EQ(checker.at(16, 15), (Rgba{0x20, 0x40, 0x60, 255}));
}
