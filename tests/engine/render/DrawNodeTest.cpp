/*
 * Checks the triangles a DrawNode builds for its shapes, then how they are submitted and what they
 * look like when rendered. The geometry tests draw into a node, read its vertices and indices back
 * and compare their area and reach with plain formulas, so they need no graphics context. One test
 * hands the node to a RecordingRenderer and looks at the submission; the last one draws with
 * OpenGL and looks at pixels. Shapes add up in a node until clear(), so a test that measures
 * several with one node clears it in between.
 */
#include "engine/render/DrawNode.h"

#include "engine/render/MotionStreak.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/scene/Director.h"
#include "support/GLTestContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

// Sum of the (unsigned) areas of the node's triangles.
float coveredArea(const DrawNode& node)
{
    const auto& v = node.getVertices();
    const auto& idx = node.getIndices();
    float area = 0;
    // Written as i + 2 < size because size − 2 would wrap around for an empty node.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        // The cross product of two edges is twice the triangle's area, with a sign that depends on
        // the winding; fabs() makes both windings count alike. For (0, 0), (4, 0), (0, 4) it is
        // 16, so the area is 8. Overlapping triangles are counted twice, so overlaps show up as
        // too large a sum.
        Vec2 a = v[idx[i]].pos, b = v[idx[i + 1]].pos, c = v[idx[i + 2]].pos;
        area += std::fabs((b - a).cross(c - a)) / 2;
    }
    return area;
}

// The ASSERT ends just this helper at the first bad index, not the calling test.
void expectIndicesValid(const DrawNode& node)
{
    EXPECT_EQ(node.getIndices().size() % 3, 0u);
    for (uint16_t i : node.getIndices())
        ASSERT_LT(i, node.getVertices().size());
}

// The content scale factor lives in the shared Director, so it is put back for the tests that
// follow. It is fixed at 1 because the expected rim of half a unit depends on the size of a pixel.
class DrawNodeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = Director::getInstance()->getContentScaleFactor();
        Director::getInstance()->setContentScaleFactor(1);
    }
    void TearDown() override { Director::getInstance()->setContentScaleFactor(saved_); }
    float saved_ = 1;
};

TEST_F(DrawNodeTest, a_dot_stays_within_its_radius_and_a_soft_pixel_rim)
{
    RefPtr<DrawNode> node = DrawNode::create();
    const Vec2 centre(40, 30);
    const Color4F colour(0.2f, 0.2f, 0.2f, 0.95f);
    node->drawDot(centre, 7, colour);
    ASSERT_FALSE(node->getVertices().empty());
    expectIndicesValid(*node);
    float farthest = 0;
    for (const Vertex& v : node->getVertices()) {
        float d = v.pos.distance(centre);
        farthest = std::max(farthest, d);
        EXPECT_LE(d, 7.5f + 1e-4f);
        // Solid inside, transparent only on the outer rim.
        if (d < 6.6f) {
            EXPECT_EQ(v.color, colour.toColor4B());
        }
    }
    EXPECT_NEAR(farthest, 7.5f, 1e-3f);
    // Solid to 6.5, fading to nothing at 7.5.
    EXPECT_GT(coveredArea(*node), 3.14159f * 6.5f * 6.5f);
    // In numbers the area lies between 132.7 and 176.7. The chords between the outer vertices cut
    // inside the circle, and too few of them would push the sum under the lower bound.
    EXPECT_LT(coveredArea(*node), 3.14159f * 7.5f * 7.5f);

    node->clear();
    EXPECT_TRUE(node->getVertices().empty());
    EXPECT_TRUE(node->getIndices().empty());
}

