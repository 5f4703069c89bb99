#include "engine/render/GLRenderer.h"

#include "engine/base/Diagnostics.h"
#include "engine/render/GLContext.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <type_traits>

namespace engine {

// Vertices and quads are copied into the batch with memcpy, which is defined only for trivially
// copyable types.
static_assert(std::is_trivially_copyable_v<Vertex> && std::is_trivially_copyable_v<Quad>);

namespace {

GLenum glFactor(BlendFactor f)
{
    switch (f) {
    case BlendFactor::ZERO:
        return GL_ZERO;
    case BlendFactor::ONE:
        return GL_ONE;
    case BlendFactor::SRC_COLOR:
        return GL_SRC_COLOR;
    case BlendFactor::ONE_MINUS_SRC_COLOR:
        return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::SRC_ALPHA:
        return GL_SRC_ALPHA;
    case BlendFactor::ONE_MINUS_SRC_ALPHA:
        return GL_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DST_COLOR:
        return GL_DST_COLOR;
    case BlendFactor::ONE_MINUS_DST_COLOR:
        return GL_ONE_MINUS_DST_COLOR;
    case BlendFactor::DST_ALPHA:
        return GL_DST_ALPHA;
    case BlendFactor::ONE_MINUS_DST_ALPHA:
        return GL_ONE_MINUS_DST_ALPHA;
    }
    return GL_ONE;
}

// The textured program's fragment stage without the colour multiply, for batches whose
// colour is opaque white throughout. Full precision where the stage has it, as the
// engine's other programs: a software rasteriser keeps its fast path for it.
const char* const TEXTURE_ONLY_FRAGMENT = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
uniform highp sampler2D u_texture;
#else
precision mediump float;
uniform sampler2D u_texture;
#endif
varying vec2 v_texCoord;
void main()
{
    gl_FragColor = texture2D(u_texture, v_texCoord);
}
)";

// Packs the colour's bytes into one integer so that a single comparison covers all channels. The
// byte order does not matter, as both sides of the comparison are packed the same way.
uint32_t packed(Color4B c)
{
    uint32_t v;
    std::memcpy(&v, &c, sizeof v);
    return v;
}

const uint32_t OPAQUE_WHITE = packed(Color4B::WHITE);

// Triangles (tl, bl, tr) and (tr, bl, br) of each quad.
constexpr int QUAD_CORNERS[6] = {0, 1, 2, 2, 1, 3};

// Writes `count` vertices into `out`, each as `convert(i)` makes it of vertex i: one for
// one, or with `sixPerQuad` the quads they make as two triangles each (QUAD_CORNERS).
template <class Out, class Convert>
const void* writeVertices(Out* out, size_t count, bool sixPerQuad, Convert convert)
{
    if (!sixPerQuad) {
        for (size_t i = 0; i < count; ++i)
            out[i] = convert(i);
        return out;
    }
    for (size_t q = 0; q < count; q += 4)
        for (int corner = 0; corner < 6; ++corner)
            out[q / 4 * 6 + size_t(corner)] = convert(q + size_t(QUAD_CORNERS[corner]));
    return out;
}

// A texture coordinate in [0, 1] as a normalised 16-bit integer (colour-only vertices,
// whose coordinates nothing samples, clamped into range).
uint16_t unitShort(float t)
{
    return uint16_t(std::lround(std::clamp(t, 0.f, 1.f) * 65535.f));
}

// The textured program's stages taking the texture from one of four units, chosen per
// vertex (the slot is the same for every vertex of a primitive), or none (slot 4, white).
const char* const MULTI_TEXTURE_VERTEX = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
attribute float a_slot;
uniform mat4 u_projection;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
varying mediump float v_slot;
void main()
{
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
    v_slot = a_slot;
}
)";

const char* const MULTI_TEXTURE_FRAGMENT = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
uniform sampler2D u_texture1;
uniform sampler2D u_texture2;
uniform sampler2D u_texture3;
varying vec4 v_color;
varying vec2 v_texCoord;
varying float v_slot;
void main()
{
    vec4 texel = vec4(1.0);
    if (v_slot < 0.5)
        texel = texture2D(u_texture, v_texCoord);
    else if (v_slot < 1.5)
        texel = texture2D(u_texture1, v_texCoord);
    else if (v_slot < 2.5)
        texel = texture2D(u_texture2, v_texCoord);
    else if (v_slot < 3.5)
        texel = texture2D(u_texture3, v_texCoord);
    gl_FragColor = v_color * texel;
}
)";

