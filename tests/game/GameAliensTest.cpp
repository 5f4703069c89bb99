// The alien mode on a real scene: the mothership schedule and its cap, the incoming areas,
// the portal, the mothership's flight, launches and airport blockade, its contact, its fall
// and the next one scheduled, the fighters' exits, and the alien achievement earned by play.

#include "game/GameSceneFixture.h"

#include "game/GameAliens.h"
#include "interface/GameInterface.h"
#include "objects/Airport.h"
#include "objects/AlienFighter.h"
#include "objects/AlienMothership.h"
#include "objects/Projectile.h"
#include "objects/Rotor.h" // an aircraft holds its rotors by RefPtr: destroying one needs the type
#include "progress/Achievements.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using engine::RefPtr;
using engine::Vec2;

constexpr int ALIEN_LEVEL = 10;
// The harbour airport of the fixture: the red runway's touchdown point, approached from the west.
const Vec2 RED_LANDING_POINT(192, 370);

class GameAliensTest : public test::GameSceneFixture {
protected:
    void start()
    {
        playFixture("aliens", ALIEN_LEVEL);
        aliens = dynamic_cast<GameAliens*>(game);
        ASSERT_NE(aliens, nullptr);
    }

    // Steps of 0.1 s until `done` holds; false when it did not within `seconds`.
    bool runUntil(const std::function<bool()>& done, float seconds)
    {
        for (int i = 0; i < int(seconds * 10); ++i) {
            if (done()) return true;
            steps(1, 0.1f);
        }
        return done();
    }

    // A mothership at `p` (aimed at the airport, with the level's launches), taken shape.
    AlienMothership* shapedMothership(Vec2 p)
    {
        aliens->addAlienMothership(p);
        auto* ship = dynamic_cast<AlienMothership*>(aliens->enemyPlanes.back().get());
        if (!ship) return nullptr;
        if (!runUntil([ship] { return ship->alive; }, 10)) return nullptr;
        return ship;
    }

    Airport* airport() const { return aliens->airports.front().get(); }
    bool airportClosed() const
    {
        for (const RefPtr<Runway>& runway : airport()->getRunways())
            if (runway->isOpen()) return false;
        return true;
    }

    // A shot of `shooter` that sits still with its circle on the centre of `target`.
    void shotAt(GameObject* target, GameObject* shooter, int damage)
    {
        // The bullet's circle lies 17 units ahead of its origin.
        aliens->addProjectile(GUN, target->getPosition() - Vec2(17, 0), 0, shooter, target, damage, 10, 0);
    }

    size_t mothershipsInPlay() const
    {
        size_t count = 0;
        for (const RefPtr<GameObject>& enemy : aliens->enemyPlanes)
            if (dynamic_cast<AlienMothership*>(enemy.get())) ++count;
        return count;
    }

    GameAliens* aliens = nullptr;
};

TEST_F(GameAliensTest, the_alien_level_plays_the_alien_mode_with_its_schedule_up_to_the_cap)
{
    start();
    EXPECT_TRUE(aliens->weaponsEnabled);
    EXPECT_EQ(aliens->maxMotherships, 2);
    EXPECT_EQ(aliens->mothershipCount, 2);
    ASSERT_EQ(aliens->mothershipTimers.size(), 2u);
    // min and max both 1000: the delay lies in [1000, 1001).
    for (float timer : aliens->mothershipTimers) {
        EXPECT_GE(timer, 1000.0f);
        EXPECT_LT(timer, 1001.0f);
    }
    EXPECT_EQ(aliens->launchFightersProbability, std::vector<int>{1});
    EXPECT_EQ(aliens->getExtraCounter(), "\xe2\x88\x91:0 \xe2\x88\x8f:0");
}

