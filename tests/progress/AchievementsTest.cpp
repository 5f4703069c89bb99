/*
 * Checks the rules by which achievements are earned and what follows: the stored flag, the
 * analytics report and the banner. Play stands in for a game, turning short calls such as lands(5)
 * into the calls a running game makes on Achievements. ruleCases() pairs each achievement with a
 * play that earns it and one that just misses, and the two parametrised tests run these pairs. The
 * remaining tests cover counters, stored records, the list file and banners one by one. State
 * passes between runs of the app only through the store, which a new Achievements reads when
 * restart() creates it.
 */
#include "progress/Achievements.h"

#include "app/StoredKeys.h"
#include "engine/render/SpriteFrameCache.h"
#include "objects/Airplane.h"
#include "objects/Rotor.h"
#include "progress/ProgressFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::RefPtr;

// One aircraft as it lands or falls: a model, its kind, its runway colour, and the state the
// achievements look at.
struct Craft {
    // The cases fill this struct by position, for example {"Cessna", OBJ_PLANE, 0, false, true,
    // 4.0f} for a plane on runway 0, out of cloud, low on fuel with 4.0 left. A new field belongs
    // at the end, or those lists change their meaning.
    const char* model = "Cessna";
    GameObjType type = OBJ_PLANE;
    int runway = 0;
    bool inCloud = false;
    bool lowOnFuel = false;
    float fuel = 0;
};

// Drives the achievements as a game would: the scene's game starts and ends, the
// statistics' landing count, and the objects it reports. Everything it makes is kept alive
// until the play ends, as the scene's lists would.
class Play {
public:
    using Restart = std::function<Achievements&()>;
    // Restarting here means that whatever a test stored before creating Play is already known to
    // the achievements; counters stored later may need relaunch().
    explicit Play(Restart restartApp) : restart(std::move(restartApp)), achievements(&restart()) {}

    // The app starts afresh and finds what the store holds.
    void relaunch() { achievements = &restart(); }
    void start(Level gameLevel, int levelNumber = 1)
    {
        // The level selects which rules apply, while the level number is what gets recorded among
        // the levels played; the two are independent, so most cases keep number 1.
        achievements->setLevel(gameLevel);
        achievements->starGame(levelNumber);
        level = gameLevel;
        // The landing count and the clock belong to one game, so the first default landing of each
        // game comes at 10 s.
        landedThisGame = 0;
        clock = 0;
    }
    void gameOver() { achievements->gameOver(); }

    // One landing at a game time.
    void land(const Craft& craft, float time)
    {
        RefPtr<Airplane> plane = make(craft);
        // The count is raised before it is passed, so the first landing of a game is reported as
        // 1.
        achievements->planeLanded(++landedThisGame, plane.get(), time, level);
        // Remembered so that a default landing can follow one at a chosen time: after a landing at
        // 20.9 the next comes at 30.9.
        clock = time;
    }
    // One landing 10 s after the last.
    void land(const Craft& craft = {}) { land(craft, clock + 10); }
    // Landings come 10 s apart, too far from each other to earn rush_hour or simultaneous_landing
    // by accident.
    void lands(int count, const Craft& craft = {})
    {
        for (int i = 0; i < count; ++i)
            land(craft);
    }
    // For rules that depend on the time between landings; times are seconds since the start of the
    // game and are given in rising order.
    void landAt(std::initializer_list<float> times, const Craft& craft = {})
    {
        for (float t : times)
            land(craft, t);
    }
    // The level passed along is the one from the latest start(), so a case changes level by
    // starting another game.
    void kill(GameObjType target, GameObjType weapon = OBJ_BULLET, int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            RefPtr<GameObject> enemy = object(target);
            RefPtr<GameObject> projectile = object(weapon);
            achievements->enemyPlaneShutDown(enemy.get(), 0, projectile.get(), level);
        }
    }
    // The ranking defaults to 1, which does not earn drop_master; that takes a 3.
    void firesDown(int count, long ranking = 1)
    {
        for (int i = 0; i < count; ++i)
            achievements->fireDown(float(i), 7, ranking);
    }
    void flightTime(const char* model, double seconds)
    {
        // Only the model is given; the other fields of the craft keep their defaults.
        RefPtr<Airplane> plane = make({model});
        // Set directly instead of being flown, so limits such as 179.9 and 180.0 can be met
        // exactly.
        plane->timeAlive = seconds;
        achievements->objTimeReport(plane.get());
    }

    // The reference is good until the next relaunch(), which replaces the achievements; tests call
    // this anew each time for that reason.
    Achievements& get() { return *achievements; }

