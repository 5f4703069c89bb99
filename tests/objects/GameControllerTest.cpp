#include "objects/GameController.h"
#include "support/LevelRecords.h"

#include "engine/base/Random.h"
#include "engine/io/Files.h"
#include "engine/scene/Scene.h"
#include "game/Game.h"
#include "support/TrafficGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint64_t SEED = 20240611;

class GameControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Random::seed(SEED);
        Game::GAME_SPEED_FAKTOR = 1.0;
        scene = engine::Scene::create();
        game = std::make_unique<test::TrafficGame>(scene.get());
    }
    void TearDown() override
    {
        game.reset();
        Game::GAME_SPEED_FAKTOR = 1.0;
    }

    static LevelRecord level(const std::string& folder, Level kind = 2)
    {
        LevelRecord data;
        data.level = kind;
        data.levelNumber = 3;
        data.difficulty = 2;
        data.name = "Test";
        data.folder = folder;
        data.active = true;
        return data;
    }

    std::unique_ptr<GameController> controller(const std::string& folder, Level kind = 2)
    {
        return std::make_unique<GameController>(level(folder, kind), files);
    }

    // How many draws the random source has made since it was seeded with SEED: the position
    // in the sequence of the draw that comes next.
    static int drawsSinceSeed()
    {
        const uint32_t next = engine::Random::next32();
        engine::Random::seed(SEED);
        for (int made = 0; made < 100000; ++made)
            if (engine::Random::next32() == next) return made;
        return -1;
    }

    // The n-th draw (1-based) after seeding with SEED; leaves the source reseeded.
    static uint32_t drawNumber(int n)
    {
        engine::Random::seed(SEED);
        uint32_t value = 0;
        for (int i = 0; i < n; ++i)
            value = engine::Random::next32();
        engine::Random::seed(SEED);
        return value;
    }

    // Frames of dt until `count` decisions have reached the game or `limit` frames passed;
    // the game time of each user aircraft's announcement.
    std::vector<float> arrivalTimes(GameController& traffic, int count, float dt, int limit = 1000)
    {
        std::vector<float> times;
        float clock = 0;
        for (int frame = 0; frame < limit && int(times.size()) < count; ++frame) {
            size_t before = game->incoming.size();
            traffic.update(dt);
            clock += dt;
            if (game->incoming.size() > before) times.push_back(clock);
        }
        return times;
    }

    engine::Files files{WEXMOOR_FIXTURES "/game"};
    engine::RefPtr<engine::Scene> scene;
    std::unique_ptr<test::TrafficGame> game;
};

TEST(GameControllerAxisTest, words_name_the_edges_and_anything_else_is_the_bottom)
{
    const struct {
        const char* word;
        Axis axis;
    } cases[] = {{"TOP", TOP}, {"T", TOP},         {"LEFT", LEFT}, {"L", LEFT},     {"RIGHT", RIGHT},
                 {"R", RIGHT}, {"BOTTOM", BOTTOM}, {"B", BOTTOM},  {"top", BOTTOM}, {"", BOTTOM}};
    for (const auto& c : cases)
        EXPECT_EQ(GameController::getAxis(c.word), c.axis) << '"' << c.word << '"';
}

