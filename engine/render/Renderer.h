#pragma once

#include "engine/base/Math.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Texture;
class Shader;

// One vertex as it is submitted: position in design units (world space), colour (not
// premultiplied: the renderer premultiplies it for the blend, see BlendFunc), texture
// coordinate ((0, 0) is the top-left of the texture).
struct Vertex {
    Vec2 pos;
    Color4B color;
    Vec2 uv;
};
static_assert(sizeof(Vertex) == 20, "the GL renderer uploads vertices as they lie in memory");

// Four vertices of a textured rectangle: top-left, bottom-left, top-right, bottom-right.
// Drawn as the triangles (tl, bl, tr) and (tr, bl, br).
struct Quad {
    Vertex tl, bl, tr, br;
};

enum class BlendFactor : uint8_t {
    ZERO,
    ONE,
    SRC_COLOR,
    ONE_MINUS_SRC_COLOR,
    SRC_ALPHA,
    ONE_MINUS_SRC_ALPHA,
    DST_COLOR,
    ONE_MINUS_DST_COLOR,
    DST_ALPHA,
    ONE_MINUS_DST_ALPHA
};

struct BlendFunc {
    BlendFactor src = BlendFactor::SRC_ALPHA;
    BlendFactor dst = BlendFactor::ONE_MINUS_SRC_ALPHA;
    constexpr bool operator==(const BlendFunc&) const = default;

    // Colours are given straight, as an artist paints them: NORMAL is (source alpha,
    // 1 − source alpha), ADDITIVE (source alpha, one). The GPU holds textures
    // premultiplied, and the renderer draws both of those with the one blend state
    // PREMULTIPLIED, (one, 1 − source alpha), their vertex colours premultiplied as they
    // are batched (additive with alpha 0, so nothing of what lies below is taken away):
    // normal and additive drawing share batches and the picture is the same. Any other
    // blend is drawn as given, the colours as given and the textures premultiplied.
    static const BlendFunc NORMAL;
    static const BlendFunc ADDITIVE;
    static const BlendFunc PREMULTIPLIED;
    static const BlendFunc OPAQUE;

    // The blend state a submission with this blend is drawn with.
    constexpr BlendFunc drawn() const;
    // A straight vertex colour of a submission with this blend as it is drawn.
    Color4B drawnColour(Color4B straight) const;
};

