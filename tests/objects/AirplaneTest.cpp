/*
 * Checks one aircraft's behaviour on a running scene, from its entry point and set-up through
 * warnings, fuel, contacts, landing and falling. A test adds aircraft with addPlane(), calls their
 * methods or steps frames, and then reads their fields, their child nodes and what the recording
 * game's layers and lists have gathered. Time stands still unless a test steps it, so durations
 * are checked as counts of STEP, 60 to the second. Expected model values have to agree with the
 * fixture's data file. Speed factors, runway colours and paths are global, and a test that changes
 * them relies on the fixture to put them back.
 */
#include "objects/Airplane.h"

#include "app/AppSound.h"
#include "data/DefinitionText.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentBackend.h"
#include "engine/render/SpriteFrameCache.h"
#include "objects/AircraftFixture.h"
#include "objects/CollisionWarningAnimation.h"
#include "objects/EngineExhaust.h"
#include "objects/LabelIndicator.h"
#include "objects/PathControl.h"
#include "objects/PlaneLights.h"
#include "objects/Rotor.h"
#include "objects/Runway.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using engine::Color3B;
using engine::RefPtr;
using engine::Vec2;

namespace {

constexpr float PI = Geometrics::PI;

class AirplaneTest : public test::AircraftFixture {
protected:
    // The sprite of a frame shown by `sprite`'s name in the frame cache.
    static bool shows(const engine::Sprite* sprite, const char* frame)
    {
        // Compares the frame objects themselves, which relies on the cache handing out the same
        // object for a name each time. A null sprite gives false, so the caller's expectation
        // fails instead of the test crashing.
        return sprite && sprite->getSpriteFrame() ==
                             engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame);
    }

    // Runs frames until the aircraft reaches the state; the number of frames, or -1.
    int framesUntilState(Airplane* aircraft, int wanted, int limit = 1000)
    {
        // The state is read after a frame has run, so one reached in the first frame gives 1. Each
        // frame also updates any other aircraft still in `flying`.
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (aircraft->state == wanted) return i;
        }
        // No valid frame count is negative, so a state that is never reached fails the caller's
        // comparison.
        return -1;
    }
};

// The expected points fit one rule: a sentinel is replaced by its edge's coordinate, then the
// point moves back by rSize against the heading. With x = -4 and heading 0, x becomes 0 and then
// -36; the plain point (100, 50) becomes (64, 50) in the same way.
TEST_F(AirplaneTest, entry_sentinels_put_the_aircraft_its_size_behind_the_edge)
{
    // Set before the first aircraft is made, because the top and right edges expected below, 640
    // and 1136, come from this size.
    director->setFrameSize({1136, 640}); // visible 1136 × 640
    struct Case {
        float x, y, angle;
        Vec2 expected;
    };
    // Written out because the table is built before there is an aircraft to ask; it has to follow
    // the fixture's model if that changes.
    const float r = 36; // the B737's rSize
    const Case cases[] = {
        {-4, 300, 0, {-r, 300}},           // left edge, heading right
        {500, -1, PI / 2, {500, 640 + r}}, // top edge, heading down
        {-2, 200, PI, {1136 + r, 200}},    // right edge, heading left
        {300, -3, -PI / 2, {300, -r}},     // bottom edge, heading up
        {-4, -1, 0, {-r, -1}},             // x is decoded first; y is then left alone
        {100, 50, 0, {100 - r, 50}},       // no sentinel: the point itself
    };
    for (const Case& c : cases) {
        Airplane* aircraft = addPlane(entry("B737", c.x, c.y, c.angle));
        ASSERT_TRUE(aircraft);
        // A tolerance is needed because the cosine of a float PI / 2 is not exactly 0, which
        // leaves a tiny sideways shift.
        EXPECT_NEAR(aircraft->getPositionX(), c.expected.x, 1e-3) << c.x << "," << c.y;
        EXPECT_NEAR(aircraft->getPositionY(), c.expected.y, 1e-3) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(aircraft->angle, c.angle);
        EXPECT_FLOAT_EQ(aircraft->targetAngle, c.angle);
        EXPECT_NEAR(aircraft->direction.x, std::cos(c.angle), 1e-6);
        // The y part is negated because angles grow clockwise while y points up: heading PI / 2
        // gives (0, -1), straight down the screen.
        EXPECT_NEAR(aircraft->direction.y, -std::sin(c.angle), 1e-6);
    }
}

