/*
 * Decides from game events when achievements are earned, and records, announces and reports them.
 * starGame clears the per-game counters; landings, kills, fires and time reports then pass their
 * conditions to check, which lets an achievement through once and hands it to achievementDone.
 * Flags and lifetime landings are kept in memory beside the store: earned flags and the record of
 * planes in the air are written at once, the landings and the number of games not until gameOver.
 * TOWER_CHIEF bypasses check and is looked up in the store each time.
 */
#include "progress/Achievements.h"

#include "app/GoogleAnalyticsTracker.h"
#include "app/StoredKeys.h"
#include "engine/io/FatalError.h"
#include "engine/io/Files.h"
#include "engine/io/Store.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "objects/Airplane.h"
#include "objects/GameObject.h"
#include "progress/AchievementNotification.h"

#include <algorithm>
#include <set>

using engine::PropertyMap;
using engine::PropertyValue;

namespace {

// Lifetime landings.
constexpr unsigned int NOVICE_LANDINGS = 30;
constexpr unsigned int VETERAN_LANDINGS = 100;
constexpr unsigned int EXPERT_LANDINGS = 300;
// Landings of one game.
constexpr unsigned int SILVER_WINGS_LANDINGS = 75;
constexpr unsigned int WINGS_LANDINGS = 150;
constexpr unsigned int HERO_LANDINGS = 300;
constexpr unsigned int NIGHT_WINGS_LANDINGS = 100;
constexpr long CAG_LANDINGS = 200;
constexpr long MASTER_CHIEF_LANDINGS = 100;
// Landings of one model in a game.
constexpr unsigned int MODEL_LANDINGS = 5;
// The most recent landings that make a rush, and how close together they must be.
constexpr size_t RUSH_LANDINGS = 5;
constexpr float RUSH_SECONDS = 5.0f;
constexpr size_t HELICOPTER_RUN = 3;
constexpr size_t JET_RUN = 5;
// Distinct runways that must see a landing within the window.
constexpr size_t SIMULTANEOUS_RUNWAYS = 3;
constexpr float SIMULTANEOUS_SECONDS = 1.0f;
constexpr unsigned int STORM_LANDINGS = 10;
constexpr unsigned int FUMES_LANDINGS = 5;
constexpr float FUMES_SECONDS = 4.0f;
constexpr long CROWDED_SKIES_PLANES = 15;
constexpr float SURVIVE_SECONDS = 300.0f;
constexpr double HORNET_PATROL_SECONDS = 180.0;
constexpr unsigned int ALIEN_HUNTER_PLANES = 10;
constexpr unsigned int NUKE_MASTER_MOTHERSHIPS = 3;
constexpr unsigned int TOP_GUN_KILLS = 20;
constexpr unsigned int FIREFIGHTER_MASTER_FIRES = 10;
constexpr long DROP_MASTER_RANKING = 3;
constexpr long TOWER_CHIEF_GAMES = 200;

// The kinds of level with rules of their own.
constexpr Level LEVEL_CARRIER = 4;
constexpr Level LEVEL_STORM = 5;
constexpr Level LEVEL_COMBAT = 6;
constexpr Level LEVEL_NIGHT = 8;
constexpr Level LEVEL_ALIENS = 9;

bool isCarrierLevel(Level level)
{
    // The storm level counts as a carrier level too, so CAG, MASTER_CHIEF and FIREFOX can be
    // earned on both.
    return level == LEVEL_CARRIER || level == LEVEL_STORM;
}

// A stored lifetime counter; a negative one (never written by the game) counts as none.
unsigned int storedCount(const CounterKey& key, const engine::Store& store)
{
    long value = key.get(store);
    return value > 0 ? static_cast<unsigned int>(value) : 0u;
}

// The fields of "levelsPlayed"; empty fields (which the game never writes) are no levels.
std::vector<std::string> splitFields(const std::string& text)
{
    std::vector<std::string> fields;
    size_t begin = 0;
    // A field ends at the next comma or at the end of the text. "1,,4," gives "1" and "4": the
    // empty pieces between the commas and after the last one are dropped, and an empty text gives
    // no fields.
    while (begin <= text.size()) {
        size_t end = text.find(',', begin);
        if (end == std::string::npos) end = text.size();
        if (end > begin) fields.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return fields;
}

} // namespace

Achievements* Achievements::getInstance()
{
    static Achievements* instance =
        new Achievements(engine::Store::getInstance(), engine::Files::getInstance());
    return instance;
}

Achievements::Achievements(engine::Store& gameStore, const engine::Files& gameFiles)
    : store(gameStore), files(gameFiles)
{
    for (const PropertyValue& entry : files.requireList(LEVELS_FILE))
        if (engine::lookup(entry.asMap(), "active").asBool()) ++activeLevelCount;
    topPlanesInTheAir = StoredKeys::TOP_PLANES_IN_THE_AIR.get(store);
    readAchievements();
}

void Achievements::readAchievements()
{
    achievements.clear();
    if (files.exists(FILE)) {
        engine::plist::Result<engine::PropertyList> list = files.readPropertyList(FILE);
        if (!list) engine::fatalDataError(list.file, "", list.reason);
        // The list is kept in the reverse of the file's order, and an entry lacking id, title or
        // desc is passed over.
        for (auto it = list.value.rbegin(); it != list.value.rend(); ++it) {
            const PropertyMap& entry = it->asMap();
            const PropertyValue& id = engine::lookup(entry, "id");
            const PropertyValue& title = engine::lookup(entry, "title");
            const PropertyValue& desc = engine::lookup(entry, "desc");
            if (id.isNull() || title.isNull() || desc.isNull()) continue;
            achievements.push_back({id.asString(), title.asString(), desc.asString()});
        }
    }
    for (int i = 0; i < ID_COUNT; ++i)
        done[size_t(i)] = i != TOWER_CHIEF && StoredKeys::achievement(IDS[size_t(i)]).get(store);
    totalPlanesLanded = storedCount(StoredKeys::TOTAL_PLANES_LANDED, store);
}

bool Achievements::isDone(Id id) const
{
    // starGame awards this one without check and readAchievements leaves its cached flag false, so
    // the store is the place to ask.
    if (id == TOWER_CHIEF) return StoredKeys::achievement(idText(id)).get(store);
    return done[size_t(id)];
}

// Gives the amount reached and the goal from the store, with no cap: 45 stored landings read as 45
// of 30 for NOVICE. Landings of a running game are missing until gameOver writes them.
// Achievements without a lifetime count get an empty Progress.
Achievements::Progress Achievements::progress(Id id, const engine::Store& store, int activeLevels)
{
    const long landed = long(storedCount(StoredKeys::TOTAL_PLANES_LANDED, store));
    switch (id) {
    case NOVICE:
        return {landed, long(NOVICE_LANDINGS)};
    case VETERAN:
        return {landed, long(VETERAN_LANDINGS)};
    case EXPERT:
        return {landed, long(EXPERT_LANDINGS)};
    case CROWDED_SKIES:
        return {std::max(0L, long(StoredKeys::TOP_PLANES_IN_THE_AIR.get(store))), CROWDED_SKIES_PLANES};
    case WORLD_TRAVELLER:
        return {long(splitFields(StoredKeys::LEVELS_PLAYED.get(store)).size()), long(activeLevels)};
    case TOWER_CHIEF:
        // Earned on the start after the threshold game, hence one more.
        return {std::max(0L, long(StoredKeys::TOTAL_GAMES_PLAYED.get(store))), TOWER_CHIEF_GAMES + 1};
    default:
        return {};
    }
}

Achievements::Id Achievements::idForText(const std::string& id)
{
    for (int i = 0; i < ID_COUNT; ++i)
        if (id == IDS[size_t(i)]) return Id(i);
    return ID_COUNT;
}

int Achievements::earnedCount(const engine::Store& store)
{
    int earned = 0;
    for (const char* id : IDS)
        earned += StoredKeys::achievement(id).get(store) ? 1 : 0;
    return earned;
}

const Achievements::Achievement* Achievements::findAchievement(const std::string& id) const
{
    for (const Achievement& achievement : achievements)
        if (achievement.id == id) return &achievement;
    return nullptr;
}

void Achievements::check(Id id, bool condition)
{
    // The flag is raised before achievementDone runs, so a condition that stays true on later
    // events awards nothing more.
    if (done[size_t(id)] || !condition) return;
    done[size_t(id)] = true;
    achievementDone(idText(id));
}

void Achievements::checkModel(Id id, unsigned int& counter, const GameObject* aircraft, const char* model)
{
    // Landings of other models are not counted, and counting stops once the achievement is earned.
    // reset clears the counters, so the five landings must fall in one game.
    if (done[size_t(id)] || aircraft->definitionId != model) return;
    ++counter;
    check(id, counter >= MODEL_LANDINGS);
}

void Achievements::reset()
{
    // The done flags, the lifetime landings and the record of planes in the air outlast a game and
    // are left as they are.
    counters = GameCounters{};
    landedPlanes.clear();
}

void Achievements::starGame(int levelNumber)
{
    reset();

    if (!done[WORLD_TRAVELLER]) {
        std::string played = StoredKeys::LEVELS_PLAYED.get(store);
        std::vector<std::string> fields = splitFields(played);
        std::string number = std::to_string(levelNumber);
        // Whole fields are compared, so level 1 is not mistaken for 11. With "1,3" stored, level 4
        // makes "1,3,4" and three fields, while level 3 changes nothing; number joins fields as
        // well, so the check below includes the level just started.
        if (std::find(fields.begin(), fields.end(), number) == fields.end()) {
            played += played.empty() ? number : "," + number;
            StoredKeys::LEVELS_PLAYED.set(played, store);
            fields.push_back(number);
        }
        check(WORLD_TRAVELLER, long(fields.size()) >= activeLevelCount);
    }

    long gamesPlayed = StoredKeys::TOTAL_GAMES_PLAYED.get(store);
    // A stored count of 200 games is not enough, 201 is. isDone reads the store here, so the award
    // is not repeated at each later start.
    if (gamesPlayed > TOWER_CHIEF_GAMES && !isDone(TOWER_CHIEF)) achievementDone(idText(TOWER_CHIEF));
}

void Achievements::planeLanded(long landedThisGame, GameObject* aircraft, float time, Level gameLevel)
{
    // Counted before the checks, so the landing that reaches a threshold earns at once: the 30th
    // lifetime landing gives NOVICE.
    ++counters.landings;
    ++totalPlanesLanded;

    check(NOVICE, totalPlanesLanded >= NOVICE_LANDINGS);
    check(VETERAN, totalPlanesLanded >= VETERAN_LANDINGS);
    check(EXPERT, totalPlanesLanded >= EXPERT_LANDINGS);
    check(SILVER_WINGS, counters.landings >= SILVER_WINGS_LANDINGS);
    check(WINGS, counters.landings >= WINGS_LANDINGS);
    check(HERO, counters.landings >= HERO_LANDINGS);
    check(NIGHT_WINGS, gameLevel == LEVEL_NIGHT && counters.landings >= NIGHT_WINGS_LANDINGS);
    if (isCarrierLevel(gameLevel)) {
        check(CAG, landedThisGame >= CAG_LANDINGS);
        check(MASTER_CHIEF, landedThisGame >= MASTER_CHIEF_LANDINGS);
        checkModel(FIREFOX, counters.f117Landings, aircraft, "F-117");
    }
    checkModel(E3_LOVER, counters.e3Landings, aircraft, "E3");
    checkModel(BLACKBIRD, counters.blackbirdLandings, aircraft, "SR-71-Blackbird");
    checkModel(HEAVY_LOVER, counters.an225Landings, aircraft, "An-225");

    // Only aircraft carry a runway, a cloud flag and a fuel state; anything else that lands
    // counts as an aircraft without them.
    const Airplane* plane = dynamic_cast<const Airplane*>(aircraft);
    landedPlanes.push_back({aircraft->definitionId, aircraft->type, time, plane ? plane->runwayId : -1});
    checkRecentLandings();

    bool neverInCloud = !plane || !plane->inCloud;
    if (!done[STORM_MASTER] && gameLevel == LEVEL_STORM && neverInCloud) {
        ++counters.stormLandings;
        check(STORM_MASTER, counters.stormLandings >= STORM_LANDINGS);
    }
    // The aircraft must be marked lowOnFuel and also have a fuel value of at most 4; the fifth
    // such landing of a game earns it.
    if (!done[LAND_ON_FUMES] && plane && plane->extras.lowOnFuel && plane->fuel <= FUMES_SECONDS) {
        ++counters.fumesLandings;
        check(LAND_ON_FUMES, counters.fumesLandings >= FUMES_LANDINGS);
    }
}

void Achievements::checkRecentLandings()
{
    const size_t count = landedPlanes.size();
    const LandedPlane& current = landedPlanes.back();

    // With seven landings this compares index 6 with index 2, the first of the last five; a span
    // of exactly 5 seconds is too long.
    if (!done[RUSH_HOUR] && count >= RUSH_LANDINGS)
        check(RUSH_HOUR, current.time - landedPlanes[count - RUSH_LANDINGS].time < RUSH_SECONDS);

    auto lastAll = [&](size_t n, auto&& matches) {
        if (count < n) return false;
        return std::all_of(landedPlanes.end() - long(n), landedPlanes.end(), matches);
    };
    if (!done[HELICOPTER_LOVER])
        check(HELICOPTER_LOVER,
              lastAll(HELICOPTER_RUN, [](const LandedPlane& p) { return p.type == OBJ_HELICOPTER; }));
    if (!done[JET_TIME])
        check(JET_TIME, lastAll(JET_RUN, [](const LandedPlane& p) { return p.planeId == "F-14"; }));

    if (!done[SIMULTANEOUS_LANDING] && count >= SIMULTANEOUS_RUNWAYS) {
        std::set<int> runways;
        // Walks back from the newest landing, relying on times that do not decrease. Landings at
        // 9.0, 9.2, 9.6 and 10.0 on runways 3, 2, 1 and 1 yield just runways 1 and 2, because 9.0
        // is a full second back and ends the walk.
        for (auto it = landedPlanes.rbegin(); it != landedPlanes.rend(); ++it) {
            if (current.time - it->time >= SIMULTANEOUS_SECONDS) break;
            runways.insert(it->runwayId);
            if (runways.size() >= SIMULTANEOUS_RUNWAYS) break;
        }
        check(SIMULTANEOUS_LANDING, runways.size() >= SIMULTANEOUS_RUNWAYS);
    }
}

void Achievements::updatePlanesInTheAir(long planesFlying)
{
    // A new record is stored at once, so it does not depend on gameOver being reached.
    if (planesFlying > topPlanesInTheAir) {
        topPlanesInTheAir = int(planesFlying);
        StoredKeys::TOP_PLANES_IN_THE_AIR.set(topPlanesInTheAir, store);
    }
    check(CROWDED_SKIES, planesFlying >= CROWDED_SKIES_PLANES);
}

void Achievements::enemyPlaneShutDown(GameObject* object, float, GameObject* projectile, Level gameLevel)
{
    switch (object->type) {
    case OBJ_PLANE:
        ++counters.enemyPlanes;
        break;
    case OBJ_HELICOPTER:
        ++counters.enemyHelicopters;
        break;
    case OBJ_ALIEN_MOTHERSHIP:
        ++counters.motherships;
        if (projectile && projectile->type == OBJ_NUKE) ++counters.nukedMotherships;
        break;
    default:
        break;
    }
    // On the alien level planes lead to ALIEN_HUNTER and helicopters add nothing; elsewhere both
    // add up, so 12 planes and 8 helicopters make the 20 of TOP_GUN.
    if (gameLevel == LEVEL_ALIENS) {
        check(ALIEN_HUNTER, counters.enemyPlanes >= ALIEN_HUNTER_PLANES);
        check(NUKE_MASTER, counters.nukedMotherships >= NUKE_MASTER_MOTHERSHIPS);
    } else {
        check(TOP_GUN, counters.enemyPlanes + counters.enemyHelicopters >= TOP_GUN_KILLS);
    }
}

void Achievements::fireDown(float, unsigned long, long ranking)
{
    ++counters.firesDown;
    check(FIREFIGHTER_MASTER, counters.firesDown >= FIREFIGHTER_MASTER_FIRES);
    check(DROP_MASTER, ranking >= DROP_MASTER_RANKING);
}

void Achievements::updateTime(float elapsed)
{
    check(SURVIVE_TIME, elapsed > SURVIVE_SECONDS);
}

void Achievements::objTimeReport(GameObject* aircraft)
{
    // Exactly 180 seconds alive is enough, unlike in updateTime, where the limit itself must be
    // exceeded.
    check(HORNET_PATROL, level == LEVEL_COMBAT && aircraft->definitionId == "F-18" &&
                             aircraft->timeAlive >= HORNET_PATROL_SECONDS);
}

void Achievements::gameOver()
{
    // Call this once per finished game, since each call adds one. The landing total is
    // overwritten, not added to, because totalPlanesLanded started from the stored value and has
    // grown with each landing.
    StoredKeys::TOTAL_GAMES_PLAYED.set(StoredKeys::TOTAL_GAMES_PLAYED.get(store) + 1, store);
    StoredKeys::TOTAL_PLANES_LANDED.set(long(totalPlanesLanded), store);
}

void Achievements::achievementDone(const std::string& id)
{
    // Stored first and reported last, whatever happens to the banner: without a running scene or a
    // list entry the achievement still counts. There is no test for a repeat here; check and
    // starGame make it beforehand.
    StoredKeys::achievement(id).set(true, store);
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
        if (const Achievement* achievement = findAchievement(id)) {
            engine::RefPtr<AchievementNotification> banner =
                AchievementNotification::createAchievementNotification(*achievement);
            if (banner) scene->addChild(banner.get(), AchievementNotification::Z_ORDER);
        }
    }
    GoogleAnalyticsTracker::trackEvent("ACHIEVEMENT", "DONE", id.c_str(), 1);
}
