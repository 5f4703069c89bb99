#pragma once

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// The GLES2 renderer: batches quads, triangles and strips into one vertex buffer and
// draws each run of submissions that share blend state and shader as one batch, with
// one upload and no state change inside it. Textures are premultiplied on the GPU and
// vertex colours as they are batched, so normal and additive drawing share the state
// (one, 1 − source alpha) and a batch (BlendFunc::drawn). A batch of the built-in programs samples up
// to four textures, each bound to a unit of its own, and may hold colour-only geometry
// too (Renderer::Batch): its vertices carry their slot and one program picks the texture
// by it, so a level's sheet, the aircraft sheet and the text between them draw at once.
//
// Projection: world space is design units with the origin at the bottom-left of the
// visible area (the director's visible size), mapped onto the whole viewport, the
// drawable in pixels. A batch holds at most MAX_VERTICES vertices (16-bit indices),
// so a larger run goes out as several batches.
//
// How a batch goes out: one made of quads only (sprites, labels) is four vertices a
// quad drawn with one static index buffer that every quad batch shares (on a GPU; see
// below for a software rasteriser); any other batch
// is indexed triangles with the indices it came with. A batch of one texture whose
// texture coordinates all lie within it (all but repeating textures) goes out in a
// vertex of 16 bytes (float position, 16-bit texture coordinates, RGBA bytes), one of
// several textures in 20 (the slot besides), others in the 20-byte Vertex as submitted. The quads of a batch
// drawn with the built-in programs are culled when wholly outside the visible area; a batch with nothing left
// binds nothing.
//
// A software rasteriser (Mesa's llvmpipe, which the offscreen driver and our test
// machines use) takes each upright quad as one rectangle and fills it on its fast linear
// path (given a frame buffer without depth, BGRA textures and full-precision fragment
// stages), but only among the triangles of unindexed draws it does not split, whose
// every vertex lies inside the viewport: indexed, the same quads cost it more than twice
// as much. For it alone, quad batches go out unindexed, six vertices a quad, in draws
// of at most QUADS_PER_DRAW quads, and upright quads across the edge of the visible
// area are cut to it (what shows is the same); a GPU gets one indexed draw a batch and
// the quads as they are. A batch whose vertices are all opaque white (untinted sprites)
// samples its texture without the colour multiply, which lets that rasteriser copy
// texels instead of shading them.
//
// GL state: blending stays on; the program, the blend factors, the bound texture, the
// buffers and the vertex layout are cached and set only when they change. A custom
// command may do its own GL calls (after flush()) and must then drop the cache
// (invalidateStateCache) before it returns; the textures it samples are premultiplied.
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

    // A vertex as the GL buffer holds it when the batch's texture coordinates all lie
    // within the texture: texture coordinates as normalised 16-bit integers.
    struct PackedVertex {
        float x, y;
        uint16_t u, v;
        Color4B color;
    };
    static_assert(sizeof(PackedVertex) == 16);
    // The same with the texture slot of the vertex, for a batch of several textures.
    struct SlottedVertex {
        float x, y;
        uint16_t u, v;
        Color4B color;
        uint8_t slot;
        uint8_t padding[3];
    };
    static_assert(sizeof(SlottedVertex) == 20);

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
    // An array allocated once at its largest and never cleared: its memory becomes
    // resident only as batches fill it, and a batch is seldom more than a few thousand
    // vertices of the 65 536 it may hold.
    template <typename T> class Scratch {
        static_assert(std::is_trivially_copyable_v<T>);

    public:
        void allocate(size_t count) { data_.reset(static_cast<T*>(std::malloc(count * sizeof(T)))); }
        T* data() const { return data_.get(); }
        T* begin() const { return data_.get(); }
        T& operator[](size_t i) const { return data_.get()[i]; }

    private:
        struct Free {
            void operator()(T* p) const { std::free(p); }
        };
        std::unique_ptr<T, Free> data_;
    };

    GLRenderer() = default;
    bool setUp(std::string& error);
    // Makes room for a submission, flushing first when it cannot join the batch or the
    // batch is full; returns its slot.
    uint8_t beginBatch(const Texture* texture, BlendFunc blend, const Shader* shader, bool unitUVs,
                       size_t vertices, size_t indices);
    // The batch stops being quads only: their indices are written out.
    void leaveQuadForm();
    // Gives `count` vertices from `first` their slot and the colour they are drawn with
    // (BlendFunc::drawnColour), and keeps allWhite_ up to date.
    void noteVertices(size_t first, size_t count, uint8_t slot, BlendFunc blend);
    // The quads of the batch into expanded_, those wholly outside the visible area left
    // out and (for a software rasteriser) upright ones across its edge cut to it, unless
    // the batch has a program of its own; returns the vertex count.
    size_t cullQuads();
    // `count` vertices in the packed layout (into packed_); with `sixPerQuad`, the quads
    // they make as two triangles each, unindexed.
    const void* pack(const Vertex* vertices, size_t count, bool sixPerQuad);
    // The same with each vertex's slot (into slotted_).
    const void* packSlotted(const Vertex* vertices, const uint8_t* slots, size_t count, bool sixPerQuad);
    // The quads of `count` vertices as two triangles each, unindexed (into wide_).
    const void* unindexed(const Vertex* vertices, size_t count);
    void updateProjection();
    void applyBlend(BlendFunc blend);
    enum class Layout { UNKNOWN, PACKED, SLOTTED, WIDE };
    void bindVertices(Layout layout);
    void bindElements(unsigned buffer);

    std::unique_ptr<Shader> textureShader_;
    std::unique_ptr<Shader> textureOnlyShader_;
    std::unique_ptr<Shader> colorShader_;
    std::unique_ptr<Shader> multiTextureShader_;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;     // the indices of a batch that is not all quads
    unsigned quadIndexBuffer_ = 0; // static: the indices of MAX_VERTICES / 4 quads
    uint32_t generation_ = 0;
    bool softwareRasteriser_ = false;

    Scratch<Vertex> vertices_;
    Scratch<uint8_t> slots_; // each vertex's texture slot
    Scratch<uint16_t> indices_;
    Scratch<Vertex> expanded_;
    Scratch<uint8_t> expandedSlots_;
    Scratch<PackedVertex> packed_;
    Scratch<SlottedVertex> slotted_;
    Scratch<Vertex> wide_; // software rasteriser only
    size_t vertexCount_ = 0;
    // Counted for quads too, though their indices are only written on leaving the
    // quad form.
    size_t indexCount_ = 0;
    bool quadForm_ = true;
    bool allWhite_ = true;
    Batch batch_;

    int viewportWidth_ = 0;
    int viewportHeight_ = 0;
    float projection_[16] = {};
    unsigned projectionVersion_ = 1;
    Rect projectedRect_; // the director's view, in world units
    // The viewport of this frame, pixels.
    Size framePixels_;

    // State cache.
    const Shader* currentShader_ = nullptr;
    BlendFunc currentBlend_;
    bool blendKnown_ = false;
    bool arrayBufferBound_ = false;
    unsigned boundElements_ = 0;
    Layout layout_ = Layout::UNKNOWN;
};

} // namespace engine
