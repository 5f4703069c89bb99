/*
 * Runs a complete game scene frame by frame and checks its life from the built level through
 * crash, pause, game over, retry and departure, with the scores, warnings and effects that go with
 * it. A test usually lets playFixture build the game, places aircraft by hand, advances time with
 * steps, and then reads three sources: the static status and speed factors of Game, the live game
 * object, and the recorded events. The static values outlive a scene, so several tests check what
 * is left after a game has gone. Stored counters and records have to be set before playFixture.
 * The parameterised suites send rows of a case table through one test body.
 */
#include "app/StoredKeys.h"
#include "engine/scene/Director.h"
#include "game/GameSceneFixture.h"
#include "interface/GameInterface.h"
#include "interface/GameScore.h"
#include "objects/Airport.h"
#include "objects/GameDraw.h"
#include "objects/GameExplosion.h"
#include "objects/LandingLabel.h"
#include "support/LevelRecords.h"

#include <gtest/gtest.h>

using engine::Vec2;

namespace {

using test::GameSceneFixture;

class GameTest : public GameSceneFixture {
protected:
    // Two of the player's aircraft nose to nose in the middle of the playfield, and one far
    // away from both.
    void crashTwo()
    {
        // The pair is 15 apart with headings 0 and PI, so it touches in the very next frame. The
        // bystander is about 469 from the first aircraft, so if it stands still in that frame the
        // cause is the ended frame and not a contact of its own.
        first = addPlane(600, 200, 0);
        second = addPlane(615, 200, Geometrics::PI);
        bystander = addPlane(300, 560, 0);
        // A fatal assertion returns from this helper only, which is why the helper has to return
        // void; the calling test goes on after it.
        ASSERT_TRUE(first && second && bystander);
    }

    // Plain pointers that hold no reference: null until crashTwo has run, and good only while the
    // game keeps the aircraft.
    Airplane* first = nullptr;
    Airplane* second = nullptr;
    Airplane* bystander = nullptr;
};

// What the achievements would hear of the aircraft that leave.
class GoneRecorder final : public GameStatistics::Listener {
public:
    // The interface asks for these overrides; the tests here look only at the two gone calls, so
    // the others stay empty.
    void updatePlanesInTheAir(long) override {}
    void planeLanded(long, GameObject*, float, Level) override {}
    // Keeps the id and not the pointer, so the entry still means something after the aircraft has
    // been released.
    void friendlyPlaneGone(GameObject* aircraft, float) override { friendly.push_back(aircraft->objectId); }
    void enemyPlaneGone(GameObject* aircraft, float) override { enemy.push_back(aircraft->objectId); }
    void enemyPlaneShutDown(GameObject*, float, GameObject*, Level) override {}
    void fireDown(float, unsigned long, long) override {}

