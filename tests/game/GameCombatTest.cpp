// The combat mode on a real scene: sides and hits, shoot-downs and their counts, the
// three-number record, the weapons' bursts and muzzles, the projectiles' flight and the
// missiles' homing, and the combat achievements earned by play.

#include "game/GameSceneFixture.h"

#include "game/GameCombat.h"
#include "interface/GameInterface.h"
#include "interface/GameScore.h"
#include "objects/AutoPilotPlane.h"
#include "objects/Missile.h"
#include "objects/Projectile.h"
#include "objects/Rotor.h" // an aircraft holds its rotors by RefPtr: destroying one needs the type
#include "objects/Weapon.h"
#include "progress/Achievements.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::RefPtr;
using engine::Vec2;

// Checks the combat mode by playing it: a test starts the scene, places aircraft and shots at
// chosen points, advances the game frame by frame and reads the state that results. Most shots are
// hung motionless on their target, so a hit depends on sides and remaining capacity, not on aim.
// The weapon tests instead drive a separate weapon by hand, with the scene standing still. Results
// are read from the aircraft, the game's lists, its statistics and the stored record, which share
// state within a test, so the order of steps and calls matters.
constexpr int COMBAT_LEVEL = 8;
constexpr float HALF_PI = 1.5707964f;

// Keeps the scene's game as a GameCombat, which gives the tests direct access to its lists and
// spawning calls.
class GameCombatTest : public test::GameSceneFixture {
protected:
    // Has to run before any helper here, because they all go through combat, which is null until
    // the cast succeeds.
    void start()
    {
        playFixture("armed", COMBAT_LEVEL);
        combat = dynamic_cast<GameCombat*>(game);
        ASSERT_NE(combat, nullptr);
    }

    // An auto-pilot aircraft of `side` at (x, y) on a straight route along the heading.
    Airplane* addAutoPilot(Player side, float x, float y, float angle, const char* model = "MiG-29-enemy")
    {
        GameObject::IncomingObjectData data;
        data.x = x;
        data.y = y;
        data.angle = angle;
        data.planeId = model;
        data.runwayId = -1;
        data.player = side;
        GameController::AutoPlaneIncomingPoints points;
        points.steps = 1;
        // Route points are fractions of a 960 by 640 field, while the aircraft's own position is
        // in units, so (480, 320) becomes (0.5, 0.5).
        const Vec2 a(x / 960, y / 640);
        // The sine is subtracted because positive angles turn clockwise while y grows upwards.
        // From (0.5, 0.5), angle 0 ends at (2.5, 0.5) and HALF_PI at (0.5, -1.5), both well
        // outside the field. With the control points on the ends, the curve is a straight line.
        const Vec2 b = a + Vec2(std::cos(angle), -std::sin(angle)) * 2.0f;
        points.start = a;
        points.control1 = a;
        points.control2 = b;
        points.end = b;
        // Enemies are kept in a list of their own, while friendly auto-pilot aircraft join the
        // general objects. The new aircraft has to be looked for in the list of its side.
        auto& list = side == ENEMY ? combat->enemyPlanes : combat->objects;
        size_t before = list.size();
        combat->addAutoPilotPlane(data, points, RIGHT);
        // Without this check, back() would return an aircraft added earlier whenever nothing new
        // was appended.
        if (list.size() == before) return nullptr;
        auto* plane = dynamic_cast<Airplane*>(list.back().get());
        // Puts the aircraft at the exact units asked for, since the tests measure distances from
        // there.
        if (plane) plane->setPosition(x, y);
        return plane;
    }
    Airplane* addEnemy(float x, float y, float angle = 0, const char* model = "MiG-29-enemy")
    {
        return addAutoPilot(ENEMY, x, y, angle, model);
    }

    // A shot of `shooter` that sits still with its circle on the centre of `target`.
    Projectile* shotAt(GameObject* target, GameObject* shooter, int damage, WeaponType type = GUN)
    {
        // The bullet's circle lies 17 units ahead of its origin.
        combat->addProjectile(type, target->getPosition() - Vec2(17, 0), 0, shooter, target, damage, 10, 0);
        // Relies on the new shot being appended last. The pointer does not own the shot, so a test
        // that reads it after the game may have dropped it must take a RefPtr first.
        return combat->projectiles.back().get();
    }

