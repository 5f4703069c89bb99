/*
 * Draws aircraft trails into a recording renderer and checks the triangle strips that come out:
 * their texture, blend, colour, position and texture coordinates. A test puts an aircraft into the
 * running game, gives it a path by object id, advances the path, and then draws a frame. Paths
 * live in a list shared by the whole process, so the fixture empties it before and after each
 * test. The last test uses a plain renderer instead and counts allocations.
 */
#include "objects/PathDrawing.h"

#include "engine/render/RecordingRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "objects/PathControl.h"
#include "support/CountingAllocator.h"
#include "support/DirectorFixture.h"
#include "support/GLTestContext.h"
#include "support/RecordingGame.h"

#include <gtest/gtest.h>

namespace {

using engine::BlendFunc;
using engine::RefPtr;
using engine::Vec2;
using PathControl::Path;
using wexmoor::test::RecordingRenderer;

const std::string CONTENT = std::string(WEXMOOR_BUILD_DIR) + "/assets/xxhdpi";

class PathDrawingTest : public test::DirectorFixture {
protected:
    wexmoor::test::ScopedAssetRoot assets{CONTENT};
    RefPtr<engine::Scene> stage = engine::Scene::create();
    // Members are initialised in the order they are declared, so the stage has to stand above the
    // game that takes it.
    test::RecordingGame game{stage};
    RecordingRenderer renderer;
    RefPtr<PathDrawing> drawing;

    void SetUp() override
    {
        DirectorFixture::SetUp();
        Path::clearPathList();
        drawing = PathDrawing::create();
        ASSERT_TRUE(drawing) << "the trail textures are built by the content pipeline";
    }
    void TearDown() override
    {
        Path::clearPathList();
        DirectorFixture::TearDown();
    }

    // Adding the object to the game is what lets the drawing find it by id; a path whose object is
    // not there is skipped.
    RefPtr<GameObject> aircraft(Player player, Vec2 position)
    {
        RefPtr<GameObject> object = GameObject::createGameObject();
        object->player = player;
        object->setPosition(position);
        game.objects.push_back(object.get());
        return object;
    }

    // A path of `object` through the samples, drawn by a finger (touch 1) until released.
    Path* path(const GameObject& object, std::initializer_list<Vec2> samples)
    {
        // The points start at the aircraft, so its position must be set before this call: from
        // (100, 100), the single sample (200, 100) gives 6 points.
        Path* p = Path::create(1, object.objectId, {0, 0}, 20, 20);
        for (Vec2 s : samples)
            p->addInputPoint(s, object.getPosition());
        return p;
    }

    const engine::Texture* dash() const
    {
        return engine::TextureCache::getInstance().getTextureForKey(PathDrawing::DASH_TEXTURE);
    }
    const engine::Texture* line() const
    {
        return engine::TextureCache::getInstance().getTextureForKey(PathDrawing::LINE_TEXTURE);
    }

