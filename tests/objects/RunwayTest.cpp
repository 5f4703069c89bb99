/*
 * Checks how a runway is built from a level record and how its lights follow the aircraft steered
 * to it. A test overrides keys of a default record, and Runway::createRunway turns it into a node
 * whose fields are read directly. Creating a runway also enters its colour and symbol in static
 * maps of Game, so the fixture clears the colour map and resets the picture scale around a test.
 * The fade tests put the runway into the running scene and advance it in frames, because opacity
 * moves with the steps.
 */
#include "objects/Runway.h"

#include "support/LevelRecords.h"

#include "app/AppData.h"
#include "app/StoredKeys.h"
#include "engine/io/Store.h"
#include "engine/scene/Scene.h"
#include "game/Game.h"
#include "objects/ScopedFrames.h"
#include "support/DirectorFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::PropertyMap;
using engine::RefPtr;
using engine::Vec2;

constexpr float PI = Geometrics::PI;

// Builds the record of a red runway whose pos holds x 30, y 40 and a capture radius of 20. Keys in
// extra replace a default of the same name or are added to it, so an extra id changes the id and
// leaves the rest.
PropertyMap entry(PropertyMap extra = {})
{
    PropertyMap map{{"id", 1}, {"color", "RED"}, {"pos", "30,40,20"}, {"type", "runway"}};
    for (auto& [key, value] : extra)
        map[key] = value;
    return map;
}

engine::SpriteFrame* frame(const std::string& name)
{
    return engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
}

class RunwayTest : public test::DirectorFixture {
protected:
    // The name in runwayLights is a stem: runway-red leads to the -on, -off and -light frames, so
    // these must be registered before a runway is created. Declared before scene, the frames are
    // also destroyed after it.
    test::ScopedFrames frames{{"runway-red-on", "runway-red-off", "runway-red-light", "pad-glow"}, 300, 40};
    RefPtr<engine::Scene> scene = engine::Scene::create();

    void SetUp() override
    {
        DirectorFixture::SetUp();
        engine::Store::open(":memory:");
        Game::RUNWAY_COLOR.clear();
        // Light and symbol positions are divided by this scale, so at 1 the numbers of a record
        // can be read back unchanged.
        AppData::getInstance()->scale = 1;
        director->runWithScene(scene);
    }
    void TearDown() override
    {
        Game::RUNWAY_COLOR.clear();
        AppData::getInstance()->scale = 1;
        DirectorFixture::TearDown();
    }

    // A runway with runway lights, on stage so its fades run.
    RefPtr<Runway> lit()
    {
        RefPtr<Runway> runway =
            Runway::createRunway(test::runwayRecord(entry({{"runwayLights", "170,150,runway-red"}})));
        scene->addChild(runway);
        return runway;
    }
};

