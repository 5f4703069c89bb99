#pragma once

#include "data/GameObjType.h"
#include "data/Level.h"
#include "progress/GameStatistics.h"

#include <array>
#include <string>
#include <vector>

class GameObject;

namespace engine {
class Files;
class Store;
} // namespace engine

// The player's 29 achievements: which are earned, and the rules that earn them. The game
// statistics tell it of every landing, arrival, shoot-down and fire put out (it is their
// Listener), the playing scene of the elapsed time and of each game's start and end, and
// the aircraft of their flight time. A rule is looked at only while its achievement is not
// earned; an earned one is stored at once under "achievement_<id>", announced with a banner
// on the running scene and reported to analytics, and never taken back.
//
// It also keeps the lifetime figures the statistics page shows: games finished, aircraft
// landed over all games (counted in memory with every landing, written at each game over),
// the most aircraft in the air at once, and the levels a game was started on.
//
// Time: game seconds as the playing scene counts them. Kinds are GameObjType values.
//
// One instance for the life of the process (getInstance), on the process-wide store and
// file search; tests build their own on a store and files of their choosing. What it loads
// at creation (done flags, the lifetime landings, the air record, the number of active
// levels, the list file) it does not read again. Main thread only.
//
// The list file "achievements.xml" is an array of dictionaries with "id", "title" and "desc"
// (the page shows the entries in file order; the texts shown are the localised ones). A
// missing file leaves the list empty: achievements are earned and stored but not announced.
// Entries without one of the three keys are skipped. The level catalogue
// "levels/levels.xml" is required.
class Achievements final : public GameStatistics::Listener {
public:
    static constexpr const char* FILE = "achievements.xml";
    static constexpr const char* LEVELS_FILE = "levels/levels.xml";

    // The achievements the game can earn, in the order their rules are described.
    enum Id : int {
        NOVICE,
        VETERAN,
        EXPERT,
        SILVER_WINGS,
        WINGS,
        HERO,
        NIGHT_WINGS,
        CAG,
        MASTER_CHIEF,
        FIREFOX,
        E3_LOVER,
        BLACKBIRD,
        HEAVY_LOVER,
        RUSH_HOUR,
        HELICOPTER_LOVER,
        JET_TIME,
        SIMULTANEOUS_LANDING,
        STORM_MASTER,
        LAND_ON_FUMES,
        CROWDED_SKIES,
        SURVIVE_TIME,
        HORNET_PATROL,
        ALIEN_HUNTER,
        NUKE_MASTER,
        TOP_GUN,
        FIREFIGHTER_MASTER,
        DROP_MASTER,
        WORLD_TRAVELLER,
        TOWER_CHIEF,
        ID_COUNT
    };
    // The id texts, as the list file, the stored keys and the texts name them.
    static constexpr std::array<const char*, ID_COUNT> IDS = {
        "novice",
        "veteran",
        "expert",
        "silver_wings",
        "wings",
        "hero",
        "night_wings",
        "cag",
        "master_chief",
        "firefox",
        "e3_lover",
        "blackbird",
        "heavy_lover",
        "rush_hour",
        "helicopter_lover",
        "jet_time",
        "simultaneous_landing",
        "storm_master",
        "land_on_fumes",
        "crowded_skies",
        "survive_time",
        "hornet_patrol",
        "alien_hunter",
        "nuke_master",
        "top_gun",
        "firefighter_master",
        "drop_master",
        "world_traveller",
        "tower_chief",
    };

    // One entry of the list file.
    struct Achievement {
        std::string id;
        std::string title;
        std::string desc;
    };

    // One landing of the current game.
    struct LandedPlane {
        std::string planeId; // the aircraft's model id
        GameObjType type = OBJ_PLANE;
        float time = 0;    // game seconds
        int runwayId = -1; // runway colour it landed on
    };

    static Achievements* getInstance();

    // Reads the level catalogue, the air record and the list with its done flags from these.
    Achievements(engine::Store& store, const engine::Files& files);
    Achievements(const Achievements&) = delete;
    Achievements& operator=(const Achievements&) = delete;
    ~Achievements() = default;

