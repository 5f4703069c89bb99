// The friendly traffic of a classic level: the controller's turn, the incoming warning at the
// route's start, the auto-pilot aircraft on its route, its landing, its exit and its contact
// with the player's aircraft.

#include "game/GameSceneFixture.h"

#include "objects/AutoPilotPlane.h"
#include "objects/IncomingWarning.h"
#include "objects/Rotor.h" // an aircraft holds its rotors by RefPtr: destroying one needs the type
#include "objects/Runway.h"

#include <gtest/gtest.h>

namespace {

using engine::RefPtr;
using engine::Vec2;

// What the statistics pass on, counted.
struct Recorder : GameStatistics::Listener {
    void updatePlanesInTheAir(long) override {}
    void planeLanded(long, GameObject* aircraft, float, Level) override
    {
        landed.push_back(aircraft->player);
    }
    void friendlyPlaneGone(GameObject*, float) override { ++friendlyGone; }
    void enemyPlaneGone(GameObject*, float) override {}
    void enemyPlaneShutDown(GameObject*, float, GameObject*, Level) override {}
    void fireDown(float, unsigned long, long) override {}

    std::vector<Player> landed;
    int friendlyGone = 0;
};

class GameFriendlyTrafficTest : public test::GameSceneFixture {
protected:
    // The level on stage, its statistics recorded.
    void start(const LevelRecord& data)
    {
        play(data);
        if (game) game->getStatistics()->setListener(&recorder);
    }
    void TearDown() override
    {
        if (game) game->getStatistics()->setListener(nullptr);
        GameSceneFixture::TearDown();
    }

    // Steps until the condition holds, at most `limit` steps; whether it held.
    template <class Condition> bool stepUntil(Condition condition, int limit)
    {
        for (int i = 0; i < limit; ++i) {
            if (condition()) return true;
            steps(1);
        }
        return condition();
    }

    AutoPilotPlane* friendly() const
    {
        for (const RefPtr<GameObject>& object : game->aircraft)
            if (auto* plane = dynamic_cast<AutoPilotPlane*>(object.get())) return plane;
        return nullptr;
    }

    static GameController::AutoPlaneIncomingPoints straightRoute(float y, float endX)
    {
        GameController::AutoPlaneIncomingPoints route;
        route.axis = LEFT;
        route.steps = 3;
        route.start = Vec2(0, y);
        route.control1 = Vec2(endX / 3, y);
        route.control2 = Vec2(2 * endX / 3, y);
        route.end = Vec2(endX, y);
        return route;
    }