GLRenderer::PackedVertex packedVertex(const Vertex& v)
{
    return {v.pos.x, v.pos.y, unitShort(v.uv.x), unitShort(v.uv.y), v.color};
}

GLRenderer::SlottedVertex slottedVertex(const Vertex& v, uint8_t slot)
{
    return {v.pos.x, v.pos.y, unitShort(v.uv.x), unitShort(v.uv.y), v.color, slot, {}};
}

// Whether a software rasteriser draws for this context (one that fills upright quads on
// a fast path of its own, given draws it need not split).
bool softwareRasteriser()
{
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!name) return false;
    const std::string renderer = name;
    return renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos ||
           renderer.find("SwiftShader") != std::string::npos;
}

// Whether cutting the quad (tl, bl, tr, br) along its sides draws exactly its part
// inside the cut: it is upright, one colour, and its texture coordinates are affine
// over it (as a sprite's are), so both triangles interpolate one plane.
bool cuttable(const Vertex* v)
{
    // The comparisons are exact, so a quad that misses by a rounding error is sent uncut and left
    // to GL's clipping. Coordinates are affine when the two diagonals have equal sums: tl + br =
    // bl + tr.
    return v[0].pos.x == v[1].pos.x && v[2].pos.x == v[3].pos.x && v[0].pos.y == v[2].pos.y &&
           v[1].pos.y == v[3].pos.y && v[0].color == v[1].color && v[0].color == v[2].color &&
           v[0].color == v[3].color && v[0].uv.x + v[3].uv.x == v[1].uv.x + v[2].uv.x &&
           v[0].uv.y + v[3].uv.y == v[1].uv.y + v[2].uv.y;
}

// Moves the ends a and b of one side of an upright quad, which runs along `axis`, into
// [lo, hi], with their texture coordinates at the same fractions of the side. An end
// already inside keeps its coordinates exactly.
void cutSide(Vertex& a, Vertex& b, float Vec2::*axis, float lo, float hi)
{
    const float pa = a.pos.*axis, pb = b.pos.*axis;
    // A side of no length has no fractions, and the division below would be by zero.
    if (pa == pb) return;
    // The original ends are copied first because moving a must not change the fractions used for
    // b. On a side from 0 to 100 with u from 0 to 1, cut to [20, 80], a gets u 0.2 and b gets u
    // 0.8.
    const Vec2 ua = a.uv, ub = b.uv;
    auto move = [&](Vertex& end, float p) {
        float to = std::clamp(p, lo, hi);
        if (to == p) return;
        float t = (to - pa) / (pb - pa);
        end.uv = Vec2(ua.x + (ub.x - ua.x) * t, ua.y + (ub.y - ua.y) * t);
        end.pos.*axis = to;
    };
    move(a, pa);
    move(b, pb);
}

const char* glErrorName(GLenum e)
{
    switch (e) {
    case GL_INVALID_ENUM:
        return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE:
        return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION:
        return "GL_INVALID_OPERATION";
    case GL_INVALID_FRAMEBUFFER_OPERATION:
        return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case GL_OUT_OF_MEMORY:
        return "GL_OUT_OF_MEMORY";
    default:
        return "unknown GL error";
    }
}

} // namespace

