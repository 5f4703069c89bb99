// A session recorded from a headless platform (touches, keys, the background and frame
// times of every length) played into a fresh one: the app hears the same, runs the same
// steps, and nothing from outside gets in meanwhile.

#include "engine/platform/ReplayPlayer.h"
#include "engine/platform/ReplayRecorder.h"

#include "RecordingApp.h"

#include "engine/platform/HeadlessPlatform.h"
#include "engine/scene/Director.h"
#include "support/DirectorFixture.h"

#include <gtest/gtest.h>

using engine::HeadlessPlatform;
using engine::KeyCode;
using engine::Platform;
using engine::ReplayLog;
using engine::Vec2;
using wexmoor::test::RecordingApp;

namespace {

Platform::Config logicOnly()
{
    Platform::Config config;
    config.width = 960;
    config.height = 640;
    config.graphics = false;
    return config;
}

std::string heardText(const RecordingApp& app)
{
    std::string text;
    for (const RecordingApp::Heard& h : app.heard)
        text += h.what + " " + std::to_string(h.id) + " " + std::to_string(h.location.x) + "," +
                std::to_string(h.location.y) + " " + std::to_string(int(h.key)) + "\n";
    return text;
}

class ReplayPlayerTest : public test::DirectorFixture {};

} // namespace

TEST_F(ReplayPlayerTest, plays_back_what_was_recorded_frame_for_frame)
{
    ReplayLog recorded;
    std::string heardFirst;
    uint64_t stepsFirst = 0;
    {
        RecordingApp app;
        HeadlessPlatform platform(app, logicOnly());
        engine::ReplayRecorder recorder;
        recorder.attach(platform);
        ASSERT_TRUE(platform.launch());
        platform.frame(1.0 / 60);
        platform.touchBegan(3, Vec2(100, 200));
        platform.frame(0.031);
        // Handed over by a hook, as the bot does.
        platform.addFrameStartHook([](Platform& p) {
            if (p.getFrameCount() == 3) p.touchMoved(3, Vec2(120.5f, 210.25f));
        });
        platform.frame(0.2);
        platform.touchEnded(3, Vec2(130, 220));
        platform.keyTap(KeyCode::KEY_BACK);
        platform.enterBackground();
        recorder.noteClock(1000);
        platform.frame(1.0 / 60); // no steps: the app stopped its animation
        platform.enterForeground();
        recorder.noteClock(1042);
        platform.frame(1.0 / 60);
        platform.frame(1.0 / 60);
        platform.touchBegan(4, Vec2(1, 2)); // after the last frame
        recorded = recorder.finish();
        heardFirst = heardText(app);
        stepsFirst = director->getTotalSteps();
    }
    ASSERT_EQ(recorded.frameCount(), 6u);
    ASSERT_EQ(recorded.after.size(), 1u);

    resetDirector();
    RecordingApp app;
    HeadlessPlatform platform(app, logicOnly());
    engine::ReplayPlayer player(recorded);
    player.attach(platform);
    ASSERT_TRUE(platform.launch());
    // The window's own input is shut out.
    platform.touchBegan(9, Vec2(5, 5));
    EXPECT_EQ(platform.run(0), 0);
    EXPECT_TRUE(player.isFinished());
    EXPECT_EQ(platform.getFrameCount(), 6u);
    EXPECT_EQ(director->getTotalSteps(), stepsFirst);
    EXPECT_EQ(heardText(app), heardFirst);
    EXPECT_EQ(player.nextClock(), 1000);
    EXPECT_EQ(player.nextClock(), 1042);
    EXPECT_FALSE(player.clockOverrun());
    EXPECT_EQ(player.nextClock(), 1042);
    EXPECT_TRUE(player.clockOverrun());
}

TEST_F(ReplayPlayerTest, an_empty_recording_ends_at_once_without_game_time)
{
    RecordingApp app;
    HeadlessPlatform platform(app, logicOnly());
    engine::ReplayPlayer player{ReplayLog()};
    player.attach(platform);
    ASSERT_TRUE(platform.launch());
    EXPECT_EQ(platform.run(0), 0);
    EXPECT_EQ(platform.getFrameCount(), 1u);
    EXPECT_EQ(director->getTotalSteps(), 0u);
}
