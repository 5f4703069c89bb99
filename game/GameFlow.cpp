/*
 * Moves one playing scene from start through crash to exit by switching Game::gameStatus between
 * playing, paused, crashed and game over, and does the work each change needs on layers, sounds
 * and the director. A crash goes through endGame, which sets a timer that leads to
 * showEndGameInterface and one of two overlays. Leaving goes through leaveGame, whose fade ends in
 * sceneGone, where the lists are emptied and the scene is switched. Replays and watched games
 * branch off early in pauseGame, endGame and keyReleased, before anything is kept for resuming.
 */
#include "game/GameFlow.h"

#include "app/AppSound.h"
#include "app/GoogleAnalyticsTracker.h"
#include "app/SceneControl.h"
#include "app/SoundNames.h"
#include "app/StoredKeys.h"
#include "data/LevelCatalogue.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/Game.h"
#include "game/GameResume.h"
#include "game/InstantReplayDirector.h"
#include "interface/GameInterface.h"
#include "interface/GameInterfacePause.h"
#include "interface/GameInterfaceRate.h"
#include "interface/GameOverInterface.h"
#include "interface/GameScore.h"
#include "objects/Airport.h"
#include "objects/Cloud.h"
#include "objects/GameExplosion.h"
#include "objects/IncomingWarning.h"
#include "objects/Tornado.h"
#include "objects/Warning.h"
#include "objects/Weather.h"
#include "progress/Achievements.h"
#include "progress/GameStatistics.h"

using engine::Director;
using engine::RefPtr;

namespace {

const char* const END_GAME_KEY = "showEndGameInterface";

} // namespace

void GameFlow::startGame()
{
    // Must come before anything is drawn from the random source: the instant replay starts again
    // from the state kept here, so a draw made earlier would not be repeated in it.
    replay.noteGameStart();
    game.total = 0;
    game.crashPoint.reset();
    game.gameInterface->setLocalZOrder(0);
    Game::gameStatus = Game::STATUS_PLAYING;
    game.statistics->start(game.levelNumber);

    game.displayGameIcons(true);
    game.landingLabelLayer->removeAllChildren();
    game.collisionWarningLayer->removeAllChildren();
    stopGameActions();
    // Emptied only after stopGameActions, which walks this layer's children to stop each warning.
    // Emptied first, the warnings would go without their stop call.
    game.warningLayer->removeAllChildren();
    for (const RefPtr<engine::Node>& label : game.landingLabelLayer->getChildren())
        label->stopAllActions();
    for (const RefPtr<GameExplosion>& explosion : game.explosions)
        explosion->stop();

    game.removeDynamicObjects();
    game.userAircraft.clear();
    game.gameInterface->updatePlanesLanded(game.statistics->getPlanesLanded());
    PathControl::Path::clearPathList();

    // Both factors are statics of Game, so the values the last game ended with would otherwise
    // carry over into this one.
    Game::GAME_SPEED_FAKTOR = 1.0;
    Game::PLANES_SPEED_FAKTOR = Game::LEVEL_SPEED_FAKTOR;
    Achievements::getInstance()->reset();
    Game::gameStatus = Game::STATUS_PLAYING;
    // showEndGameInterface leaves the director paused, so a retry would stand still without this.
    Director::getInstance()->resume();

    game.gameInterface->reset();
    for (const RefPtr<Airport>& airport : game.airports)
        airport->reset();

    for (int i = 0; i < game.cloudCount; ++i)
        game.addCloud(Cloud::RANDOM_POSITION, Cloud::RANDOM_POSITION);
    // Counts down, so with tornadoCount 3 the delays are asked for as (3, 3), (3, 2) and (3, 1). A
    // level without tornadoes skips the loop.
    for (int k = game.tornadoCount; k >= 1; --k)
        game.addTornadoWarningWithDelay(Tornado::getFirstWarningDelay(game.tornadoCount, k));

    // Directly before the controller starts: the state it carries from game to game is kept here,
    // or put back for a replay, and start() has to work from the same state both times.
    replay.noteTrafficStart();
    game.controller->start();
    AppSound::getInstance()->resumeSoundsInLoop();
    if (game.weather) game.weather->resume();
}

void GameFlow::retryGame()
{
    Achievements::getInstance()->starGame(game.levelNumber);
    // Through the game, not this class's own startGame: GameFires overrides it to clear its fires
    // and water and light the first fire, which a direct call would skip.
    game.startGame();
    GoogleAnalyticsTracker::trackEvent("GAME", "RETRY", game.levelFolder.c_str(), 0);
}

