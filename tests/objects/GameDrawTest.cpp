/*
 * Checks the coloured dots that GameDraw puts at the ends of flight paths, first as raw vertices
 * and then as pixels of a rendered frame. The small tests register an aircraft with a recording
 * game, give it a path tied to it by objectId, call drawContinuousPaths or visit, and read the dot
 * node's vertices. The last test builds an airport, two aircraft and their paths in a GL context
 * and compares the frame with a stored image. The path list and the runway colours are static, so
 * each fixture clears them when a test ends.
 */
#include "objects/GameDraw.h"
#include "support/LevelRecords.h"

#include "app/AppData.h"
#include "engine/io/Files.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "game/Game.h"
#include "objects/Airplane.h"
#include "objects/Airport.h"
#include "objects/PathControl.h"
#include "objects/Rotor.h" // an aircraft holds its rotors by RefPtr: destroying one needs the type
#include "objects/Runway.h"
#include "support/DirectorFixture.h"
#include "support/GLTestContext.h"
#include "support/RecordingGame.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::PropertyList;
using engine::PropertyMap;
using engine::RefPtr;
using engine::Vec2;
using PathControl::Path;

// Points at the build directory, as the trail textures exist only after the content pipeline has
// run. The render test outside the namespace uses it too.
const std::string CONTENT = std::string(WEXMOOR_BUILD_DIR) + "/assets/xxhdpi";

class GameDrawTest : public test::DirectorFixture {
protected:
    // Members are built in this order and destroyed in reverse, so the asset root is set before
    // the stage and game exist and stays until draw, game and stage are gone.
    wexmoor::test::ScopedAssetRoot assets{CONTENT};
    RefPtr<engine::Scene> stage = engine::Scene::create();
    test::RecordingGame game{stage};
    RefPtr<GameDraw> draw;

    void SetUp() override
    {
        DirectorFixture::SetUp();
        Path::clearPathList();
        Game::RUNWAY_COLOR = {{1, {255, 120, 120}}, {2, {60, 160, 240}}};
        draw = GameDraw::createGameDraw();
        // A fatal failure in SetUp keeps the test body from running, so no test uses a null draw.
        ASSERT_TRUE(draw) << "the trail textures are built by the content pipeline";
    }
    void TearDown() override
    {
        Path::clearPathList();
        Game::RUNWAY_COLOR.clear();
        DirectorFixture::TearDown();
    }

    // Makes a bare aircraft without model data. Joining game.objects matters: a path stores just
    // an objectId, and an aircraft that is not in that list gets no dot.
    RefPtr<Airplane> aircraft(int runwayId, Vec2 position)
    {
        RefPtr<Airplane> made(new Airplane());
        made->start();
        made->type = OBJ_PLANE;
        made->runwayId = runwayId;
        made->state = GameObject::STATE_FLYING;
        made->setPosition(position);
        game.objects.push_back(made.get());
        return made;
    }

    // A path from the aircraft along +x and then up, released and followed `steps` times
    // without moving (so only its fade changes).
    Path* releasedPath(const Airplane& plane, int steps)
    {
        // The samples are offsets from the aircraft: from (100, 100) they are (200, 100), (300,
        // 100) and (360, 160). The bend at the end makes the final direction differ from the
        // first, so a dot placed along the wrong segment is noticed.
        Path* path = Path::create(1, plane.objectId, {0, 0}, 20, 20);
        Vec2 at = plane.getPosition();
        for (Vec2 d : {Vec2(100, 0), Vec2(200, 0), Vec2(260, 60)})
            path->addInputPoint(at + d, at);
        path->setTouchActive(false);
        for (int i = 0; i < steps; ++i)
            path->updatePositionOnPath(0);
        return path;
    }

    // The dots' centres: the vertices drawn at a disc's middle, with their colours.
    std::vector<engine::Vertex> centres(Vec2 where)
    {
        // Relies on each disc having a vertex at its exact middle. Matches keep their drawing
        // order, which tells the lower disc from the upper one.
        std::vector<engine::Vertex> found;
        for (const engine::Vertex& v : draw->getDotNode()->getVertices())
            if (v.pos.distance(where) < 1e-3f) found.push_back(v);
        return found;
    }
};

