/*
 * Works out which consecutive draws can share a batch and totals a frame's draw calls, quads and
 * vertices. Each draw function drops empty input, then passes its texture, blend, shader and
 * coordinate range to countBatch, which extends the batch in counted_ or opens another. The
 * transformed variants first move the vertices into the shared scratch_ buffer. Clip changes and
 * custom commands close the batch first, so draws on either side never merge. Totals build up in
 * current_ from beginFrame and are copied to last_ by endFrame.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {

void Renderer::beginFrame()
{
    current_ = {};
    counted_.open = false;
    clips_.clear();
}

void Renderer::endFrame()
{
    flush();
    last_ = current_;
}

// Returns the slot the draw would take in the batch, or -1 when it cannot join. It changes
// nothing: add must follow to record the slot.
int Renderer::slotIn(const Batch& batch, const Texture* texture, BlendFunc blend, const Shader* shader,
                     bool unit)
{
    if (!batch.open || !(blend.drawn() == batch.blend) || shader != batch.shader) return -1;
    if (batch.kinds() == 0) return texture ? 0 : int(NO_TEXTURE);
    int found = -1;
    if (!texture) {
        if (batch.colourOnly) found = int(NO_TEXTURE);
    } else {
        for (unsigned i = 0; i < batch.textureCount; ++i)
            if (batch.textures[i] == texture) found = int(i);
    }
    // A batch of one kind accepts coordinates outside 0 to 1. Once kinds are mixed, even a texture
    // already present must stay within that range.
    if (found >= 0) return batch.kinds() == 1 || unit ? found : -1;
    // Another kind: only with the built-in programs, and with every coordinate of the
    // batch and of the newcomer within its texture.
    if (shader || !unit || !batch.unitUVs) return -1;
    // An untextured draw takes no entry in textures, so it can still join when all
    // MAX_BATCH_TEXTURES are in use.
    if (!texture) return int(NO_TEXTURE);
    return batch.textureCount < MAX_BATCH_TEXTURES ? int(batch.textureCount) : -1;
}

void Renderer::open(Batch& batch, BlendFunc blend, const Shader* shader)
{
    batch = Batch{};
    batch.open = true;
    batch.blend = blend.drawn();
    batch.shader = shader;
}

void Renderer::add(Batch& batch, int slot, const Texture* texture, bool unit)
{
    // A slot equal to textureCount is slotIn's sign for a new texture: with two held, slot 2
    // appends a third, while 0 or 1 reuses one.
    if (slot == int(NO_TEXTURE))
        batch.colourOnly = true;
    else if (unsigned(slot) == batch.textureCount)
        batch.textures[batch.textureCount++] = texture;
    // Once false this stays false until the batch is reopened, so one repeating texture keeps
    // other kinds out.
    if (texture) batch.unitUVs = batch.unitUVs && unit;
}

bool Renderer::unitUVs(const Vertex* vertices, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const Vec2 uv = vertices[i].uv;
        // Written as a negated range test so that a NaN coordinate, which fails every comparison,
        // also counts as outside.
        if (!(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1)) return false;
    }
    return true;
}

void Renderer::countBatch(const Texture* texture, BlendFunc blend, const Shader* shader, bool unit)
{
    int slot = slotIn(counted_, texture, blend, shader, unit);
    if (slot < 0) {
        open(counted_, blend, shader);
        // The call is counted when its batch opens, so flush has nothing to add.
        ++current_.drawCalls;
        // Asked again because the slot depends on the batch, which is now empty: 0 for a texture,
        // NO_TEXTURE without one.
        slot = slotIn(counted_, texture, blend, shader, unit);
    }
    add(counted_, slot, texture, unit);
}

void Renderer::drawQuads(const Texture* texture, BlendFunc blend, const Quad* quads, size_t count,
                         const Shader* shader)
{
    if (count == 0) return;
    countBatch(texture, blend, shader,
               !texture || unitUVs(reinterpret_cast<const Vertex*>(quads), count * 4));
    current_.quads += unsigned(count);
    current_.vertices += unsigned(count * 4);
}

void Renderer::drawTriangles(const Texture* texture, BlendFunc blend, const Vertex* vertices,
                             size_t vertexCount, const uint16_t*, size_t indexCount, const Shader* shader)
{
    if (vertexCount == 0 || indexCount < 3) return;
    countBatch(texture, blend, shader, !texture || unitUVs(vertices, vertexCount));
    current_.vertices += unsigned(vertexCount);
}

void Renderer::drawTriangleStrip(const Texture* texture, BlendFunc blend, const Vertex* vertices,
                                 size_t count, const Shader* shader)
{
    if (count < 3) return;
    countBatch(texture, blend, shader, !texture || unitUVs(vertices, count));
    current_.vertices += unsigned(count);
}

void Renderer::addCustomCommand(const std::function<void(Renderer&, const AffineTransform&)>& command,
                                const AffineTransform& transform)
{
    flush();
    command(*this, transform);
}

void Renderer::flush()
{
    counted_.open = false;
}

void Renderer::pushClipRect(const Rect& world)
{
    Rect clip = world;
    if (!clips_.empty()) {
        const Rect& outer = clips_.back();
        float x0 = std::max(clip.getMinX(), outer.getMinX()), y0 = std::max(clip.getMinY(), outer.getMinY());
        float x1 = std::min(clip.getMaxX(), outer.getMaxX()), y1 = std::min(clip.getMaxY(), outer.getMaxY());
        // Clips that do not overlap give zero size, not a negative one: an outer span of 0 to 100
        // and a new one of 150 to 200 give x0 = 150, x1 = 100 and width 0.
        clip = Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
    }
    flush();
    clips_.push_back(clip);
    applyClip(&clips_.back());
}

void Renderer::popClipRect()
{
    if (clips_.empty()) return;
    flush();
    clips_.pop_back();
    applyClip(getClipRect());
}

// The result points into scratch_ and holds only until the next call, which overwrites it. Only
// positions change; texture coordinates are copied as they are.
const Vertex* Renderer::transformed(const Vertex* vertices, size_t count, const AffineTransform& transform)
{
    if (scratch_.size() < count) scratch_.resize(count);
    for (size_t i = 0; i < count; ++i) {
        scratch_[i] = vertices[i];
        scratch_[i].pos = transform.apply(vertices[i].pos);
    }
    return scratch_.data();
}

void Renderer::drawQuadsTransformed(const Texture* texture, BlendFunc blend, const Quad* quads, size_t count,
                                    const AffineTransform& transform, const Shader* shader)
{
    static_assert(sizeof(Quad) == 4 * sizeof(Vertex));
    const Vertex* moved = transformed(reinterpret_cast<const Vertex*>(quads), count * 4, transform);
    drawQuads(texture, blend, reinterpret_cast<const Quad*>(moved), count, shader);
}

void Renderer::drawTrianglesTransformed(const Texture* texture, BlendFunc blend, const Vertex* vertices,
                                        size_t vertexCount, const uint16_t* indices, size_t indexCount,
                                        const AffineTransform& transform, const Shader* shader)
{
    drawTriangles(texture, blend, transformed(vertices, vertexCount, transform), vertexCount, indices,
                  indexCount, shader);
}

void Renderer::drawTriangleStripTransformed(const Texture* texture, BlendFunc blend, const Vertex* vertices,
                                            size_t count, const AffineTransform& transform,
                                            const Shader* shader)
{
    drawTriangleStrip(texture, blend, transformed(vertices, count, transform), count, shader);
}

} // namespace engine
