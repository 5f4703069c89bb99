#include "engine/render/Renderer.h"

namespace engine {

void Renderer::beginFrame() { current_ = {}; }

void Renderer::endFrame()
{
    flush();
    last_ = current_;
}

void Renderer::drawQuads(const Texture*, BlendFunc, const Quad*, size_t count, const Shader*)
{
    current_.quads += unsigned(count);
    current_.vertices += unsigned(count * 4);
}

void Renderer::drawTriangles(const Texture*, BlendFunc, const Vertex*, size_t vertexCount, const uint16_t*, size_t,
                             const Shader*)
{
    current_.vertices += unsigned(vertexCount);
}

void Renderer::drawTriangleStrip(const Texture*, BlendFunc, const Vertex*, size_t count, const Shader*)
{
    current_.vertices += unsigned(count);
}

void Renderer::addCustomCommand(const std::function<void(Renderer&, const AffineTransform&)>& command,
                                const AffineTransform& transform)
{
    flush();
    command(*this, transform);
}

} // namespace engine
