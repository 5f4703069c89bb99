#include "game/GameAliens.h"
#include "game/GameSceneFixture.h"
#include "objects/Airport.h"
#include "objects/GameController.h"
#include "objects/Runway.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

using engine::Vec2;

namespace {

// Every level of the shipped catalogue (by its number) that is playable, built as a player
// opens it, on a 960 × 640 view: its airports, its traffic and its scenery have to agree with
// each other. Levels still to come are skipped, so each level is covered from the day it is
// switched on.
class LevelFilesTest : public test::GameSceneFixture, public testing::WithParamInterface<int> {
protected:
    static constexpr float VIEW_WIDTH = 960;
    static constexpr float VIEW_HEIGHT = 640;

    void SetUp() override
    {
        GameSceneFixture::SetUp();
        std::optional<LevelRecord> found = LevelCatalogue::findLevel(GetParam());
        if (!found || !found->active) GTEST_SKIP() << "level " << GetParam() << " is not playable yet";
        level = *found;
        play(level);
    }

    // The model indexes the traffic can bring: those of the entry positions, and what the
    // level's substitution makes of them.
    std::set<int> modelIndexes() const
    {
        std::set<int> indexes;
        for (const GameController::IncomingData& spot : game->controller->positions) {
            indexes.insert(spot.planeIndex);
            indexes.insert(GameController::substitutePlaneIndex(game->level, spot.planeIndex, 100));
        }
        return indexes;
    }

    // The direction a plane comes from to land: away from the touchdown point, back along
    // the approach (the runway angle points against the landing aircraft's travel).
    static Vec2 approachDirection(const Runway& runway)
    {
        return {std::cos(runway.currentAngle), std::sin(runway.currentAngle)};
    }

    // Where an aircraft of this spot first shows: the point on its edge, in the view's
    // coordinates, on a screen `screenWidth` wide. Spots are fractions of the screen's edges,
    // while the level's layout is centred on a screen wider than the view, so on a wider
    // screen the same spot comes in at another place of the level.
    static Vec2 entryPoint(const GameController::IncomingData& spot, float screenWidth = VIEW_WIDTH)
    {
        const float left = (VIEW_WIDTH - screenWidth) / 2;
        switch (spot.axis) {
        case TOP:
            return {left + screenWidth * spot.position, VIEW_HEIGHT};
        case BOTTOM:
            return {left + screenWidth * spot.position, 0};
        case LEFT:
            return {left, VIEW_HEIGHT * spot.position};
        default:
            return {left + screenWidth, VIEW_HEIGHT * spot.position};
        }
    }

    static Vec2 oppositePoint(const GameController::IncomingData& spot, float screenWidth = VIEW_WIDTH)
    {
        GameController::IncomingData opposite = spot;
        opposite.position = spot.inversePosition;
        opposite.axis = spot.axis == TOP      ? BOTTOM
                        : spot.axis == BOTTOM ? TOP
                        : spot.axis == LEFT   ? RIGHT
                                              : LEFT;
        return entryPoint(opposite, screenWidth);
    }

    // The first obstacle that a circle of that radius, moved from `from` to `to`, would touch;
    // null when the way is clear.
    const GameObject* obstacleOnTheWay(Vec2 from, Vec2 to, float radius) const
    {
        Vec2 d = to - from;
        float length = d.length();
        int samples = std::max(1, int(std::ceil(length / 4)));
        for (int k = 0; k <= samples; ++k) {
            Vec2 p = from + d * (float(k) / float(samples));
            for (const auto& object : game->objects) {
                if (object->type != OBJ_OBSTACLE) continue;
                const Vec2* centres = object->getPlacedCircles();
                const std::vector<Collision>& circles = object->getCollisions();
                for (size_t i = 0; i < circles.size(); ++i)
                    if ((centres[i] - p).length() < circles[i].radius + radius) return object.get();
            }
        }
        return nullptr;
    }

    static std::string describe(const GameObject* object)
    {
        if (!object) return "";
        Vec2 p = object->getPosition();
        return "(" + std::to_string(int(p.x)) + ", " + std::to_string(int(p.y)) + ")";
    }

