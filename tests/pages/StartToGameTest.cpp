// The app from launch to a level in play, driven as a player would: through the headless
// platform with the game's own delegate, one fixed step per frame, fingers in design units.

#include "PagesFixture.h"
#include "app/AppLanguage.h"
#include "app/FormatString.h"
#include "app/StoredKeys.h"
#include "engine/base/Random.h"
#include "engine/platform/Device.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"
#include "game/Game.h"
#include "interface/FirstTimeTutorial.h"
#include "interface/GameInterface.h"
#include "interface/GameInterfacePause.h"
#include "interface/GameOverInterface.h"
#include "objects/Airplane.h"
#include "objects/Runway.h"
#include "pages/LevelSelection.h"
#include "pages/StartPage.h"
#include "progress/GameStatistics.h"
#include "shell/AppDelegate.h"
#include "support/HeadlessAppConfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

using engine::Vec2;

namespace {

class StartToGameTest : public test::PagesFixture {
protected:
    AppDelegate app;
    std::unique_ptr<engine::HeadlessPlatform> platform;

    void SetUp() override
    {
        test::PagesFixture::SetUp();
        engine::Device::setDPIOverride(320);
        engine::Platform::Config config = test::headlessAppConfig(1136, 640, false);
        platform = std::make_unique<engine::HeadlessPlatform>(app, config);
        std::string error;
        ASSERT_TRUE(platform->launch(&error)) << error;
    }

    void TearDown() override
    {
        platform.reset();
        // A test that stops early must not hand its game's state to the next one.
        Game::gameStatus = Game::STATUS_IDLE;
        engine::Device::setDPIOverride(std::nullopt);
        test::PagesFixture::TearDown();
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            platform->fixedFrame();
    }

    // A finger that rests a few frames (and a tenth of a second of processor time).
    void tapScreen(Vec2 p)
    {
        platform->touchBegan(1, p);
        frames(3);
        platform->touchEnded(1, p);
    }

    // From launch through play and the centred first level to the game page.
    Game* openFirstLevel()
    {
        engine::Size visible = director->getVisibleSize();
        frames(30);
        tapScreen({visible.width / 2, visible.height / 2 - 80});
        frames(40);
        tapScreen({visible.width / 2, visible.height / 2});
        frames(40);
        return pageOnStage<Game>();
    }

    // One finger from `from` through the points, at most 30 units a move, then lifted.
    void drag(Vec2 from, const std::vector<Vec2>& points)
    {
        int id = nextTouch++;
        Vec2 at = from;
        platform->touchBegan(id, at);
        for (Vec2 target : points) {
            Vec2 d = target - at;
            float length = std::sqrt(d.x * d.x + d.y * d.y);
            int moves = std::max(1, int(std::ceil(length / 30)));
            for (int k = 1; k <= moves; ++k)
                platform->touchMoved(id, at + d * (float(k) / float(moves)));
            at = target;
        }
        platform->touchEnded(id, at);
    }

    // Planes onto their runway from the west, helicopters straight to the pad.
    void route(Game* game, Airplane* plane)
    {
        Runway* runway = game->getRunwayWithId(plane->runwayId);
        ASSERT_NE(runway, nullptr) << plane->definitionId;
        Vec2 landing = runway->getAbsolutePosition();
        if (plane->type == OBJ_HELICOPTER)
            drag(plane->getPosition(), {landing});
        else
            drag(plane->getPosition(),
                 {{landing.x - 120, landing.y - 60}, {landing.x - 60, landing.y}, landing});
    }

    // One frame; while routing, aircraft in for a second get their way in.
    void playFrame(Game* game, bool routing)
    {
        platform->fixedFrame();
        ++played;
        for (const engine::RefPtr<GameObject>& object : game->aircraft) {
            if (!arrivals.count(object->objectId)) arrivals[object->objectId] = played;
            auto* plane = dynamic_cast<Airplane*>(object.get());
            if (routing && plane && plane->state == GameObject::STATE_FLYING && plane->landingSequence == 0 &&
                played - arrivals[object->objectId] >= 60 && !routed.count(object->objectId)) {
                routed[object->objectId] = true;
                route(game, plane);
            }
        }
    }

