#pragma once

#include "app/AppData.h"
#include "engine/scene/Node.h"
#include "game/Game.h"
#include "interface/GameInterface.h"
#include "progress/GameStatistics.h"

#include <memory>
#include <string>

namespace test {

// A stand-in for the playing scene as the in-game interface sees it: a game layer with its
// statistics, its in-game interface and the drawing layers the pause, leave and end calls
// walk, but no level, controller or traffic. Starting, retrying and the mode's extra line
// are recorded or set by the test, and the frames run nothing; everything else is the real
// game's. Make it with make(), which gives it the game's tag and makes it AppData's
// currentGame.
class InterfaceGame : public Game {
public:
    static engine::RefPtr<InterfaceGame> make(int number, Level kind)
    {
        engine::RefPtr<InterfaceGame> game = createWith<InterfaceGame>();
        LevelRecord data;
        data.levelNumber = number;
        data.level = kind;
        data.folder = "interface-test";
        game->setLevelData(data);
        for (engine::Node** layer :
             {&game->collisionWarningLayer, &game->upperExplosionLayer, &game->aircraftLayer,
              &game->tornadoLayer, &game->warningLayer, &game->landingLabelLayer}) {
            engine::RefPtr<engine::Node> node = engine::Node::create();
            game->addChild(node);
            *layer = node.get();
        }
        game->statistics = std::make_unique<GameStatistics>(kind);
        game->statistics->start(number);
        engine::RefPtr<GameInterface> interface = GameInterface::createGameInterface();
        game->addChild(interface);
        game->gameInterface = interface.get();
        game->setTag(GAME_TAG);
        game->makeRunning();
        return game;
    }

    void startGame() override
    {
        ++starts;
        gameStatus = STATUS_PLAYING;
    }
    void retryGame() override { ++retries; }
    // No playfield: the frames run nothing.
    void update(float) override {}
    bool displayExtraInformationOnGameOver() override { return !extraLine.empty(); }
    std::string getExtraCounter() override { return extraLine; }

    int starts = 0;
    int retries = 0;
    // The mode's extra line on the game-over overlay; none when empty.
    std::string extraLine;
};

} // namespace test
