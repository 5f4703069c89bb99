#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {

void Renderer::beginFrame()
{
    current_ = {};
    countedOpen_ = false;
    clips_.clear();
}

void Renderer::endFrame()
{
    flush();
    last_ = current_;
}

void Renderer::countBatch(const BatchKey& key)
{
    if (countedOpen_ && key == countedKey_) return;
    countedKey_ = key;
    countedOpen_ = true;
    ++current_.drawCalls;
}

void Renderer::drawQuads(const Texture* texture, BlendFunc blend, const Quad*, size_t count,
                         const Shader* shader)
{
    if (count == 0) return;
    countBatch({texture, blend, shader});
    current_.quads += unsigned(count);
    current_.vertices += unsigned(count * 4);
}

void Renderer::drawTriangles(const Texture* texture, BlendFunc blend, const Vertex*, size_t vertexCount,
                             const uint16_t*, size_t indexCount, const Shader* shader)
{
    if (vertexCount == 0 || indexCount < 3) return;
    countBatch({texture, blend, shader});
    current_.vertices += unsigned(vertexCount);
}

void Renderer::drawTriangleStrip(const Texture* texture, BlendFunc blend, const Vertex*, size_t count,
                                 const Shader* shader)
{
    if (count < 3) return;
    countBatch({texture, blend, shader});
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
    countedOpen_ = false;
}

void Renderer::pushClipRect(const Rect& world)
{
    Rect clip = world;
    if (!clips_.empty()) {
        const Rect& outer = clips_.back();
        float x0 = std::max(clip.getMinX(), outer.getMinX()), y0 = std::max(clip.getMinY(), outer.getMinY());
        float x1 = std::min(clip.getMaxX(), outer.getMaxX()), y1 = std::min(clip.getMaxY(), outer.getMaxY());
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