    // The two nearest aircraft in plain flight well inside the screen, when closer than 300.
    std::pair<Airplane*, Airplane*> nearestPair(Game* game) const
    {
        engine::Size visible = director->getVisibleSize();
        std::vector<Airplane*> flying;
        for (const engine::RefPtr<GameObject>& object : game->aircraft) {
            auto* plane = dynamic_cast<Airplane*>(object.get());
            Vec2 p = object->getPosition();
            bool inside = p.x > 60 && p.x < visible.width - 60 && p.y > 60 && p.y < visible.height - 60;
            if (plane && plane->state == GameObject::STATE_FLYING && inside) flying.push_back(plane);
        }
        std::pair<Airplane*, Airplane*> best{nullptr, nullptr};
        float nearest = 300;
        for (Airplane* p : flying)
            for (Airplane* q : flying) {
                if (p == q) continue;
                Vec2 d = p->getPosition() - q->getPosition();
                float distance = std::sqrt(d.x * d.x + d.y * d.y);
                if (distance < nearest) {
                    nearest = distance;
                    best = {p, q};
                }
            }
        return best;
    }

    // Where a menu item sits on the screen.
    static Vec2 onScreen(engine::Node* item)
    {
        return item->getParent()->convertToWorldSpace(item->getPosition());
    }

    template <class T> static T* childOf(engine::Node* parent)
    {
        for (const engine::RefPtr<engine::Node>& child : parent->getChildren())
            if (auto* found = dynamic_cast<T*>(child.get())) return found;
        return nullptr;
    }