TEST_F(GameDrawTest, a_released_path_shows_a_dot_of_its_runway_colour_just_past_its_end)
{
    RefPtr<Airplane> plane = aircraft(2, {100, 100});
    Path* path = releasedPath(*plane, 3); // fade 0.271
    draw->drawContinuousPaths();

    const PathControl::PathPoint* p = path->getPoints();
    int last = path->getPointCount() - 1;
    // The direction comes from the last point but one, so the expected centre lies 7 units further
    // along the final segment.
    Vec2 centre = Vec2(p[last].x, p[last].y) + Vec2(p[last - 1].dirX, p[last - 1].dirY) * 7;
    auto found = centres(centre);
    // One centre per disc: the dark one must come first, or it would cover the smaller disc in the
    // runway's colour.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].color, engine::Color4F(0.2f, 0.2f, 0.2f, 0.95f).toColor4B());
    EXPECT_EQ(found[1].color, engine::Color4B(60, 160, 240, 255));
    // Outer radius 7, inner 5 (each with a rim of half a pixel).
    float outer = 0, inner = 0;
    // Red tells the discs apart: runway 2 has 60, while the dark disc's 0.2 comes to 51. The
    // largest distance from the centre is then each disc's radius.
    for (const engine::Vertex& v : draw->getDotNode()->getVertices()) {
        float& radius = v.color.r == 60 ? inner : outer;
        radius = std::max(radius, v.pos.distance(centre));
    }
    EXPECT_NEAR(outer, 7.5f, 0.01f);
    EXPECT_NEAR(inner, 5.5f, 0.01f);
    EXPECT_EQ(draw->getDotNode()->getBlendFunc(), engine::BlendFunc::PREMULTIPLIED);
}

TEST_F(GameDrawTest, the_dot_shows_only_for_a_released_faded_in_path_of_an_aircraft_on_its_way)
{
    // The first row is the one that shows a dot. Each other row changes a single condition, except
    // "runway assigned", which sets the landing sequence as well. Rows one and two put the fade
    // threshold between 0.19 and 0.271.
    struct Case {
        const char* what;
        int steps;
        bool held, hidden, runway, landing;
        int state;
        bool shown;
    } cases[] = {
        {"released and faded in", 3, false, false, false, false, GameObject::STATE_FLYING, true},
        {"not faded in enough (0.19)", 2, false, false, false, false, GameObject::STATE_FLYING, false},
        {"held by a finger", 3, true, false, false, false, GameObject::STATE_FLYING, false},
        {"not drawn", 3, false, true, false, false, GameObject::STATE_FLYING, false},
        {"runway assigned", 3, false, false, true, true, GameObject::STATE_FLYING, false},
        {"landing sequence only", 3, false, false, false, true, GameObject::STATE_FLYING, false},
        {"in a tornado", 3, false, false, false, false, GameObject::STATE_IN_TORNADO, false},
    };
    RefPtr<Runway> runway(new Runway());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without clearing both lists, the visible dot of the first case would still be drawn in
        // the later ones.
        Path::clearPathList();
        game.objects.clear();
        RefPtr<Airplane> plane = aircraft(1, {100, 100});
        Path* path = releasedPath(*plane, c.steps);
        // Takes hold again only after the fade has reached 0.271, so the hold alone can hide the
        // dot.
        if (c.held) path->activateWithTouchId(4);
        path->setDraw(!c.hidden);
        if (c.runway) plane->landingRunway = runway.get();
        if (c.landing) plane->landingSequence = Airplane::LANDING_SEQUENCE_ASSIGNED;
        plane->state = c.state;
        // The same draw node serves all the cases, so an empty result also depends on this call
        // dropping the vertices of the case before.
        draw->drawContinuousPaths();
        EXPECT_EQ(draw->getDotNode()->getVertices().empty(), !c.shown);
    }

    // A path whose aircraft is gone.
    Path::clearPathList();
    game.objects.clear();
    // Made without the aircraft() helper, so it never enters game.objects and the path's objectId
    // finds nothing there.
    RefPtr<Airplane> gone(new Airplane());
    gone->start();
    releasedPath(*gone, 3);
    draw->drawContinuousPaths();
    EXPECT_TRUE(draw->getDotNode()->getVertices().empty());
}

