/*
 * Checks the control that switches the game between normal, double and locked double speed.
 * click() is given the game time, compares it with the previous tap and writes the resulting speed
 * to static factors of Game; the tests read those along with the corner glyphs and the pictures
 * flashed in the middle. The factors are shared by all tests, so SetUp() sets the level's factor
 * before creating the control, and InterfaceFixture restores them afterwards.
 */
#include "interface/GameSpeedControl.h"

#include "InterfaceFixture.h"
#include "engine/render/Label.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class GameSpeedControlTest : public test::InterfaceFixture {
protected:
    // With a factor other than 1 the aircraft's speed differs from the game's: at double speed it
    // is 2.0 * 1.5 = 3.0. These values are exact in a double, so they can be compared with
    // EXPECT_EQ.
    static constexpr double LEVEL_FACTOR = 1.5;

    void SetUp() override
    {
        InterfaceFixture::SetUp();
        Game::LEVEL_SPEED_FAKTOR = LEVEL_FACTOR;
        Game::PLANES_SPEED_FAKTOR = LEVEL_FACTOR;
        control = GameSpeedControl::createGameSpeedControl();
        ASSERT_TRUE(control);
        scene->addChild(control);
    }

    void TearDown() override
    {
        control = nullptr;
        InterfaceFixture::TearDown();
    }

    // The aircraft always move at the level's speed times the game's.
    void expectSpeed(int state, double gameSpeed)
    {
        EXPECT_EQ(control->state, state);
        EXPECT_EQ(Game::GAME_SPEED_FAKTOR, gameSpeed);
        EXPECT_EQ(Game::PLANES_SPEED_FAKTOR, gameSpeed * LEVEL_FACTOR);
        EXPECT_EQ(control->lockGlyph->isVisible(), state == GameSpeedControl::SPEED_FAST_LOCKED);
        EXPECT_EQ(control->fastGlyph->isVisible(), state == GameSpeedControl::SPEED_FAST);
        // The base glyph shows in every state; the other two only add a mark for fast or locked.
        EXPECT_TRUE(control->baseGlyph->isVisible());
    }

    engine::RefPtr<GameSpeedControl> control;
};

struct TapCase {
    std::vector<float> times; // game seconds of the taps
    int state;
    double gameSpeed;
};

TEST_F(GameSpeedControlTest, a_tap_toggles_double_speed_and_a_second_tap_within_0_3_s_locks_it)
{
    // Gaps of 0.29 s lock and gaps of 0.31 s do not. With taps at 1.0, 2.0 and 2.2 the speed goes
    // fast, normal, then locked, since the last gap is 0.2 s. A later single tap releases the
    // lock.
    const TapCase cases[] = {
        {{1.0f}, GameSpeedControl::SPEED_FAST, 2.0},
        {{1.0f, 2.0f}, GameSpeedControl::SPEED_NORMAL, 1.0},
        {{1.0f, 1.29f}, GameSpeedControl::SPEED_FAST_LOCKED, 2.0},
        {{1.0f, 1.31f}, GameSpeedControl::SPEED_NORMAL, 1.0},
        // From double speed the first tap of the pair goes through normal speed.
        {{1.0f, 2.0f, 2.2f}, GameSpeedControl::SPEED_FAST_LOCKED, 2.0},
        {{1.0f, 1.29f, 2.0f}, GameSpeedControl::SPEED_NORMAL, 1.0},
        // The first tap of a game is compared with the start of the game.
        {{0.2f}, GameSpeedControl::SPEED_FAST_LOCKED, 2.0},
        {{0.3f}, GameSpeedControl::SPEED_FAST, 2.0},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.times));
        // Also sets the last tap back to 0; otherwise a case's first tap would be compared with
        // the last one of the case before.
        control->reset(false);
        for (float t : c.times)
            control->click(t);
        expectSpeed(c.state, c.gameSpeed);
    }
}

TEST_F(GameSpeedControlTest, a_collision_warning_drops_unlocked_double_speed_only)
{
    control->click(1.0f);
    control->warningTrigger();
    expectSpeed(GameSpeedControl::SPEED_NORMAL, 1.0);
    EXPECT_TRUE(control->playImage->isVisible());
    EXPECT_EQ(control->playImage->getOpacity(), 90);

    // 2 s after the first tap, so this starts a new pair, and the tap 0.1 s later locks the speed.
    control->click(3.0f);
    control->click(3.1f);
    control->warningTrigger();
    expectSpeed(GameSpeedControl::SPEED_FAST_LOCKED, 2.0);

    // At normal speed there is nothing to drop, so the warning must leave the state as it is.
    control->reset(false);
    control->warningTrigger();
    expectSpeed(GameSpeedControl::SPEED_NORMAL, 1.0);
}

TEST_F(GameSpeedControlTest, a_change_flashes_the_picture_of_the_new_speed_in_the_middle_and_fades_it_in_1_s)
{
    control->click(1.0f);
    EXPECT_TRUE(control->fastForwardImage->isVisible());
    EXPECT_TRUE(control->warningImage->isVisible());
    EXPECT_FALSE(control->lockImage->isVisible());
    EXPECT_FALSE(control->playImage->isVisible());
    EXPECT_EQ(control->fastForwardImage->getOpacity(), 90);
    // 30 steps land in the middle of the fade; the 31 that follow bring the total to 61, just past
    // its end.
    steps(30);
    EXPECT_GT(control->fastForwardImage->getOpacity(), 0);
    EXPECT_LT(control->fastForwardImage->getOpacity(), 90);
    steps(31);
    EXPECT_EQ(control->fastForwardImage->getOpacity(), 0);

    // The game time is passed in by hand and does not follow the steps: the control sees a gap of
    // 0.1 s and locks.
    control->click(1.1f);
    EXPECT_TRUE(control->lockImage->isVisible());
    EXPECT_FALSE(control->warningImage->isVisible());
    EXPECT_EQ(control->lockImage->getOpacity(), 90);

    // The pictures sit in the middle of the screen; the marks a little left of the arrow.
    engine::Vec2 middle = control->indicator->convertToWorldSpace({0, 0});
    EXPECT_EQ(middle, engine::Vec2(480, 320));
    EXPECT_EQ(control->lockImage->getPositionX(), -20);
}

TEST_F(GameSpeedControlTest, a_reset_without_animation_returns_to_normal_speed_and_restarts_the_tap_clock)
{
    control->click(1.0f);
    steps(61);
    control->reset(false);
    expectSpeed(GameSpeedControl::SPEED_NORMAL, 1.0);
    EXPECT_EQ(control->lastClickTime, 0);
    // A reset without animation does not flash the play picture, unlike the drop to normal speed
    // after a warning.
    EXPECT_FALSE(control->playImage->isVisible());
    EXPECT_EQ(control->fastForwardImage->getOpacity(), 0);
}

TEST_F(GameSpeedControlTest, the_control_is_the_bottom_left_corner_and_its_glyphs_dim)
{
    // The same area that the interface's hit test uses: (149, 99) is inside and (151, 50) is not.
    EXPECT_EQ(control->getBoundingBox(), engine::Rect(0, 0, 150, 100));
    control->displayIcons(false);
    // The hidden marks are dimmed as well, so one that appears later already has the right
    // opacity.
    for (engine::Label* glyph : {control->baseGlyph, control->fastGlyph, control->lockGlyph})
        EXPECT_EQ(glyph->getOpacity(), 50);
    control->displayIcons(true);
    for (engine::Label* glyph : {control->baseGlyph, control->fastGlyph, control->lockGlyph})
        EXPECT_EQ(glyph->getOpacity(), 255);
}

} // namespace