    int nextTouch = 10;
    int played = 0;
    std::map<long, int> arrivals; // objectId -> frame it was first seen
    std::map<long, bool> routed;
};

TEST_F(StartToGameTest, play_then_the_first_level_opens_the_game)
{
    engine::Size visible = director->getVisibleSize();
    ASSERT_FLOAT_EQ(visible.width, 1136);
    StartPage* start = pageOnStage<StartPage>();
    ASSERT_NE(start, nullptr);
    frames(30);

    // The play button, below the middle of the screen.
    tapScreen({visible.width / 2, visible.height / 2 - 80});
    frames(40);
    LevelSelection* selection = pageOnStage<LevelSelection>();
    ASSERT_NE(selection, nullptr);
    // A fresh store centres the first level, the harbour.
    EXPECT_EQ(selection->getFocusIndex(), 0);
    ASSERT_NE(selection->getIcon(0), nullptr);
    EXPECT_EQ(selection->getIcon(0)->getData().levelNumber, 1);

    // The centred icon.
    tapScreen({visible.width / 2, visible.height / 2});
    frames(40);
    Game* game = pageOnStage<Game>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(AppData::getInstance()->currentGame, game);
    EXPECT_EQ(game->levelNumber, 1);
    EXPECT_EQ(director->getRunningScene(), game->getParent());
    EXPECT_FALSE(director->isPaused());
}

TEST_F(StartToGameTest, a_first_game_lands_two_crashes_retries_and_leaves_for_the_selection)
{
    Game::gameStatus = Game::STATUS_IDLE;
    engine::Random::seed(11);
    ASSERT_TRUE(FirstTimeTutorial::isDue());
    // A record of one from an earlier game, so that two landed is announced as a new one
    // (a first record is stored without the announcement).
    StoredKeys::highScore(1).set("1,0,0");
    Game* game = openFirstLevel();
    ASSERT_NE(game, nullptr);

    // A fresh store shows the tutorial first; the first lifted finger starts the game.
    FirstTimeTutorial* tutorial = childOf<FirstTimeTutorial>(game->getParent());
    if (!tutorial) tutorial = childOf<FirstTimeTutorial>(game);
    ASSERT_NE(tutorial, nullptr);
    EXPECT_NE(Game::gameStatus, Game::STATUS_PLAYING);
    engine::Size visible = director->getVisibleSize();
    tapScreen({visible.width / 2, visible.height / 2});
    frames(int(FirstTimeTutorial::EXIT_SECONDS * 60) + 10);
    ASSERT_EQ(Game::gameStatus, Game::STATUS_PLAYING);
    EXPECT_FALSE(FirstTimeTutorial::isDue());

    // Every aircraft routed as it comes in, until two have landed.
    while (game->getStatistics()->getPlanesLanded() < 2 && Game::gameStatus == Game::STATUS_PLAYING &&
           played < 60 * 120)
        playFrame(game, true);
    ASSERT_EQ(Game::gameStatus, Game::STATUS_PLAYING);
    ASSERT_EQ(game->getStatistics()->getPlanesLanded(), 2);

    // Then the two nearest in flight are sent at each other.
    std::pair<Airplane*, Airplane*> pair{nullptr, nullptr};
    while (!pair.first && played < 60 * 180) {
        playFrame(game, false);
        pair = nearestPair(game);
    }
    ASSERT_TRUE(pair.first && pair.second);
    Vec2 pa = pair.first->getPosition(), pb = pair.second->getPosition();
    drag(pa, {pb});
    drag(pb, {pa});
    while (Game::gameStatus == Game::STATUS_PLAYING && played < 60 * 240)
        playFrame(game, false);
    ASSERT_EQ(Game::gameStatus, Game::STATUS_CRASHED);
    frames(60 * 3 + 5);
    ASSERT_EQ(Game::gameStatus, Game::STATUS_GAME_OVER);

    // The result: two landed, a new record over the earlier one, and the record stored.
    ASSERT_NE(game->gameInterface, nullptr);
    GameOverInterface* over = childOf<GameOverInterface>(game->gameInterface);
    ASSERT_NE(over, nullptr);
    ASSERT_NE(over->landedLabel, nullptr);
    std::string landedFormat = AppLanguage::getInstance()->getString("game-interface", "game-over-landed");
    EXPECT_EQ(over->landedLabel->getString(), formatString(landedFormat, 2));
    ASSERT_NE(over->recordLabel, nullptr);
    EXPECT_NE(over->recordMarksLabel, nullptr);
    std::string record = StoredKeys::highScore(1).get();
    EXPECT_EQ(record.substr(0, record.find(',')), "2") << record;

    // Retry, tapped on the overlay's right-hand choice.
    engine::Menu* choices = childOf<engine::Menu>(over);
    ASSERT_NE(choices, nullptr);
    engine::Node* retry = nullptr;
    for (const engine::RefPtr<engine::Node>& item : choices->getChildren())
        if (item->getPosition().x > 0) retry = item.get();
    ASSERT_NE(retry, nullptr);
    tapScreen(onScreen(retry));
    frames(10);
    EXPECT_EQ(pageOnStage<Game>(), game);
    EXPECT_EQ(Game::gameStatus, Game::STATUS_PLAYING);
    EXPECT_EQ(game->getStatistics()->getPlanesLanded(), 0);
    EXPECT_EQ(childOf<GameOverInterface>(game->gameInterface), nullptr);
    EXPECT_FALSE(director->isPaused());

    // Leave: the back key pauses, the pause overlay's menu goes to the level selection.
    platform->keyPressed(engine::KeyCode::KEY_BACK);
    platform->keyReleased(engine::KeyCode::KEY_BACK);
    frames(2);
    ASSERT_EQ(Game::gameStatus, Game::STATUS_PAUSED);
    auto* pause = dynamic_cast<GameInterfacePause*>(game->pauseOverlay.get());
    ASSERT_NE(pause, nullptr);
    ASSERT_NE(pause->menuLabel, nullptr);
    tapScreen(onScreen(pause->menuLabel));
    // The fade out of the game and the fade in of the selection.
    frames(int(2 * SceneControl::FADE_SECONDS * 60) + 10);
    EXPECT_NE(pageOnStage<LevelSelection>(), nullptr);
    EXPECT_EQ(pageOnStage<Game>(), nullptr);
}

} // namespace