TEST_F(GameDrawTest, drawing_the_node_rebuilds_the_dots_every_frame)
{
    RefPtr<Airplane> plane = aircraft(1, {100, 100});
    releasedPath(*plane, 3);
    engine::Renderer renderer;
    renderer.beginFrame();
    draw->visit(renderer, engine::AffineTransform::identity());
    renderer.endFrame();
    // Nothing changes between the two visits, so dots added to the old ones instead of replacing
    // them would double this count.
    size_t perFrame = draw->getDotNode()->getVertices().size();
    EXPECT_GT(perFrame, 0u);
    renderer.beginFrame();
    draw->visit(renderer, engine::AffineTransform::identity());
    renderer.endFrame();
    EXPECT_EQ(draw->getDotNode()->getVertices().size(), perFrame);
    ASSERT_EQ(draw->getChildrenCount(), 2u);
    EXPECT_EQ(draw->getChildren()[0].get(), draw->getDotNode());
    EXPECT_EQ(draw->getChildren()[1].get(), draw->getPathDrawing());
}

} // namespace

// --- a real frame ---------------------------------------------------------------------

class GameDrawRenderTest : public test::DirectorFixture {
protected:
    // The test never fills RUNWAY_COLOR itself, yet its dot has a runway colour: the code it calls
    // fills the table, which must not reach the next test.
    void TearDown() override
    {
        Path::clearPathList();
        Game::RUNWAY_COLOR.clear();
        DirectorFixture::TearDown();
    }
};