    Recorder recorder;
};

TEST_F(GameFriendlyTrafficTest, a_friendly_turn_brings_an_aircraft_in_that_lands_on_its_routes_runway)
{
    start(record("friendly"));
    ASSERT_TRUE(game->controller->friendliesEnabled);
    game->controller->nextSpawnTimer = 0;
    steps(1);
    // Announced at the route's start on the left edge, in the friendly colour.
    ASSERT_EQ(game->warningLayer->getChildren().size(), 1u);
    auto* warning = dynamic_cast<IncomingWarning*>(game->warningLayer->getChildren()[0].get());
    ASSERT_NE(warning, nullptr);
    EXPECT_LT(warning->getPositionX(), 60);

    ASSERT_TRUE(stepUntil([&] { return friendly() != nullptr; }, 200));
    AutoPilotPlane* plane = friendly();
    EXPECT_EQ(plane->player, FRIENDLY);
    EXPECT_EQ(plane->definitionId, "B737");
    EXPECT_TRUE(game->userAircraft.empty()); // no finger can pick it
    EXPECT_EQ(plane->runwayId, 1);
    EXPECT_EQ(plane->landingSequence, Airplane::LANDING_SEQUENCE_ASSIGNED);
    // Its own route does not light the runway as the player's aircraft do.
    EXPECT_EQ(game->getRunwayWithId(1)->relatedObjects, 0);

    ASSERT_TRUE(stepUntil([&] { return !recorder.landed.empty(); }, 60 * 30));
    EXPECT_EQ(recorder.landed, std::vector<Player>{FRIENDLY});
    EXPECT_EQ(game->getStatistics()->getPlanesLanded(), 1);
    // Down on the runway: from the landing point (192, 370) along its roll-out.
    EXPECT_NEAR(plane->getPositionY(), 370, 15);
    EXPECT_GT(plane->getPositionX(), 150);
    ASSERT_TRUE(stepUntil([&] { return game->aircraft.empty(); }, 60 * 10));
    EXPECT_EQ(recorder.friendlyGone, 0);
}

TEST_F(GameFriendlyTrafficTest, a_friendly_without_a_landing_flies_on_and_is_gone_off_screen)
{
    start(record("friendly"));
    game->addIncomingAutoPilotPlane("B737", straightRoute(0.8f, 0.5f), FRIENDLY);
    ASSERT_TRUE(stepUntil([&] { return friendly() != nullptr; }, 200));
    AutoPilotPlane* plane = friendly();
    EXPECT_EQ(plane->landingSequence, 0);
    const long id = plane->objectId;
    // Past the route's end at (480, 512), still east, and the path still held.
    ASSERT_TRUE(stepUntil([&] { return plane->getPositionX() > 700; }, 60 * 40));
    EXPECT_NEAR(plane->getPositionY(), 512, 2);
    PathControl::Path* path = PathControl::Path::findPathWithObjectId(id);
    ASSERT_NE(path, nullptr);
    EXPECT_TRUE(path->getTouchActive());
    ASSERT_TRUE(stepUntil([&] { return game->aircraft.empty(); }, 60 * 20));
    EXPECT_EQ(recorder.friendlyGone, 1);
    EXPECT_TRUE(recorder.landed.empty());
    EXPECT_EQ(PathControl::Path::findPathWithObjectId(id), nullptr);
    EXPECT_EQ(Game::gameStatus, Game::STATUS_PLAYING);
}

TEST_F(GameFriendlyTrafficTest, the_players_aircraft_is_warned_of_a_friendly_and_crashes_into_it)
{
    start(record("friendly"));
    game->addIncomingAutoPilotPlane("B737", straightRoute(0.5f, 0.9f), FRIENDLY);
    ASSERT_TRUE(stepUntil([&] { return friendly() != nullptr; }, 200));
    // Head on, on the friendly's line.
    Airplane* mine = addPlane(300, 320, Geometrics::PI);
    ASSERT_NE(mine, nullptr);
    bool warned = false;
    ASSERT_TRUE(stepUntil(
        [&] {
            warned = warned || mine->warningShown;
            return Game::gameStatus != Game::STATUS_PLAYING;
        },
        60 * 10));
    EXPECT_TRUE(warned);
    EXPECT_EQ(Game::gameStatus, Game::STATUS_CRASHED);
}

// The shipped level with friendly traffic: each of its routes, flown alone by a model that may
// take it, ends as it should, on its runway or off the screen, and touches nothing on the way.
TEST_F(GameFriendlyTrafficTest, every_friendly_route_of_the_desert_lands_or_leaves)
{
    std::optional<LevelRecord> desert = LevelCatalogue::findLevel(9);
    ASSERT_TRUE(desert && desert->active && desert->folder == "desert");
    start(*desert);
    ASSERT_TRUE(game->friendlyPlanes);
    // Alone: no schedule, no tornado.
    game->controller->nextSpawnTimer = 1e9f;
    game->warningLayer->removeAllChildren();

    const GameController& controller = *game->controller;
    ASSERT_FALSE(controller.friendlyRoutes.empty());
    for (const GameController::AutoPlaneIncomingPoints& route : controller.friendlyRoutes) {
        const GameController::FriendlyIncomingPlane* model = &controller.friendlyModels.front();
        for (const GameController::FriendlyIncomingPlane& candidate : controller.friendlyModels)
            if (candidate.runwayId == route.runwayId) model = &candidate;
        SCOPED_TRACE(model->planeId + " to runway " + std::to_string(route.runwayId));
        const size_t landed = recorder.landed.size();
        const int gone = recorder.friendlyGone;
        game->addIncomingAutoPilotPlane(model->planeId, route, FRIENDLY);
        ASSERT_TRUE(stepUntil(
            [&] {
                return recorder.landed.size() > landed || recorder.friendlyGone > gone ||
                       Game::gameStatus != Game::STATUS_PLAYING;
            },
            60 * 90));
        ASSERT_EQ(Game::gameStatus, Game::STATUS_PLAYING) << "crashed on its route";
        if (route.runwayId == -1) {
            EXPECT_EQ(recorder.friendlyGone, gone + 1) << "did not leave the screen";
        } else {
            EXPECT_EQ(recorder.landed.size(), landed + 1) << "did not land";
        }
        // The landing runs out before the next one comes in.
        steps(60 * 5);
    }
}

} // namespace
