/*
 * Checks how the lights of an aircraft are built from its model data and how the strobe flashes
 * over time. The building tests look at frames, draw order, scale and position straight after
 * creation. The flashing test puts the lights into the scene and steps them at a fixed rate,
 * noting each step at which the strobe's opacity leaves 0. Scale and game speed are global values
 * that the tests set before the code that depends on them runs.
 */
#include "objects/PlaneLights.h"

#include "engine/render/SpriteFrameCache.h"
#include "objects/AircraftFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class PlaneLightsTest : public test::AircraftFixture {
protected:
    // The frame times (in steps from the start) at which the strobe starts to light up.
    std::vector<int> flashStarts(PlaneLights& lights, int stepCount)
    {
        std::vector<int> starts;
        uint8_t before = lights.strobeLights->getOpacity();
        for (int i = 1; i <= stepCount; ++i) {
            // The lights' own timer runs first and the director then advances the scene, so a
            // flash set off in this step already shows in the opacity read below. The lights must
            // be in the scene for that.
            lights.update(STEP);
            director->step(STEP);
            uint8_t now = lights.strobeLights->getOpacity();
            // Only the change from 0 to lit counts, so a flash that lasts several steps is noted
            // once.
            if (before == 0 && now > 0) starts.push_back(i);
            before = now;
        }
        return starts;
    }
};

TEST_F(PlaneLightsTest, helicopters_take_the_helo_frames_and_planes_the_plain_ones)
{
    struct Case {
        const char* model;
        GameObjType type;
        const char* prefix;
    };
    auto& cache = engine::SpriteFrameCache::getInstance();
    for (const Case& c : {Case{"Seaking", OBJ_HELICOPTER, "helo-"}, Case{"B737", OBJ_PLANE, ""}}) {
        GameObject::IncomingObjectData data;
        data.planeId = c.model;
        engine::RefPtr<PlaneLights> lights = PlaneLights::createPlaneLights(data, c.type);
        ASSERT_TRUE(lights);
        std::string p = c.prefix;
        EXPECT_EQ(lights->navigationLights->getSpriteFrame(),
                  cache.getSpriteFrameByName(p + "navigation-lights"));
        EXPECT_EQ(lights->strobeLights->getSpriteFrame(), cache.getSpriteFrameByName(p + "strobe-lights"));
        EXPECT_EQ(lights->landingLights->getSpriteFrame(), cache.getSpriteFrameByName(p + "landing-lights"));
        // Drawn landing lights first, the strobe on top.
        ASSERT_EQ(lights->getChildrenCount(), 3u);
        EXPECT_EQ(lights->getChildren()[0].get(), lights->landingLights);
        EXPECT_EQ(lights->getChildren()[2].get(), lights->strobeLights);
        EXPECT_EQ(lights->strobeLights->getOpacity(), 0);
    }
}

TEST_F(PlaneLightsTest, lights_sit_and_scale_where_the_model_says)
{
    // Set before creation, where it is multiplied into the sprite scales. The positions are
    // expected unscaled.
    AppData::getInstance()->scale = 0.5f;
    GameObject::IncomingObjectData data;
    data.planeId = "B737"; // navigation 0.77 at (-10, 0), landing 0.68 at (77, 0)
    engine::RefPtr<PlaneLights> lights = PlaneLights::createPlaneLights(data, OBJ_PLANE);
    ASSERT_TRUE(lights);
    EXPECT_FLOAT_EQ(lights->navigationLights->getScale(), 0.5f * 0.77f);
    // The strobe has no values of its own here: it shares the scale and position of the navigation
    // lights.
    EXPECT_FLOAT_EQ(lights->strobeLights->getScale(), 0.5f * 0.77f);
    EXPECT_EQ(lights->strobeLights->getPosition(), engine::Vec2(-10, 0));
    EXPECT_FLOAT_EQ(lights->landingLights->getScale(), 0.5f * 0.68f);
    EXPECT_EQ(lights->landingLights->getPosition(), engine::Vec2(77, 0));
}

TEST_F(PlaneLightsTest, the_strobe_flashes_twice_every_three_seconds_of_game_time)
{
    GameObject::IncomingObjectData data;
    data.planeId = "B737";
    engine::RefPtr<PlaneLights> lights = PlaneLights::createPlaneLights(data, OBJ_PLANE);
    ASSERT_TRUE(lights);
    scene->addChild(lights);

    // Two flashes 0.25 s apart, every 3 s; the timer runs out in the step after 3 s.
    std::vector<int> starts = flashStarts(*lights, 6 * 60 + 45);
    // At 60 steps a second, 3 s are 180 steps, so the first flash starts in step 181 and its twin
    // 15 steps later. The next round starts another 181 steps on, at 362.
    EXPECT_EQ(starts, (std::vector<int>{181, 196, 362, 377}));
    EXPECT_EQ(lights->strobeLights->getOpacity(), 0);

    Game::GAME_SPEED_FAKTOR = 2.0;
    starts = flashStarts(*lights, 3 * 60 + 30);
    ASSERT_EQ(starts.size(), 4u);
    // Entries 0 and 2 are the first flashes of two rounds. At double speed 180 steps shrink to 90,
    // with one step of leeway for the timer's overrun.
    EXPECT_NEAR(starts[2] - starts[0], 90, 1); // every 1.5 s of real time
}

} // namespace
