/*
 * Checks what a ColorLayer sends to the renderer when it or its parent is visited. QuadRecorder
 * takes the renderer's place and keeps the quads, so the tests can read corner positions and
 * vertex colours after visit returns. A parent's opacity shows up in the vertex alpha.
 */
#include "engine/scene/ColorLayer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "support/DirectorFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

class QuadRecorder : public Renderer {
public:
    void drawQuads(const Texture* texture, BlendFunc blend, const Quad* q, size_t count,
                   const Shader* shader) override
    {
        Renderer::drawQuads(texture, blend, q, count, shader);
        // Quads are copied one by one, but textures gets one entry per call, so the two indices
        // match only while calls carry a single quad.
        for (size_t i = 0; i < count; ++i)
            quads.push_back(q[i]);
        textures.push_back(texture);
    }
    std::vector<Quad> quads;
    std::vector<const Texture*> textures;
};

class ColorLayerTest : public test::DirectorFixture {};

} // namespace

TEST_F(ColorLayerTest, fills_its_rectangle_with_one_untextured_quad)
{
    auto layer = ColorLayer::create(Color4B(10, 20, 30, 128), 100, 50);
    layer->setPosition(5, 7);
    QuadRecorder renderer;
    layer->visit(renderer, AffineTransform::identity());

    ASSERT_EQ(renderer.quads.size(), 1u);
    EXPECT_EQ(renderer.textures[0], nullptr);
    const Quad& q = renderer.quads[0];
    // The position places the bottom-left corner; 5 + 100 = 105 and 7 + 50 = 57 give the opposite
    // one.
    EXPECT_EQ(q.bl.pos, Vec2(5, 7));
    EXPECT_EQ(q.br.pos, Vec2(105, 7));
    EXPECT_EQ(q.tl.pos, Vec2(5, 57));
    EXPECT_EQ(q.tr.pos, Vec2(105, 57));
    for (const Vertex* v : {&q.bl, &q.br, &q.tl, &q.tr})
        EXPECT_EQ(v->color, Color4B(10, 20, 30, 128));
    EXPECT_EQ(layer->getOpacity(), 128);
    EXPECT_EQ(layer->getColor(), Color3B(10, 20, 30));
}

TEST_F(ColorLayerTest, defaults_to_the_visible_size_and_fades_with_its_parent)
{
    // Set before the layer is created, so that the size it defaults to is known.
    director->setFrameSize({1136, 640});
    auto parent = Node::create();
    auto layer = ColorLayer::create(Color4B(255, 255, 255, 200));
    parent->addChild(layer);
    EXPECT_EQ(layer->getContentSize(), Size(1136, 640));

    parent->setOpacity(51);
    QuadRecorder renderer;
    parent->visit(renderer, AffineTransform::identity());
    ASSERT_EQ(renderer.quads.size(), 1u);
    EXPECT_EQ(renderer.quads[0].tr.pos, Vec2(1136, 640));
    EXPECT_EQ(renderer.quads[0].tr.color.a, 40); // 200 × 51 / 255

    layer->changeWidthAndHeight(10, 20);
    layer->setColor(Color3B::RED);
    renderer.quads.clear();
    parent->visit(renderer, AffineTransform::identity());
    EXPECT_EQ(renderer.quads[0].tr.pos, Vec2(10, 20));
    // setColor replaces red, green and blue but leaves the layer's opacity at 200, so alpha is 40
    // again.
    EXPECT_EQ(renderer.quads[0].tr.color, Color4B(255, 0, 0, 40));
}