    // One entry for each call, so an aircraft reported twice would show as a size of 2.
    std::vector<long> friendly, enemy;
};

TEST_F(GameTest, a_level_builds_its_playfield_in_drawing_order_and_starts_playing)
{
    playFixture();
    EXPECT_EQ(Game::gameStatus, Game::STATUS_PLAYING);
    EXPECT_EQ(game->getTag(), Game::GAME_TAG);
    ASSERT_EQ(game->airports.size(), 1u);
    // The fixture's airport brings runways 1 and 2; an id that no runway has gives null.
    EXPECT_NE(game->getRunwayWithId(1), nullptr);
    EXPECT_NE(game->getRunwayWithId(2), nullptr);
    EXPECT_EQ(game->getRunwayWithId(3), nullptr);

    // Background, airport, the ten layers (the path drawing second), the interface.
    const auto& children = game->getChildren();
    // 1 background + 1 airport + 10 layers + 1 interface = 13. The fatal check stops the test
    // before index 12 is read from a shorter list.
    ASSERT_EQ(children.size(), 13u);
    EXPECT_EQ(children[1].get(), game->airports[0].get());
    std::vector<engine::Node*> layers = {
        game->fireLayer,    game->gameDraw,         game->collisionWarningLayer, game->tornadoLayer,
        game->missileLayer, game->aircraftLayer,    game->upperExplosionLayer,   game->cloudLayer,
        game->warningLayer, game->landingLabelLayer};
    // Background and airport take places 0 and 1, so layer i sits at 2 + i: fireLayer at 2,
    // landingLabelLayer (i = 9) at 11. A layer added to the game has to be put into this list at
    // its drawing position, and the total above raised.
    for (size_t i = 0; i < layers.size(); ++i)
        EXPECT_EQ(children[2 + i].get(), layers[i]) << i;
    EXPECT_EQ(children[12].get(), static_cast<engine::Node*>(game->gameInterface));

    // The limits lie 5 inside the 960 × 640 view: 960 - 5 = 955 and 640 - 5 = 635.
    EXPECT_EQ(game->pathLimits, (Geometrics::Rectangle{5, 5, 955, 635}));
    EXPECT_EQ(LandingLabel::LANDING_LABELS, std::vector<std::string>{"Nice!"});
    // Building the game reports two things in this order: the scene, then the start event with the
    // level as its label.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_TRUE(reports[0].scene);
    EXPECT_EQ(reports[0].category, "GAME-QUIET");
    EXPECT_EQ(reports[1].action, "START");
    EXPECT_EQ(reports[1].label, "quiet");
}

TEST_F(GameTest, extra_sheets_are_loaded_with_their_suffix_once_per_listing_and_released_when_the_game_goes)
{
    // A sheet that is not in the list counts as 0, so one that was released and one that was never
    // loaded look the same.
    auto uses = [](const std::string& sheet) {
        for (const SceneControl::SpritesData& data : SceneControl::getSpritesData())
            if (data.fileName == sheet) return data.useCount;
        return 0;
    };
    // Something else may hold this sheet already, so the test compares with the count from before
    // the game instead of expecting a fixed number.
    int before = uses("speed-interface.plist");
    playFixture();
    // The game's own hold, and two for the sheet the level lists twice.
    EXPECT_EQ(uses("speed-interface.plist"), before + 3);
    // The duplicate stays in the list. Each entry stands for one hold, so that the release can
    // give back as many as were taken.
    EXPECT_EQ(game->extraSpriteSheets,
              (std::vector<std::string>{"speed-interface.plist", "speed-interface.plist"}));
    EXPECT_EQ(uses("levels/quiet.plist"), 1);

    // The plain pointer is cleared first so that it does not dangle. Then the scene and the
    // director both have to let go, because the checks below read what the game's destruction
    // leaves behind.
    game = nullptr;
    scene.reset();
    resetDirector();
    EXPECT_EQ(uses("speed-interface.plist"), before);
    EXPECT_EQ(uses("levels/quiet.plist"), 0);
    EXPECT_EQ(AppData::getInstance()->currentGame, nullptr);
}

TEST_F(GameTest, the_level_speed_and_the_speed_button_end_with_the_game)
{
    playFixture();
    Game::LEVEL_SPEED_FAKTOR = 1.25; // as the storm level sets it
    game->gameInterface->speedControlTrigger(5.0f);
    // The aircraft's factor is the product of both: 1.25 from the level times 2 from the button is
    // 2.5.
    ASSERT_EQ(Game::PLANES_SPEED_FAKTOR, 2.5);

    // The factors are static and would carry over into the next scene if the end of the game did
    // not put them back to 1.
    game = nullptr;
    scene.reset();
    resetDirector();
    // What runs next (the start page's aircraft) runs at the normal speed.
    EXPECT_EQ(Game::GAME_SPEED_FAKTOR, 1.0);
    EXPECT_EQ(Game::LEVEL_SPEED_FAKTOR, 1.0);
    EXPECT_EQ(Game::PLANES_SPEED_FAKTOR, 1.0);

    // A game built while another is still on stage keeps its own speed when the other leaves.
    playFixture();
    engine::RefPtr<engine::Scene> next = Game::createScene(record("quiet", 1));
    ASSERT_TRUE(next);
    // Set after the second game is built, so these values belong to it while the first game is
    // still on stage.
    Game::LEVEL_SPEED_FAKTOR = Game::PLANES_SPEED_FAKTOR = 1.25;
    director->replaceScene(next.get());
    // This frame lets the director make the switch. The old game leaves while the new one exists,
    // so it must not reset the shared factors.
    steps(1);
    EXPECT_EQ(Game::LEVEL_SPEED_FAKTOR, 1.25);
    EXPECT_EQ(Game::PLANES_SPEED_FAKTOR, 1.25);
}

TEST_F(GameTest, a_crash_ends_the_frame_before_anything_moves)
{
    playFixture();
    crashTwo();
    // Copies of the positions, compared exactly below: even the smallest move in the crash frame
    // would show.
    std::vector<Vec2> before = {first->getPosition(), second->getPosition(), bystander->getPosition()};

    steps(1);

    EXPECT_EQ(Game::gameStatus, Game::STATUS_CRASHED);
    EXPECT_EQ(first->getPosition(), before[0]);
    EXPECT_EQ(second->getPosition(), before[1]);
    EXPECT_EQ(bystander->getPosition(), before[2]);
    // The crash is found before the frame adds anything to total, so it still has its starting
    // value.
    EXPECT_EQ(game->total, 0.0);
    ASSERT_EQ(events("GAME_OVER").size(), 1u);
    EXPECT_EQ(events("GAME_OVER")[0].label, "quiet");
    EXPECT_EQ(events("GAME_OVER")[0].value, 0);

    // Nothing moves while the game is over.
    steps(30);
    EXPECT_EQ(bystander->getPosition(), before[2]);
}

// The sides of the two aircraft that touch, and whether that touch ends the game.
struct ContactCase {
    Player a, b;
    bool ends;
};

class GameContactTest : public GameSceneFixture, public testing::WithParamInterface<ContactCase> {};

// Only a touch that involves one of the player's aircraft ends the game: traffic the player
// does not control passes through other such traffic.
TEST_P(GameContactTest, only_a_touch_with_the_players_own_aircraft_ends_the_game)
{
    const ContactCase& c = GetParam();
    playFixture();
    // The same 15 apart and nose to nose as in crashTwo, so the rows differ in nothing but the
    // sides.
    Airplane* a = addPlane(600, 200, 0);
    Airplane* b = addPlane(615, 200, Geometrics::PI);
    ASSERT_TRUE(a && b);
    // The sides are changed before the first frame, so the first contact check already sees them.
    a->player = c.a;
    b->player = c.b;

    steps(1);
    EXPECT_EQ(Game::gameStatus, c.ends ? Game::STATUS_CRASHED : Game::STATUS_PLAYING);
    EXPECT_EQ(events("GAME_OVER").size(), c.ends ? 1u : 0u);
}

// The player's aircraft is once the first and once the second of the pair, so the rule must not
// depend on the order in which the two are compared. Two aircraft of the player are covered by the
// crash tests.
INSTANTIATE_TEST_SUITE_P(Sides, GameContactTest,
                         testing::Values(ContactCase{FRIENDLY, FRIENDLY, false},
                                         ContactCase{FRIENDLY, ENEMY, false},
                                         ContactCase{ENEMY, ENEMY, false}, ContactCase{USER, FRIENDLY, true},
                                         ContactCase{ENEMY, USER, true}));

TEST_F(GameTest, keys_do_nothing_during_the_crash_pause_and_the_end_comes_three_seconds_later)
{
    playFixture();
    crashTwo();
    steps(1);
    ASSERT_EQ(Game::gameStatus, Game::STATUS_CRASHED);

    // Neither key may pause, resume or leave between the crash and the end of the game.
    keyReleased();
    keyReleased(engine::KeyCode::KEY_MENU);
    EXPECT_EQ(Game::gameStatus, Game::STATUS_CRASHED);
    EXPECT_FALSE(director->isPaused());

    // Three seconds at 60 frames a second are 180 frames, counted after the crash frame: 179 still
    // show the crash, and the next one ends the game.
    steps(179);
    EXPECT_EQ(Game::gameStatus, Game::STATUS_CRASHED);
    steps(1);
    EXPECT_EQ(Game::gameStatus, Game::STATUS_GAME_OVER);
    EXPECT_TRUE(director->isPaused());
    // Reaching the end is not yet leaving; the exit event waits for the player.
    EXPECT_TRUE(events("GAME_OVER_AND_EXIT").empty());

    // Now a key leaves: the fade runs although the game was paused, then the game goes.
    keyReleased();
    EXPECT_FALSE(director->isPaused());
    ASSERT_EQ(events("GAME_OVER_AND_EXIT").size(), 1u);
    EXPECT_EQ(events("GAME_OVER_AND_EXIT")[0].label, "quiet");
    // A second key while the fade is running must not report the exit again.
    keyReleased();
    EXPECT_EQ(events("GAME_OVER_AND_EXIT").size(), 1u);
    // Two seconds of frames let the fade finish and the director release the old scene; only then
    // is currentGame cleared.
    steps(120);
    EXPECT_EQ(AppData::getInstance()->currentGame, nullptr);
}

TEST_F(GameTest, keys_pause_and_resume_a_game_in_play_and_leaving_a_paused_game_reports_it)
{
    playFixture();
    Airplane* plane = addPlane(500, 300, 0);
    ASSERT_TRUE(plane);
    steps(10);
    // Taken just before the pause, so that the frames stepped during it can be shown to move
    // nothing.
    Vec2 at = plane->getPosition();

    keyReleased();
    EXPECT_EQ(Game::gameStatus, Game::STATUS_PAUSED);
    EXPECT_TRUE(director->isPaused());
    steps(10);
    EXPECT_EQ(plane->getPosition(), at);

    keyReleased();
    EXPECT_EQ(Game::gameStatus, Game::STATUS_PLAYING);
    EXPECT_FALSE(director->isPaused());
    steps(10);
    EXPECT_NE(plane->getPosition(), at);

    keyReleased();
    ASSERT_EQ(Game::gameStatus, Game::STATUS_PAUSED);
    // The status at this moment decides which exit event is sent, so the game has to be paused
    // when it is left. Leaving also resumes the director, as the last check shows.
    game->leaveGame();
    ASSERT_EQ(events("PAUSE_AND_EXIT").size(), 1u);
    EXPECT_EQ(events("PAUSE_AND_EXIT")[0].label, "quiet");
    EXPECT_TRUE(events("GAME_OVER_AND_EXIT").empty());
    EXPECT_FALSE(director->isPaused());
}

TEST_F(GameTest, retry_starts_a_clean_game)
{
    playFixture();
    crashTwo();
    // One frame for the crash and 180 for the wait that follows.
    steps(181);
    ASSERT_EQ(Game::gameStatus, Game::STATUS_GAME_OVER);

    // The retry restarts the same game object, so the pointer stays in use below.
    game->retryGame();
    EXPECT_EQ(Game::gameStatus, Game::STATUS_PLAYING);
    EXPECT_FALSE(director->isPaused());
    EXPECT_EQ(game->total, 0.0);
    EXPECT_TRUE(game->userAircraft.empty());
    // The paths live in a static registry outside the game object, so a retry has to empty it as
    // well.
    EXPECT_EQ(PathControl::Path::size(), 0);
    ASSERT_EQ(events("RETRY").size(), 1u);
    // The list of all aircraft is checked after one frame. The status check that follows shows
    // that the crashed pair does not end the new game in that frame.
    steps(1);
    EXPECT_TRUE(game->aircraft.empty());
    EXPECT_EQ(Game::gameStatus, Game::STATUS_PLAYING);
}

// The counters before the game as decimal text, the stored request counter, and whether the
// request is due.
struct RateCase {
    const char* gamesPlayed;
    const char* planesLanded;
    int rateRequest;
    bool shown;
};

class GameRateTest : public GameSceneFixture, public testing::WithParamInterface<RateCase> {};

TEST_P(GameRateTest, the_rating_request_comes_once_after_many_games_or_many_landings)
{
    const RateCase& c = GetParam();
    // The stored counters have to be in place before the game is built and asked.
    StoredKeys::TOTAL_GAMES_PLAYED.set(std::strtol(c.gamesPlayed, nullptr, 10));
    StoredKeys::TOTAL_PLANES_LANDED.set(std::strtol(c.planesLanded, nullptr, 10));
    StoredKeys::RATE_REQUEST.set(c.rateRequest);
    playFixture();
    EXPECT_EQ(game->displayGameRateInterface(), c.shown);

    game->showEndGameInterface();
    EXPECT_EQ(Game::gameStatus, Game::STATUS_GAME_OVER);
    // Over both calls together the counter rises by exactly one when the request was due, and
    // stays as it was otherwise.
    EXPECT_EQ(StoredKeys::RATE_REQUEST.get(), c.rateRequest + (c.shown ? 1 : 0));
    // Once shown, never again.
    if (c.shown) {
        EXPECT_FALSE(game->displayGameRateInterface());
    }
}

// The limits are more than 20 games or more than 80 landings: 21 and 0 is enough, 20 and 81 is
// enough, 20 and 80 is not. A request counter of 1 blocks the request even at 500 and 500.
INSTANTIATE_TEST_SUITE_P(Counts, GameRateTest,
                         testing::Values(RateCase{"21", "0", 0, true}, RateCase{"20", "81", 0, true},
                                         RateCase{"20", "80", 0, false}, RateCase{"0", "0", 0, false},
                                         RateCase{"500", "500", 1, false}));

struct RecordCase {
    const char* stored; // "" for none
    int landed;
    bool newRecord;
    const char* after;
};

class GameRecordTest : public GameSceneFixture, public testing::WithParamInterface<RecordCase> {};

TEST_P(GameRecordTest, a_new_record_beats_a_stored_record_above_zero)
{
    const RecordCase& c = GetParam();
    // A row without a record leaves the key unset, which is a different start from a stored
    // "0,0,0".
    if (*c.stored) StoredKeys::highScore(1).set(c.stored);
    playFixture();
    Airplane* plane = addPlane(400, 300);
    ASSERT_TRUE(plane);
    // The statistics count reports and not aircraft, so one aircraft reported 12 times makes 12
    // landings.
    for (int i = 0; i < c.landed; ++i)
        game->getStatistics()->planeLanded(plane, 0);
    // The result says whether a message is due, not whether the score is kept: with no record
    // before, 12 landings give false and still leave "12,0,0".
    EXPECT_EQ(game->displayNewRecordMessage(), c.newRecord);
    EXPECT_EQ(StoredKeys::highScore(1).get(), c.after);
}

// An equal score (5 against 5) is no new record, and a lower one leaves all three stored numbers
// as they were.
INSTANTIATE_TEST_SUITE_P(Records, GameRecordTest,
                         testing::Values(RecordCase{"", 12, false, "12,0,0"},
                                         RecordCase{"0,0,0", 5, false, "5,0,0"},
                                         RecordCase{"3,0,0", 5, true, "5,0,0"},
                                         RecordCase{"5,0,0", 5, false, "5,0,0"},
                                         RecordCase{"7,1,2", 5, false, "7,1,2"}));

struct GoneCase {
    Player side;
    bool leaving;
    int friendly;
    int enemy;
};

class GameGoneTest : public GameSceneFixture, public testing::WithParamInterface<GoneCase> {};

TEST_P(GameGoneTest, aircraft_that_leave_the_screen_are_counted_gone_by_side)
{
    const GoneCase& c = GetParam();
    playFixture();
    // Lives on the stack, so it has to be detached from the statistics before the test ends.
    GoneRecorder recorder;
    game->getStatistics()->setListener(&recorder);

    GameObject::IncomingObjectData data;
    data.x = 400;
    data.y = 300;
    data.planeId = "B737";
    data.player = c.side;
    // This reference keeps the aircraft alive after the game has dropped it, so its parent can
    // still be read below.
    engine::RefPtr<Airplane> plane = Airplane::createPlane(data);
    ASSERT_TRUE(plane);
    game->aircraft.push_back(plane);
    game->aircraftLayer->addChild(plane);
    // The state makes the next frame's clean-up take the aircraft out; leaving separates one that
    // flew off from one that ended in another way.
    plane->state = GameObject::STATE_REMOVE;
    plane->leaving = c.leaving;

    steps(1);
    EXPECT_TRUE(game->aircraft.empty());
    EXPECT_EQ(plane->getParent(), nullptr);
    EXPECT_EQ(recorder.friendly.size(), size_t(c.friendly));
    EXPECT_EQ(recorder.enemy.size(), size_t(c.enemy));
    game->getStatistics()->setListener(nullptr);
}

// Only FRIENDLY and ENEMY aircraft that leave are counted. The player's own is not, nor is one
// removed without leaving.
INSTANTIATE_TEST_SUITE_P(Sides, GameGoneTest,
                         testing::Values(GoneCase{USER, true, 0, 0}, GoneCase{FRIENDLY, true, 1, 0},
                                         GoneCase{ENEMY, true, 0, 1}, GoneCase{FRIENDLY, false, 0, 0},
                                         GoneCase{ENEMY, false, 0, 0}));

TEST_F(GameTest, close_aircraft_warn_each_other_and_the_warning_drops_a_fast_speed)
{
    playFixture();
    // The first two are 80 apart with the same heading: near enough for the warning but not
    // touching. The third is more than 500 away and must stay without one.
    Airplane* a = addPlane(400, 500, 0);
    Airplane* b = addPlane(400, 420, 0);
    Airplane* far = addPlane(800, 100, 0);
    ASSERT_TRUE(a && b && far);
    game->gameInterface->speedControlTrigger(5.0f);
    ASSERT_EQ(Game::GAME_SPEED_FAKTOR, 2.0);

    steps(1);
    EXPECT_TRUE(a->warningShown);
    EXPECT_TRUE(b->warningShown);
    EXPECT_FALSE(far->warningShown);
    EXPECT_EQ(Game::GAME_SPEED_FAKTOR, 1.0);
    EXPECT_EQ(Game::gameStatus, Game::STATUS_PLAYING);
}

TEST_F(GameTest, level_extras_read_presence_defaults_and_wind_in_degrees)
{
    playFixture();
    // For night the key's presence counts and not its value: false still switches it on. The wind
    // text holds least speed, greatest speed and direction in degrees.
    game->setLevelExtras(test::levelRecord({{"night", false},
                                            {"lowOnFuel", "3"},
                                            {"wind", "2,6,90"},
                                            {"clouds", 3},
                                            {"tornadoes", 2},
                                            {"friendlyPlanes", true}}));
    EXPECT_TRUE(game->night);
    EXPECT_TRUE(game->lowOnFuel);
    EXPECT_TRUE(game->friendlyPlanes);
    EXPECT_EQ(game->cloudCount, 3);
    EXPECT_EQ(game->tornadoCount, 2);
    EXPECT_FLOAT_EQ(game->windMinSpeed, 2);
    EXPECT_FLOAT_EQ(game->windMaxSpeed, 6);
    // Stored in radians: 90 degrees become about 1.5708.
    EXPECT_FLOAT_EQ(game->windDirection, 90 * 3.1415927f / 180);

    // A record without extras has to put each value back, or those of the level before would stay
    // in force.
    game->setLevelExtras(test::levelRecord({}));
    EXPECT_FALSE(game->night);
    EXPECT_FALSE(game->lowOnFuel);
    EXPECT_FALSE(game->friendlyPlanes);
    EXPECT_EQ(game->cloudCount, 0);
    EXPECT_EQ(game->tornadoCount, 0);
    EXPECT_EQ(game->windMinSpeed, 0);
    EXPECT_EQ(game->windMaxSpeed, 0);
    EXPECT_EQ(game->windDirection, 0);
    EXPECT_EQ(game->weather, nullptr);
}

TEST_F(GameTest, an_explosion_plays_in_its_layer_and_is_dropped_once_finished)
{
    playFixture();
    game->addExplosion(AnimationBuilder::SMOKE_PUFF_RING, {300, 300}, 1, 0.5f);
    game->addExplosion(AnimationBuilder::HIT_GROUND, {300, 300}, -1, 1.0f);
    ASSERT_EQ(game->explosions.size(), 2u);
    // The explosions keep the order of the calls, and the two calls end up in different layers.
    EXPECT_EQ(game->explosions[0]->getParent(), game->upperExplosionLayer);
    EXPECT_EQ(game->explosions[1]->getParent(), game->tornadoLayer);
    EXPECT_FLOAT_EQ(game->explosions[0]->getScale(), 0.5f);

    // 48 frames of 0.03 s: both are over within 1.5 s.
    steps(95);
    // 48 × 0.03 s is 1.44 s, about 87 frames at 60 a second, so 95 leave a few to spare for the
    // clean-up.
    EXPECT_TRUE(game->explosions.empty());
    EXPECT_TRUE(game->upperExplosionLayer->getChildren().empty());
}

TEST_F(GameTest, an_unknown_level_number_or_a_level_not_yet_playable_does_not_open)
{
    EXPECT_FALSE(Game::openLevel(99));
    // Levels are switched on as they are made: the first one still to come, while there is one.
    for (const LevelRecord& entry : LevelCatalogue::read())
        if (!entry.active) {
            // One such level is enough; if all are playable, the loop checks nothing.
            EXPECT_FALSE(Game::openLevel(entry.levelNumber)) << entry.folder;
            break;
        }
    // A refused level must not leave a scene behind in the director.
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_TRUE(Game::openLevel(1));
    // currentGame is set as soon as the level opens, before a frame has run.
    ASSERT_NE(AppData::getInstance()->currentGame, nullptr);
    EXPECT_EQ(AppData::getInstance()->currentGame->levelFolder, "harbour");
}

} // namespace
