/*
 * Sends finger events into a running game and checks what answers them: an aircraft, the end of a
 * path already laid, the pause button, the speed control or a runway. The touch id links the
 * steps, since the id given to touchBegan is the one under which the path or button is found later
 * and which the moves and the lift have to repeat. Paths sit in a registry shared with the game,
 * so the tests look there for the outcome. Aircraft are placed after SetUp has started the game,
 * and most selections are read at once, without a frame in between that could move anything.
 */
#include "engine/scene/Director.h"
#include "game/GameSceneFixture.h"
#include "interface/GameInterface.h"
#include "objects/Airport.h"
#include "objects/RefusedLandingMark.h"
#include "objects/Runway.h"

#include <gtest/gtest.h>

using engine::Vec2;
using PathControl::Path;

namespace {

// The quiet fixture's red runway: landing point (192, 370) on the 960-wide view, approached
// from the west.
constexpr Vec2 RED_LANDING_POINT{192, 370};

class GameTouchRoutingTest : public test::GameSceneFixture {
protected:
    void SetUp() override
    {
        // The base has to be set up before playFixture can build a game on it.
        GameSceneFixture::SetUp();
        playFixture();
    }

    // The aircraft whose path the finger holds, or 0.
    long selectedBy(int touchId) const
    {
        Path* path = Path::findPathWithTouchId(touchId);
        return path ? path->getObjectId() : 0;
    }

    // A released path of the aircraft through the points, as a finger would have left it.
    Path* layPath(Airplane* plane, std::vector<Vec2> points)
    {
        // Id 99 is used by no finger in these tests, so the laid path cannot be mistaken for one
        // that a test's own touch holds.
        Path* path = Path::create(99, plane->objectId, {0, 0}, plane->pathFrontalDistance,
                                  plane->pathRearDistance, game->pathLimits);
        for (Vec2 p : points)
            path->forceInputPoint(p, plane->getPosition());
        // Released only after the points are in; until then the path would count as still held by
        // a finger.
        path->setTouchActive(false);
        return path;
    }
};

TEST_F(GameTouchRoutingTest, the_nearer_aircraft_wins_and_at_equal_distance_the_earlier_one)
{
    Airplane* a = addPlane(500, 300);
    Airplane* b = addPlane(540, 300);
    ASSERT_TRUE(a && b);

    touchBegan(1, {525, 300}); // 25 from a, 15 from b
    EXPECT_EQ(selectedBy(1), b->objectId);
    touchEnded(1, {525, 300});

    // Equal distances go to the aircraft added first, so the search may replace its choice only
    // for a strictly smaller distance.
    touchBegan(2, {520, 300}); // 20 from both
    EXPECT_EQ(selectedBy(2), a->objectId);
    touchEnded(2, {520, 300});

    // Out of every aircraft's reach (the B737's touch radius is 54): nothing.
    touchBegan(3, {520, 400});
    // The point is about 102 from both aircraft, well beyond 54.
    EXPECT_EQ(Path::findPathWithTouchId(3), nullptr);
}

TEST_F(GameTouchRoutingTest, a_new_selection_replaces_the_aircraft_s_old_path)
{
    Airplane* a = addPlane(500, 300);
    ASSERT_TRUE(a);
    layPath(a, {{560, 300}, {620, 300}});
    ASSERT_EQ(Path::size(), 1);

    touchBegan(1, {505, 303});
    // Still one path: the old one is replaced, not joined by a second for the same aircraft.
    ASSERT_EQ(Path::size(), 1);
    Path* path = Path::findPathWithTouchId(1);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->getObjectId(), a->objectId);
    // The offset is the touch minus the aircraft's position: 505 - 500 = 5 and 303 - 300 = 3.
    EXPECT_EQ(path->getOffset(), (PathControl::Point{5, 3}));
    EXPECT_TRUE(path->getTouchActive());
}

// Where the finger lands on the line between the path's end at 600 and the second aircraft at 650,
// and whether it takes up the path.
struct PathEndCase {
    float touchX;
    bool continuesPath;
};

class GameTouchPathEndTest : public GameTouchRoutingTest, public testing::WithParamInterface<PathEndCase> {};

TEST_P(GameTouchPathEndTest, a_path_end_wins_only_when_strictly_nearer_than_every_aircraft)
{
    Airplane* a = addPlane(500, 300);
    Airplane* b = addPlane(650, 300);
    ASSERT_TRUE(a && b);
    Path* laid = layPath(a, {{560, 300}, {600, 300}});
    // Both checks secure the starting point: the path may be continued, and its end lies where the
    // distances below are measured from.
    ASSERT_TRUE(laid->canBeContinued());
    ASSERT_EQ(laid->getLastInputPoint(), (PathControl::Point{600, 300}));

    touchBegan(1, {GetParam().touchX, 300});
    Path* held = Path::findPathWithTouchId(1);
    ASSERT_NE(held, nullptr);
    if (GetParam().continuesPath) {
        EXPECT_EQ(held, laid);
        EXPECT_EQ(held->getObjectId(), a->objectId);
        EXPECT_TRUE(held->getTouchActive());
        // For a continued path the offset is measured from the path's end and not from the
        // aircraft: 624 - 600 = 24.
        EXPECT_EQ(held->getOffset().x, GetParam().touchX - 600);
    } else {
        EXPECT_EQ(held->getObjectId(), b->objectId);
        // Selecting b leaves the path of a in place.
        EXPECT_NE(Path::findPathWithObjectId(a->objectId), nullptr);
    }
}

