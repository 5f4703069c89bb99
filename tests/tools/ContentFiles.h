#pragma once

// Helpers for the tests of the content pipeline: where the build put its output, and the
// pixels of a built PNG.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace content_test {

inline const char* const DENSITIES[] = {"hdpi", "xxhdpi"};

// The game's content as built: <build>/assets/<density>/.
inline std::filesystem::path contentRoot(const std::string& density)
{
    return std::filesystem::path(WEXMOOR_BUILD_DIR) / "assets" / density;
}

// The fixture sheets and textures, built twice by the same rules (first/ and second/).
inline std::filesystem::path fixtureRoot(const std::string& run, const std::string& density)
{
    return std::filesystem::path(WEXMOOR_BUILD_DIR) / "test-content" / run / density;
}

inline std::string readBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Rgba {
    uint8_t r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

// A decoded image in RGBA, rows from the top, as the PNG stores it.
class Picture {
public:
    explicit Picture(const std::filesystem::path& path)
    {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (loaded) {
            surface_.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
            SDL_FreeSurface(loaded);
        }
    }
    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    Rgba at(int x, int y) const
    {
        const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
        const uint8_t* p = row + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

private:
    struct Free {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    std::unique_ptr<SDL_Surface, Free> surface_;
};

} // namespace content_test
