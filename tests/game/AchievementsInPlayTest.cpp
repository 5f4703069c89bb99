// Every achievement earned in play: for each of the 29, the mode (level) that earns it and the
// objects of that mode that do, played on a real scene of that mode. Aircraft are made by the
// scene itself and their landings reported where the landing check reports them (the scene's
// statistics, which the achievements listen to); enemies fall to real projectiles, fires to
// real water, flight time and the clock run on the scene's own frames. The approach flight to a
// runway is played out by the end-to-end tests: here the count of landings is the point.

#include "game/GameSceneFixture.h"

#include "game/GameAliens.h"
#include "game/GameCombat.h"
#include "game/GameFires.h"
#include "objects/Airport.h"
#include "objects/AlienFighter.h"
#include "objects/AlienMothership.h"
#include "objects/FireFighterPlane.h"
#include "objects/ForestFire.h"
#include "objects/Rotor.h" // an aircraft holds its rotors by RefPtr: destroying one needs the type
#include "objects/Runway.h"
#include "progress/Achievements.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>

namespace {

using engine::RefPtr;
using engine::Vec2;

// Level numbers of the modes (the catalogue gives each its kind).
constexpr int HARBOUR = 1, AIR_BASE = 4, NIGHT_CITY = 5, FOREST_FIRE = 6, CARRIER_STORM = 7, COMBAT = 8,
              ALIEN_INVASION = 10;

class AchievementsInPlayTest;

struct EarnCase {
    Achievements::Id id;
    const char* mode;    // the level (and so the mode) it is earned on
    const char* objects; // what of that mode earns it
    std::function<void(AchievementsInPlayTest&)> play;
};

void PrintTo(const EarnCase& c, std::ostream* out)
{
    *out << Achievements::idText(c.id) << " (" << c.mode << ": " << c.objects << ")";
}

class AchievementsInPlayTest : public test::GameSceneFixture, public testing::WithParamInterface<EarnCase> {
public:
    using test::GameSceneFixture::game;
    using test::GameSceneFixture::play;
    using test::GameSceneFixture::steps;

    Achievements& achievements() { return *Achievements::getInstance(); }

    // Another level on the same store, on a stage cleared as a new launch finds it: the
    // director starts one first scene only.
    void playAnother(const LevelRecord& level)
    {
        game = nullptr;
        scene.reset();
        resetDirector();
        play(level);
    }

    // A level's scene on stage, its game started (the achievements hear of the start half a
    // second after the scene appears). Fixture folders play the mode of the level number.
    void open(const char* folder, int levelNumber)
    {
        play(record(folder, levelNumber));
        steps(40);
    }

    // An aircraft of the model made by the scene, with the entry extras of a low-fuel level.
    Airplane* arrive(const char* model, Vec2 p, int runwayId = 1, GameController::IncomingExtras extras = {})
    {
        GameObject::IncomingObjectData data;
        data.x = p.x;
        data.y = p.y;
        data.planeId = model;
        data.runwayId = runwayId;
        data.player = USER;
        const size_t before = game->aircraft.size();
        game->addPlane(data, extras);
        if (game->aircraft.size() == before) return nullptr;
        auto* plane = dynamic_cast<Airplane*>(game->aircraft.back().get());
        if (plane) plane->setPosition(p);
        return plane;
    }

    // The aircraft touches down: what the landing check does when its approach is over.
    void touchDown(Airplane* plane)
    {
        game->getStatistics()->planeLanded(plane, float(game->total));
        plane->land();
    }

    // `count` aircraft of the model land, one every `seconds` of game time.
    void lands(int count, const char* model = "B737", float seconds = 1.0f / 60, int runwayId = 1)
    {
        for (int i = 0; i < count; ++i) {
            Airplane* plane = arrive(model, {480, 320}, runwayId);
            ASSERT_NE(plane, nullptr) << model;
            touchDown(plane);
            steps(std::max(1, int(seconds * 60)));
        }
    }

