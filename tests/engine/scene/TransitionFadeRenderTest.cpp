// The fade between two scenes as it reaches the screen: real frames drawn offscreen at
// the quarter points of a one-second fade from a red scene to a blue one.
#include "engine/render/GLRenderer.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "support/DirectorFixture.h"
#include "support/GLTestContext.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine;

namespace {

RefPtr<Scene> filledScene(Color4B fill)
{
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(ColorLayer::create(fill));
    return scene;
}

::testing::AssertionResult centreIs(const Image& frame, Color3B expected)
{
    Color4B c = frame.getPixel(frame.getWidth() / 2, frame.getHeight() / 2);
    const int tolerance = 4;
    if (std::abs(c.r - expected.r) <= tolerance && std::abs(c.g - expected.g) <= tolerance &&
        std::abs(c.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "centre is (" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << "), expected ("
           << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b) << ")";
}

class TransitionFadeRenderTest : public test::DirectorFixture {};

TEST_F(TransitionFadeRenderTest, the_old_scene_darkens_to_black_and_the_new_one_comes_out_of_it)
{
    wexmoor::test::GLTestContext gl(64, 48);
    ASSERT_TRUE(gl.ok()) << gl.error();

    director->runWithScene(filledScene({255, 0, 0, 255}));
    director->replaceScene(TransitionFade::create(1.0f, filledScene({0, 0, 255, 255})));

    struct Point {
        int step;
        Color3B colour;
    };
    // Steps of 1/60 s: the overlay covers the old scene for the first half and uncovers
    // the new one in the second.
    const Point points[] = {
        {0, {255, 0, 0}},  // asked for, not yet begun: the old scene shows
        {15, {128, 0, 0}}, // a quarter in: half covered
        {30, {0, 0, 0}},   // midway: black
        {45, {0, 0, 128}}, // three quarters: the new scene half uncovered
        {70, {0, 0, 255}}, // done: the new scene alone
    };
    int done = 0;
    for (const Point& p : points) {
        steps(p.step - done);
        done = p.step;
        Image frame = gl.drawFrame(*director->getRunningScene());
        EXPECT_TRUE(centreIs(frame, p.colour)) << "after " << p.step << " steps";
    }
}

} // namespace
