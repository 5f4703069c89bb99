/*
 * Feeds game events to GameStatistics by hand and checks three things: its counters, what it
 * passes on to its listener, and the totals it adds to a store. A recording listener writes down
 * the calls as text and reads the counters at that moment, which makes the order of counting and
 * telling visible. A game begins with start, which clears the counters, and ends with
 * updateParametersOnGameEnd, which adds them to the stored totals. The last test runs the same
 * events with no listener set.
 */
#include "progress/GameStatistics.h"

#include "app/StoredKeys.h"
#include "engine/io/Store.h"
#include "objects/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::RefPtr;

// What the achievements would hear, with the statistics' counts at the moment of each call.
class RecordingListener : public GameStatistics::Listener {
public:
    // Keeps a reference, so the statistics must outlive the listener.
    explicit RecordingListener(const GameStatistics& counted) : statistics(counted) {}

    void updatePlanesInTheAir(long planesFlying) override
    {
        calls.push_back("inTheAir " + std::to_string(planesFlying));
    }
    void planeLanded(long landedThisGame, GameObject* aircraft, float time, Level level) override
    {
        // The time is cut to whole seconds, which keeps the expected texts short: 40 s gives
        // "landed 1 at 40 level 8".
        calls.push_back("landed " + std::to_string(landedThisGame) + " at " + std::to_string(int(time)) +
                        " level " + std::to_string(level));
        objects.push_back(aircraft);
    }
    void friendlyPlaneGone(GameObject* aircraft, float time) override
    {
        calls.push_back("friendlyGone");
        objects.push_back(aircraft);
    }
    void enemyPlaneGone(GameObject* aircraft, float time) override
    {
        calls.push_back("enemyGone");
        objects.push_back(aircraft);
    }
    void enemyPlaneShutDown(GameObject* object, float time, GameObject* projectile, Level level) override
    {
        // Reads the counter during the call. The first kill gives "shutDown after 0", which proves
        // that the listener is told before the count goes up.
        calls.push_back("shutDown after " + std::to_string(statistics.enemiesShutDown));
        objects.push_back(object);
    }
    void fireDown(float time, unsigned long objectId, long ranking) override
    {
        // Here the count already includes the fire being reported, the reverse of the order for a
        // kill.
        calls.push_back("fireDown " + std::to_string(objectId) + " ranking " + std::to_string(ranking) +
                        " count " + std::to_string(statistics.firesDown));
    }

    const GameStatistics& statistics;
    std::vector<std::string> calls;
    // Plain pointers used to compare identity; the tests hold the owning ones.
    std::vector<GameObject*> objects;
};

// The caller owns the result and must hold it while the statistics or the listener's list refer to
// it.
RefPtr<GameObject> object(GameObjType type, Player side, bool leaving = false)
{
    RefPtr<GameObject> made = GameObject::createGameObject();
    made->type = type;
    made->player = side;
    made->leaving = leaving;
    return made;
}

class GameStatisticsTest : public ::testing::Test {
protected:
    // Must be declared before the listener, which takes a reference to it. The 8 is the level
    // passed on with landings, not the level number given to start.
    GameStatistics statistics{8};
    RecordingListener listener{statistics};
    // GoogleTest makes a new fixture for each test, so stored totals do not leak from one test to
    // the next.
    engine::Store store{":memory:"};

    void SetUp() override
    {
        // Set before the game starts, so that no event of a test goes unheard.
        statistics.setListener(&listener);
        statistics.start(5);
    }
};

TEST_F(GameStatisticsTest, arrivals_and_landings_keep_the_aircraft_in_the_air)
{
    RefPtr<GameObject> a = object(OBJ_PLANE, USER), b = object(OBJ_HELICOPTER, USER);
    statistics.planeArrived(a.get(), 1);
    statistics.planeArrived(b.get(), 2);
    statistics.planeArrived(nullptr, 3); // an aircraft that could not be made still counts
    statistics.planeLanded(a.get(), 40);
    // Three arrivals less one landing. The landing is reported by itself, with no further
    // "inTheAir" call for the lower number.
    EXPECT_EQ(statistics.getPlanesFlying(), 2);
    EXPECT_EQ(statistics.getPlanesLanded(), 1);
    EXPECT_EQ(statistics.levelNumber, 5);
    EXPECT_EQ(listener.calls,
              (std::vector<std::string>{"inTheAir 1", "inTheAir 2", "inTheAir 3", "landed 1 at 40 level 8"}));
    EXPECT_EQ(listener.objects, std::vector<GameObject*>{a.get()});
}