// Names are matched with their case: RED has its own colour, while red comes out white, as do
// PURPLE and the empty string. These stay white with the colour-blind setting on.
TEST_F(RunwayTest, colour_names_of_the_level_files)
{
    struct Case {
        const char* name;
        engine::Color3B color;
        engine::Color3B colourBlind; // with the "colourBlind" setting on
    } cases[] = {
        {"RED", {255, 170, 170}, {185, 206, 146}},       {"YELLOW", {255, 255, 100}, {255, 255, 49}},
        {"TURQUOISE", {100, 230, 220}, {155, 226, 255}}, {"RED_NIGHT", {155, 60, 60}, {185, 140, 188}},
        {"YELLOW_NIGHT", {155, 155, 0}, {228, 229, 0}},  {"TURQUOISE_NIGHT", {76, 136, 132}, {110, 160, 190}},
        {"BLUE", {40, 110, 230}, {58, 64, 255}},         {"GREEN", {120, 220, 80}, {20, 102, 165}},
        {"ORANGE", {235, 130, 30}, {123, 55, 0}},        {"PURPLE", {255, 255, 255}, {255, 255, 255}},
        {"red", {255, 255, 255}, {255, 255, 255}},       {"", {255, 255, 255}, {255, 255, 255}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Runway::colorForName(c.name), c.color) << c.name;
    // The same names are asked for again, so colorForName has to look at the setting when called
    // and may not keep an earlier answer.
    StoredKeys::COLOUR_BLIND.set(true);
    for (const Case& c : cases)
        EXPECT_EQ(Runway::colorForName(c.name), c.colourBlind) << c.name;
    StoredKeys::COLOUR_BLIND.set(false);
}

TEST_F(RunwayTest, reads_its_landing_point_tolerance_and_direction)
{
    RefPtr<Runway> plain = Runway::createRunway(test::runwayRecord(entry()));
    ASSERT_TRUE(plain);
    // The first two numbers of pos are held in polar form: sqrt(30² + 40²) = 50 at atan2(40, 30),
    // about 0.927 radians. The third is the capture radius, kept squared as well.
    EXPECT_FLOAT_EQ(plain->landingPointDistance, 50);
    EXPECT_FLOAT_EQ(plain->landingPointAngle, std::atan2(40.f, 30.f));
    EXPECT_EQ(plain->captureRadius, 20);
    EXPECT_EQ(plain->captureRadiusSquared, 400);
    // Without the key the tolerance is 30 degrees, held in radians: 30 × π / 180 = 0.5235988.
    EXPECT_EQ(plain->landingTolerance, 0.5235988f);
    EXPECT_EQ(plain->runwayAngle, 0);
    EXPECT_EQ(plain->runwayDistance, 0);
    EXPECT_TRUE(plain->isOpen());
    EXPECT_FALSE(plain->isClose());
    EXPECT_EQ(plain->objectId, 0); // never started as an object
    EXPECT_EQ(plain->lightsSprite, nullptr);
    EXPECT_EQ(plain->glowSprite, nullptr);

    RefPtr<Runway> turned = Runway::createRunway(
        test::runwayRecord(entry({{"landingTolerance", 45}, {"runwayAngle", 150}, {"runwayDistance", 170}})));
    EXPECT_EQ(turned->landingTolerance, 45 * PI / 180);
    EXPECT_EQ(turned->runwayAngle, 150 * PI / 180);
    EXPECT_EQ(turned->currentAngle, turned->runwayAngle);
    EXPECT_EQ(turned->runwayDistance, 170);
}

TEST_F(RunwayTest, the_last_runway_read_of_an_id_gives_its_colour)
{
    Runway::createRunway(test::runwayRecord(entry({{"id", 2}, {"color", "BLUE"}})));
    Runway::createRunway(test::runwayRecord(entry({{"id", 3}, {"color", "GREEN"}})));
    EXPECT_EQ(Game::RUNWAY_COLOR.at(2), engine::Color3B(40, 110, 230));
    // Reading id 2 again overwrites its entry and leaves id 3 alone, so the map still holds two
    // colours. The runways themselves are dropped at once; the entries outlive them.
    Runway::createRunway(test::runwayRecord(entry({{"id", 2}, {"color", "ORANGE"}})));
    EXPECT_EQ(Game::RUNWAY_COLOR.at(2), engine::Color3B(235, 130, 30));
    EXPECT_EQ(Game::RUNWAY_COLOR.at(3), engine::Color3B(120, 220, 80));
    EXPECT_EQ(Game::RUNWAY_COLOR.size(), 2u);
    EXPECT_EQ(Game::RUNWAY_SYMBOL.at(2), RunwaySymbol::STAR);
    EXPECT_EQ(Game::RUNWAY_SYMBOL.at(3), RunwaySymbol::CROSS);
}

// The symbol is painted in the airport picture's units: half way down a runway's roll-out
// (which runs against runwayAngle), or beside a pad's landing point.
TEST_F(RunwayTest, its_symbol_sits_on_the_roll_out_or_beside_the_pad)
{
    AppData::getInstance()->scale = 2;
    const engine::Size airport(200, 100);
    RefPtr<Runway> pad = Runway::createRunway(test::runwayRecord(entry({{"color", "YELLOW"}})));
    pad->addSymbol(airport);
    ASSERT_NE(pad->getSymbol(), nullptr);
    EXPECT_EQ(pad->getSymbol()->getShape(), RunwaySymbol::TRIANGLE);
    EXPECT_EQ(pad->getSymbol()->getFillColour(), engine::Color3B(255, 255, 100));
    // Landing point (30, 40) from the middle, in units of the picture scaled by 2.
    EXPECT_FLOAT_EQ(pad->getSymbol()->getPositionX(), 100 + 15 + Runway::PAD_SYMBOL_OFFSET.x / 2);
    EXPECT_FLOAT_EQ(pad->getSymbol()->getPositionY(), 50 + 20 + Runway::PAD_SYMBOL_OFFSET.y / 2);
    EXPECT_FLOAT_EQ(pad->getSymbol()->getScale(), 0.5f);

    RefPtr<Runway> strip =
        Runway::createRunway(test::runwayRecord(entry({{"runwayAngle", 90}, {"runwayDistance", 120}})));
    strip->addSymbol(airport);
    ASSERT_NE(strip->getSymbol(), nullptr);
    // Half of the 120 roll-out is 60, which is 30 at scale 2. Against an angle of 90 degrees that
    // points straight down, so x stays at 100 + 15 = 115 and y goes from 50 + 20 = 70 to 40. The
    // pad offset is not applied here.
    EXPECT_NEAR(strip->getSymbol()->getPositionX(), 115, 1e-3);
    EXPECT_NEAR(strip->getSymbol()->getPositionY(), 70 - 30, 1e-3);
}

TEST_F(RunwayTest, runway_lights_sit_in_the_unscaled_airport_picture_turned_against_the_runway)
{
    AppData::getInstance()->scale = 2;
    RefPtr<Runway> runway = Runway::createRunway(
        test::runwayRecord(entry({{"runwayLights", "170,150,runway-red"}, {"runwayAngle", 30}})));
    ASSERT_TRUE(runway->lightsSprite && runway->glowSprite && runway->flashSprite);
    EXPECT_EQ(runway->lightsName, "runway-red");
    EXPECT_FALSE(runway->lightsOn);
    EXPECT_EQ(runway->lightsSprite->getSpriteFrame(), frame("runway-red-on"));
    EXPECT_EQ(runway->glowSprite->getSpriteFrame(), frame("runway-red-light"));
    EXPECT_EQ(runway->flashSprite->getSpriteFrame(), frame("runway-red-light"));
    for (engine::Sprite* sprite : {runway->lightsSprite, runway->glowSprite, runway->flashSprite}) {
        EXPECT_EQ(sprite->getParent(), runway.get());
        EXPECT_EQ(sprite->getPosition(), Vec2(85, 75));
        // 180 − 30 = 150: node rotation runs clockwise while runwayAngle runs counter-clockwise,
        // and the picture faces against the runway.
        EXPECT_FLOAT_EQ(sprite->getRotation(), 150);
    }
    EXPECT_EQ(runway->lightsSprite->getOpacity(), 255);
    EXPECT_EQ(runway->glowSprite->getOpacity(), 0);
    EXPECT_EQ(runway->flashSprite->getOpacity(), 0);
}

TEST_F(RunwayTest, plain_lights_give_a_glow_and_a_flash_with_an_optional_rotation)
{
    // With four fields the third is a rotation in degrees; with three, as in the upright case
    // below, it is the frame name and the rotation is 0. The name is used whole, without a -light
    // ending.
    RefPtr<Runway> turned =
        Runway::createRunway(test::runwayRecord(entry({{"lights", "40,70,45,pad-glow"}})));
    ASSERT_TRUE(turned->glowSprite && turned->flashSprite);
    EXPECT_EQ(turned->lightsSprite, nullptr);
    EXPECT_EQ(turned->lightsName, "");
    EXPECT_EQ(turned->glowSprite->getSpriteFrame(), frame("pad-glow"));
    EXPECT_EQ(turned->glowSprite->getPosition(), Vec2(40, 70));
    EXPECT_EQ(turned->flashSprite->getRotation(), 45);
    EXPECT_EQ(turned->glowSprite->getOpacity(), 0);

    RefPtr<Runway> upright = Runway::createRunway(test::runwayRecord(entry({{"lights", "40,70,pad-glow"}})));
    EXPECT_EQ(upright->glowSprite->getRotation(), 0);
    EXPECT_EQ(upright->glowSprite->getSpriteFrame(), frame("pad-glow"));
}

TEST_F(RunwayTest, the_landing_point_turns_and_moves_with_the_airport)
{
    RefPtr<engine::Node> airport = engine::Node::create();
    RefPtr<Runway> runway = Runway::createRunway(test::runwayRecord(entry({{"pos", "30,0,20"}})));
    airport->addChild(runway);
    airport->setPosition(100, 200);
    EXPECT_EQ(runway->getAbsolutePosition(), Vec2(130, 200));
    // A quarter turn clockwise brings the point below the airport.
    airport->setRotation(90);
    Vec2 r = runway->getAbsolutePosition();
    EXPECT_NEAR(r.x, 100, 1e-4);
    EXPECT_NEAR(r.y, 170, 1e-4);

    // The turn is subtracted from runwayAngle, here 0, since rotation runs clockwise and the angle
    // counter-clockwise. The node's rotation does not enter into it: the airport stands at 90
    // degrees and the result is still −0.5.
    runway->updateRunwayAngle(0.5f);
    EXPECT_EQ(runway->currentAngle, -0.5f);
}

TEST_F(RunwayTest, the_glow_stays_up_while_any_aircraft_of_its_colour_is_steered)
{
    RefPtr<Runway> runway = lit();
    // Two aircraft are steered so that the first release leaves a count of 1 and must not put the
    // glow out.
    runway->updateRelatedObjects(+1);
    runway->updateRelatedObjects(+1);
    EXPECT_TRUE(runway->lightsOn);
    steps(7); // past the 0.1 s fade
    EXPECT_EQ(runway->glowSprite->getOpacity(), 124);

    runway->updateRelatedObjects(-1);
    EXPECT_EQ(runway->relatedObjects, 1);
    EXPECT_TRUE(runway->lightsOn);
    runway->updateRelatedObjects(-1);
    EXPECT_EQ(runway->relatedObjects, 0);
    EXPECT_FALSE(runway->lightsOn);
    steps(7);
    EXPECT_EQ(runway->glowSprite->getOpacity(), 0);

    // A release too many keeps the count at 0.
    runway->updateRelatedObjects(-1);
    EXPECT_EQ(runway->relatedObjects, 0);
    EXPECT_FALSE(runway->lightsOn);

    runway->updateRelatedObjects(+1);
    runway->resetRelatedObjects();
    EXPECT_EQ(runway->relatedObjects, 0);
    EXPECT_FALSE(runway->lightsOn);
}

TEST_F(RunwayTest, an_assigned_landing_flashes_in_and_out)
{
    RefPtr<Runway> runway = lit();
    runway->addLandingLights();
    steps(12); // 0.2 s in
    EXPECT_EQ(runway->flashSprite->getOpacity(), 255);
    steps(7); // 0.1 s out
    EXPECT_EQ(runway->flashSprite->getOpacity(), 0);
    EXPECT_EQ(runway->flashSprite->getNumberOfRunningActions(), 0u);
}

TEST_F(RunwayTest, closing_darkens_the_lights_at_once_and_opening_lights_them)
{
    RefPtr<Runway> runway = lit();
    runway->updateRelatedObjects(+1);
    steps(7);
    runway->closeRunway();
    EXPECT_TRUE(runway->isClose());
    EXPECT_EQ(runway->relatedObjects, 0);
    EXPECT_FALSE(runway->lightsOn);
    // No step runs between closing and this check, so the opacity has to be set directly and not
    // by a fade.
    EXPECT_EQ(runway->glowSprite->getOpacity(), 0);
    EXPECT_EQ(runway->lightsSprite->getSpriteFrame(), frame("runway-red-off"));

    // A closed runway does not glow for newly steered aircraft.
    runway->updateRelatedObjects(+1);
    EXPECT_FALSE(runway->lightsOn);
    steps(7);
    EXPECT_EQ(runway->glowSprite->getOpacity(), 0);

    runway->openRunway();
    EXPECT_TRUE(runway->isOpen());
    // The aircraft steered while the runway was closed does not carry over; opening starts from a
    // count of 0.
    EXPECT_EQ(runway->relatedObjects, 0);
    EXPECT_EQ(runway->lightsSprite->getSpriteFrame(), frame("runway-red-on"));
}

TEST_F(RunwayTest, a_runway_without_pictures_only_changes_its_state)
{
    RefPtr<Runway> runway = Runway::createRunway(test::runwayRecord(entry()));
    // The count works without sprites, but lightsOn stays false since there is nothing to light.
    // The calls below must likewise get by with null sprites.
    runway->updateRelatedObjects(+1);
    EXPECT_EQ(runway->relatedObjects, 1);
    EXPECT_FALSE(runway->lightsOn);
    runway->closeRunway();
    EXPECT_TRUE(runway->isClose());
    runway->addLandingLights();
    runway->openRunway();
    EXPECT_TRUE(runway->isOpen());
}

using RunwayDeathTest = RunwayTest;

// Googletest runs suites whose names end in DeathTest before the others, hence the second name for
// the fixture.
TEST_F(RunwayDeathTest, a_missing_required_key_is_a_data_error_of_the_level_file)
{
    for (const char* key : {"id", "color", "pos", "type"}) {
        PropertyMap map = entry();
        map.erase(key);
        // EXPECT_EXIT runs the call in a child process, so the exit with code 2 does not end the
        // test run. The text is a regular expression matched against stderr, which is why dots and
        // brackets are escaped.
        EXPECT_EXIT(Runway::createRunway(test::runwayRecord(map)), ::testing::ExitedWithCode(2),
                    std::string("levels/test/level\\.xml, key airports\\[0\\]\\.runways\\[0\\]\\.") + key +
                        ": required key is missing")
            << key;
    }
    EXPECT_EXIT(Runway::createRunway(test::runwayRecord(entry({{"pos", "30,40"}}))),
                ::testing::ExitedWithCode(2),
                "airports\\[0\\]\\.runways\\[0\\]\\.pos: \"30,40\" has 2 numbers, 3 are needed");
}

} // namespace