// Image rows run from the top: design y = height − image row.
TEST_F(GameDrawRenderTest, two_aircraft_over_an_airport_with_a_dashed_and_a_solid_trail)
{
    // Declared first so that it is destroyed last: the scene, airport and aircraft below are
    // released while the GL context still exists.
    wexmoor::test::GLTestContext gl(480, 320);
    ASSERT_TRUE(gl.ok()) << gl.error();
    wexmoor::test::ScopedAssetRoot assets(CONTENT);
    // Frames and app data must be loaded before the airport and aircraft are created, since those
    // are given only names such as "airport-harbour" and "ATR-72".
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("sprites.plist");
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("levels/harbour.plist");
    AppData::getInstance()->loadData(engine::Files(std::string(WEXMOOR_SOURCE_DIR) + "/assets/data"));
    AppData::getInstance()->scale = 1;
    gl.renderer().setClearColor({46 / 255.f, 84 / 255.f, 72 / 255.f, 1});

    RefPtr<engine::Scene> scene = engine::Scene::create();
    test::RecordingGame game(scene);

    // The harbour airport, with its numbers from the artist's runway table. Level x values
    // are for the 960-unit design width, centred on narrower views: 480 lands at 240 here.
    RefPtr<Airport> airport = Airport::createAirport(test::airportRecord(PropertyMap{
        {"img", "airport-harbour"},
        {"x", "480"},
        {"y", "160"},
        {"runways",
         PropertyList{
             PropertyMap{{"id", 1},
                         {"color", "RED"},
                         {"pos", "-88,40,30"},
                         {"type", "runway"},
                         {"runwayAngle", 180},
                         {"runwayDistance", 170},
                         {"runwayLights", "170,150,runway-red"}},
             PropertyMap{{"id", 2},
                         {"color", "YELLOW"},
                         {"pos", "120,-70,22"},
                         {"type", "helipad"},
                         {"runwayLights", "290,40,helipad-yellow"}},
         }},
    }));
    ASSERT_TRUE(airport);
    RefPtr<GameDraw> gameDraw = GameDraw::createGameDraw();
    ASSERT_TRUE(gameDraw);

    auto make = [&](const char* model, int runwayId, Vec2 position, float heading) {
        GameObject::IncomingObjectData data;
        data.planeId = model;
        data.runwayId = runwayId;
        data.x = position.x;
        data.y = position.y;
        RefPtr<Airplane> made = Airplane::createPlane(data);
        // An ASSERT cannot stand here: it returns without a value, and this lambda returns a
        // RefPtr.
        EXPECT_TRUE(made) << model;
        made->setPosition(position);
        made->setInitialDirection(heading);
        made->rotate(0);
        game.objects.push_back(made.get());
        return made;
    };
    // A red plane whose path the finger is still drawing towards the runway's threshold.
    RefPtr<Airplane> plane = make("ATR-72", 1, {30, 290}, 0.7f);
    // This path is never released or updated, which leaves it with the dashed trail and without a
    // dot.
    Path* drawing = Path::create(1, plane->objectId, {0, 0}, 20, 20);
    for (Vec2 sample : {Vec2(62, 258), Vec2(80, 233), Vec2(96, 215), Vec2(112, 206)})
        drawing->addInputPoint(sample, plane->getPosition());
    // A yellow helicopter following its released path down to the pad, long enough for the
    // dashes to have faded into the line.
    RefPtr<Airplane> helicopter = make("Bell-206", 2, {440, 290}, 2.2f);
    Path* released = Path::create(2, helicopter->objectId, {0, 0}, 20, 20);
    for (Vec2 sample : {Vec2(420, 250), Vec2(405, 200), Vec2(390, 152), Vec2(378, 128)})
        released->addInputPoint(sample, helicopter->getPosition());
    released->setTouchActive(false);
    // A distance of 0 advances the fade without using up the path. The values 0.19 after 2 steps
    // and 0.271 after 3 fit 1 - 0.9^n, which gives about 0.985 after 40 and would still be just
    // under 0.98 after 37.
    for (int i = 0; i < 40; ++i)
        released->updatePositionOnPath(0);
    ASSERT_GT(released->getFade(), 0.98f);

    // Added from the bottom up: airport, trails, then aircraft.
    scene->addChild(airport);
    scene->addChild(gameDraw);
    RefPtr<engine::Node> aircraftLayer = engine::Node::create();
    scene->addChild(aircraftLayer);
    aircraftLayer->addChild(plane);
    aircraftLayer->addChild(helicopter);
    director->runWithScene(scene);
    // The red plane is selected: its runway's glow comes up.
    airport->objectSelected(plane);
    // Gives the glow time to come up before the capture. The reference image holds the state after
    // exactly this many steps.
    steps(8);

    engine::Image frame = gl.drawFrame(*scene);
    EXPECT_EQ(engine::GLRenderer::checkError("drawing the trails"), "");
    // The comparison does not stop the test on a mismatch, so the pixel checks below still show
    // whether the dot itself is at fault.
    auto result = wexmoor::test::compareWithReference(
        frame, std::string(WEXMOOR_FIXTURES) + "/objects/game-draw-trails.png",
        std::string(WEXMOOR_BUILD_DIR) + "/render-test-output");
    EXPECT_TRUE(result.matches) << result.message;

    // The helicopter's dot: dark rim, yellow middle, 7 units past its path's end.
    const PathControl::PathPoint* p = released->getPoints();
    int last = released->getPointCount() - 1;
    Vec2 dot = Vec2(p[last].x, p[last].y) + Vec2(p[last - 1].dirX, p[last - 1].dirY) * 7;
    // One design unit is one pixel in this 480 by 320 frame, so (378, 128) is read at column 378,
    // row 192.
    auto pixel = [&](Vec2 at) { return frame.getPixel(int(at.x), int(320 - at.y)); };
    engine::Color4B middle = pixel(dot);
    EXPECT_NEAR(middle.r, 255, 3);
    EXPECT_NEAR(middle.g, 255, 3);
    EXPECT_NEAR(middle.b, 100, 3);
    // The rim is one pixel wide: the darkest pixel around the point 6 units out.
    Vec2 rim = dot + Vec2(p[last - 1].dirX, p[last - 1].dirY) * 6;
    // With half a pixel of soft edge on each disc, only radii from 5.5 to 6.5 are fully dark. The
    // 3 by 3 search allows for where that thin ring falls on the pixel grid.
    int darkest = 255;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            darkest = std::min(darkest, int(pixel(rim + Vec2(float(dx), float(dy))).r));
    // The dark disc's red is about 51 and the yellow's is 255, so a value under 70 can only come
    // from a rim that is hardly blended.
    EXPECT_LT(darkest, 70);
    // The plane has no dot: its path is still held.
    ASSERT_FALSE(gameDraw->getDotNode()->getVertices().empty());
    // The dot reaches 7.5 units out, so 8 takes in all of it, while a dot at the plane's path near
    // (112, 206) would be over 200 units away. The check for vertices before the loop keeps it
    // from passing on an empty list.
    for (const engine::Vertex& v : gameDraw->getDotNode()->getVertices())
        ASSERT_LT(v.pos.distance(dot), 8);
}