// On failure the error is filled in, and the partly built renderer is destroyed as the pointer
// goes out of scope.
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
    textureOnlyShader_ = Shader::create("position-texture", Shader::POSITION_TEXTURE_COLOR_VERTEX,
                                        TEXTURE_ONLY_FRAGMENT, error);
    if (!textureOnlyShader_) return false;
    colorShader_ = Shader::create("position-colour", Shader::POSITION_COLOR_VERTEX,
                                  Shader::POSITION_COLOR_FRAGMENT, error);
    if (!colorShader_) return false;
    multiTextureShader_ =
        Shader::create("position-textures-colour", MULTI_TEXTURE_VERTEX, MULTI_TEXTURE_FRAGMENT, error);
    if (!multiTextureShader_) return false;
    static_assert(MAX_BATCH_TEXTURES <= Texture::MAX_UNITS);
    glUseProgram(multiTextureShader_->getProgram());
    const char* const samplers[] = {"u_texture1", "u_texture2", "u_texture3"};
    for (int unit = 1; unit < 4; ++unit)
        glUniform1i(multiTextureShader_->getUniformLocation(samplers[unit - 1]), unit);
    glUseProgram(0);

    generation_ = GLContext::getGeneration();
    softwareRasteriser_ = softwareRasteriser();
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glGenBuffers(1, &quadIndexBuffer_);
    vertices_.allocate(MAX_VERTICES);
    slots_.allocate(MAX_VERTICES);
    indices_.allocate(MAX_INDICES);
    expanded_.allocate(MAX_VERTICES);
    expandedSlots_.allocate(MAX_VERTICES);
    // Room for six vertices a quad (the unindexed form).
    packed_.allocate(MAX_VERTICES / 4 * 6);
    slotted_.allocate(MAX_VERTICES / 4 * 6);
    if (softwareRasteriser_) wide_.allocate(MAX_VERTICES / 4 * 6);
    if (!vertices_.data() || !slots_.data() || !indices_.data() || !expanded_.data() ||
        !expandedSlots_.data() || !packed_.data() || !slotted_.data() ||
        (softwareRasteriser_ && !wide_.data())) {
        error = "GL renderer: no memory for the batch buffers";
        return false;
    }
    // Every quad batch draws with these indices: (tl, bl, tr), (tr, bl, br) of quad after
    // quad, for as many quads as a batch holds.
    std::vector<uint16_t> quadIndices(MAX_VERTICES / 4 * 6);
    for (size_t quad = 0; quad < MAX_VERTICES / 4; ++quad)
        for (int corner = 0; corner < 6; ++corner)
            quadIndices[quad * 6 + size_t(corner)] = uint16_t(quad * 4 + size_t(QUAD_CORNERS[corner]));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(quadIndices.size() * sizeof(uint16_t)),
                 quadIndices.data(), GL_STATIC_DRAW);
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
        glDeleteBuffers(1, &quadIndexBuffer_);
    }
}

// Negative sizes become 0, and a 0 in either direction makes beginFrame() and applyClip() use the
// Director's frame size instead.
void GLRenderer::setViewport(int pixelsWide, int pixelsHigh)
{
    viewportWidth_ = std::max(pixelsWide, 0);
    viewportHeight_ = std::max(pixelsHigh, 0);
}

const Shader* GLRenderer::getShader(BuiltinShader which) const
{
    // Any value other than POSITION_TEXTURE_COLOR gives the colour program. The texture-only
    // variant is an internal choice of flush() and is not handed out.
    return which == BuiltinShader::POSITION_TEXTURE_COLOR ? textureShader_.get() : colorShader_.get();
}

void GLRenderer::invalidateStateCache()
{
    currentShader_ = nullptr;
    blendKnown_ = false;
    arrayBufferBound_ = false;
    boundElements_ = 0;
    layout_ = Layout::UNKNOWN;
    Texture::invalidateBindingCache();
}

void GLRenderer::updateProjection()
{
    Rect view = Director::getInstance()->getViewRect();
    if (view.size.width <= 0 || view.size.height <= 0) view = Rect(0, 0, 1, 1);
    if (view == projectedRect_) return;
    projectedRect_ = view;
    // Orthographic: the view's lower-left corner → (−1, −1), its upper-right → (1, 1).
    std::fill(std::begin(projection_), std::end(projection_), 0.f);
    projection_[0] = 2.f / view.size.width;
    projection_[5] = 2.f / view.size.height;
    projection_[10] = -1.f;
    projection_[12] = -1.f - 2.f * view.getMinX() / view.size.width;
    projection_[13] = -1.f - 2.f * view.getMinY() / view.size.height;
    projection_[15] = 1.f;
    ++projectionVersion_;
}

void GLRenderer::beginFrame()
{
    Renderer::beginFrame();
    vertexCount_ = indexCount_ = 0;
    quadForm_ = allWhite_ = true;
    batch_.open = false;
    updateProjection();
    int w = viewportWidth_, h = viewportHeight_;
    if (w == 0 || h == 0) {
        Size frame = Director::getInstance()->getFrameSize();
        w = int(frame.width);
        h = int(frame.height);
    }
    framePixels_ = Size(float(w), float(h));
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
    // Copied after the flush, so the last frame's counters include its final batch.
    last_ = current_;
}