private:
    RefPtr<Airplane> make(const Craft& craft)
    {
        RefPtr<Airplane> plane = engine::makeRef<Airplane>();
        plane->definitionId = craft.model;
        plane->type = craft.type;
        plane->runwayId = craft.runway;
        plane->inCloud = craft.inCloud;
        plane->extras.lowOnFuel = craft.lowOnFuel;
        plane->fuel = craft.fuel;
        // Holds the plane beyond this call, as the comment on the class demands.
        kept.push_back(plane);
        return plane;
    }
    RefPtr<GameObject> object(GameObjType type)
    {
        RefPtr<GameObject> made = GameObject::createGameObject();
        made->type = type;
        // Weapons are made by this method as well, so they carry the same player as the targets.
        made->player = ENEMY;
        kept.push_back(made);
        return made;
    }

    // Must stay declared before achievements: members are initialised in the order of declaration,
    // and the constructor calls this function to set the pointer.
    Restart restart;
    Achievements* achievements;
    Level level = 0;
    long landedThisGame = 0;
    float clock = 0; // game time of the latest landing
    std::vector<RefPtr<GameObject>> kept;
};

void storeCounter(const CounterKey& key, long value)
{
    // Goes to the store only. A running Achievements keeps the landing total it read at creation,
    // so the cases that set that total relaunch afterwards.
    key.set(value);
}

constexpr Level CLASSIC = 0, CARRIER = 4, STORM = 5, COMBAT = 6, NIGHT = 8, ALIENS = 9;

const Craft HELICOPTER{"Seaking", OBJ_HELICOPTER};

// For each achievement: a short play that earns it, and one that comes as close as the
// rule allows without earning it.
struct RuleCase {
    // Also gives the test its name and the key for the stored flag, the report and the banner,
    // through idText().
    Achievements::Id id;
    std::function<void(Play&)> earns;
    std::function<void(Play&)> fallsShort;
};

void PrintTo(const RuleCase& rule, std::ostream* out)
{
    *out << Achievements::idText(rule.id);
}

