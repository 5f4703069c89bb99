// The playing scene's instant replay: the game that just crashed, played again from its
// start with the touches it had, run through unseen to a few seconds before the crash and
// shown from there at normal speed, then back to the game-over overlay.
//
// Nothing of the replay counts: the game's statistics are set aside for one of the replay's
// own that tells no one (so the achievements hear of no landing), the result is never
// stored (the overlay that stores it is built once, for the game itself, and only hidden
// meanwhile) and the replay's crash reports nothing. The random source is put back where it
// stood, so the next game is the one it would have been without the replay.

#include "game/Game.h"

#include "app/AppLanguage.h"
#include "app/AppSound.h"
#include "app/SoundNames.h"
#include "app/TextKeys.h"
#include "engine/audio/Audio.h"
#include "engine/input/Touch.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "interface/GameInterface.h"
#include "interface/OverlayParts.h"
#include "objects/Weather.h"
#include "progress/GameStatistics.h"

using engine::Director;
using engine::RefPtr;

namespace {

const char* const REPLAY_END_KEY = "finishInstantReplay";
constexpr float BANNER_FONT_SIZE = 35;
// Below the top corners' score lines.
constexpr float BANNER_TOP_MARGIN = 40;

} // namespace

bool Game::acceptTouches(InstantReplay::Phase phase, const std::vector<engine::Touch*>& touches)
{
    if (showingReplay) return false;
    if (gameStatus == STATUS_PLAYING) instantReplay.record(playSteps, phase, touches);
    return true;
}

void Game::noteGameStart()
{
    playSteps = 0;
    replayCrashStep = 0;
    if (showingReplay) {
        instantReplay.rewind();
        if (weather && weatherAtStart) weather->setRunState(*weatherAtStart);
    } else {
        instantReplay.begin(engine::Random::getState());
        weatherAtStart.reset();
        if (weather) weatherAtStart = weather->getRunState();
    }
}

void Game::noteTrafficStart()
{
    if (showingReplay)
        controller->setCarriedState(trafficAtStart);
    else
        trafficAtStart = controller->getCarriedState();
}

void Game::stepInstantReplay()
{
    if (showingReplay) {
        for (const InstantReplay::Batch* batch : instantReplay.due(playSteps)) {
            std::vector<RefPtr<engine::Touch>> held;
            std::vector<engine::Touch*> touches;
            for (const auto& [id, location] : batch->touches) {
                held.push_back(RefPtr<engine::Touch>(new engine::Touch(id, location)));
                touches.push_back(held.back().get());
            }
            switch (batch->phase) {
            case InstantReplay::Phase::BEGAN:
                onTouchesBegan(touches, nullptr);
                break;
            case InstantReplay::Phase::MOVED:
                onTouchesMoved(touches, nullptr);
                break;
            case InstantReplay::Phase::ENDED:
                onTouchesEnded(touches, nullptr);
                break;
            case InstantReplay::Phase::CANCELLED:
                onTouchesCancelled(touches, nullptr);
                break;
            }
        }
    }
    ++playSteps;
}

bool Game::canShowInstantReplay() const
{
    return gameStatus == STATUS_GAME_OVER && !showingReplay && instantReplay.hasCrash() && statistics;
}

void Game::showInstantReplay(engine::Node* overlay)
{
    if (!canShowInstantReplay()) return;
    keptOverlay = overlay;
    if (overlay) overlay->removeFromParent();
    randomBeforeReplay = engine::Random::getState();
    playedStatistics = std::move(statistics);
    statistics = std::make_unique<GameStatistics>(level);
    showingReplay = true;
    engine::Random::setState(instantReplay.getStartState());

    // Unheard: the effects of the steps run through would all sound at once.
    engine::Audio* audio = engine::Audio::getInstance();
    effectsVolume = audio->getEffectsVolume();
    audio->setEffectsVolume(0);
    startGame();
    Director* director = Director::getInstance();
    const float step = float(director->getAnimationInterval());
    // Unseen: the steps run here, between two frames, with nothing drawn.
    while (gameStatus == STATUS_PLAYING && showingReplay && playSteps < instantReplay.getFastForwardSteps())
        director->step(step);
    audio->setEffectsVolume(effectsVolume);
    if (!showingReplay) return;

    replayBanner = OverlayParts::outlinedLabel(
        AppLanguage::getInstance()->getString(Text::GameInterface::INSTANT_REPLAY), BANNER_FONT_SIZE, 2);
    engine::Size visible = director->getVisibleSize();
    replayBanner->setPosition(visible.width / 2, visible.height - BANNER_TOP_MARGIN);
    if (gameInterface) gameInterface->addChild(replayBanner);
    // A replay that does not come to its crash (it should) ends where the crash was due.
    if (gameStatus == STATUS_PLAYING)
        schedule(
            [this](float) {
                if (showingReplay && gameStatus == STATUS_PLAYING &&
                    playSteps > instantReplay.getCrashStep() +
                                    uint64_t(INSTANT_REPLAY_HOLD * InstantReplay::STEPS_PER_SECOND))
                    finishInstantReplay();
            },
            0, "instantReplayWatch");
}

void Game::endInstantReplayGame()
{
    gameStatus = STATUS_CRASHED;
    replayCrashStep = playSteps;
    AppSound::getInstance()->playSound(Sound::PLANE_CRASH);
    stopGameActions();
    AppSound::getInstance()->pauseSoundsInLoop();
    if (weather) weather->pause();
    scheduleOnce([this](float) { finishInstantReplay(); }, INSTANT_REPLAY_HOLD, REPLAY_END_KEY);
}

void Game::finishInstantReplay()
{
    if (!showingReplay) return;
    unschedule(REPLAY_END_KEY);
    unschedule("instantReplayWatch");
    if (gameStatus == STATUS_PLAYING) {
        // Ended early by a key: the playfield stops where it is.
        stopGameActions();
        AppSound::getInstance()->pauseSoundsInLoop();
        if (weather) weather->pause();
    }
    showingReplay = false;
    statistics = std::move(playedStatistics);
    engine::Random::setState(randomBeforeReplay);
    if (replayBanner) {
        replayBanner->removeFromParent();
        replayBanner = nullptr;
    }
    gameStatus = STATUS_GAME_OVER;
    Director::getInstance()->pause();
    displayGameIcons(false);
    if (keptOverlay && gameInterface) gameInterface->addChild(keptOverlay);
    keptOverlay = nullptr;
}