uint8_t GLRenderer::beginBatch(const Texture* texture, BlendFunc blend, const Shader* shader, bool unit,
                               size_t vertices, size_t indices)
{
    int slot = slotIn(batch_, texture, blend, shader, unit);
    if (slot < 0 || vertexCount_ + vertices > MAX_VERTICES || indexCount_ + indices > MAX_INDICES) {
        flush();
        open(batch_, blend, shader);
        slot = slotIn(batch_, texture, blend, shader, unit);
    }
    add(batch_, slot, texture, unit);
    return uint8_t(slot);
}

// Writes the indices that drawQuads() left out. indexCount_ already counts six per quad, so
// nothing moves: quad 2 fills entries 12 to 17 with 8, 9, 10, 10, 9, 11. It must run before other
// geometry is appended, because it takes all the queued vertices for quads.
void GLRenderer::leaveQuadForm()
{
    if (!quadForm_) return;
    quadForm_ = false;
    for (size_t quad = 0; quad < vertexCount_ / 4; ++quad)
        for (int corner = 0; corner < 6; ++corner)
            indices_[quad * 6 + size_t(corner)] = uint16_t(quad * 4 + size_t(QUAD_CORNERS[corner]));
}

void GLRenderer::noteVertices(size_t first, size_t count, uint8_t slot, BlendFunc blend)
{
    std::fill_n(slots_.begin() + first, count, slot);
    if (!(blend.drawn() == blend))
        for (size_t i = first; i < first + count; ++i)
            vertices_[i].color = blend.drawnColour(vertices_[i].color);
    if (!allWhite_) return;
    bool white = true;
    for (size_t i = first; i < first + count; ++i)
        white = white && packed(vertices_[i].color) == OPAQUE_WHITE;
    allWhite_ = white;
}

void GLRenderer::drawQuads(const Texture* texture, BlendFunc blend, const Quad* quads, size_t count,
                           const Shader* shader)
{
    current_.quads += unsigned(count);
    current_.vertices += unsigned(count * 4);
    const bool unit = !texture || unitUVs(reinterpret_cast<const Vertex*>(quads), count * 4);
    while (count > 0) {
        const uint8_t slot = beginBatch(texture, blend, shader, unit, 4, 6);
        size_t room = std::min((MAX_VERTICES - vertexCount_) / 4, (MAX_INDICES - indexCount_) / 6);
        size_t n = std::min(count, room);
        std::memcpy(static_cast<void*>(&vertices_[vertexCount_]), quads, n * sizeof(Quad));
        noteVertices(vertexCount_, n * 4, slot, blend);
        if (!quadForm_) {
            uint16_t* out = &indices_[indexCount_];
            for (size_t i = 0; i < n; ++i, out += 6)
                for (int corner = 0; corner < 6; ++corner)
                    out[corner] = uint16_t(vertexCount_ + i * 4 + size_t(QUAD_CORNERS[corner]));
        }
        vertexCount_ += n * 4;
        indexCount_ += n * 6;
        quads += n;
        count -= n;
    }
}

void GLRenderer::drawTriangles(const Texture* texture, BlendFunc blend, const Vertex* vertices,
                               size_t vertexCount, const uint16_t* indices, size_t indexCount,
                               const Shader* shader)
{
    if (vertexCount == 0 || indexCount < 3) return;
    if (vertexCount > MAX_VERTICES || indexCount > MAX_INDICES) {
        diagnostic("%zu vertices and %zu indices in one submission: more than a batch holds", vertexCount,
                   indexCount);
        return;
    }
    current_.vertices += unsigned(vertexCount);
    const uint8_t slot = beginBatch(texture, blend, shader, !texture || unitUVs(vertices, vertexCount),
                                    vertexCount, indexCount);
    leaveQuadForm();
    std::memcpy(static_cast<void*>(&vertices_[vertexCount_]), vertices, vertexCount * sizeof(Vertex));
    noteVertices(vertexCount_, vertexCount, slot, blend);
    uint16_t* out = &indices_[indexCount_];
    for (size_t i = 0; i < indexCount; ++i) {
        assert(indices[i] < vertexCount);
        out[i] = uint16_t(vertexCount_ + indices[i]);
    }
    vertexCount_ += vertexCount;
    indexCount_ += indexCount;
}

