#include "interface/FirstTimeTutorial.h"

#include "InterfaceFixture.h"
#include "OverlayLookup.h"
#include "app/StoredKeys.h"
#include "data/LevelCatalogue.h"
#include "engine/render/Label.h"
#include "engine/scene/ColorLayer.h"

#include <gtest/gtest.h>

namespace {

using test::findChild;

class FirstTimeTutorialTest : public test::InterfaceFixture {
protected:
    void TearDown() override
    {
        // Let go before the base tear-down; the member would otherwise keep the tutorial alive
        // until the fixture itself is destroyed.
        tutorial = nullptr;
        InterfaceFixture::TearDown();
    }

    // The tutorial over a stand-in game, as the playing scene puts it there.
    void showOverStandIn()
    {
        addGame();
        tutorial = FirstTimeTutorial::createFirstTimeTutorial();
        ASSERT_TRUE(tutorial);
        game->addChild(tutorial);
    }

    // A real playing scene of the first level.
    Game* openFirstLevel()
    {
        LevelRecord data;
        data.levelNumber = 1;
        data.level = LevelCatalogue::levelForNumber(1);
        data.folder = "harbour";
        data.name = "harbour";
        data.active = true;
        levelScene = Game::createScene(data);
        EXPECT_TRUE(levelScene);
        if (!levelScene) return nullptr;
        director->replaceScene(levelScene);
        steps(1);
        return AppData::getInstance()->currentGame;
    }

    // This reference keeps the tutorial alive after it leaves its parent, so its missing parent
    // and final panel position can still be read.
    engine::RefPtr<FirstTimeTutorial> tutorial;
    engine::RefPtr<engine::Scene> levelScene;
};

TEST_F(FirstTimeTutorialTest, the_game_waits_for_a_lifted_finger_and_the_flag_clears_when_the_slide_is_over)
{
    ASSERT_TRUE(FirstTimeTutorial::isDue());
    showOverStandIn();
    engine::EventDispatcher* dispatcher = director->getEventDispatcher();
    dispatcher->dispatchTouchBegan(1, {480, 320});
    // Holding the finger down for 30 frames must not start the game; only the lift does.
    steps(30);
    EXPECT_EQ(game->starts, 0);

    dispatcher->dispatchTouchEnded(1, {480, 320});
    EXPECT_EQ(game->starts, 1);
    // With the listener gone, the second tap cannot start the game again while the slide is still
    // running.
    EXPECT_EQ(tutorial->touchListener, nullptr);
    tap({100, 100}, 2);
    EXPECT_EQ(game->starts, 1);

    // An app closed during the slide shows the tutorial again.
    steps(30);
    EXPECT_TRUE(FirstTimeTutorial::isDue());
    EXPECT_EQ(tutorial->getParent(), game.get());
    EXPECT_LT(tutorial->dimmer->getOpacity(), 125);

    // That makes 62 frames since the lift, enough for the slide to finish, remove the overlay and
    // clear the flag.
    steps(32);
    EXPECT_FALSE(FirstTimeTutorial::isDue());
    EXPECT_FALSE(StoredKeys::SHOW_FIRST_TIME_TUTORIAL.get());
    EXPECT_EQ(tutorial->getParent(), nullptr);
    // The panel went off the right edge: by its own x and the screen's width.
    EXPECT_FLOAT_EQ(tutorial->panel->getPositionX(), 480 + 480 + 960);
}

TEST_F(FirstTimeTutorialTest, the_overlay_dims_the_whole_screen_under_the_panel)
{
    showOverStandIn();
    EXPECT_EQ(tutorial->dimmer->getContentSize(), engine::Size(960, 640));
    EXPECT_EQ(tutorial->dimmer->getColor(), engine::Color3B::BLACK);
    EXPECT_EQ(tutorial->dimmer->getOpacity(), 125);
    EXPECT_EQ(tutorial->panel->getPosition(), engine::Vec2(480, 300));
    // Two cards with their captions, the heading and the line that says how to start.
    EXPECT_EQ(tutorial->panel->getChildren().size(), 6u);
    // The heading stands over the middle, the cards either side of it.
    int labels = 0;
    for (const auto& child : tutorial->panel->getChildren()) {
        if (dynamic_cast<engine::Label*>(child.get()) && child->getPositionY() > 0) {
            EXPECT_FLOAT_EQ(child->getPositionX(), 0);
            ++labels;
        }
    }
    EXPECT_EQ(labels, 1);
}

TEST_F(FirstTimeTutorialTest, only_the_first_level_ever_opened_shows_it)
{
    AppData::getInstance()->loadData();
    Game* first = openFirstLevel();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(findChild<FirstTimeTutorial>(first), nullptr);
    EXPECT_EQ(Game::gameStatus, Game::STATUS_IDLE);

    tap({480, 320});
    EXPECT_EQ(Game::gameStatus, Game::STATUS_PLAYING);
    // Longer than the slide, so the flag is cleared before the level is opened again.
    steps(70);
    EXPECT_EQ(findChild<FirstTimeTutorial>(first), nullptr);

    // The status is shared by all games. Setting it back to idle makes sure that the playing
    // status below comes from the second scene starting by itself, not from the first game.
    Game::gameStatus = Game::STATUS_IDLE;
    Game* second = openFirstLevel();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(findChild<FirstTimeTutorial>(second), nullptr);
    EXPECT_EQ(Game::gameStatus, Game::STATUS_PLAYING);
}

} // namespace
