#include "engine/scene/Director.h"
#include "game/GameSceneFixture.h"
#include "objects/Airport.h"
#include "objects/Runway.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using engine::Vec2;

namespace {

// Level 1 as it ships (the built content's levels/harbour), played through fingers on the
// headless director: aircraft come in on the schedule, the player routes each one to the
// runway of its colour as it arrives, two land, and then the player steers two into each
// other.
class GameEndToEndTest : public test::GameSceneFixture {
protected:
    static constexpr float SECONDS_PER_STEP = 1.0f / 60;

    void SetUp() override
    {
        GameSceneFixture::SetUp();
        std::optional<LevelRecord> level = LevelCatalogue::findLevel(1);
        ASSERT_TRUE(level);
        ASSERT_EQ(level->folder, "harbour");
        ASSERT_TRUE(level->active);
        // Traffic that the simple routing below brings in twice before the crash it sets up.
        engine::Random::seed(3);
        play(*level);
    }

    // The way in to the aircraft's runway: planes come onto the red runway from the west,
    // helicopters straight to the pad.
    void route(Airplane* plane)
    {
        Runway* runway = game->getRunwayWithId(plane->runwayId);
        ASSERT_NE(runway, nullptr) << plane->definitionId;
        Vec2 landing = runway->getAbsolutePosition();
        if (plane->type == OBJ_HELICOPTER)
            drag(plane, {landing});
        else
            drag(plane, {{landing.x - 120, landing.y - 60}, {landing.x - 60, landing.y}, landing});
    }

    // One frame; aircraft that have been in for a second get their route.
    void frame()
    {
        steps(1);
        ++frames;
        for (const engine::RefPtr<GameObject>& object : game->aircraft) {
            if (!arrivals.count(object->objectId)) arrivals[object->objectId] = frames;
            auto* plane = dynamic_cast<Airplane*>(object.get());
            if (routing && plane && plane->state == GameObject::STATE_FLYING && plane->landingSequence == 0 &&
                frames - arrivals[object->objectId] >= 60 && !routed.count(object->objectId)) {
                routed[object->objectId] = true;
                route(plane);
            }
        }
    }

    // The aircraft in plain flight, well inside the screen.
    std::vector<Airplane*> flyingOnScreen() const
    {
        std::vector<Airplane*> found;
        for (const engine::RefPtr<GameObject>& object : game->aircraft) {
            auto* plane = dynamic_cast<Airplane*>(object.get());
            Vec2 p = object->getPosition();
            bool inside = p.x > 60 && p.x < 900 && p.y > 60 && p.y < 580;
            if (plane && plane->state == GameObject::STATE_FLYING && inside) found.push_back(plane);
        }
        return found;
    }

    int frames = 0;
    bool routing = true;
    std::map<long, int> arrivals; // objectId -> frame it was first seen
    std::map<long, bool> routed;
};

TEST_F(GameEndToEndTest, a_classic_game_plays_from_the_first_arrival_to_the_crash)
{
    // The first aircraft is announced 0.8 s in and shows 2 s later, on the map within 3 s;
    // then the opening step brings one every 8 s, each announced 2 s ahead at the edge.
    while (game->aircraft.empty() && frames < 60 * 30)
        frame();
    ASSERT_EQ(game->aircraft.size(), 1u);
    EXPECT_NEAR(frames * SECONDS_PER_STEP, 2.8, 0.05);
    EXPECT_EQ(game->getStatistics()->getPlanesFlying(), 1);

    while (arrivals.size() < 2 && frames < 60 * 30)
        frame();
    ASSERT_EQ(arrivals.size(), 2u);
    EXPECT_NEAR(frames * SECONDS_PER_STEP, 10.8, 0.05);

    // The player routes every aircraft as it comes; two land.
    while (game->getStatistics()->getPlanesLanded() < 2 && Game::gameStatus == Game::STATUS_PLAYING &&
           frames < 60 * 120)
        frame();
    ASSERT_EQ(Game::gameStatus, Game::STATUS_PLAYING);
    EXPECT_EQ(game->getStatistics()->getPlanesLanded(), 2);

    // Then the two nearest flying aircraft are sent at each other.
    routing = false;
    Airplane* a = nullptr;
    Airplane* b = nullptr;
    while (!a && frames < 60 * 180) {
        frame();
        float nearest = 300;
        for (Airplane* p : flyingOnScreen())
            for (Airplane* q : flyingOnScreen()) {
                if (p == q) continue;
                Vec2 d = p->getPosition() - q->getPosition();
                float distance = std::sqrt(d.x * d.x + d.y * d.y);
                if (distance < nearest) {
                    nearest = distance;
                    a = p;
                    b = q;
                }
            }
    }
    ASSERT_TRUE(a && b);
    Vec2 pa = a->getPosition(), pb = b->getPosition();
    drag(a, {pb});
    drag(b, {pa});

    int crashFrame = 0;
    while (Game::gameStatus == Game::STATUS_PLAYING && frames < 60 * 240) {
        frame();
        crashFrame = frames;
    }
    ASSERT_EQ(Game::gameStatus, Game::STATUS_CRASHED);
    EXPECT_TRUE(a->state == GameObject::STATE_CRASHED || b->state == GameObject::STATE_CRASHED);
    EXPECT_EQ(game->getStatistics()->getPlanesLanded(), 2);
    ASSERT_EQ(events("GAME_OVER").size(), 1u);
    EXPECT_EQ(events("GAME_OVER")[0].label, "harbour");
    EXPECT_EQ(events("GAME_OVER")[0].value, 2);

    while (Game::gameStatus == Game::STATUS_CRASHED && frames < crashFrame + 60 * 10)
        frame();
    EXPECT_EQ(Game::gameStatus, Game::STATUS_GAME_OVER);
    EXPECT_NEAR((frames - crashFrame) * SECONDS_PER_STEP, 3.0, 0.02);
    EXPECT_TRUE(director->isPaused());
}

} // namespace