void GLRenderer::drawTriangleStrip(const Texture* texture, BlendFunc blend, const Vertex* vertices,
                                   size_t count, const Shader* shader)
{
    if (count < 3) return;
    current_.vertices += unsigned(count);
    const bool unit = !texture || unitUVs(vertices, count);
    // A strip too long for the room left goes out in pieces that share their two
    // boundary vertices, so the seam leaves no gap.
    size_t start = 0;
    while (start + 2 < count) {
        const uint8_t slot = beginBatch(texture, blend, shader, unit, 3, 3);
        leaveQuadForm();
        size_t room = std::min(MAX_VERTICES - vertexCount_, (MAX_INDICES - indexCount_) / 3 + 2);
        size_t n = std::min(count - start, room);
        std::memcpy(static_cast<void*>(&vertices_[vertexCount_]), vertices + start, n * sizeof(Vertex));
        noteVertices(vertexCount_, n, slot, blend);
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
    // What it queued here stays batched and goes out with whatever follows it. A command
    // making GL calls of its own drops the state cache itself (invalidateStateCache).
}

void GLRenderer::applyClip(const Rect* world)
{
    if (!world) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // World → pixels as the projection maps them: the view onto the viewport.
    const Rect view = Director::getInstance()->getViewRect();
    const Size visible = view.size;
    int w = viewportWidth_, h = viewportHeight_;
    if (w == 0 || h == 0) {
        Size frame = Director::getInstance()->getFrameSize();
        w = int(frame.width);
        h = int(frame.height);
    }
    float sx = visible.width > 0 ? w / visible.width : 1, sy = visible.height > 0 ? h / visible.height : 1;
    // Whole pixels that the rectangle touches, so an edge never loses a partial column.
    const float left = view.getMinX(), bottom = view.getMinY();
    auto x0 = GLint(std::floor((world->getMinX() - left) * sx));
    auto y0 = GLint(std::floor((world->getMinY() - bottom) * sy));
    auto x1 = GLint(std::ceil((world->getMaxX() - left) * sx));
    auto y1 = GLint(std::ceil((world->getMaxY() - bottom) * sy));
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

void GLRenderer::useShader(const Shader& shader)
{
    if (currentShader_ != &shader) {
        glUseProgram(shader.getProgram());
        currentShader_ = &shader;
    }
    // A uniform belongs to its program, so each shader records the projection version it last
    // received. The upload goes to the program in use, which is why glUseProgram comes first.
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

void GLRenderer::bindVertices(Layout layout)
{
    if (!arrayBufferBound_) {
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        arrayBufferBound_ = true;
    }
    if (layout == layout_) return;
    if (layout_ == Layout::UNKNOWN) {
        glEnableVertexAttribArray(Shader::POSITION);
        glEnableVertexAttribArray(Shader::COLOR);
        glEnableVertexAttribArray(Shader::TEX_COORD);
    }
    // The slot is read only in the slotted layout; elsewhere the attribute stays off.
    if (layout == Layout::SLOTTED)
        glEnableVertexAttribArray(Shader::SLOT);
    else if (layout_ == Layout::SLOTTED || layout_ == Layout::UNKNOWN)
        glDisableVertexAttribArray(Shader::SLOT);
    if (layout == Layout::SLOTTED) {
        glVertexAttribPointer(Shader::POSITION, 2, GL_FLOAT, GL_FALSE, sizeof(SlottedVertex),
                              reinterpret_cast<const void*>(offsetof(SlottedVertex, x)));
        glVertexAttribPointer(Shader::TEX_COORD, 2, GL_UNSIGNED_SHORT, GL_TRUE, sizeof(SlottedVertex),
                              reinterpret_cast<const void*>(offsetof(SlottedVertex, u)));
        glVertexAttribPointer(Shader::COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SlottedVertex),
                              reinterpret_cast<const void*>(offsetof(SlottedVertex, color)));
        glVertexAttribPointer(Shader::SLOT, 1, GL_UNSIGNED_BYTE, GL_FALSE, sizeof(SlottedVertex),
                              reinterpret_cast<const void*>(offsetof(SlottedVertex, slot)));
    } else if (layout == Layout::PACKED) {
        glVertexAttribPointer(Shader::POSITION, 2, GL_FLOAT, GL_FALSE, sizeof(PackedVertex),
                              reinterpret_cast<const void*>(offsetof(PackedVertex, x)));
        glVertexAttribPointer(Shader::TEX_COORD, 2, GL_UNSIGNED_SHORT, GL_TRUE, sizeof(PackedVertex),
                              reinterpret_cast<const void*>(offsetof(PackedVertex, u)));
        glVertexAttribPointer(Shader::COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(PackedVertex),
                              reinterpret_cast<const void*>(offsetof(PackedVertex, color)));
    } else {
        glVertexAttribPointer(Shader::POSITION, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, pos)));
        glVertexAttribPointer(Shader::COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, color)));
        glVertexAttribPointer(Shader::TEX_COORD, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    }
    layout_ = layout;
}