    // An enemy far off in a corner, looking away from everything: a shooter for enemy shots.
    Airplane* distantEnemy() { return addEnemy(900, 600, -HALF_PI); }

    // The same object as game, seen through its combat type; it is not owned here.
    GameCombat* combat = nullptr;
};

TEST_F(GameCombatTest, the_combat_level_plays_the_combat_mode_with_weapons_built_in_definition_order)
{
    start();
    EXPECT_TRUE(combat->weaponsEnabled);
    Airplane* tomcat = addPlane(300, 320, 0, "F-14");
    ASSERT_NE(tomcat, nullptr);
    EXPECT_TRUE(tomcat->hasWeapons);
    ASSERT_EQ(tomcat->weapons.size(), 2u);
    EXPECT_EQ(tomcat->weapons[0]->type, GUN);
    EXPECT_EQ(tomcat->weapons[1]->type, MISSILE);
    ASSERT_NE(tomcat->weaponsEffects, nullptr);
    EXPECT_EQ(tomcat->weaponsEffects->getParent(), tomcat->body);
}

// The same F-14 model that carries two weapons on the combat level is built here without them, so
// it is the level's mode that decides, not the aircraft's definition.
TEST_F(GameCombatTest, a_classic_level_builds_no_weapons)
{
    playFixture("quiet", 1);
    EXPECT_EQ(dynamic_cast<GameCombat*>(game), nullptr);
    Airplane* tomcat = addPlane(300, 320, 0, "F-14");
    ASSERT_NE(tomcat, nullptr);
    EXPECT_FALSE(tomcat->hasWeapons);
    EXPECT_TRUE(tomcat->weapons.empty());
}

TEST_F(GameCombatTest, a_shot_strikes_only_aircraft_of_another_side)
{
    start();
    Airplane* own = addPlane(300, 200);
    Airplane* ownShooter = addPlane(100, 100);
    Airplane* enemy = addEnemy(600, 320, HALF_PI);
    Airplane* enemyShooter = distantEnemy();
    struct Case {
        Airplane* target;
        Airplane* shooter;
        bool hits;
    };
    // The four pairings of the two sides: a shot counts when shooter and target differ in side,
    // whichever of them is the player's.
    const Case cases[] = {{own, ownShooter, false},
                          {own, enemyShooter, true},
                          {enemy, ownShooter, true},
                          {enemy, enemyShooter, false}};
    for (const Case& c : cases) {
        const float before = c.target->damage;
        Projectile* shot = shotAt(c.target, c.shooter, 10);
        steps(1);
        EXPECT_EQ(c.target->damage, c.hits ? before - 10 : before);
        // A shot that strikes is used up, while one that may not strike stays alive on top of its
        // target.
        EXPECT_EQ(shot->alive, !c.hits);
        // The shots that do not strike have speed 0 and ten seconds to live, so they would
        // otherwise hang over their target during the next cases.
        shot->state = GameObject::STATE_REMOVE;
    }
}

TEST_F(GameCombatTest, friendly_auto_pilot_aircraft_neither_fire_nor_are_hit)
{
    start();
    Airplane* friendly = addAutoPilot(FRIENDLY, 300, 320, 0, "F-14");
    ASSERT_NE(friendly, nullptr);
    EXPECT_EQ(combat->objects.back().get(), friendly);
    Airplane* enemy = addEnemy(420, 320, 0); // in the friendly's sights, looking away
    Airplane* enemyShooter = distantEnemy();
    const float before = friendly->damage;
    shotAt(friendly, enemyShooter, 30);
    // Two seconds of play, long enough for a weapon to act on the enemy 120 units ahead and for
    // the shot hung on the friendly to count, if either were allowed.
    steps(120);
    EXPECT_EQ(friendly->damage, before);
    for (const RefPtr<Projectile>& projectile : combat->projectiles)
        EXPECT_NE(projectile->shooter, friendly);
    EXPECT_TRUE(enemy->alive);
}

