#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

#include <vector>

namespace wexmoor::test {

// A renderer without graphics that keeps what it was given: every submission's
// texture, blend function and vertices (quads as their four corners, strips as they
// came), so a test can check geometry without a GL context. Counting stays the base
// class's.
class RecordingRenderer : public engine::Renderer {
public:
    struct Submission {
        const engine::Texture* texture = nullptr;
        engine::BlendFunc blend;
        std::vector<engine::Vertex> vertices;
        std::vector<uint16_t> indices;
    };

    std::vector<Submission> submissions;

    void drawQuads(const engine::Texture* texture, engine::BlendFunc blend, const engine::Quad* quads,
                   size_t count, const engine::Shader* shader = nullptr) override
    {
        Submission s{texture, blend, {}, {}};
        for (size_t i = 0; i < count; ++i)
            s.vertices.insert(s.vertices.end(), {quads[i].tl, quads[i].bl, quads[i].tr, quads[i].br});
        submissions.push_back(std::move(s));
        Renderer::drawQuads(texture, blend, quads, count, shader);
    }

    void drawTriangles(const engine::Texture* texture, engine::BlendFunc blend,
                       const engine::Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                       size_t indexCount, const engine::Shader* shader = nullptr) override
    {
        submissions.push_back(
            {texture, blend, {vertices, vertices + vertexCount}, {indices, indices + indexCount}});
        Renderer::drawTriangles(texture, blend, vertices, vertexCount, indices, indexCount, shader);
    }

    void drawTriangleStrip(const engine::Texture* texture, engine::BlendFunc blend,
                           const engine::Vertex* vertices, size_t count,
                           const engine::Shader* shader = nullptr) override
    {
        submissions.push_back({texture, blend, {vertices, vertices + count}, {}});
        Renderer::drawTriangleStrip(texture, blend, vertices, count, shader);
    }

    // One frame of `root`, as the director draws it.
    void drawFrame(engine::Node& root)
    {
        submissions.clear();
        beginFrame();
        root.visit(*this, engine::AffineTransform::identity());
        endFrame();
    }
};

} // namespace wexmoor::test
