/*
 * Loads a level, advances it in fixed steps and reads the scene's object list and layers to check
 * how clouds, tornado warnings, an obstacle and rain start, interact and end. Game state is shared
 * through the fixture's game pointer and the static game status, so stored settings are written
 * before the point at which they matter and a retry follows only once the game-over state is
 * reached. Random values are checked as ranges, while positions and step counts that follow from
 * the setup are checked closely. The placement of the game-over panel is also tested as a plain
 * calculation, without a scene.
 */
#include "app/StoredKeys.h"
#include "game/GameSceneFixture.h"
#include "interface/GameInterface.h"
#include "interface/GameOverInterface.h"
#include "interface/OverlayLookup.h"
#include "objects/Cloud.h"
#include "objects/Obstacle.h"
#include "objects/Tornado.h"
#include "objects/Warning.h"
#include "objects/Weather.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using engine::RefPtr;
using engine::Vec2;

namespace {

// The hazards of a level on a real playing scene: clouds, tornadoes and their warnings,
// obstacles and the rain, on the fixture levels "stormy", "windy-night" and "tornado-watch".
class GameHazardsTest : public test::GameSceneFixture {
protected:
    // Picks by runtime type and keeps the list's order, which lets callers use front() and back()
    // for the oldest and newest entry. The pointers own nothing, so fetch them again after steps
    // that may remove objects. Objects already marked for removal are still included.
    template <class T> std::vector<T*> objectsOf() const
    {
        std::vector<T*> found;
        for (const RefPtr<GameObject>& object : game->objects)
            if (auto* t = dynamic_cast<T*>(object.get())) found.push_back(t);
        return found;
    }

    // Signs hang on the warning layer rather than in the object list, so they need their own
    // search.
    std::vector<Warning*> warnings() const
    {
        std::vector<Warning*> found;
        for (const RefPtr<engine::Node>& child : game->warningLayer->getChildren())
            if (auto* w = dynamic_cast<Warning*>(child.get())) found.push_back(w);
        return found;
    }

