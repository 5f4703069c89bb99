#pragma once

#include "app/TextKeys.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "game/GameRecording.h"
#include "game/GameResume.h"
#include "game/InstantReplay.h"
#include "objects/GameController.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Game;
class GameStatistics;

namespace engine {
class Node;
class Touch;
} // namespace engine

// The instant replay of the playing scene: it keeps what each game needs to be played again
// (the random source at its start, its touches before the steps they came in, the weather's
// and the traffic's state at its start) and, on request from the game-over overlay, plays the
// game that just crashed once more from its start: run through unseen and unheard to
// InstantReplay::SHOWN_SECONDS before the crash, then shown at normal speed with the player's
// touches kept from the game (a lifted finger switches between normal and half speed), and
// the impact held still for HOLD_SECONDS before the overlay comes back as it was. Half speed
// is the director's time scale: the steps stay the same, only fewer run per second.
//
// Nothing of the replay counts: the game's statistics are set aside for one of the replay's
// own that tells no one (so the achievements hear of no landing), the result is never stored
// (the overlay that stores it is built once, for the game itself, and only hidden meanwhile)
// and the replay's crash reports nothing. The random source is put back where it stood, so
// the next game is the one it would have been without the replay.
//
// The same record plays a game kept outside the process (GameRecording): the scene's first
// game starts from the recording's state with its touches handed in before their steps.
// Resumed, the recorded steps run unseen and unheard at once and the game goes on from there,
// paused, as the player's own, its touches added to those it had. Watched, it plays at
// normal speed with the player's touches ignored and nothing of it counted, to its crash;
// HOLD_SECONDS later `watchEnd` is called.
//
// Steps are the game loop's steps in play. Owned by its Game, which it drives through the
// game's own operations (startGame, the touch handlers, stopGameActions) so that a mode's
// overrides replay too. Main thread only.
class InstantReplayDirector {
public:
    // Seconds the replay's crash stays on screen before the overlay comes back.
    static constexpr float HOLD_SECONDS = 2.0f;
    static constexpr double SLOW_TIME_SCALE = 0.5;

    // How the scene's first game comes from a recording.
    enum class Playback : uint8_t { NONE, RESUME, WATCH };

    explicit InstantReplayDirector(Game& game);
    ~InstantReplayDirector();
    InstantReplayDirector(const InstantReplayDirector&) = delete;
    InstantReplayDirector& operator=(const InstantReplayDirector&) = delete;

    // A batch of touches for the game's own listener: kept while the game is in play; false
    // (dropped) while a replay runs, where a lifted finger toggles half speed.
    bool acceptTouches(InstantReplay::Phase phase, const std::vector<engine::Touch*>& touches);
    // At a game's start: a new game is kept; a replay starts its playback.
    void noteGameStart();
    // Just before the traffic starts: a new game keeps what the controller carried into it,
    // a replay gives that back.
    void noteTrafficStart();
    // At the start of each step in play: counts it and hands a replay's touches in.
    void stepInstantReplay();
    // The game's crash, in the step being played.
    void noteCrash() { instantReplay.noteCrash(playSteps); }

    bool canShowInstantReplay() const;
    // `overlay` is the game-over overlay, kept while it is away.
    void showInstantReplay(engine::Node* overlay);
    // The replay's crash: it stops as a game does, and the overlay returns.
    void endInstantReplayGame();
    void finishInstantReplay();

    // Before the scene's first game starts: that game is the recording's.
    void preparePlayback(GameRecording recording, Playback mode);
    Playback getPlayback() const { return playback; }
    // The recording the scene's first game will start from, until it has.
    const GameRecording* pendingRecording() const { return pending ? &*pending : nullptr; }
    // RESUME, once the scene is on stage or about to be: runs the recorded steps unseen and
    // unheard, hands in the touches that came after the last of them and pauses the game
    // (unless it crashed on the way).
    void fastForward();
    bool isWatching() const { return playback == Playback::WATCH; }
    // The watched game's crash, and its end HOLD_SECONDS later.
    void endWatchedGame();
    void finishWatching();
    std::function<void()> watchEnd;
    // The game in play (or the last one) as a recording; with its result once it ended.
    GameRecording recording() const;
    // Keeps the game in play in the store, to be resumed (see GameResume).
    void keepForResume();

    bool isShowingInstantReplay() const { return showingReplay; }
    bool isSlowMotion() const { return slowMotion; }
    void setSlowMotion(bool on);
    uint64_t getPlaySteps() const { return playSteps; }
    uint64_t getReplayCrashStep() const { return replayCrashStep; }
    const InstantReplay& getInstantReplay() const { return instantReplay; }

private:
    // Hands the game the recorded touches due before the next step.
    void feedDue();
    // Hands one batch to the game's own handlers, past its listener.
    void handToGame(InstantReplay::Phase phase, const std::vector<engine::Touch*>& touches);
    // Runs the game's steps at once, between two frames, unseen and unheard, while a replay
    // or a resume runs and the game is in play, up to `untilStep` steps played: `start`
    // before the first (after a scene waiting to go on stage went on), `end` after the last.
    void runUnseen(uint64_t untilStep, const std::function<void()>& start, const std::function<void()>& end);
    // A resumed game: the fingers its recording left down are lifted, as a cancel of its own.
    void releaseHeldTouches();
    // The banner along the top edge, in place of the one shown.
    void showBanner(const Text::Key& text);

    Game& game;
    InstantReplay instantReplay;
    bool showingReplay = false;
    Playback playback = Playback::NONE;
    // True while a recording's touches are handed in (the steps of a resume run unseen).
    bool feeding = false;
    std::optional<GameRecording> pending;
    uint64_t resumeSteps = 0;
    uint64_t watchLimit = 0;
    mutable std::string content; // the level's content fingerprint, worked out once
    // What the scene's first game started from: a daily challenge's every start is the same.
    std::optional<std::optional<engine::ParticleSystem::RunState>> weatherAtFirstStart;
    std::optional<GameController::CarriedState> trafficAtFirstStart;
    bool slowMotion = false;
    uint64_t playSteps = 0;
    uint64_t replayCrashStep = 0;
    engine::Random::State randomBeforeReplay;
    std::unique_ptr<GameStatistics> playedStatistics; // the game's own, kept during a replay
    engine::RefPtr<engine::Node> keptOverlay;
    engine::RefPtr<engine::Node> replayBanner;
    // The rain's particles draw from the random source too: a replay starts them as its
    // game found them.
    std::optional<engine::ParticleSystem::RunState> weatherAtStart;
    // The low-fuel countdown and the announced exits carry over from game to game.
    GameController::CarriedState trafficAtStart;
    GameResume keeper;
};