// 624: 24 from the path's end, 26 from b. 625: 25 from both, and b's centre wins the tie.
INSTANTIATE_TEST_SUITE_P(Distances, GameTouchPathEndTest,
                         testing::Values(PathEndCase{624, true}, PathEndCase{625, false},
                                         PathEndCase{630, false}));

TEST_F(GameTouchRoutingTest, a_path_of_an_aircraft_with_a_runway_cannot_be_continued_by_touch)
{
    Airplane* a = addPlane(500, 300);
    ASSERT_TRUE(a);
    layPath(a, {{560, 300}, {600, 300}});
    a->landingSequence = Airplane::LANDING_SEQUENCE_ASSIGNED;

    // The touch is exactly on the path's end but 100 from the aircraft, outside its radius of 54.
    // Only the path could answer, and the assigned runway rules that out.
    touchBegan(1, {600, 300});
    EXPECT_EQ(Path::findPathWithTouchId(1), nullptr);
}

class GameTouchStateTest : public GameTouchRoutingTest, public testing::WithParamInterface<int> {};

TEST_P(GameTouchStateTest, only_flying_aircraft_can_be_selected)
{
    Airplane* a = addPlane(500, 300);
    ASSERT_TRUE(a);
    // The state is set by hand and the touch follows without a frame in between, so the game
    // cannot change it first.
    a->state = GetParam();
    touchBegan(1, {500, 300});
    // An aircraft caught in a tornado can still be given a path; the other states listed below
    // refuse the finger.
    bool selectable = GetParam() == GameObject::STATE_FLYING || GetParam() == GameObject::STATE_IN_TORNADO;
    EXPECT_EQ(Path::findPathWithTouchId(1) != nullptr, selectable);
}

INSTANTIATE_TEST_SUITE_P(States, GameTouchStateTest,
                         testing::Values(GameObject::STATE_FLYING, GameObject::STATE_IN_TORNADO,
                                         GameObject::STATE_CRASHED, GameObject::STATE_LANDING,
                                         GameObject::STATE_FALLING));

TEST_F(GameTouchRoutingTest,
       a_finger_on_the_pause_button_selects_the_aircraft_under_it_and_pauses_when_lifted)
{
    // The pause button covers the 150 × 100 corner at the bottom right.
    Airplane* a = addPlane(900, 60);
    ASSERT_TRUE(a);
    // Makes sure that the point lies on the button, or the test would show nothing about the two
    // sharing a finger.
    ASSERT_TRUE(game->gameInterface->clickInPause({900, 60}));

    touchBegan(4, {900, 60});
    // One finger is kept in two places, as the button's touch and as the holder of the path.
    EXPECT_EQ(game->gameInterface->pauseTouchId, 4);
    EXPECT_EQ(selectedBy(4), a->objectId);

    touchEnded(4, {900, 60});
    EXPECT_EQ(game->gameInterface->pauseTouchId, -1);
    EXPECT_EQ(Game::gameStatus, Game::STATUS_PAUSED);
    // The same lift also ends the drawing, so the path is not left held during the pause.
    EXPECT_FALSE(Path::findPathWithObjectId(a->objectId)->getTouchActive());

    // While paused only the pause button listens; lifting there resumes.
    touchBegan(5, {500, 300});
    // The value -1 stands for no finger on the button.
    EXPECT_EQ(game->gameInterface->pauseTouchId, -1);
    touchBegan(6, {920, 40});
    EXPECT_EQ(game->gameInterface->pauseTouchId, 6);
    touchEnded(6, {920, 40});
    EXPECT_EQ(Game::gameStatus, Game::STATUS_PLAYING);
}

TEST_F(GameTouchRoutingTest, a_finger_on_the_speed_control_toggles_double_speed_when_lifted_there)
{
    touchBegan(1, {40, 40});
    EXPECT_EQ(game->gameInterface->speedTouchId, 1);
    touchEnded(1, {40, 40});
    EXPECT_EQ(game->gameInterface->speedTouchId, -1);
    EXPECT_EQ(Game::GAME_SPEED_FAKTOR, 2.0);
    EXPECT_EQ(Game::PLANES_SPEED_FAKTOR, 2.0);

    // Lifted elsewhere: no tap.
    steps(30);
    touchBegan(2, {40, 40});
    touchEnded(2, {400, 400});
    // The speed is at 2 from the first tap, so a counted second tap would have shown as a change.
    EXPECT_EQ(Game::GAME_SPEED_FAKTOR, 2.0);
}