void GLRenderer::bindElements(unsigned buffer)
{
    if (boundElements_ == buffer) return;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
    boundElements_ = buffer;
}

size_t GLRenderer::cullQuads()
{
    // A program of its own may move vertices: its quads go out as they came.
    if (batch_.shader) {
        std::copy_n(vertices_.begin(), vertexCount_, expanded_.begin());
        std::copy_n(slots_.begin(), vertexCount_, expandedSlots_.begin());
        return vertexCount_;
    }
    // The visible area in world units, drawn in by a sliver of a pixel: a vertex right on
    // the edge can round to just outside it in clip space. No pixel centre lies nearer
    // to the edge than half a pixel, so none changes sides.
    const float w = projectedRect_.size.width, h = projectedRect_.size.height;
    const float minX = projectedRect_.getMinX(), minY = projectedRect_.getMinY();
    const float maxX = minX + w, maxY = minY + h;
    const float inset = 1.f / 64;
    const float insetX = framePixels_.width > 0 ? inset * w / framePixels_.width : 0;
    const float insetY = framePixels_.height > 0 ? inset * h / framePixels_.height : 0;
    const float left = minX + insetX, right = maxX - insetX, bottom = minY + insetY, top = maxY - insetY;

    Vertex* out = expanded_.data();
    uint8_t* outSlots = expandedSlots_.data();
    for (size_t q = 0; q < vertexCount_; q += 4) {
        const Vertex* v = &vertices_[q];
        float x0 = std::min({v[0].pos.x, v[1].pos.x, v[2].pos.x, v[3].pos.x});
        float x1 = std::max({v[0].pos.x, v[1].pos.x, v[2].pos.x, v[3].pos.x});
        float y0 = std::min({v[0].pos.y, v[1].pos.y, v[2].pos.y, v[3].pos.y});
        float y1 = std::max({v[0].pos.y, v[1].pos.y, v[2].pos.y, v[3].pos.y});
        if (x1 <= minX || x0 >= maxX || y1 <= minY || y0 >= maxY) continue; // shows nothing
        const bool inside = x0 >= left && x1 <= right && y0 >= bottom && y1 <= top;
        std::copy_n(v, 4, out);
        std::fill_n(outSlots, 4, slots_[q]);
        outSlots += 4;
        // A GPU clips for nothing; the software rasteriser's rectangle path wants every
        // vertex of a draw inside the viewport. Upright across an edge: keep the part
        // inside, the texture coordinates cut at the same fractions of each side.
        if (softwareRasteriser_ && !inside && cuttable(v)) {
            cutSide(out[0], out[2], &Vec2::x, left, right); // tl–tr
            cutSide(out[1], out[3], &Vec2::x, left, right); // bl–br
            cutSide(out[0], out[1], &Vec2::y, bottom, top); // tl–bl
            cutSide(out[2], out[3], &Vec2::y, bottom, top); // tr–br
        }
        out += 4;
    }
    return size_t(out - expanded_.data());
}

const void* GLRenderer::pack(const Vertex* vertices, size_t count, bool sixPerQuad)
{
    return writeVertices(packed_.data(), count, sixPerQuad,
                         [&](size_t i) { return packedVertex(vertices[i]); });
}

const void* GLRenderer::packSlotted(const Vertex* vertices, const uint8_t* slots, size_t count,
                                    bool sixPerQuad)
{
    return writeVertices(slotted_.data(), count, sixPerQuad,
                         [&](size_t i) { return slottedVertex(vertices[i], slots[i]); });
}

const void* GLRenderer::unindexed(const Vertex* vertices, size_t count)
{
    return writeVertices(wide_.data(), count, true, [&](size_t i) { return vertices[i]; });
}