TEST_F(AirplaneTest, set_up_copies_the_model_and_draws_the_body_over_a_black_shadow)
{
    // At scale 1 a forgotten factor would go unnoticed. With 0.5 the body and the rotor must come
    // out at 0.5 and the shadow at 0.5 * 0.85 = 0.425. It has to be set before the aircraft is
    // made.
    AppData::getInstance()->scale = 0.5f;
    Airplane* aircraft = addPlane(entry("B737"));
    ASSERT_TRUE(aircraft);

    EXPECT_EQ(aircraft->definitionId, "B737");
    EXPECT_EQ(aircraft->type, OBJ_PLANE);
    EXPECT_EQ(aircraft->state, GameObject::STATE_FLYING);
    EXPECT_TRUE(aircraft->alive && aircraft->dynamic && aircraft->collidable);
    EXPECT_FLOAT_EQ(aircraft->speed, 30);
    EXPECT_FLOAT_EQ(aircraft->rTouch, 45);
    EXPECT_FLOAT_EQ(aircraft->rWarning, 40);
    EXPECT_FLOAT_EQ(aircraft->damage, 120);
    EXPECT_FLOAT_EQ(aircraft->pathFrontalDistance, 14);
    EXPECT_FLOAT_EQ(aircraft->pathRearDistance, 9);
    EXPECT_FLOAT_EQ(aircraft->warningScale, 0.6f);
    EXPECT_FLOAT_EQ(aircraft->forwardAngleDamping, 0.85f);
    // The spring is expected multiplied by a constant of PlaneData, unlike the damping above,
    // which is compared as it is.
    EXPECT_FLOAT_EQ(aircraft->forwardAngleSpring, 0.05f * PlaneData::FORWARD_ANGLE_SPRING_SCALE);
    EXPECT_EQ(aircraft->collisions.size(), 2u);
    EXPECT_EQ(aircraft->quadTreeBoundingBox, (Geometrics::Rectangle{-26, -26, 26, 26}));

    const auto& children = aircraft->getChildren();
    ASSERT_EQ(children.size(), 2u);
    // Children of equal depth are drawn in the order they were added, so the shadow has to come
    // first or it would cover the body.
    EXPECT_EQ(children[0].get(), aircraft->shadow);
    EXPECT_EQ(children[1].get(), aircraft->body);
    EXPECT_TRUE(shows(aircraft->body, "B737"));
    EXPECT_TRUE(shows(aircraft->shadow, "B737"));
    EXPECT_EQ(aircraft->shadow->getColor(), Color3B::BLACK);
    EXPECT_EQ(aircraft->shadow->getPosition(), Vec2(0, -20));
    EXPECT_EQ(aircraft->shadow->getOpacity(), 100);
    EXPECT_FLOAT_EQ(aircraft->shadow->getScale(), 0.5f * 0.85f);
    EXPECT_FLOAT_EQ(aircraft->body->getScale(), 0.5f);
    EXPECT_EQ(aircraft->exhaust, nullptr); // the model has no nozzles
    EXPECT_TRUE(aircraft->rotors.empty());
    EXPECT_FALSE(aircraft->hasWeapons);
    EXPECT_EQ(aircraft->weaponsEffects, nullptr);

    Airplane* helicopter = addPlane(entry("Seaking"));
    ASSERT_TRUE(helicopter);
    ASSERT_EQ(helicopter->rotors.size(), 1u);
    EXPECT_TRUE(shows(helicopter->rotors[0], "rotor-seaking"));
    EXPECT_EQ(helicopter->rotors[0]->getPosition(), Vec2(4, 0));
    EXPECT_FLOAT_EQ(helicopter->rotors[0]->getScale(), 0.5f);
    EXPECT_FLOAT_EQ(helicopter->rotors[0]->speed, 700);
}

