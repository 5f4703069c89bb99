#include "engine/render/GLRenderer.h"

#include "engine/render/GLContext.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/StripBuilder.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "support/CountingAllocator.h"
#include "support/GLTestContext.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace engine {
namespace {

using wexmoor::test::compareWithReference;
using wexmoor::test::GLTestContext;
using wexmoor::test::ScopedAssetRoot;

const std::string FIXTURES = std::string(WEXMOOR_FIXTURES) + "/render";
const std::string OUTPUT = std::string(WEXMOOR_BUILD_DIR) + "/render-test-output";

const Color4F BACKGROUND{25 / 255.f, 25 / 255.f, 25 / 255.f, 1};

RefPtr<Sprite> frameSprite(Node& parent, const std::string& frame, Vec2 position, float scale = 1)
{
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName(frame);
    EXPECT_TRUE(sprite) << frame;
    if (!sprite) return nullptr;
    sprite->setPosition(position);
    sprite->setScale(scale);
    parent.addChild(sprite);
    return sprite;
}

// Channels within `tolerance` of the expected colour; alpha is not compared (frames
// are read opaque).
::testing::AssertionResult colorNear(const Image& image, int x, int y, Color3B expected, int tolerance = 3)
{
    Color4B c = image.getPixel(x, y);
    if (std::abs(c.r - expected.r) <= tolerance && std::abs(c.g - expected.g) <= tolerance &&
        std::abs(c.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is (" << int(c.r) << ", " << int(c.g) << ", " << int(c.b)
           << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b) << ")";
}

class GLRendererTest : public ::testing::Test {
protected:
    void expectReference(const Image& frame, const std::string& name)
    {
        auto result = compareWithReference(frame, FIXTURES + "/" + name + ".png", OUTPUT);
        EXPECT_TRUE(result.matches) << result.message;
    }
};

// Image rows run from the top: design y = height − image row.

TEST_F(GLRendererTest, draws_atlas_frames_upright_trimmed_flipped_rotated_and_tinted)
{
    GLTestContext gl(160, 120);
    ASSERT_TRUE(gl.ok()) << gl.error();
    ScopedAssetRoot assets(FIXTURES);
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("atlas.plist");
    gl.renderer().setClearColor(BACKGROUND);

    RefPtr<Node> root = Node::create();
    frameSprite(*root, "quadrants", {24, 96}, 2);
    frameSprite(*root, "wide", {72, 96});
    frameSprite(*root, "wide-rotated", {72, 72});
    frameSprite(*root, "quadrants", {120, 96}, 2)->setFlippedX(true);
    frameSprite(*root, "quadrants", {24, 40}, 1.5f)->setRotation(45);
    frameSprite(*root, "trimmed", {60, 40}, 2);
    RefPtr<Sprite> blue = frameSprite(*root, "white", {136, 28}, 3);
    blue->setColor(Color3B::BLUE);
    RefPtr<Sprite> red = frameSprite(*root, "white", {124, 40}, 3);
    red->setColor(Color3B::RED);
    red->setOpacity(128);

    Image frame = gl.drawFrame(*root);
    EXPECT_EQ(GLRenderer::checkError("drawing sprites"), "");
    expectReference(frame, "sprites");

    // Quadrants, scaled 2 around (24, 96): red top-left, green top-right, blue
    // bottom-left, yellow bottom-right.
    EXPECT_TRUE(colorNear(frame, 16, 16, Color3B::RED));
    EXPECT_TRUE(colorNear(frame, 32, 16, Color3B::GREEN));
    EXPECT_TRUE(colorNear(frame, 16, 32, Color3B::BLUE));
    EXPECT_TRUE(colorNear(frame, 32, 32, Color3B::YELLOW));
    // Flipped: green on the left.
    EXPECT_TRUE(colorNear(frame, 112, 16, Color3B::GREEN));
    EXPECT_TRUE(colorNear(frame, 128, 16, Color3B::RED));
    // The frame stored turned looks exactly like the upright one.
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 24; ++x)
            ASSERT_EQ(frame.getPixel(60 + x, 18 + y), frame.getPixel(60 + x, 42 + y)) << x << ", " << y;
    EXPECT_TRUE(colorNear(frame, 62, 20, Color3B::RED));
    EXPECT_TRUE(colorNear(frame, 82, 52, Color3B::YELLOW));
    // Trimmed: a 64 × 64 box around (60, 40) whose 8 × 8 picture (16 × 16 on screen)
    // sits 16 units right of and above the centre; nothing else of the box is drawn.
    EXPECT_TRUE(colorNear(frame, 72, 60, Color3B::RED));
    EXPECT_TRUE(colorNear(frame, 80, 68, Color3B::YELLOW));
    EXPECT_TRUE(colorNear(frame, 60, 80, Color3B(25, 25, 25)));
    // Half-transparent red over the background and over opaque blue.
    EXPECT_TRUE(colorNear(frame, 116, 72, Color3B(140, 12, 12), 2));
    EXPECT_TRUE(colorNear(frame, 130, 86, Color3B(128, 0, 127), 2));
}

TEST_F(GLRendererTest, filtering_between_an_opaque_texel_and_a_transparent_one_leaves_no_dark_fringe)
{
    // Opaque red beside transparent black, stretched 16 times with linear filtering over
    // white: the ramp between the two texel centres is red fading out over white, red at
    // full strength throughout (filtering straight colour would darken it to 191 midway).
    GLTestContext gl(32, 8);
    ASSERT_TRUE(gl.ok()) << gl.error();
    gl.renderer().setClearColor({1, 1, 1, 1});
    Image picture(2, 1);
    picture.setPixel(0, 0, {255, 0, 0, 255});
    picture.setPixel(1, 0, {0, 0, 0, 0});
    RefPtr<Texture> texture = Texture::createWithImage(std::move(picture));
    ASSERT_TRUE(texture);
    RefPtr<Node> root = Node::create();
    RefPtr<Sprite> sprite = Sprite::createWithTexture(texture.get());
    sprite->setScaleX(16);
    sprite->setScaleY(8);
    sprite->setPosition(16, 4);
    root->addChild(sprite);
    Image frame = gl.drawFrame(*root);
    int previous = -1;
    for (int x = 8; x < 24; ++x) {
        const Color4B c = frame.getPixel(x, 4);
        EXPECT_GE(c.r, 253) << x;
        EXPECT_EQ(c.g, c.b) << x;
        EXPECT_GT(int(c.g), previous) << x; // red fades out towards the transparent texel
        previous = c.g;
    }
    EXPECT_TRUE(colorNear(frame, 4, 4, Color3B::RED, 1));
    EXPECT_TRUE(colorNear(frame, 28, 4, Color3B::WHITE, 1));
}

TEST_F(GLRendererTest, repeat_wrap_tiles_a_texture_over_a_larger_rectangle)
{
    GLTestContext gl(64, 48);
    ASSERT_TRUE(gl.ok()) << gl.error();
    ScopedAssetRoot assets(FIXTURES);
    RefPtr<Texture> tile = TextureCache::getInstance().addImage("tile.png");
    ASSERT_TRUE(tile);
    tile->setTexParameters(
        {Texture::Filter::LINEAR, Texture::Filter::LINEAR, Texture::Wrap::REPEAT, Texture::Wrap::REPEAT});

    RefPtr<Node> root = Node::create();
    // Left half at the texture's size, right half twice as large (as a background at
    // asset scale 2 is).
    RefPtr<Sprite> left = Sprite::createWithTexture(tile, Rect(0, 0, 32, 48));
    left->setAnchorPoint({0, 0});
    root->addChild(left);
    RefPtr<Sprite> right = Sprite::createWithTexture(tile, Rect(0, 0, 16, 24));
    right->setAnchorPoint({0, 0});
    right->setPosition(32, 0);
    right->setScale(2);
    root->addChild(right);

    Image frame = gl.drawFrame(*root);
    expectReference(frame, "repeat-background");

    const Color3B dark(20, 30, 90), orange(240, 140, 20);
    // The rectangle starts at the texture's top-left cell, then repeats every 16 pixels.
    EXPECT_TRUE(colorNear(frame, 4, 4, dark));
    EXPECT_TRUE(colorNear(frame, 12, 4, orange));
    EXPECT_TRUE(colorNear(frame, 20, 4, dark));
    EXPECT_TRUE(colorNear(frame, 4, 44, orange)); // 48 rows: 3 periods, ends on a dark cell row
    for (int y = 2; y < 46; y += 8)
        EXPECT_EQ(frame.getPixel(4, y), frame.getPixel(20, y)) << y;
    // Scaled twice: cells of 16 pixels.
    EXPECT_TRUE(colorNear(frame, 36, 4, dark));
    EXPECT_TRUE(colorNear(frame, 44, 4, dark));
    EXPECT_TRUE(colorNear(frame, 52, 4, orange));
}

TEST_F(GLRendererTest, additive_textured_strips_add_up_where_they_cross)
{
    GLTestContext gl(96, 64);
    ASSERT_TRUE(gl.ok()) << gl.error();
    ScopedAssetRoot assets(FIXTURES);
    RefPtr<Texture> dash = TextureCache::getInstance().addImage("dash.png");
    ASSERT_TRUE(dash);
    dash->setTexParameters(
        {Texture::Filter::LINEAR, Texture::Filter::LINEAR, Texture::Wrap::REPEAT, Texture::Wrap::REPEAT});
    gl.renderer().setClearColor({10 / 255.f, 10 / 255.f, 30 / 255.f, 1});

    // Two trails: a dashed horizontal one with a bend, and a solid-dash diagonal one;
    // texture v runs along the path (a dash every 16 units), u across it.
    struct Trail {
        std::vector<Vec2> points;
        Color4B color;
    };
    std::vector<Trail> trails = {
        {{{4, 24}, {48, 24}, {92, 44}}, {200, 80, 40, 255}},
        {{{20, 60}, {60, 4}}, {40, 80, 200, 255}},
    };
    std::vector<Vertex> strip(16);
    RefPtr<Node> root = Node::create();
    gl.renderer().beginFrame();
    gl.renderer().addCustomCommand(
        [&](Renderer& renderer, const AffineTransform& transform) {
            for (const Trail& trail : trails) {
                float along = 0;
                for (size_t i = 0; i < trail.points.size(); ++i) {
                    if (i > 0) along += trail.points[i].distance(trail.points[i - 1]);
                    strip[2 * i].uv = {0, along / 16};
                    strip[2 * i + 1].uv = {1, along / 16};
                    strip[2 * i].color = strip[2 * i + 1].color = trail.color;
                }
                StripBuilder::build(trail.points.data(), trail.points.size(), 12, strip.data());
                renderer.drawTriangleStripTransformed(dash, BlendFunc::ADDITIVE, strip.data(),
                                                      2 * trail.points.size(), transform);
            }
        },
        AffineTransform::identity());
    gl.renderer().endFrame();
    Image frame = gl.renderer().readPixels();
    EXPECT_EQ(gl.renderer().getLastFrameStats().drawCalls, 1u);
    expectReference(frame, "additive-strips");

    // On the first trail: a dash (v 0..0.5) at x = 8, a gap at x = 16, a dash at 28.
    EXPECT_TRUE(colorNear(frame, 8, 40, Color3B(210, 90, 70)));
    EXPECT_TRUE(colorNear(frame, 16, 40, Color3B(10, 10, 30)));
    EXPECT_TRUE(colorNear(frame, 26, 40, Color3B(210, 90, 70)));
    // Where a dash of each crosses: the background plus both colours, blue clamped.
    EXPECT_TRUE(colorNear(frame, 38, 37, Color3B(250, 170, 255)));
}

TEST_F(GLRendererTest, one_atlas_is_one_draw_call_and_each_texture_change_is_another)
{
    GLTestContext gl(160, 120);
    ASSERT_TRUE(gl.ok()) << gl.error();
    ScopedAssetRoot assets(FIXTURES);
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("atlas.plist");
    RefPtr<Texture> tile = TextureCache::getInstance().addImage("tile.png");
    ASSERT_TRUE(tile);

    const char* frames[] = {"quadrants", "wide", "wide-rotated", "trimmed", "white"};
    RefPtr<Node> atlasOnly = Node::create();
    for (int i = 0; i < 500; ++i)
        frameSprite(*atlasOnly, frames[i % 5], {float(i % 40) * 4, float(i / 40) * 9}, 0.5f)
            ->setOpacity(uint8_t(100 + i % 100));
    Renderer counting; // the headless renderer counts the same calls
    for (Renderer* renderer : {static_cast<Renderer*>(&gl.renderer()), &counting}) {
        renderer->beginFrame();
        atlasOnly->visit(*renderer, AffineTransform::identity());
        renderer->endFrame();
        EXPECT_EQ(renderer->getLastFrameStats().drawCalls, 1u);
        EXPECT_EQ(renderer->getLastFrameStats().quads, 500u);
        EXPECT_EQ(renderer->getLastFrameStats().vertices, 2000u);
    }

    // Alternating textures share a call, up to four textures a call, and draw what a call
    // per sprite draws; another blend function splits the run.
    RefPtr<Texture> dash = TextureCache::getInstance().addImage("dash.png");
    RefPtr<Texture> sheet = TextureCache::getInstance().addImage("sprites.png");
    RefPtr<Texture> plain = Texture::createWithImage(Image(8, 8, {90, 200, 120, 160}));
    ASSERT_TRUE(dash && sheet && plain);
    RefPtr<Node> mixed = Node::create();
    std::vector<RefPtr<Sprite>> sprites;
    for (int i = 0; i < 10; ++i) {
        RefPtr<Sprite> s =
            i % 2 ? Sprite::createWithTexture(tile) : Sprite::createWithSpriteFrameName("white");
        s->setPosition(float(10 + i * 14), 60);
        s->setOpacity(uint8_t(150 + i * 10));
        mixed->addChild(s);
        sprites.push_back(s);
    }
    auto drawCalls = [&](Renderer& renderer) {
        renderer.beginFrame();
        mixed->visit(renderer, AffineTransform::identity());
        renderer.endFrame();
        return renderer.getLastFrameStats().drawCalls;
    };
    EXPECT_EQ(drawCalls(gl.renderer()), 1u);
    EXPECT_EQ(drawCalls(counting), 1u);
    Image together = gl.renderer().readPixels();
    gl.renderer().beginFrame();
    for (const RefPtr<Sprite>& s : sprites) {
        s->visit(gl.renderer(), AffineTransform::identity());
        gl.renderer().flush();
    }
    gl.renderer().endFrame();
    EXPECT_EQ(gl.renderer().getLastFrameStats().drawCalls, 10u);
    Image apart = gl.renderer().readPixels();
    ASSERT_EQ(together.getByteSize(), apart.getByteSize());
    EXPECT_EQ(std::memcmp(together.getData(), apart.getData(), apart.getByteSize()), 0)
        << "a call of two textures draws other pixels than a call per sprite";

    // Additive drawing shares the blend state, and the call, with normal drawing; another
    // blend function splits the run.
    sprites[4]->setBlendFunc(BlendFunc::ADDITIVE);
    EXPECT_EQ(drawCalls(gl.renderer()), 1u);
    EXPECT_EQ(drawCalls(counting), 1u);
    together = gl.renderer().readPixels();
    gl.renderer().beginFrame();
    for (const RefPtr<Sprite>& s : sprites) {
        s->visit(gl.renderer(), AffineTransform::identity());
        gl.renderer().flush();
    }
    gl.renderer().endFrame();
    apart = gl.renderer().readPixels();
    EXPECT_EQ(std::memcmp(together.getData(), apart.getData(), apart.getByteSize()), 0)
        << "additive sprites in a call with normal ones draw other pixels than a call per sprite";
    sprites[4]->setBlendFunc(BlendFunc::OPAQUE);
    EXPECT_EQ(drawCalls(gl.renderer()), 3u);
    EXPECT_EQ(drawCalls(counting), 3u);
    sprites[4]->setBlendFunc(BlendFunc::NORMAL);

    // Five textures in turn: four share a call, the fifth opens the next.
    Texture* atlas = SpriteFrameCache::getInstance().getSpriteFrameByName("white")->getTexture();
    Texture* five[] = {atlas, tile.get(), dash.get(), sheet.get(), plain.get()};
    for (int i = 0; i < 10; ++i) {
        Texture* texture = five[i % 5];
        sprites[size_t(i)]->setTexture(texture);
        sprites[size_t(i)]->setTextureRect(
            Rect(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh())));
    }
    EXPECT_EQ(drawCalls(gl.renderer()), 3u);
    EXPECT_EQ(drawCalls(counting), 3u);

    // A texture that repeats over its sprite keeps a call of its own.
    dash->setTexParameters(
        {Texture::Filter::LINEAR, Texture::Filter::LINEAR, Texture::Wrap::REPEAT, Texture::Wrap::REPEAT});
    for (int i = 0; i < 10; ++i) {
        sprites[size_t(i)]->setTexture(i % 2 ? tile.get() : dash.get());
        sprites[size_t(i)]->setTextureRect(i % 2 ? Rect(0, 0, 16, 16) : Rect(0, 0, 32, 32));
    }
    EXPECT_EQ(drawCalls(gl.renderer()), 10u);
    EXPECT_EQ(drawCalls(counting), 10u);
}

TEST_F(GLRendererTest, the_visible_design_area_fills_the_viewport_whatever_its_aspect)
{
    // A 16:9 frame with the 960 × 640 design: the full height shows, the width follows.
    GLTestContext gl(320, 180);
    ASSERT_TRUE(gl.ok()) << gl.error();
    Director::getInstance()->setDesignResolutionSize(Size(960, 640));
    Size visible = Director::getInstance()->getVisibleSize();
    ASSERT_NEAR(visible.width, 640.f * 320 / 180, 0.01);

    auto square = [](Vec2 origin, Color4B color) {
        Quad q;
        q.tl.pos = origin + Vec2(0, 40);
        q.bl.pos = origin;
        q.tr.pos = origin + Vec2(40, 40);
        q.br.pos = origin + Vec2(40, 0);
        q.tl.color = q.bl.color = q.tr.color = q.br.color = color;
        return q;
    };
    const Quad corners[] = {
        square({0, visible.height - 40}, {255, 0, 0, 255}),
        square({visible.width - 40, visible.height - 40}, {0, 255, 0, 255}),
        square({0, 0}, {0, 0, 255, 255}),
        square({visible.width - 40, 0}, {255, 255, 0, 255}),
    };
    gl.renderer().setClearColor({0, 0, 0, 1});
    gl.renderer().beginFrame();
    gl.renderer().drawQuads(nullptr, BlendFunc::NORMAL, corners, 4);
    gl.renderer().endFrame();
    Image frame = gl.renderer().readPixels();
    // 40 design units are 11.25 pixels here.
    EXPECT_TRUE(colorNear(frame, 1, 1, Color3B::RED, 0));
    EXPECT_TRUE(colorNear(frame, 10, 10, Color3B::RED, 0));
    EXPECT_TRUE(colorNear(frame, 12, 12, Color3B::BLACK, 0));
    EXPECT_TRUE(colorNear(frame, 318, 1, Color3B::GREEN, 0));
    EXPECT_TRUE(colorNear(frame, 1, 178, Color3B::BLUE, 0));
    EXPECT_TRUE(colorNear(frame, 318, 178, Color3B::YELLOW, 0));
    EXPECT_TRUE(colorNear(frame, 160, 90, Color3B::BLACK, 0));
}

TEST_F(GLRendererTest, a_texture_loaded_without_a_context_uploads_itself_in_each_new_one)
{
    ScopedAssetRoot assets(FIXTURES);
    ASSERT_FALSE(GLContext::isAvailable());
    RefPtr<Sprite> sprite = Sprite::create("tile.png");
    ASSERT_TRUE(sprite);
    sprite->setAnchorPoint({0, 0});
    EXPECT_EQ(sprite->getTexture()->getGLName(), 0u);
    for (int context = 0; context < 2; ++context) {
        SCOPED_TRACE(context);
        GLTestContext gl(16, 16);
        ASSERT_TRUE(gl.ok()) << gl.error();
        Image frame = gl.drawFrame(*sprite);
        EXPECT_NE(sprite->getTexture()->getGLName(), 0u);
        EXPECT_TRUE(colorNear(frame, 4, 4, Color3B(20, 30, 90)));
        EXPECT_TRUE(colorNear(frame, 12, 4, Color3B(240, 140, 20)));
    }
    EXPECT_EQ(sprite->getTexture()->getGLName(), 0u);
}

TEST_F(GLRendererTest, a_file_texture_is_uploaded_once_a_sprite_shows_it_not_when_it_is_loaded)
{
    ScopedAssetRoot assets(FIXTURES);
    GLTestContext gl(16, 16);
    ASSERT_TRUE(gl.ok()) << gl.error();
    TextureCache& cache = TextureCache::getInstance();
    for (bool byFrame : {false, true}) {
        SCOPED_TRACE(byFrame ? "sprite of a sheet's frame" : "sprite of the texture");
        RefPtr<Sprite> sprite;
        if (byFrame) {
            SpriteFrameCache::getInstance().addSpriteFramesWithFile("atlas.plist");
            Texture* sheet = cache.getTextureForKey("atlas.png");
            ASSERT_TRUE(sheet);
            EXPECT_EQ(sheet->getGLName(), 0u);
            sprite = Sprite::createWithSpriteFrameName("quadrants");
        } else {
            RefPtr<Texture> tile = cache.addImage("tile.png");
            ASSERT_TRUE(tile);
            EXPECT_EQ(tile->getPixelsWide(), 16);
            EXPECT_EQ(tile->getGLName(), 0u);
            sprite = Sprite::createWithTexture(tile.get());
        }
        ASSERT_TRUE(sprite);
        EXPECT_NE(sprite->getTexture()->getGLName(), 0u);
    }
    SpriteFrameCache::getInstance().removeSpriteFramesFromFile("atlas.plist");
    cache.removeUnusedTextures();
}

TEST_F(GLRendererTest, a_batch_larger_than_the_buffer_is_split_without_losing_quads)
{
    GLTestContext gl(32, 32);
    ASSERT_TRUE(gl.ok()) << gl.error();
    size_t count = GLRenderer::MAX_VERTICES / 4 * 2 + 10;
    std::vector<Quad> quads(count);
    for (Quad& q : quads) {
        q.tl.pos = {0, 32};
        q.bl.pos = {0, 0};
        q.tr.pos = {32, 32};
        q.br.pos = {32, 0};
        q.tl.color = q.bl.color = q.tr.color = q.br.color = {255, 255, 255, 1};
    }
    gl.renderer().setClearColor({0, 0, 0, 1});
    gl.renderer().beginFrame();
    gl.renderer().drawQuads(nullptr, BlendFunc::ADDITIVE, quads.data(), quads.size());
    gl.renderer().endFrame();
    EXPECT_EQ(gl.renderer().getLastFrameStats().drawCalls, 3u);
    EXPECT_EQ(gl.renderer().getLastFrameStats().quads, count);
    // Each quad adds 1/255 of white, far more than enough to saturate: every quad drew.
    EXPECT_TRUE(colorNear(gl.renderer().readPixels(), 16, 16, Color3B::WHITE, 0));
}

// Sprites across every edge and corner of a 96 × 64 view, one wholly outside, one
// turned across an edge, one mirrored, white or tinted; `prefix` first submits an
// invisible triangle with the sprites' texture and blend, which makes their batch
// indexed triangles: nothing culled or cut, and the colour multiply kept.
Image edgeScene(GLTestContext& gl, Color3B tint, bool prefix)
{
    RefPtr<Node> root = Node::create();
    const Vec2 places[] = {{2, 32},  {94, 30}, {48, 1},   {40, 63}, {0, 0},
                           {96, 64}, {-3, 70}, {130, 30}, {60, 30}};
    for (Vec2 p : places)
        frameSprite(*root, "quadrants", p, 1.5f);
    frameSprite(*root, "wide", {90, 8})->setRotation(30);
    frameSprite(*root, "wide", {8, 52})->setFlippedX(true);
    for (Node* child : std::vector<Node*>(root->getChildren().begin(), root->getChildren().end()))
        child->setColor(tint);

    Texture* atlas = SpriteFrameCache::getInstance().getSpriteFrameByName("quadrants")->getTexture();
    gl.renderer().beginFrame();
    if (prefix) {
        const Vertex hidden[3] = {{{10, 10}, {255, 255, 255, 0}, {0, 0}},
                                  {{11, 10}, {255, 255, 255, 0}, {0, 0}},
                                  {{10, 11}, {255, 255, 255, 0}, {0, 0}}};
        const uint16_t indices[3] = {0, 1, 2};
        gl.renderer().drawTriangles(atlas, BlendFunc::NORMAL, hidden, 3, indices, 3);
    }
    root->visit(gl.renderer(), AffineTransform::identity());
    gl.renderer().endFrame();
    return gl.renderer().readPixels();
}

// How two frames of one size differ: the largest step of a channel, and how many
// pixels differ by more than `tolerance` in some channel.
struct FrameDifference {
    int largestStep = 0;
    int pixelsBeyond = 0;
};

FrameDifference difference(const Image& a, const Image& b, int tolerance)
{
    FrameDifference d;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x) {
            Color4B p = a.getPixel(x, y), q = b.getPixel(x, y);
            int step = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            d.largestStep = std::max(d.largestStep, step);
            if (step > tolerance) ++d.pixelsBeyond;
        }
    return d;
}