void GameFlow::pauseGame()
{
    // A replay shows the game without its pauses.
    if (Game::gameStatus != Game::STATUS_PLAYING || replay.isShowingInstantReplay() || replay.isWatching())
        return;
    game.displayGameIcons(false);
    game.gameInterface->showPlayIcon();
    Game::gameStatus = Game::STATUS_PAUSED;
    Director::getInstance()->pause();
    // Without an overlay the game is still paused, and a key resumes it, since resumeGame checks
    // the handle before taking the overlay down.
    if (RefPtr<GameInterfacePause> overlay = GameInterfacePause::createGameInterfacePause()) {
        if (engine::Scene* scene = Director::getInstance()->getRunningScene()) scene->addChild(overlay);
        game.pauseOverlay = overlay;
    }
    AppSound::getInstance()->pauseSoundsInLoop();
    // A pause is often the last thing before the app is put away: the system may end it
    // in the background without another frame.
    game.keepForResume();
}

void GameFlow::resumeGame()
{
    // Only from paused. After a crash or at game over, going on would set a finished game back to
    // playing.
    if (Game::gameStatus != Game::STATUS_PAUSED) return;
    game.displayGameIcons(true);
    Game::gameStatus = Game::STATUS_PLAYING;
    Director::getInstance()->resume();
    if (game.pauseOverlay) {
        game.pauseOverlay->removeFromParent();
        game.pauseOverlay = nullptr;
    }
    AppSound::getInstance()->resumeSoundsInLoop();
}

void GameFlow::stopGameActions()
{
    if (engine::Scene* scene = Director::getInstance()->getRunningScene()) scene->stopAllActions();
    game.stopAllActions();
    game.stopGameObjects();
    // The children are plain nodes, so the kind is found by cast. A child of neither kind is
    // passed over.
    for (const RefPtr<engine::Node>& child : game.warningLayer->getChildren()) {
        if (auto* incoming = dynamic_cast<IncomingWarning*>(child.get()))
            incoming->stopIncomingWarning();
        else if (auto* warning = dynamic_cast<Warning*>(child.get()))
            warning->stop();
    }
    game.stopExplosions();
}

void GameFlow::endGame()
{
    // A second crash reported after the first finds the status at crashed and stops here, so the
    // sound, the timer and the statistics run once per game.
    if (Game::gameStatus != Game::STATUS_PLAYING) return;
    if (replay.isShowingInstantReplay()) {
        replay.endInstantReplayGame();
        return;
    }
    if (replay.isWatching()) {
        replay.endWatchedGame();
        return;
    }
    replay.noteCrash();
    // Until its result is stored the game can still be resumed, to its crash.
    game.keepForResume();
    Game::gameStatus = Game::STATUS_CRASHED;
    AppSound::getInstance()->playSound(Sound::PLANE_CRASH);
    stopGameActions();
    // The director is left running for this delay, which is a timer of the game's layer.
    // showEndGameInterface pauses it afterwards.
    game.scheduleOnce([this](float) { showEndGameInterface(); }, Game::END_GAME_DELAY, END_GAME_KEY);
    AppSound::getInstance()->pauseSoundsInLoop();
    if (game.weather) game.weather->pause();
    GoogleAnalyticsTracker::trackEvent("GAME", "GAME_OVER", game.levelFolder.c_str(),
                                       game.statistics->getPlanesLanded());
    game.statistics->updateParametersOnGameEnd();
}

void GameFlow::showEndGameInterface()
{
    Game::gameStatus = Game::STATUS_GAME_OVER;
    Director::getInstance()->pause();
    game.displayGameIcons(false);
    // Either overlay becomes a child of the interface, so the interface is raised as a whole.
    // startGame sets it back to 0.
    game.gameInterface->setLocalZOrder(Game::OVERLAY_Z_ORDER);
    if (displayGameRateInterface())
        showGameRateInterface();
    else
        game.showGameOverInterface();
}

// One request is enough to end the asking. Either limit suffices, but they differ at the edge:
// were both 10, ten games played would not do, while ten aircraft landed would.
bool GameFlow::displayGameRateInterface() const
{
    if (StoredKeys::RATE_REQUEST.get() > 0) return false;
    // Compared as unsigned, as the counters are never negative.
    if (static_cast<unsigned long>(StoredKeys::TOTAL_GAMES_PLAYED.get()) > Game::RATE_AFTER_GAMES)
        return true;
    return static_cast<unsigned long>(StoredKeys::TOTAL_PLANES_LANDED.get()) >= Game::RATE_FROM_PLANES_LANDED;
}

