#pragma once

#include "app/StoredKeys.h"
#include "engine/base/Math.h"

#include <optional>

#include <string>

class GameStatistics;

namespace engine {
class Node;
}

// The running game as its interface reaches it: the overlays, the first-time tutorial and
// the score ask it to go on, to stop, to start again or to show its replay, and read its
// result. The playing scene (Game) implements it; the modes change the result lines.
//
// Nothing is owned through this interface; `running()` names the scene from its set-up
// until it leaves the stage (main thread only).
class GameSession {
public:
    // The playing layer's tag in its scene: the pause overlay finds the game by it.
    static constexpr int GAME_TAG = 1;

    // The running game, or null.
    static GameSession* running() { return current; }
    // Names `session` as the running game (null: none runs).
    static void setRunning(GameSession* session) { current = session; }

    // The first-time tutorial is done: touches, the frame loop, then the first game.
    virtual void setupGame() = 0;
    virtual void resumeGame() = 0;
    // Fades out and goes back to the level selection.
    virtual void leaveGame() = 0;
    // Restart after game over (the game-over overlay's retry).
    virtual void retryGame() = 0;
    virtual void showGameOverInterface() = 0;
    virtual GameStatistics* getStatistics() const = 0;
    // Whether the game-over overlay shows the mode's extra line, and its text.
    virtual bool displayExtraInformationOnGameOver() = 0;
    virtual std::string getExtraCounter() = 0;
    // Stores the game's result as the level's record; true when it beats a record above 0.
    virtual bool displayNewRecordMessage() = 0;
    // Whether the game that ended in a crash can be shown again.
    virtual bool canShowInstantReplay() const = 0;
    // Plays the game that just crashed once more; `overlay` is the game-over overlay, kept
    // while it is away.
    virtual void showInstantReplay(engine::Node* overlay) = 0;
    // The catalogue number of the level in play.
    virtual int getLevelNumber() const = 0;
    // Where the game's record is kept: the level's, or a daily challenge's of its day.
    virtual TextKey recordKey() const { return StoredKeys::highScore(getLevelNumber()); }
    // Where the last game's collision happened, in the playfield's design units; none when
    // the game did not end in a collision (or has not ended).
    virtual std::optional<engine::Vec2> getCrashPoint() const { return std::nullopt; }

protected:
    ~GameSession() = default;

private:
    static inline GameSession* current = nullptr;
};
