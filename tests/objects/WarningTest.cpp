#include "objects/Warning.h"

#include "engine/render/Label.h"
#include "objects/TrafficFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::RefPtr;

class WarningTest : public test::TrafficFixture {
protected:
    RefPtr<Warning> announce(float delay)
    {
        RefPtr<Warning> warning = Warning::createWarning({OBJ_TORNADO, {300, 200}, delay});
        EXPECT_TRUE(warning);
        warnings->addChild(warning);
        return warning;
    }
};

// Without a delay the sign pulses at once: two swells to 1.2 in 3 s, a fade over 0.5 s, and
// the object on the first frame past 3.5 s of game time; at doubled game speed the same
// frames take half the real time.
TEST_F(WarningTest, without_a_delay_the_object_appears_after_three_and_a_half_seconds_of_game_time)
{
    for (double speed : {1.0, 2.0}) {
        SCOPED_TRACE(speed);
        Game::GAME_SPEED_FAKTOR = speed;
        game->objectsAdded.clear();
        RefPtr<Warning> warning = announce(0);
        EXPECT_EQ(warning->phase, Warning::PHASE_PULSING);
        EXPECT_EQ(warning->getPosition(), engine::Vec2(300, 200));
        ASSERT_NE(warning->label, nullptr);
        EXPECT_EQ(warning->label->getString(), "\xc6\x92");
        EXPECT_EQ(warning->label->getColor(), engine::Color3B(200, 75, 75));

        const float dt = 0.25f / float(speed);
        steps(3, dt); // 0.75 s: the top of the first swell
        EXPECT_NEAR(warning->getScale(), 1.2f, 1e-5);
        steps(3, dt); // 1.5 s: back down
        EXPECT_NEAR(warning->getScale(), 1.0f, 1e-5);
        steps(7, dt); // 3.25 s: past the pulse
        EXPECT_EQ(warning->phase, Warning::PHASE_FADING);
        EXPECT_EQ(warning->label->getOpacity(), 255);
        steps(1, dt); // 3.5 s: a quarter second of fading
        EXPECT_EQ(warning->label->getOpacity(), 127);
        EXPECT_TRUE(game->objectsAdded.empty());
        EXPECT_EQ(warning->getParent(), warnings.get());
        steps(1, dt); // 3.75 s
        ASSERT_EQ(game->objectsAdded.size(), 1u);
        EXPECT_EQ(game->objectsAdded[0].type, OBJ_TORNADO);
        EXPECT_EQ(game->objectsAdded[0].position, engine::Vec2(300, 200));
        EXPECT_EQ(warning->getParent(), nullptr);
    }
}

TEST_F(WarningTest, with_a_delay_the_sign_waits_unseen_then_runs_its_whole_course)
{
    RefPtr<Warning> warning = announce(2);
    EXPECT_EQ(warning->phase, Warning::PHASE_WAITING);
    EXPECT_EQ(warning->label, nullptr);
    steps(8, 0.25f); // 2 s: not past the delay
    EXPECT_EQ(warning->phase, Warning::PHASE_WAITING);
    steps(1, 0.25f);
    EXPECT_EQ(warning->phase, Warning::PHASE_PULSING);
    EXPECT_NE(warning->label, nullptr);
    EXPECT_EQ(warning->getPosition(), engine::Vec2(300, 200));
    steps(14, 0.25f); // 3.5 s of its own course
    EXPECT_TRUE(game->objectsAdded.empty());
    steps(1, 0.25f);
    EXPECT_EQ(game->objectsAdded.size(), 1u);
}

TEST_F(WarningTest, a_stopped_sign_brings_nothing)
{
    RefPtr<Warning> warning = announce(0);
    warning->stop();
    steps(30, 0.25f);
    EXPECT_TRUE(game->objectsAdded.empty());
    EXPECT_EQ(warning->getParent(), warnings.get());
    warning->remove();
    EXPECT_EQ(warning->getParent(), nullptr);
}

} // namespace
