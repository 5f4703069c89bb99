#pragma once

#include "engine/base/Math.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

class Texture;
class Shader;

// One vertex as the shaders take it: position in design units (world space), colour,
// texture coordinate.
struct Vertex {
    Vec2 pos;
    Color4B color;
    Vec2 uv;
};

// Four vertices of a textured rectangle: top-left, bottom-left, top-right, bottom-right.
struct Quad {
    Vertex tl, bl, tr, br;
};

enum class BlendFactor : uint8_t {
    ZERO, ONE, SRC_COLOR, ONE_MINUS_SRC_COLOR, SRC_ALPHA, ONE_MINUS_SRC_ALPHA,
    DST_COLOR, ONE_MINUS_DST_COLOR, DST_ALPHA, ONE_MINUS_DST_ALPHA
};

struct BlendFunc {
    BlendFactor src = BlendFactor::SRC_ALPHA;
    BlendFactor dst = BlendFactor::ONE_MINUS_SRC_ALPHA;
    constexpr bool operator==(const BlendFunc&) const = default;

    // Textures are not premultiplied: the normal blend is (source alpha, 1 − source alpha).
    static const BlendFunc NORMAL;
    static const BlendFunc ADDITIVE;  // (source alpha, one)
    static const BlendFunc PREMULTIPLIED;
    static const BlendFunc OPAQUE;
};

inline constexpr BlendFunc BlendFunc::NORMAL{BlendFactor::SRC_ALPHA, BlendFactor::ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ADDITIVE{BlendFactor::SRC_ALPHA, BlendFactor::ONE};
inline constexpr BlendFunc BlendFunc::PREMULTIPLIED{BlendFactor::ONE, BlendFactor::ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::OPAQUE{BlendFactor::ONE, BlendFactor::ZERO};

// Counts of the last finished frame, for tests and benchmarks.
struct RenderStats {
    unsigned drawCalls = 0;
    unsigned vertices = 0;
    unsigned quads = 0;
};

// What nodes draw into. Geometry arrives in world coordinates (design units, y up);
// consecutive submissions that share texture, blend function and shader are batched
// into one draw call. This base class draws nothing and only counts, which is what
// runs when there is no graphics context; the GLES2 renderer derives from it.
//
// A null texture means "colour only". A null shader means the default shader for the
// texture (position-texture-colour, or position-colour without texture).
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void beginFrame();
    virtual void endFrame();

    virtual void drawQuads(const Texture* texture, BlendFunc blend, const Quad* quads, size_t count,
                           const Shader* shader = nullptr);
    // Indexed triangles (draw node, polygons, particles).
    virtual void drawTriangles(const Texture* texture, BlendFunc blend, const Vertex* vertices, size_t vertexCount,
                               const uint16_t* indices, size_t indexCount, const Shader* shader = nullptr);
    // A triangle strip (trails, streaks); batched by turning it into triangles.
    virtual void drawTriangleStrip(const Texture* texture, BlendFunc blend, const Vertex* vertices, size_t count,
                                   const Shader* shader = nullptr);
    // Flushes the batch, then runs `command` at once with the node's world transform;
    // the command draws through this renderer (or its own GL calls in the GL backend).
    virtual void addCustomCommand(const std::function<void(Renderer&, const AffineTransform&)>& command,
                                  const AffineTransform& transform);

    // Draws everything batched so far.
    virtual void flush() {}

    const RenderStats& getLastFrameStats() const { return last_; }
    const RenderStats& getCurrentStats() const { return current_; }

protected:
    RenderStats current_;
    RenderStats last_;
};

} // namespace engine