TEST_F(GameAliensTest, a_timer_that_runs_out_brings_a_mothership_into_its_area_and_no_more_are_scheduled)
{
    start();
    // The fixture's one area is the top-right corner with radius 0.
    aliens->mothershipTimers = {0.05f};
    steps(1, 0.1f);
    EXPECT_TRUE(aliens->mothershipTimers.empty());
    ASSERT_EQ(mothershipsInPlay(), 1u);
    auto* ship = dynamic_cast<AlienMothership*>(aliens->enemyPlanes.back().get());
    const engine::Size visible = director->getVisibleSize();
    EXPECT_EQ(ship->getPosition(), Vec2(visible.width, visible.height));
    EXPECT_EQ(ship->getTarget(), airport());
    EXPECT_EQ(aliens->mothershipCount, 2); // on the playfield, still counted
}

TEST_F(GameAliensTest, the_next_mothership_is_scheduled_when_the_wreck_lands_not_when_it_is_hit)
{
    start();
    aliens->maxMotherships = 1;
    aliens->mothershipTimers.clear();
    aliens->mothershipCount = 1; // the one below
    AlienMothership* ship = shapedMothership(Vec2(700, 500));
    ASSERT_NE(ship, nullptr);
    Airplane* shooter = addPlane(60, 60, 0, "F-14");
    shotAt(ship, shooter, 5000);
    steps(1);
    EXPECT_FALSE(ship->alive);
    EXPECT_EQ(ship->state, GameObject::STATE_FALLING);
    EXPECT_EQ(aliens->getStatistics()->getAlienMotherShipsShutDown(), 1);
    EXPECT_EQ(aliens->mothershipCount, 1);
    EXPECT_TRUE(aliens->mothershipTimers.empty());
    EXPECT_EQ(aliens->getExtraCounter(), "\xe2\x88\x91:0 \xe2\x88\x8f:1");

    // The fall takes 1.5 s: then the wreck is gone and one new mothership is scheduled.
    ASSERT_TRUE(runUntil([&] { return aliens->mothershipTimers.size() == 1; }, 3));
    EXPECT_EQ(aliens->mothershipCount, 1);
    steps(2);
    EXPECT_EQ(mothershipsInPlay(), 0u);
    EXPECT_EQ(aliens->mothershipTimers.size(), 1u);
}

TEST_F(GameAliensTest, with_no_motherships_allowed_none_is_ever_scheduled)
{
    start();
    aliens->maxMotherships = 0;
    aliens->startGame();
    EXPECT_EQ(aliens->mothershipCount, 0);
    EXPECT_TRUE(aliens->mothershipTimers.empty());
    aliens->alienMothershipShutDown();
    EXPECT_TRUE(aliens->mothershipTimers.empty());
}

TEST_F(GameAliensTest, before_it_has_taken_shape_a_mothership_is_passed_through)
{
    start();
    aliens->addAlienMothership(Vec2(600, 320));
    auto* ship = dynamic_cast<AlienMothership*>(aliens->enemyPlanes.back().get());
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->phase, 0);
    Airplane* plane = addPlane(600, 320, 0);
    steps(30);
    EXPECT_FALSE(ship->alive);
    EXPECT_EQ(Game::gameStatus, Game::STATUS_PLAYING);
    EXPECT_TRUE(plane->alive);
    // Six seconds of portal, one of taking shape.
    ASSERT_TRUE(runUntil([ship] { return ship->phase == 1; }, 7));
    EXPECT_GT(ship->timeAlive, -1.0);
    ASSERT_TRUE(runUntil([ship] { return ship->alive; }, 2));
    EXPECT_EQ(ship->phase, 2);
    EXPECT_EQ(ship->portal, nullptr);
}

