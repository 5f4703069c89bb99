/*
 * Checks that Image keeps its pixels through a PNG round trip, a flip, a copy and a move, and that
 * bad files are turned away with a message that says why. The tests write small files into the
 * system's temporary directory, read them back through readSize() or load(), and remove them at
 * the end. readSize() is tested as the gatekeeper: it has to reject a file that is cut short or
 * claims too large a picture without the pixels being asked for.
 */
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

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
    // With three rows, the pixel set at row 2 moves to row 3 - 1 - 2 = 0 and keeps its column.
    loaded.flipVertically();
    EXPECT_EQ(loaded.getPixel(4, 0), Color4B(1, 2, 3, 128));
    std::filesystem::remove(path);
}

TEST(ImageTest, a_loaded_picture_copied_or_moved_keeps_pixels_of_its_own)
{
    // Two pixels of an RGB file without alpha, which the loader turns to RGBA, and the
    // same pixels saved as RGBA, which it keeps where they were decoded.
    const unsigned char RGB_PNG[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d,
                                     0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01,
                                     0x08, 0x02, 0x00, 0x00, 0x00, 0x7b, 0x40, 0xe8, 0xdd, 0x00, 0x00, 0x00,
                                     0x0f, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0xe0, 0x12, 0x91, 0x3b,
                                     0x91, 0x62, 0x04, 0x00, 0x04, 0x71, 0x01, 0x9b, 0xce, 0x4a, 0xed, 0xc5,
                                     0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    const auto dir = std::filesystem::temp_directory_path();
    const std::string rgbPath = (dir / "wexmoor-image-rgb.png").string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // load() opens the same path.
    std::ofstream(rgbPath, std::ios::binary).write(reinterpret_cast<const char*>(RGB_PNG), sizeof RGB_PNG);
    Image rgb;
    ASSERT_TRUE(rgb.load(rgbPath));
    const std::string rgbaPath = (dir / "wexmoor-image-rgba.png").string();
    // The second file is made from the first one's loaded pixels, so both must give the same two
    // colours in the loop below, though they reach memory by different routes.
    ASSERT_TRUE(rgb.savePNG(rgbaPath));
    for (const std::string& path : {rgbPath, rgbaPath}) {
        SCOPED_TRACE(path);
        Image loaded;
        ASSERT_TRUE(loaded.load(path));
        // Two pixels at four bytes each: the RGB file also has to end up as RGBA, with alpha
        // filled in as 255.
        ASSERT_EQ(loaded.getByteSize(), 2u * 4);
        EXPECT_EQ(loaded.getPixel(0, 0), Color4B(10, 20, 30, 255));
        EXPECT_EQ(loaded.getPixel(1, 0), Color4B(200, 100, 50, 255));

        Image copy = loaded;
        copy.setPixel(0, 0, {1, 1, 1, 1});
        EXPECT_EQ(loaded.getPixel(0, 0), Color4B(10, 20, 30, 255));
        // Different addresses show that the copy has a buffer of its own; with a shared one, the
        // setPixel() above would have changed the source too.
        EXPECT_NE(copy.getData(), loaded.getData());

        Image moved = std::move(loaded);
        EXPECT_EQ(moved.getPixel(1, 0), Color4B(200, 100, 50, 255));
        EXPECT_TRUE(loaded.isEmpty()); // NOLINT(bugprone-use-after-move): a moved-from picture is empty
        EXPECT_EQ(loaded.getByteSize(), 0u);
        // A moved-from picture must still accept an assignment. It takes the copy's pixels, so (0,
        // 0) is now the changed colour and not the one first loaded.
        loaded = copy;
        EXPECT_EQ(loaded.getPixel(0, 0), Color4B(1, 1, 1, 1));
    }
    std::filesystem::remove(rgbPath);
    std::filesystem::remove(rgbaPath);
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
    // The message has to name the claimed size, which shows that the file was refused for its
    // dimensions and not for ending after the header.
    EXPECT_NE(error.find("100000x1"), std::string::npos) << error;
    std::filesystem::remove(path);
}

// A picture read only for its size is decoded when first shown: a file cut short must be
// refused when its size is read, while the game can still name it.
TEST(ImageTest, a_picture_cut_short_is_refused_when_its_size_is_read)
{
    Image image(64, 64, {0, 0, 0, 0});
    // The channels step by 7, 13 and 1 per pixel and wrap at 256, so the picture is not one flat
    // colour.
    for (int i = 0; i < 64 * 64; ++i)
        image.setPixel(i % 64, i / 64, Color4B(uint8_t(i * 7), uint8_t(i * 13), uint8_t(i), 255));
    const std::string path = (std::filesystem::temp_directory_path() / "wexmoor-image-cut.png").string();
    ASSERT_TRUE(image.savePNG(path));
    const auto size = std::filesystem::file_size(path);
    // A PNG's closing IEND chunk is 12 bytes long, so size - 12 removes just that chunk and size -
    // 1 leaves it incomplete. The same file is shortened again on each turn, which is why the
    // lengths go from long to short: resize_file() would fill a longer one with zeros.
    for (std::uintmax_t keep : {size - 1, size - 12, size / 2, std::uintmax_t(40)}) {
        std::filesystem::resize_file(path, keep);
        int w = 0, h = 0;
        std::string error;
        EXPECT_FALSE(Image::readSize(path, w, h, &error)) << keep;
        EXPECT_NE(error.find("truncated PNG"), std::string::npos) << keep << ": " << error;
    }
    std::filesystem::remove(path);
}

// Creates or overwrites a file in the temporary directory and returns its path; the caller removes
// it. An empty vector gives a file of zero bytes. The stream closes within its statement, so the
// file is complete on return.
std::string writeFile(const std::string& name, const std::vector<unsigned char>& bytes)
{
    std::string path = (std::filesystem::temp_directory_path() / name).string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

// One file to be refused: reason is a piece of text that the error must contain, not the whole
// message.
struct BadImage {
    const char* name;
    std::vector<unsigned char> bytes;
    const char* reason;
};

// Each is refused from its first bytes, by load() as well as readSize(): nothing is decoded,
// so a header claiming 60000 × 60000 pixels allocates nothing.
TEST(ImageTest, a_broken_or_huge_file_is_refused_before_decoding)
{
    const std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                            0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    // Builds the start of a PNG from the shared prefix: size holds width and then height, four
    // bytes each with the high byte first, and nine fixed bytes finish the header chunk. No image
    // data follows.
    auto pngOf = [&](std::vector<unsigned char> size) {
        std::vector<unsigned char> bytes = png;
        bytes.insert(bytes.end(), size.begin(), size.end());
        for (unsigned char b : {8, 6, 0, 0, 0, 0, 0, 0, 0})
            bytes.push_back(b);
        return bytes;
    };
    const BadImage cases[] = {
        {"zero-byte.png", {}, "empty file"},
        {"truncated.png", png, "truncated PNG"},
        {"huge.png", pngOf({0, 0, 0xea, 0x60, 0, 0, 0xea, 0x60}), "60000x60000"},
        {"many-pixels.png", pngOf({0, 0, 0x3a, 0x98, 0, 0, 0x3a, 0x98}), "15000x15000"},
        {"zero-wide.png", pngOf({0, 0, 0, 0, 0, 0, 0, 1}), "0x1"},
        {"huge.jpg",
         {0xff, 0xd8, 0xff, 0xe0, 0, 4, 0, 0, 0xff, 0xc0, 0, 17, 8, 0xea, 0x60, 0xea, 0x60},
         "60000x60000"},
        {"truncated.jpg", {0xff, 0xd8, 0xff, 0xe0, 0, 200}, "truncated JPEG"},
        {"picture.bmp", {'B', 'M', 0, 0}, "neither a PNG nor a JPEG"},
    };
    for (const BadImage& bad : cases) {
        std::string path = writeFile(std::string("wexmoor-bad-") + bad.name, bad.bytes);
        int w = 0, h = 0;
        std::string error;
        EXPECT_FALSE(Image::readSize(path, w, h, &error)) << bad.name;
        EXPECT_NE(error.find(bad.reason), std::string::npos) << bad.name << ": " << error;
        Image image;
        // Cleared so that the text checked next can only come from load() and not from readSize()
        // above.
        error.clear();
        EXPECT_FALSE(image.load(path, &error)) << bad.name;
        EXPECT_NE(error.find(bad.reason), std::string::npos) << bad.name << ": " << error;
        EXPECT_TRUE(image.isEmpty());
        std::filesystem::remove(path);
    }
}

} // namespace
} // namespace engine