void GLRenderer::flush()
{
    Renderer::flush();
    const Batch batch = batch_;
    batch_.open = false;
    if (indexCount_ == 0) {
        vertexCount_ = 0;
        quadForm_ = allWhite_ = true;
        return;
    }
    ++current_.drawCalls;
    // Quads go out as 4 vertices each with the shared quad indices, culled to the view;
    // anything else with the indices it came with.
    const Vertex* source = vertices_.data();
    const uint8_t* slots = slots_.data();
    size_t count = vertexCount_;
    if (quadForm_) {
        count = cullQuads();
        source = expanded_.data();
        slots = expandedSlots_.data();
    }
    if (count > 0) {
        // Several kinds of geometry (textures, colour only) sample by the vertex's slot.
        const bool slotted = batch.kinds() > 1;
        const Shader* shader = batch.shader          ? batch.shader
                               : slotted             ? multiTextureShader_.get()
                               : !batch.textureCount ? colorShader_.get()
                               : allWhite_           ? textureOnlyShader_.get()
                                                     : textureShader_.get();
        useShader(*shader);
        for (unsigned unit = 0; unit < batch.textureCount; ++unit)
            batch.textures[unit]->bind(unit);
        applyBlend(batch.blend);
        // Texture coordinates within the texture fit 16 bits each: 16 bytes a vertex, not 20
        // (20 with the slot).
        const Layout layout = slotted ? Layout::SLOTTED : batch.unitUVs ? Layout::PACKED : Layout::WIDE;
        bindVertices(layout);
        const size_t stride = layout == Layout::SLOTTED  ? sizeof(SlottedVertex)
                              : layout == Layout::PACKED ? sizeof(PackedVertex)
                                                         : sizeof(Vertex);
        if (quadForm_ && softwareRasteriser_) {
            // Six vertices a quad, unindexed: the software rasteriser looks for rectangles
            // only among the triangles of an unindexed draw.
            const void* data = layout == Layout::SLOTTED  ? packSlotted(source, slots, count, true)
                               : layout == Layout::PACKED ? pack(source, count, true)
                                                          : unindexed(source, count);
            const size_t quads = count / 4;
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(quads * 6 * stride), data, GL_STREAM_DRAW);
            for (size_t first = 0; first < quads; first += QUADS_PER_DRAW) {
                glDrawArrays(GL_TRIANGLES, GLint(first * 6),
                             GLsizei(std::min(QUADS_PER_DRAW, quads - first) * 6));
                ++current_.drawCommands;
            }
            vertexCount_ = indexCount_ = 0;
            quadForm_ = allWhite_ = true;
            return;
        }
        const void* data = layout == Layout::SLOTTED  ? packSlotted(source, slots, count, false)
                           : layout == Layout::PACKED ? pack(source, count, false)
                                                      : source;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(count * stride), data, GL_STREAM_DRAW);
        if (quadForm_) {
            bindElements(quadIndexBuffer_);
            glDrawElements(GL_TRIANGLES, GLsizei(count / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
            ++current_.drawCommands;
        } else {
            bindElements(indexBuffer_);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indexCount_ * sizeof(uint16_t)), indices_.data(),
                         GL_STREAM_DRAW);
            glDrawElements(GL_TRIANGLES, GLsizei(indexCount_), GL_UNSIGNED_SHORT, nullptr);
            ++current_.drawCommands;
        }
    }
    vertexCount_ = indexCount_ = 0;
    quadForm_ = allWhite_ = true;
}

Image GLRenderer::readPixels(bool opaque)
{
    flush();
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    Image image(viewport[2], viewport[3]);
    if (image.isEmpty()) return image;
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(viewport[0], viewport[1], viewport[2], viewport[3], GL_RGBA, GL_UNSIGNED_BYTE,
                 image.getData());
    // GL reads from the bottom row up.
    image.flipVertically();
    if (opaque)
        for (size_t i = 3; i < image.getByteSize(); i += 4)
            image.getData()[i] = 255;
    return image;
}

bool GLRenderer::saveScreenshot(const std::string& path, std::string* error)
{
    return readPixels().savePNG(path, error);
}

void GLRenderer::finish()
{
    // glFinish waits only for commands GL has received, so the pending batch must be sent first.
    flush();
    glFinish();
}

// Returns the first pending error followed by the caller's words, or an empty string when there is
// none.
std::string GLRenderer::checkError(const char* where)
{
    GLenum e = glGetError();
    if (e == GL_NO_ERROR) return {};
    std::string text = std::string(glErrorName(e)) + " " + where;
    // GL can hold several error flags at once; the rest are drained so that a later check does not
    // report them as its own.
    while (glGetError() != GL_NO_ERROR) {
    }
    return text;
}

} // namespace engine