    // The farthest a point may go from `start` along `direction` and stay `margin` inside the
    // view, capped at `wanted`.
    static float roomAlong(Vec2 start, Vec2 direction, float wanted, float margin)
    {
        float room = wanted;
        auto limit = [&](float p, float d, float low, float high) {
            if (d > 1e-4f) room = std::min(room, (high - p) / d);
            if (d < -1e-4f) room = std::min(room, (low - p) / d);
        };
        limit(start.x, direction.x, margin, VIEW_WIDTH - margin);
        limit(start.y, direction.y, margin, VIEW_HEIGHT - margin);
        return room;
    }

    LevelRecord level;
};

TEST_P(LevelFilesTest, the_level_has_airports_and_a_runway_for_every_model_of_its_traffic)
{
    ASSERT_FALSE(game->airports.empty());
    for (const auto& airport : game->airports)
        EXPECT_FALSE(airport->getRunways().empty());

    const GameController& controller = *game->controller;
    const std::map<std::string, PlaneData>& definitions = AppData::getInstance()->getPlanesData();
    for (int index : modelIndexes()) {
        const std::string& model = controller.planeIds[size_t(index)];
        int runwayId = controller.runwayIds[size_t(index)];
        SCOPED_TRACE(model + " for runway " + std::to_string(runwayId));
        auto definition = definitions.find(model);
        ASSERT_NE(definition, definitions.end()) << "no definition";
        Runway* runway = game->getRunwayWithId(runwayId);
        ASSERT_NE(runway, nullptr) << "no runway of that id in the level";
        // A plane rolls out along its runway; a helipad has no length to roll on.
        if (definition->second.type == OBJ_PLANE) {
            EXPECT_GT(runway->runwayDistance, 0) << "a plane bound for a helipad";
        }
    }
}

TEST_P(LevelFilesTest, no_aircraft_flies_into_an_obstacle_straight_after_it_enters)
{
    // An aircraft left alone flies from its spot towards the opposite one; for its first
    // stretch (some seconds of flight) the player has to see it before it can hit anything.
    // On the view's own width, the desktop window's (16:9) and a tall phone's (19.5:9).
    constexpr float FIRST_STRETCH = 240;
    for (float screenWidth : {VIEW_WIDTH, 1136.0f, 1387.0f}) {
        for (const GameController::IncomingData& spot : game->controller->positions) {
            const PlaneData model = AppData::getInstance()->getPlaneData(spot.planeId);
            Vec2 entry = entryPoint(spot, screenWidth);
            Vec2 heading = oppositePoint(spot, screenWidth) - entry;
            heading = heading / heading.length();
            // The aircraft starts its own size outside the edge.
            Vec2 start = entry - heading * model.rSize;
            const GameObject* obstacle =
                obstacleOnTheWay(start, entry + heading * FIRST_STRETCH, model.rSize * 0.8f);
            EXPECT_EQ(obstacle, nullptr)
                << spot.planeId << " from edge " << spot.axis << " " << spot.position << " on a screen "
                << screenWidth << " wide meets the obstacle at " << describe(obstacle) << " at once";
        }
    }
}

TEST_P(LevelFilesTest, every_model_of_the_traffic_lands_on_its_runway)
{
    // No other traffic: the schedule and the warnings already shown (aircraft and hazards)
    // are taken away, so each model flies its approach alone.
    game->controller->nextSpawnTimer = 1e9f;
    // The alien motherships are traffic of their own, scheduled by the game.
    if (auto* aliens = dynamic_cast<GameAliens*>(game)) aliens->mothershipTimers.clear();
    game->warningLayer->removeAllChildren();

    const GameController& controller = *game->controller;
    for (int index : modelIndexes()) {
        const std::string model = controller.planeIds[size_t(index)];
        const int runwayId = controller.runwayIds[size_t(index)];
        SCOPED_TRACE(model + " for runway " + std::to_string(runwayId));
        Runway* runway = game->getRunwayWithId(runwayId);
        ASSERT_NE(runway, nullptr);
        const PlaneData definition = AppData::getInstance()->getPlaneData(model);
        Vec2 landing = runway->getAbsolutePosition();

        // Planes come in along the approach from as far out as the screen allows; helicopters
        // from the middle of the screen.
        Vec2 start;
        std::vector<Vec2> way;
        if (definition.type == OBJ_PLANE) {
            Vec2 back = approachDirection(*runway);
            float room = roomAlong(landing, back, 220, 40);
            ASSERT_GE(room, 100) << "the approach leaves the screen right in front of the threshold";
            start = landing + back * room;
            const GameObject* obstacle = obstacleOnTheWay(start, landing, definition.rSize * 0.8f);
            EXPECT_EQ(obstacle, nullptr) << "the approach runs into the obstacle at " << describe(obstacle);
            way = {landing + back * 60, landing};
        } else {
            Vec2 centre(VIEW_WIDTH / 2, VIEW_HEIGHT / 2);
            Vec2 out = centre - landing;
            start = out.length() > 150 ? landing + out * (150 / out.length()) : centre;
            way = {landing};
        }
        Vec2 toward = landing - start;
        Airplane* plane =
            addPlane(start.x, start.y, std::atan2(-toward.y, toward.x), model.c_str(), runwayId);
        ASSERT_NE(plane, nullptr);
        drag(plane, way);
        ASSERT_NE(plane->landingSequence, 0) << "no runway took the path";

        const int landedBefore = game->getStatistics()->getPlanesLanded();
        int frames = 0;
        while (game->getStatistics()->getPlanesLanded() == landedBefore &&
               Game::gameStatus == Game::STATUS_PLAYING && frames < 60 * 40) {
            steps(1);
            ++frames;
        }
        ASSERT_EQ(Game::gameStatus, Game::STATUS_PLAYING) << "crashed on the way in";
        EXPECT_EQ(game->getStatistics()->getPlanesLanded(), landedBefore + 1) << "did not land within 40 s";
        // Let the landing finish before the next one comes in.
        steps(60 * 4);
    }
}

// A game opens with traffic at once, whatever the level's first schedule step says, and
// goes on at the level's own pace: the second spawn decision waits the step's whole interval
// (less the 2 s the first aircraft's marker counted down).
TEST_P(LevelFilesTest, the_first_aircraft_is_on_the_map_within_3_s_then_the_level_keeps_its_pace)
{
    constexpr int FRAMES_PER_SECOND = 60;
    int frames = 0;
    while (game->aircraft.empty() && frames < FRAMES_PER_SECOND * 10) {
        steps(1);
        ++frames;
    }
    ASSERT_FALSE(game->aircraft.empty()) << "no aircraft in 10 s";
    EXPECT_LE(frames, FRAMES_PER_SECOND * 3) << "the first aircraft came after " << frames << " frames";

    const GameController::IncomingTime& first = game->controller->schedule.front();
    const float pace = first.count > 0 ? first.interval : first.stepDelay;
    EXPECT_GE(game->controller->nextSpawnTimer, pace - 2.1f)
        << "the next aircraft comes sooner than the level's first step allows";
}

// Colour is backed by shape: every runway and pad carries its colour's symbol, and an
// aircraft waiting for its path shows the symbol of its runway in the runway's colour.
TEST_P(LevelFilesTest, runways_and_waiting_aircraft_carry_their_colours_symbol)
{
    for (const engine::RefPtr<Airport>& airport : game->airports) {
        for (const engine::RefPtr<Runway>& runway : airport->getRunways()) {
            SCOPED_TRACE(runway->id);
            ASSERT_NE(runway->getSymbol(), nullptr);
            EXPECT_EQ(runway->getSymbol()->getShape(), Game::RUNWAY_SYMBOL.at(runway->id));
            EXPECT_EQ(runway->getSymbol()->getFillColour(), Game::RUNWAY_COLOR.at(runway->id));
        }
    }
    const GameController& controller = *game->controller;
    const int runwayId = controller.runwayIds[size_t(controller.positions.front().planeIndex)];
    Airplane* plane = addPlane(480, 320, 0, controller.positions.front().planeId.c_str(), runwayId);
    ASSERT_NE(plane, nullptr);
    plane->setRunwayColor();
    ASSERT_NE(plane->getSymbolBadge(), nullptr);
    EXPECT_EQ(plane->getSymbolBadge()->getShape(), Game::RUNWAY_SYMBOL.at(runwayId));
    plane->setDefaultColor();
    EXPECT_EQ(plane->getSymbolBadge(), nullptr) << "a routed aircraft drops its badge with its colour";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, LevelFilesTest, testing::Range(1, 12),
                         [](const testing::TestParamInfo<int>& testCase) {
                             return "level_" + std::to_string(testCase.param);
                         });

} // namespace