TEST_F(AirplaneTest, a_model_whose_frame_is_not_loaded_makes_no_aircraft)
{
    // The id doubles as the name of the sprite frame, and the loaded sheet has none called
    // no-such-frame.
    AppData::getInstance()->loadPlanesData(definitionMap(R"(<key>planes</key><array><dict>
        <key>id</key><string>no-such-frame</string><key>type</key><string>PLANE</string>
        <key>rTouch</key><real>1</real><key>rWarning</key><real>1</real><key>rSize</key><real>1</real>
        <key>speed</key><real>1</real><key>warningScale</key><real>1</real>
        <key>forwardAngleDamping</key><real>1</real><key>forwardAngleSpring</key><real>1</real>
        <key>collisions</key><array><string>0,0,1</string></array></dict></array>)"));
    // Calls createPlane() directly, since addPlane() would itself report the expected null as a
    // failure.
    EXPECT_EQ(Airplane::createPlane(entry("no-such-frame")), nullptr);
}

// Weapons take two things together: a game that enables them and a model that has them. The first
// F-14 lacks the one, the B737 the other.
TEST_F(AirplaneTest, armed_only_where_the_game_enables_weapons_with_flashes_that_turn_with_the_body)
{
    Airplane* unarmed = addPlane(entry("F-14"));
    ASSERT_TRUE(unarmed);
    EXPECT_FALSE(unarmed->hasWeapons);
    EXPECT_EQ(unarmed->weaponsEffects, nullptr);

    // Has to come before the next two aircraft are made, as their weapons are expected right after
    // creation.
    game->weaponsEnabled = true;
    Airplane* fighter = addPlane(entry("F-14"));
    Airplane* airliner = addPlane(entry("B737")); // a model without weapons
    ASSERT_TRUE(fighter && airliner);
    EXPECT_FALSE(airliner->hasWeapons);
    EXPECT_TRUE(fighter->hasWeapons);
    ASSERT_TRUE(fighter->weaponsEffects);
    // The heading is put on the body and not on the aircraft's node, so effects hung anywhere but
    // on the body would not turn with it.
    EXPECT_EQ(fighter->weaponsEffects->getParent(), fighter->body);

    fighter->land();
    EXPECT_FALSE(fighter->hasWeapons);
    ASSERT_TRUE(fighter->weaponsEffects); // kept, but off the body
    EXPECT_EQ(fighter->weaponsEffects->getParent(), nullptr);
}

TEST_F(AirplaneTest, runway_colour_until_a_runway_is_assigned_then_the_plain_colour)
{
    // Id 2 alone gets a colour, which leaves 7 to show the black fallback.
    Game::RUNWAY_COLOR[2] = {255, 255, 100};
    struct Case {
        int runwayId;
        bool night;
        Color3B before, after;
    };
    const Color3B white{255, 255, 255}, grey{160, 160, 160};
    const Case cases[] = {
        {2, false, {255, 255, 100}, white},
        {2, true, {255, 255, 100}, grey},
        {7, false, Color3B::BLACK, white}, // no runway declares colour 7
        {-1, true, white, white},          // no runway colour: never tinted
    };
    for (const Case& c : cases) {
        Airplane* helicopter = addPlane(entry("Seaking", 480, 320, 0, USER, c.runwayId));
        ASSERT_TRUE(helicopter);
        // For an aircraft with a runway colour, night shows only once that tint is gone: id 2
        // stays {255, 255, 100} until the runway is assigned and then turns grey instead of white.
        // With id -1 the body stays white at night as well.
        if (c.night) helicopter->setupNightPlane(entry("Seaking"));
        EXPECT_EQ(helicopter->body->getColor(), c.before) << c.runwayId;
        EXPECT_EQ(helicopter->rotors[0]->getColor(), c.before) << c.runwayId;
        EXPECT_EQ(helicopter->shadow->getColor(), Color3B::BLACK);

        RefPtr<Runway> runway(new Runway());
        helicopter->addLandingSequence(runway);
        EXPECT_EQ(helicopter->body->getColor(), c.after) << c.runwayId;
        EXPECT_EQ(helicopter->rotors[0]->getColor(), c.after) << c.runwayId;
        EXPECT_EQ(helicopter->landingSequence, Airplane::LANDING_SEQUENCE_ASSIGNED);

        // Undoes the assignment completely: the runway is forgotten and the tint returns, night or
        // day, so the aircraft again shows which runway it needs.
        helicopter->reset();
        EXPECT_EQ(helicopter->body->getColor(), c.before) << c.runwayId;
        EXPECT_EQ(helicopter->landingSequence, 0);
        EXPECT_EQ(helicopter->landingRunway, nullptr);
    }
}

// The node itself has to stay at 0, because the shadow is a child placed below the body: turning
// the node would swing that offset round with the heading.
TEST_F(AirplaneTest, the_heading_turns_body_shadow_lights_and_exhaust_but_not_the_node)
{
    Airplane* fighter = addPlane(entry("F-14"));
    ASSERT_TRUE(fighter && fighter->exhaust);
    fighter->setupNightPlane(entry("B737"));
    ASSERT_TRUE(fighter->lights);

    // rotate() takes radians, while a node's rotation is in degrees, so PI / 2 reads back as 90.
    fighter->rotate(PI / 2);
    EXPECT_FLOAT_EQ(fighter->body->getRotation(), 90);
    EXPECT_FLOAT_EQ(fighter->shadow->getRotation(), 90);
    EXPECT_FLOAT_EQ(fighter->lights->getRotation(), 90);
    EXPECT_FLOAT_EQ(fighter->exhaust->getRotation(), 90);
    EXPECT_FLOAT_EQ(fighter->getRotation(), 0);
}

// The two flags are separate, and neither can be derived from the other: a friendly aircraft
// raises warnings but shows none.
TEST_F(AirplaneTest, only_the_players_aircraft_show_warnings_and_enemies_raise_none)
{
    struct Case {
        Player side;
        bool shows, raises;
    };
    for (const Case& c : {Case{USER, true, true}, Case{FRIENDLY, false, true}, Case{ENEMY, false, false}}) {
        Airplane* aircraft = addPlane(entry("B737", 480, 320, 0, c.side));
        ASSERT_TRUE(aircraft);
        EXPECT_EQ(aircraft->player, c.side);
        EXPECT_EQ(aircraft->showsWarning, c.shows) << c.side;
        EXPECT_EQ(aircraft->raisesWarning, c.raises) << c.side;
    }
}

TEST_F(AirplaneTest, a_warning_puts_up_one_red_marker_with_a_ring_that_follows_the_aircraft)
{
    Airplane* aircraft = addPlane(entry("B737", 200, 300));
    ASSERT_TRUE(aircraft);
    engine::Node* layer = game->collisionWarningLayer;

    // The result tells whether the warning is new. One call adds two nodes to the layer, the ring
    // first and then the marker, which is the order the indexes below count on.
    EXPECT_TRUE(aircraft->addWarning());
    ASSERT_EQ(layer->getChildrenCount(), 2u);
    EXPECT_TRUE(dynamic_cast<CollisionWarningAnimation*>(layer->getChildren()[0].get()));
    engine::Sprite* marker = aircraft->warningSprite;
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->getParent(), layer);
    EXPECT_TRUE(shows(marker, "planeWarning"));
    EXPECT_EQ(marker->getColor(), Color3B(255, 100, 100));
    EXPECT_FLOAT_EQ(marker->getScale(), aircraft->warningScale);
    EXPECT_EQ(marker->getPosition(), aircraft->getPosition());

    // Already up: no second marker, no second ring.
    EXPECT_FALSE(aircraft->addWarning());
    EXPECT_EQ(layer->getChildrenCount(), 2u);
    EXPECT_TRUE(aircraft->warningShown);

    frames(29);
    // The marker is moved before the aircraft flies on: it trails it by a frame.
    Vec2 before = aircraft->getPosition();
    frames(1);
    EXPECT_EQ(marker->getPosition(), before);
    EXPECT_NE(aircraft->getPosition(), before);
    EXPECT_EQ(layer->getChildrenCount(), 2u); // the ring lasts 0.55 s
    // The ring's 0.55 s are 33 frames: it is still there after 30 and gone after 34, which leaves
    // the marker alone.
    frames(4);
    EXPECT_EQ(layer->getChildrenCount(), 1u);

    // The flag has to be cleared along with the marker, or the next addWarning() would take the
    // warning as still up and add nothing.
    aircraft->removeWarning();
    EXPECT_FALSE(aircraft->warningShown);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_TRUE(aircraft->addWarning()); // new again
}

