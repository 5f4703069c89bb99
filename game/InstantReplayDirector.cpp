#include "game/InstantReplayDirector.h"

#include "app/AppLanguage.h"
#include "app/AppSound.h"
#include "app/SoundNames.h"
#include "app/TextKeys.h"
#include "engine/audio/Audio.h"
#include "engine/input/Touch.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "game/DailyChallenge.h"
#include "game/Game.h"
#include "game/GameResume.h"
#include "interface/GameInterface.h"
#include "interface/OverlayParts.h"
#include "objects/Weather.h"
#include "progress/GameStatistics.h"

#include <algorithm>
#include <array>
#include <span>

using engine::Director;
using engine::RefPtr;

namespace {

const char* const REPLAY_END_KEY = "finishInstantReplay";
constexpr float BANNER_FONT_SIZE = 35;
// Below the top corners' score lines.
constexpr float BANNER_TOP_MARGIN = 40;

// Kept fingers as the touches the game's handlers take, alive as long as this.
struct Touches {
    explicit Touches(std::span<const TouchLog::Finger> fingers)
    {
        for (const TouchLog::Finger& finger : fingers) {
            held.push_back(RefPtr<engine::Touch>(new engine::Touch(finger.id, finger.location)));
            pointers.push_back(held.back().get());
        }
    }
    std::vector<RefPtr<engine::Touch>> held;
    std::vector<engine::Touch*> pointers;
};

} // namespace

InstantReplayDirector::InstantReplayDirector(Game& owner) : game(owner) {}

InstantReplayDirector::~InstantReplayDirector() = default;

bool InstantReplayDirector::acceptTouches(InstantReplay::Phase phase,
                                          const std::vector<engine::Touch*>& touches)
{
    if (playback != Playback::NONE) return false;
    if (showingReplay) {
        if (phase == InstantReplay::Phase::ENDED && Game::gameStatus == Game::STATUS_PLAYING)
            setSlowMotion(!slowMotion);
        return false;
    }
    if (Game::gameStatus == Game::STATUS_PLAYING) instantReplay.record(playSteps, phase, touches);
    return true;
}

void InstantReplayDirector::preparePlayback(GameRecording recorded, Playback mode)
{
    pending = std::move(recorded);
    playback = mode;
}

void InstantReplayDirector::noteGameStart()
{
    playSteps = 0;
    replayCrashStep = 0;
    if (!weatherAtFirstStart) {
        weatherAtFirstStart.emplace();
        if (game.weather) *weatherAtFirstStart = game.weather->getRunState();
    }
    if (showingReplay) {
        instantReplay.rewind();
        if (game.weather && weatherAtStart) game.weather->setRunState(*weatherAtStart);
        return;
    }
    if (pending) {
        engine::Random::setState(pending->start);
        if (game.weather && pending->weather) game.weather->setRunState(*pending->weather);
        resumeSteps = pending->steps;
        instantReplay.begin(pending->start, pending->batches);
        // Kept again from its first piece: it goes on as a game of this launch.
        keeper.restart();
        feeding = true;
        if (playback == Playback::WATCH && game.statistics) game.statistics->setListener(nullptr);
        if (playback == Playback::WATCH) showBanner(Text::GameInterface::WATCHING_RECORDED);
        // A watched game that does not come to its recorded crash (it should) ends where the
        // crash was due, or where the recording stops.
        watchLimit = pending->result ? pending->result->crashStep +
                                           uint64_t(HOLD_SECONDS * InstantReplay::STEPS_PER_SECOND)
                                     : pending->steps;
    } else {
        if (!game.dailyDate.empty()) {
            // Every player's challenge of the day starts from the same draw and the same sky.
            engine::Random::setState(DailyChallenge::randomStateFor(game.dailyDate, game.levelNumber));
            if (game.weather && *weatherAtFirstStart) game.weather->setRunState(**weatherAtFirstStart);
        }
        instantReplay.begin(engine::Random::getState());
        keeper.restart();
    }
    weatherAtStart.reset();
    if (game.weather) weatherAtStart = game.weather->getRunState();
}

void InstantReplayDirector::noteTrafficStart()
{
    if (!trafficAtFirstStart) trafficAtFirstStart = game.controller->getCarriedState();
    if (showingReplay) {
        game.controller->setCarriedState(trafficAtStart);
        return;
    }
    if (pending) {
        game.controller->setCarriedState(pending->traffic);
        pending.reset();
    } else if (!game.dailyDate.empty()) {
        game.controller->setCarriedState(*trafficAtFirstStart);
    }
    trafficAtStart = game.controller->getCarriedState();
}

void InstantReplayDirector::fastForward()
{
    if (playback != Playback::RESUME) return;
    runUnseen(resumeSteps, nullptr, [this] {
        // The touches that came after the last step ran, before the game was put away.
        if (Game::gameStatus == Game::STATUS_PLAYING) feedDue();
    });
    feeding = false;
    playback = Playback::NONE;
    if (Game::gameStatus != Game::STATUS_PLAYING) return;
    releaseHeldTouches();
    game.pauseGame();
}

