#include "engine/render/MotionStreak.h"

#include "engine/render/RecordingRenderer.h"
#include "engine/scene/Scene.h"
#include "support/DirectorFixture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class MotionStreakTest : public test::DirectorFixture {
protected:
    // The missile's trail: fade 1 s, minimum segment 5, stroke 10, white, no texture.
    static RefPtr<MotionStreak> trail()
    {
        RefPtr<MotionStreak> s = MotionStreak::create(1.0f, 5, 10, Color3B::WHITE, nullptr);
        EXPECT_TRUE(s);
        return s;
    }
};

TEST_F(MotionStreakTest, lays_a_point_once_the_head_is_a_minimum_segment_away)
{
    RefPtr<MotionStreak> s = trail();
    s->setPosition(100, 100);
    s->update(STEP);
    ASSERT_EQ(s->getPoints().size(), 1u);
    s->setPosition(103, 100);
    s->update(STEP);
    EXPECT_EQ(s->getPoints().size(), 1u);
    s->setPosition(105, 100);
    s->update(STEP);
    ASSERT_EQ(s->getPoints().size(), 2u);
    EXPECT_EQ(s->getPoints().back().position, Vec2(105, 100));
}

TEST_F(MotionStreakTest, points_fade_over_the_fade_time_and_then_go)
{
    RefPtr<MotionStreak> s = trail();
    for (int i = 0; i < 10; ++i) {
        s->setPosition(float(10 * i), 0);
        s->update(STEP);
    }
    ASSERT_EQ(s->getPoints().size(), 10u);
    // The oldest point was laid nine steps ago.
    EXPECT_NEAR(s->getPoints().front().life, 1 - 9 * STEP, 1e-4f);
    EXPECT_GT(s->getPoints().back().life, s->getPoints().front().life);

    // Standing still for the fade time: all laid points go but the one at the head.
    for (int i = 0; i < 61; ++i)
        s->update(STEP);
    ASSERT_EQ(s->getPoints().size(), 1u);
    EXPECT_EQ(s->getPoints()[0].position, Vec2(90, 0));
}

TEST_F(MotionStreakTest, a_full_ribbon_drops_its_oldest_point)
{
    RefPtr<MotionStreak> s = MotionStreak::create(0.1f, 1, 4, Color3B::WHITE, nullptr);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getCapacity(), 8u);
    // Far more points per fade time than the capacity: tiny steps.
    for (int i = 0; i < 20; ++i) {
        s->setPosition(float(2 * i), 0);
        s->update(0.001f);
    }
    EXPECT_EQ(s->getPoints().size(), 8u);
    EXPECT_EQ(s->getPoints().front().position, Vec2(24, 0));
}

TEST_F(MotionStreakTest, draws_a_strip_through_the_points_and_the_head_fading_to_the_tail)
{
    RefPtr<Node> layer = Node::create();
    layer->setPosition(10, 20);
    RefPtr<MotionStreak> s = trail();
    s->setColor({200, 100, 50});
    s->setBlendFunc(BlendFunc::ADDITIVE);
    layer->addChild(s);
    for (int i = 0; i < 4; ++i) {
        s->setPosition(float(10 * i), 0);
        s->update(STEP);
    }
    s->setPosition(32, 0); // the head, not yet a segment away

    wexmoor::test::RecordingRenderer renderer;
    renderer.drawFrame(*layer);
    ASSERT_EQ(renderer.submissions.size(), 1u);
    const auto& sub = renderer.submissions[0];
    EXPECT_EQ(sub.blend, BlendFunc::ADDITIVE);
    ASSERT_EQ(sub.vertices.size(), 10u); // four points and the head, two vertices each
    // In the layer's space, moved by the layer only; 10 wide; left side first.
    EXPECT_EQ(sub.vertices[0].pos, Vec2(10, 25));
    EXPECT_EQ(sub.vertices[1].pos, Vec2(10, 15));
    EXPECT_EQ(sub.vertices[8].pos, Vec2(42, 25));
    EXPECT_EQ(sub.vertices[0].uv, Vec2(0, 0));
    EXPECT_EQ(sub.vertices[9].uv, Vec2(1, 1));
    EXPECT_EQ(sub.vertices[8].color, Color4B(200, 100, 50, 255));
    for (size_t i = 2; i < sub.vertices.size(); i += 2)
        EXPECT_GE(sub.vertices[i].color.a, sub.vertices[i - 2].color.a);
    EXPECT_LT(sub.vertices[0].color.a, 255);

    // One point and no distinct head: nothing to draw.
    s->reset();
    s->update(STEP);
    renderer.drawFrame(*layer);
    EXPECT_TRUE(renderer.submissions.empty());
}

TEST_F(MotionStreakTest, updates_itself_on_stage_unless_told_not_to)
{
    RefPtr<Scene> scene = Scene::create();
    RefPtr<MotionStreak> automatic = trail();
    RefPtr<MotionStreak> driven = trail();
    driven->setAutoUpdate(false);
    scene->addChild(automatic);
    scene->addChild(driven);
    director->runWithScene(scene);
    steps(2);
    EXPECT_EQ(automatic->getPoints().size(), 1u);
    EXPECT_TRUE(driven->getPoints().empty());
}

TEST_F(MotionStreakTest, a_texture_that_does_not_load_gives_no_streak)
{
    EXPECT_FALSE(MotionStreak::create(1, 5, 10, Color3B::WHITE, "textures-trails/none.png"));
    EXPECT_FALSE(MotionStreak::create(0, 5, 10, Color3B::WHITE, nullptr));
}

} // namespace
} // namespace engine
