/*
 * Makes an SDL window with an OpenGL ES 2.0 context and a renderer on it, and takes them down in
 * reverse. Creation tries the requested buffers first and a plainer set second, then makes the
 * context current, marks GL as available and builds the renderer, each step relying on the one
 * before. The half-built surface is owned from the start, so an early return runs the destructor,
 * which releases whatever exists by then. The other methods expect a surface that was created in
 * full.
 */
#include "engine/platform/GLSurface.h"

#include "engine/base/Diagnostics.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLRenderer.h"

#include <GLES2/gl2.h>
#include <SDL.h>

namespace engine {

namespace {

// SDL keeps these settings globally and reads them when a window and its context are made, so this
// must run before SDL_CreateWindow. The reset drops what an earlier attempt set.
void requestAttributes(const GLContextAttributes& a)
{
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.multisamplingCount > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, a.multisamplingCount > 0 ? a.multisamplingCount : 0);
}

} // namespace

std::unique_ptr<GLSurface> GLSurface::create(const Config& config, const GLContextAttributes& attributes,
                                             std::string& error)
{
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

    // A machine without the depth, stencil or sample buffers asked for can still draw
    // the game, which uses none of them for what it shows.
    GLContextAttributes plain = attributes;
    plain.depthBits = plain.stencilBits = plain.multisamplingCount = 0;
    const GLContextAttributes* tries[] = {&attributes, &plain};

    std::unique_ptr<GLSurface> surface(new GLSurface());
    std::string reason;
    for (const GLContextAttributes* attempt : tries) {
        // A request that already had no depth, stencil or samples would only be repeated, so the
        // first attempt's reason stands.
        if (attempt == &plain && plain == attributes) break;
        requestAttributes(*attempt);
        // The GL library stays loaded for the rest of the process: SDL would unload
        // the driver with the last GL window, and what the driver keeps in its globals
        // would then look leaked (and every new window would load it again). Loaded
        // after the attributes, which decide between GLX and EGL on X11.
        static bool libraryKept = false;
        // The flag stays false after a failed load, so the next attempt tries again.
        if (!libraryKept) libraryKept = SDL_GL_LoadLibrary(nullptr) == 0;
        surface->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                            SDL_WINDOWPOS_CENTERED, config.width, config.height, flags);
        if (!surface->window_) {
            reason = std::string("cannot make a window: ") + SDL_GetError();
            continue;
        }
        surface->context_ = SDL_GL_CreateContext(surface->window_);
        if (!surface->context_) {
            reason = std::string("cannot make an OpenGL ES 2.0 context: ") + SDL_GetError();
            // The window's pixel format is settled when it is made, so other buffers need a new
            // window. The null below keeps the destructor from destroying this one again.
            SDL_DestroyWindow(surface->window_);
            surface->window_ = nullptr;
            continue;
        }
        if (attempt == &plain)
            diagnostic("no %d-bit depth / %d-bit stencil buffer here; drawing without", attributes.depthBits,
                       attributes.stencilBits);
        break;
    }
    if (!surface->context_) {
        error = reason;
        return nullptr;
    }
    if (SDL_GL_MakeCurrent(surface->window_, surface->context_) != 0) {
        error = std::string("cannot make the OpenGL ES context current: ") + SDL_GetError();
        return nullptr;
    }
    GLContext::setAvailable(true);
    surface->renderer_ = GLRenderer::create(error);
    if (!surface->renderer_) return nullptr;
    surface->updateViewport();
    return surface;
}

GLSurface::~GLSurface()
{
    // Goes first, while the context that its GL objects belong to still exists.
    renderer_.reset();
    if (context_) {
        GLContext::setAvailable(false);
        SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
}

// In window coordinates, which on a high-density display can be fewer than the pixels: 640 here
// may be 1280 in getDrawableSize().
Size GLSurface::getWindowSize() const
{
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return Size(float(w), float(h));
}

Size GLSurface::getDrawableSize() const
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return Size(float(w), float(h));
}

// Works in pixels, not window coordinates, and has to be called again after the drawable changes
// size.
void GLSurface::updateViewport()
{
    Size d = getDrawableSize();
    renderer_->setViewport(int(d.width), int(d.height));
}

bool GLSurface::enableVsync()
{
    return SDL_GL_SetSwapInterval(1) == 0;
}

void GLSurface::swap()
{
    SDL_GL_SwapWindow(window_);
}

// Blocks until GL has carried out every command issued so far.
void GLSurface::finish()
{
    glFinish();
}

} // namespace engine