void InstantReplayDirector::runUnseen(uint64_t untilStep, const std::function<void()>& start,
                                      const std::function<void()>& end)
{
    Director* director = Director::getInstance();
    const float step = float(director->getAnimationInterval());
    // Unheard: the effects of the steps run through would all sound at once.
    engine::Audio* audio = engine::Audio::getInstance();
    const float volume = audio->getEffectsVolume();
    audio->setEffectsVolume(0);
    // The first step puts the scene on stage when it is still waiting to be.
    if (director->hasPendingScene()) director->step(step);
    if (start) start();
    // Unseen: the steps run here, between two frames, with nothing drawn.
    while (Game::gameStatus == Game::STATUS_PLAYING && (showingReplay || playback == Playback::RESUME) &&
           playSteps < untilStep)
        director->step(step);
    if (end) end();
    audio->setEffectsVolume(volume);
}

void InstantReplayDirector::releaseHeldTouches()
{
    // A game kept while a finger drew (every few seconds, or just before the process was
    // killed) has that finger still down; it went with the old process. Left held, its path
    // would stay bound to a finger id the next touch may reuse, and a later resume or replay
    // of this game would not know where it was lifted. It is cancelled here, and kept as
    // the game's own input, as putting the app away cancels the fingers on the screen.
    const std::vector<TouchLog::Finger> held = instantReplay.heldTouches();
    if (held.empty()) return;
    Touches touches(held);
    if (acceptTouches(InstantReplay::Phase::CANCELLED, touches.pointers))
        handToGame(InstantReplay::Phase::CANCELLED, touches.pointers);
}

GameRecording InstantReplayDirector::recording() const
{
    GameRecording out;
    out.program = GameRecording::programVersion();
    if (content.empty()) content = GameRecording::contentFingerprint(game.levelData);
    out.content = content;
    out.levelNumber = game.levelNumber;
    out.view = Director::getInstance()->getVisibleSize();
    out.daily = game.dailyDate;
    out.start = instantReplay.getStartState();
    out.weather = weatherAtStart;
    out.traffic = trafficAtStart;
    // Shared, not copied: the recording is the batches so far.
    out.batches = instantReplay.getBatches();
    out.steps = playSteps;
    if (instantReplay.hasCrash()) {
        std::array<long, 3> counters = game.resultCounters();
        out.result =
            GameRecording::Result{instantReplay.getCrashStep(), counters[0], counters[1], counters[2]};
        out.steps = std::max(out.steps, instantReplay.getCrashStep());
    }
    return out;
}

void InstantReplayDirector::endWatchedGame()
{
    Game::gameStatus = Game::STATUS_CRASHED;
    replayCrashStep = playSteps;
    AppSound::getInstance()->playSound(Sound::PLANE_CRASH);
    game.stopGameActions();
    AppSound::getInstance()->pauseSoundsInLoop();
    if (game.weather) game.weather->pause();
    game.scheduleOnce([this](float) { finishWatching(); }, HOLD_SECONDS, REPLAY_END_KEY);
}

void InstantReplayDirector::finishWatching()
{
    if (playback != Playback::WATCH) return;
    game.unschedule(REPLAY_END_KEY);
    if (Game::gameStatus == Game::STATUS_PLAYING) {
        game.stopGameActions();
        AppSound::getInstance()->pauseSoundsInLoop();
        if (game.weather) game.weather->pause();
    }
    feeding = false;
    Game::gameStatus = Game::STATUS_GAME_OVER;
    if (replayBanner) {
        replayBanner->removeFromParent();
        replayBanner = nullptr;
    }
    if (watchEnd) {
        // Called once: what it does may take the scene away.
        std::function<void()> end = std::move(watchEnd);
        watchEnd = nullptr;
        end();
    } else {
        game.leaveGame();
    }
}

void InstantReplayDirector::keepForResume()
{
    keeper.keep(recording());
}

void InstantReplayDirector::feedDue()
{
    while (std::optional<InstantReplay::Batch> batch = instantReplay.nextDue(playSteps)) {
        // Made before the handlers run: what they do may add to the touches kept.
        Touches touches(instantReplay.getBatches().fingers(*batch));
        handToGame(batch->phase, touches.pointers);
    }
}

void InstantReplayDirector::handToGame(InstantReplay::Phase phase, const std::vector<engine::Touch*>& touches)
{
    switch (phase) {
    case InstantReplay::Phase::BEGAN:
        game.onTouchesBegan(touches, nullptr);
        break;
    case InstantReplay::Phase::MOVED:
        game.onTouchesMoved(touches, nullptr);
        break;
    case InstantReplay::Phase::ENDED:
        game.onTouchesEnded(touches, nullptr);
        break;
    case InstantReplay::Phase::CANCELLED:
        game.onTouchesCancelled(touches, nullptr);
        break;
    }
}

