#pragma once

#include "app/AppLayer.h"
#include "app/SceneName.h"
#include "data/Level.h"
#include "data/LevelFileData.h"
#include "data/LevelRecord.h"
#include "engine/base/Math.h"
#include "engine/base/PropertyValue.h"
#include "engine/base/Ref.h"
#include "game/GameRecording.h"
#include "game/InstantReplay.h"
#include "game/InstantReplayDirector.h"
#include "interface/GameSession.h"
#include "objects/AnimationBuilder.h"
#include "objects/GameController.h"
#include "objects/GameObject.h"
#include "objects/PathControl.h"
#include "objects/Playfield.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Airplane;
class Airport;
class GameDraw;
class GameExplosion;
class GameFlow;
class GameInterface;
class GameStatistics;
class HazardSpawner;
class InstantReplayDirector;
class LevelBuilder;
class Projectile;
class QuadTree;
class Runway;
class Tornado;
class TouchRouter;
class Weather;

namespace engine {
class EventListenerTouchAllAtOnce;
class Node;
class Scene;
} // namespace engine

// The playing scene: the layer that owns the playfield of one level and runs its game. It
// holds the lists of objects in play, the drawing layers they live in, the collision index,
// the traffic controller, the per-game statistics and the in-game interface; once per frame
// it removes what died, rebuilds the index, tests the aircraft for contacts, moves everything,
// raises proximity warnings and lets the traffic come in. It routes every finger to the
// flight paths, decides when the game is over, and offers retry and leave. The combat, alien
// and fire-fighting modes derive from it and change it only through its virtual operations.
//
// The frame loop (update) and the passes it runs are the layer's own; the other jobs are done
// by collaborators it owns, each reached through the operations below, which stay the entry
// points (and the virtual ones the modes' hooks): LevelBuilder builds the level, HazardSpawner
// brings the clouds and tornadoes on, TouchRouter turns fingers into paths, GameFlow runs the
// start, pause, crash, overlays and leaving, and InstantReplayDirector the instant replay.
// They call back through the entry points, so that a mode's override applies wherever the
// work is done.
//
// Units: design units, y up, the visible area from (0, 0); game time in seconds. `total` is
// the clock of the current game and grows by the frame time (the speed control does not
// change it); the playfield's timers run on dt × GAME_SPEED_FAKTOR and the aircraft move by
// dt × PLANES_SPEED_FAKTOR.
//
// Ownership: a scene holds the layer (createScene); the layer holds its drawing layers, the
// background, the scenery and the airports as children, and retains every object of its lists
// (RefPtr). Objects are never dropped where they are found dead: they go to STATE_REMOVE and
// the next frame's clean-up calls willBeDeleted() and lets go of them. The playfield objects
// reach the running game through AppData's currentGame, which names this layer from init()
// until it leaves the stage.
//
// The process-wide values below are statics because every object reads them in its per-frame
// update. Main thread only.
class Game : public AppLayer, public Playfield, public GameSession {
public:
    // Values of gameStatus.
    static constexpr int STATUS_IDLE = 0;      // no game has started yet
    static constexpr int STATUS_PLAYING = 1;   // the game loop runs
    static constexpr int STATUS_PAUSED = 2;    // paused by the player
    static constexpr int STATUS_CRASHED = 3;   // a crash happened; the end overlay follows
    static constexpr int STATUS_GAME_OVER = 4; // the game-over or rating overlay is shown

    static inline int gameStatus = STATUS_IDLE;

    // The speed factors GAME_SPEED_FAKTOR, LEVEL_SPEED_FAKTOR, PLANES_SPEED_FAKTOR and the
    // runway colours RUNWAY_COLOR are the playfield's (Playfield), read as Game::... too.

    // GAME_TAG, the layer's tag in its scene, is GameSession's.
    // Seconds between a crash and the end overlay.
    static constexpr float END_GAME_DELAY = 3.0f;
    // Seconds after the scene appeared before the achievements hear that a game began.
    static constexpr float START_NOTICE_DELAY = 0.5f;
    // Length of the fade when the player leaves the game.
    static constexpr float LEAVE_FADE_SECONDS = 0.5f;
    // Paths stay this far inside the visible area.
    static constexpr float PATH_MARGIN = 5;
    // The rating request comes after more finished games than this, or from this many
    // aircraft landed in all games.
    static constexpr unsigned long RATE_AFTER_GAMES = 20;
    static constexpr unsigned long RATE_FROM_PLANES_LANDED = 81;

    // The kind of level that plays the combat mode.
    static constexpr Level LEVEL_COMBAT = 6;
    // The kind of level that plays the alien mode.
    static constexpr Level LEVEL_ALIENS = 9;
    // The kind of level that plays the fire-fighting mode.
    static constexpr Level LEVEL_FIRES = 3;

