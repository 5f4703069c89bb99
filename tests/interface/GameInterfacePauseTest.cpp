/*
 * Exercises the pause overlay both alone on a scene and as the game puts it there. Alone, it is
 * checked for its layout and for its sound and music switches, whose presses must reach the sound
 * settings, the stored keys and the event reports together. Through the game, pausing creates the
 * overlay and dims the icons, and the two choices either resume play or leave for the level
 * selection. Buttons are pressed by simulated taps, so they have to be visible and in place.
 */
#include "interface/GameInterfacePause.h"

#include "InterfaceFixture.h"
#include "app/AppSound.h"
#include "app/StoredKeys.h"
#include "engine/render/Label.h"
#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/MenuItemSprite.h"
#include "interface/GameInterface.h"
#include "interface/GameScore.h"

#include <gtest/gtest.h>

namespace {

class GameInterfacePauseTest : public test::InterfaceFixture {
protected:
    void SetUp() override
    {
        InterfaceFixture::SetUp();
        addGame();
        // Sound and music settings sit in one shared object, so both are switched on here to give
        // tests the same start whatever ran before.
        AppSound::getInstance()->setSound(true);
        AppSound::getInstance()->setMusic(true);
    }

    void TearDown() override
    {
        // Dropped before the base tear-down, so that the overlay does not outlive the scene
        // through this reference.
        overlay = nullptr;
        InterfaceFixture::TearDown();
    }

    void showOverlay()
    {
        overlay = GameInterfacePause::createGameInterfacePause();
        ASSERT_TRUE(overlay);
        scene->addChild(overlay);
    }

    // The middle of a node on the screen.
    static engine::Vec2 centreOf(const engine::Node* node)
    {
        // Half the content size is the middle in the node's own coordinates, so the result does
        // not depend on where the node's anchor is.
        engine::Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }

