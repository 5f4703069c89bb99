#include "game/GameSceneFixture.h"
#include "interface/GameInterface.h"
#include "interface/GameScore.h"
#include "interface/GameSpeedControl.h"

#include <gtest/gtest.h>

using engine::Rect;
using engine::Vec2;

namespace {

// A window resized while a game runs: the game keeps its 960-unit layout, centred in the
// window, and what hangs on the screen's edges follows the new edges.
class GameResizeTest : public test::GameSceneFixture {
protected:
    static Rect worldBox(engine::Node* node)
    {
        const Rect box = node->getBoundingBox();
        engine::Node* parent = node->getParent();
        const Vec2 low = parent->convertToWorldSpace(box.origin);
        const Vec2 high = parent->convertToWorldSpace({box.getMaxX(), box.getMaxY()});
        return Rect(low.x, low.y, high.x - low.x, high.y - low.y);
    }

    // The controls sit in the view's corners, inside it.
    void expectControlsOnTheEdges(bool leftHanded)
    {
        const Rect view = director->getViewRect();
        GameInterface* controls = game->gameInterface;
        ASSERT_NE(controls, nullptr);
        const Rect pause = worldBox(controls->pauseButton);
        const Rect speed = worldBox(controls->speedControl);
        const Rect& left = leftHanded ? pause : speed;
        const Rect& right = leftHanded ? speed : pause;
        EXPECT_FLOAT_EQ(left.getMinX(), view.getMinX());
        EXPECT_FLOAT_EQ(right.getMaxX(), view.getMaxX());
        EXPECT_FLOAT_EQ(pause.getMinY(), 0);
        EXPECT_FLOAT_EQ(speed.getMinY(), 0);
        const Vec2 current =
            controls->currentScore->getParent()->convertToWorldSpace(controls->currentScore->getPosition());
        const Vec2 top =
            controls->topScore->getParent()->convertToWorldSpace(controls->topScore->getPosition());
        EXPECT_FLOAT_EQ(current.x, view.getMinX() + controls->currentScore->margin.width);
        EXPECT_FLOAT_EQ(top.x, view.getMaxX() - controls->topScore->margin.width);
        // The speed flash stays in the middle of the view.
        const Vec2 flash =
            controls->speedControl->convertToWorldSpace(controls->speedControl->indicator->getPosition());
        EXPECT_FLOAT_EQ(flash.x, view.getMidX());
    }
};

TEST_F(GameResizeTest, the_controls_follow_the_window_and_the_game_stays_centred)
{
    playFixture();
    Airplane* plane = addPlane(300, 200);
    ASSERT_NE(plane, nullptr);
    expectControlsOnTheEdges(false);

    const struct {
        engine::Size frame;
        float viewWidth;
    } windows[] = {
        {{2400, 960}, 1600}, // wide: 320 more units on either side
        {{640, 640}, 640},   // square: 160 fewer on either side
        {{1280, 640}, 1280},
    };
    for (const auto& window : windows) {
        SCOPED_TRACE(window.viewWidth);
        director->resizeFrame(window.frame);
        const Rect view = director->getViewRect();
        EXPECT_FLOAT_EQ(view.size.width, window.viewWidth);
        EXPECT_FLOAT_EQ(view.size.height, 640);
        EXPECT_FLOAT_EQ(view.getMidX(), 480) << "the game's layout stays in the middle";
        EXPECT_EQ(director->getVisibleSize(), engine::Size(960, 640)) << "the game plays on as laid out";
        expectControlsOnTheEdges(false);

        // A finger in the window's middle touches the game's middle; its left edge the
        // view's left edge.
        const float pixels = director->getViewScale();
        EXPECT_FLOAT_EQ(director->convertToDesign({window.frame.width / 2, window.frame.height / 2}).x, 480);
        EXPECT_FLOAT_EQ(director->convertToDesign({0, 0}).x, view.getMinX());
        EXPECT_FLOAT_EQ(pixels, window.frame.height / 640);

        // The ground covers the whole view.
        const Rect ground = worldBox(game->background);
        EXPECT_FLOAT_EQ(ground.getMinX(), view.getMinX());
        EXPECT_FLOAT_EQ(ground.getMaxX(), view.getMaxX());
    }

    // The game went on untouched, and the pause overlay opens in the middle of the window.
    steps(30);
    EXPECT_EQ(Game::gameStatus, Game::STATUS_PLAYING);
    game->pauseGame();
    ASSERT_TRUE(game->pauseOverlay);
    director->resizeFrame({1800, 640});
    const Vec2 overlay =
        game->pauseOverlay->getParent()->convertToWorldSpace(game->pauseOverlay->getPosition());
    EXPECT_FLOAT_EQ(overlay.x, director->getViewRect().getMidX());
    EXPECT_FLOAT_EQ(overlay.y, 320);
}

TEST_F(GameResizeTest, the_next_game_is_laid_out_for_the_new_window)
{
    playFixture();
    director->resizeFrame({1136, 640});
    EXPECT_FLOAT_EQ(director->getViewRect().getMinX(), -88);
    engine::RefPtr<engine::Scene> next = Game::createScene(record("quiet"));
    ASSERT_TRUE(next);
    EXPECT_EQ(director->getVisibleSize(), engine::Size(1136, 640));
    EXPECT_EQ(director->getViewRect(), Rect(0, 0, 1136, 640));
    // On stage in place of the old game, which goes as usual.
    director->replaceScene(next);
    game = nullptr;
    scene = next;
    steps(1);
}

TEST_F(GameResizeTest, left_handed_players_get_pause_bottom_left_and_speed_bottom_right)
{
    StoredKeys::LEFT_HANDED.set(true);
    playFixture();
    expectControlsOnTheEdges(true);
    director->resizeFrame({1500, 640});
    expectControlsOnTheEdges(true);

    // The hit tests follow the controls.
    const Rect view = director->getViewRect();
    EXPECT_TRUE(game->gameInterface->clickInPause({view.getMinX() + 30, 30}));
    EXPECT_FALSE(game->gameInterface->clickInSpeedControl({view.getMinX() + 30, 30}));
    EXPECT_TRUE(game->gameInterface->clickInSpeedControl({view.getMaxX() - 30, 30}));
}

} // namespace