// The label timer starts at 1 and runs out in the 61st frame, so labels come every 61 frames. The
// first shows 12 - 61/60 = 10.98 as "10", the seventh 12 - 427/60 = 4.88 as "4", in red. The
// eleventh, at frame 671, shows "0"; a twelfth would be due at frame 732, after the fall.
TEST_F(AirplaneTest, fuel_labels_count_down_each_second_in_three_colours_until_the_fall)
{
    Airplane* aircraft = addPlane(entry("B737", 480, 320, 0));
    ASSERT_TRUE(aircraft);
    aircraft->speed = 0; // so the labels can be checked against where it is
    aircraft->setExtras({true, 12});
    EXPECT_FLOAT_EQ(aircraft->fuel, 12);
    EXPECT_FLOAT_EQ(aircraft->fuelLabelTimer, 1);

    struct Shown {
        int frame;
        std::string text;
        Color3B colour;
    };
    std::vector<Shown> shown;
    int fallFrame = -1;
    // Ends at the fall; the limit of 800 lies above the 721 frames expected, so it only matters if
    // the aircraft never falls.
    for (int i = 1; i <= 800 && fallFrame < 0; ++i) {
        frames(1);
        if (aircraft->state == GameObject::STATE_FALLING) fallFrame = i;
        for (const auto& child : game->landingLabelLayer->getChildren()) {
            auto* label = dynamic_cast<LabelIndicator*>(child.get());
            // Shown in this frame's aircraft update, stepped once by the director since.
            if (label && label->elapsed == STEP) {
                shown.push_back({i, label->text, label->colour});
                EXPECT_NEAR(label->getPositionX(), aircraft->getPositionX() - aircraft->rSize, 1e-3);
                EXPECT_NEAR(label->getPositionY(), aircraft->getPositionY(), 1e-3);
            }
        }
    }

    // The first label comes once a second of game time has passed: the fuel is then just
    // below 11, and whole seconds are taken by truncation.
    const Color3B white{255, 255, 255}, yellow{255, 255, 100}, red{255, 100, 100};
    const std::vector<std::pair<std::string, Color3B>> expected = {
        {"10", white}, {"9", yellow}, {"8", yellow}, {"7", yellow}, {"6", yellow}, {"5", yellow},
        {"4", red},    {"3", red},    {"2", red},    {"1", red},    {"0", red},
    };
    // Stops the test on a wrong count, because the loop below indexes `shown` by the size of
    // `expected`.
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(shown[i].text, expected[i].first + "\xe2\x88\x86");
        EXPECT_EQ(shown[i].colour, expected[i].second) << shown[i].text;
        EXPECT_EQ(shown[i].frame, 61 * int(i + 1)) << shown[i].text;
    }
    // 720 frames use up the 12 s, and the fall comes in the frame after that.
    EXPECT_EQ(fallFrame, 721); // 12 s of fuel run out
    EXPECT_FALSE(aircraft->extras.lowOnFuel);
    // Running dry queues the smoke ring alone, whereas an aircraft that is shot down gets a second
    // animation for the ground.
    ASSERT_EQ(aircraft->crashAnimations.size(), 1u);
    EXPECT_EQ(aircraft->crashAnimations[0].animation, AnimationBuilder::SMOKE_PUFF_RING);
    EXPECT_EQ(aircraft->crashAnimations[0].layer, -1);
    EXPECT_FLOAT_EQ(aircraft->crashAnimations[0].scale, 1.0f);
}

