#include "game/InstantReplayDirector.h"

#include "app/AppLanguage.h"
#include "app/AppSound.h"
#include "app/SoundNames.h"
#include "app/TextKeys.h"
#include "engine/audio/Audio.h"
#include "engine/input/Touch.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "game/Game.h"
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

InstantReplayDirector::InstantReplayDirector(Game& owner) : game(owner) {}

InstantReplayDirector::~InstantReplayDirector() = default;

bool InstantReplayDirector::acceptTouches(InstantReplay::Phase phase,
                                          const std::vector<engine::Touch*>& touches)
{
    if (showingReplay) {
        if (phase == InstantReplay::Phase::ENDED && Game::gameStatus == Game::STATUS_PLAYING)
            setSlowMotion(!slowMotion);
        return false;
    }
    if (Game::gameStatus == Game::STATUS_PLAYING) instantReplay.record(playSteps, phase, touches);
    return true;
}

void InstantReplayDirector::noteGameStart()
{
    playSteps = 0;
    replayCrashStep = 0;
    if (showingReplay) {
        instantReplay.rewind();
        if (game.weather && weatherAtStart) game.weather->setRunState(*weatherAtStart);
    } else {
        instantReplay.begin(engine::Random::getState());
        weatherAtStart.reset();
        if (game.weather) weatherAtStart = game.weather->getRunState();
    }
}

void InstantReplayDirector::noteTrafficStart()
{
    if (showingReplay)
        game.controller->setCarriedState(trafficAtStart);
    else
        trafficAtStart = game.controller->getCarriedState();
}

void InstantReplayDirector::stepInstantReplay()
{
    if (showingReplay) {
        for (const InstantReplay::Batch* batch : instantReplay.due(playSteps)) {
            std::vector<RefPtr<engine::Touch>> held;
            std::vector<engine::Touch*> touches;
            for (const auto& [id, location] : instantReplay.touchesOf(*batch)) {
                held.push_back(RefPtr<engine::Touch>(new engine::Touch(id, location)));
                touches.push_back(held.back().get());
            }
            switch (batch->phase) {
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
    }
    ++playSteps;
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

    // Unheard: the effects of the steps run through would all sound at once.
    engine::Audio* audio = engine::Audio::getInstance();
    effectsVolume = audio->getEffectsVolume();
    audio->setEffectsVolume(0);
    game.startGame();
    Director* director = Director::getInstance();
    const float step = float(director->getAnimationInterval());
    // Unseen: the steps run here, between two frames, with nothing drawn.
    while (Game::gameStatus == Game::STATUS_PLAYING && showingReplay &&
           playSteps < instantReplay.getFastForwardSteps())
        director->step(step);
    audio->setEffectsVolume(effectsVolume);
    if (!showingReplay) return;

    replayBanner = OverlayParts::outlinedLabel(
        AppLanguage::getInstance()->getString(Text::GameInterface::INSTANT_REPLAY), BANNER_FONT_SIZE, 2);
    engine::Size visible = director->getVisibleSize();
    replayBanner->setAnchorPoint({0.5f, 1});
    replayBanner->setPosition(visible.width / 2, visible.height - BANNER_TOP_MARGIN + BANNER_FONT_SIZE / 2);
    if (game.gameInterface) game.gameInterface->addChild(replayBanner);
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