TEST_F(GameCombatTest, an_enemy_touching_the_players_aircraft_ends_the_game)
{
    start();
    addPlane(480, 320);
    // Ten units apart, the two already overlap, so the collision is found in the first frame.
    addEnemy(490, 320, HALF_PI);
    steps(1);
    EXPECT_EQ(Game::gameStatus, Game::STATUS_CRASHED);
}

TEST_F(GameCombatTest, a_capacity_of_100_survives_two_hits_of_50_and_falls_to_the_third)
{
    start();
    Airplane* plane = addPlane(300, 320);
    Airplane* shooter = distantEnemy();
    // Despite its name, damage holds the capacity that is left: it starts at 100 and hits are
    // subtracted from it.
    ASSERT_EQ(plane->damage, 100);
    // The aircraft falls when the value drops below zero, not when it reaches it: 100 - 50 - 50 =
    // 0 still flies, and the third hit makes it -50.
    const float expected[] = {50, 0, -50};
    for (int hit = 0; hit < 3; ++hit) {
        shotAt(plane, shooter, 50);
        steps(1);
        EXPECT_EQ(plane->damage, expected[hit]);
        EXPECT_EQ(plane->alive, hit < 2) << "after hit " << hit + 1;
    }
    // A shot-down aircraft is no longer alive but goes through a falling state instead of
    // vanishing at once.
    EXPECT_EQ(plane->state, GameObject::STATE_FALLING);
}

TEST_F(GameCombatTest, a_shot_down_aircraft_is_not_struck_again)
{
    start();
    Airplane* enemy = addEnemy(600, 320, HALF_PI);
    Airplane* shooter = addPlane(100, 100);
    // Low enough for either shot of 50 to bring it down alone: 10 - 50 = -40. The second shot then
    // meets an aircraft that is already lost.
    enemy->damage = 10;
    // Held: the one that hits is removed from the game in these steps.
    engine::RefPtr<Projectile> first(shotAt(enemy, shooter, 50));
    engine::RefPtr<Projectile> second(shotAt(enemy, shooter, 50));
    steps(2);
    EXPECT_FALSE(enemy->alive);
    // One of the two brought it down; the other flies on through the wreck.
    EXPECT_NE(first->alive, second->alive);
    // Counting the second shot as well would give 2 for a single aircraft.
    EXPECT_EQ(combat->getStatistics()->getEnemyPlanesShutDown(), 1);
}

TEST_F(GameCombatTest, shoot_downs_count_enemies_by_kind_and_nothing_else)
{
    start();
    Airplane* shooter = addPlane(100, 100);
    Airplane* jet = addEnemy(600, 320, HALF_PI);
    Airplane* gunship = addEnemy(600, 500, HALF_PI, "Mi-24-enemy");
    // 500 is far above the capacity, so one hit is enough and a single step settles both
    // shoot-downs.
    shotAt(jet, shooter, 500);
    shotAt(gunship, shooter, 500);
    steps(1);
    EXPECT_EQ(combat->getExtraCounter(), "\xc2\xab:1 \xc2\xbb:1");
    // In the score's three counters, index 1 holds jets and index 2 helicopters, the same order as
    // in the stored record.
    EXPECT_EQ(combat->gameInterface->currentScore->counters[1], 1);
    EXPECT_EQ(combat->gameInterface->currentScore->counters[2], 1);

    // The player's own aircraft shot down: the counter is told again, but no enemy counts.
    Airplane* own = addPlane(300, 200);
    shotAt(own, distantEnemy(), 500);
    steps(1);
    EXPECT_FALSE(own->alive);
    EXPECT_EQ(combat->getStatistics()->getEnemyPlanesShutDown(), 1);
    EXPECT_EQ(combat->getStatistics()->getEnemyHelicoptersShutDown(), 1);
    EXPECT_EQ(combat->getExtraCounter(), "\xc2\xab:1 \xc2\xbb:1");
}