TEST_F(GameTouchRoutingTest, dragging_onto_the_runway_ends_the_drawing_and_the_aircraft_lands)
{
    Airplane* a = addPlane(40, 370, 0);
    ASSERT_TRUE(a);
    touchBegan(1, {40, 370});
    touchMoved(1, {80, 370});
    // At 120 the finger is still 72 short of the landing point, so no runway has taken the
    // aircraft yet.
    touchMoved(1, {120, 370});
    Path* path = Path::findPathWithTouchId(1);
    ASSERT_NE(path, nullptr);
    EXPECT_TRUE(path->getTouchActive());
    EXPECT_EQ(a->landingSequence, 0);

    // 15 before the landing point and coming from the west, the side this runway accepts.
    touchMoved(1, {RED_LANDING_POINT.x - 15, RED_LANDING_POINT.y});
    // The game ends the drawing itself while the finger is still down.
    EXPECT_FALSE(path->getTouchActive());
    EXPECT_EQ(a->landingSequence, Airplane::LANDING_SEQUENCE_ASSIGNED);
    EXPECT_EQ(a->landingRunway, game->getRunwayWithId(1));

    // The finger goes on without effect.
    int inputs = path->getInputCount();
    touchMoved(1, {400, 500});
    touchMoved(1, {500, 560});
    EXPECT_EQ(path->getInputCount(), inputs);
    touchEnded(1, {500, 560});

    int frames = 0;
    // The limit of 1800 frames, 30 seconds, turns a landing that does not happen into a failed
    // check instead of an endless loop.
    while (game->getStatistics()->getPlanesLanded() == 0 && frames < 60 * 30) {
        steps(1);
        ++frames;
    }
    EXPECT_EQ(game->getStatistics()->getPlanesLanded(), 1);
    // The landing is counted while the aircraft is still rolling through its landing state, before
    // it is removed.
    EXPECT_EQ(a->state, GameObject::STATE_LANDING);
    EXPECT_EQ(game->landingLabelLayer->getChildrenCount(), 1u);
    EXPECT_FALSE(path->draw());
    EXPECT_EQ(Game::gameStatus, Game::STATUS_PLAYING);

    // The landing animation ends the aircraft's life; the clean-up drops it.
    steps(60 * 5);
    EXPECT_TRUE(game->aircraft.empty());
    EXPECT_TRUE(game->userAircraft.empty());
}

TEST_F(GameTouchRoutingTest, a_drag_towards_the_runway_from_the_wrong_side_keeps_drawing)
{
    Airplane* a = addPlane(330, 370, Geometrics::PI);
    ASSERT_TRUE(a);
    touchBegan(1, {330, 370});
    touchMoved(1, {290, 370});
    touchMoved(1, {250, 370});
    // 250 is 58 from the landing point, so nothing may have been refused yet.
    ASSERT_EQ(game->landingLabelLayer->getChildByName(RefusedLandingMark::NAME), nullptr);
    // As near as in the landing test, but 15 to the east, so the approach has the wrong direction.
    touchMoved(1, {RED_LANDING_POINT.x + 15, RED_LANDING_POINT.y});
    Path* path = Path::findPathWithTouchId(1);
    ASSERT_NE(path, nullptr);
    EXPECT_TRUE(path->getTouchActive());
    EXPECT_EQ(a->landingSequence, 0);

    // The refusal is told on the spot: a mark where the path stopped and the runway's lights
    // blinking, once for the drag however long the finger stays in the circle.
    engine::Node* mark = game->landingLabelLayer->getChildByName(RefusedLandingMark::NAME);
    ASSERT_NE(mark, nullptr);
    // The mark sits at the last point before the refused one, not under the finger at 207.
    EXPECT_EQ(mark->getPosition(), Vec2(250, 370));
    Runway* red = game->getRunwayWithId(1);
    ASSERT_NE(red->flashSprite, nullptr);
    EXPECT_GT(red->flashSprite->getNumberOfRunningActions(), 0u);
    touchMoved(1, {RED_LANDING_POINT.x + 10, RED_LANDING_POINT.y});
    // The second move is still within the circle; a second mark would make this 2.
    EXPECT_EQ(game->landingLabelLayer->getChildrenCount(), 1u);

    // The mark fades and goes; a new drag may be told again.
    steps(int((RefusedLandingMark::HOLD_SECONDS + RefusedLandingMark::FADE_SECONDS) * 60) + 5);
    // The wait was both times turned into frames at 60 a second, plus 5 because int() cuts off the
    // fraction.
    EXPECT_EQ(game->landingLabelLayer->getChildByName(RefusedLandingMark::NAME), nullptr);
}

TEST_F(GameTouchRoutingTest, a_drag_that_passes_a_runway_of_another_colour_is_not_refused)
{
    // The drag is nearly the same as the refused one, but the aircraft belongs to runway 2, so
    // passing the landing point of runway 1 means nothing.
    Airplane* a = addPlane(330, 370, Geometrics::PI, "B737", 2);
    ASSERT_TRUE(a);
    touchBegan(1, {330, 370});
    touchMoved(1, {250, 370});
    touchMoved(1, {RED_LANDING_POINT.x + 15, RED_LANDING_POINT.y});
    EXPECT_EQ(game->landingLabelLayer->getChildByName(RefusedLandingMark::NAME), nullptr);
}

} // namespace