TEST_F(GameAliensTest, contact_with_a_mothership_ends_the_game_and_blinks_both)
{
    start();
    AlienMothership* ship = shapedMothership(Vec2(700, 450));
    ASSERT_NE(ship, nullptr);
    Airplane* plane = addPlane(ship->getPositionX(), ship->getPositionY(), 0);
    ASSERT_NE(plane, nullptr);
    const size_t shipActions = ship->getNumberOfRunningActions();
    const size_t overlayActions = ship->overlay->getNumberOfRunningActions();
    steps(1);
    EXPECT_EQ(Game::gameStatus, Game::STATUS_CRASHED);
    EXPECT_EQ(plane->state, GameObject::STATE_CRASHED);
    EXPECT_EQ(ship->getNumberOfRunningActions(), shipActions + 1);
    EXPECT_EQ(ship->overlay->getNumberOfRunningActions(), overlayActions + 1);
    EXPECT_GE(plane->getNumberOfRunningActions(), 1u);
}

TEST_F(GameAliensTest, a_mothership_on_the_airport_closes_it_to_landings_until_it_is_shot_down)
{
    start();
    aliens->mothershipTimers.clear();
    AlienMothership* ship = shapedMothership(airport()->getTargetPosition() + Vec2(1, 0));
    ASSERT_NE(ship, nullptr);
    ASSERT_TRUE(runUntil([ship] { return ship->phase == 3; }, 2));
    EXPECT_TRUE(ship->targetReached);
    EXPECT_EQ(airport()->problems, 1);
    EXPECT_TRUE(airportClosed());

    // A drag onto the closed runway gets no approach.
    Airplane* plane = addPlane(40, RED_LANDING_POINT.y, 0);
    drag(plane, {{80, RED_LANDING_POINT.y}, {RED_LANDING_POINT.x - 15, RED_LANDING_POINT.y}});
    EXPECT_EQ(plane->landingRunway, nullptr);
    EXPECT_EQ(plane->landingSequence, 0);
    // Parked out of the way meanwhile: flying on, it would meet the mothership.
    PathControl::Path::deletePathsWithObjectId(plane->objectId);
    const float speed = plane->speed;
    plane->speed = 0;
    plane->setPosition(40, 600);

    // It keeps launching while it sits there: the launch timer runs again after each launch.
    ship->launchTimer = 0.01f;
    ASSERT_TRUE(runUntil([ship] { return ship->bayState == 3; }, 10));
    ASSERT_TRUE(runUntil([ship] { return ship->bayState == 0; }, 10));
    EXPECT_EQ(ship->phase, 3);
    EXPECT_TRUE(airportClosed());

    Airplane* shooter = addPlane(900, 60, 0, "F-14");
    shotAt(ship, shooter, 5000);
    steps(1);
    EXPECT_EQ(Game::gameStatus, Game::STATUS_PLAYING);
    EXPECT_EQ(airport()->problems, 0);
    EXPECT_FALSE(airportClosed());
    plane->speed = speed;
    Airplane* next = addPlane(40, RED_LANDING_POINT.y - 80, 0);
    drag(next, {{80, RED_LANDING_POINT.y}, {RED_LANDING_POINT.x - 15, RED_LANDING_POINT.y}});
    EXPECT_EQ(next->landingRunway, game->getRunwayWithId(1));
}

TEST_F(GameAliensTest, a_launch_of_none_opens_and_closes_the_doors_without_a_fighter)
{
    start();
    AlienMothership* ship = shapedMothership(Vec2(480, 320));
    ASSERT_NE(ship, nullptr);
    ship->setTarget(nullptr);
    ship->launchFightersProbability = {0};
    ship->launchTimer = 0.01f;
    const size_t enemies = aliens->enemyPlanes.size();
    ASSERT_TRUE(runUntil([ship] { return ship->bayState == 2; }, 10));
    EXPECT_TRUE(ship->door->isVisible());
    ASSERT_TRUE(runUntil([ship] { return ship->bayState == 4; }, 5));
    EXPECT_EQ(ship->doorOpening, 1.0f);
    ASSERT_TRUE(runUntil([ship] { return ship->bayState == 0; }, 5));
    EXPECT_EQ(ship->doorOpening, 0.0f);
    EXPECT_FALSE(ship->door->isVisible());
    EXPECT_EQ(aliens->enemyPlanes.size(), enemies);
    EXPECT_EQ(ship->movementState, 0); // accelerating again
}

