/*
 * Exercises the sprite frame cache by loading property-list sheets and then looking at the frames,
 * the list of loaded sheets and the texture cache. Some sheets come from the fixtures; others are
 * put together as text by the string helpers and written into a temporary folder next to a copy of
 * the atlas picture. A scoped asset root points at the folder in use, and sheets are named
 * relative to it. Both caches are shared singletons, so the exact counts checked here hold only if
 * they start out empty.
 */
#include "engine/render/SpriteFrameCache.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "support/GLTestContext.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;
using wexmoor::test::ScopedAssetRoot;

const std::string FIXTURES = std::string(WEXMOOR_FIXTURES) + "/render";

// A scratch asset root holding a copy of the fixture atlas picture, for indexes
// written by the test.
class ScratchRoot {
public:
    // The folder name joins the running test's name and the process id, so tests running in
    // parallel processes do not share a folder. It can only be built while a test is running,
    // because current_test_info() is null otherwise.
    ScratchRoot()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::temp_directory_path() /
                (std::string("wexmoor-") + info->name() + "-" + std::to_string(getpid()));
        // A leftover folder must go first: copy_file without options throws when the target
        // already exists.
        fs::remove_all(path_);
        fs::create_directories(path_ / "sheets");
        fs::copy_file(FIXTURES + "/atlas.png", path_ / "sheets" / "atlas.png");
    }
    ~ScratchRoot()
    {
        // The overload taking an error code does not throw on a file system error; an exception
        // leaving a destructor would end the process.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string root() const { return path_.string(); }
    // The only subfolder that exists is "sheets", and a stream does not create folders, so any
    // other prefix in the name would silently write nothing. The temporary stream closes at the
    // end of the statement, which puts the text on disk before the sheet is loaded.
    void write(const std::string& name, const std::string& text) const
    {
        std::ofstream(path_ / name) << text;
    }

private:
    fs::path path_;
};

// Both strings go in without XML escaping, so a name must not contain markup characters.
std::string frameXml(const std::string& name, const std::string& keys)
{
    return "<key>" + name + "</key><dict>" + keys + "</dict>";
}

// The keys of one frame. A negative untrimmed size means "same as the trimmed size", while zero is
// written as it stands. The exact spelling matters, since the broken-index cases search this text
// for whole key and value pairs.
std::string frameKeys(int x, int y, int w, int h, bool rotated = false, int sourceW = -1, int sourceH = -1)
{
    auto i = [](const char* k, int v) {
        return std::string("<key>") + k + "</key><integer>" + std::to_string(v) + "</integer>";
    };
    return i("x", x) + i("y", y) + i("w", w) + i("h", h) + "<key>rotated</key>" +
           (rotated ? "<true/>" : "<false/>") +
           "<key>offsetX</key><real>0</real><key>offsetY</key><real>0</real>" +
           i("sourceW", sourceW < 0 ? w : sourceW) + i("sourceH", sourceH < 0 ? h : sourceH);
}