    // Steps of 1/60 s until `done` holds; false when it did not within `seconds`.
    bool runUntil(const std::function<bool()>& done, float seconds, float dt = 1.0f / 60)
    {
        for (int i = 0; i < int(seconds / dt); ++i) {
            if (done()) return true;
            steps(1, dt);
        }
        return done();
    }

    // An enemy of the combat level on a straight route from (x, y).
    Airplane* enemy(float x, float y, const char* model)
    {
        GameObject::IncomingObjectData data;
        data.x = x;
        data.y = y;
        data.planeId = model;
        data.runwayId = -1;
        data.player = ENEMY;
        GameController::AutoPlaneIncomingPoints points;
        points.steps = 1;
        points.start = points.control1 = Vec2(x / 960, y / 640);
        points.control2 = points.end = Vec2(x / 960 + 2, y / 640);
        auto* combat = dynamic_cast<GameCombat*>(game);
        const size_t before = combat->enemyPlanes.size();
        combat->addAutoPilotPlane(data, points, RIGHT);
        if (combat->enemyPlanes.size() == before) return nullptr;
        auto* plane = dynamic_cast<Airplane*>(combat->enemyPlanes.back().get());
        if (plane) plane->setPosition(x, y);
        return plane;
    }

    // A shot of `shooter` that sits with its circle on the target's centre (the projectile's
    // circle lies 17 units ahead of its origin).
    void shoot(GameObject* target, GameObject* shooter, int damage, WeaponType weapon = GUN)
    {
        dynamic_cast<GameCombat*>(game)->addProjectile(weapon, target->getPosition() - Vec2(17, 0), 0,
                                                       shooter, target, damage, 10, 0);
    }

    // A mothership of the alien level landed at p and alive.
    AlienMothership* mothership(Vec2 p)
    {
        auto* aliens = dynamic_cast<GameAliens*>(game);
        aliens->addAlienMothership(p);
        auto* ship = dynamic_cast<AlienMothership*>(aliens->enemyPlanes.back().get());
        if (!ship || !runUntil([ship] { return ship->alive; }, 10, 0.1f)) return nullptr;
        ship->setTarget(nullptr);
        return ship;
    }

