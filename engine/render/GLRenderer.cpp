#include "engine/render/GLRenderer.h"

#include "engine/render/GLContext.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <type_traits>

namespace engine {

static_assert(std::is_trivially_copyable_v<Vertex> && std::is_trivially_copyable_v<Quad>);

namespace {

GLenum glFactor(BlendFactor f)
{
    switch (f) {
    case BlendFactor::ZERO: return GL_ZERO;
    case BlendFactor::ONE: return GL_ONE;
    case BlendFactor::SRC_COLOR: return GL_SRC_COLOR;
    case BlendFactor::ONE_MINUS_SRC_COLOR: return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::SRC_ALPHA: return GL_SRC_ALPHA;
    case BlendFactor::ONE_MINUS_SRC_ALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DST_COLOR: return GL_DST_COLOR;
    case BlendFactor::ONE_MINUS_DST_COLOR: return GL_ONE_MINUS_DST_COLOR;
    case BlendFactor::DST_ALPHA: return GL_DST_ALPHA;
    case BlendFactor::ONE_MINUS_DST_ALPHA: return GL_ONE_MINUS_DST_ALPHA;
    }
    return GL_ONE;
}

const char* glErrorName(GLenum e)
{
    switch (e) {
    case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
    case GL_INVALID_FRAMEBUFFER_OPERATION: return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
    default: return "unknown GL error";
    }
}

} // namespace

std::unique_ptr<GLRenderer> GLRenderer::create(std::string& error)
{
    if (!GLContext::isAvailable()) {
        error = "GL renderer: no GL context";
        return nullptr;
    }
    std::unique_ptr<GLRenderer> renderer(new GLRenderer);
    if (!renderer->setUp(error)) return nullptr;
    return renderer;
}

bool GLRenderer::setUp(std::string& error)
{
    textureShader_ = Shader::create("position-texture-colour", Shader::POSITION_TEXTURE_COLOR_VERTEX,
                                    Shader::POSITION_TEXTURE_COLOR_FRAGMENT, error);
    if (!textureShader_) return false;
    colorShader_ = Shader::create("position-colour", Shader::POSITION_COLOR_VERTEX, Shader::POSITION_COLOR_FRAGMENT,
                                  error);
    if (!colorShader_) return false;

    generation_ = GLContext::getGeneration();
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    vertices_.resize(MAX_VERTICES);
    indices_.resize(MAX_INDICES);
    invalidateStateCache();
    std::string glError = checkError("setting up the renderer");
    if (!glError.empty()) {
        error = glError;
        return false;
    }
    return true;
}

GLRenderer::~GLRenderer()
{
    if (GLContext::isAvailable() && generation_ == GLContext::getGeneration()) {
        glDeleteBuffers(1, &vertexBuffer_);
        glDeleteBuffers(1, &indexBuffer_);
    }
}

void GLRenderer::setViewport(int pixelsWide, int pixelsHigh)
{
    viewportWidth_ = std::max(pixelsWide, 0);
    viewportHeight_ = std::max(pixelsHigh, 0);
}

const Shader* GLRenderer::getShader(BuiltinShader which) const
{
    return which == BuiltinShader::POSITION_TEXTURE_COLOR ? textureShader_.get() : colorShader_.get();
}

void GLRenderer::invalidateStateCache()
{
    currentShader_ = nullptr;
    blendKnown_ = false;
    buffersBound_ = false;
    Texture::invalidateBindingCache();
}

void GLRenderer::updateProjection()
{
    Size visible = Director::getInstance()->getVisibleSize();
    if (visible.width <= 0 || visible.height <= 0) visible = Size(1, 1);
    if (visible == projectedSize_) return;
    projectedSize_ = visible;
    // Orthographic: (0, 0) → (−1, −1), (visible width, visible height) → (1, 1).
    std::fill(std::begin(projection_), std::end(projection_), 0.f);
    projection_[0] = 2.f / visible.width;
    projection_[5] = 2.f / visible.height;
    projection_[10] = -1.f;
    projection_[12] = -1.f;
    projection_[13] = -1.f;
    projection_[15] = 1.f;
    ++projectionVersion_;
}

void GLRenderer::beginFrame()
{
    Renderer::beginFrame();
    vertexCount_ = indexCount_ = 0;
    updateProjection();
    int w = viewportWidth_, h = viewportHeight_;
    if (w == 0 || h == 0) {
        Size frame = Director::getInstance()->getFrameSize();
        w = int(frame.width);
        h = int(frame.height);
    }
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glClearColor(clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GLRenderer::endFrame()
{
    flush();
    last_ = current_;
}

void GLRenderer::beginBatch(const BatchKey& key, size_t vertices, size_t indices)
{
    if (!(key == key_)) {
        flush();
        key_ = key;
    }
    if (vertexCount_ + vertices > MAX_VERTICES || indexCount_ + indices > MAX_INDICES) flush();
}

void GLRenderer::drawQuads(const Texture* texture, BlendFunc blend, const Quad* quads, size_t count,
                           const Shader* shader)
{
    current_.quads += unsigned(count);
    current_.vertices += unsigned(count * 4);
    const BatchKey key{texture, blend, shader};
    while (count > 0) {
        beginBatch(key, 4, 6);
        size_t room = std::min((MAX_VERTICES - vertexCount_) / 4, (MAX_INDICES - indexCount_) / 6);
        size_t n = std::min(count, room);
        std::memcpy(static_cast<void*>(&vertices_[vertexCount_]), quads, n * sizeof(Quad));
        uint16_t* out = &indices_[indexCount_];
        for (size_t i = 0; i < n; ++i) {
            auto base = uint16_t(vertexCount_ + i * 4);
            out[0] = base;          // tl
            out[1] = base + 1;      // bl
            out[2] = base + 2;      // tr
            out[3] = base + 2;      // tr
            out[4] = base + 1;      // bl
            out[5] = base + 3;      // br
            out += 6;
        }
        vertexCount_ += n * 4;
        indexCount_ += n * 6;
        quads += n;
        count -= n;
    }
}

void GLRenderer::drawTriangles(const Texture* texture, BlendFunc blend, const Vertex* vertices, size_t vertexCount,
                               const uint16_t* indices, size_t indexCount, const Shader* shader)
{
    if (vertexCount == 0 || indexCount < 3) return;
    if (vertexCount > MAX_VERTICES || indexCount > MAX_INDICES) {
        std::fprintf(stderr, "wexmoor: %zu vertices and %zu indices in one submission: more than a batch holds\n",
                     vertexCount, indexCount);
        return;
    }
    current_.vertices += unsigned(vertexCount);
    beginBatch({texture, blend, shader}, vertexCount, indexCount);
    std::memcpy(static_cast<void*>(&vertices_[vertexCount_]), vertices, vertexCount * sizeof(Vertex));
    uint16_t* out = &indices_[indexCount_];
    for (size_t i = 0; i < indexCount; ++i) {
        assert(indices[i] < vertexCount);
        out[i] = uint16_t(vertexCount_ + indices[i]);
    }
    vertexCount_ += vertexCount;
    indexCount_ += indexCount;
}

void GLRenderer::drawTriangleStrip(const Texture* texture, BlendFunc blend, const Vertex* vertices, size_t count,
                                   const Shader* shader)
{
    if (count < 3) return;
    current_.vertices += unsigned(count);
    const BatchKey key{texture, blend, shader};
    // A strip too long for the room left goes out in pieces that share their two
    // boundary vertices, so the seam leaves no gap.
    size_t start = 0;
    while (start + 2 < count) {
        beginBatch(key, 3, 3);
        size_t room = std::min(MAX_VERTICES - vertexCount_, (MAX_INDICES - indexCount_) / 3 + 2);
        size_t n = std::min(count - start, room);
        std::memcpy(static_cast<void*>(&vertices_[vertexCount_]), vertices + start, n * sizeof(Vertex));
        uint16_t* out = &indices_[indexCount_];
        for (size_t i = 0; i + 2 < n; ++i) {
            auto base = uint16_t(vertexCount_ + i);
            out[0] = base;
            out[1] = base + 1;
            out[2] = base + 2;
            out += 3;
        }
        vertexCount_ += n;
        indexCount_ += (n - 2) * 3;
        start += n - 2;
    }
}

void GLRenderer::addCustomCommand(const std::function<void(Renderer&, const AffineTransform&)>& command,
                                  const AffineTransform& transform)
{
    flush();
    command(*this, transform);
    // The command may have drawn with its own GL calls; what it queued here stays
    // batched and goes out with whatever follows it.
    invalidateStateCache();
}

void GLRenderer::applyClip(const Rect* world)
{
    if (!world) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // World → pixels as the projection maps them: the visible area onto the viewport.
    Size visible = Director::getInstance()->getVisibleSize();
    int w = viewportWidth_, h = viewportHeight_;
    if (w == 0 || h == 0) {
        Size frame = Director::getInstance()->getFrameSize();
        w = int(frame.width);
        h = int(frame.height);
    }
    float sx = visible.width > 0 ? w / visible.width : 1, sy = visible.height > 0 ? h / visible.height : 1;
    // Whole pixels that the rectangle touches, so an edge never loses a partial column.
    auto x0 = GLint(std::floor(world->getMinX() * sx)), y0 = GLint(std::floor(world->getMinY() * sy));
    auto x1 = GLint(std::ceil(world->getMaxX() * sx)), y1 = GLint(std::ceil(world->getMaxY() * sy));
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

void GLRenderer::useShader(const Shader& shader)
{
    if (currentShader_ != &shader) {
        glUseProgram(shader.getProgram());
        currentShader_ = &shader;
    }
    if (shader.projectionVersion != projectionVersion_) {
        if (shader.getProjectionLocation() >= 0)
            glUniformMatrix4fv(shader.getProjectionLocation(), 1, GL_FALSE, projection_);
        shader.projectionVersion = projectionVersion_;
    }
}

void GLRenderer::applyBlend(BlendFunc blend)
{
    if (blendKnown_ && blend == currentBlend_) return;
    glBlendFunc(glFactor(blend.src), glFactor(blend.dst));
    currentBlend_ = blend;
    blendKnown_ = true;
}

void GLRenderer::bindBuffers()
{
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    if (buffersBound_) return;
    glEnableVertexAttribArray(Shader::POSITION);
    glEnableVertexAttribArray(Shader::COLOR);
    glEnableVertexAttribArray(Shader::TEX_COORD);
    glVertexAttribPointer(Shader::POSITION, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, pos)));
    glVertexAttribPointer(Shader::COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glVertexAttribPointer(Shader::TEX_COORD, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    buffersBound_ = true;
}

void GLRenderer::flush()
{
    Renderer::flush();
    if (indexCount_ == 0) {
        vertexCount_ = 0;
        return;
    }
    const Shader* shader = key_.shader ? key_.shader : key_.texture ? textureShader_.get() : colorShader_.get();
    useShader(*shader);
    if (key_.texture) key_.texture->bind();
    applyBlend(key_.blend);
    bindBuffers();
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexCount_ * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indexCount_ * sizeof(uint16_t)), indices_.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, GLsizei(indexCount_), GL_UNSIGNED_SHORT, nullptr);
    ++current_.drawCalls;
    vertexCount_ = indexCount_ = 0;
}

Image GLRenderer::readPixels(bool opaque)
{
    flush();
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    Image image(viewport[2], viewport[3]);
    if (image.isEmpty()) return image;
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(viewport[0], viewport[1], viewport[2], viewport[3], GL_RGBA, GL_UNSIGNED_BYTE, image.getData());
    // GL reads from the bottom row up.
    image.flipVertically();
    if (opaque)
        for (size_t i = 3; i < image.getByteSize(); i += 4) image.getData()[i] = 255;
    return image;
}

bool GLRenderer::saveScreenshot(const std::string& path, std::string* error)
{
    return readPixels().savePNG(path, error);
}

void GLRenderer::finish()
{
    flush();
    glFinish();
}

std::string GLRenderer::checkError(const char* where)
{
    GLenum e = glGetError();
    if (e == GL_NO_ERROR) return {};
    std::string text = std::string(glErrorName(e)) + " " + where;
    while (glGetError() != GL_NO_ERROR) {
    }
    return text;
}

} // namespace engine
