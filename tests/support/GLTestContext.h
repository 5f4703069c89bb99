#pragma once

// An offscreen GLES2 context for tests and benchmarks that draw real frames, and the
// comparison of a frame with a reference picture. Header-only, so any test program or
// benchmark can include it without build changes.
//
// The context comes from SDL's offscreen video driver (EGL, Mesa's software rasteriser
// here), which needs no display: SDL_VIDEODRIVER=offscreen, which TestMain sets.

#include "engine/render/GLContext.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

#include <SDL2/SDL.h>

#include "support/Sanitizers.h"

#if defined(WEXMOOR_TEST_ASAN)
#include <sanitizer/lsan_interface.h>
#define WEXMOOR_LSAN_DISABLE() __lsan_disable()
#define WEXMOOR_LSAN_ENABLE() __lsan_enable()
#else
#define WEXMOOR_LSAN_DISABLE() (void)0
#define WEXMOOR_LSAN_ENABLE() (void)0
#endif

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace wexmoor::test {

// A hidden window of w × h pixels with a current GLES2 context, a GLRenderer on it, and
// the director's view set so that one design unit is one pixel (content scale 1). The
// view and the context are put back on destruction.
class GLTestContext {
public:
    GLTestContext(int width, int height) : width_(width), height_(height)
    {
        engine::Director* director = engine::Director::getInstance();
        savedFrame_ = director->getFrameSize();
        savedDesign_ = director->getDesignResolutionSize();
        savedScale_ = director->getContentScaleFactor();
        // Mesa keeps some of what it allocates for a display, a context and the
        // first draws until the process ends, out of the leak checker's sight, and
        // its stacks cannot be unwound to name it for a suppression. So the checker
        // looks away while a context lives: allocations of this thread in that time
        // count as no leak. The engine code drawn here is leak-checked by the tests
        // that run it without a context.
        WEXMOOR_LSAN_DISABLE();
        if (!setUp()) return;
        director->setFrameSize(engine::Size(float(width), float(height)));
        director->setDesignResolutionSize(engine::Size(float(width), float(height)));
        director->setContentScaleFactor(1);
    }

    ~GLTestContext()
    {
        renderer_.reset();
        engine::GLContext::setAvailable(false);
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        WEXMOOR_LSAN_ENABLE();
        // Video stays initialised for the rest of the process: starting it again for
        // every test would cost a driver load each time.
        engine::Director* director = engine::Director::getInstance();
        director->setFrameSize(savedFrame_);
        director->setDesignResolutionSize(savedDesign_);
        director->setContentScaleFactor(savedScale_);
    }

    GLTestContext(const GLTestContext&) = delete;
    GLTestContext& operator=(const GLTestContext&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }
    engine::GLRenderer& renderer() { return *renderer_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // One frame of `root` (visited with the identity transform) and its pixels.
    engine::Image drawFrame(engine::Node& root)
    {
        renderer_->beginFrame();
        root.visit(*renderer_, engine::AffineTransform::identity());
        renderer_->endFrame();
        return renderer_->readPixels();
    }

    void swap() { SDL_GL_SwapWindow(window_); }

private:
    bool setUp()
    {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error_ = std::string("SDL video: ") + SDL_GetError();
            return false;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
        window_ =
            SDL_CreateWindow("wexmoor test", 0, 0, width_, height_, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_) {
            error_ = std::string("window: ") + SDL_GetError();
            return false;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            error_ = std::string("GLES2 context: ") + SDL_GetError();
            return false;
        }
        SDL_GL_MakeCurrent(window_, context_);
        engine::GLContext::setAvailable(true);
        renderer_ = engine::GLRenderer::create(error_);
        if (!renderer_) return false;
        int dw = 0, dh = 0;
        SDL_GL_GetDrawableSize(window_, &dw, &dh);
        renderer_->setViewport(dw, dh);
        return true;
    }

    int width_, height_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<engine::GLRenderer> renderer_;
    std::string error_;
    engine::Size savedFrame_, savedDesign_;
    float savedScale_ = 1;
};

// How far a frame is from its reference.
struct ImageDifference {
    bool matches = false;
    std::string message;
};

// Compares `actual` with the reference picture `referencePath`. Pixels differ when any
// channel differs by more than `tolerance`; the images match when at most
// `maxDifferingFraction` of the pixels differ. On a mismatch the frame is written to
// `outputDir`/<name>.png (and a picture of the differing pixels to <name>-diff.png)
// for a look. With WEXMOOR_UPDATE_REFERENCES=1 in the environment the frame becomes
// the new reference instead and the comparison passes.
inline ImageDifference compareWithReference(const engine::Image& actual, const std::string& referencePath,
                                            const std::string& outputDir, int tolerance = 2,
                                            double maxDifferingFraction = 0.002)
{
    namespace fs = std::filesystem;
    std::string name = fs::path(referencePath).stem().string();
    const char* update = std::getenv("WEXMOOR_UPDATE_REFERENCES");
    if (update && std::string(update) == "1") {
        std::string error;
        if (!actual.savePNG(referencePath, &error)) return {false, error};
        return {true, "reference " + referencePath + " written"};
    }

    auto keepActual = [&](const engine::Image* diff) {
        std::error_code ec;
        fs::create_directories(outputDir, ec);
        std::string path = (fs::path(outputDir) / (name + ".png")).string();
        (void)actual.savePNG(path);
        if (diff) (void)diff->savePNG((fs::path(outputDir) / (name + "-diff.png")).string());
        return path;
    };

    engine::Image reference;
    std::string error;
    if (!reference.load(referencePath, &error))
        return {false, error + " (frame kept as " + keepActual(nullptr) +
                           "; run with WEXMOOR_UPDATE_REFERENCES=1 to make it the reference)"};
    if (reference.getWidth() != actual.getWidth() || reference.getHeight() != actual.getHeight())
        return {false,
                "size " + std::to_string(actual.getWidth()) + "x" + std::to_string(actual.getHeight()) +
                    " differs from the reference's " + std::to_string(reference.getWidth()) + "x" +
                    std::to_string(reference.getHeight()) + " (frame kept as " + keepActual(nullptr) + ")"};

    engine::Image diff(actual.getWidth(), actual.getHeight(), {0, 0, 0, 255});
    size_t differing = 0;
    int worst = 0;
    for (int y = 0; y < actual.getHeight(); ++y)
        for (int x = 0; x < actual.getWidth(); ++x) {
            engine::Color4B a = actual.getPixel(x, y), r = reference.getPixel(x, y);
            int d = std::max(
                {std::abs(a.r - r.r), std::abs(a.g - r.g), std::abs(a.b - r.b), std::abs(a.a - r.a)});
            worst = std::max(worst, d);
            if (d > tolerance) {
                ++differing;
                diff.setPixel(x, y, {255, 0, 255, 255});
            }
        }
    double fraction = double(differing) / double(size_t(actual.getWidth()) * size_t(actual.getHeight()));
    if (fraction <= maxDifferingFraction) return {true, ""};
    return {false, std::to_string(differing) + " pixels differ from " + referencePath +
                       " (largest channel step " + std::to_string(worst) + "); frame kept as " +
                       keepActual(&diff)};
}

} // namespace wexmoor::test

#include "engine/io/Files.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace wexmoor::test {

// Points the process-wide file search at a fixture folder for the life of the object,
// and empties the sprite-frame and texture caches when it ends (their textures may
// belong to a GL context that is about to go).
class ScopedAssetRoot {
public:
    explicit ScopedAssetRoot(const std::string& root)
        : savedRoot_(engine::Files::getInstance().getAssetRoot()),
          savedSearchPath_(engine::Files::getInstance().getSearchPath())
    {
        engine::Files::getInstance().setAssetRoot(root);
        engine::Files::getInstance().setSearchPath("");
    }
    ~ScopedAssetRoot()
    {
        engine::SpriteFrameCache::getInstance().removeAllSpriteFrames();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::Files::getInstance().setAssetRoot(savedRoot_);
        engine::Files::getInstance().setSearchPath(savedSearchPath_);
    }
    ScopedAssetRoot(const ScopedAssetRoot&) = delete;
    ScopedAssetRoot& operator=(const ScopedAssetRoot&) = delete;

private:
    std::string savedRoot_;
    std::string savedSearchPath_;
};

} // namespace wexmoor::test
