#pragma once

#include "app/SceneName.h"

class Game;
class InstantReplayDirector;

// The course of the games of one playing scene: a game starts (or starts again on retry),
// pauses and resumes, ends in a crash, and after the end delay shows the rating request or
// the game-over overlay, which stores the level's record; the player leaves with a fade back
// to the level selection. It also answers the keys (pause, resume, leave) and keeps the
// instant replay told of each game's start and crash.
//
// It holds no game state but whether the scene is being left: the status is the process-wide
// Game::gameStatus and the rest is its Game's (lists, layers, interface, statistics, pause
// overlay). It calls the game's own operations where a mode may change them (startGame,
// removeDynamicObjects, addCloud, pauseGame, ...). Times in seconds; the end delay and the
// fade run on the layer's and the scene's timers. Owned by its Game; main thread only.
class GameFlow {
public:
    GameFlow(Game& owner, InstantReplayDirector& instantReplay) : game(owner), replay(instantReplay) {}
    GameFlow(const GameFlow&) = delete;
    GameFlow& operator=(const GameFlow&) = delete;

    // Clears the playfield of the last game and lets the traffic begin again.
    void startGame();
    void retryGame();
    void pauseGame();
    void resumeGame();
    // Stops the running scene's and the layer's actions, every object, warning and explosion.
    void stopGameActions();
    void endGame();
    void showEndGameInterface();
    bool displayGameRateInterface() const;
    void showGameRateInterface();
    void showGameOverInterface();
    bool displayNewRecordMessage();
    void leaveGame();
    void sceneGone(SceneName name);
    void clearGame();
    // Any key: ends a replay at once, else pauses, resumes or leaves by the status.
    void keyReleased();

private:
    Game& game;
    InstantReplayDirector& replay;
    bool leavingScene = false;
};