TEST_F(GameCombatTest, the_record_keeps_three_numbers_and_the_first_play_shows_no_message)
{
    start();
    Airplane* shooter = addPlane(100, 100);
    shotAt(addEnemy(600, 320, HALF_PI), shooter, 500);
    steps(1);
    // The call also stores the result, so the order of these calls matters: each one compares with
    // what the previous one left. Here nothing was stored yet, so the record is written but not
    // announced.
    EXPECT_FALSE(combat->displayNewRecordMessage());
    EXPECT_EQ(GameScore::getHighScoreForLevel(COMBAT_LEVEL), (std::vector<long>{0, 1, 0}));
    // The same result again is no record; one more jet beats the stored 1.
    EXPECT_FALSE(combat->displayNewRecordMessage());
    shotAt(addEnemy(600, 200, HALF_PI), shooter, 500);
    steps(1);
    // Two jets now stand against the stored 1, and beating a number above zero is what brings the
    // message.
    EXPECT_TRUE(combat->displayNewRecordMessage());
    // A first helicopter beats a stored 0: still no message.
    GameScore::setHighScoreForLevel(COMBAT_LEVEL, 0, 5, 0);
    shotAt(addEnemy(600, 500, HALF_PI, "Mi-24-enemy"), shooter, 500);
    steps(1);
    // The two jets do not reach the stored 5, and the one helicopter beats only a zero, which
    // counts as a first result.
    EXPECT_FALSE(combat->displayNewRecordMessage());
}

TEST_F(GameCombatTest, a_bullet_flies_its_life_and_is_gone_in_the_frame_its_time_runs_out)
{
    start();
    Airplane* shooter = addPlane(100, 100);
    // Speed 300 for a life of one second takes the bullet from x = 200 to x = 500. It has no
    // target and nothing stands in its way.
    combat->addProjectile(GUN, Vec2(200, 320), 0, shooter, nullptr, 5, 1.0f, 300);
    // The reference keeps the bullet readable after the game has taken it out of its list.
    RefPtr<Projectile> bullet = combat->projectiles.back();
    // A quarter of a second is exact in binary, so four steps use up the life without a rounding
    // error deciding the outcome.
    steps(4, 0.25f);
    EXPECT_NEAR(bullet->getPositionX(), 500, 1e-3);
    EXPECT_NE(bullet->state, GameObject::STATE_REMOVE);
    // With its time at exactly zero the bullet was still there; the fifth step goes past zero and
    // marks it. Leaving the list takes one more frame.
    steps(1, 0.25f);
    EXPECT_EQ(bullet->state, GameObject::STATE_REMOVE);
    steps(1);
    EXPECT_TRUE(combat->projectiles.empty());
}

TEST_F(GameCombatTest, a_missile_homes_after_its_straight_phase_and_drops_a_target_that_dies)
{
    start();
    Airplane* shooter = addPlane(100, 100);
    Airplane* enemy = addEnemy(700, 450, 0);
    // For a missile the time passed is the length of the straight phase, not its life: it is still
    // flying after 50 steps, or 0.83 s, with 0.5 given here.
    combat->addProjectile(MISSILE, Vec2(300, 320), 0, shooter, enemy, 60, 0.5f, 150);
    auto* missile = dynamic_cast<Missile*>(combat->projectiles.back().get());
    ASSERT_NE(missile, nullptr);
    steps(20); // a third of a second: still straight
    EXPECT_FLOAT_EQ(missile->angle, 0);
    steps(30);
    EXPECT_LT(missile->angle, -0.01f); // turned up (counter-clockwise) towards the target
    EXPECT_EQ(missile->target.get(), enemy);

    // Kills the target with a separate shot, so the missile has to notice a death that it did not
    // cause.
    shotAt(enemy, shooter, 500);
    steps(2);
    EXPECT_FALSE(enemy->alive);
    EXPECT_EQ(missile->target, nullptr);
    // Taken after the target was dropped, because the missile was turning until then; from here
    // the angle must stay as it is.
    const float heading = missile->angle;
    steps(30);
    EXPECT_FLOAT_EQ(missile->angle, heading);
}

TEST_F(GameCombatTest, a_missile_loses_the_lock_for_good_when_the_target_is_behind_it)
{
    start();
    Airplane* shooter = addPlane(100, 100);
    Airplane* enemy = addEnemy(150, 320, -HALF_PI);
    // The enemy is 150 units to the left of a missile that points right. The straight phase of 0.1
    // s ends within the seven steps below, which last 0.117 s.
    combat->addProjectile(MISSILE, Vec2(300, 320), 0, shooter, enemy, 60, 0.1f, 150);
    auto* missile = dynamic_cast<Missile*>(combat->projectiles.back().get());
    // Its first homing step finds the target far behind the nose: it drops it, and flies on
    // straight from there.
    steps(7);
    ASSERT_EQ(missile->target, nullptr);
    const float heading = missile->angle;
    steps(30);
    EXPECT_FLOAT_EQ(missile->angle, heading);
    EXPECT_TRUE(enemy->alive);
}