const std::vector<RuleCase>& ruleCases()
{
    // Built at the first call and kept, so both parametrised tests and the coverage test work on
    // the same table. The plays themselves run only when a test calls them.
    static const std::vector<RuleCase> cases = {
        {Achievements::NOVICE,
         [](Play& p) {
             p.start(CLASSIC);
             p.lands(20);
             // The lifetime total reaches the store at game over; without this call the relaunch
             // would forget the 20 landings and the next 10 would not make 30.
             p.gameOver();
             p.relaunch();
             p.start(CLASSIC);
             p.lands(10);
         },
         [](Play& p) {
             p.start(CLASSIC);
             p.lands(20);
             p.gameOver();
             p.relaunch();
             p.start(CLASSIC);
             // 20 + 9 = 29, one below the threshold of 30.
             p.lands(9);
         }},
        {Achievements::VETERAN,
         [](Play& p) {
             storeCounter(StoredKeys::TOTAL_PLANES_LANDED, 99);
             p.relaunch();
             p.start(CLASSIC);
             p.land();
         },
         [](Play& p) {
             // 98 + 1 = 99 misses the threshold of 100.
             storeCounter(StoredKeys::TOTAL_PLANES_LANDED, 98);
             p.relaunch();
             p.start(CLASSIC);
             p.land();
         }},
        {Achievements::EXPERT,
         [](Play& p) {
             storeCounter(StoredKeys::TOTAL_PLANES_LANDED, 295);
             p.relaunch();
             p.start(CLASSIC);
             p.lands(5);
         },
         [](Play& p) {
             storeCounter(StoredKeys::TOTAL_PLANES_LANDED, 295);
             p.relaunch();
             p.start(CLASSIC);
             // 295 + 4 = 299, one short of 300.
             p.lands(4);
         }},
        {Achievements::SILVER_WINGS,
         [](Play& p) {
             p.start(CLASSIC);
             p.lands(75);
         },
         [](Play& p) {
             p.start(CLASSIC);
             p.lands(74);
             // The 75th landing falls in a second game, and the rule counts within one game.
             p.start(CLASSIC);
             p.lands(1);
         }},
        {Achievements::WINGS,
         [](Play& p) {
             p.start(CLASSIC);
             p.lands(150);
         },
         [](Play& p) {
             p.start(CLASSIC);
             p.lands(149);
         }},
        {Achievements::HERO,
         [](Play& p) {
             p.start(CLASSIC);
             // So many landings earn other achievements on the way, such as novice and expert.
             // That does no harm, as the tests look only at the rule's own id.
             p.lands(300);
         },
         [](Play& p) {
             p.start(CLASSIC);
             p.lands(299);
         }},
        {Achievements::NIGHT_WINGS,
         [](Play& p) {
             p.start(NIGHT);
             p.lands(100);
         },
         [](Play& p) {
             p.start(NIGHT);
             p.lands(99);
             // Landings on another level add nothing to the 99 made at night.
             p.start(CLASSIC);
             p.lands(100);
         }},
        {Achievements::CAG,
         [](Play& p) {
             p.start(STORM);
             p.lands(200);
         },
         [](Play& p) {
             p.start(CARRIER);
             p.lands(199);
             // 200 landings at night do not count for this rule, so the play stays at 199.
             p.start(NIGHT);
             p.lands(200);
         }},
        {Achievements::MASTER_CHIEF,
         [](Play& p) {
             p.start(CARRIER);
             p.lands(100);
         },
         [](Play& p) {
             p.start(STORM);
             p.lands(99);
             // Combat landings do not count here, and the storm game ended at 99.
             p.start(COMBAT);
             p.lands(100);
         }},
        {Achievements::FIREFOX,
         [](Play& p) {
             p.start(CARRIER);
             p.lands(2, {"F-117"});
             // The three F-14 in between show that the five F-117 need not land in a row: 2 + 3 =
             // 5 is enough.
             p.lands(3, {"F-14"});
             p.lands(3, {"F-117"});
         },
         [](Play& p) {
             p.start(CARRIER);
             p.lands(4, {"F-117"});
             // Five F-117 on another level do not count, and the carrier game stopped at four.
             p.start(CLASSIC);
             p.lands(5, {"F-117"});
         }},
        {Achievements::E3_LOVER,
         [](Play& p) {
             p.start(COMBAT);
             p.lands(5, {"E3"});
         },
         [](Play& p) {
             p.start(CLASSIC);
             p.lands(4, {"E3"});
             // 4 + 1 over two games is not five in one.
             p.start(CLASSIC);
             p.lands(1, {"E3"});
         }},
        {Achievements::BLACKBIRD,
         [](Play& p) {
             p.start(CLASSIC);
             p.lands(5, {"SR-71-Blackbird"});
         },
         [](Play& p) {
             p.start(CLASSIC);
             p.lands(4, {"SR-71-Blackbird"});
             // The model must match in full; the shorter name does not make a fifth.
             p.lands(1, {"SR-71"});
         }},
        {Achievements::HEAVY_LOVER,
         [](Play& p) {
             p.start(CLASSIC);
             p.lands(5, {"An-225"});
         },
         [](Play& p) {
             p.start(CLASSIC);
             p.lands(4, {"An-225"});
             // Upper and lower case matter in the comparison of models.
             p.lands(1, {"an-225"});
         }},
        {Achievements::RUSH_HOUR,
         [](Play& p) {
             p.start(CLASSIC);
             // First and fifth landing are 4.9 s apart. The close miss below has exactly 5.0 s
             // between them, so the span must stay under five seconds.
             p.landAt({10.0f, 11.0f, 12.0f, 13.0f, 14.9f});
         },
         [](Play& p) {
             p.start(CLASSIC);
             p.landAt({10.0f, 11.0f, 12.0f, 13.0f, 15.0f});
         }},
        {Achievements::HELICOPTER_LOVER,
         [](Play& p) {
             p.start(CLASSIC);
             p.land({});
             p.lands(3, HELICOPTER);
         },
         [](Play& p) {
             p.start(CLASSIC);
             p.lands(2, HELICOPTER);
             // The plane breaks the run of helicopters. Two before it and two after it are not
             // three in a row, and the single one in the next game does not continue the run.
             p.land({});
             p.lands(2, HELICOPTER);
             p.start(CLASSIC);
             p.lands(1, HELICOPTER);
         }},
        {Achievements::JET_TIME,
         [](Play& p) {
             p.start(CLASSIC);
             p.lands(5, {"F-14"});
         },
         [](Play& p) {
             p.start(CLASSIC);
             p.lands(4, {"F-14"});
             // One F-18 interrupts the row, so eight F-14 in two groups of four do not earn what
             // five in succession do.
             p.land({"F-18"});
             p.lands(4, {"F-14"});
         }},
        {Achievements::SIMULTANEOUS_LANDING,
         [](Play& p) {
             p.start(CLASSIC);
             p.land({"Cessna", OBJ_PLANE, 0}, 20.0f);
             p.land({"Cessna", OBJ_PLANE, 1}, 20.5f);
             // Three different runways within 0.9 s. The kind of aircraft does not matter, as a
             // helicopter completes the three.
             p.land({"Seaking", OBJ_HELICOPTER, 2}, 20.9f);
         },
         [](Play& p) {
             p.start(CLASSIC);
             // Two of three on the same runway.
             p.land({"Cessna", OBJ_PLANE, 0}, 20.0f);
             p.land({"Cessna", OBJ_PLANE, 1}, 20.3f);
             p.land({"Cessna", OBJ_PLANE, 1}, 20.6f);
             // The third runway a full second after the first.
             p.land({"Cessna", OBJ_PLANE, 0}, 30.0f);
             p.land({"Cessna", OBJ_PLANE, 1}, 30.5f);
             p.land({"Cessna", OBJ_PLANE, 2}, 31.0f);
         }},
        {Achievements::STORM_MASTER,
         [](Play& p) {
             p.start(STORM);
             p.lands(4, {"F-14", OBJ_PLANE, 0, true});
             // The first four land in cloud and are not counted, so it takes ten more out of cloud
             // to earn this.
             p.lands(10, {"F-14"});
         },
         [](Play& p) {
             p.start(STORM);
             p.lands(9, {"F-14"});
             // Nine out of cloud and five in cloud are 14 landings, yet only nine of them count;
             // ten on the carrier level do not help either.
             p.lands(5, {"F-14", OBJ_PLANE, 0, true});
             p.start(CARRIER);
             p.lands(10, {"F-14"});
         }},
        {Achievements::LAND_ON_FUMES,
         [](Play& p) {
             p.start(CLASSIC);
             p.lands(5, {"Cessna", OBJ_PLANE, 0, false, true, 4.0f});
         },
         [](Play& p) {
             p.start(CLASSIC);
             p.lands(4, {"Cessna", OBJ_PLANE, 0, false, true, 4.0f});
             // Exactly 4.0 of fuel still qualifies and 4.1 does not. The next landing has an empty
             // tank but no lowOnFuel mark, and both conditions are needed.
             p.lands(1, {"Cessna", OBJ_PLANE, 0, false, true, 4.1f});
             p.lands(1, {"Cessna", OBJ_PLANE, 0, false, false, 0.0f});
         }},
        {Achievements::CROWDED_SKIES,
         [](Play& p) {
             p.start(CLASSIC);
             for (long n = 1; n <= 15; ++n)
                 p.get().updatePlanesInTheAir(n);
         },
         [](Play& p) {
             p.start(CLASSIC);
             for (long n = 1; n <= 14; ++n)
                 p.get().updatePlanesInTheAir(n);
         }},
        {Achievements::SURVIVE_TIME,
         [](Play& p) {
             p.start(CLASSIC);
             // Exactly 300 s is not enough, the limit has to be passed; the close miss ends on
             // this value.
             p.get().updateTime(300.0f);
             p.get().updateTime(300.01f);
         },
         [](Play& p) {
             p.start(CLASSIC);
             p.get().updateTime(299.99f);
             p.get().updateTime(300.0f);
         }},
        {Achievements::HORNET_PATROL,
         [](Play& p) {
             p.start(COMBAT);
             p.flightTime("F-18", 180.0);
         },
         [](Play& p) {
             p.start(COMBAT);
             p.flightTime("F-18", 179.9);
             // Neither another model on the right level nor an F-18 on another level counts,
             // however long it flies.
             p.flightTime("F-14", 400.0);
             p.start(ALIENS);
             p.flightTime("F-18", 400.0);
         }},
        {Achievements::ALIEN_HUNTER,
         [](Play& p) {
             p.start(ALIENS);
             p.kill(OBJ_PLANE, OBJ_BULLET, 10);
         },
         [](Play& p) {
             p.start(ALIENS);
             p.kill(OBJ_PLANE, OBJ_MISSILE, 9);
             // Helicopters are no targets for this rule: 9 planes and 5 helicopters leave the
             // count at nine.
             p.kill(OBJ_HELICOPTER, OBJ_BULLET, 5);
             p.start(COMBAT);
             p.kill(OBJ_PLANE, OBJ_BULLET, 12);
         }},
        {Achievements::NUKE_MASTER,
         [](Play& p) {
             p.start(ALIENS);
             p.kill(OBJ_ALIEN_MOTHERSHIP, OBJ_NUKE, 3);
         },
         [](Play& p) {
             p.start(ALIENS);
             p.kill(OBJ_ALIEN_MOTHERSHIP, OBJ_NUKE, 2);
             // Motherships brought down by another weapon do not add to the two hit by a nuke.
             p.kill(OBJ_ALIEN_MOTHERSHIP, OBJ_MISSILE, 3);
             p.start(COMBAT);
             p.kill(OBJ_ALIEN_MOTHERSHIP, OBJ_NUKE, 3);
         }},
        {Achievements::TOP_GUN,
         [](Play& p) {
             p.start(COMBAT);
             p.kill(OBJ_PLANE, OBJ_BULLET, 15);
             // Planes and helicopters share one count, 15 + 5 = 20.
             p.kill(OBJ_HELICOPTER, OBJ_ROCKET, 5);
         },
         [](Play& p) {
             p.start(COMBAT);
             p.kill(OBJ_PLANE, OBJ_BULLET, 15);
             p.kill(OBJ_HELICOPTER, OBJ_ROCKET, 4);
             // Motherships do not count, so this stays at 15 + 4 = 19, and the 25 planes of the
             // next game are on a level the rule ignores.
             p.kill(OBJ_ALIEN_MOTHERSHIP, OBJ_NUKE, 3);
             p.start(ALIENS);
             p.kill(OBJ_PLANE, OBJ_BULLET, 25);
         }},
        {Achievements::FIREFIGHTER_MASTER,
         [](Play& p) {
             p.start(3);
             p.firesDown(10);
         },
         [](Play& p) {
             p.start(3);
             p.firesDown(9);
             p.start(3);
             // The tenth fire belongs to a new game, whose count begins again at none.
             p.firesDown(1);
         }},
        {Achievements::DROP_MASTER,
         [](Play& p) {
             p.start(3);
             p.firesDown(1, 3);
         },
         [](Play& p) {
             p.start(3);
             // Neither five fires of ranking 2 nor one of ranking 0 can replace a single one of
             // ranking 3.
             p.firesDown(5, 2);
             p.firesDown(1, 0);
         }},
        {Achievements::WORLD_TRAVELLER,
         [](Play& p) {
             p.start(CLASSIC, 1);
             p.start(CLASSIC, 4);
             // No game over comes before this relaunch, so the levels played must have been stored
             // when each game started.
             p.relaunch();
             p.start(CLASSIC, 2);
         },
         [](Play& p) {
             p.start(CLASSIC, 1);
             p.start(CLASSIC, 4);
             // Repeated levels are not counted twice, so four games make only two levels of the
             // three required.
             p.start(CLASSIC, 1);
             p.start(CLASSIC, 4);
         }},
        {Achievements::TOWER_CHIEF,
         [](Play& p) {
             // No relaunch is needed, since this counter is read from the store again during play.
             // The game over raises 200 to 201, and the following start finds the threshold
             // reached.
             storeCounter(StoredKeys::TOTAL_GAMES_PLAYED, 200);
             p.start(CLASSIC);
             p.gameOver();
             p.start(CLASSIC);
         },
         [](Play& p) {
             storeCounter(StoredKeys::TOTAL_GAMES_PLAYED, 199);
             p.start(CLASSIC);
             // 199 becomes 200, one short of 201.
             p.gameOver();
             p.start(CLASSIC);
         }},
    };
    return cases;
}