TEST_F(GameControllerTest, copies_the_record_and_reads_the_lists_last_to_first)
{
    auto traffic = controller("edges", 4);
    EXPECT_EQ(traffic->level, 4);
    EXPECT_EQ(traffic->levelNumber, 3);
    EXPECT_EQ(traffic->difficulty, 2);
    EXPECT_EQ(traffic->levelName, "Test");
    EXPECT_EQ(traffic->levelFolder, "edges");
    EXPECT_TRUE(traffic->levelActive);
    EXPECT_FALSE(traffic->enemiesEnabled);
    EXPECT_FALSE(traffic->friendliesEnabled);
    EXPECT_FALSE(traffic->lowOnFuelEnabled);

    ASSERT_EQ(traffic->positions.size(), 5u);
    const struct {
        Axis axis;
        float position;
    } expected[] = {{BOTTOM, 0.4f}, {RIGHT, 0.25f}, {LEFT, 0.5f}, {TOP, 0.8f}, {TOP, 0.2f}};
    for (size_t i = 0; i < 5; ++i) {
        const GameController::IncomingData& spot = traffic->positions[i];
        EXPECT_EQ(spot.axis, expected[i].axis) << i;
        EXPECT_FLOAT_EQ(spot.position, expected[i].position) << i;
        EXPECT_FLOAT_EQ(spot.inversePosition, 1 - expected[i].position) << i;
        EXPECT_EQ(spot.planeId, "B737");
        EXPECT_TRUE(spot.valid);
    }

    auto scheduled = controller("schedule");
    EXPECT_EQ(scheduled->planeIds, (std::vector<std::string>{"B737", "Seaking"}));
    EXPECT_EQ(scheduled->runwayIds, (std::vector<int>{1, 2}));
    ASSERT_EQ(scheduled->schedule.size(), 2u);
    EXPECT_FLOAT_EQ(scheduled->schedule[0].interval, 1);
    EXPECT_FLOAT_EQ(scheduled->schedule[0].stepDelay, 3);
    EXPECT_EQ(scheduled->schedule[0].count, 0);
    EXPECT_FLOAT_EQ(scheduled->schedule[0].specialInterval, 100);
    EXPECT_FLOAT_EQ(scheduled->schedule[1].interval, 2);
    EXPECT_EQ(scheduled->schedule[1].count, 1);
}

// The schedule begins with the file's last step: its 1 s to the first aircraft is cut to the
// game's first wait of 0.8 s; its count of 0
// makes it one aircraft, then the next step waits its delay of 5 s and brings two aircraft
// 2 s apart; then the first step comes again after its own delay of 3 s. A doubled game
// speed gives the same decisions in half the real time.
TEST_F(GameControllerTest, a_step_of_count_0_brings_one_aircraft_then_the_next_step_waits_its_delay)
{
    for (double speed : {1.0, 2.0}) {
        SCOPED_TRACE(speed);
        Game::GAME_SPEED_FAKTOR = speed;
        game->incoming.clear();
        auto traffic = controller("schedule");
        traffic->start();
        const float dt = 0.25f / float(speed);
        std::vector<float> times = arrivalTimes(*traffic, 5, dt);
        // Each wait ends on the first frame on which the timer is below 0.
        std::vector<float> gameTimes{1.0f, 6.25f, 8.5f, 11.75f, 17.0f};
        ASSERT_EQ(times.size(), gameTimes.size());
        for (size_t i = 0; i < times.size(); ++i)
            EXPECT_FLOAT_EQ(times[i], gameTimes[i] / float(speed)) << i;
        EXPECT_EQ(traffic->planesSpawned, 5);
        EXPECT_EQ(traffic->stepIndex, 1);
        EXPECT_EQ(game->incoming.front().runwayId, 1);
        EXPECT_EQ(game->incoming.front().data.planeId, "B737");
    }
}

TEST_F(GameControllerTest, a_retry_starts_the_schedule_again)
{
    auto traffic = controller("schedule");
    traffic->start();
    arrivalTimes(*traffic, 2, 0.25f);
    ASSERT_EQ(traffic->stepIndex, 1);
    traffic->start();
    EXPECT_EQ(traffic->stepIndex, 0);
    EXPECT_EQ(traffic->planesSpawned, 0);
    EXPECT_EQ(traffic->lastPositionIndex, -1);
    EXPECT_FLOAT_EQ(traffic->nextSpawnTimer, GameController::FIRST_SPAWN_SECONDS);
    EXPECT_EQ(traffic->remainingInStep, 0);
    EXPECT_FLOAT_EQ(traffic->specialTimer, 100);
}