// Only aircraft that left the screen are gone, and only the friendly and enemy ones are
// reported; the player's count nothing.
TEST_F(GameStatisticsTest, aircraft_that_left_the_screen_are_gone_by_their_side)
{
    // A null call means that the listener must hear nothing.
    const struct {
        Player side;
        bool leaving;
        const char* call;
    } cases[] = {
        {FRIENDLY, true, "friendlyGone"}, {ENEMY, true, "enemyGone"}, {USER, true, nullptr},
        {FRIENDLY, false, nullptr},       {ENEMY, false, nullptr},
    };
    for (const auto& c : cases) {
        // The statistics are shared by the cases, so the record is emptied to leave just the calls
        // of this one.
        listener.calls.clear();
        listener.objects.clear();
        RefPtr<GameObject> aircraft = object(OBJ_PLANE, c.side, c.leaving);
        statistics.aircraftRemoved(aircraft.get(), 12);
        if (c.call) {
            EXPECT_EQ(listener.calls, std::vector<std::string>{c.call}) << c.side << c.leaving;
            EXPECT_EQ(listener.objects, std::vector<GameObject*>{aircraft.get()});
        } else {
            EXPECT_TRUE(listener.calls.empty()) << c.side << c.leaving;
        }
    }
}

TEST_F(GameStatisticsTest, a_shoot_down_counts_once_in_all_and_once_by_kind_after_the_achievements_saw_it)
{
    // The numbers are running totals after each row, not the effect of that row: the helicopter
    // row still shows the one plane from before. A cloud raises the overall count and none of the
    // three kinds.
    const struct {
        GameObjType type;
        int planes, helicopters, motherships;
    } cases[] = {
        {OBJ_PLANE, 1, 0, 0},
        {OBJ_HELICOPTER, 1, 1, 0},
        {OBJ_ALIEN_MOTHERSHIP, 1, 1, 1},
        {OBJ_CLOUD, 1, 1, 1},
    };
    int kills = 0;
    for (const auto& c : cases) {
        RefPtr<GameObject> enemy = object(c.type, ENEMY);
        statistics.enemyPlaneShutDown(enemy.get(), 30, nullptr);
        ++kills;
        EXPECT_EQ(statistics.enemiesShutDown, kills);
        EXPECT_EQ(statistics.getEnemyPlanesShutDown(), c.planes);
        EXPECT_EQ(statistics.getEnemyHelicoptersShutDown(), c.helicopters);
        EXPECT_EQ(statistics.getAlienMotherShipsShutDown(), c.motherships);
        // The listener saw the count as it was before this kill, so one less than now.
        EXPECT_EQ(listener.calls.back(), "shutDown after " + std::to_string(kills - 1));
    }
}

TEST_F(GameStatisticsTest, a_fire_put_out_is_counted_then_reported)
{
    statistics.fireDown(50, 1234, 2);
    EXPECT_EQ(statistics.getFiresDown(), 1);
    EXPECT_EQ(listener.calls, std::vector<std::string>{"fireDown 1234 ranking 2 count 1"});
}