TEST_F(GLRendererTest, quads_culled_and_cut_to_the_view_draw_what_they_would_uncut)
{
    GLTestContext gl(96, 64);
    ASSERT_TRUE(gl.ok()) << gl.error();
    ScopedAssetRoot assets(FIXTURES);
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("atlas.plist");
    gl.renderer().setClearColor(BACKGROUND);
    for (Color3B tint : {Color3B::WHITE, Color3B(250, 120, 40)}) {
        SCOPED_TRACE(int(tint.g));
        Image quads = edgeScene(gl, tint, false);
        RenderStats stats = gl.renderer().getLastFrameStats();
        Image indexed = edgeScene(gl, tint, true);
        EXPECT_LE(difference(quads, indexed, 1).largestStep, 1);
        EXPECT_EQ(stats.drawCalls, 1u);
        EXPECT_EQ(stats.quads, 11u); // the one outside is counted, only not drawn
        EXPECT_EQ(gl.renderer().getLastFrameStats().drawCalls, 1u);
    }
}

TEST_F(GLRendererTest, the_rasterisers_rectangle_path_draws_the_same_picture)
{
    // Without a depth buffer Mesa's software rasteriser fills upright quads on its
    // linear path; elsewhere this is the test above again.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    GLTestContext gl(96, 64);
    // Back to SDL's default, which the other tests draw with. (SDL_GL_GetAttribute reads the
    // current context's depth, not the request, so it cannot say what to put back.)
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    ASSERT_TRUE(gl.ok()) << gl.error();
    ScopedAssetRoot assets(FIXTURES);
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("atlas.plist");
    gl.renderer().setClearColor(BACKGROUND);
    for (Color3B tint : {Color3B::WHITE, Color3B(250, 120, 40)}) {
        SCOPED_TRACE(int(tint.g));
        // Its 8-bit arithmetic rounds a little otherwise: within what a reference
        // picture allows (a step of 2, a few pixels beyond).
        FrameDifference d = difference(edgeScene(gl, tint, false), edgeScene(gl, tint, true), 2);
        EXPECT_LE(d.largestStep, 3);
        EXPECT_LE(d.pixelsBeyond, 96 * 64 / 500);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(GLRendererTest, a_warm_frame_allocates_nothing)
{
    GLTestContext gl(160, 120);
    ASSERT_TRUE(gl.ok()) << gl.error();
    ScopedAssetRoot assets(FIXTURES);
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("atlas.plist");
    RefPtr<Node> root = Node::create();
    std::vector<RefPtr<Sprite>> sprites;
    for (int i = 0; i < 500; ++i)
        sprites.push_back(frameSprite(*root, "quadrants", {float(i % 160), float(i / 5)}));
    auto frame = [&](int n) {
        for (Sprite* s : {sprites[size_t(n % 500)].get()})
            s->setPosition(float(n % 160), 60); // something moves
        gl.renderer().beginFrame();
        root->visit(gl.renderer(), AffineTransform::identity());
        gl.renderer().endFrame();
    };
    frame(0);
    frame(1);
    size_t before = wexmoor::test::allocationCount;
    for (int n = 2; n < 6; ++n)
        frame(n);
    EXPECT_EQ(wexmoor::test::allocationCount - before, 0u);
    // The count is live: making a sprite allocates.
    before = wexmoor::test::allocationCount;
    RefPtr<Sprite> another = Sprite::create();
    EXPECT_GT(wexmoor::test::allocationCount - before, 0u);
}

} // namespace
} // namespace engine