// Swaps the first match only. If nothing matches, the test is marked as failed and the text comes
// back unchanged, so a case whose search text has gone stale cannot pass unnoticed.
std::string replaced(std::string text, const std::string& what, const std::string& with)
{
    size_t at = text.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    if (at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

// The default size is that of the atlas picture; a sheet stating another size is refused. The
// texture name is relative to the sheet's own folder.
std::string sheetXml(const std::string& frames, const std::string& texture = "atlas.png", int width = 64,
                     int height = 64)
{
    return "<plist version=\"1.0\"><dict><key>texture</key><string>" + texture +
           "</string><key>width</key><integer>" + std::to_string(width) +
           "</integer><key>height</key><integer>" + std::to_string(height) +
           "</integer><key>frames</key><dict>" + frames + "</dict></dict></plist>";
}

class SpriteFrameCacheTest : public ::testing::Test {
protected:
    // The content scale lives in the shared director and would carry over into later tests in this
    // process.
    void TearDown() override { Director::getInstance()->setContentScaleFactor(1); }
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
};

TEST_F(SpriteFrameCacheTest, loads_every_frame_of_a_sheet_without_a_gl_context)
{
    ScopedAssetRoot assets(FIXTURES);
    // The call returns an error when it fails, so a false result means the sheet was loaded.
    ASSERT_FALSE(cache.tryAddSpriteFramesWithFile("atlas.plist"));
    EXPECT_TRUE(cache.isSpriteFramesWithFileLoaded("atlas.plist"));
    EXPECT_EQ(cache.getSpriteFrameCount(), 5u);

    SpriteFrame* rotated = cache.getSpriteFrameByName("wide-rotated");
    ASSERT_TRUE(rotated);
    EXPECT_TRUE(rotated->isRotated());
    // The size is the one before turning: 48 + 24 would pass the 64 pixel edge, while the turned
    // frame takes 12 across and 24 down.
    EXPECT_EQ(rotated->getRectInPixels(), Rect(48, 2, 24, 12));
    ASSERT_TRUE(rotated->getTexture());
    EXPECT_EQ(rotated->getTexture()->getPixelsWide(), 64);
    EXPECT_EQ(rotated->getTexture()->getGLName(), 0u);
    EXPECT_EQ(rotated->getTexture(), TextureCache::getInstance().getTextureForKey("atlas.png"));

    SpriteFrame* trimmed = cache.getSpriteFrameByName("trimmed");
    ASSERT_TRUE(trimmed);
    EXPECT_EQ(trimmed->getOffsetInPixels(), Vec2(8, 8));
    EXPECT_EQ(trimmed->getOriginalSizeInPixels(), Size(32, 32));
    // Changing the scale after loading shows that frames keep pixels and convert when asked: 32 /
    // 2 gives 16, and 8 / 2 gives 4.
    Director::getInstance()->setContentScaleFactor(2);
    EXPECT_EQ(trimmed->getOriginalSize(), Size(16, 16));
    EXPECT_EQ(trimmed->getOffset(), Vec2(4, 4));
    EXPECT_EQ(trimmed->getRect(), Rect(1, 15, 4, 4));

    EXPECT_EQ(cache.getSpriteFrameByName("no-such-frame"), nullptr);
}

TEST_F(SpriteFrameCacheTest, a_sheet_in_a_folder_finds_its_texture_beside_it)
{
    ScratchRoot scratch;
    scratch.write("sheets/menu.plist", sheetXml(frameXml("button", frameKeys(2, 2, 16, 16))));
    ScopedAssetRoot assets(scratch.root());
    ASSERT_FALSE(cache.tryAddSpriteFramesWithFile("sheets/menu.plist"));
    // The key is the sheet's folder joined with the texture name written in the index.
    EXPECT_TRUE(TextureCache::getInstance().getTextureForKey("sheets/atlas.png"));
    EXPECT_TRUE(cache.getSpriteFrameByName("button"));
}

TEST_F(SpriteFrameCacheTest, a_broken_index_names_the_key_and_adds_nothing)
{
    // The key is the dotted path to the offending entry, such as frames.a.w. An empty key or
    // reason part means that this detail is not checked.
    struct Case {
        const char* what;
        std::string text;
        std::string key;
        std::string reasonPart;
    };
    // The bounds cases work against a 64 pixel wide picture. At x 60 a width of 8 ends at 68. At x
    // 50 a width of 8 would fit, but turned the height of 20 runs across and ends at 70. With x 8
    // and width 2147483647 the sum does not fit a 32-bit int, so a plain x + w comparison could
    // wrap and let the frame through.
    const std::vector<Case> cases = {
        {"not a property list", "<plist><dict><key>texture</key></dict>", "", ""},
        {"no texture", "<plist version=\"1.0\"><dict><key>width</key><integer>64</integer></dict></plist>",
         "texture", "missing"},
        {"texture file missing", sheetXml("", "nothing.png"), "texture", "nothing.png"},
        {"size unlike the texture's", sheetXml("", "atlas.png", 128, 64), "width", "64x64"},
        {"frames not a dict",
         "<plist "
         "version=\"1.0\"><dict><key>texture</key><string>atlas.png</string><key>width</key><integer>64"
         "</integer><key>height</key><integer>64</integer><key>frames</key><string>x</string></dict></plist>",
         "frames", "not a dict"},
        {"width as text",
         sheetXml(frameXml("a", replaced(frameKeys(0, 0, 8, 8), "<key>w</key><integer>8</integer>",
                                         "<key>w</key><string>8</string>"))),
         "frames.a.w", "not an integer"},
        {"missing untrimmed height",
         sheetXml(
             frameXml("a", replaced(frameKeys(0, 0, 8, 8), "<key>sourceH</key><integer>8</integer>", ""))),
         "frames.a.sourceH", "missing"},
        {"outside the texture", sheetXml(frameXml("a", frameKeys(60, 0, 8, 8))), "frames.a.x", "outside"},
        {"outside once turned", sheetXml(frameXml("a", frameKeys(50, 0, 8, 20, true))), "frames.a.x",
         "outside"},
        {"empty frame", sheetXml(frameXml("a", frameKeys(0, 0, 0, 8))), "frames.a.w", "empty"},
        {"size that would wrap around", sheetXml(frameXml("a", frameKeys(8, 0, 2147483647, 8))), "frames.a.x",
         "outside"},
        {"huge untrimmed size", sheetXml(frameXml("a", frameKeys(0, 0, 8, 8, false, 2147483647, 8))),
         "frames.a.sourceW", "larger"},
        {"offset far out",
         sheetXml(frameXml("a", replaced(frameKeys(0, 0, 8, 8), "<key>offsetX</key><real>0</real>",
                                         "<key>offsetX</key><real>1e300</real>"))),
         "frames.a.offsetX", "finite"},
        {"untrimmed smaller than trimmed", sheetXml(frameXml("a", frameKeys(0, 0, 8, 8, false, 4, 8))),
         "frames.a.sourceW", "smaller"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh folder. The asset root is declared after it and so is destroyed
        // first, before the folder is deleted.
        ScratchRoot scratch;
        scratch.write("sheets/broken.plist", c.text);
        ScopedAssetRoot assets(scratch.root());
        auto error = cache.tryAddSpriteFramesWithFile("sheets/broken.plist");
        // The checks below dereference the error, so the test must stop here if there is none.
        ASSERT_TRUE(error);
        EXPECT_FALSE(error->reason.empty());
        if (!c.key.empty()) {
            EXPECT_EQ(error->key, c.key) << error->reason;
        }
        if (!c.reasonPart.empty()) {
            EXPECT_NE(error->reason.find(c.reasonPart), std::string::npos) << error->reason;
        }
        // Loading is all or nothing. The picture itself is fine in most cases, so the zero texture
        // count shows that a refused index leaves no texture behind either.
        EXPECT_FALSE(cache.isSpriteFramesWithFileLoaded("sheets/broken.plist"));
        EXPECT_EQ(cache.getSpriteFrameCount(), 0u);
        EXPECT_EQ(TextureCache::getInstance().getTextureCount(), 0u);
    }
}

TEST_F(SpriteFrameCacheTest, a_duplicate_key_in_a_frame_is_refused_by_the_reader)
{
    ScratchRoot scratch;
    // The frame already has an x from frameKeys, so the appended pair makes a second one.
    scratch.write("sheets/twice.plist",
                  sheetXml(frameXml("a", frameKeys(0, 0, 8, 8) + "<key>x</key><integer>1</integer>")));
    ScopedAssetRoot assets(scratch.root());
    EXPECT_TRUE(cache.tryAddSpriteFramesWithFile("sheets/twice.plist"));
}

TEST_F(SpriteFrameCacheTest, a_missing_sheet_is_a_fatal_data_error)
{
    ScopedAssetRoot assets(FIXTURES);
    // The call runs in a child process that has to exit with code 2 and print a matching message;
    // this process carries on.
    EXPECT_EXIT(cache.addSpriteFramesWithFile("missing.plist"), ::testing::ExitedWithCode(2),
                "data error in .*missing.plist");
}

TEST_F(SpriteFrameCacheTest, removing_a_sheet_removes_exactly_the_frames_it_still_provides)
{
    ScratchRoot scratch;
    // Both sheets define "shared", at x 0 here and at x 16 in the second, so the x value tells
    // which sheet a frame came from.
    scratch.write("sheets/one.plist", sheetXml(frameXml("shared", frameKeys(0, 0, 8, 8)) +
                                               frameXml("only-one", frameKeys(8, 0, 8, 8))));
    scratch.write("sheets/two.plist", sheetXml(frameXml("shared", frameKeys(16, 0, 8, 8)) +
                                               frameXml("only-two", frameKeys(24, 0, 8, 8))));
    ScopedAssetRoot assets(scratch.root());
    ASSERT_FALSE(cache.tryAddSpriteFramesWithFile("sheets/one.plist"));
    ASSERT_FALSE(cache.tryAddSpriteFramesWithFile("sheets/two.plist"));
    // The later sheet's frame wins.
    EXPECT_EQ(cache.getSpriteFrameByName("shared")->getRectInPixels().origin.x, 16);

    // "shared" now belongs to the second sheet, so removing the first one by its list of names
    // alone would wrongly take it away.
    cache.removeSpriteFramesFromFile("sheets/one.plist");
    EXPECT_FALSE(cache.getSpriteFrameByName("only-one"));
    ASSERT_TRUE(cache.getSpriteFrameByName("shared"));
    EXPECT_EQ(cache.getSpriteFrameByName("shared")->getRectInPixels().origin.x, 16);
    EXPECT_TRUE(cache.getSpriteFrameByName("only-two"));

    cache.removeSpriteFramesFromFile("sheets/two.plist");
    EXPECT_EQ(cache.getSpriteFrameCount(), 0u);
    // Removing what is not loaded is harmless.
    cache.removeSpriteFramesFromFile("sheets/two.plist");
}

TEST_F(SpriteFrameCacheTest, a_removed_sheet_lets_go_of_its_texture_unless_a_sprite_still_shows_it)
{
    ScopedAssetRoot assets(FIXTURES);
    ASSERT_FALSE(cache.tryAddSpriteFramesWithFile("atlas.plist"));
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName("quadrants");
    ASSERT_TRUE(sprite);
    // The sprite still holds the texture, so removing the sheet must leave it in the texture
    // cache.
    cache.removeSpriteFramesFromFile("atlas.plist");
    EXPECT_TRUE(TextureCache::getInstance().getTextureForKey("atlas.png"));
    EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 64); // still drawable

    // Once the sprite is gone the texture has no outside holder, and the sweep can drop it.
    sprite.reset();
    TextureCache::getInstance().removeUnusedTextures();
    EXPECT_FALSE(TextureCache::getInstance().getTextureForKey("atlas.png"));

    // With no sprite this time, removing the sheet is enough to drop the texture, without a
    // separate sweep.
    ASSERT_FALSE(cache.tryAddSpriteFramesWithFile("atlas.plist"));
    cache.removeSpriteFramesFromFile("atlas.plist");
    EXPECT_FALSE(TextureCache::getInstance().getTextureForKey("atlas.png"));
}

} // namespace
} // namespace engine
