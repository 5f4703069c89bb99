#include "interface/GameInterface.h"

#include "InterfaceFixture.h"
#include "engine/render/Label.h"
#include "interface/GameScore.h"
#include "interface/GameSpeedControl.h"

#include <gtest/gtest.h>

namespace {

class GameInterfaceTest : public test::InterfaceFixture {
protected:
    void SetUp() override
    {
        InterfaceFixture::SetUp();
        addGame();
        interface = game->gameInterface;
        // A fatal failure in SetUp() keeps the test body from running, so the tests can use the
        // pointer unchecked.
        ASSERT_NE(interface, nullptr);
    }

    // The pause icon has an opacity of its own because the play glyph shows at 255 while the
    // scores and the speed control stay at 50.
    void expectIcons(const char* glyph, uint8_t pauseOpacity, uint8_t otherOpacity)
    {
        EXPECT_EQ(interface->pauseIcon->getString(), glyph);
        EXPECT_EQ(interface->pauseIcon->getOpacity(), pauseOpacity);
        EXPECT_EQ(interface->currentScore->mainLabel->getOpacity(), otherOpacity);
        EXPECT_EQ(interface->topScore->mainLabel->getOpacity(), otherOpacity);
        EXPECT_EQ(interface->speedControl->baseGlyph->getOpacity(), otherOpacity);
    }

    GameInterface* interface = nullptr;
};

struct HitCase {
    engine::Vec2 point;
    bool inSpeedControl;
    bool inPause;
};

TEST_F(GameInterfaceTest, the_speed_control_and_the_pause_button_are_the_two_bottom_corners)
{
    // The points lie just beside the edges: x 149 is in and 151 out on the left, 811 in and 809
    // out on the right, which is 150 wide from either side of the 960 view.
    const HitCase cases[] = {
        {{10, 10}, true, false},   {{149, 99}, true, false},   {{151, 50}, false, false},
        {{950, 10}, false, true},  {{811, 99}, false, true},   {{950, 101}, false, false},
        {{809, 50}, false, false}, {{480, 320}, false, false},
    };
    for (const HitCase& c : cases) {
        EXPECT_EQ(interface->clickInSpeedControl(c.point), c.inSpeedControl)
            << c.point.x << ", " << c.point.y;
        EXPECT_EQ(interface->clickInPause(c.point), c.inPause) << c.point.x << ", " << c.point.y;
    }
}

TEST_F(GameInterfaceTest, hidden_icons_are_dimmed_and_the_play_glyph_shows_at_full_opacity)
{
    expectIcons(GameInterface::PAUSE_GLYPH, 255, 255);
    interface->displayGameIcons(false);
    expectIcons(GameInterface::PAUSE_GLYPH, 50, 50);
    interface->showPlayIcon();
    expectIcons(GameInterface::PLAY_GLYPH, 255, 50);
    // Showing the icons again also turns the play glyph back into the pause glyph.
    interface->displayGameIcons(true);
    expectIcons(GameInterface::PAUSE_GLYPH, 255, 255);
}

TEST_F(GameInterfaceTest, the_landed_count_and_the_extra_counters_go_to_the_current_score)
{
    interface->updatePlanesLanded(6);
    // The landed count is the first counter and the two extras follow it, hence 6, 2, 3.
    interface->updateExtraCounter(2, 3);
    EXPECT_EQ(interface->currentScore->counters, (std::vector<long>{6, 2, 3}));
    EXPECT_EQ(interface->topScore->counters, (std::vector<long>{0, 0, 0}));
    interface->reset();
    EXPECT_EQ(interface->currentScore->counters, (std::vector<long>{0, 0, 0}));
}

TEST_F(GameInterfaceTest, a_tap_on_the_speed_control_in_play_reaches_it_with_the_game_time)
{
    game->setupGame();
    ASSERT_EQ(Game::gameStatus, Game::STATUS_PLAYING);
    // At 5 s the tap is far from the start of the game; one within 0.3 s of it would lock the
    // speed instead.
    game->total = 5.0;
    tap({60, 50});
    EXPECT_EQ(interface->speedControl->state, GameSpeedControl::SPEED_FAST);
    EXPECT_EQ(interface->speedControl->lastClickTime, 5.0f);
    EXPECT_EQ(interface->speedTouchId, -1);

    // A finger that leaves the control before it lifts changes nothing.
    game->total = 7.0;
    // This is 2 s after the first tap, so a tap that counted would have returned the control to
    // normal speed. Staying fast shows that it was ignored.
    director->getEventDispatcher()->dispatchTouchBegan(2, {60, 50});
    director->getEventDispatcher()->dispatchTouchEnded(2, {400, 300});
    EXPECT_EQ(interface->speedControl->state, GameSpeedControl::SPEED_FAST);

    interface->warningTrigger();
    EXPECT_EQ(interface->speedControl->state, GameSpeedControl::SPEED_NORMAL);
}

} // namespace
