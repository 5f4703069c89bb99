/*
 * Checks the quad a Sprite builds from an atlas frame or a texture: its corners, texture
 * coordinates and vertex colours, first in the sprite's own space and then as handed to a
 * renderer. The fixture loads the atlas before each test, and sprites find their pictures in the
 * shared frame cache by name. Tests about drawing pass a node tree to drawn(), which runs one
 * frame on a recording renderer and returns the quads in submission order. The director's content
 * scale factor is shared between tests, so it is put back after each one.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "support/GLTestContext.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

using wexmoor::test::ScopedAssetRoot;

const std::string FIXTURES = std::string(WEXMOOR_FIXTURES) + "/render";

// Keeps what was submitted, as the GL renderer would receive it.
class RecordingRenderer : public Renderer {
public:
    // The quad is a copy, so it outlives the frame; the texture is a bare pointer, which the tests
    // just check for null.
    struct Submission {
        const Texture* texture;
        BlendFunc blend;
        Quad quad;
    };
    // Adds one record per quad, not per call, so the size of the list counts quads. The base still
    // gets the call.
    void drawQuads(const Texture* texture, BlendFunc blend, const Quad* quads, size_t count,
                   const Shader* shader) override
    {
        Renderer::drawQuads(texture, blend, quads, count, shader);
        for (size_t i = 0; i < count; ++i)
            submitted.push_back({texture, blend, quads[i]});
    }
    std::vector<Submission> submitted;
};

// Each call uses a new renderer, so the result holds exactly one frame and index 0 is that frame's
// first quad.
std::vector<RecordingRenderer::Submission> drawn(Node& root)
{
    RecordingRenderer renderer;
    renderer.beginFrame();
    root.visit(renderer, AffineTransform::identity());
    renderer.endFrame();
    return renderer.submitted;
}

// Expects an upright rectangle with y pointing up; the other two corners follow from the two
// given.
void expectCorners(const Quad& q, Vec2 bottomLeft, Vec2 topRight)
{
    EXPECT_EQ(q.bl.pos, bottomLeft);
    EXPECT_EQ(q.tr.pos, topRight);
    EXPECT_EQ(q.tl.pos, Vec2(bottomLeft.x, topRight.y));
    EXPECT_EQ(q.br.pos, Vec2(topRight.x, bottomLeft.y));
}

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override { SpriteFrameCache::getInstance().addSpriteFramesWithFile("atlas.plist"); }
    // The director outlives the test: a factor of 2 left behind would halve the sizes the next
    // test expects.
    void TearDown() override { Director::getInstance()->setContentScaleFactor(1); }

    // As a member it is constructed before SetUp() runs, so the asset root is in place when the
    // atlas is loaded by its relative name.
    ScopedAssetRoot assets_{FIXTURES};
};

// A power of two, so multiples of it are exact floats and can be compared for equality.
constexpr float PX = 1.f / 64; // one pixel of the 64 × 64 fixture atlas in texture coordinates

TEST_F(SpriteTest, a_frame_sprite_has_the_untrimmed_size_and_draws_its_pixels_at_the_offset)
{
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName("trimmed");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(32, 32));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // Quad positions count y from the bottom: the top edge is 32 − 4 = 28 and the bottom edge 28 −
    // 8 = 20.
    const Quad& q = sprite->getLocalQuad();
    // The 8 × 8 picture sits at (20, 4) from the top-left of the 32 × 32 box.
    expectCorners(q, {20, 20}, {28, 28});
    // Texture rows count downwards, so the top corner has the smaller v: 30, against 30 + 8 = 38
    // at the bottom.
    EXPECT_EQ(q.tl.uv, Vec2(2 * PX, 30 * PX));
    EXPECT_EQ(q.br.uv, Vec2(10 * PX, 38 * PX));

    // The atlas is already loaded here, so the new factor must still reach a sprite made from it:
    // 32 / 2 = 16 for the box, 20 / 2 = 10 and 28 / 2 = 14 for the corners.
    Director::getInstance()->setContentScaleFactor(2);
    RefPtr<Sprite> dense = Sprite::createWithSpriteFrameName("trimmed");
    EXPECT_EQ(dense->getContentSize(), Size(16, 16));
    expectCorners(dense->getLocalQuad(), {10, 10}, {14, 14});
}

TEST_F(SpriteTest, a_frame_stored_turned_is_shown_upright)
{
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName("wide-rotated");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(24, 12));
    EXPECT_TRUE(sprite->isTextureRectRotated());
    const Quad& q = sprite->getLocalQuad();
    expectCorners(q, {0, 0}, {24, 12});
    // Stored 12 across and 24 down at (48, 2), turned clockwise: the picture's top-left
    // is the stored region's top-right.
    EXPECT_EQ(q.tl.uv, Vec2(60 * PX, 2 * PX));
    // Going right in the picture goes down in the atlas: u stays at 60 while v runs from 2 to 2 +
    // 24 = 26. Going down in the picture goes left, from 60 to 48.
    EXPECT_EQ(q.tr.uv, Vec2(60 * PX, 26 * PX));
    EXPECT_EQ(q.bl.uv, Vec2(48 * PX, 2 * PX));
    EXPECT_EQ(q.br.uv, Vec2(48 * PX, 26 * PX));
}

TEST_F(SpriteTest, flipping_mirrors_the_picture_and_where_its_trimmed_pixels_sit)
{
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName("trimmed");
    Quad upright = sprite->getLocalQuad();
    sprite->setFlippedX(true);
    Quad flipped = sprite->getLocalQuad();
    // The offset is mirrored within the 32-wide box, not just the pixels: 32 − 28 = 4 and 32 − 20
    // = 12.
    expectCorners(flipped, {4, 20}, {12, 28});
    EXPECT_EQ(flipped.tl.uv, upright.tr.uv);
    EXPECT_EQ(flipped.br.uv, upright.bl.uv);

    // The first flip is undone so that the vertical one is seen alone.
    sprite->setFlippedX(false);
    sprite->setFlippedY(true);
    Quad down = sprite->getLocalQuad();
    expectCorners(down, {20, 4}, {28, 12});
    EXPECT_EQ(down.tl.uv, upright.bl.uv);
    EXPECT_EQ(down.br.uv, upright.tr.uv);
}

TEST_F(SpriteTest, colour_and_opacity_tint_the_vertices_and_cascade_from_the_parent)
{
    RefPtr<Sprite> parent = Sprite::create();
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName("white");
    parent->addChild(sprite);
    sprite->setColor({255, 100, 0});
    sprite->setOpacity(200);
    EXPECT_EQ(sprite->getLocalQuad().tl.color, Color4B(255, 100, 0, 200));
    parent->setOpacity(128);
    // The sprite's quad was already read once, so the parent's change must refresh it. 200 · 128 /
    // 255 is 100.4, cut to 100.
    EXPECT_EQ(sprite->getLocalQuad().br.color, Color4B(255, 100, 0, uint8_t(200 * 128 / 255)));
}

TEST_F(SpriteTest, a_texture_rectangle_larger_than_the_texture_repeats_it)
{
    RefPtr<Sprite> sprite = Sprite::create("tile.png", Rect(0, 0, 40, 24));
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(40, 24));
    const Quad& q = sprite->getLocalQuad();
    EXPECT_EQ(q.tl.uv, Vec2(0, 0));
    // 40 / 2.5 and 24 / 1.5 make the tile 16 × 16; coordinates above 1 are what makes it repeat.
    EXPECT_EQ(q.br.uv, Vec2(2.5f, 1.5f));
    EXPECT_FALSE(sprite->getSpriteFrame());
}

TEST_F(SpriteTest, an_empty_sprite_draws_only_its_children)
{
    RefPtr<Sprite> empty = Sprite::create();
    EXPECT_EQ(empty->getContentSize(), Size());
    empty->addChild(Sprite::createWithSpriteFrameName("white"));
    auto submitted = drawn(*empty);
    // The one quad is the child's; the parent without a picture submits none.
    ASSERT_EQ(submitted.size(), 1u);
    EXPECT_TRUE(submitted[0].texture);
}

TEST_F(SpriteTest, the_submitted_quad_follows_the_transform_colour_and_frame)
{
    RefPtr<Node> root = Node::create();
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName("white");
    root->addChild(sprite);
    sprite->setPosition(100, 50);
    auto first = drawn(*root);
    ASSERT_EQ(first.size(), 1u);
    // An 8 × 8 picture centred on (100, 50) reaches 4 to each side.
    expectCorners(first[0].quad, {96, 46}, {104, 54});
    EXPECT_EQ(first[0].blend, BlendFunc::NORMAL);

    root->setPosition(10, 0); // the parent moves: the cached world quad must follow
    expectCorners(drawn(*root)[0].quad, {106, 46}, {114, 54});
    sprite->setColor(Color3B::GREEN);
    EXPECT_EQ(drawn(*root)[0].quad.tl.color, Color4B(0, 255, 0, 255));
    sprite->setSpriteFrame("quadrants");
    // The new frame is 16 × 16 and stays centred on (110, 50), so the corners lie 8 away: 102 to
    // 118 and 42 to 58.
    expectCorners(drawn(*root)[0].quad, {102, 42}, {118, 58});
    sprite->setBlendFunc(BlendFunc::ADDITIVE);
    EXPECT_EQ(drawn(*root)[0].blend, BlendFunc::ADDITIVE);
}

TEST_F(SpriteTest, an_unknown_frame_name_gives_no_sprite_and_keeps_a_picture_unchanged)
{
    EXPECT_FALSE(Sprite::createWithSpriteFrameName("no-such-frame"));
    EXPECT_FALSE(Sprite::create("no-such.png"));
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName("white");
    EXPECT_FALSE(sprite->setSpriteFrame("no-such-frame"));
    EXPECT_TRUE(sprite->isFrameDisplayed(SpriteFrameCache::getInstance().getSpriteFrameByName("white")));
}

} // namespace
} // namespace engine