// The player's aircraft fire 12 bullets, 3 of which hit enemies; an enemy fires 5 bullets
// at the player and hits twice; a laser shot and hit change nothing. After the crash the
// stored totals have grown by this game's counts.
TEST_F(GameStatisticsTest, shots_of_the_players_side_and_hits_on_enemies_are_added_to_the_stored_totals)
{
    RefPtr<GameObject> own = object(OBJ_PLANE, USER), friendly = object(OBJ_HELICOPTER, FRIENDLY);
    RefPtr<GameObject> enemy = object(OBJ_PLANE, ENEMY);
    RefPtr<GameObject> bullet = object(OBJ_BULLET, USER), rocket = object(OBJ_ROCKET, USER),
                       missile = object(OBJ_MISSILE, USER), nuke = object(OBJ_NUKE, USER),
                       laser = object(OBJ_LASER, USER);
    // The shots alternate between the player's own aircraft and a friendly one, six each, and both
    // sides count towards the 12.
    for (int i = 0; i < 12; ++i)
        statistics.projectileFire(i % 2 ? own.get() : friendly.get(), bullet.get());
    for (int i = 0; i < 3; ++i)
        statistics.projectileHitObject(enemy.get(), bullet.get());
    for (int i = 0; i < 5; ++i)
        statistics.projectileFire(enemy.get(), bullet.get());
    // Hits on the player's own and friendly aircraft must not raise the number of hits, which
    // stays at 3.
    statistics.projectileHitObject(own.get(), bullet.get());
    statistics.projectileHitObject(friendly.get(), bullet.get());
    statistics.projectileFire(own.get(), laser.get());
    statistics.projectileHitObject(enemy.get(), laser.get());
    statistics.projectileFire(own.get(), rocket.get());
    statistics.projectileFire(own.get(), missile.get());
    statistics.projectileHitObject(enemy.get(), missile.get());
    statistics.projectileFire(own.get(), nuke.get());
    statistics.projectileFire(own.get(), nuke.get());
    statistics.enemyPlaneShutDown(enemy.get(), 20, nullptr);

    // Totals that exist beforehand show that the end of a game adds to them: 100 + 12 = 112
    // bullets, and 7 + 0 = 7 nuke hits, which a plain overwrite would turn into 0.
    StoredKeys::TOTAL_BULLETS_FIRED.set(100, store);
    StoredKeys::TOTAL_NUKES_HIT_TARGET.set(7, store);
    store.setStringForKey(StoredKeys::TOTAL_ROCKETS_FIRED.name(), "lots"); // not a number: 0
    statistics.updateParametersOnGameEnd(store);

    // The reference member lets a failing row name its key.
    const struct {
        const CounterKey& key;
        long total;
    } totals[] = {
        {StoredKeys::TOTAL_BULLETS_FIRED, 112},     {StoredKeys::TOTAL_ROCKETS_FIRED, 1},
        {StoredKeys::TOTAL_MISSILES_FIRED, 1},      {StoredKeys::TOTAL_NUKES_FIRED, 2},
        {StoredKeys::TOTAL_BULLETS_HIT_TARGET, 3},  {StoredKeys::TOTAL_ROCKETS_HIT_TARGET, 0},
        {StoredKeys::TOTAL_MISSILES_HIT_TARGET, 1}, {StoredKeys::TOTAL_NUKES_HIT_TARGET, 7},
        {StoredKeys::TOTAL_ENEMIES_SHUT_DOWN, 1},
    };
    for (const auto& t : totals) {
        EXPECT_EQ(t.key.get(store), t.total) << t.key.name();
        // Checks the stored text as well as the number read back, since the totals are kept as
        // decimal strings.
        EXPECT_EQ(store.getStringForKey(t.key.name()), std::to_string(t.total)) << t.key.name();
    }
}

TEST_F(GameStatisticsTest, a_retry_starts_every_counter_from_zero_while_the_totals_keep_growing)
{
    RefPtr<GameObject> own = object(OBJ_PLANE, USER), enemy = object(OBJ_HELICOPTER, ENEMY);
    RefPtr<GameObject> rocket = object(OBJ_ROCKET, USER);
    for (int game = 0; game < 2; ++game) {
        // The second round is the real check: without the reset the counters would still hold 1
        // from the first game.
        statistics.start(5);
        EXPECT_EQ(statistics.rocketsFired, 0);
        EXPECT_EQ(statistics.enemiesShutDown, 0);
        EXPECT_EQ(statistics.getEnemyHelicoptersShutDown(), 0);
        statistics.planeArrived(own.get(), 0);
        statistics.projectileFire(own.get(), rocket.get());
        statistics.projectileHitObject(enemy.get(), rocket.get());
        statistics.enemyPlaneShutDown(enemy.get(), 4, nullptr);
        statistics.fireDown(5, 1, 1);
        // Still 1 in the second game, so the aircraft left flying at the end of the first is not
        // carried over.
        EXPECT_EQ(statistics.getPlanesFlying(), 1);
        statistics.updateParametersOnGameEnd(store);
    }
    // Each game adds 1, giving 2. Had the counters not been cleared, the second game would have
    // added 2 and made it 3.
    EXPECT_EQ(StoredKeys::TOTAL_ROCKETS_FIRED.get(store), 2);
    EXPECT_EQ(StoredKeys::TOTAL_ROCKETS_HIT_TARGET.get(store), 2);
    EXPECT_EQ(StoredKeys::TOTAL_ENEMIES_SHUT_DOWN.get(store), 2);
    // Adding to the totals does not clear the game's own counters, so they can still be read
    // afterwards.
    EXPECT_EQ(statistics.getFiresDown(), 1);
}

TEST(GameStatisticsWithoutListenerTest, counts_without_anyone_to_tell)
{
    GameStatistics statistics(0);
    statistics.start(1);
    RefPtr<GameObject> aircraft = GameObject::createGameObject();
    aircraft->player = FRIENDLY;
    // Friendly and leaving is the combination that is reported when a listener is set, so the
    // removal below takes that path with nobody to tell.
    aircraft->leaving = true;
    statistics.planeArrived(aircraft.get(), 0);
    statistics.planeLanded(aircraft.get(), 1);
    statistics.aircraftRemoved(aircraft.get(), 2);
    statistics.fireDown(3, 1, 0);
    EXPECT_EQ(statistics.getPlanesLanded(), 1);
    // The landing already brought the number back to 0, and the removal does not lower it again.
    EXPECT_EQ(statistics.getPlanesFlying(), 0);
    EXPECT_EQ(statistics.getFiresDown(), 1);
}

} // namespace