inline constexpr BlendFunc BlendFunc::NORMAL{BlendFactor::SRC_ALPHA, BlendFactor::ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ADDITIVE{BlendFactor::SRC_ALPHA, BlendFactor::ONE};
inline constexpr BlendFunc BlendFunc::PREMULTIPLIED{BlendFactor::ONE, BlendFactor::ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::OPAQUE{BlendFactor::ONE, BlendFactor::ZERO};

constexpr BlendFunc BlendFunc::drawn() const
{
    return *this == NORMAL || *this == ADDITIVE ? PREMULTIPLIED : *this;
}

// `c` × `alpha` / 255, rounded to the nearest.
constexpr uint8_t premultipliedChannel(uint8_t c, uint8_t alpha)
{
    const unsigned product = unsigned(c) * alpha + 128;
    return uint8_t((product + (product >> 8)) >> 8);
}

inline Color4B BlendFunc::drawnColour(Color4B straight) const
{
    const bool additive = *this == ADDITIVE;
    if (!additive && !(*this == NORMAL)) return straight;
    if (straight.a == 255 && !additive) return straight;
    return {premultipliedChannel(straight.r, straight.a), premultipliedChannel(straight.g, straight.a),
            premultipliedChannel(straight.b, straight.a), additive ? uint8_t(0) : straight.a};
}

// Counts of a frame, for tests and benchmarks.
struct RenderStats {
    unsigned drawCalls = 0;
    unsigned vertices = 0;
    unsigned quads = 0;
    // The GL draw commands those calls took: a call of many quads goes out in pieces
    // (GLRenderer::QUADS_PER_DRAW). Zero without graphics.
    unsigned drawCommands = 0;
};

// What nodes draw into. Geometry arrives in world coordinates (design units, y up);
// consecutive submissions that share blend function and shader are batched into one draw
// call, across up to four textures (see Batch). This base class draws nothing and only counts (draw calls as
// the GL renderer would make them, leaving out its splits of batches too large for one call), which is what
// runs when there is no graphics context; GLRenderer derives from it.
//
// A null texture means "colour only". A null shader means the default shader for the
// texture (position-texture-colour, or position-colour without texture).
//
// The submission calls copy what they are given: the caller's arrays may change or go
// as soon as a call returns. Once warm, submitting allocates nothing.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void beginFrame();
    virtual void endFrame();

    virtual void drawQuads(const Texture* texture, BlendFunc blend, const Quad* quads, size_t count,
                           const Shader* shader = nullptr);
    // Indexed triangles (draw node, polygons, particles); indices count from `vertices`.
    virtual void drawTriangles(const Texture* texture, BlendFunc blend, const Vertex* vertices,
                               size_t vertexCount, const uint16_t* indices, size_t indexCount,
                               const Shader* shader = nullptr);
    // A triangle strip (trails, streaks); batched by turning it into triangles.
    virtual void drawTriangleStrip(const Texture* texture, BlendFunc blend, const Vertex* vertices,
                                   size_t count, const Shader* shader = nullptr);
    // Flushes the batch, then runs `command` at once with the node's world transform;
    // the command draws through this renderer (or its own GL calls in the GL backend,
    // after calling flush()).
    virtual void addCustomCommand(const std::function<void(Renderer&, const AffineTransform&)>& command,
                                  const AffineTransform& transform);

    // Draws everything batched so far.
    virtual void flush();

    // Restricts drawing to a rectangle of the world (design units, y up) until the
    // matching popClipRect; a rectangle pushed inside another is cut to it. Changing the
    // clip flushes the batch. This base class keeps the stack (drawing without graphics
    // has nothing to clip); the GL renderer makes it the scissor box. A frame starts
    // unclipped.
    void pushClipRect(const Rect& world);
    void popClipRect();
    // The clip in force, or null when drawing is not clipped.
    const Rect* getClipRect() const { return clips_.empty() ? nullptr : &clips_.back(); }

    // The same submissions with vertices in a node's own coordinates: each position is
    // taken through `transform` on the way in (what a node holding its geometry in local
    // space uses: labels, draw nodes, trails under a custom command).
    void drawQuadsTransformed(const Texture* texture, BlendFunc blend, const Quad* quads, size_t count,
                              const AffineTransform& transform, const Shader* shader = nullptr);
    void drawTrianglesTransformed(const Texture* texture, BlendFunc blend, const Vertex* vertices,
                                  size_t vertexCount, const uint16_t* indices, size_t indexCount,
                                  const AffineTransform& transform, const Shader* shader = nullptr);
    void drawTriangleStripTransformed(const Texture* texture, BlendFunc blend, const Vertex* vertices,
                                      size_t count, const AffineTransform& transform,
                                      const Shader* shader = nullptr);

    // The colour beginFrame clears to (the GL renderer; the base only keeps it).
    void setClearColor(Color4F color) { clearColor_ = color; }
    Color4F getClearColor() const { return clearColor_; }

    const RenderStats& getLastFrameStats() const { return last_; }
    const RenderStats& getCurrentStats() const { return current_; }

protected:
    // The clip changed to `world` (null: none), after the batch went out.
    virtual void applyClip(const Rect* world) {}

    // Textures one batch may sample, each on a texture unit of its own, chosen per vertex.
    static constexpr unsigned MAX_BATCH_TEXTURES = 4;
    // The slot of colour-only geometry in a batch that also holds textured geometry.
    static constexpr unsigned NO_TEXTURE = MAX_BATCH_TEXTURES;

    // What a run of submissions shares to go out as one draw call: blend function and
    // program, and the textures it samples. With the built-in programs a batch takes up
    // to MAX_BATCH_TEXTURES textures and colour-only geometry together, as long as every
    // texture coordinate lies within its texture (the slot goes with each vertex, beside
    // texture coordinates of 16 bits); a batch of one kind takes any coordinates, and one
    // with a program of its own keeps to one texture. Submissions keep their order, so
    // what overlaps draws as it would in batches of one texture each.
    struct Batch {
        bool open = false;
        BlendFunc blend;
        const Shader* shader = nullptr;
        const Texture* textures[MAX_BATCH_TEXTURES] = {};
        unsigned textureCount = 0;
        bool colourOnly = false; // holds geometry without a texture
        bool unitUVs = true;     // every texture coordinate of its textured vertices in [0, 1]
        // Textures and colour-only geometry: more than one kind needs the per-vertex slot.
        unsigned kinds() const { return textureCount + (colourOnly ? 1u : 0u); }
    };
    // The slot a submission takes in `batch`: the unit of its texture (NO_TEXTURE for none),
    // or −1 when it needs a batch of its own.
    static int slotIn(const Batch& batch, const Texture* texture, BlendFunc blend, const Shader* shader,
                      bool unitUVs);
    // Opens `batch` afresh for a run of `blend` and `shader`.
    static void open(Batch& batch, BlendFunc blend, const Shader* shader);
    // Takes the submission into `batch` at `slot` (from slotIn).
    static void add(Batch& batch, int slot, const Texture* texture, bool unitUVs);
    // Whether the texture coordinates of `count` vertices all lie in [0, 1].
    static bool unitUVs(const Vertex* vertices, size_t count);

    RenderStats current_;
    RenderStats last_;
    Color4F clearColor_{0, 0, 0, 1};

private:
    void countBatch(const Texture* texture, BlendFunc blend, const Shader* shader, bool unit);
    const Vertex* transformed(const Vertex* vertices, size_t count, const AffineTransform& transform);

    Batch counted_;
    std::vector<Vertex> scratch_;
    std::vector<Rect> clips_;
};

} // namespace engine