    engine::RefPtr<GameInterfacePause> overlay;
};

// A setting, its state before the press, and the event the press should report. The label and
// value describe the new state: a switch that was off reports "on" and 1.
struct SwitchCase {
    bool music; // the music switch, else the sound-effects switch
    bool onBefore;
    const char* action;
    const char* label;
    int value;
};

TEST_F(GameInterfacePauseTest,
       a_switch_shows_its_setting_and_pressing_it_turns_the_setting_over_and_stores_it)
{
    const SwitchCase cases[] = {
        {false, false, "SOUND_FX", "on", 1},
        {false, true, "SOUND_FX", "off", 0},
        {true, false, "MUSIC", "on", 1},
        {true, true, "MUSIC", "off", 0},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(std::string(c.action) + (c.onBefore ? " on" : " off"));
        AppSound* sound = AppSound::getInstance();
        // The previous case left its setting turned over, so both go back on before the one under
        // test gets its starting state.
        sound->setSound(true);
        sound->setMusic(true);
        if (c.music)
            sound->setMusic(c.onBefore);
        else
            sound->setSound(c.onBefore);
        // Drops the event of the previous case's press; without this the second case would find
        // two settings events instead of one.
        reports.clear();
        showOverlay();

        // Each setting has two buttons in the same place, of which just one shows. The visible one
        // tells the current state, and pressing it swaps the two.
        engine::MenuItemSprite* onButton = c.music ? overlay->musicOnButton : overlay->soundOnButton;
        engine::MenuItemSprite* offButton = c.music ? overlay->musicOffButton : overlay->soundOffButton;
        ASSERT_TRUE(onButton && offButton);
        EXPECT_EQ(onButton->isVisible(), c.onBefore);
        EXPECT_EQ(offButton->isVisible(), !c.onBefore);

        tapItem(c.onBefore ? onButton : offButton);
        bool now = c.music ? sound->getMusicStatus() : sound->getSoundStatus();
        const BoolKey& key = c.music ? StoredKeys::MUSIC_ON : StoredKeys::SOUND_ON;
        EXPECT_EQ(now, !c.onBefore);
        // The stored key is checked as well as the live setting, since the choice has to last
        // beyond this run.
        EXPECT_EQ(key.get(), !c.onBefore);
        EXPECT_EQ(onButton->isVisible(), !c.onBefore);
        EXPECT_EQ(offButton->isVisible(), c.onBefore);
        auto settings = events("SETTINGS");
        ASSERT_EQ(settings.size(), 1u);
        EXPECT_EQ(settings[0].action, c.action);
        EXPECT_EQ(settings[0].label, c.label);
        EXPECT_EQ(settings[0].value, c.value);
        // Showing the next overlay only replaces the reference; without this the old one would
        // stay on the scene beneath it.
        overlay->removeFromParent();
    }
}

TEST_F(GameInterfacePauseTest, the_panel_hangs_from_the_middle_of_the_screen)
{
    showOverlay();
    EXPECT_EQ(overlay->getPosition(), engine::Vec2(480, 320));
    EXPECT_EQ(overlay->title->getString(), text("game-interface", "paused"));
    // The title is placed by its anchor point, the buttons below by their middles. All the
    // expected values are screen positions: the title is 130 above the overlay's centre at (480,
    // 320), and the two choices are 140 below it.
    EXPECT_EQ(overlay->title->convertToWorldSpace(overlay->title->getAnchorPointInPoints()),
              engine::Vec2(480, 450));
    EXPECT_EQ(centreOf(overlay->menuLabel), engine::Vec2(280, 180));
    EXPECT_EQ(centreOf(overlay->resumeLabel), engine::Vec2(660, 180));
    EXPECT_EQ(centreOf(overlay->soundOnButton), engine::Vec2(300, 290));
    EXPECT_EQ(centreOf(overlay->soundOffButton), engine::Vec2(300, 290));
    EXPECT_EQ(centreOf(overlay->musicOnButton), engine::Vec2(660, 290));
    // A switch is as large as its picture.
    EXPECT_EQ(
        overlay->soundOnButton->getContentSize(),
        engine::Sprite::createWithSpriteFrameName(GameInterfacePause::SWITCH_ON_FRAME)->getContentSize());
}

TEST_F(GameInterfacePauseTest, pausing_dims_the_icons_and_resume_takes_the_overlay_away_and_restores_them)
{
    game->setupGame();
    game->pauseGame();
    ASSERT_EQ(Game::gameStatus, Game::STATUS_PAUSED);
    auto* shown = dynamic_cast<GameInterfacePause*>(game->pauseOverlay.get());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getParent(), scene.get());
    GameInterface* interface = game->gameInterface;
    // While paused, the pause icon stays fully opaque and turns into the play sign, because it
    // still takes taps; the score fades to 50.
    EXPECT_EQ(interface->pauseIcon->getString(), GameInterface::PLAY_GLYPH);
    EXPECT_EQ(interface->pauseIcon->getOpacity(), 255);
    EXPECT_EQ(interface->currentScore->mainLabel->getOpacity(), 50);

    // Resuming removes the overlay from the scene and from the game, so this extra reference is
    // needed to ask for its parent afterwards.
    engine::RefPtr<GameInterfacePause> keep(shown);
    tapItem(shown->resumeLabel);
    EXPECT_EQ(Game::gameStatus, Game::STATUS_PLAYING);
    EXPECT_EQ(keep->getParent(), nullptr);
    EXPECT_EQ(game->pauseOverlay, nullptr);
    EXPECT_EQ(interface->pauseIcon->getString(), GameInterface::PAUSE_GLYPH);
    EXPECT_EQ(interface->currentScore->mainLabel->getOpacity(), 255);
    EXPECT_EQ(playedEffects().back(), "sounds/btn-press.ogg");
}

TEST_F(GameInterfacePauseTest, the_menu_choice_leaves_the_paused_game)
{
    game->setupGame();
    game->pauseGame();
    auto* shown = dynamic_cast<GameInterfacePause*>(game->pauseOverlay.get());
    ASSERT_NE(shown, nullptr);
    tapItem(shown->menuLabel);
    auto left = events("GAME");
    ASSERT_FALSE(left.empty());
    // Other game events may come before it, so only the last one is compared.
    EXPECT_EQ(left.back().action, "PAUSE_AND_EXIT");
    // The fade to the level selection runs on the scene.
    EXPECT_EQ(scene->getNumberOfRunningActions(), 1u);
}

} // namespace
