/*
 * Covers textures made from files, images and coverage data, and the cache that shares them by
 * name, all without a graphics context. Sizes and kept pixels are therefore what can be checked,
 * along with the error text of a failed load. The content scale comes from the shared director,
 * which is why the fixture puts it back after each test.
 */
#include "engine/render/Texture.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "support/GLTestContext.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

using wexmoor::test::ScopedAssetRoot;

const std::string FIXTURES = std::string(WEXMOOR_FIXTURES) + "/render";

class TextureTest : public ::testing::Test {
protected:
    void TearDown() override { Director::getInstance()->setContentScaleFactor(1); }
};

TEST_F(TextureTest, without_a_context_a_file_texture_knows_its_size_and_holds_no_pixels)
{
    std::string error;
    RefPtr<Texture> texture = Texture::createWithFile(FIXTURES + "/tile.png", &error);
    ASSERT_TRUE(texture) << error;
    EXPECT_EQ(texture->getPixelsWide(), 16);
    EXPECT_EQ(texture->getPixelsHigh(), 16);
    // A file texture keeps only its size here, unlike one made from an image, whose pixels stay
    // readable.
    EXPECT_TRUE(texture->getImage().isEmpty());
    EXPECT_EQ(texture->getGLName(), 0u);
    EXPECT_EQ(texture->getPath(), FIXTURES + "/tile.png");
}

TEST_F(TextureTest, content_size_is_pixels_over_the_content_scale)
{
    RefPtr<Texture> texture = Texture::createWithFile(FIXTURES + "/dash.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->getContentSize(), Size(8, 16));
    // The same texture gives a new size, so the division happens on each request: 8 × 16 pixels
    // over 2 is 4 × 8.
    Director::getInstance()->setContentScaleFactor(2);
    EXPECT_EQ(texture->getContentSize(), Size(4, 8));
}

TEST_F(TextureTest, a_missing_or_broken_file_gives_no_texture_and_says_why)
{
    std::filesystem::path notAnImage =
        std::filesystem::temp_directory_path() / "wexmoor-texture-not-an-image.png";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // load is tried.
    std::ofstream(notAnImage) << "plain text";
    for (std::string path : {FIXTURES + "/no-such.png", notAnImage.string()}) {
        std::string error;
        EXPECT_FALSE(Texture::createWithFile(path, &error)) << path;
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
    std::filesystem::remove(notAnImage);
}

TEST_F(TextureTest, pixels_are_kept_and_a_sub_rectangle_can_be_replaced)
{
    Image image(4, 3, {10, 20, 30, 40});
    RefPtr<Texture> texture = Texture::createWithImage(image);
    ASSERT_TRUE(texture);
    // Four RGBA pixels, row by row: the third one lands at (1, 2), the start of the patch's second
    // row.
    const uint8_t patch[2 * 2 * 4] = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4};
    texture->updateSubImage(1, 1, 2, 2, patch);
    const Image& kept = texture->getImage();
    EXPECT_EQ(kept.getPixel(1, 1), Color4B(1, 1, 1, 1));
    EXPECT_EQ(kept.getPixel(2, 1), Color4B(2, 2, 2, 2));
    EXPECT_EQ(kept.getPixel(1, 2), Color4B(3, 3, 3, 3));
    EXPECT_EQ(kept.getPixel(2, 2), Color4B(4, 4, 4, 4));
    // The corners and the pixel just above the patch must keep the fill colour, which catches a
    // wrong offset or row length.
    for (auto [x, y] : {std::pair{0, 0}, {3, 0}, {0, 2}, {3, 2}, {1, 0}})
        EXPECT_EQ(kept.getPixel(x, y), Color4B(10, 20, 30, 40)) << x << ", " << y;

    EXPECT_FALSE(Texture::createWithImage(Image()));
    EXPECT_FALSE(Texture::createWithPixels(nullptr, 4, 4));
}

TEST_F(TextureTest, a_coverage_texture_keeps_the_alpha_of_white_pixels)
{
    RefPtr<Texture> texture = Texture::createWithCoverage(4, 3);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->getPixelsWide(), 4);
    EXPECT_TRUE(texture->getImage().isEmpty());
    // The patch still has four bytes per pixel although only the alpha varies. Pixels never
    // written read back as white with alpha 0, whereas a position outside the picture gives all
    // zeros.
    const uint8_t patch[2 * 1 * 4] = {255, 255, 255, 7, 255, 255, 255, 200};
    texture->updateSubImage(2, 1, 2, 1, patch);
    EXPECT_EQ(texture->getKeptPixel(2, 1), Color4B(255, 255, 255, 7));
    EXPECT_EQ(texture->getKeptPixel(3, 1), Color4B(255, 255, 255, 200));
    EXPECT_EQ(texture->getKeptPixel(1, 1), Color4B(255, 255, 255, 0));
    EXPECT_EQ(texture->getKeptPixel(4, 1), Color4B(0, 0, 0, 0)) << "outside the picture";
    EXPECT_FALSE(Texture::createWithCoverage(0, 3));
}

TEST_F(TextureTest, the_cache_loads_a_name_once_and_drops_only_unused_textures)
{
    ScopedAssetRoot assets(FIXTURES);
    TextureCache& cache = TextureCache::getInstance();
    RefPtr<Texture> tile = cache.addImage("tile.png");
    ASSERT_TRUE(tile);
    EXPECT_EQ(cache.addImage("tile.png"), tile);
    // Nothing here holds on to this texture, so the later sweep may drop it, while the tile
    // survives through its reference.
    ASSERT_TRUE(cache.addImage("dash.png"));
    EXPECT_EQ(cache.getTextureCount(), 2u);

    std::string error;
    EXPECT_FALSE(cache.addImage("missing.png", &error));
    EXPECT_NE(error.find("missing.png"), std::string::npos);
    // This path leads back to the existing tile, so the refusal comes from the name leaving the
    // root and not from a missing file.
    EXPECT_FALSE(cache.addImage("../render/tile.png", &error)) << "names stay inside the asset root";

    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureForKey("tile.png"), tile.get());
    EXPECT_FALSE(cache.getTextureForKey("dash.png"));
    // Removing by texture takes it out of the cache even though it is still held.
    cache.removeTexture(tile);
    EXPECT_EQ(cache.getTextureCount(), 0u);
    EXPECT_EQ(tile->getPixelsWide(), 16); // the holder's reference keeps it
}

} // namespace
} // namespace engine