class AchievementsRuleTest : public test::ProgressFixture, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(AchievementsRuleTest, earned_once_stored_reported_and_announced)
{
    const RuleCase& rule = GetParam();
    const std::string id = Achievements::idText(rule.id);
    // Captures the fixture, so each relaunch in a rule goes through its restart() and uses the
    // same store.
    Play play([this]() -> Achievements& { return restart(); });

    rule.earns(play);
    EXPECT_TRUE(play.get().isDone(rule.id));
    EXPECT_TRUE(StoredKeys::achievement(id).get());
    EXPECT_EQ(reportsOf(id), 1);
    EXPECT_EQ(bannersOf(id), 1);

    // The same play again, in the same run, earns nothing more.
    rule.earns(play);
    // The count is still the 1 from before, even for rules that relaunch in the middle, because
    // the stored flag is read again at creation.
    EXPECT_EQ(reportsOf(id), 1);
    EXPECT_EQ(bannersOf(id), 1);

    // A new run of the app knows it is earned.
    play.relaunch();
    EXPECT_TRUE(play.get().isDone(rule.id));
}

TEST_P(AchievementsRuleTest, just_short_earns_nothing_of_it)
{
    const RuleCase& rule = GetParam();
    const std::string id = Achievements::idText(rule.id);
    Play play([this]() -> Achievements& { return restart(); });

    rule.fallsShort(play);
    EXPECT_FALSE(play.get().isDone(rule.id));
    // The flag, the report and the banner are checked separately, so that none of them can come
    // without the achievement.
    EXPECT_FALSE(StoredKeys::achievement(id).get());
    EXPECT_EQ(reportsOf(id), 0);
    EXPECT_EQ(bannersOf(id), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryAchievement, AchievementsRuleTest, ::testing::ValuesIn(ruleCases()),
                         [](const ::testing::TestParamInfo<RuleCase>& testCase) {
                             // The name becomes part of the test's name, which GoogleTest allows
                             // to hold only letters, digits and underscores and which must be
                             // unique; an id with a hyphen would not do.
                             return std::string(Achievements::idText(testCase.param.id));
                         });

class AchievementsTest : public test::ProgressFixture {};

TEST_F(AchievementsTest, every_rule_has_a_case_and_an_entry_of_the_list)
{
    std::set<std::string> covered;
    for (const RuleCase& rule : ruleCases())
        covered.insert(Achievements::idText(rule.id));
    // ID_COUNT stands one past the last id. A set drops duplicates, so a second case for one
    // achievement cannot hide a missing one.
    EXPECT_EQ(covered.size(), size_t(Achievements::ID_COUNT));

    Achievements& awards = restart();
    std::set<std::string> listed;
    for (const Achievements::Achievement& entry : awards.getAchievements()) {
        EXPECT_FALSE(entry.title.empty()) << entry.id;
        EXPECT_FALSE(entry.desc.empty()) << entry.id;
        listed.insert(entry.id);
    }
    // Comparing sets catches both a list entry without a rule and a rule without an entry,
    // whatever their order.
    EXPECT_EQ(listed, covered);
    // Read from the last entry to the first.
    ASSERT_EQ(awards.getAchievements().size(), size_t(Achievements::ID_COUNT));
    EXPECT_EQ(awards.getAchievements().front().id, "tower_chief");
    EXPECT_EQ(awards.getAchievements().back().id, "novice");
}

TEST_F(AchievementsTest, every_listed_achievement_has_its_two_medals)
{
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    cache.addSpriteFramesWithFile("interface/achievements/achievements-page.plist");
    for (const Achievements::Achievement& entry : restart().getAchievements()) {
        // The sprite names are built from the entry's id, so a new achievement needs both pictures
        // under these names in the sheet.
        EXPECT_NE(cache.getSpriteFrameByName("achievement-" + entry.id), nullptr) << entry.id;
        EXPECT_NE(cache.getSpriteFrameByName("achievement-bw-" + entry.id), nullptr) << entry.id;
    }
}

TEST_F(AchievementsTest, helicopter_lover_comes_at_the_third_of_four)
{
    Play play([this]() -> Achievements& { return restart(); });
    play.start(CLASSIC);
    play.lands(2, HELICOPTER);
    EXPECT_FALSE(play.get().isDone(Achievements::HELICOPTER_LOVER));
    play.land(HELICOPTER);
    EXPECT_TRUE(play.get().isDone(Achievements::HELICOPTER_LOVER));
    play.land(HELICOPTER);
    EXPECT_EQ(reportsOf("helicopter_lover"), 1);
}

TEST_F(AchievementsTest, one_landing_can_earn_several)
{
    // Stored before Play is created, because the landing total is read at creation.
    storeCounter(StoredKeys::TOTAL_PLANES_LANDED, 25);
    Play play([this]() -> Achievements& { return restart(); });
    play.start(CLASSIC);
    // Brings the total to 29 and the row of F-14 to four, one short in each of three rules. A
    // single runway keeps simultaneous_landing out of it.
    play.landAt({1.0f, 1.5f, 2.0f, 2.5f}, {"F-14", OBJ_PLANE, 0});
    EXPECT_TRUE(banners().empty());
    // The fifth landing makes the total 30, the span 3.0 - 1.0 = 2 s and the row of F-14 five, all
    // at once.
    play.land({"F-14", OBJ_PLANE, 0}, 3.0f);
    // novice (the 30th landing of all), rush_hour and jet_time, announced in that order.
    std::vector<std::string> shown;
    for (AchievementNotification* banner : banners())
        shown.push_back(banner->getAchievementId());
    EXPECT_EQ(shown, (std::vector<std::string>{"novice", "rush_hour", "jet_time"}));
    std::vector<int> rows;
    for (AchievementNotification* banner : banners())
        rows.push_back(banner->getSlot());
    EXPECT_EQ(rows, (std::vector<int>{0, 1, 2}));
}

TEST_F(AchievementsTest, lifetime_landings_are_written_at_game_over_only)
{
    Play play([this]() -> Achievements& { return restart(); });
    play.start(CLASSIC);
    play.lands(12);
    // Left through the pause overlay: nothing is written, the count stays in memory.
    EXPECT_EQ(StoredKeys::TOTAL_PLANES_LANDED.get(), 0);
    EXPECT_EQ(StoredKeys::TOTAL_GAMES_PLAYED.get(), 0);
    play.start(CLASSIC);
    play.lands(3);
    // 12 from the abandoned game and 3 from this one: the lifetime total runs on in memory across
    // starts.
    EXPECT_EQ(play.get().getTotalPlanesLanded(), 15u);
    play.gameOver();
    EXPECT_EQ(StoredKeys::TOTAL_PLANES_LANDED.get(), 15);
    // Two games were started but only one reached its game over, and that is what is counted.
    EXPECT_EQ(StoredKeys::TOTAL_GAMES_PLAYED.get(), 1);
    EXPECT_EQ(engine::Store::getInstance().getStringForKey("totalPlanesLanded"), "15");
}

TEST_F(AchievementsTest, air_record_is_stored_at_once_and_never_lowered)
{
    Achievements& awards = restart();
    awards.starGame(1);
    for (long n : {1, 2, 3, 2, 1})
        awards.updatePlanesInTheAir(n);
    EXPECT_EQ(awards.getTopPlanesInTheAir(), 3);
    EXPECT_EQ(StoredKeys::TOP_PLANES_IN_THE_AIR.get(), 3);
    // There was no game over before this, so the 3 can only come from a write made as the record
    // rose.
    Achievements& relaunched = restart();
    EXPECT_EQ(relaunched.getTopPlanesInTheAir(), 3);
    relaunched.updatePlanesInTheAir(2);
    EXPECT_EQ(StoredKeys::TOP_PLANES_IN_THE_AIR.get(), 3);
}

TEST_F(AchievementsTest, levels_played_keep_their_first_order_once_each)
{
    Achievements& awards = restart();
    EXPECT_EQ(awards.getActiveLevelCount(), 3);
    // The repeats of 1 and 2 neither add an entry nor move one. Level 7 counts although only three
    // levels are active, as the rule goes by how many different numbers there are.
    for (int level : {1, 2, 1, 7, 2})
        awards.starGame(level);
    EXPECT_EQ(StoredKeys::LEVELS_PLAYED.get(), "1,2,7");
    // Three distinct numbers: as many as the catalogue has active levels.
    EXPECT_TRUE(awards.isDone(Achievements::WORLD_TRAVELLER));
}

TEST_F(AchievementsTest, counts_of_a_game_start_again_at_every_start)
{
    Play play([this]() -> Achievements& { return restart(); });
    play.start(CLASSIC);
    play.lands(3, {"E3"});
    EXPECT_EQ(play.get().getLandedPlanes().size(), 3u);
    play.start(CLASSIC);
    EXPECT_TRUE(play.get().getLandedPlanes().empty());
    // Three from the earlier game and these four would be seven, beyond the five needed, if the
    // count were carried over.
    play.lands(4, {"E3"});
    EXPECT_FALSE(play.get().isDone(Achievements::E3_LOVER));
    // Called on the achievements directly, so Play's own landing count runs on to 8 while the E3
    // count starts again from none.
    play.get().reset();
    play.lands(4, {"E3"});
    EXPECT_FALSE(play.get().isDone(Achievements::E3_LOVER));
}

TEST_F(AchievementsTest, landings_are_recorded_with_model_kind_time_and_runway)
{
    Play play([this]() -> Achievements& { return restart(); });
    play.start(CLASSIC);
    play.land({"Seaking", OBJ_HELICOPTER, 3}, 12.5f);
    ASSERT_EQ(play.get().getLandedPlanes().size(), 1u);
    const Achievements::LandedPlane& landed = play.get().getLandedPlanes().front();
    EXPECT_EQ(landed.planeId, "Seaking");
    EXPECT_EQ(landed.type, OBJ_HELICOPTER);
    EXPECT_FLOAT_EQ(landed.time, 12.5f);
    EXPECT_EQ(landed.runwayId, 3);
}

TEST_F(AchievementsTest, stored_counters_that_hold_no_number_read_as_none)
{
    engine::Store::getInstance().setStringForKey("totalPlanesLanded", "lots");
    engine::Store::getInstance().setStringForKey("totalGamesPlayed", "many");
    Achievements& awards = restart();
    EXPECT_EQ(awards.getTotalPlanesLanded(), 0u);
    awards.starGame(1);
    EXPECT_FALSE(awards.isDone(Achievements::TOWER_CHIEF));
    awards.gameOver();
    // The unreadable text counts as 0, and the game over replaces it with 0 + 1 = 1.
    EXPECT_EQ(StoredKeys::TOTAL_GAMES_PLAYED.get(), 1);
}

TEST_F(AchievementsTest, without_a_list_file_achievements_are_earned_but_not_announced)
{
    // The list file has to be chosen before restart(), which creates the achievements that read
    // it.
    useListFile("");
    Achievements& awards = restart();
    EXPECT_TRUE(awards.getAchievements().empty());
    awards.updateTime(301);
    EXPECT_TRUE(awards.isDone(Achievements::SURVIVE_TIME));
    EXPECT_TRUE(StoredKeys::achievement("survive_time").get());
    EXPECT_EQ(reportsOf("survive_time"), 1);
    EXPECT_TRUE(banners().empty());
}

TEST_F(AchievementsTest, list_entries_without_all_three_keys_are_skipped)
{
    useListFile(WEXMOOR_FIXTURES "/progress/incomplete-achievements.xml");
    Achievements& awards = restart();
    ASSERT_EQ(awards.getAchievements().size(), 1u);
    EXPECT_EQ(awards.getAchievements().front().id, "novice");
    // An id the list lacks is earned and reported, but has no banner.
    awards.achievementDone("veteran");
    EXPECT_TRUE(StoredKeys::achievement("veteran").get());
    EXPECT_EQ(reportsOf("veteran"), 1);
    EXPECT_TRUE(banners().empty());
}

TEST_F(AchievementsTest, no_running_scene_no_banner_but_stored_and_reported)
{
    Achievements& awards = restart();
    // Done after restart(), so the achievements exist but find no running scene to put a banner
    // on.
    director->reset();
    awards.fireDown(1, 4, 3);
    EXPECT_TRUE(StoredKeys::achievement("drop_master").get());
    EXPECT_EQ(reportsOf("drop_master"), 1);
    // The first banner place must stay free, or a banner nobody sees would push later ones down.
    EXPECT_FALSE(AchievementNotification::positions[0]);
}

TEST_F(AchievementsTest, done_flags_are_loaded_once_at_creation)
{
    // Set before restart(), since flags are read at creation only. The five F-14 below would
    // otherwise earn jet_time.
    StoredKeys::achievement("jet_time").set(true);
    Achievements& awards = restart();
    EXPECT_TRUE(awards.isDone(Achievements::JET_TIME));
    awards.starGame(1);
    for (int i = 0; i < 5; ++i) {
        RefPtr<Airplane> plane = engine::makeRef<Airplane>();
        plane->definitionId = "F-14";
        awards.planeLanded(i + 1, plane.get(), float(i) * 10, CLASSIC);
    }
    EXPECT_EQ(reportsOf("jet_time"), 0);
}

} // namespace