TEST_F(GameCombatTest, a_missile_hit_explodes_and_its_trail_fades_for_five_seconds)
{
    start();
    Airplane* shooter = addPlane(100, 100);
    Airplane* enemy = addEnemy(600, 320, HALF_PI);
    // With speed 0 and one unit from the enemy's centre, the missile touches it in the first
    // frame, so no homing is involved.
    combat->addProjectile(MISSILE, enemy->getPosition() + Vec2(1, 0), 0, shooter, enemy, 60, 1, 0);
    RefPtr<Projectile> missile = combat->projectiles.back();
    const size_t explosions = combat->explosions.size();
    steps(1);
    // A missile that hits is not removed at once: it stays in the list, unable to collide, because
    // its trail still has to fade.
    EXPECT_EQ(missile->state, GameObject::STATE_CRASHED);
    EXPECT_FALSE(missile->collidable);
    EXPECT_EQ(combat->explosions.size(), explosions + 1);
    // Nineteen quarter seconds make 4.75 s, just short of the fade's five. The two steps after
    // that bring it to 5.25 s, past the end.
    steps(19, 0.25f);
    EXPECT_EQ(combat->projectiles.size(), 1u);
    steps(2, 0.25f);
    EXPECT_TRUE(combat->projectiles.empty());
}

// A weapon of the definition's shape, aimed straight ahead, with one muzzle unless told.
WeaponData gun(float reload, int burst, float lock, std::vector<Vec2> muzzles = {{20, 0}})
{
    WeaponData data;
    data.type = GUN;
    data.fireMode = WeaponData::FIRE_SEQUENCE;
    data.sensorAngleVariation = 0.3f;
    data.range = 300;
    data.reloadTime = reload;
    // The number of shots in a burst; after the last of them the weapon waits for lockTime instead
    // of reloadTime.
    data.stopAndLock = burst;
    data.lockTime = lock;
    data.firePositions = std::move(muzzles);
    data.projectileLifeTime = 1;
    data.projectileDamage = 1;
    // Shots without speed stay at the muzzle, so their position tells which muzzle fired.
    data.projectileSpeed = 0;
    return data;
}

TEST_F(GameCombatTest, a_weapon_fires_a_burst_then_stays_locked)
{
    start();
    Airplane* armed = addPlane(300, 320);
    addEnemy(450, 320, 0);
    Weapon weapon(gun(0.1f, 5, 2.0f));
    std::vector<float> shots;
    const float dt = 0.01f;
    // Three seconds just hold ten shots. Even if every wait overran by a whole step, the tenth
    // would come at 5 x 0.11 + 2.01 + 4 x 0.11 = 3.00 s, and the eleventh cannot come before 4.9
    // s.
    for (int k = 1; k <= 300; ++k) {
        size_t before = combat->projectiles.size();
        // The weapon is called directly and the game is not stepped, so both aircraft keep their
        // places, no shot expires, and a longer list can only mean that this weapon fired.
        weapon.checkFireSolution(armed, dt);
        if (combat->projectiles.size() > before) shots.push_back(float(k) * dt);
    }
    // Five shots 0.1 s apart, silence until 2 s after the fifth, then the next burst. The
    // timer counts in steps of dt, so each wait ends within one step of its length.
    ASSERT_EQ(shots.size(), 10u);
    auto waited = [&](size_t i) { return shots[i] - (i == 0 ? 0 : shots[i - 1]); };
    for (size_t i = 0; i < 10; ++i) {
        // Index 5 is the wait before the sixth shot, which is the lock after the first burst. The
        // first shot also waits 0.1 s, counted from zero.
        const float wait = i == 5 ? 2.0f : 0.1f;
        EXPECT_GE(waited(i), wait - 1e-4f) << i;
        EXPECT_LE(waited(i), wait + dt + 1e-4f) << i;
    }
}