    // A cloud that has left stays in the object list until the next step's clean-up; leaving out
    // marked ones gives the true number in the meantime.
    std::vector<Cloud*> liveClouds() const
    {
        std::vector<Cloud*> found;
        for (Cloud* cloud : objectsOf<Cloud>())
            if (cloud->state != GameObject::STATE_REMOVE) found.push_back(cloud);
        return found;
    }
};

TEST_F(GameHazardsTest, a_stormy_level_brings_its_clouds_tornado_warnings_obstacle_and_rain)
{
    playFixture("stormy");
    EXPECT_EQ(Game::gameStatus, Game::STATUS_PLAYING);

    // Without wind the clouds drift slower than 1 along heading 0, above the aircraft.
    std::vector<Cloud*> clouds = objectsOf<Cloud>();
    ASSERT_EQ(clouds.size(), 12u);
    for (Cloud* cloud : clouds) {
        EXPECT_EQ(cloud->getParent(), game->cloudLayer);
        EXPECT_GE(cloud->speed, 0);
        EXPECT_LT(cloud->speed, 1);
        EXPECT_EQ(cloud->angle, 0);
        EXPECT_EQ(cloud->direction, Vec2(1, 0));
        EXPECT_EQ(cloud->cloudSprite->getColor(), engine::Color3B(255, 255, 255));
        Vec2 p = cloud->getPosition();
        EXPECT_GE(p.x, 0);
        EXPECT_LT(p.x, 960);
        EXPECT_GE(p.y, cloud->cloudSize.height / 2);
        EXPECT_LE(p.y, 640 - cloud->cloudSize.height / 2);
    }

    // Two warnings: the second tornado about 7.5 s in, the first about 15 s (± 25 %).
    std::vector<Warning*> signs = warnings();
    ASSERT_EQ(signs.size(), 2u);
    std::vector<float> delays{signs[0]->data.delay, signs[1]->data.delay};
    // The signs' order on the layer is not relied on. Sorting is enough to tell them apart because
    // the ranges do not overlap: 5.625 to 9.375 s and 11.25 to 18.75 s.
    std::sort(delays.begin(), delays.end());
    EXPECT_GE(delays[0], 7.5f * 0.75f);
    EXPECT_LE(delays[0], 7.5f * 1.25f);
    EXPECT_GE(delays[1], 15 * 0.75f);
    EXPECT_LE(delays[1], 15 * 1.25f);
    for (Warning* sign : signs) {
        EXPECT_EQ(sign->data.type, OBJ_TORNADO);
        // Announced positions keep away from the edges: x from 120 to 840 and y from 80 to 560 on
        // the 960 by 640 field.
        EXPECT_LE(std::fabs(sign->data.position.x - 480), 360);
        EXPECT_LE(std::fabs(sign->data.position.y - 320), 240);
    }

    // The lighthouse stands on the game layer among the objects in play.
    std::vector<Obstacle*> obstacles = objectsOf<Obstacle>();
    ASSERT_EQ(obstacles.size(), 1u);
    EXPECT_EQ(obstacles[0]->getParent(), game);
    EXPECT_EQ(obstacles[0]->getPosition(), Vec2(700, 450));

    // The rain over everything, the interface included.
    ASSERT_TRUE(game->weather);
    EXPECT_EQ(game->getChildren().back().get(), game->weather.get());
}

TEST_F(GameHazardsTest, the_game_over_overlay_is_drawn_above_the_rain_and_stands_beside_the_crash)
{
    playFixture("stormy");
    ASSERT_TRUE(game->weather);
    StoredKeys::RATE_REQUEST.set(1); // the game-over overlay, not the rating request
    // The two face each other 15 units apart, near enough to collide within one step. The crash
    // point is midway between them: (200 + 215) / 2 = 207.5.
    Airplane* first = addPlane(200, 300, 0);
    Airplane* second = addPlane(215, 300, Geometrics::PI);
    ASSERT_TRUE(first && second);
    steps(1);
    ASSERT_EQ(Game::gameStatus, Game::STATUS_CRASHED);
    ASSERT_TRUE(game->crashPoint);
    EXPECT_NEAR(game->crashPoint->x, 207.5f, 1e-3f);

    // During play the rain falls on the interface too; from the end on, no longer.
    EXPECT_LE(game->gameInterface->getLocalZOrder(), game->weather->getLocalZOrder());
    steps(int(Game::END_GAME_DELAY * 60));
    ASSERT_EQ(Game::gameStatus, Game::STATUS_GAME_OVER);
    EXPECT_GT(game->gameInterface->getLocalZOrder(), game->weather->getLocalZOrder());

    // The panel is smaller and on the far side of the collision, which stays uncovered.
    GameOverInterface* over = test::findChild<GameOverInterface>(game->gameInterface);
    ASSERT_NE(over, nullptr);
    EXPECT_FLOAT_EQ(over->getScale(), GameOverInterface::CRASH_SCALE);
    // The crash at 207.5 lies left of the middle, 480, so the panel belongs on the right.
    EXPECT_GT(over->getPositionX(), 480);
    ASSERT_FALSE(over->getChildren().empty()); // the panel picture first
    // A child's bounding box is in its parent's coordinates and leaves out the panel's own scale,
    // which has to be multiplied in.
    engine::Size size = over->getChildren()[0]->getBoundingBox().size * over->getScale();
    ASSERT_GT(size.width, 0);
    engine::Rect panel{over->getPositionX() - size.width / 2, over->getPositionY() - size.height / 2,
                       size.width, size.height};
    EXPECT_FALSE(panel.containsPoint(*game->crashPoint));

    // A retry puts the interface back under the rain.
    game->retryGame();
    EXPECT_EQ(game->gameInterface->getLocalZOrder(), 0);
    EXPECT_FALSE(game->crashPoint);
}

TEST(GameOverPlacementTest, the_panel_takes_the_side_farther_from_the_crash)
{
    const engine::Size visible{1136, 640};
    const engine::Size panel{500, 360};
    // The middle of the visible width is 568, so 560 and 600 test both sides of the switch. With a
    // margin of 12 and half a panel width of 250, the centre is at 874 or 262.
    struct Case {
        float crashX;
        float centreX;
    } cases[] = {{100, 1136 - 12 - 250}, {560, 1136 - 12 - 250}, {600, 12 + 250}, {1000, 12 + 250}};
    for (const Case& c : cases) {
        engine::Vec2 centre = GameOverInterface::centreBeside({c.crashX, 500}, visible, panel);
        EXPECT_FLOAT_EQ(centre.x, c.centreX) << c.crashX;
        // The height ignores the crash's y of 500 and stays at half of 640.
        EXPECT_FLOAT_EQ(centre.y, 320) << c.crashX;
    }
}

TEST_F(GameHazardsTest, wind_sets_the_clouds_speed_range_and_heading_and_night_darkens_them)
{
    playFixture("windy-night");
    EXPECT_TRUE(game->night);
    EXPECT_FALSE(game->weather); // "drizzle" is no heavy rain
    std::vector<Cloud*> clouds = objectsOf<Cloud>();
    ASSERT_EQ(clouds.size(), 2u);
    // Headings turn clockwise with y pointing up: 0 gives (1, 0) and 90 degrees gives (0, -1).
    float heading = 90 * (3.1415927f / 180);
    for (Cloud* cloud : clouds) {
        EXPECT_GE(cloud->speed, 10);
        EXPECT_LT(cloud->speed, 21);
        EXPECT_EQ(cloud->angle, heading);
        EXPECT_NEAR(cloud->direction.x, 0, 1e-6);
        EXPECT_NEAR(cloud->direction.y, -1, 1e-6);
        EXPECT_EQ(cloud->cloudSprite->getColor(), Cloud::NIGHT_COLOR);
    }
    EXPECT_TRUE(warnings().empty());
}

TEST_F(GameHazardsTest, with_weather_effects_off_a_rainy_level_has_no_weather_node)
{
    StoredKeys::WEATHER_FX.set(false);
    playFixture("stormy");
    EXPECT_FALSE(game->weather);
    // A null weather pointer alone would not show that no rain node hangs in the scene.
    for (const RefPtr<engine::Node>& child : game->getChildren())
        EXPECT_EQ(dynamic_cast<Weather*>(child.get()), nullptr);
}

TEST_F(GameHazardsTest, a_cloud_drifting_off_the_screen_is_replaced_by_one_entering_across)
{
    playFixture("stormy");
    Cloud* leaving = objectsOf<Cloud>().front();
    leaving->speed = 30;
    // Puts the cloud's left side at 960.1, just past the right edge. Its speed of 30 also sets it
    // apart from the replacement, which must draw its own speed below 1.
    leaving->setPosition(960 + leaving->cloudSize.width / 2 + 0.1f, 300);
    steps(1);
    EXPECT_EQ(leaving->state, GameObject::STATE_REMOVE);
    std::vector<Cloud*> clouds = liveClouds();
    ASSERT_EQ(clouds.size(), 12u);
    Cloud* entering = objectsOf<Cloud>().back();
    EXPECT_NE(entering, leaving);
    // Its right side is exactly at x = 0, so it drifts in from outside instead of popping up in
    // view.
    EXPECT_EQ(entering->getPositionX(), -entering->cloudSize.width / 2);
    EXPECT_LT(entering->speed, 1);
    steps(1); // the clean-up drops the one that left
    EXPECT_EQ(objectsOf<Cloud>().size(), 12u);
}

TEST_F(GameHazardsTest, a_retry_keeps_the_obstacle_and_renews_the_clouds_and_warnings)
{
    playFixture("stormy");
    Obstacle* obstacle = objectsOf<Obstacle>().front();
    std::vector<Cloud*> before = objectsOf<Cloud>();
    steps(30);
    game->endGame();
    // 200 steps are about 3.3 s, enough to outlast the 3 s before the overlay.
    steps(200);
    ASSERT_EQ(Game::gameStatus, Game::STATUS_GAME_OVER);
    game->retryGame();
    steps(2);

    ASSERT_EQ(objectsOf<Obstacle>().size(), 1u);
    // The same pointer shows that the obstacle was carried over, not built again.
    EXPECT_EQ(objectsOf<Obstacle>().front(), obstacle);
    EXPECT_EQ(obstacle->getParent(), game);
    EXPECT_EQ(obstacle->getPosition(), Vec2(700, 450));
    EXPECT_TRUE(obstacle->alive);

    std::vector<Cloud*> after = objectsOf<Cloud>();
    ASSERT_EQ(after.size(), 12u);
    for (Cloud* cloud : after)
        EXPECT_EQ(std::find(before.begin(), before.end(), cloud), before.end());
    EXPECT_EQ(warnings().size(), 2u);
}

TEST_F(GameHazardsTest, an_aircraft_flying_into_the_obstacle_ends_the_game)
{
    playFixture("stormy");
    // Clouds only slow aircraft; take them away so the flight time is plain.
    for (Cloud* cloud : objectsOf<Cloud>())
        cloud->state = GameObject::STATE_REMOVE;
    Airplane* aircraft = addPlane(560, 450, 0);
    ASSERT_TRUE(aircraft);
    // Stopping at the change of status keeps the aircraft's position at the moment of contact,
    // which must come before the obstacle's centre at x = 700.
    for (int i = 0; i < 600 && Game::gameStatus == Game::STATUS_PLAYING; ++i)
        steps(1);
    EXPECT_EQ(Game::gameStatus, Game::STATUS_CRASHED);
    EXPECT_LT(aircraft->getPositionX(), 700);
}

TEST_F(GameHazardsTest, the_rain_stops_with_a_crash_and_falls_again_in_the_next_game)
{
    playFixture("stormy");
    steps(60);
    Weather* rain = game->weather.get();
    ASSERT_TRUE(rain);
    // The later calls to front() need at least one particle.
    ASSERT_GT(rain->getParticleCount(), 0u);
    game->endGame();
    // A copy, so that it keeps the positions at the moment the game ended while the live particles
    // may change.
    std::vector<engine::ParticleSystem::Particle> frozen = rain->getParticles();
    steps(60); // still within the 3 s before the overlay
    ASSERT_EQ(rain->getParticles().size(), frozen.size());
    EXPECT_EQ(rain->getParticles().front().pos, frozen.front().pos);

    // With the 60 steps before, this makes 210, or 3.5 s, so the retry starts from the finished
    // game.
    steps(150);
    game->retryGame();
    steps(1);
    EXPECT_NE(rain->getParticles().front().pos, frozen.front().pos);
}

TEST_F(GameHazardsTest, the_warned_tornado_appears_there_and_the_next_is_announced_when_it_has_gone)
{
    playFixture("tornado-watch");
    std::vector<Warning*> signs = warnings();
    ASSERT_EQ(signs.size(), 1u);
    EXPECT_GE(signs[0]->data.delay, 30 * 0.75f);
    EXPECT_LE(signs[0]->data.delay, 30 * 1.25f);
    // Position and delay are copied because the sign is gone by the time the tornado is compared
    // with them.
    Vec2 announced = signs[0]->data.position;
    float delay = signs[0]->data.delay;

    // The delay, then the sign's 3.5 s, then the tornado.
    int frames = 0;
    // The cap of 3600 frames is 60 s; the longest expected wait is 37.5 + 3.5 = 41 s.
    while (objectsOf<Tornado>().empty() && frames < 60 * 60) {
        steps(1);
        ++frames;
    }
    ASSERT_EQ(objectsOf<Tornado>().size(), 1u);
    EXPECT_NEAR(frames * STEP, delay + 3.5f, 0.05f);
    Tornado* tornado = objectsOf<Tornado>().front();
    EXPECT_EQ(tornado->getParent(), game->tornadoLayer);
    // The tornado is two nodes on different layers, so both must be detached when it ends.
    EXPECT_EQ(tornado->top->getParent(), game->cloudLayer);
    EXPECT_NEAR((tornado->getPosition() - announced).length(), 0, 1);
    EXPECT_TRUE(warnings().empty());

    // A short life: grown after 4 s, gone 4 s after its life ends.
    tornado->lifeTime = 1;
    // Holds a reference so that the parents can still be read after the game has dropped the
    // tornado.
    RefPtr<Tornado> keep(tornado);
    // Ten seconds cover growth, life and fading, 4 + 1 + 4 = 9, yet are shorter than the smallest
    // new delay of 22.5 s, so the next sign is still waiting.
    steps(60 * 10);
    EXPECT_TRUE(objectsOf<Tornado>().empty());
    EXPECT_EQ(tornado->getParent(), nullptr);
    EXPECT_EQ(tornado->top->getParent(), nullptr);
    signs = warnings();
    ASSERT_EQ(signs.size(), 1u);
    EXPECT_GE(signs[0]->data.delay, 30 * 0.75f);
    EXPECT_LE(signs[0]->data.delay, 30 * 1.25f);
}

} // namespace