TEST_F(AirplaneTest, fuel_runs_on_game_time)
{
    Game::GAME_SPEED_FAKTOR = 2.0;
    Airplane* aircraft = addPlane(entry("B737"));
    ASSERT_TRUE(aircraft);
    aircraft->setExtras({true, 3});
    // 3 s of fuel at double game speed last 1.5 s, or 90 frames; the margin of one covers the
    // extra frame in which the fall starts.
    EXPECT_NEAR(framesUntilState(aircraft, GameObject::STATE_FALLING), 90, 1); // 1.5 s of real time
}

// Both parts shrink with the planes' speed. A B737 at speed 1 takes 1.5 + 1.75 = 3.25 s, or 195
// frames; a Seaking at speed 2 takes 0.75 + 0.25 = 1 s, or 60 frames.
TEST_F(AirplaneTest, landing_ends_after_the_scale_down_and_a_wait_by_type)
{
    struct Case {
        const char* model;
        double planesSpeed;
        float wait; // after the scale-down, at that speed
    };
    const Case cases[] = {
        {"Seaking", 1.0, 0.5f},
        {"B737", 1.0, 1.75f},
        {"Seaking", 2.0, 0.25f},
        {"B737", 2.0, 0.875f},
    };
    for (const Case& c : cases) {
        Game::PLANES_SPEED_FAKTOR = c.planesSpeed;
        Airplane* aircraft = addPlane(entry(c.model));
        ASSERT_TRUE(aircraft);
        aircraft->land();
        float scaleDown = float(1.5 / c.planesSpeed);
        int frameCount = framesUntilState(aircraft, GameObject::STATE_REMOVE);
        EXPECT_NEAR(frameCount * STEP, scaleDown + c.wait, STEP) << c.model << " at " << c.planesSpeed;
        // Drops the landed aircraft, so that the next case's frames do not go on updating it.
        flying.clear();
    }
}

TEST_F(AirplaneTest, a_landing_aircraft_sinks_below_the_others_fades_and_rolls_out)
{
    Airplane* helicopter = addPlane(entry("Seaking"));
    ASSERT_TRUE(helicopter);
    helicopter->addWarning();
    RefPtr<Runway> runway(new Runway());
    helicopter->addLandingSequence(runway);

    helicopter->land();
    // Landing moves the aircraft out of the aircraft layer, so those still flying are drawn over
    // it.
    EXPECT_EQ(helicopter->getParent(), game->tornadoLayer);
    EXPECT_EQ(helicopter->state, GameObject::STATE_LANDING);
    EXPECT_FALSE(helicopter->alive || helicopter->collidable || helicopter->showsWarning ||
                 helicopter->raisesWarning);
    EXPECT_EQ(helicopter->landingRunway, nullptr);
    EXPECT_FALSE(helicopter->warningShown);
    EXPECT_EQ(game->collisionWarningLayer->getChildrenCount(), 1u); // only the ring is left

    float speed = helicopter->speed;
    frames(1);
    // It loses a fifth of its current speed per second: at speed 30, one frame of 1/60 s takes off
    // 0.1.
    EXPECT_FLOAT_EQ(helicopter->speed, speed - speed * 0.2f * STEP);

    // With the frame above this makes 90, the whole scale-down, so the values below are end
    // values.
    frames(89); // the scale-down's 1.5 s
    EXPECT_EQ(helicopter->body->getOpacity(), 160);
    EXPECT_EQ(helicopter->rotors[0]->getOpacity(), 160);
    EXPECT_FLOAT_EQ(helicopter->getScale(), 0.7f);
    EXPECT_NEAR(helicopter->shadow->getPositionY(), -10, 1e-4);
    // A Seaking's landing is over after 120 frames and this is the 180th, but `flying` still holds
    // the helicopter, so its shadow can be read.
    frames(90); // then the shadow shrinks
    EXPECT_FLOAT_EQ(helicopter->shadow->getScale(), 0.85f * 0.7f);
}

