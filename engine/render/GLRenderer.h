#pragma once

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// The GLES2 renderer: batches quads, triangles and strips into one vertex buffer and
// draws each run of submissions that share texture, blend function and shader as one
// batch, with one upload and no state change inside it.
//
// Projection: world space is design units with the origin at the bottom-left of the
// visible area (the director's visible size), mapped onto the whole viewport, the
// drawable in pixels. A batch holds at most MAX_VERTICES vertices (16-bit indices),
// so a larger run goes out as several batches.
//
// How a batch goes out: one made of quads only (sprites, labels) is drawn as plain
// triangles, six vertices a quad, in pieces of at most QUADS_PER_DRAW quads; any other
// batch is indexed triangles with one glDrawElements. The quad form is what lets a
// software rasteriser (Mesa's llvmpipe, which the offscreen driver and our test
// machines use) take each upright quad as one rectangle and fill it on its fast linear
// path (given a frame buffer without depth, BGRA textures and full-precision fragment
// stages): it only does so for draws it does not split, whose every vertex lies inside
// the viewport. So the quads of such a batch (drawn with the built-in programs) are
// culled when wholly outside the visible area and cut to it when upright and across
// its edge; what shows is the same. A batch whose vertices are all opaque white
// (untinted sprites) samples its texture without the colour multiply, a no-op there.
//
// GL state: blending stays on; the program, the blend factors, the bound texture and
// the vertex layout are cached and set only when they change. A custom command may do
// its own GL calls (after flush()); the cache is dropped after it returns.
//
// Made and destroyed while its context is current (GLContext::isAvailable()). The
// buffers are allocated once at creation: a warm frame allocates nothing.
class GLRenderer final : public Renderer {
public:
    static constexpr size_t MAX_VERTICES = 65536;
    static constexpr size_t MAX_INDICES = 3 * MAX_VERTICES;
    // Mesa's draw module splits a draw of more than 4096 vertices into pieces that do
    // not end on quad boundaries, which loses its rectangle path for the rest.
    static constexpr size_t QUADS_PER_DRAW = 4096 / 6;

    enum class BuiltinShader { POSITION_TEXTURE_COLOR, POSITION_COLOR };

    // Null with the reason in `error` when there is no context or a shader fails.
    static std::unique_ptr<GLRenderer> create(std::string& error);
    ~GLRenderer() override;

    // The drawable's size in pixels; until set, the director's frame size.
    void setViewport(int pixelsWide, int pixelsHigh);
    int getViewportWidth() const { return viewportWidth_; }
    int getViewportHeight() const { return viewportHeight_; }

    void beginFrame() override;
    void endFrame() override;
    void drawQuads(const Texture* texture, BlendFunc blend, const Quad* quads, size_t count,
                   const Shader* shader = nullptr) override;
    void drawTriangles(const Texture* texture, BlendFunc blend, const Vertex* vertices, size_t vertexCount,
                       const uint16_t* indices, size_t indexCount, const Shader* shader = nullptr) override;
    void drawTriangleStrip(const Texture* texture, BlendFunc blend, const Vertex* vertices, size_t count,
                           const Shader* shader = nullptr) override;
    void addCustomCommand(const std::function<void(Renderer&, const AffineTransform&)>& command,
                          const AffineTransform& transform) override;
    void flush() override;

    const Shader* getShader(BuiltinShader which) const;
    // World → clip space, a column-major 4 × 4 matrix (what u_projection receives).
    const float* getProjectionMatrix() const { return projection_; }

    // Makes `shader` current with this frame's projection, for a custom command drawing
    // with its own GL calls.
    void useShader(const Shader& shader);
    // Drops the GL state cache (the renderer sets everything again on its next draw).
    void invalidateStateCache();

    // The frame buffer as it is now (call after endFrame), rows from the top. Opaque
    // unless asked otherwise: what the screen shows, whatever blending did to the
    // frame buffer's alpha.
    Image readPixels(bool opaque = true);
    // readPixels() saved as a PNG file.
    [[nodiscard]] bool saveScreenshot(const std::string& path, std::string* error = nullptr);

    // Waits until the GPU has drawn everything sent so far (for timing and read-back).
    void finish();

    // The first GL error since the last call, as text ("" when none), naming `where`.
    static std::string checkError(const char* where);

protected:
    void applyClip(const Rect* world) override;

private:
    GLRenderer() = default;
    bool setUp(std::string& error);
    void beginBatch(const BatchKey& key, size_t vertices, size_t indices);
    // The batch stops being quads only: their indices are written out.
    void leaveQuadForm();
    void noteColors(const Vertex* vertices, size_t count);
    // The quads of the batch as triangles into expanded_, culled and cut to the visible
    // area unless the batch has a program of its own; returns the vertex count.
    size_t expandQuads();
    void updateProjection();
    void applyBlend(BlendFunc blend);
    void bindBuffers();

    std::unique_ptr<Shader> textureShader_;
    std::unique_ptr<Shader> textureOnlyShader_;
    std::unique_ptr<Shader> colorShader_;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    uint32_t generation_ = 0;

    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
    std::vector<Vertex> expanded_;
    size_t vertexCount_ = 0;
    // Counted for quads too, though their indices are only written on leaving the
    // quad form.
    size_t indexCount_ = 0;
    bool quadForm_ = true;
    bool allWhite_ = true;
    BatchKey key_;

    int viewportWidth_ = 0;
    int viewportHeight_ = 0;
    float projection_[16] = {};
    unsigned projectionVersion_ = 1;
    Size projectedSize_;
    // The viewport of this frame, pixels.
    Size framePixels_;

    // State cache.
    const Shader* currentShader_ = nullptr;
    BlendFunc currentBlend_;
    bool blendKnown_ = false;
    bool buffersBound_ = false;
};

} // namespace engine
