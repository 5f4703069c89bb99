#include "engine/render/Image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cassert>
#include <cstring>
#include <fstream>
#include <utility>

namespace engine {

namespace {

void setError(std::string* error, std::string text)
{
    if (error) *error = std::move(text);
}

uint32_t bigEndian32(const unsigned char* p)
{
    // Each byte is widened before shifting, since a high first byte shifted by 24 would not fit an
    // int. Bytes 0, 0, 1, 0 give 256.
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// Pictures larger than this on a side, or in all, are refused: no GPU the game runs on
// takes them, and a broken header must not make us allocate gigabytes. The largest
// picture the game ships is a few megapixels.
constexpr int MAX_SIDE = 16384;
constexpr uint64_t MAX_PIXELS = uint64_t(4096) * 4096;

enum class Format { Png, Jpeg };

// Reads the format and pixel size from a file's first bytes, without decoding: PNG from
// its IHDR chunk, JPEG from its first frame header. Only these two formats are opened,
// so every picture's size is known before the decoder allocates anything.
bool readHeader(const std::string& path, Format& format, uint32_t& width, uint32_t& height,
                std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        setError(error, "cannot open image " + path);
        return false;
    }
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    size_t got = size_t(in.gcount());
    if (got == 0) {
        setError(error, "image " + path + " is an empty file");
        return false;
    }
    static const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (got >= 8 && std::memcmp(head, SIGNATURE, 8) == 0) {
        if (got < sizeof head || std::memcmp(head + 12, "IHDR", 4) != 0) {
            setError(error, "image " + path + " is a truncated PNG file (no header)");
            return false;
        }
        format = Format::Png;
        width = bigEndian32(head + 16);
        height = bigEndian32(head + 20);
        return true;
    }
    if (got >= 2 && head[0] == 0xff && head[1] == 0xd8) {
        // Walk the marker segments up to the first frame header (SOF0..SOF15 but DHT,
        // JPG and DAC); each segment says its own length, so the walk ends with the file.
        in.clear();
        in.seekg(2);
        for (;;) {
            unsigned char marker[4];
            in.read(reinterpret_cast<char*>(marker), 4);
            if (in.gcount() != 4 || marker[0] != 0xff) break;
            if (marker[1] == 0xff) { // fill byte
                in.seekg(-3, std::ios::cur);
                continue;
            }
            int length = marker[2] << 8 | marker[3];
            if (length < 2) break;
            unsigned char m = marker[1];
            if (m >= 0xc0 && m <= 0xcf && m != 0xc4 && m != 0xc8 && m != 0xcc) {
                unsigned char frame[5];
                in.read(reinterpret_cast<char*>(frame), 5);
                if (in.gcount() != 5) break;
                format = Format::Jpeg;
                height = uint32_t(frame[1]) << 8 | frame[2];
                width = uint32_t(frame[3]) << 8 | frame[4];
                return true;
            }
            if (m == 0xd9 || m == 0xda) break; // end of image or start of scan before any frame
            in.seekg(length - 2, std::ios::cur);
        }
        setError(error, "image " + path + " is a truncated JPEG file (no frame header)");
        return false;
    }
    setError(error, "image " + path + " is neither a PNG nor a JPEG file");
    return false;
}

bool checkSize(const std::string& path, uint32_t w, uint32_t h, std::string* error)
{
    if (w == 0 || h == 0 || w > uint32_t(MAX_SIDE) || h > uint32_t(MAX_SIDE) ||
        uint64_t(w) * h > MAX_PIXELS) {
        setError(error, "image " + path + " has an unusable size " + std::to_string(w) + "x" +
                            std::to_string(h) + " (at most " + std::to_string(MAX_SIDE) +
                            " pixels on a side and " + std::to_string(MAX_PIXELS) + " in all)");
        return false;
    }
    return true;
}

// Whether the file holds all of itself, without decoding: a PNG's chunks each fit in the
// file and the last is its end chunk; a JPEG ends with its end-of-image marker. A picture
// read only for its size is decoded when it is first shown, so a download cut short is
// found here, where the game can still refuse it with its name, and not as a blank sheet
// in the middle of play.
bool checkComplete(const std::string& path, Format format, std::string* error)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? std::streamoff(in.tellg()) : 0;
    if (format == Format::Jpeg) {
        unsigned char tail[2] = {};
        in.seekg(size - 2);
        if (size >= 4 && in.read(reinterpret_cast<char*>(tail), 2) && tail[0] == 0xff && tail[1] == 0xd9)
            return true;
        setError(error, "image " + path + " is a truncated JPEG file (no end-of-image marker)");
        return false;
    }
    std::streamoff at = 8; // past the signature
    for (;;) {
        unsigned char chunk[8];
        in.seekg(at);
        if (!in.read(reinterpret_cast<char*>(chunk), 8)) break;
        const std::streamoff end = at + 12 + std::streamoff(bigEndian32(chunk));
        if (end > size) break;
        if (std::memcmp(chunk + 4, "IEND", 4) == 0) return true;
        at = end;
    }
    setError(error, "image " + path + " is a truncated PNG file (it ends before its end chunk)");
    return false;
}

} // namespace