    // The strips of the frame drawn with `texture`.
    std::vector<RecordingRenderer::Submission> strips(const engine::Texture* texture)
    {
        // The renderer holds the last frame only, so call this after drawFrame; the copies stay
        // valid when another frame is drawn.
        std::vector<RecordingRenderer::Submission> found;
        for (auto& s : renderer.submissions)
            if (s.texture == texture) found.push_back(s);
        return found;
    }
};

TEST_F(PathDrawingTest, a_drawn_path_dashes_and_a_released_one_fades_into_a_line)
{
    // Trails by side and by how far the release has faded them: the dashes' alpha is
    // (1 − fade) × 255, the line's fade × 255, both truncated, and 9 or less is not drawn.
    struct Case {
        Player player;
        int releasedSteps; // follow steps since the release
        int dashAlpha;     // -1: no strip
        int lineAlpha;
        engine::Color3B color;
        BlendFunc blend;
    } cases[] = {
        {USER, 0, 255, -1, {255, 255, 255}, BlendFunc::ADDITIVE},
        {USER, 7, 121, 133, {255, 255, 255}, BlendFunc::ADDITIVE}, // fade 1 − 0.9⁷ = 0.5217
        {USER, 33, -1, 247, {255, 255, 255}, BlendFunc::ADDITIVE}, // fade 0.969: dashes at 7
        {FRIENDLY, 7, 121, 133, {187, 95, 102}, BlendFunc::NORMAL},
        {ENEMY, 7, -1, -1, {}, BlendFunc::NORMAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.player << ", " << c.releasedSteps << " steps");
        // Without this the trails of earlier cases would be drawn too and the strip counts would
        // be wrong.
        Path::clearPathList();
        RefPtr<GameObject> plane = aircraft(c.player, {100, 100});
        Path* p = path(*plane, {{200, 100}, {300, 120}});
        if (c.releasedSteps > 0) p->setTouchActive(false);
        // A step of distance 0 advances the fade but leaves the aircraft at the start of the path,
        // so the strip still has a pair of vertices for every point.
        for (int i = 0; i < c.releasedSteps; ++i)
            p->updatePositionOnPath(0);
        renderer.drawFrame(*drawing);

        auto check = [&](const std::vector<RecordingRenderer::Submission>& found, int alpha) {
            // A failed ASSERT leaves only this lambda, which is enough to protect found[0]; the
            // test goes on with the next strip.
            ASSERT_EQ(found.size(), alpha < 0 ? 0u : 1u);
            if (alpha < 0) return;
            EXPECT_EQ(found[0].blend, c.blend);
            EXPECT_EQ(found[0].vertices.size(), size_t(2 * p->getPointCount()));
            for (const engine::Vertex& v : found[0].vertices)
                ASSERT_EQ(v.color, engine::Color4B(c.color, uint8_t(alpha)));
        };
        check(strips(dash()), c.dashAlpha);
        check(strips(line()), c.lineAlpha);
    }
}

TEST_F(PathDrawingTest, the_pattern_sticks_to_the_path_not_to_the_aircraft)
{
    RefPtr<GameObject> plane = aircraft(USER, {100, 100});
    Path* p = path(*plane, {{200, 100}, {300, 100}, {400, 100}});
    // Fly 40 units into it: the trail starts at the aircraft and runs through the rest.
    p->updatePositionOnPath(40);
    // Advancing the path does not move the aircraft here, so the test places it to match: 100 + 40
    // = 140.
    plane->setPosition(140, 100);
    renderer.drawFrame(*drawing);

    auto dashes = strips(dash());
    ASSERT_EQ(dashes.size(), 1u);
    const auto& v = dashes[0].vertices;
    int i = p->getCurrentIndex();
    int n = p->getPointCount() - i - 1;
    ASSERT_EQ(v.size(), size_t(2 * (n + 1)));
    const PathControl::PathPoint* points = p->getPoints();
    const float s = PathDrawing::DASH_TEXTURE_SCALE;

    // The aircraft's pair: where the aircraft is along the path, 8 units wide across it.
    float toNext = Vec2(140, 100).distance({points[i + 1].x, points[i + 1].y});
    // A point's cumulative length includes the segment that follows it, so points[i].cumulative is
    // the length up to point i + 1. Taking off the distance still to fly gives the aircraft's own
    // place: with the next point at 160, 60 − 20 = 40. Measured from the aircraft instead, the
    // dashes would travel along with it.
    EXPECT_FLOAT_EQ(v[0].uv.y, (points[i].cumulative - toNext) * s);
    EXPECT_NEAR(v[0].uv.y, (140 - points[0].x) * s, 1e-4);
    EXPECT_EQ(v[0].uv.x, 0);
    EXPECT_EQ(v[1].uv.x, 1);
    EXPECT_EQ(v[0].uv.y, v[1].uv.y);
    EXPECT_NEAR(v[0].pos.x, 140, 1e-4);
    EXPECT_NEAR(v[0].pos.y, 104, 1e-4); // left of travel: above
    EXPECT_NEAR(v[1].pos.y, 96, 1e-4);
    // Each further pair: the length of path up to its point.
    for (int k = 1; k <= n; ++k) {
        // The index is one lower than the point's own because cumulative already counts the
        // segment leading to the next point.
        EXPECT_FLOAT_EQ(v[2 * k].uv.y, points[i + k - 1].cumulative * s) << k;
        // The path is level, so the offset across it changes only y, and x stays that of the
        // point.
        EXPECT_NEAR(v[2 * k].pos.x, points[i + k].x, 1e-3) << k;
    }
}

TEST_F(PathDrawingTest, one_segment_left_still_draws_and_none_draws_nothing)
{
    RefPtr<GameObject> plane = aircraft(USER, {100, 100});
    Path* p = path(*plane, {{200, 100}});
    ASSERT_EQ(p->getPointCount(), 6);
    // Into the last segment: a trail from the aircraft to the last point.
    p->updatePositionOnPath(80);
    ASSERT_EQ(p->getCurrentIndex(), 4);
    plane->setPosition(180, 100);
    renderer.drawFrame(*drawing);
    auto dashes = strips(dash());
    ASSERT_EQ(dashes.size(), 1u);
    // Two vertices at the aircraft and two at the last point.
    ASSERT_EQ(dashes[0].vertices.size(), 4u);
    EXPECT_NEAR(dashes[0].vertices[2].pos.x, 200, 1e-3);

    // Used up: nothing.
    p->updatePositionOnPath(100);
    renderer.drawFrame(*drawing);
    EXPECT_TRUE(renderer.submissions.empty());
}

TEST_F(PathDrawingTest, paths_without_drawing_or_without_aircraft_are_skipped)
{
    RefPtr<GameObject> landed = aircraft(USER, {100, 100});
    path(*landed, {{200, 100}})->setDraw(false);
    RefPtr<GameObject> gone = GameObject::createGameObject(); // not in the game
    path(*gone, {{200, 300}});
    renderer.drawFrame(*drawing);
    EXPECT_TRUE(renderer.submissions.empty());

    // No game running: nothing either.
    Playfield::setRunning(nullptr);
    // This aircraft is in the game's list and its path is drawable, so only the absent running
    // game can hide the trail.
    RefPtr<GameObject> plane = aircraft(USER, {100, 100});
    path(*plane, {{200, 200}});
    renderer.drawFrame(*drawing);
    EXPECT_TRUE(renderer.submissions.empty());
    // The checks above are EXPECT, not ASSERT, so the game is put back even when one fails.
    Playfield::setRunning(&game);
}

TEST_F(PathDrawingTest, a_warm_frame_allocates_nothing)
{
    // Long trails of both styles and sides.
    std::vector<RefPtr<GameObject>> planes;
    for (int k = 0; k < 4; ++k) {
        // k % 2 picks the side and k >= 2 the release, so the four trails cover each combination
        // of the two.
        planes.push_back(aircraft(k % 2 ? FRIENDLY : USER, {50, 50 + 100.f * k}));
        Path* p = Path::create(1, planes.back()->objectId, {0, 0}, 20, 20);
        for (int j = 1; j <= 90; ++j)
            p->addInputPoint({50 + 12.f * j, 50 + 100.f * k + 40 * float(j % 2)},
                             planes.back()->getPosition());
        if (k >= 2) {
            p->setTouchActive(false);
            // Seven steps leave the dashes and the line both visible, so a released trail needs
            // two strips.
            for (int j = 0; j < 7; ++j)
                p->updatePositionOnPath(0);
        }
    }
    // A plain renderer, since the recording one would add the cost of its own records to the
    // count.
    engine::Renderer counting;
    auto frame = [&] {
        counting.beginFrame();
        drawing->visit(counting, engine::AffineTransform::identity());
        counting.endFrame();
    };
    // The first frame may allocate while buffers grow to size; only the second is measured.
    frame();
    size_t before = wexmoor::test::allocationCount;
    frame();
    EXPECT_EQ(wexmoor::test::allocationCount, before);
    // Guards against an empty pass: a frame that drew nothing would allocate nothing either.
    EXPECT_GT(counting.getLastFrameStats().vertices, 1000u);
}

} // namespace