TEST_F(GameControllerTest, an_announced_exit_closes_every_spot_of_its_edge_until_it_is_withdrawn)
{
    auto traffic = controller("edges");
    auto validity = [&] {
        std::vector<bool> valid;
        for (const GameController::IncomingData& spot : traffic->positions)
            valid.push_back(spot.valid);
        return valid;
    };
    // positions: BOTTOM 0.4, RIGHT 0.25, LEFT 0.5, TOP 0.8, TOP 0.2
    traffic->addInvalidIncomingPosition({TOP, 0.95f, 77});
    EXPECT_EQ(validity(), (std::vector<bool>{true, true, true, false, false}));
    traffic->addInvalidIncomingPosition({LEFT, 0.0f, 78});
    traffic->addInvalidIncomingPosition({TOP, 0.1f, 78});
    EXPECT_EQ(validity(), (std::vector<bool>{true, true, false, false, false}));

    traffic->removeInvalidIncomingPositionsWithObjectId(78);
    EXPECT_EQ(validity(), (std::vector<bool>{true, true, true, false, false}));
    ASSERT_EQ(traffic->invalidPositions.size(), 1u);
    traffic->removeInvalidIncomingPositionsWithObjectId(77);
    EXPECT_EQ(validity(), (std::vector<bool>(5, true)));

    // The range is on the position's own scale: an exit 1.2 or more away leaves a spot open.
    traffic->addInvalidIncomingPosition({RIGHT, 1.45f, 79});
    EXPECT_TRUE(traffic->positions[1].valid);
    traffic->addInvalidIncomingPosition({RIGHT, 1.44f, 80});
    EXPECT_FALSE(traffic->positions[1].valid);
}

TEST_F(GameControllerTest, with_every_spot_closed_the_42nd_draw_is_taken)
{
    auto traffic = controller("edges");
    for (Axis axis : {TOP, BOTTOM, LEFT, RIGHT})
        traffic->addInvalidIncomingPosition({axis, 0.5f, 1});
    const uint32_t last = drawNumber(42);
    EXPECT_EQ(traffic->getValidIncomingPosition(), int(last % 5));
    EXPECT_EQ(drawsSinceSeed(), 42);

    // With one edge open the first draw that lands on it is taken.
    traffic->removeInvalidIncomingPositionsWithObjectId(1);
    traffic->addInvalidIncomingPosition({TOP, 0.5f, 2});
    traffic->addInvalidIncomingPosition({BOTTOM, 0.5f, 2});
    traffic->addInvalidIncomingPosition({RIGHT, 0.5f, 2});
    engine::Random::seed(SEED);
    int draws = 0;
    while (engine::Random::next32() % 5 != 2)
        ++draws;
    engine::Random::seed(SEED);
    EXPECT_EQ(traffic->getValidIncomingPosition(), 2);
    EXPECT_EQ(drawsSinceSeed(), draws + 1);
}

TEST_F(GameControllerTest, some_levels_never_use_the_same_spot_twice_in_a_row)
{
    for (Level kind : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) {
        SCOPED_TRACE(kind);
        engine::Random::seed(SEED);
        auto traffic = controller("edges", kind);
        traffic->start();
        bool repeated = false;
        int last = -1;
        for (int i = 0; i < 60; ++i) {
            traffic->addPlane();
            repeated = repeated || traffic->lastPositionIndex == last;
            last = traffic->lastPositionIndex;
        }
        const bool avoids = kind == 3 || kind == 4 || kind == 5 || kind == 8 || kind == 9;
        EXPECT_EQ(repeated, !avoids);
    }
}

