/*
 * Steps a particle emitter by hand with fixed time steps and checks how many particles live, where
 * they move and what quads they draw. Most cases start from a shared plain emitter and change only
 * the settings under test. Seeding the shared random generator before emission makes the runs
 * repeatable, which the comparison of positions and the picture comparison rely on. Drawing is
 * checked as recorded vertices, and once as pixels through a real GL context. One case leaves the
 * stepping to the director, to cover scheduling, pausing and self-removal.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/base/Random.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/scene/Scene.h"
#include "support/DirectorFixture.h"
#include "support/GLTestContext.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

class ParticleSystemTest : public test::DirectorFixture {
protected:
    // Reseeds before each test, so that random draws made by one test do not shift the values the
    // next one sees.
    void SetUp() override
    {
        DirectorFixture::SetUp();
        Random::seed(1234);
    }

    // A plain emitter: straight up at 100 units per second, living long.
    static RefPtr<ParticleSystem> emitter(float rate, unsigned total = 100)
    {
        RefPtr<ParticleSystem> p = ParticleSystem::create(total);
        p->setEmissionRate(rate);
        p->setLife(10);
        p->setAngle(90);
        p->setSpeed(100);
        p->setStartSize(4);
        return p;
    }
};

TEST_F(ParticleSystemTest, emits_at_its_rate_up_to_its_capacity)
{
    RefPtr<ParticleSystem> p = emitter(30);
    for (int i = 0; i < 10; ++i)
        p->update(0.1f);
    // 30 per second over ten steps of 0.1 s gives 30, and a life of 10 s means none has died yet.
    // The tolerance of one allows for a particle that float rounding pushes into the next step.
    EXPECT_NEAR(double(p->getParticleCount()), 30, 1);

    RefPtr<ParticleSystem> full = emitter(1000, 50);
    // One step alone asks for 1000 × 0.1 = 100 particles, twice the capacity, so the cap is
    // reached from the start and must hold in later steps.
    for (int i = 0; i < 10; ++i)
        full->update(0.1f);
    EXPECT_EQ(full->getParticleCount(), 50u);
    EXPECT_TRUE(full->isFull());

    // At the game's step and the rain's rate: 100 per second.
    RefPtr<ParticleSystem> rain = emitter(100, 1000);
    for (int i = 0; i < 60; ++i)
        rain->update(1.f / 60);
    EXPECT_NEAR(double(rain->getParticleCount()), 100, 1);
}

TEST_F(ParticleSystemTest, particles_die_at_the_end_of_their_life_and_a_duration_stops_emission)
{
    RefPtr<ParticleSystem> p = emitter(20);
    // At 20 per second a life of 0.5 s keeps about 10 particles alive; the bound of 11 in the loop
    // leaves one for rounding.
    p->setLife(0.5f);
    p->setDuration(1.0f);
    for (int i = 0; i < 101; ++i) { // a hundred steps of 0.01f add up to a little less than 1
        p->update(0.01f);
        // At most half a second's worth of particles is ever alive.
        ASSERT_LE(p->getParticleCount(), 11u) << i;
    }
    EXPECT_FALSE(p->isActive());
    // The end of the duration stops new particles only. Those born in the last half second live
    // on, and the next 51 steps (0.51 s) just outlast them.
    EXPECT_GT(p->getParticleCount(), 0u);
    for (int i = 0; i < 51; ++i)
        p->update(0.01f);
    EXPECT_EQ(p->getParticleCount(), 0u);

    p->resetSystem();
    EXPECT_TRUE(p->isActive());
    p->update(0.1f);
    // 20 per second × 0.1 s = 2, so the restarted system emits at its full rate although its
    // duration had run out before.
    EXPECT_EQ(p->getParticleCount(), 2u);
}

TEST_F(ParticleSystemTest, the_same_seed_emits_the_same_particles)
{
    // Seeds first and builds a new system each time, so a result depends on the seed alone and not
    // on earlier runs. The positions are copied out because the system goes away when the lambda
    // returns.
    auto run = [](uint64_t seed) {
        Random::seed(seed);
        RefPtr<ParticleSystem> p = ParticleSystem::create(50);
        p->setEmissionRate(40);
        p->setLife(2);
        p->setLifeVar(0.5f);
        p->setAngle(45);
        p->setAngleVar(30);
        p->setSpeed(50);
        p->setSpeedVar(20);
        p->setPosVar({30, 10});
        p->setStartColorVar({0.2f, 0.2f, 0.2f, 0});
        for (int i = 0; i < 60; ++i)
            p->update(1.f / 60);
        std::vector<Vec2> positions;
        for (const auto& particle : p->getParticles())
            positions.push_back(particle.pos);
        return positions;
    };
    auto a = run(7), b = run(7), c = run(8);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    // A different seed must differ, or the equality above would also hold for an emitter that
    // ignored its variances.
    EXPECT_NE(a, c);
}

TEST_F(ParticleSystemTest, gravity_and_accelerations_move_particles)
{
    // One particle at rest under gravity falls ½ g t² (to within the step's error).
    RefPtr<ParticleSystem> p = emitter(1000, 1);
    // The first step asks for about 16 particles, but the capacity of 1 admits one. Index 0 below
    // is therefore the same particle throughout, and its age is known.
    p->setSpeed(0);
    p->setGravity({0, -100});
    p->update(1.f / 60);
    ASSERT_EQ(p->getParticleCount(), 1u);
    for (int i = 1; i < 60; ++i)
        p->update(1.f / 60);
    // ½ × 100 × 1² = 50. Adding up 60 steps, velocity first, gives 100 / 3600 × 1830 ≈ 50.8, and
    // 59 steps give about 49.2, so a tolerance of one covers either.
    EXPECT_NEAR(p->getParticles()[0].pos.y, -50, 1.0f);
    EXPECT_NEAR(p->getParticles()[0].pos.x, 0, 1e-4f);

    // Radial acceleration pushes away from the source, tangential turns counter-clockwise.
    RefPtr<ParticleSystem> r = emitter(1000, 1);
    r->setSourcePosition({10, 10});
    r->setAngle(0);
    // Some speed is needed here: a particle resting exactly on the source would have no outward
    // direction to be accelerated along.
    r->setSpeed(10);
    r->setRadialAccel(100);
    r->setTangentialAccel(50);
    for (int i = 0; i < 30; ++i)
        r->update(1.f / 60);
    Vec2 offset = r->getParticles()[0].pos - Vec2(10, 10);
    // After half a second the speed accounts for 10 × 0.5 = 5 and the radial push ideally for
    // 12.5. The factor 0.8 lowers the latter to 10, so x must exceed 15 with room for step error
    // and the sideways turn.
    EXPECT_GT(offset.x, 10 * 0.5f + 0.5f * 100 * 0.25f * 0.8f);
    EXPECT_GT(offset.y, 0);
}

TEST_F(ParticleSystemTest, heavy_rain_settings_give_slanted_equal_streaks)
{
    const float W = 960, H = 640;
    RefPtr<ParticleSystem> rain = ParticleSystem::create(100);
    rain->setDuration(ParticleSystem::DURATION_INFINITY);
    rain->setGravity({0, 0});
    rain->setAngle(-130);
    rain->setAngleVar(5);
    rain->setSpeed(700);
    rain->setLife(1.25f);
    rain->setStartSize(150);
    rain->setEndSize(150);
    rain->setStartSpin(220);
    rain->setEndSpin(220);
    rain->setStartColor({255, 255, 255, 1});
    rain->setEndColor({255, 255, 255, 1});
    rain->setEmissionRate(100);
    float T = H / 1.1917535f - 100 + W;
    // T is about 1397. The centre (T + 100) / 2 and the variance (T - 100) / 2 spread the drops
    // from x = 100 to x = T along the height H.
    rain->setSourcePosition({(T + 100) / 2, H});
    rain->setPosVar({(T - 100) / 2, 0});

    for (int i = 0; i < 120; ++i)
        rain->update(1.f / 60);
    // Capped at 100 (1.25 s of rain at 100 per second would be 125); the dead of a step
    // make room for the next step's drops.
    EXPECT_LE(rain->getParticleCount(), 100u);
    EXPECT_GE(rain->getParticleCount(), 96u);
    // With no gravity and no speed variance, a drop keeps its first direction and its 700 units
    // per second, so the angle must stay within -130 ± 5 degrees. Equal start and end values keep
    // size and rotation constant at any age.
    for (const auto& p : rain->getParticles()) {
        float degrees = std::atan2(p.direction.y, p.direction.x) * 180 / 3.14159265f;
        EXPECT_GE(degrees, -135.001f);
        EXPECT_LE(degrees, -124.999f);
        EXPECT_NEAR(p.direction.length(), 700, 1e-2f);
        EXPECT_FLOAT_EQ(p.size, 150);
        EXPECT_FLOAT_EQ(p.rotation, 220);
        // Colour components given as 255 read as full.
        EXPECT_EQ(p.color, Color4F(1, 1, 1, 1));
    }

    wexmoor::test::RecordingRenderer renderer;
    renderer.drawFrame(*rain);
    ASSERT_EQ(renderer.submissions.size(), 1u);
    EXPECT_EQ(renderer.submissions[0].vertices.size(), 4 * rain->getParticleCount());
    EXPECT_EQ(renderer.submissions[0].vertices[0].color, Color4B(255, 255, 255, 255));
    // A quad is a 150-unit square turned 220° clockwise.
    const auto& v = renderer.submissions[0].vertices;
    // The recorder stores a quad as top-left, bottom-left, top-right, bottom-right, so vertices 0
    // and 1 span the left edge.
    EXPECT_NEAR(v[0].pos.distance(v[1].pos), 150, 1e-2f);
    Vec2 side = v[2].pos - v[0].pos; // top-left to top-right
    // 220° clockwise is -220°, which atan2 reports as 140° because its results lie between -180°
    // and 180°.
    EXPECT_NEAR(std::atan2(side.y, side.x) * 180 / 3.14159265f, 140, 1e-2f);
}

TEST_F(ParticleSystemTest, free_particles_stay_behind_a_moving_emitter_and_grouped_ones_follow)
{
    struct Case {
        ParticleSystem::PositionType type;
        float expectedX; // of the particle on screen after the emitter moved by 50
    };
    for (Case c :
         {Case{ParticleSystem::PositionType::FREE, 0}, Case{ParticleSystem::PositionType::RELATIVE, 0},
          Case{ParticleSystem::PositionType::GROUPED, 50}}) {
        SCOPED_TRACE(int(c.type));
        RefPtr<Node> parent = Node::create();
        RefPtr<ParticleSystem> p = emitter(1000, 1);
        p->setSpeed(0);
        p->setPositionType(c.type);
        parent->addChild(p);
        // This one step creates the particle at x = 0. The emitter moves afterwards without
        // another update, so any shift on screen comes from how the position type is applied when
        // drawing.
        p->update(0.01f);
        p->setPosition(50, 0);
        wexmoor::test::RecordingRenderer renderer;
        renderer.drawFrame(*parent);
        ASSERT_EQ(renderer.submissions.size(), 1u);
        const auto& v = renderer.submissions[0].vertices;
        // Vertices 0 and 3 are opposite corners, so their midpoint is the quad's centre whatever
        // its size.
        float centreX = (v[0].pos.x + v[3].pos.x) / 2;
        EXPECT_NEAR(centreX, c.expectedX, 1e-3f);
    }
}

TEST_F(ParticleSystemTest, runs_on_stage_and_stops_while_the_director_is_paused)
{
    RefPtr<Scene> scene = Scene::create();
    RefPtr<ParticleSystem> p = emitter(60);
    scene->addChild(p);
    director->runWithScene(scene);
    // Nothing calls update on the emitter here; 30 particles at 60 per second show that the
    // director's steps drive it.
    steps(30);
    size_t count = p->getParticleCount();
    EXPECT_NEAR(double(count), 30, 1);
    director->pause();
    steps(30);
    EXPECT_EQ(p->getParticleCount(), count);
    director->resume();
    steps(30);
    EXPECT_GT(p->getParticleCount(), count);

    // Done and set to go: it leaves its parent once its last particle is gone.
    p->setLife(0.1f);
    p->setAutoRemoveOnFinish(true);
    p->stopSystem();
    // The shorter life does not reach particles already emitted with 10 s, so the wait is 700
    // steps, about 11.7 s. The local reference keeps the system alive after its parent lets go, so
    // it can still be asked for its parent.
    steps(700);
    EXPECT_EQ(p->getParent(), nullptr);
}

TEST_F(ParticleSystemTest, renders_a_seeded_fountain_after_some_frames)
{
    wexmoor::test::GLTestContext gl(128, 128);
    ASSERT_TRUE(gl.ok()) << gl.error();
    gl.renderer().setClearColor({0, 0, 0, 1});

    RefPtr<Node> root = Node::create();
    RefPtr<ParticleSystem> fountain = ParticleSystem::create(200);
    fountain->setPosition(64, 10);
    fountain->setEmissionRate(120);
    fountain->setLife(1.2f);
    fountain->setLifeVar(0.3f);
    fountain->setAngle(90);
    fountain->setAngleVar(20);
    fountain->setSpeed(140);
    fountain->setSpeedVar(20);
    fountain->setGravity({0, -150});
    fountain->setStartSize(8);
    fountain->setEndSize(2);
    fountain->setStartSpin(0);
    fountain->setEndSpin(180);
    fountain->setStartColor({1, 0.6f, 0.1f, 1});
    fountain->setEndColor({0.2f, 0.3f, 1, 0.2f});
    fountain->setBlendAdditive(true);
    root->addChild(fountain);
    // The picture depends on this seed, the settings above and the 45 equal steps. Changing one of
    // them, or the order in which emission draws random numbers, calls for a new reference
    // picture.
    Random::seed(99);
    for (int i = 0; i < 45; ++i)
        fountain->update(1.f / 60);

    Image frame = gl.drawFrame(*root);
    EXPECT_EQ(GLRenderer::checkError("drawing particles"), "");
    // All particles must go out in a single draw call, with one quad for each living particle.
    EXPECT_EQ(gl.renderer().getLastFrameStats().drawCalls, 1u);
    EXPECT_EQ(gl.renderer().getLastFrameStats().quads, fountain->getParticleCount());
    auto result = wexmoor::test::compareWithReference(
        frame, std::string(WEXMOOR_FIXTURES) + "/render/particle-fountain.png",
        std::string(WEXMOOR_BUILD_DIR) + "/render-test-output");
    EXPECT_TRUE(result.matches) << result.message;
}

} // namespace
} // namespace engine
