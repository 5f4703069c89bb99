#pragma once

#include "engine/base/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A picture in memory: width × height pixels of 8-bit RGBA, rows from the top of the
// picture down, alpha not premultiplied. Loaded from and saved to image files through
// SDL_image; textures are made from it and the renderer's frame read-back returns one.
class Image {
public:
    Image() = default;
    Image(int width, int height, Color4B fill = {0, 0, 0, 0});
    // A copy has pixels of its own, wherever the original's lie.
    Image(const Image& other);
    Image& operator=(const Image& other);
    // A moved-from picture is empty.
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;

    // Replaces the picture with the file's (PNG or JPEG; the size in the header is checked
    // before anything is decoded). On failure the
    // picture is left as it was and `error`, when given, says why.
    [[nodiscard]] bool load(const std::string& path, std::string* error = nullptr);
    [[nodiscard]] bool savePNG(const std::string& path, std::string* error = nullptr) const;

    // The pixel size of a PNG or JPEG file from its header, without decoding it; false
    // for a size no picture of the game may have, or a file cut short.
    [[nodiscard]] static bool readSize(const std::string& path, int& width, int& height,
                                       std::string* error = nullptr);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    bool isEmpty() const { return width_ == 0 || height_ == 0; }
    const uint8_t* getData() const { return decoded_ ? decodedPixels_ : pixels_.data(); }
    uint8_t* getData() { return decoded_ ? decodedPixels_ : pixels_.data(); }
    size_t getByteSize() const { return size_t(width_) * size_t(height_) * 4; }

    Color4B getPixel(int x, int y) const;
    void setPixel(int x, int y, Color4B c);
    void fillRect(int x, int y, int w, int h, Color4B c);
    void flipVertically();

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    // A loaded picture stays where the decoder wrote it, in rows of exactly width × 4
    // bytes: a sheet of several megabytes is not copied once more, nor held twice while
    // it is. `decoded_` owns that memory; `pixels_` is then empty.
    std::shared_ptr<void> decoded_;
    uint8_t* decodedPixels_ = nullptr;
};

} // namespace engine