TEST_F(GameAliensTest, near_the_top_right_corner_the_hangar_turns_into_the_screen)
{
    start();
    const engine::Size visible = director->getVisibleSize();
    AlienMothership* ship = shapedMothership(Vec2(visible.width - 100, visible.height - 100));
    ASSERT_NE(ship, nullptr);
    ship->setTarget(nullptr);
    ship->diskSpeed = 0;
    ship->diskStep = 0;
    ship->base->setRotation(0);
    ship->launchTimer = 0.01f;
    ASSERT_TRUE(runUntil([ship] { return ship->bayState == 2; }, 10));
    EXPECT_EQ(ship->base->getRotation(), 144.0f);
}

TEST_F(GameAliensTest, a_fighter_leaves_the_bay_flies_straight_and_closes_its_exit_to_traffic)
{
    start();
    AlienMothership* ship = shapedMothership(Vec2(480, 320));
    ASSERT_NE(ship, nullptr);
    ship->setTarget(nullptr);
    ship->launchTimer = 0.01f;
    const size_t enemies = aliens->enemyPlanes.size();
    ASSERT_TRUE(runUntil([&] { return aliens->enemyPlanes.size() == enemies + 1; }, 10));
    auto* fighter = dynamic_cast<AlienFighter*>(aliens->enemyPlanes.back().get());
    ASSERT_NE(fighter, nullptr);
    EXPECT_EQ(fighter->definitionId, "alien-viper");
    EXPECT_EQ(fighter->player, ENEMY);
    EXPECT_TRUE(fighter->hasWeapons);
    EXPECT_FALSE(fighter->showsWarning);
    EXPECT_TRUE(fighter->raisesWarning);
    EXPECT_EQ(fighter->getParent(), aliens->aircraftLayer);
    const long id = fighter->objectId;
    const auto exits = [&] {
        size_t count = 0;
        for (const GameController::InvalidIncomingPosition& exit : aliens->controller->invalidPositions)
            if (exit.objectId == id) ++count;
        return count;
    };
    EXPECT_EQ(exits(), 1u);
    // Out of the screen it is gone, and so is its exit.
    ASSERT_TRUE(runUntil([&] { return aliens->findObjectWithId(id) == nullptr; }, 60));
    EXPECT_EQ(exits(), 0u);
}

TEST_F(GameAliensTest, ten_alien_fighters_shot_down_earn_alien_hunter)
{
    start();
    Achievements* achievements = Achievements::getInstance();
    ASSERT_FALSE(achievements->isDone(Achievements::ALIEN_HUNTER));
    AlienMothership* ship = shapedMothership(Vec2(480, 320));
    ASSERT_NE(ship, nullptr);
    ship->setTarget(nullptr);
    ship->launchFightersProbability = {10};
    ship->launchTimer = 0.01f;
    Airplane* shooter = addPlane(60, 600, 0, "F-14");
    int shot = 0;
    for (int i = 0; i < 600 && shot < 10; ++i) {
        steps(1, 0.1f);
        for (const RefPtr<GameObject>& enemy : std::vector<RefPtr<GameObject>>(aliens->enemyPlanes)) {
            if (!dynamic_cast<AlienFighter*>(enemy.get()) || !enemy->alive) continue;
            EXPECT_FALSE(achievements->isDone(Achievements::ALIEN_HUNTER));
            shotAt(enemy.get(), shooter, 500);
            ++shot;
        }
    }
    steps(1);
    EXPECT_EQ(shot, 10);
    EXPECT_EQ(aliens->getStatistics()->getEnemyPlanesShutDown(), 10);
    EXPECT_TRUE(achievements->isDone(Achievements::ALIEN_HUNTER));
    EXPECT_EQ(aliens->getExtraCounter(), "\xe2\x88\x91:10 \xe2\x88\x8f:0");
}

} // namespace
