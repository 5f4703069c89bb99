#include "progress/Achievements.h"

#include "app/AppData.h"
#include "app/StoredKeys.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "objects/Airplane.h"
#include "objects/Rotor.h"
#include "progress/ProgressFixture.h"
#include "support/RecordingGame.h"

#include <gtest/gtest.h>

namespace {

// The one test in this program that uses the process-wide achievements (which, like the
// app's, keep what they earned for the life of the process): a real aircraft reports its
// flight time every 15 s to the running game, which hands it to the achievements as the
// playing scene does, and an F-18 of the combat level earns hornet_patrol from the report
// that finds it 180 s in the air.
class ReportingGame : public test::RecordingGame {
public:
    using RecordingGame::RecordingGame;
    void aircraftTimeReport(GameObject* aircraft) override
    {
        Achievements::getInstance()->objTimeReport(aircraft);
    }
};

class AchievementsFlightTimeTest : public test::ProgressFixture {};

TEST_F(AchievementsFlightTimeTest, an_f18_reports_its_flight_time_in_combat)
{
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("sprites.plist");
    engine::RefPtr<engine::Scene> stage = engine::Scene::create();
    ReportingGame game(stage.get());
    AppData::getInstance()->loadData();
    GameObject::IncomingObjectData entry;
    entry.x = 480;
    entry.y = 320;
    entry.planeId = "F-18";
    entry.player = USER;
    engine::RefPtr<Airplane> plane = Airplane::createPlane(entry);
    ASSERT_TRUE(plane);
    ASSERT_TRUE(plane->timeReport);

    Achievements* awards = Achievements::getInstance();
    awards->setLevel(6);
    // The report at 165 s is too early; the one 15 s later is not. (A few steps more than
    // 15 s each: the steps add up in single precision.)
    plane->timeAlive = 150;
    for (int i = 0; i < 15 * 60 + 5; ++i)
        plane->update(1.f / 60);
    EXPECT_FALSE(awards->isDone(Achievements::HORNET_PATROL));
    for (int i = 0; i < 15 * 60; ++i)
        plane->update(1.f / 60);
    EXPECT_TRUE(awards->isDone(Achievements::HORNET_PATROL));
    EXPECT_TRUE(StoredKeys::achievement("hornet_patrol").get());
    EXPECT_EQ(reportsOf("hornet_patrol"), 1);
}

} // namespace
