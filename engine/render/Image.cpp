#include "engine/render/Image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cassert>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

void setError(std::string* error, std::string text)
{
    if (error) *error = std::move(text);
}

uint32_t bigEndian32(const unsigned char* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// Pictures larger than this on a side are refused: no GPU the game runs on takes them,
// and a broken header must not make us allocate gigabytes.
constexpr int MAX_SIDE = 16384;

} // namespace

Image::Image(int width, int height, Color4B fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(size_t(width_) * size_t(height_) * 4)
{
    fillRect(0, 0, width_, height_, fill);
}

bool Image::load(const std::string& path, std::string* error)
{
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        setError(error, "cannot read image " + path + ": " + IMG_GetError());
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        setError(error, "cannot convert image " + path + ": " + SDL_GetError());
        return false;
    }
    if (rgba->w > MAX_SIDE || rgba->h > MAX_SIDE) {
        setError(error,
                 "image " + path + " is larger than " + std::to_string(MAX_SIDE) + " pixels on a side");
        SDL_FreeSurface(rgba);
        return false;
    }
    width_ = rgba->w;
    height_ = rgba->h;
    pixels_.resize(size_t(width_) * size_t(height_) * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < height_; ++y)
        std::memcpy(&pixels_[size_t(y) * size_t(width_) * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, size_t(width_) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

bool Image::savePNG(const std::string& path, std::string* error) const
{
    if (isEmpty()) {
        setError(error, "cannot save an empty image as " + path);
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(pixels_.data()), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        setError(error, std::string("cannot wrap image for saving: ") + SDL_GetError());
        return false;
    }
    int rc = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) {
        setError(error, "cannot write " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

bool Image::readSize(const std::string& path, int& width, int& height, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        setError(error, "cannot open image " + path);
        return false;
    }
    // Signature (8 bytes), then the IHDR chunk: length, type, width, height.
    unsigned char head[24];
    in.read(reinterpret_cast<char*>(head), sizeof head);
    static const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (in.gcount() == sizeof head && std::memcmp(head, SIGNATURE, 8) == 0 &&
        std::memcmp(head + 12, "IHDR", 4) == 0) {
        uint32_t w = bigEndian32(head + 16), h = bigEndian32(head + 20);
        if (w == 0 || h == 0 || w > uint32_t(MAX_SIDE) || h > uint32_t(MAX_SIDE)) {
            setError(error, "image " + path + " has an unusable size " + std::to_string(w) + "x" +
                                std::to_string(h));
            return false;
        }
        width = int(w);
        height = int(h);
        return true;
    }
    Image decoded;
    if (!decoded.load(path, error)) return false;
    width = decoded.width_;
    height = decoded.height_;
    return true;
}

Color4B Image::getPixel(int x, int y) const
{
    assert(x >= 0 && y >= 0 && x < width_ && y < height_);
    const uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Color4B c)
{
    assert(x >= 0 && y >= 0 && x < width_ && y < height_);
    uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Image::fillRect(int x, int y, int w, int h, Color4B c)
{
    int x0 = std::clamp(x, 0, width_), x1 = std::clamp(x + w, 0, width_);
    int y0 = std::clamp(y, 0, height_), y1 = std::clamp(y + h, 0, height_);
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx)
            setPixel(xx, yy, c);
}

void Image::flipVertically()
{
    size_t row = size_t(width_) * 4;
    for (int y = 0; y < height_ / 2; ++y)
        std::swap_ranges(pixels_.begin() + std::ptrdiff_t(size_t(y) * row),
                         pixels_.begin() + std::ptrdiff_t(size_t(y + 1) * row),
                         pixels_.begin() + std::ptrdiff_t(size_t(height_ - 1 - y) * row));
}

} // namespace engine