// What the achievements page draws as bars: only the lifetime figures the store keeps, each
// against its own threshold; the counts of a single game have none.
TEST_F(AchievementsTest, progress_towards_lifetime_thresholds_comes_from_the_store)
{
    engine::Store& store = engine::Store::getInstance();
    // These figures are read without creating an Achievements: progress() is called on the class
    // and is handed the store.
    StoredKeys::TOTAL_PLANES_LANDED.set(57, store);
    StoredKeys::TOP_PLANES_IN_THE_AIR.set(11, store);
    StoredKeys::LEVELS_PLAYED.set("1,4,7", store);
    StoredKeys::TOTAL_GAMES_PLAYED.set(12, store);
    const struct {
        Achievements::Id id;
        long current;
        long target;
    } cases[] = {
        {Achievements::NOVICE, 57, 30},         {Achievements::VETERAN, 57, 100},
        {Achievements::EXPERT, 57, 300},        {Achievements::CROWDED_SKIES, 11, 15},
        {Achievements::WORLD_TRAVELLER, 3, 10}, {Achievements::TOWER_CHIEF, 12, 201},
        {Achievements::SILVER_WINGS, 0, 0},     {Achievements::RUSH_HOUR, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Achievements::idText(c.id));
        // The 10 is the number of active levels and becomes the target of world_traveller; its
        // current value is 3, the numbers in "1,4,7". Rules that count within one game give 0 of
        // 0.
        const Achievements::Progress progress = Achievements::progress(c.id, store, 10);
        EXPECT_EQ(progress.current, c.current);
        EXPECT_EQ(progress.target, c.target);
    }
}

TEST_F(AchievementsTest, the_earned_count_and_ids_read_back)
{
    engine::Store& store = engine::Store::getInstance();
    EXPECT_EQ(Achievements::earnedCount(store), 0);
    StoredKeys::achievement("novice").set(true, store);
    StoredKeys::achievement("tower_chief").set(true, store);
    EXPECT_EQ(Achievements::earnedCount(store), 2);
    EXPECT_EQ(Achievements::idForText("cag"), Achievements::CAG);
    // An unknown text gives ID_COUNT, which is no achievement, so a caller has to check for it
    // before using the result as an id.
    EXPECT_EQ(Achievements::idForText("no_such"), Achievements::ID_COUNT);
}