TEST_F(DrawNodeTest, filled_shapes_cover_exactly_their_area)
{
    struct Case {
        const char* what;
        std::vector<Vec2> points;
        float area;
    };
    // The arrow needs a real triangulation: a fan from its first point would sum to 50 + 200 =
    // 250, while the shape is a triangle of 200 less a notch of 50. The square comes in both
    // windings, and the point in the middle of an edge forms a corner of no area that mustn't
    // upset the result.
    const std::vector<Case> cases = {
        {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 100},
        {"clockwise square", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 100},
        {"L shape (concave)", {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}, 300},
        {"arrow (concave)", {{0, 0}, {10, 5}, {20, 0}, {10, 20}}, 150},
        {"collinear points on an edge", {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RefPtr<DrawNode> node = DrawNode::create();
        node->drawSolidPoly(c.points.data(), c.points.size(), {1, 0, 0, 1});
        expectIndicesValid(*node);
        EXPECT_NEAR(coveredArea(*node), c.area, 1e-3f);
    }

    RefPtr<DrawNode> node = DrawNode::create();
    // The arguments are two opposite corners, not a corner and a size: 20 × 10 = 200.
    node->drawSolidRect({10, 10}, {30, 20}, {1, 1, 1, 1});
    EXPECT_NEAR(coveredArea(*node), 200, 1e-3f);
    node->clear();
    node->drawTriangle({0, 0}, {4, 0}, {0, 4}, {1, 1, 1, 1});
    EXPECT_NEAR(coveredArea(*node), 8, 1e-4f);
}

TEST_F(DrawNodeTest, segments_and_outlines_keep_their_width)
{
    RefPtr<DrawNode> node = DrawNode::create();
    // A capsule of radius 3 around a 20-unit segment.
    node->drawSegment({0, 0}, {20, 0}, 3, {1, 1, 1, 1});
    for (const Vertex& v : node->getVertices()) {
        // Clamping x to 0..20 gives the nearest point on the segment's axis, so the distance check
        // holds each vertex inside the capsule, round ends included. Unlike the dot, the segment
        // has no soft rim beyond its radius.
        float along = std::clamp(v.pos.x, 0.f, 20.f);
        EXPECT_LE(v.pos.distance({along, 0}), 3 + 1e-4f);
    }
    EXPECT_NEAR(coveredArea(*node), 20 * 6 + 3.14159f * 9, 2.0f); // round ends of a few chords

    // A 2-wide border centred on a 10 × 10 square's edges covers 12² − 8².
    node->clear();
    Vec2 square[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // The fill is fully transparent and must yield no triangles, or the square's own 100 would
    // come on top of the border's 80.
    node->drawPolygon(square, 4, {0, 0, 0, 0}, 2, {1, 1, 1, 1});
    expectIndicesValid(*node);
    EXPECT_NEAR(coveredArea(*node), 144 - 64, 1e-2f);

    node->clear();
    // This is the full width: 4 across and 10 along give 40, with no caps past the ends.
    node->setLineWidth(4);
    node->drawLine({0, 0}, {0, 10}, {1, 1, 1, 1});
    EXPECT_NEAR(coveredArea(*node), 40, 1e-3f);
    node->clear();
    // The width of 4 outlasts clear(). It is centred on the edge, 2 to each side, which gives 196
    // − 36 = 160.
    node->drawRect({0, 0}, {10, 10}, {1, 1, 1, 1});
    EXPECT_NEAR(coveredArea(*node), 14 * 14 - 6 * 6, 1e-2f);
}

TEST_F(DrawNodeTest, draws_in_one_call_with_its_transform_blend_and_opacity)
{
    RefPtr<DrawNode> node = DrawNode::create();
    node->setPosition(100, 50);
    node->setBlendFunc(BlendFunc::PREMULTIPLIED);
    node->drawDot({0, 0}, 7, {0.2f, 0.2f, 0.2f, 0.95f});
    node->drawDot({0, 0}, 5, {1, 0, 0, 1});
    node->setOpacity(128);

    wexmoor::test::RecordingRenderer renderer;
    renderer.drawFrame(*node);
    ASSERT_EQ(renderer.submissions.size(), 1u);
    // Refers into submissions, so it has to be read before the next drawFrame() starts a new list.
    const auto& s = renderer.submissions[0];
    EXPECT_EQ(s.texture, nullptr);
    EXPECT_EQ(s.blend, BlendFunc::PREMULTIPLIED);
    EXPECT_EQ(s.vertices.size(), node->getVertices().size());
    // The first vertex is the first dot's centre, moved to the node's place and faded.
    EXPECT_EQ(s.vertices[0].pos, Vec2(100, 50));
    // The alpha of 0.95 becomes 242, and 242 · 128 / 255 is cut to 121.
    EXPECT_EQ(s.vertices[0].color.a, uint8_t(242 * 128 / 255));

    // An empty node submits nothing.
    node->clear();
    renderer.drawFrame(*node);
    EXPECT_TRUE(renderer.submissions.empty());
}

// clear() must drop the contents but keep the storage, so that redrawing doesn't allocate. The
// first frame() lets the buffers grow; after that their addresses must stay the same.
TEST_F(DrawNodeTest, redrawing_the_same_shapes_reuses_the_buffers)
{
    RefPtr<DrawNode> node = DrawNode::create();
    auto frame = [&] {
        node->clear();
        node->drawDot({10, 10}, 7, {1, 1, 1, 1});
        node->drawSegment({0, 0}, {50, 20}, 2, {1, 0, 0, 1});
    };
    frame();
    const Vertex* vertices = node->getVertices().data();
    const uint16_t* indices = node->getIndices().data();
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(node->getVertices().data(), vertices);
    EXPECT_EQ(node->getIndices().data(), indices);
}

TEST_F(DrawNodeTest, shapes_past_the_vertex_limit_are_dropped_whole)
{
    RefPtr<DrawNode> node = DrawNode::create();
    size_t before = 0;
    // Draws until a circle adds no vertices, which is how a dropped shape shows. If the limit
    // never took hold, the loop would end at 5000 with before smaller than the final size, and the
    // comparison below would fail.
    for (int i = 0; i < 5000; ++i) {
        before = node->getVertices().size();
        node->drawSolidCircle({0, 0}, 50, 100, {1, 1, 1, 1});
        if (node->getVertices().size() == before) break;
    }
    EXPECT_LE(node->getVertices().size(), DrawNode::MAX_VERTICES);
    EXPECT_EQ(node->getVertices().size(), before);
    expectIndicesValid(*node);
}

TEST_F(DrawNodeTest, renders_tip_dots_and_shapes_under_an_additive_streak)
{
    wexmoor::test::GLTestContext gl(160, 96);
    ASSERT_TRUE(gl.ok()) << gl.error();
    gl.renderer().setClearColor({10 / 255.f, 10 / 255.f, 30 / 255.f, 1});

    RefPtr<Node> root = Node::create();
    RefPtr<DrawNode> shapes = DrawNode::create();
    shapes->drawSolidRect({70, 10}, {150, 40}, {100 / 255.f, 0, 0, 1});
    Vec2 star[5] = {{20, 60}, {45, 70}, {20, 80}, {30, 70}};
    shapes->drawPolygon(star, 4, {0.9f, 0.8f, 0.1f, 1}, 2, {1, 1, 1, 1});
    shapes->drawSegment({60, 85}, {150, 60}, 3, {0.3f, 0.6f, 1, 1});
    // The path's tip: a grey dot under one in the runway's colour.
    shapes->drawDot({30, 25}, 7, {0.2f, 0.2f, 0.2f, 0.95f});
    shapes->drawDot({30, 25}, 5, {0.1f, 0.9f, 0.2f, 1});
    root->addChild(shapes);

    // A smoke texture: clear at both edges, solid in the middle, across u.
    std::vector<uint8_t> smoke(8 * 4 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            // Rows of 8 pixels with four bytes each: pixel (x, y) starts at (y · 8 + x) · 4. The
            // texture is white throughout, so alpha alone shapes the streak and its own colour
            // shows.
            uint8_t* p = &smoke[size_t((y * 8 + x) * 4)];
            p[0] = p[1] = p[2] = 255;
            p[3] = uint8_t(x == 0 || x == 7 ? 0 : 255);
        }
    RefPtr<Texture> texture = Texture::createWithPixels(smoke.data(), 8, 4);
    RefPtr<MotionStreak> streak = MotionStreak::create(1.0f, 5, 14, {0, 140, 0}, texture);
    ASSERT_TRUE(streak);
    streak->setBlendFunc(BlendFunc::ADDITIVE);
    // Added after the shapes so that it is drawn over them; additive blending needs their colours
    // already in the frame.
    root->addChild(streak);
    // 31 steps carry the streak from x = 10 to 150 along one sine wave, ending near (150, 25)
    // inside the red rectangle. The position is set first so that update() sees the new place.
    for (int i = 0; i <= 30; ++i) {
        float t = float(i) / 30;
        streak->setPosition(10 + 140 * t, 25 + 20 * std::sin(t * 6.28f));
        streak->update(1.f / 60);
    }

    Image frame = gl.drawFrame(*root);
    EXPECT_EQ(GLRenderer::checkError("drawing shapes"), "");
    auto result = wexmoor::test::compareWithReference(
        frame, std::string(WEXMOOR_FIXTURES) + "/render/draw-node-streak.png",
        std::string(WEXMOOR_BUILD_DIR) + "/render-test-output");
    // Not an ASSERT, so the pixel checks below still run and help to narrow down a difference.
    EXPECT_TRUE(result.matches) << result.message;

    // Design y up, image rows down: row = 96 − y.
    Color4B dot = frame.getPixel(30, 96 - 25);
    EXPECT_NEAR(dot.g, 230, 3);
    Color4B rim = frame.getPixel(30 + 6, 96 - 25); // between the radii: grey
    // 95 % of the grey 51 over 5 % of the background's red 10: 48.45 + 0.5, about 49.
    EXPECT_NEAR(rim.r, 0.2 * 255 * 0.95 + 10 * 0.05, 4);
    // The streak's head adds its green to the red rectangle.
    Color4B head = frame.getPixel(148, 96 - 25);
    // The streak's colour has no red, so the rectangle's 100 stays. The rectangle has no green, so
    // the green comes from the streak.
    EXPECT_NEAR(head.r, 100, 3);
    EXPECT_GT(head.g, 100);
}

} // namespace
} // namespace engine