    // The scene of a level: the layer of the level's mode, its level built and its first
    // game started. Null when the layer cannot be made.
    static engine::RefPtr<engine::Scene> createScene(const LevelRecord& data);
    // The same for a daily challenge of that day ("" for the level itself), or for a game
    // that comes from a recording (no first-time tutorial then).
    using Playback = InstantReplayDirector::Playback;
    static engine::RefPtr<engine::Scene> createScene(const LevelRecord& data, const std::string& day,
                                                     const GameRecording* recording, Playback playback);
    // The launcher's option that opens a level directly: "--level N", N a level number of
    // the catalogue.
    static constexpr const char* LEVEL_OPTION = "--level";
    // Shows the scene of the catalogue's level with that number in place of the start page.
    // False (with a line on stderr) when the catalogue has no such level or it cannot be
    // played yet.
    static bool openLevel(int levelNumber);
    // The level's daily challenge of that day ("": the level itself).
    static bool openLevel(int levelNumber, const std::string& day);
    // Shows the game of a recording: resumed (at once, paused where it was) or watched (to
    // its end, then `watchEnd`, by default back to the level selection). False with a line on
    // stderr when the recording does not fit this build.
    static bool openRecording(const GameRecording& recording, Playback playback,
                              std::function<void()> watchEnd = {});
    // The classic game's layer, set up for the level (init), level not yet built; null when
    // the engine's layer set-up fails.
    static engine::RefPtr<Game> create(const LevelRecord& data);

    // --- virtual operations, in slot order ------------------------------------------------
    // Starts a game, or restarts one after game over: clears the playfield of the last game
    // and lets the traffic begin again.
    virtual void startGame();
    // Restart after game over (the game-over overlay's retry).
    void retryGame() override;
    // Set-up after construction: keys on, the level's record copied, the analytics told, the
    // tag set and the layer made AppData's currentGame.
    using AppLayer::init;
    virtual bool init(const LevelRecord& data);
    // An aircraft of the player's, called when its incoming warning runs out; the statistics
    // hear of the arrival even when the aircraft cannot be made.
    void addPlane(const GameObject::IncomingObjectData& data,
                  const GameController::IncomingExtras& extras) override;
    // The player's aircraft that addPlane brings in, of the mode's own kind (a plain Airplane
    // here); null when the model cannot be made.
    virtual engine::RefPtr<Airplane> makePlane(const GameObject::IncomingObjectData& data);
    // An auto-pilot aircraft on its route, called when its incoming warning runs out.
    void addAutoPilotPlane(const GameObject::IncomingObjectData& data,
                           const GameController::AutoPlaneIncomingPoints& points, Axis axis) override;
    // The object in play with that objectId (aircraft first, then the other objects), or null.
    GameObject* findObjectWithId(long objectId) override;
    void addInvalidIncomingPosition(const GameController::InvalidIncomingPosition& position) override;
    void removeInvalidIncomingPositionsWithObjectId(long objectId) override;
    // Whether the game-over overlay shows the mode's extra line, and its text.
    bool displayExtraInformationOnGameOver() override;
    std::string getExtraCounter() override;
    // Stores the game's result as the level's record; true when it beats a record above 0.
    bool displayNewRecordMessage() override;
    // The game's three counters as its record keeps them: aircraft landed and the mode's two
    // extra counts (0 in the classic game).
    virtual std::array<long, 3> resultCounters() const;
    // Marks every dynamic object of the lists STATE_REMOVE and stops every explosion.
    virtual void removeDynamicObjects();
    // The collision pass: each live aircraft against its candidates from the index; a contact
    // that loses the game ends it and the pass.
    virtual void checkCollisions();
    // Rebuilds the collision index from the live, collidable objects.
    virtual void updateQuadTrees();
    // The removal pass over the lists (objects, aircraft, explosions).
    virtual void cleanObjectsArray();
    virtual void updateGameObjects(float dt);
    virtual void stopGameObjects();
    // Takes the level's optional hazards (night, weather, low fuel, friendly traffic, clouds,
    // tornadoes, wind) from its record.
    virtual void setLevelExtras(const LevelFileData& level);

    // --- what the playfield objects call --------------------------------------------------
    // Ends the game after a crash; a second crash report while the game is no longer in play
    // changes nothing.
    void endGame() override;
    // A one-shot explosion at a position in the layer the number names (0 the aircraft's,
    // 1 above them, -1 below them), at the scale times the asset scale.
    void addExplosion(AnimationBuilder::Animations animation, engine::Vec2 position, int layer,
                      float scale) override;
    // An aircraft was shot down; the combat modes count and report it. The classic game has
    // no weapons and ignores it.
    void notifyPlaneShutDown(GameObject* aircraft, Projectile* projectile) override;
    bool areWeaponsEnabled() const override { return weaponsEnabled; }
    engine::Node* getLayer(LayerRole role) const override;
    // The achievements count the aircraft in the air by these reports.
    void aircraftTimeReport(GameObject* aircraft) override;