void InstantReplayDirector::stepInstantReplay()
{
    if (showingReplay || feeding) feedDue();
    ++playSteps;
    if (playback == Playback::WATCH && Game::gameStatus == Game::STATUS_PLAYING && playSteps > watchLimit) {
        finishWatching();
        return;
    }
    if (!showingReplay && playback == Playback::NONE && playSteps % GameResume::KEEP_EVERY_STEPS == 0)
        game.keepForResume();
}

bool InstantReplayDirector::canShowInstantReplay() const
{
    return Game::gameStatus == Game::STATUS_GAME_OVER && !showingReplay && instantReplay.hasCrash() &&
           game.statistics;
}

void InstantReplayDirector::showInstantReplay(engine::Node* overlay)
{
    if (!game.canShowInstantReplay()) return;
    keptOverlay = overlay;
    if (overlay) overlay->removeFromParent();
    randomBeforeReplay = engine::Random::getState();
    playedStatistics = std::move(game.statistics);
    game.statistics = std::make_unique<GameStatistics>(game.level);
    showingReplay = true;
    engine::Random::setState(instantReplay.getStartState());
    runUnseen(
        instantReplay.getFastForwardSteps(), [this] { game.startGame(); }, nullptr);
    if (!showingReplay) return;

    showBanner(Text::GameInterface::INSTANT_REPLAY);
    setSlowMotion(false);
    // A replay that does not come to its crash (it should) ends where the crash was due.
    if (Game::gameStatus == Game::STATUS_PLAYING)
        game.schedule(
            [this](float) {
                if (showingReplay && Game::gameStatus == Game::STATUS_PLAYING &&
                    playSteps > instantReplay.getCrashStep() +
                                    uint64_t(HOLD_SECONDS * InstantReplay::STEPS_PER_SECOND))
                    finishInstantReplay();
            },
            0, "instantReplayWatch");
}

void InstantReplayDirector::showBanner(const Text::Key& text)
{
    if (replayBanner) replayBanner->removeFromParent();
    replayBanner =
        OverlayParts::outlinedLabel(AppLanguage::getInstance()->getString(text), BANNER_FONT_SIZE, 2);
    engine::Size visible = Director::getInstance()->getVisibleSize();
    replayBanner->setAnchorPoint({0.5f, 1});
    replayBanner->setPosition(visible.width / 2, visible.height - BANNER_TOP_MARGIN + BANNER_FONT_SIZE / 2);
    if (game.gameInterface) game.gameInterface->addChild(replayBanner);
}

void InstantReplayDirector::setSlowMotion(bool on)
{
    slowMotion = on;
    Director::getInstance()->setTimeScale(on ? SLOW_TIME_SCALE : 1);
    auto* banner = dynamic_cast<engine::Label*>(replayBanner.get());
    if (!banner) return;
    AppLanguage* texts = AppLanguage::getInstance();
    banner->setString(texts->getString(Text::GameInterface::INSTANT_REPLAY) + "\n" +
                      texts->getString(on ? Text::GameInterface::REPLAY_NORMAL_SPEED_HINT
                                          : Text::GameInterface::REPLAY_HALF_SPEED_HINT));
}

void InstantReplayDirector::endInstantReplayGame()
{
    // The impact is held in real time, whatever the replay's speed.
    setSlowMotion(false);
    Game::gameStatus = Game::STATUS_CRASHED;
    replayCrashStep = playSteps;
    AppSound::getInstance()->playSound(Sound::PLANE_CRASH);
    game.stopGameActions();
    AppSound::getInstance()->pauseSoundsInLoop();
    if (game.weather) game.weather->pause();
    game.scheduleOnce([this](float) { finishInstantReplay(); }, HOLD_SECONDS, REPLAY_END_KEY);
}

void InstantReplayDirector::finishInstantReplay()
{
    if (!showingReplay) return;
    game.unschedule(REPLAY_END_KEY);
    game.unschedule("instantReplayWatch");
    if (Game::gameStatus == Game::STATUS_PLAYING) {
        // Ended early by a key: the playfield stops where it is.
        game.stopGameActions();
        AppSound::getInstance()->pauseSoundsInLoop();
        if (game.weather) game.weather->pause();
    }
    showingReplay = false;
    setSlowMotion(false);
    game.statistics = std::move(playedStatistics);
    engine::Random::setState(randomBeforeReplay);
    if (replayBanner) {
        replayBanner->removeFromParent();
        replayBanner = nullptr;
    }
    Game::gameStatus = Game::STATUS_GAME_OVER;
    Director::getInstance()->pause();
    game.displayGameIcons(false);
    if (game.gameInterface) game.gameInterface->setLocalZOrder(Game::OVERLAY_Z_ORDER);
    if (keptOverlay && game.gameInterface) game.gameInterface->addChild(keptOverlay);
    keptOverlay = nullptr;
}