    // One fire at p put out by a hovering fire-fighter of the model; the aircraft.
    FireFighterPlane* putOut(Vec2 p, const char* model = "Firehawk")
    {
        auto* fires = dynamic_cast<GameFires*>(game);
        fires->addForestFire(p);
        ForestFire* fire = fires->fires.back().get();
        fire->power = 1;
        auto* plane = dynamic_cast<FireFighterPlane*>(arrive(model, p + Vec2(0, ForestFire::CIRCLE_Y)));
        plane->speed = 0;
        plane->dropCooldown = -1;
        EXPECT_TRUE(runUntil([fire] { return !fire->alive; }, 8));
        return plane;
    }
};

const std::vector<EarnCase>& earnCases()
{
    using T = AchievementsInPlayTest;
    static const std::vector<EarnCase> cases = {
        {Achievements::NOVICE, "any level (harbour)", "30 aircraft landed over all games",
         [](T& t) {
             t.open("quiet", HARBOUR);
             t.lands(20);
             t.game->showEndGameInterface();
             EXPECT_FALSE(t.achievements().isDone(Achievements::NOVICE));
             t.game->retryGame();
             t.steps(40);
             t.lands(10);
         }},
        {Achievements::VETERAN, "any level (harbour)", "100 aircraft landed over all games",
         [](T& t) {
             StoredKeys::TOTAL_PLANES_LANDED.set(99);
             t.achievements().readAchievements();
             t.open("quiet", HARBOUR);
             t.lands(1);
         }},
        {Achievements::EXPERT, "any level (harbour)", "300 aircraft landed over all games",
         [](T& t) {
             StoredKeys::TOTAL_PLANES_LANDED.set(295);
             t.achievements().readAchievements();
             t.open("quiet", HARBOUR);
             t.lands(5);
         }},
        {Achievements::SILVER_WINGS, "any level (harbour)", "75 aircraft landed in one game",
         [](T& t) {
             t.open("quiet", HARBOUR);
             t.lands(75);
         }},
        {Achievements::WINGS, "any level (harbour)", "150 aircraft landed in one game",
         [](T& t) {
             t.open("quiet", HARBOUR);
             t.lands(150);
         }},
        {Achievements::HERO, "any level (harbour)", "300 aircraft landed in one game",
         [](T& t) {
             t.open("quiet", HARBOUR);
             t.lands(300);
         }},
        {Achievements::NIGHT_WINGS, "night city (5)", "100 aircraft landed in one night game",
         [](T& t) {
             t.open("night-city", NIGHT_CITY);
             t.lands(100);
         }},
        {Achievements::CAG, "carrier storm (7)", "200 aircraft landed on the carriers in one game",
         [](T& t) {
             t.open("carrier-storm", CARRIER_STORM);
             t.lands(200);
         }},
        {Achievements::MASTER_CHIEF, "air base (4)", "100 aircraft landed in one game",
         [](T& t) {
             t.open("air-base", AIR_BASE);
             t.lands(100);
         }},
        {Achievements::FIREFOX, "air base (4)", "5 F-117 landed in one game",
         [](T& t) {
             t.open("air-base", AIR_BASE);
             t.lands(5, "F-117");
         }},
        {Achievements::E3_LOVER, "any level (air base)", "5 E3 landed in one game",
         [](T& t) {
             t.open("air-base", AIR_BASE);
             t.lands(5, "E3");
         }},
        {Achievements::BLACKBIRD, "any level (air base)", "5 SR-71 landed in one game",
         [](T& t) {
             t.open("air-base", AIR_BASE);
             t.lands(5, "SR-71-Blackbird");
         }},
        {Achievements::HEAVY_LOVER, "any level (air base)", "5 An-225 landed in one game",
         [](T& t) {
             t.open("air-base", AIR_BASE);
             t.lands(5, "An-225");
         }},
        {Achievements::RUSH_HOUR, "any level (harbour)", "5 landings within 5 s",
         [](T& t) {
             t.open("quiet", HARBOUR);
             t.lands(5, "B737", 1.0f);
         }},
        {Achievements::HELICOPTER_LOVER, "any level (harbour)", "3 helicopters landed in a row",
         [](T& t) {
             t.open("quiet", HARBOUR);
             t.lands(3, "Seaking", 10.0f, 2);
         }},
        {Achievements::JET_TIME, "any level (air base)", "5 F-14 landed in a row",
         [](T& t) {
             t.open("air-base", AIR_BASE);
             t.lands(5, "F-14", 10.0f);
         }},
        {Achievements::SIMULTANEOUS_LANDING, "air base (4)", "landings on 3 runways within 1 s",
         [](T& t) {
             t.open("air-base", AIR_BASE);
             std::set<int> ids;
             for (const RefPtr<Airport>& airport : t.game->airports)
                 for (const RefPtr<Runway>& runway : airport->getRunways())
                     ids.insert(runway->id);
             ASSERT_GE(ids.size(), 3u);
             auto id = ids.begin();
             for (int k = 0; k < 3; ++k, ++id)
                 t.lands(1, "B737", 0.3f, *id);
         }},
        {Achievements::STORM_MASTER, "carrier storm (7)", "10 landings never in a cloud in one game",
         [](T& t) {
             t.open("carrier-storm", CARRIER_STORM);
             t.lands(10);
         }},
        {Achievements::LAND_ON_FUMES, "a low-fuel level (a test level)",
         "5 low-fuel aircraft landed on 4 s of fuel",
         [](T& t) {
             t.open("low-fuel", HARBOUR);
             for (int i = 0; i < 5; ++i) {
                 Airplane* plane = t.arrive("B737", {300.0f + 80 * float(i), 400}, 1, {true, 8});
                 ASSERT_NE(plane, nullptr);
                 // Its fuel runs down on the scene's frames.
                 plane->speed = 0;
                 ASSERT_TRUE(t.runUntil([plane] { return plane->fuel <= 4; }, 40, 0.1f));
                 EXPECT_GT(plane->fuel, 0);
                 t.touchDown(plane);
             }
         }},
        {Achievements::CROWDED_SKIES, "any level (harbour)", "15 aircraft in the air at once",
         [](T& t) {
             t.open("quiet", HARBOUR);
             for (int i = 0; i < 15; ++i) {
                 EXPECT_FALSE(t.achievements().isDone(Achievements::CROWDED_SKIES));
                 ASSERT_NE(t.arrive("B737", {120.0f + 180 * float(i % 5), 120.0f + 200 * float(i / 5)}),
                           nullptr);
             }
         }},
        {Achievements::SURVIVE_TIME, "any level (harbour)", "a game played past 5 minutes",
         [](T& t) {
             t.open("quiet", HARBOUR);
             t.steps(2990, 0.1f);
             EXPECT_FALSE(t.achievements().isDone(Achievements::SURVIVE_TIME));
             t.steps(20, 0.1f);
         }},
        {Achievements::HORNET_PATROL, "combat zone (8)", "an F-18 three minutes in the air",
         [](T& t) {
             t.open("armed", COMBAT);
             Airplane* hornet = t.arrive("F-18", {480, 320});
             ASSERT_NE(hornet, nullptr);
             hornet->speed = 0;
             t.steps(4 * 185, 0.25f);
             EXPECT_TRUE(hornet->alive);
         }},
        {Achievements::ALIEN_HUNTER, "alien invasion (10)", "10 alien fighters shot down in one game",
         [](T& t) {
             t.open("aliens", ALIEN_INVASION);
             AlienMothership* ship = t.mothership({480, 320});
             ASSERT_NE(ship, nullptr);
             ship->launchFightersProbability = {10};
             ship->launchTimer = 0.01f;
             Airplane* shooter = t.arrive("F-14", {60, 600});
             auto* aliens = dynamic_cast<GameAliens*>(t.game);
             int shot = 0;
             for (int i = 0; i < 600 && shot < 10; ++i) {
                 t.steps(1, 0.1f);
                 for (const RefPtr<GameObject>& enemy :
                      std::vector<RefPtr<GameObject>>(aliens->enemyPlanes)) {
                     if (!dynamic_cast<AlienFighter*>(enemy.get()) || !enemy->alive || shot == 10) continue;
                     t.shoot(enemy.get(), shooter, 500);
                     ++shot;
                 }
             }
             t.steps(1);
             EXPECT_EQ(aliens->getStatistics()->getEnemyPlanesShutDown(), 10);
         }},
        {Achievements::NUKE_MASTER, "alien invasion (10)", "3 motherships brought down by nukes in one game",
         [](T& t) {
             t.open("aliens", ALIEN_INVASION);
             Airplane* bomber = t.arrive("F-14", {60, 600});
             for (Vec2 p : {Vec2(300, 300), Vec2(500, 420), Vec2(700, 300)}) {
                 EXPECT_FALSE(t.achievements().isDone(Achievements::NUKE_MASTER));
                 AlienMothership* ship = t.mothership(p);
                 ASSERT_NE(ship, nullptr);
                 t.shoot(ship, bomber, 5000, NUKE);
                 t.steps(1);
                 EXPECT_FALSE(ship->alive);
             }
         }},
        {Achievements::TOP_GUN, "combat zone (8)", "20 enemy aircraft and helicopters shot down in one game",
         [](T& t) {
             t.open("armed", COMBAT);
             Airplane* jet = t.arrive("F-14", {100, 100});
             jet->speed = 0;
             for (int k = 0; k < 20; ++k) {
                 EXPECT_FALSE(t.achievements().isDone(Achievements::TOP_GUN));
                 Airplane* target = t.enemy(600, 400, k % 2 ? "Mi-24-enemy" : "MiG-29-enemy");
                 ASSERT_NE(target, nullptr);
                 t.shoot(target, jet, 5000);
                 t.steps(2);
                 ASSERT_FALSE(target->alive) << k;
             }
         }},
        {Achievements::FIREFIGHTER_MASTER, "forest fire (6)", "10 fires put out by water in one game",
         [](T& t) {
             t.open("fires", FOREST_FIRE);
             dynamic_cast<GameFires*>(t.game)->maxFires = 20;
             for (int i = 0; i < 10; ++i) {
                 EXPECT_FALSE(t.achievements().isDone(Achievements::FIREFIGHTER_MASTER));
                 t.putOut({100.0f + 70 * float(i), 200}, i % 2 ? "AT-802" : "Firehawk");
             }
         }},
        {Achievements::DROP_MASTER, "forest fire (6)", "3 fires put out by one aircraft's water",
         [](T& t) {
             t.open("fires", FOREST_FIRE);
             auto* fires = dynamic_cast<GameFires*>(t.game);
             fires->maxFires = 5;
             FireFighterPlane* plane = t.putOut({200, 200}, "CL-415");
             for (Vec2 p : {Vec2(400, 200), Vec2(600, 200)}) {
                 EXPECT_FALSE(t.achievements().isDone(Achievements::DROP_MASTER));
                 fires->addForestFire(p);
                 ForestFire* fire = fires->fires.back().get();
                 fire->power = 1;
                 plane->setPosition(p + Vec2(0, ForestFire::CIRCLE_Y));
                 plane->dropCooldown = -1;
                 ASSERT_TRUE(t.runUntil([fire] { return !fire->alive; }, 8));
             }
             EXPECT_EQ(plane->firesDown, 3);
         }},
        {Achievements::WORLD_TRAVELLER, "every active level", "a game started on each of them",
         [](T& t) {
             const std::vector<LevelRecord> levels = LevelCatalogue::read();
             for (const LevelRecord& level : levels) {
                 if (!level.active) continue;
                 EXPECT_FALSE(t.achievements().isDone(Achievements::WORLD_TRAVELLER));
                 t.playAnother(level);
                 t.steps(40);
             }
         }},
        {Achievements::TOWER_CHIEF, "any level (harbour)", "a game started after more than 200 games",
         [](T& t) {
             StoredKeys::TOTAL_GAMES_PLAYED.set(200);
             // The rating request was answered long ago: the game-over overlay comes.
             StoredKeys::RATE_REQUEST.set(1);
             t.open("quiet", HARBOUR);
             EXPECT_FALSE(t.achievements().isDone(Achievements::TOWER_CHIEF));
             t.game->showEndGameInterface();
             t.game->retryGame();
             t.steps(40);
         }},
    };
    return cases;
}

TEST(AchievementsInPlayList, names_each_achievement_once_in_the_order_of_its_rules)
{
    ASSERT_EQ(earnCases().size(), size_t(Achievements::ID_COUNT));
    for (size_t i = 0; i < earnCases().size(); ++i)
        EXPECT_EQ(earnCases()[i].id, Achievements::Id(i)) << Achievements::idText(Achievements::Id(i));
}

TEST_P(AchievementsInPlayTest, is_earned_by_the_objects_of_its_mode)
{
    const EarnCase& c = GetParam();
    // A fresh store behind the achievements: nothing earned yet, no lifetime figures.
    achievements().readAchievements();
    achievements().reset();
    ASSERT_FALSE(achievements().isDone(c.id));
    c.play(*this);
    EXPECT_TRUE(achievements().isDone(c.id));
    EXPECT_TRUE(StoredKeys::achievement(Achievements::idText(c.id)).get());
}

INSTANTIATE_TEST_SUITE_P(All, AchievementsInPlayTest, testing::ValuesIn(earnCases()),
                         [](const testing::TestParamInfo<EarnCase>& param) {
                             return std::string(Achievements::idText(param.param.id));
                         });

} // namespace