TEST_F(AirplaneTest, contact_outcomes_by_the_other_objects_kind)
{
    struct Case {
        GameObjType other;
        bool lost;
        int state;
        bool blinks;
    };
    const Case cases[] = {
        {OBJ_PLANE, true, GameObject::STATE_CRASHED, true},
        {OBJ_HELICOPTER, true, GameObject::STATE_CRASHED, true},
        {OBJ_ALIEN_MOTHERSHIP, true, GameObject::STATE_CRASHED, true},
        {OBJ_TORNADO, false, GameObject::STATE_IN_TORNADO, false},
        {OBJ_CLOUD, false, GameObject::STATE_FLYING, false},
        {OBJ_OBSTACLE, true, GameObject::STATE_FLYING, true}, // blinks; the scene ends the game
        {OBJ_AIRPORT, true, GameObject::STATE_FLYING, true},
    };
    for (const Case& c : cases) {
        Airplane* aircraft = addPlane(entry("B737"));
        ASSERT_TRUE(aircraft);
        // The other object gets nothing but a type, so the outcome has to follow from that alone.
        RefPtr<GameObject> other = GameObject::createGameObject();
        other->type = c.other;
        // The result, whether the contact loses the game, cannot be read from the state: an
        // obstacle gives true while the aircraft stays in STATE_FLYING. A caller has to use the
        // returned value.
        EXPECT_EQ(aircraft->planeCrashed(other), c.lost) << c.other;
        EXPECT_EQ(aircraft->state, c.state) << c.other;
        EXPECT_EQ(aircraft->getNumberOfRunningActions(), c.blinks ? 1u : 0u) << c.other;
    }
}