TEST_F(GameCombatTest, a_weapon_sees_nothing_outside_its_sensor)
{
    start();
    Airplane* armed = addPlane(300, 320);
    addEnemy(300, 500, 0); // beside, not ahead
    addEnemy(700, 320, 0); // ahead, out of range
    // No reload, no lock and a large burst: nothing but the sensor can hold this weapon back. One
    // enemy is at a right angle to the nose, the other 400 units ahead with a range of 300.
    Weapon weapon(gun(0, 100, 0));
    for (int k = 0; k < 60; ++k)
        weapon.checkFireSolution(armed, 1.0f / 60);
    EXPECT_TRUE(combat->projectiles.empty());
}

TEST_F(GameCombatTest, sequence_fire_cycles_the_muzzles_with_one_flash_each)
{
    start();
    Airplane* armed = addPlane(300, 320, 0, "F-14");
    Airplane* enemy = addEnemy(450, 320, 0);
    // Counted first, since the node may already have children of its own.
    const size_t flashes = armed->weaponsEffects->getChildren().size();
    Weapon weapon(gun(0, 100, 0, {{20, 0}, {10, 6}, {10, -6}}));
    for (int k = 0; k < 4; ++k)
        weapon.fireWeapon(armed, enemy);
    ASSERT_EQ(combat->projectiles.size(), 4u);
    // The muzzle is advanced before it is used, so the first shot leaves from the second muzzle:
    // (300, 320) + (10, 6) = (310, 326). The fourth shot shows the cycle starting again.
    const Vec2 expected[] = {{310, 326}, {310, 314}, {320, 320}, {310, 326}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(combat->projectiles[i]->getPositionX(), expected[i].x, 1e-3) << i;
        EXPECT_NEAR(combat->projectiles[i]->getPositionY(), expected[i].y, 1e-3) << i;
    }
    EXPECT_EQ(armed->weaponsEffects->getChildren().size(), flashes + 4);
}

TEST_F(GameCombatTest, the_players_armed_jet_shoots_an_enemy_down_in_play)
{
    start();
    addPlane(300, 320, 0, "F-14");
    addEnemy(420, 320, 0);
    // Stops at the first shoot-down and gives up after 600 steps, which is ten seconds of play.
    for (int k = 0; k < 600 && combat->getStatistics()->getEnemyPlanesShutDown() == 0; ++k)
        steps(1);
    EXPECT_EQ(combat->getStatistics()->getEnemyPlanesShutDown(), 1);
    EXPECT_EQ(Game::gameStatus, Game::STATUS_PLAYING);
}

TEST_F(GameCombatTest, twenty_shoot_downs_earn_top_gun)
{
    start();
    Achievements* achievements = Achievements::getInstance();
    ASSERT_FALSE(achievements->isDone(Achievements::TOP_GUN));
    Airplane* shooter = addPlane(100, 100);
    for (int k = 0; k < 20; ++k) {
        EXPECT_FALSE(achievements->isDone(Achievements::TOP_GUN));
        // Jets and helicopters alternate, ten of each, so the achievement is reached only if both
        // kinds add to the same total. The enemies take turns at four heights.
        shotAt(addEnemy(600, 120 + float(k % 4) * 120, HALF_PI, k % 2 ? "Mi-24-enemy" : "MiG-29-enemy"),
               shooter, 500);
        steps(1);
    }
    EXPECT_TRUE(achievements->isDone(Achievements::TOP_GUN));
}

TEST_F(GameCombatTest, a_hornet_three_minutes_in_the_air_earns_hornet_patrol)
{
    start();
    Achievements* achievements = Achievements::getInstance();
    ASSERT_FALSE(achievements->isDone(Achievements::HORNET_PATROL));
    Airplane* hornet = addPlane(480, 320, 0.3f, "F-18");
    // 170 seconds in quarter-second steps, which is still short of the 180 needed; the further 20
    // seconds bring it to 190.
    steps(4 * 170, 0.25f);
    EXPECT_FALSE(achievements->isDone(Achievements::HORNET_PATROL));
    steps(4 * 20, 0.25f);
    EXPECT_TRUE(hornet->alive);
    EXPECT_TRUE(achievements->isDone(Achievements::HORNET_PATROL));
}

} // namespace