void GameFlow::showGameRateInterface()
{
    // This count is what makes displayGameRateInterface answer false from the next game on.
    StoredKeys::RATE_REQUEST.set(StoredKeys::RATE_REQUEST.get() + 1);
    if (RefPtr<GameInterfaceRate> overlay = GameInterfaceRate::createGameInterfaceRate())
        game.gameInterface->addChild(overlay);
}

void GameFlow::showGameOverInterface()
{
    if (RefPtr<GameOverInterface> overlay = GameOverInterface::createGameOverInterface())
        game.gameInterface->addChild(overlay);
}

// Also hands the result to keepResult, so it is more than a question. With a previous record of
// 12, landing 15 gives true and landing 12 gives false; with no record, or one of 0, there is no
// message.
bool GameFlow::displayNewRecordMessage()
{
    long landed = game.statistics->getPlanesLanded();
    std::vector<long> record = game.keepResult({landed, 0, 0});
    long previous = record.empty() ? 0 : record[0];
    return previous > 0 && landed > previous;
}

void GameFlow::leaveGame()
{
    // One fade: a second request (a key during the fade) would switch scenes twice.
    if (leavingScene) return;
    leavingScene = true;
    // The player chose to leave: nothing is left to resume (a watched game never was one).
    if (!replay.isWatching()) GameResume::forget();
    const char* action = Game::gameStatus == Game::STATUS_PAUSED ? "PAUSE_AND_EXIT" : "GAME_OVER_AND_EXIT";

    // The actions are stopped before the fade starts, since stopping them stops every action
    // of the running scene, the fade's too.
    stopGameActions();
    // stopGameActions does not walk the collision rings or the landing labels, so they are stopped
    // here.
    for (const RefPtr<engine::Node>& ring : game.collisionWarningLayer->getChildren())
        ring->stopAllActions();
    for (const RefPtr<engine::Node>& label : game.landingLabelLayer->getChildren())
        label->stopAllActions();
    if (game.weather) game.weather->pause();
    // The director is paused both in a pause and at game over, and the fade could not advance
    // then.
    Director::getInstance()->resume();

    if (engine::Scene* scene = Director::getInstance()->getRunningScene()) {
        scene->runAction(engine::Sequence::create(
            {engine::FadeOut::create(Game::LEAVE_FADE_SECONDS),
             engine::CallFunc::create([this] { sceneGone(SCENE_LEVEL_SELECTION); })}));
    }
    GoogleAnalyticsTracker::trackEvent("GAME", action, game.levelFolder.c_str(), 0);
}

void GameFlow::sceneGone(SceneName name)
{
    clearGame();
    // The selection opens on the level just played, however the game was opened (a game
    // started from the command line never passed through the selection).
    if (name == SCENE_LEVEL_SELECTION) {
        std::vector<LevelRecord> levels = LevelCatalogue::read();
        // Stores the position in the catalogue, not the level number: a level numbered 7 that
        // stands third stores 2. If the level is not listed, the stored focus stays as it was.
        for (size_t i = 0; i < levels.size(); ++i)
            if (levels[i].levelNumber == game.levelNumber) StoredKeys::LAST_LEVEL_FOCUS.set(int(i));
    }
    // Until the level selection is a page of its own, leaving a game goes to the start page.
    if (!SceneControl::getPageFactory(name)) name = SCENE_START;
    SceneControl::gotoScene(name);
}

void GameFlow::clearGame()
{
    game.removeDynamicObjects();
    game.userAircraft.clear();
    // startGame only resets the airports for another game; here they are dropped, as the scene is
    // being left.
    game.airports.clear();
    AppSound::getInstance()->stopSoundsInLoop();
    PathControl::Path::clearPathList();
    game.gameInterface->reset();
}

void GameFlow::keyReleased()
{
    // Asked before the status, because an instant replay also runs as playing: the switch would
    // lead to pauseGame, which refuses replays, and the key would do nothing.
    if (replay.isShowingInstantReplay()) {
        replay.finishInstantReplay();
        return;
    }
    if (replay.isWatching()) {
        replay.finishWatching();
        return;
    }
    switch (Game::gameStatus) {
    case Game::STATUS_PLAYING:
        game.pauseGame();
        break;
    case Game::STATUS_PAUSED:
        game.resumeGame();
        break;
    case Game::STATUS_GAME_OVER:
        game.leaveGame();
        break;
    // A crashed game ends up here, so keys are ignored during the end delay, until the status is
    // game over.
    default:
        break;
    }
}