    // A runway with that colour id: the first match within the last airport that has one.
    Runway* getRunwayWithId(int id) override;
    // A hazard's warning ran out: the tornado it announced (the only kind announced) appears.
    void addObject(const Warning::Data& data) override;

    // --- hazards --------------------------------------------------------------------------
    // A cloud of a random kind at (x, y), each a coordinate or a placement code of Cloud,
    // drifting with the level's wind: at each start, and for a cloud that left the screen.
    // Virtual, like the calls above, so that the tests' stand-in games can record it.
    void addCloud(float x, float y) override;
    // A tornado warning at a random place in the middle of the screen, `delay` game seconds
    // from now.
    void addTornadoWarningWithDelay(float delay);
    void addWarning(const Warning::Data& data);
    // The announced tornado at p, appearing.
    void addTornado(engine::Vec2 p);
    // A tornado has vanished: it leaves the lists and the playfield, and the next one is
    // announced about GENERATION_TIME later.
    void tornadoGone(Tornado* tornado) override;

    // --- lifecycle --------------------------------------------------------------------------
    // Statistics and controller for the level, the level's files, then the first game.
    void buildLevel();
    // Touches, the frame loop, then startGame(). Called once, when the level is built.
    void setupGame() override;
    // The frame loop; does nothing unless a game is in play.
    void update(float dt) override;
    // Pauses a game in play (and only one in play); also when the app goes to the background.
    virtual void pauseGame();
    // A live resize: the game goes on as it was laid out, centred in the window; the ground
    // and the screen-wide layers grow to the view, the controls and overlays follow its
    // edges and middle.
    void onViewResized() override;
    void resumeGame() override;
    // Stops the running scene's and this layer's actions, every object, warning and
    // explosion.
    void stopGameActions();
    // The end overlay, 3 s after the crash.
    void showEndGameInterface();
    bool displayGameRateInterface() const;
    void showGameRateInterface();
    void showGameOverInterface() override;
    // Fades out and goes back to the level selection.
    void leaveGame() override;
    void sceneGone(SceneName name);
    void clearGame();
    GameStatistics* getStatistics() const override { return statistics.get(); }
    int getLevelNumber() const override { return levelNumber; }
    TextKey recordKey() const override;
    // Merges the finished game's counters into its record (the level's or the day's), keeps
    // it as the best game when it is one and lets go of the kept game to resume. Returns the
    // record as it was before.
    std::vector<long> keepResult(const std::array<long, 3>& counters);
    // Hands the game in play to the store to be resumed (nothing while a replay or a
    // watched game plays).
    void keepForResume();
    // The game being shown is a recorded one being watched.
    bool isWatching() const;
    InstantReplayDirector& getReplayDirector() { return *replayDirector; }
    void displayGameIcons(bool show);

    // --- the level ------------------------------------------------------------------------
    // The level's sheet and file: hazards, background, scenery, airports, drawing layers.
    void createLevel();
    void loadLevelExtraSpriteSheets(const LevelFileData& level);
    void addGameObj(const LevelObjectData& entry);
    void addAirport(const AirportData& entry);
    void removeExplosions();
    void stopExplosions();

    // --- traffic ----------------------------------------------------------------------------
    // The controller's decisions: a warning at the edge that brings the aircraft in.
    void addIncomingPlane(const GameController::IncomingData& data, int runwayId,
                          const GameController::IncomingExtras& extras) override;
    void addIncomingAutoPilotPlane(const std::string& planeId,
                                   const GameController::AutoPlaneIncomingPoints& points,
                                   Player player) override;

    // --- touches and paths -------------------------------------------------------------------
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    // The landing hand-over of a drag: true when an airport gave the aircraft a runway.
    bool checkLandingSequence(Airplane* aircraft, PathControl::Path* path, PathControl::Point point) override;
    // Every routed aircraft flies along its path; landings are detected.
    void updatePathObjects(float dt);
    void checkLand(Airplane* aircraft, PathControl::Path* path);
    void checkProximityWarnings();
    static bool checkProximityWarning(const GameObject* a, const GameObject* b);