TEST_F(AirplaneTest, two_aircraft_that_touch_both_blink_and_so_does_the_marker)
{
    Airplane* a = addPlane(entry("B737", 300, 300));
    Airplane* b = addPlane(entry("Seaking", 320, 300));
    ASSERT_TRUE(a && b);
    a->addWarning();
    // One call makes both aircraft and the marker blink, but it changes the state of `a` alone.
    EXPECT_TRUE(a->planeCrashed(b));
    EXPECT_EQ(a->state, GameObject::STATE_CRASHED);
    EXPECT_EQ(b->state, GameObject::STATE_FLYING); // its own contact test sets its state
    EXPECT_EQ(b->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(a->warningSprite->getNumberOfRunningActions(), 1u);

    int hidden = 0;
    // Steps the director without the aircraft's own updates, so nothing but running actions can
    // change what is visible.
    for (int i = 0; i < 180; ++i) {
        director->step(STEP);
        hidden += a->isVisible() ? 0 : 1;
    }
    // Five blinks in 3 s take 36 frames each, with 18 of them hidden: 5 * 18 = 90.
    EXPECT_NEAR(hidden, 90, 2); // five blinks in 3 s, hidden half of each
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(a->getNumberOfRunningActions(), 0u);
}

TEST_F(AirplaneTest, a_tornado_throws_the_aircraft_off_its_path)
{
    Game::RUNWAY_COLOR[1] = {255, 120, 120};
    Airplane* aircraft = addPlane(entry("B737", 480, 320, 0, USER, 1));
    ASSERT_TRUE(aircraft);
    RefPtr<Runway> runway(new Runway());
    // Gives the tornado something to undo: the assignment takes the runway colour off, and the hit
    // has to bring it back.
    aircraft->addLandingSequence(runway);
    PathControl::Path::create(-1, aircraft->objectId, {0, 0}, 10, 10);
    // A second path under another object's id shows that the tornado removes the aircraft's own
    // path and leaves the rest.
    PathControl::Path::create(-1, aircraft->objectId + 1000, {0, 0}, 10, 10);
    RefPtr<GameObject> tornado = GameObject::createGameObject();
    tornado->type = OBJ_TORNADO;

    EXPECT_FALSE(aircraft->planeCrashed(tornado));
    EXPECT_EQ(aircraft->state, GameObject::STATE_IN_TORNADO);
    EXPECT_EQ(aircraft->tornadoHits, 1);
    EXPECT_EQ(aircraft->landingSequence, 0);
    EXPECT_EQ(aircraft->body->getColor(), Color3B(255, 120, 120));
    // The direction has to stay a unit vector, or the throw would also change how fast the
    // aircraft moves.
    EXPECT_NEAR(aircraft->direction.length(), 1, 1e-6);
    EXPECT_EQ(PathControl::Path::findPathWithObjectId(aircraft->objectId), nullptr);
    EXPECT_EQ(PathControl::Path::size(), 1);

    // A further hit counts even though the aircraft is already in the tornado.
    aircraft->planeCrashed(tornado);
    EXPECT_EQ(aircraft->tornadoHits, 2);
}

TEST_F(AirplaneTest, a_cloud_slows_the_aircraft_for_the_frame_by_its_deceleration)
{
    Airplane* aircraft = addPlane(entry("B737", 480, 320, 0));
    ASSERT_TRUE(aircraft);
    RefPtr<GameObject> cloud = GameObject::createGameObject();
    cloud->type = OBJ_CLOUD;
    cloud->definitionId = "cloud-02";

    EXPECT_FALSE(aircraft->planeCrashed(cloud));
    EXPECT_TRUE(aircraft->inCloud);
    EXPECT_FLOAT_EQ(aircraft->speedFactor, 0.5f);
    float x = aircraft->getPositionX();
    aircraft->update(STEP);
    // At heading 0 all movement is along x: 30 * 0.5 / 60 = 0.25 in one frame.
    EXPECT_NEAR(aircraft->getPositionX() - x, 30 * 0.5f * STEP, 1e-4);
}

TEST_F(AirplaneTest, a_fall_removes_an_enemy_quietly_and_ends_the_game_for_the_others)
{
    auto backend = std::make_unique<engine::SilentBackend>();
    // Ownership passes to Audio below, so this plain pointer is kept to read the recorded calls;
    // it is good only as long as Audio keeps this backend.
    engine::SilentBackend* silent = backend.get();
    AppSound::getInstance(); // made on the silent player below, before it plays anything
    engine::Audio::getInstance()->setBackend(std::move(backend));

    struct Case {
        Player side;
        int endState;
        int endGames;
        bool sound;
    };
    for (const Case& c :
         {Case{ENEMY, GameObject::STATE_REMOVE, 0, true}, Case{USER, GameObject::STATE_CRASHED, 1, false},
          Case{FRIENDLY, GameObject::STATE_CRASHED, 1, false}}) {
        // The game and the sound backend serve all three cases, so their records are emptied or
        // the counts would add up.
        game->endGameCalls = 0;
        game->explosions.clear();
        silent->clearCalls();
        Airplane* aircraft = addPlane(entry("Seaking", 400, 300, 0, c.side));
        ASSERT_TRUE(aircraft);
        aircraft->addWarning();
        PathControl::Path::create(-1, aircraft->objectId, {0, 0}, 10, 10);
        aircraft->crashAnimations = {{AnimationBuilder::HIT_GROUND, 1, 0.4f}};

        aircraft->fallDown();
        EXPECT_EQ(aircraft->state, GameObject::STATE_FALLING);
        EXPECT_EQ(aircraft->getParent(), game->tornadoLayer);
        EXPECT_FALSE(aircraft->alive || aircraft->collidable || aircraft->showsWarning ||
                     aircraft->raisesWarning);
        EXPECT_FALSE(aircraft->warningShown);
        // The spin may go either way, so just its size is checked.
        EXPECT_EQ(std::fabs(aircraft->fallSpin), 0.5f);
        EXPECT_EQ(PathControl::Path::findPathWithObjectId(aircraft->objectId), nullptr);

        // Stops one frame short of the 90 that make 1.5 s, to pin the end of the fall to the exact
        // frame.
        frames(89);
        EXPECT_EQ(aircraft->state, GameObject::STATE_FALLING);
        frames(1); // the 1.5 s scale-down ends
        EXPECT_EQ(aircraft->state, c.endState) << c.side;
        EXPECT_EQ(game->endGameCalls, c.endGames) << c.side;
        bool exploded = false;
        // Either of the two explosion files counts, so the test does not depend on which one is
        // picked.
        for (const auto& call : silent->callsOf(engine::SilentBackend::CallKind::PlayEffect))
            exploded = exploded || call.file == "sounds/explosion.001.ogg" ||
                       call.file == "sounds/explosion.002.ogg";
        EXPECT_EQ(exploded, c.sound) << c.side;
        ASSERT_EQ(game->explosions.size(), 1u);
        EXPECT_EQ(game->explosions[0].animation, AnimationBuilder::HIT_GROUND);
        EXPECT_EQ(game->explosions[0].position, aircraft->getPosition());
        EXPECT_EQ(game->explosions[0].layer, 1);
        EXPECT_FLOAT_EQ(game->explosions[0].scale, 0.4f);
        // The queue is emptied once its entries have been handed to the game, so none can be
        // played twice.
        EXPECT_TRUE(aircraft->crashAnimations.empty());
        flying.clear();
    }
}

TEST_F(AirplaneTest, shot_down_once_with_two_crash_animations_and_a_report)
{
    Airplane* aircraft = addPlane(entry("B737", 400, 300, 0, ENEMY));
    ASSERT_TRUE(aircraft);
    aircraft->damageDestroy(nullptr);
    EXPECT_EQ(aircraft->state, GameObject::STATE_FALLING);
    ASSERT_EQ(game->shutDowns.size(), 1u);
    EXPECT_EQ(game->shutDowns[0].aircraft, aircraft);
    // These wait in the queue that is played when the fall ends: the smoke ring first, then the
    // hit on the ground.
    ASSERT_EQ(aircraft->crashAnimations.size(), 2u);
    EXPECT_EQ(aircraft->crashAnimations[0].animation, AnimationBuilder::SMOKE_PUFF_RING);
    EXPECT_FLOAT_EQ(aircraft->crashAnimations[0].scale, 0.7f);
    EXPECT_EQ(aircraft->crashAnimations[1].animation, AnimationBuilder::HIT_GROUND);
    EXPECT_FLOAT_EQ(aircraft->crashAnimations[1].scale, 0.3f);

    // The aircraft is already falling, so the call has to do nothing; otherwise one loss would be
    // reported twice.
    aircraft->damageDestroy(nullptr); // already down
    EXPECT_EQ(game->shutDowns.size(), 1u);
}

TEST_F(AirplaneTest, stop_freezes_landing_and_falling_aircraft_only)
{
    Airplane* landing = addPlane(entry("Seaking"));
    Airplane* falling = addPlane(entry("B737"));
    Airplane* crashed = addPlane(entry("B737", 100, 100));
    ASSERT_TRUE(landing && falling && crashed);
    landing->land();
    falling->fallDown();
    crashed->blink();
    crashed->state = GameObject::STATE_CRASHED;
    for (Airplane* aircraft : {landing, falling, crashed})
        aircraft->stop();

    // 400 frames are over 6 s, longer than the Seaking's landing (2 s), the fall (1.5 s) and the
    // blink (3 s), so anything not frozen would have finished.
    frames(400);
    EXPECT_EQ(landing->state, GameObject::STATE_LANDING);
    EXPECT_EQ(falling->state, GameObject::STATE_FALLING);
    // The falling aircraft is the player's, so a completed fall would have ended the game.
    EXPECT_EQ(game->endGameCalls, 0);
    EXPECT_EQ(landing->body->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(falling->shadow->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(crashed->isVisible()); // its blink ran to the end
}

TEST_F(AirplaneTest, selection_flash_fades_in_and_out_and_goes)
{
    Airplane* aircraft = addPlane(entry("B737"));
    ASSERT_TRUE(aircraft);
    aircraft->addSelectedEffect();
    ASSERT_EQ(aircraft->getChildrenCount(), 3u);
    // The flash comes third, after the shadow and the body.
    auto* flash = dynamic_cast<engine::Sprite*>(aircraft->getChildren()[2].get());
    ASSERT_TRUE(flash);
    EXPECT_TRUE(shows(flash, "planeSelected"));
    EXPECT_FLOAT_EQ(flash->getScale(), 1.5f);
    EXPECT_EQ(flash->getOpacity(), 0);

    frames(6);
    EXPECT_EQ(flash->getOpacity(), 200);
    frames(32);
    EXPECT_EQ(aircraft->getChildrenCount(), 3u);
    EXPECT_GT(flash->getOpacity(), 0);
    frames(2);
    // The flash has removed itself by now, so the test counts children and no longer touches
    // `flash`.
    EXPECT_EQ(aircraft->getChildrenCount(), 2u);
}

TEST_F(AirplaneTest, range_and_alignment_with_the_assigned_runway)
{
    Airplane* aircraft = addPlane(entry("B737", 200, 100, PI));
    ASSERT_TRUE(aircraft);
    RefPtr<Runway> runway(new Runway());
    runway->landingPointDistance = 200; // at (200, 0): no airport, unturned
    runway->landingPointAngle = 0;
    runway->captureRadius = 100;
    // The radius and its square are separate fields, and a runway filled in by hand needs both to
    // agree.
    runway->captureRadiusSquared = 100 * 100;
    runway->currentAngle = 0; // along +x: planes land moving left
    runway->landingTolerance = Runway::DEFAULT_LANDING_TOLERANCE;

    // Needed because entry moved the aircraft back by its rSize: heading left from (200, 100), it
    // was put at (236, 100).
    aircraft->setPosition(200, 100);
    EXPECT_FALSE(aircraft->isInAirportRange()); // no runway assigned yet
    aircraft->addLandingSequence(runway);
    // The test is strict: at distance 100 the squares are equal and it is out of range, while 99.5
    // squared is 9900.25, below 10000.
    EXPECT_FALSE(aircraft->isInAirportRange()); // exactly on the circle
    aircraft->setPosition(200, 99.5f);
    EXPECT_TRUE(aircraft->isInAirportRange());

    struct Case {
        float runwayAngle, heading;
        bool aligned;
    };
    // A heading is aligned when it runs opposite to the runway's angle within the tolerance. 30°
    // is about 0.524, so 0.5 off passes and 0.6 off does not.
    const Case cases[] = {
        {0, PI, true},
        {0, PI - 0.5f, true},
        {0, PI - 0.6f, false}, // beyond 30°
        {0, 0, false},
        {PI, 0, true},
        // Runways across x: the heading enters with the wrong sign, so a plane coming down
        // a runway that points up is not aligned, and one going up is.
        {PI / 2, PI / 2, false},
        {PI / 2, -PI / 2, true},
    };
    for (const Case& c : cases) {
        runway->currentAngle = c.runwayAngle;
        aircraft->angle = c.heading;
        EXPECT_EQ(aircraft->hasLandingVector(), c.aligned) << c.runwayAngle << " " << c.heading;
    }
}

TEST_F(AirplaneTest, will_be_deleted_takes_the_aircraft_and_its_marker_off_the_playfield)
{
    Airplane* aircraft = addPlane(entry("B737"));
    ASSERT_TRUE(aircraft);
    aircraft->addWarning();
    aircraft->willBeDeleted();
    EXPECT_FALSE(aircraft->alive);
    // The aircraft has left its layer, but the reference in `flying` keeps it alive, so it can
    // still be read here.
    EXPECT_EQ(aircraft->getParent(), nullptr);
    EXPECT_FALSE(aircraft->warningShown);
    EXPECT_EQ(game->collisionWarningLayer->getChildrenCount(), 1u); // the ring alone
}

} // namespace