// Negative sides become 0, which makes an empty image. The pixel count relies on width_ and
// height_ being declared before pixels_, because members are initialised in declaration order.
Image::Image(int width, int height, Color4B fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(size_t(width_) * size_t(height_) * 4)
{
    fillRect(0, 0, width_, height_, fill);
}

Image::Image(const Image& other)
    : width_(other.width_), height_(other.height_),
      pixels_(other.getData(), other.getData() + other.getByteSize())
{
}

Image& Image::operator=(const Image& other)
{
    if (this != &other) *this = Image(other);
    return *this;
}

Image::Image(Image&& other) noexcept
    : width_(std::exchange(other.width_, 0)), height_(std::exchange(other.height_, 0)),
      pixels_(std::move(other.pixels_)), decoded_(std::move(other.decoded_)),
      decodedPixels_(std::exchange(other.decodedPixels_, nullptr))
{
    other.pixels_.clear();
}

Image& Image::operator=(Image&& other) noexcept
{
    if (this == &other) return *this;
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    pixels_ = std::move(other.pixels_);
    other.pixels_.clear();
    decoded_ = std::move(other.decoded_);
    decodedPixels_ = std::exchange(other.decodedPixels_, nullptr);
    return *this;
}

bool Image::load(const std::string& path, std::string* error)
{
    Format format;
    uint32_t headerWidth = 0, headerHeight = 0;
    if (!readHeader(path, format, headerWidth, headerHeight, error)) return false;
    if (!checkSize(path, headerWidth, headerHeight, error)) return false;
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        setError(error, "cannot open image " + path + ": " + SDL_GetError());
        return false;
    }
    SDL_Surface* loaded = format == Format::Png ? IMG_LoadPNG_RW(file) : IMG_LoadJPG_RW(file);
    SDL_RWclose(file);
    if (!loaded) {
        setError(error, "cannot read image " + path + ": " + IMG_GetError());
        return false;
    }
    if (uint32_t(loaded->w) != headerWidth || uint32_t(loaded->h) != headerHeight) {
        setError(error, "image " + path + " decodes to a size its header does not give");
        SDL_FreeSurface(loaded);
        return false;
    }
    // PNG files with alpha decode as RGBA already; others (JPEG, palettes, grey) are
    // converted once.
    SDL_Surface* rgba = loaded;
    if (loaded->format->format != SDL_PIXELFORMAT_RGBA32 || loaded->pitch != loaded->w * 4 ||
        SDL_MUSTLOCK(loaded)) {
        rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!rgba) {
            setError(error, "cannot convert image " + path + ": " + SDL_GetError());
            return false;
        }
    }
    if (rgba->pitch != rgba->w * 4 || SDL_MUSTLOCK(rgba)) {
        setError(error, "cannot convert image " + path + " to rows of whole pixels");
        SDL_FreeSurface(rgba);
        return false;
    }
    width_ = rgba->w;
    height_ = rgba->h;
    std::vector<uint8_t>().swap(pixels_);
    decodedPixels_ = static_cast<uint8_t*>(rgba->pixels);
    decoded_ = std::shared_ptr<void>(
        rgba, [](void* surface) { SDL_FreeSurface(static_cast<SDL_Surface*>(surface)); });
    return true;
}

bool Image::savePNG(const std::string& path, std::string* error) const
{
    if (isEmpty()) {
        setError(error, "cannot save an empty image as " + path);
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(getData()), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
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
    Format format;
    uint32_t w = 0, h = 0;
    if (!readHeader(path, format, w, h, error) || !checkSize(path, w, h, error) ||
        !checkComplete(path, format, error))
        return false;
    width = int(w);
    height = int(h);
    return true;
}

Color4B Image::getPixel(int x, int y) const
{
    assert(x >= 0 && y >= 0 && x < width_ && y < height_);
    const uint8_t* p = getData() + (size_t(y) * size_t(width_) + size_t(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Color4B c)
{
    assert(x >= 0 && y >= 0 && x < width_ && y < height_);
    uint8_t* p = getData() + (size_t(y) * size_t(width_) + size_t(x)) * 4;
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
    uint8_t* pixels = getData();
    for (int y = 0; y < height_ / 2; ++y)
        std::swap_ranges(pixels + size_t(y) * row, pixels + size_t(y + 1) * row,
                         pixels + size_t(height_ - 1 - y) * row);
}

} // namespace engine
