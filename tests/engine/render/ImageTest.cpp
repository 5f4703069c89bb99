#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

TEST(ImageTest, saves_and_loads_the_same_pixels_and_reads_a_size_from_the_header)
{
    Image image(5, 3, {0, 0, 0, 0});
    image.setPixel(0, 0, {255, 0, 0, 255});
    image.setPixel(4, 2, {1, 2, 3, 128});
    std::string path = (std::filesystem::temp_directory_path() / "wexmoor-image-round-trip.png").string();
    ASSERT_TRUE(image.savePNG(path));
    int w = 0, h = 0;
    ASSERT_TRUE(Image::readSize(path, w, h));
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 3);
    Image loaded;
    ASSERT_TRUE(loaded.load(path));
    ASSERT_EQ(loaded.getWidth(), 5);
    ASSERT_EQ(loaded.getHeight(), 3);
    EXPECT_EQ(loaded.getPixel(0, 0), Color4B(255, 0, 0, 255));
    EXPECT_EQ(loaded.getPixel(4, 2), Color4B(1, 2, 3, 128));
    loaded.flipVertically();
    EXPECT_EQ(loaded.getPixel(4, 0), Color4B(1, 2, 3, 128));
    std::filesystem::remove(path);
}

TEST(ImageTest, a_header_claiming_a_huge_picture_is_refused)
{
    // A PNG signature and an IHDR chunk claiming 100000 × 1 pixels.
    const unsigned char header[] = {0x89, 'P', 'N', 'G',  '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D',
                                    'R',  0,   1,   0x86, 0xa0, 0,    0,    0,    1, 8, 6, 0,  0,   0};
    std::string path = (std::filesystem::temp_directory_path() / "wexmoor-image-huge.png").string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(header), sizeof header);
    int w = 0, h = 0;
    std::string error;
    EXPECT_FALSE(Image::readSize(path, w, h, &error));
    EXPECT_NE(error.find("100000x1"), std::string::npos) << error;
    std::filesystem::remove(path);
}

} // namespace
} // namespace engine
