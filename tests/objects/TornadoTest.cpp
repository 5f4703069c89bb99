/*
 * Follows a tornado through its life: it grows from nothing for 4 s, drifts on a course read from
 * simplex noise, ages, shrinks and is removed. The tests call update frame by frame and read the
 * fields, with grow() skipping the first phase where growth is not the subject. The funnel lies on
 * two layers, its lower parts and shadow as children of the tornado and its top on the cloud
 * layer, so position, scale and removal have to be carried to the top separately.
 * Game::GAME_SPEED_FAKTOR speeds up growth, movement and ageing, but not the spin or the creep
 * through the noise.
 */
#include "objects/Tornado.h"

#include "data/Collision.h"
#include "objects/HazardFixture.h"
#include "objects/SimplexNoise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using engine::RefPtr;
using engine::Vec2;

namespace {

constexpr float W = 960, H = 640;

class TornadoTest : public test::HazardFixture {
protected:
    // A new tornado at p in the tornado layer, its upper funnel following.
    Tornado* addTornado(Vec2 p)
    {
        RefPtr<Tornado> tornado = Tornado::createTornado();
        EXPECT_TRUE(tornado);
        if (!tornado) return nullptr;
        tornado->setPosition(p);
        // The upper funnel is no child of the tornado and does not inherit its position, so it has
        // to be placed as well.
        tornado->top->setPosition(p);
        game->tornadoLayer->addChild(tornado);
        // Holding a reference keeps the returned plain pointer valid after the tornado has taken
        // itself off the stage.
        tornadoes.push_back(tornado);
        return tornado.get();
    }

    // Fully grown and active, as after its first 4 s.
    static void grow(Tornado* tornado)
    {
        // Sets by hand what growing would reach. The upper funnel takes deviceScale here, while
        // the lower parts already carry it in their own scale. The alive flag is left as it was;
        // the next update sets it.
        tornado->tornadoScale = tornado->maxScale;
        tornado->setScale(tornado->maxScale);
        tornado->top->setScale(tornado->maxScale * tornado->deviceScale);
        tornado->state = GameObject::STATE_FLYING;
    }

    static void run(Tornado* tornado, int count, float dt = STEP)
    {
        for (int i = 0; i < count && tornado->state != GameObject::STATE_REMOVE; ++i)
            tornado->update(dt);
    }

    // The course the noise gives at a point, counter-clockwise radians.
    static float course(Vec2 p, float z)
    {
        // The noise lies within −1 to 1 and is stretched to −2π to 2π, so a value of 0.25 gives π
        // / 2, straight up. Coordinates are read as shares of the screen, and no mirroring is
        // applied.
        return 2 * octave_noise_3d(2, 1, 1, p.x / W, p.y / H, z) * Geometrics::PI;
    }