    // The kind of the level being played; the flight-time rule reads it.
    void setLevel(Level gameLevel) { level = gameLevel; }
    // A game starts (also on every retry): counts of the last game cleared, the level added
    // to the levels played, world_traveller and tower_chief looked at.
    void starGame(int levelNumber);
    // Clears the counts and landings of this game.
    void reset();

    // --- what the statistics report (GameStatistics::Listener) ---------------------------
    void planeLanded(long landedThisGame, GameObject* aircraft, float time, Level gameLevel) override;
    void updatePlanesInTheAir(long planesFlying) override;
    // The projectile is a GameObject whose type is its kind (a Projectile* converts); null
    // when nothing was fired.
    void enemyPlaneShutDown(GameObject* object, float time, GameObject* projectile, Level gameLevel) override;
    void fireDown(float time, unsigned long objectId, long ranking) override;
    void friendlyPlaneGone(GameObject*, float) override {}
    void enemyPlaneGone(GameObject*, float) override {}

    // --- what the scene and the aircraft report ------------------------------------------
    // Every frame, with the game's elapsed seconds.
    void updateTime(float elapsed);
    // Every 15 s of an aircraft's flight time, while it is alive.
    void objTimeReport(GameObject* aircraft);
    // A proximity warning arose; it earns nothing.
    void collisionWarningTrigger() {}
    // The game-over overlay is up: one more game finished, the lifetime landings written.
    void gameOver();

    // Stores, announces and reports an unlocked achievement. Callers set the done flag first.
    void achievementDone(const std::string& id);
    // The list file and the done flags (part of creation).
    void readAchievements();

    // Whether an achievement is earned; tower_chief is read from the store, the others
    // from the flags kept since creation.
    bool isDone(Id id) const;
    static const char* idText(Id id) { return IDS[size_t(id)]; }

    // How far the player is towards an achievement earned by a lifetime figure reaching a
    // threshold (the lifetime landings, the air record, the levels played, the games
    // finished), as the store holds them; `target` 0 for the others, whose counts start again
    // with every game. `activeLevels`: the playable levels of the catalogue.
    struct Progress {
        long current = 0;
        long target = 0;
    };
    static Progress progress(Id id, const engine::Store& store, int activeLevels);
    // The achievement of that id text, or ID_COUNT for none.
    static Id idForText(const std::string& id);
    // Achievements the store holds as earned.
    static int earnedCount(const engine::Store& store);

    const std::vector<Achievement>& getAchievements() const { return achievements; }
    // The list entry with that id, or null.
    const Achievement* findAchievement(const std::string& id) const;
    const std::vector<LandedPlane>& getLandedPlanes() const { return landedPlanes; }
    unsigned int getTotalPlanesLanded() const { return totalPlanesLanded; }
    int getTopPlanesInTheAir() const { return topPlanesInTheAir; }
    int getActiveLevelCount() const { return activeLevelCount; }
    Level getLevel() const { return level; }

private:
    // The counts of one game, cleared at every start.
    struct GameCounters {
        unsigned int landings = 0;
        unsigned int firesDown = 0;
        unsigned int f117Landings = 0;
        unsigned int e3Landings = 0;
        unsigned int blackbirdLandings = 0;
        unsigned int an225Landings = 0;
        unsigned int stormLandings = 0; // never-in-a-cloud landings on the storm level
        unsigned int fumesLandings = 0; // low-fuel landings with 4 s or less left
        unsigned int enemyPlanes = 0;
        unsigned int enemyHelicopters = 0;
        unsigned int motherships = 0;
        unsigned int nukedMotherships = 0;
    };

    // Earns the achievement when it is not earned yet and the condition holds.
    void check(Id id, bool condition);
    // The nth landing of a model this game earns the achievement; only counted while it is
    // not earned.
    void checkModel(Id id, unsigned int& counter, const GameObject* aircraft, const char* model);
    void checkRecentLandings();

    engine::Store& store;
    const engine::Files& files;

    Level level = 0;
    int activeLevelCount = 0;
    unsigned int totalPlanesLanded = 0;
    int topPlanesInTheAir = 0;
    std::array<bool, ID_COUNT> done{}; // tower_chief's entry is unused: the store decides
    GameCounters counters;
    std::vector<LandedPlane> landedPlanes;
    std::vector<Achievement> achievements;
};