    // --- instant replay (InstantReplayDirector) ---------------------------------------------
    // Whether the game that ended in a crash can be shown again: the game-over overlay is up
    // and no replay runs.
    bool canShowInstantReplay() const override;
    // Plays the game that just crashed once more, from its start: the random source back at
    // the game's start, its touches handed in before the same steps, run unseen and unheard
    // to SHOWN_SECONDS before the crash, then at normal speed with the player's touches
    // ignored (a key ends it at once). InstantReplayDirector::HOLD_SECONDS after its crash
    // the overlay comes back as it was. The record, the statistics and the achievements hear
    // nothing of it, and the random source goes on afterwards as if it had not run.
    // `overlay` is the game-over overlay, kept while it is away.
    void showInstantReplay(engine::Node* overlay) override;
    bool isShowingInstantReplay() const;
    // Steps of the game loop in play since the game (or the replay) started.
    uint64_t getPlaySteps() const;
    // The step in which the replay crashed; 0 while it has not.
    uint64_t getReplayCrashStep() const;
    // What is kept of the game in play (or the last one) to show it again.
    const InstantReplay& getInstantReplay() const;
    std::optional<engine::Vec2> getCrashPoint() const override { return crashPoint; }

    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // --- state, in declaration order ------------------------------------------------------
    std::unique_ptr<QuadTree> quadTree;
    int levelNumber = 0;
    // The drawing layers: children of this layer, made by createLevel (a stand-in game of
    // the tests may set its own).
    GameDraw* gameDraw = nullptr;
    engine::Node* collisionWarningLayer = nullptr; // warning rings and proximity markers
    engine::Node* cloudLayer = nullptr;
    engine::Node* upperExplosionLayer = nullptr;
    engine::Node* aircraftLayer = nullptr;
    engine::Node* missileLayer = nullptr;
    engine::Node* tornadoLayer = nullptr; // below the aircraft: landing and falling ones
    engine::Node* fireLayer = nullptr;
    engine::Node* warningLayer = nullptr;      // incoming warnings and hazard warnings
    engine::Node* landingLabelLayer = nullptr; // floating labels over the playfield
    GameInterface* gameInterface = nullptr;    // child; null until the level is built
    engine::Sprite* background = nullptr;      // child: the level's ground
    bool friendlyPlanes = false;
    // Aircraft build their weapons only when this is set (the combat modes set it).
    bool weaponsEnabled = false;
    int cloudCount = 0;
    int tornadoCount = 0;
    bool night = false;
    float windMinSpeed = 0;
    float windMaxSpeed = 0;
    float windDirection = 0; // radians
    bool lowOnFuel = false;
    std::vector<engine::RefPtr<GameObject>> aircraft;    // every aircraft in play
    std::vector<engine::RefPtr<GameObject>> objects;     // every other object in play
    std::vector<engine::RefPtr<GameObject>> decorations; // the level's decorations
    std::vector<engine::RefPtr<Airport>> airports;
    std::vector<engine::RefPtr<GameExplosion>> explosions;
    Level level = 0;
    std::vector<engine::RefPtr<GameObject>> userAircraft; // the ones touches can select
    LevelRecord levelData;
    std::unique_ptr<GameController> controller;
    std::vector<std::string> extraSpriteSheets; // with ".plist", in the order loaded
    double total = 0;
    std::unique_ptr<GameStatistics> statistics;
    PathControl::Rectangle pathLimits;
    engine::RefPtr<engine::EventListenerTouchAllAtOnce> touchListener;
    engine::RefPtr<engine::Node> pauseOverlay; // on the running scene while paused
    std::string levelFolder;
    // The day of the daily challenge this scene plays, "" for the level itself.
    std::string dailyDate;
    // The heavy-rain weather, the layer's topmost child; none on levels without it or with
    // the player's weather effects off.
    engine::RefPtr<Weather> weather;
    // Midway between the two objects of the game's collision; none until one happens.
    std::optional<engine::Vec2> crashPoint;
    // The in-game interface's depth once the game is over: above the weather, so that the
    // rain falls on the field but not on the overlays.
    static constexpr int OVERLAY_Z_ORDER = 1;

    // Public for the create helpers and the tests' stand-in games; use create().
    Game();
    ~Game() override;

protected:
    void setLevelData(const LevelRecord& data);
    // Names this layer the running game: AppData's currentGame, the running playfield and
    // the running session (init does it).
    void makeRunning();
    // One candidate pair of the collision pass: when the two touch and one is an aircraft
    // the player's side cares about, the aircraft hears of the contact; true when that lost
    // the game (which is then ended).
    bool resolveContact(GameObject* a, GameObject* b);
    // The sheets the playing scene needs whatever the level; released by the destructor.
    void loadGameSprites();

private:
    // This layer no longer names the running game, wherever it did.
    void forgetRunning();

    // The collaborators, in the order they are made (the flow tells the replay of each game).
    std::unique_ptr<InstantReplayDirector> replayDirector;
    std::unique_ptr<GameFlow> flow;
    std::unique_ptr<LevelBuilder> levelBuilder;
    std::unique_ptr<HazardSpawner> hazards;
    std::unique_ptr<TouchRouter> touchRouter;

    bool gameSpritesLoaded = false;
    // Reused by the collision pass so that a frame asks the allocator for nothing.
    std::vector<GameObject*> candidates;
};