    std::vector<RefPtr<Tornado>> tornadoes;
};

TEST_F(TornadoTest, a_new_tornado_appears_from_nothing_with_its_funnel_on_two_layers)
{
    AppData::getInstance()->scale = 0.5f;
    Tornado* tornado = addTornado({400, 300});
    ASSERT_TRUE(tornado);
    EXPECT_EQ(tornado->type, OBJ_TORNADO);
    EXPECT_EQ(tornado->speed, 25);
    EXPECT_TRUE(tornado->dynamic);
    EXPECT_FALSE(tornado->alive);
    EXPECT_TRUE(tornado->collidable);
    EXPECT_EQ(tornado->quadTreeBoundingBox, (Geometrics::Rectangle{-40, -40, 40, 40}));
    EXPECT_EQ(tornado->state, Tornado::STATE_APPEARING);
    EXPECT_EQ(tornado->tornadoScale, 0);
    EXPECT_EQ(tornado->getScale(), 0);
    EXPECT_EQ(tornado->deviceScale, 0.5f);
    EXPECT_GE(tornado->lifeTime, 90);
    EXPECT_LT(tornado->lifeTime, 150);
    EXPECT_GE(tornado->noiseZ, 0);
    EXPECT_LT(tornado->noiseZ, 1);

    // The upper funnel above the aircraft, the lower parts and the shadow with the tornado.
    ASSERT_TRUE(tornado->top);
    EXPECT_EQ(tornado->top->getParent(), hazards->cloudLayer);
    EXPECT_EQ(tornado->top->getScale(), 0);
    ASSERT_EQ(tornado->getChildren().size(), 4u);
    EXPECT_EQ(tornado->getChildren()[0].get(), tornado->shadow);
    EXPECT_EQ(tornado->getChildren()[1].get(), tornado->part1);
    EXPECT_EQ(tornado->getChildren()[2].get(), tornado->part2);
    EXPECT_EQ(tornado->getChildren()[3].get(), tornado->part3);
    EXPECT_EQ(tornado->shadow->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_EQ(tornado->shadow->getOpacity(), 100);
    EXPECT_EQ(tornado->shadow->getPosition(), Vec2(0, -20));
    // From the ground up the parts rise (−20, −15, −7) and widen (0.22, 0.37, 0.55). The device
    // scale of 0.5 is multiplied in, so part1 ends at 0.11.
    EXPECT_EQ(tornado->part1->getPositionY(), -20);
    EXPECT_EQ(tornado->part2->getPositionY(), -15);
    EXPECT_EQ(tornado->part3->getPositionY(), -7);
    EXPECT_FLOAT_EQ(tornado->part1->getScale(), 0.22f * 0.5f);
    EXPECT_FLOAT_EQ(tornado->part2->getScale(), 0.37f * 0.5f);
    EXPECT_FLOAT_EQ(tornado->part3->getScale(), 0.55f * 0.5f);
    EXPECT_FLOAT_EQ(tornado->shadow->getScale(), 0.85f * 0.5f);
}

TEST_F(TornadoTest, life_times_and_courses_differ_between_tornadoes)
{
    double shortest = 1e9, longest = 0;
    for (int i = 0; i < 200; ++i) {
        RefPtr<Tornado> tornado = Tornado::createTornado();
        ASSERT_TRUE(tornado);
        shortest = std::min(shortest, tornado->lifeTime);
        longest = std::max(longest, tornado->lifeTime);
        // createTornado puts the upper funnel on the cloud layer by itself, so it is taken off
        // again here instead of leaving 200 of them there.
        tornado->willBeDeleted();
    }
    EXPECT_GE(shortest, 90);
    // If life times are spread evenly over 90 to 150, one draw in six falls below 100 and one in
    // six above 140, so 200 draws practically cannot miss either end.
    EXPECT_LT(shortest, 100);
    EXPECT_LT(longest, 150);
    EXPECT_GT(longest, 140);
}

TEST_F(TornadoTest, harmless_for_the_first_two_seconds_of_growth_and_fully_grown_after_four)
{
    Tornado* tornado = addTornado({480, 320});
    ASSERT_TRUE(tornado);
    // Growth is 1/240 of the full size per frame, so 120 frames reach 0.5, the size at which the
    // tornado turns dangerous. The two frames run after the loop leave room for rounding.
    for (int frame = 1; frame <= 120; ++frame) {
        tornado->update(STEP);
        ASSERT_FALSE(tornado->alive) << "frame " << frame;
    }
    run(tornado, 2);
    EXPECT_TRUE(tornado->alive);
    EXPECT_EQ(tornado->state, Tornado::STATE_APPEARING);
    int frames = 122;
    while (tornado->state == Tornado::STATE_APPEARING && frames < 300) {
        tornado->update(STEP);
        ++frames;
    }
    EXPECT_NEAR(frames, 240, 1);
    EXPECT_EQ(tornado->state, GameObject::STATE_FLYING);
    // The comparison is exact because the last step stops at maxScale instead of landing a
    // fraction above it. Ageing begins with the flying state, so timeAlive is still 0.
    EXPECT_EQ(tornado->tornadoScale, 1.0f);
    EXPECT_EQ(tornado->getScale(), 1.0f);
    EXPECT_EQ(tornado->top->getScale(), 1.0f);
    EXPECT_EQ(tornado->timeAlive, 0);
}

TEST_F(TornadoTest, after_its_life_it_shrinks_harmless_for_the_last_two_seconds_and_is_gone)
{
    Tornado* tornado = addTornado({480, 320});
    ASSERT_TRUE(tornado);
    grow(tornado);
    // A life of 1 s in place of at least 90 keeps the test short: 59 frames stay below it, and 61
    // are past it despite rounding.
    tornado->lifeTime = 1.0;
    run(tornado, 59);
    EXPECT_EQ(tornado->state, GameObject::STATE_FLYING);
    EXPECT_NEAR(tornado->timeAlive, 59 * STEP, 1e-6);
    run(tornado, 2);
    ASSERT_EQ(tornado->state, Tornado::STATE_VANISHING);

    int aliveFrames = 0, harmlessFrames = 0;
    int frames = 0;
    while (tornado->state == Tornado::STATE_VANISHING && frames < 1000) {
        tornado->update(STEP);
        ++frames;
        (tornado->alive ? aliveFrames : harmlessFrames)++;
        if (harmlessFrames > 0) {
            ASSERT_FALSE(tornado->alive) << "harmless, then dangerous again";
        }
    }
    // 4 s from full size to nothing: dangerous for the first two, harmless for the last two.
    EXPECT_NEAR(frames, 240, 1);
    EXPECT_NEAR(aliveFrames, 120, 1);
    EXPECT_NEAR(harmlessFrames, 120, 1);

    EXPECT_EQ(tornado->state, GameObject::STATE_REMOVE);
    ASSERT_EQ(hazards->gone.size(), 1u);
    EXPECT_EQ(hazards->gone[0].get(), tornado);
    EXPECT_EQ(tornado->top->getParent(), nullptr);
    run(tornado, 60);
    EXPECT_EQ(hazards->gone.size(), 1u);
}

TEST_F(TornadoTest, at_double_game_speed_it_grows_moves_and_ages_twice_as_fast_but_spins_and_turns_as_before)
{
    Tornado* normal = addTornado({300, 300});
    Tornado* fast = addTornado({300, 300});
    ASSERT_TRUE(normal && fast);
    // The same depth in the noise and the same place give both tornadoes one course, so they
    // differ in speed alone.
    fast->noiseZ = normal->noiseZ;

    run(normal, 60);
    Game::GAME_SPEED_FAKTOR = 2.0;
    run(fast, 60);
    EXPECT_NEAR(normal->tornadoScale, 0.25f, 1e-5);
    EXPECT_NEAR(fast->tornadoScale, 0.5f, 1e-5);
    // The noise creeps per frame and the funnel spins per real second, at either speed.
    EXPECT_FLOAT_EQ(fast->noiseZ, normal->noiseZ);
    EXPECT_NEAR(fast->top->getRotation(), 250, 1e-2);
    EXPECT_NEAR(normal->top->getRotation(), 250, 1e-2);
    EXPECT_EQ(fast->part2->getRotation(), fast->top->getRotation());
    EXPECT_EQ(fast->shadow->getRotation(), fast->top->getRotation());

    // One step from the same place, size and noise: twice as far, the same way.
    for (Tornado* t : {normal, fast}) {
        grow(t);
        t->setPosition(500, 200);
    }
    Game::GAME_SPEED_FAKTOR = 1.0;
    normal->update(STEP);
    Game::GAME_SPEED_FAKTOR = 2.0;
    fast->update(STEP);
    Vec2 slowStep = normal->getPosition() - Vec2(500, 200);
    Vec2 fastStep = fast->getPosition() - Vec2(500, 200);
    EXPECT_NEAR(slowStep.length(), 25 * STEP, 1e-4);
    EXPECT_NEAR(fastStep.x, 2 * slowStep.x, 1e-4);
    EXPECT_NEAR(fastStep.y, 2 * slowStep.y, 1e-4);
    EXPECT_EQ(normal->top->getPosition(), normal->getPosition());

    // Active, it ages by the game's time.
    Game::GAME_SPEED_FAKTOR = 1.0;
    run(normal, 30);
    Game::GAME_SPEED_FAKTOR = 2.0;
    run(fast, 30);
    // 31 frames are the single step above plus these 30; the growing phase did not count.
    EXPECT_NEAR(normal->timeAlive, 31 * STEP, 1e-6);
    EXPECT_NEAR(fast->timeAlive, 2 * 31 * STEP, 1e-6);
}

TEST_F(TornadoTest, the_funnel_wobbles_sideways_around_its_axis)
{
    Tornado* tornado = addTornado({400, 300});
    ASSERT_TRUE(tornado);
    run(tornado, 1);
    // The first frame uses phase 0: cos 0 = 1.
    EXPECT_FLOAT_EQ(tornado->part1->getPositionX(), 5);
    EXPECT_FLOAT_EQ(tornado->part2->getPositionX(), 10);
    EXPECT_FLOAT_EQ(tornado->part3->getPositionX(), 5);
    EXPECT_EQ(tornado->shadow->getPositionX(), 0);
    EXPECT_FLOAT_EQ(tornado->wobblePhase, 0.1f);
    // The phase rises by 0.1 after it is used, so the last of the 32 frames reads 3.1 and part2
    // stands at 10 × cos 3.1, about −9.99.
    run(tornado, 31); // phase 3.1 on the last frame: nearly the other side
    EXPECT_NEAR(tornado->part2->getPositionX(), 10 * std::cos(3.1f), 1e-3);
    EXPECT_EQ(tornado->part2->getPositionY(), -15);
}

// Past an edge it comes back at the opposite one, reading the noise mirrored, so the course
// goes on smoothly.
TEST_F(TornadoTest, wrapping_round_an_edge_keeps_the_course_continuous)
{
    struct Case {
        const char* edge;
        bool sideways;
    };
    for (const Case& c : {Case{"right", true}, Case{"top", false}}) {
        tornadoes.clear();
        Tornado* tornado = addTornado({480, 320});
        ASSERT_TRUE(tornado);
        grow(tornado);
        // Measured anew on each call, because the bounding box of the upper funnel changes as it
        // spins.
        auto half = [&] {
            engine::Size box = tornado->top->getBoundingBox().size;
            return (c.sideways ? box.width : box.height) / 2;
        };
        float size = c.sideways ? W : H;

        // A place just inside the limit where the noise drives the tornado out through it.
        std::optional<std::pair<Vec2, float>> found;
        // Tries 20 places along the edge at 20 noise depths. A course is taken when its outward
        // part is over 0.8, within about 37 degrees of straight out. At 25 units per second the 4
        // units to the limit then take some 12 frames, if course and limit hold still.
        for (int i = 0; i < 400 && !found; ++i) {
            float along = 40 + float(i % 20) * (c.sideways ? 28.0f : 44.0f);
            float z = 0.05f * float(i / 20);
            float edge = size + half() - 4;
            Vec2 p = c.sideways ? Vec2(edge, along) : Vec2(along, edge);
            float a = course(p, z + 0.001f);
            if ((c.sideways ? std::cos(a) : std::sin(a)) > 0.8f) found = std::make_pair(p, z);
        }
        ASSERT_TRUE(found) << c.edge;
        tornado->setPosition(found->first);
        tornado->top->setPosition(found->first);
        tornado->noiseZ = found->second;

        std::vector<Vec2> positions{tornado->getPosition()};
        float limitHalf = 0;
        int wrapFrame = -1;
        for (int frame = 0; frame < 600 && wrapFrame < 0; ++frame) {
            // The limit of this frame is the upper funnel's size as the last frame left it.
            limitHalf = half();
            tornado->update(STEP);
            positions.push_back(tornado->getPosition());
            // positions[0] is the start, so the result of a frame lies at index frame + 1, and
            // wrapFrame is the index of the first place after the jump.
            if ((c.sideways ? tornado->mirrorX : tornado->mirrorY) == -1) wrapFrame = frame + 1;
        }
        ASSERT_GT(wrapFrame, 1) << c.edge << ": never wrapped";
        EXPECT_EQ(c.sideways ? tornado->mirrorY : tornado->mirrorX, 1);

        // It re-entered at the opposite side, half the upper funnel beyond it (a whole number).
        Vec2 after = positions[size_t(wrapFrame)];
        Vec2 before = positions[size_t(wrapFrame) - 1];
        float reentry = c.sideways ? after.x : after.y;
        // The conversion to int cuts towards zero: with half a funnel of 45.7 the tornado
        // re-enters at −45, which mirrors on a width of 960 to 1005, next to the exit.
        EXPECT_EQ(reentry, float(int(-limitHalf))) << c.edge;
        EXPECT_EQ(tornado->top->getPosition(), after);
        // Mirrored, the noise reads next to the point it left from.
        float exitCoord = c.sideways ? before.x : before.y;
        EXPECT_NEAR(size - reentry, exitCoord, 2) << c.edge;

        // The heading across the jump stays nearly what it was: the exit overshoots the limit
        // by a unit or two, so the mirrored point is close to, not at, the point it left. Read
        // unmirrored, the noise at the re-entry would send it off on another course.
        auto heading = [&](size_t k) {
            Vec2 d = positions[k] - positions[k - 1];
            return std::atan2(d.y, d.x);
        };
        // The step into wrapFrame is the jump itself and gives no usable heading, so one more step
        // is taken and compared with the last one before the jump.
        tornado->update(STEP);
        positions.push_back(tornado->getPosition());
        float headingBefore = heading(size_t(wrapFrame) - 1);
        // wrapAngle takes the difference the short way round: headings of 3.1 and −3.1 are about
        // 0.08 apart, not 6.2.
        double across = Geometrics::wrapAngle(heading(size_t(wrapFrame) + 1) - headingBefore);
        double unmirrored = Geometrics::wrapAngle(course(after, tornado->noiseZ) - headingBefore);
        EXPECT_LT(std::fabs(across), 0.1) << c.edge;
        EXPECT_GT(std::fabs(unmirrored), 5 * std::fabs(across)) << c.edge;
    }
}

TEST_F(TornadoTest, a_grown_tornado_spins_an_aircraft_out_of_its_path)
{
    Tornado* tornado = addTornado({480, 320});
    ASSERT_TRUE(tornado);
    Airplane* aircraft = addPlane(entry("B737", 480, 320, 0));
    ASSERT_TRUE(aircraft);
    PathControl::Path::create(-1, aircraft->objectId, {480, 320}, 10, 10);
    // The shapes overlap even now, so it is the alive flag and not the size that keeps a small
    // tornado harmless.
    ASSERT_TRUE(Collision::checkCollision(aircraft, tornado));
    // Harmless while small: the scene files only live objects in its index.
    EXPECT_FALSE(tornado->alive);

    grow(tornado);
    run(tornado, 1);
    ASSERT_TRUE(tornado->alive);
    // Being caught is not a crash: the call returns false, and the aircraft changes state, counts
    // the hit and loses its path.
    EXPECT_FALSE(aircraft->planeCrashed(tornado));
    EXPECT_EQ(aircraft->state, GameObject::STATE_IN_TORNADO);
    EXPECT_EQ(aircraft->tornadoHits, 1);
    EXPECT_EQ(PathControl::Path::findPathWithObjectId(aircraft->objectId), nullptr);
}

TEST_F(TornadoTest, deleting_takes_both_layers_of_the_funnel_away)
{
    Tornado* tornado = addTornado({480, 320});
    ASSERT_TRUE(tornado);
    tornado->willBeDeleted();
    EXPECT_EQ(tornado->state, GameObject::STATE_REMOVE);
    EXPECT_FALSE(tornado->alive);
    EXPECT_EQ(tornado->getParent(), nullptr);
    EXPECT_TRUE(tornado->getChildren().empty());
    EXPECT_EQ(tornado->top->getParent(), nullptr);
    // Unlike a tornado that shrinks away at the end of its life, a deleted one is not reported as
    // gone.
    EXPECT_TRUE(hazards->gone.empty());
}

TEST_F(TornadoTest, it_appears_in_the_middle_three_quarters_of_the_screen)
{
    float minX = W, maxX = 0, minY = H, maxY = 0;
    for (int i = 0; i < 500; ++i) {
        Vec2 p = Tornado::getRandomPosition();
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Three quarters of 960 by 640 is 720 by 480, so 360 and 240 to either side of the middle. The
    // tighter bounds further down show that the draws also come near those edges.
    EXPECT_GE(minX, 480 - 360);
    EXPECT_LE(maxX, 480 + 360);
    EXPECT_GE(minY, 320 - 240);
    EXPECT_LE(maxY, 320 + 240);
    EXPECT_LT(minX, 480 - 300);
    EXPECT_GT(maxX, 480 + 300);
    EXPECT_LT(minY, 320 - 200);
    EXPECT_GT(maxY, 320 + 200);
}

TEST_F(TornadoTest, warnings_are_spread_over_the_first_half_minute_and_come_again_after_one)
{
    // A sign chosen by the first draw, the size by the second.
    engine::Random::seed(3);
    // Declarators are evaluated in order, so u1 is the first draw. Seeding with 3 again lets the
    // function see the same two numbers, and e lies between −1 and 1.
    double u1 = engine::Random::uniform(), u2 = engine::Random::uniform();
    double e = u1 < 0.5 ? -u2 : u2;
    engine::Random::seed(3);
    EXPECT_FLOAT_EQ(Tornado::getFirstWarningDelay(2, 2), float(7.5f * (1 + 0.25 * e)));
    engine::Random::seed(3);
    EXPECT_FLOAT_EQ(Tornado::getNextWarningDelay(), float(30 * (1 + 0.25 * e)));

    struct Case {
        int count, k;
        float nominal;
    };
    // The nominal delay is 30 / (count × k): 30 / (2 × 2) = 7.5 and 30 / (3 × 3) = 3.33. It varies
    // by a quarter either way, so 7.5 becomes 5.625 to 9.375.
    for (const Case& c : {Case{2, 2, 7.5f}, Case{2, 1, 15}, Case{1, 1, 30}, Case{3, 3, 30.0f / 9}}) {
        float least = 1e9f, most = 0;
        for (int i = 0; i < 300; ++i) {
            float d = Tornado::getFirstWarningDelay(c.count, c.k);
            least = std::min(least, d);
            most = std::max(most, d);
        }
        EXPECT_GE(least, c.nominal * 0.75f - 1e-4f) << c.count << "/" << c.k;
        EXPECT_LE(most, c.nominal * 1.25f + 1e-4f) << c.count << "/" << c.k;
        EXPECT_LT(least, c.nominal * 0.8f);
        EXPECT_GT(most, c.nominal * 1.2f);
    }
    for (int i = 0; i < 100; ++i) {
        float d = Tornado::getNextWarningDelay();
        EXPECT_GE(d, 22.5f);
        EXPECT_LE(d, 37.5f);
    }
}

} // namespace