// Level 0 eases in: with the substitution timer run out before every aircraft, the first
// six of the schedule come as model 1 instead of 0 or 3, the next six as 1 instead of 0,
// and from the 13th on every aircraft keeps its model.
TEST_F(GameControllerTest, level_0_substitutes_the_first_aircraft_of_the_schedule)
{
    const struct {
        const char* folder;
        int model;
        int substitutedCount;
    } cases[] = {{"level0-model3", 3, 6}, {"level0-model0", 0, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        game->incoming.clear();
        auto traffic = controller(c.folder, 0);
        traffic->start();
        for (int i = 0; i < 16; ++i)
            traffic->update(1.25f);
        ASSERT_EQ(game->incoming.size(), 16u);
        for (int i = 0; i < 16; ++i) {
            const test::TrafficGame::Incoming& in = game->incoming[size_t(i)];
            const int model = i < c.substitutedCount ? 1 : c.model;
            EXPECT_EQ(in.data.planeIndex, model) << i;
            EXPECT_EQ(in.data.planeId, "M" + std::to_string(model)) << i;
            EXPECT_EQ(in.runwayId, 10 + model) << i;
        }
        // The stored spot itself is never changed.
        EXPECT_EQ(traffic->positions[0].planeIndex, c.model);
    }
}

TEST_F(GameControllerTest, a_substitution_waits_for_the_special_timer_and_consumes_it)
{
    auto traffic = controller("level0-model3", 0);
    traffic->schedule[0].specialInterval = 2;
    traffic->start();
    // Decisions every 1.25 s; the timer (2 s) runs out before the 2nd, 4th and 6th.
    for (int i = 0; i < 6; ++i)
        traffic->update(1.25f);
    std::vector<int> models;
    for (const test::TrafficGame::Incoming& in : game->incoming)
        models.push_back(in.data.planeIndex);
    EXPECT_EQ(models, (std::vector<int>{3, 1, 3, 1, 3, 1}));
}

TEST(GameControllerSubstitutionTest, each_level_kind_has_its_own_table)
{
    const struct {
        Level level;
        int from;
        int spawned;
        int to;
    } cases[] = {
        {0, 0, 0, 1},  {0, 3, 5, 1}, {0, 3, 6, 3},  {0, 0, 11, 1}, {0, 0, 12, 0}, {0, 2, 0, 2},
        {1, 1, 50, 4}, {2, 1, 0, 4}, {10, 1, 0, 4}, {1, 0, 0, 0},  {3, 3, 0, 4},  {3, 1, 0, 1},
        {4, 0, 0, 4},  {5, 0, 0, 4}, {6, 0, 0, 4},  {7, 0, 0, 4},  {7, 1, 0, 1},  {8, 2, 0, 5},
        {8, 0, 0, 0},  {9, 0, 0, 4}, {9, 1, 0, 5},  {9, 2, 0, 2},  {11, 0, 0, 0}, {11, 1, 0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameController::substitutePlaneIndex(c.level, c.from, c.spawned), c.to)
            << "level " << c.level << " model " << c.from << " after " << c.spawned;
}

TEST_F(GameControllerTest, reads_friendly_and_enemy_routes_last_to_first)
{
    auto traffic = controller("traffic");
    traffic->loadFriendlyData();
    traffic->loadEnemyIncomings();
    EXPECT_TRUE(traffic->friendliesEnabled);
    EXPECT_TRUE(traffic->enemiesEnabled);

    ASSERT_EQ(traffic->friendlyModels.size(), 2u);
    EXPECT_EQ(traffic->friendlyModels[0].planeId, "F1");
    EXPECT_EQ(traffic->friendlyModels[0].runwayId, 1);
    EXPECT_EQ(traffic->friendlyModels[1].planeId, "F2");
    EXPECT_EQ(traffic->friendlyModels[1].runwayId, 2);
    EXPECT_EQ(traffic->friendlyTurns, std::vector<int>{0});
    ASSERT_EQ(traffic->friendlyRoutes.size(), 2u);
    const GameController::AutoPlaneIncomingPoints& top = traffic->friendlyRoutes[0];
    EXPECT_EQ(top.axis, TOP);
    EXPECT_EQ(top.steps, 4);
    EXPECT_EQ(top.start, engine::Vec2(0.5f, 1));
    EXPECT_EQ(top.control1, engine::Vec2(0.5f, 0.6f));
    EXPECT_EQ(top.control2, engine::Vec2(0.5f, 0.3f));
    EXPECT_EQ(top.end, engine::Vec2(0.5f, 0));
    EXPECT_EQ(top.runwayId, -1); // ten pieces
    EXPECT_EQ(traffic->friendlyRoutes[1].axis, LEFT);
    EXPECT_EQ(traffic->friendlyRoutes[1].runwayId, 7);

    EXPECT_EQ(traffic->enemyPlaneIds, std::vector<std::string>{"F-14"});
    EXPECT_EQ(traffic->enemyTurns, std::vector<int>{1});
    ASSERT_EQ(traffic->enemyRoutes.size(), 2u);
    EXPECT_EQ(traffic->enemyRoutes[0].axis, BOTTOM);
    EXPECT_EQ(traffic->enemyRoutes[0].runwayId, 3);
    EXPECT_EQ(traffic->enemyRoutes[1].axis, RIGHT);
    EXPECT_EQ(traffic->enemyRoutes[1].runwayId, -1);
}

// Enemy turns of 1: every second decision brings an enemy instead of the player's
// aircraft, on the other route than the last enemy's.
TEST_F(GameControllerTest, an_enemy_takes_the_place_of_the_players_aircraft_in_its_turn)
{
    auto traffic = controller("traffic");
    traffic->loadEnemyIncomings();
    traffic->start();
    std::vector<char> decisions;
    for (int i = 0; i < 8; ++i) {
        size_t users = game->incoming.size(), enemies = game->autoPilotIncoming.size();
        traffic->update(1.25f);
        decisions.push_back(game->incoming.size() > users              ? 'u'
                            : game->autoPilotIncoming.size() > enemies ? 'e'
                                                                       : '-');
    }
    EXPECT_EQ(std::string(decisions.begin(), decisions.end()), "ueueueue");
    ASSERT_EQ(game->autoPilotIncoming.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(game->autoPilotIncoming[i].planeId, "F-14");
        EXPECT_EQ(game->autoPilotIncoming[i].player, ENEMY);
        if (i > 0) {
            EXPECT_NE(game->autoPilotIncoming[i].points.axis, game->autoPilotIncoming[i - 1].points.axis);
        }
    }
    // Only the player's aircraft move the schedule on.
    EXPECT_EQ(traffic->planesSpawned, 4);
}

// A friendly turn replaces the player's aircraft. On the route to runway 7, which no
// friendly model has, 100 model draws find nothing and the turn passes empty; on the route
// to no runway any model comes.
TEST_F(GameControllerTest, a_friendly_turn_without_a_model_for_the_routes_runway_brings_nothing)
{
    auto traffic = controller("no-match");
    traffic->loadFriendlyData();
    traffic->start();
    ASSERT_EQ(drawsSinceSeed(), 1); // the first friendly countdown
    engine::Random::seed(SEED);
    for (int i = 0; i < 3; ++i)
        traffic->update(1.25f);
    EXPECT_TRUE(game->incoming.empty());
    EXPECT_TRUE(game->autoPilotIncoming.empty());
    // Per decision: the next countdown, the route, and 100 model draws.
    EXPECT_EQ(drawsSinceSeed(), 3 * (1 + 1 + 100));
    EXPECT_EQ(traffic->planesSpawned, 0);

    game->autoPilotIncoming.clear();
    auto mixed = controller("traffic");
    mixed->loadFriendlyData();
    mixed->start();
    for (int i = 0; i < 6; ++i)
        mixed->update(1.25f);
    EXPECT_TRUE(game->incoming.empty());
    ASSERT_EQ(game->autoPilotIncoming.size(), 3u); // the two routes take turns
    for (const test::TrafficGame::AutoPilotIncoming& in : game->autoPilotIncoming) {
        EXPECT_EQ(in.player, FRIENDLY);
        EXPECT_EQ(in.points.axis, TOP);
        EXPECT_EQ(in.points.runwayId, -1);
        EXPECT_TRUE(in.planeId == "F1" || in.planeId == "F2") << in.planeId;
    }
}

// A low-fuel list of only 3: the 3rd, 6th, 9th ... of the player's aircraft are low on
// fuel, and the countdown runs on across a retry.
TEST_F(GameControllerTest, a_low_fuel_list_of_3_makes_every_third_aircraft_low_on_fuel)
{
    auto traffic = controller("traffic");
    traffic->setLowOnFuel(test::levelRecord({{"lowOnFuel", "3"}}));
    EXPECT_TRUE(traffic->lowOnFuelEnabled);
    EXPECT_EQ(traffic->lowOnFuelCountdown, 3);
    traffic->start();
    for (int i = 0; i < 10; ++i)
        traffic->update(1.25f);
    traffic->start();
    for (int i = 0; i < 5; ++i)
        traffic->update(1.25f);
    ASSERT_EQ(game->incoming.size(), 15u);
    std::string low;
    for (const test::TrafficGame::Incoming& in : game->incoming) {
        low += in.extras.lowOnFuel ? 'L' : '.';
        EXPECT_EQ(in.extras.fuel, 0);
    }
    EXPECT_EQ(low, "..L..L..L..L..L");

    traffic->setLowOnFuel(test::levelRecord({}));
    EXPECT_FALSE(traffic->lowOnFuelEnabled);
    EXPECT_TRUE(traffic->lowOnFuelTurns.empty());
    EXPECT_FALSE(traffic->getPlaneExtras().lowOnFuel);
}

TEST_F(GameControllerTest, a_countdown_of_0_or_1_makes_the_next_aircraft_low_on_fuel)
{
    for (const char* list : {"0", "1"}) {
        auto traffic = controller("traffic");
        traffic->setLowOnFuel(test::levelRecord({{"lowOnFuel", list}}));
        std::string low;
        for (int i = 0; i < 3; ++i)
            low += traffic->getPlaneExtras().lowOnFuel ? 'L' : '.';
        EXPECT_EQ(low, "LLL") << list;
    }
}

TEST_F(GameControllerTest, broken_traffic_files_are_fatal_data_errors)
{
    const struct {
        const char* folder;
        Level kind;
        const char* message;
    } cases[] = {
        {"bad-index", 2,
         "levels/bad-index/incomings\\.xml, key incomingPositions\\[[0-9]+\\]: model index 2 outside"},
        {"bad-runways", 2, "levels/bad-runways/incomings\\.xml, key runways: fewer runway ids than models"},
        {"bad-substitution", 1, "model index 4 outside"},
        {"no-sequences", 2, "key incomingSequences: no schedule steps"},
        {"missing", 2, "levels/missing/incomings\\.xml"},
    };
    for (const auto& c : cases)
        EXPECT_EXIT(controller(c.folder, c.kind), ::testing::ExitedWithCode(2), c.message) << c.folder;

    auto traffic = controller("bad-route");
    EXPECT_EXIT(traffic->loadEnemyIncomings(), ::testing::ExitedWithCode(2),
                "levels/bad-route/enemy-incomings\\.xml, key \\[[0-9]+\\]: .* fields, 10 are needed");
    EXPECT_EXIT(traffic->loadFriendlyData(), ::testing::ExitedWithCode(2), "friendly-incomings\\.xml");
    EXPECT_EXIT(traffic->setLowOnFuel(test::levelRecord({{"lowOnFuel", ""}})), ::testing::ExitedWithCode(2),
                "levels/test/level\\.xml, key lowOnFuel: no countdown values");
}

} // namespace
