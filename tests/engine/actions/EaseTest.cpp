/*
 * Checks the easing curves as plain functions, then the actions that apply them to a wrapped
 * action. The curve bends the share of time handed to the inner action, so values in the middle
 * differ from a linear run while the end value stays exact. The scene tests therefore read a node
 * on the way, at the end, or both.
 */
#include "ActionTestSupport.h"

#include <cmath>

namespace engine::testing {

using EaseTest = ActionTest;

TEST(EaseCurveTest, curves_run_from_zero_to_one_through_their_midpoints)
{
    struct Case {
        const char* name;
        float (*curve)(float);
        float atHalf;
    };
    // The lambdas capture nothing, so they convert to the same plain function pointer as the named
    // curves, and they fix the rate for the curves that take one.
    Case cases[] = {
        {"in 2", [](float t) { return easing::in(t, 2); }, 0.25f},
        {"in 0.2", [](float t) { return easing::in(t, 0.2f); }, 0.870551f},
        {"out 2", [](float t) { return easing::out(t, 2); }, 0.707107f},
        {"in-out 2", [](float t) { return easing::inOut(t, 2); }, 0.5f},
        {"in-out 0.2", [](float t) { return easing::inOut(t, 0.2f); }, 0.5f},
        {"back in", easing::backIn, -0.0876975f},
        {"back out", easing::backOut, 1.0876975f},
        {"back in-out", easing::backInOut, 0.5f},
        {"sine in", easing::sineIn, 0.292893f},
        {"sine out", easing::sineOut, 0.707107f},
        {"sine in-out", easing::sineInOut, 0.5f},
        {"exponential in", easing::exponentialIn, 0.03125f},
        {"exponential out", easing::exponentialOut, 0.96875f},
        {"exponential in-out", easing::exponentialInOut, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The ends matter for the exponential curves: 2^(10(t − 1)) at t = 0 is about 0.001, far
        // outside this tolerance.
        EXPECT_NEAR(c.curve(0), 0, 1e-6);
        EXPECT_NEAR(c.curve(1), 1, 1e-6);
        EXPECT_NEAR(c.curve(0.5f), c.atHalf, 1e-5);
    }
    // Each half is the plain curve at half size: at 0.25 the result is 0.5² / 2 = 0.125, and at
    // 0.75 it is the mirror, 1 − 0.125.
    EXPECT_NEAR(easing::inOut(0.25f, 2), 0.125f, 1e-6);
    EXPECT_NEAR(easing::inOut(0.75f, 2), 0.875f, 1e-6);
}

TEST_F(EaseTest, eased_fade_ends_exactly_and_bends_the_middle)
{
    auto node = addNode();
    node->setOpacity(0);
    node->runAction(EaseOut::create(FadeTo::create(1.5f, 160), 1.5f));
    steps(45);
    // Half the time gives 0.5^(1 / 1.5) = 0.63, so the opacity is 101 where a linear fade would
    // give 80.
    EXPECT_EQ(node->getOpacity(), uint8_t(std::lround(160 * std::pow(0.5, 1 / 1.5))));
    steps(45);
    EXPECT_EQ(node->getOpacity(), 160);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(EaseTest, gun_flash_shrinks_to_nothing_then_goes)
{
    auto flash = addNode();
    flash->setScale(1.3f);
    flash->runAction(
        Sequence::create({EaseInOut::create(ScaleBy::create(0.2f, 0), 0.2f), RemoveSelf::create()}));
    steps(6);
    // The in-out curve passes through 0.5 at half time whatever its rate, so half of 1.3 is left.
    EXPECT_NEAR(flash->getScale(), 0.65f, 1e-5);
    steps(6);
    EXPECT_EQ(flash->getScale(), 0);
    EXPECT_EQ(flash->getParent(), nullptr);
}

TEST_F(EaseTest, back_in_out_slide_swings_outside_its_range_and_lands_exactly)
{
    auto panel = addNode();
    panel->setPosition(480, 300);
    panel->runAction(EaseBackInOut::create(MoveBy::create(1, {480 + 960, 0})));
    float lowest = 480, highest = 480;
    for (int i = 0; i < 60; ++i) {
        steps(1);
        lowest = std::min(lowest, panel->getPositionX());
        highest = std::max(highest, panel->getPositionX());
    }
    EXPECT_LT(lowest, 480);
    EXPECT_GT(highest, 480 + 1440);
    EXPECT_EQ(panel->getPosition(), Vec2(480 + 1440, 300));
}

TEST_F(EaseTest, an_eased_sequence_runs_its_call_back_once)
{
    auto node = addNode();
    int calls = 0;
    node->runAction(EaseSineInOut::create(Sequence::create(
        {MoveBy::create(0.5f, {10, 0}), CallFunc::create([&] { ++calls; }), MoveBy::create(0.5f, {10, 0})})));
    steps(60);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 20);
}

TEST_F(EaseTest, clone_keeps_curve_and_rate)
{
    auto ease = EaseIn::create(MoveTo::create(1, {100, 0}), 3);
    auto copy = refCast<EaseIn>(ease->clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getRate(), 3);
    auto node = addNode();
    node->runAction(copy);
    steps(30);
    // Halfway, 0.5³ of 100 is 12.5; a copy that lost the curve would stand at 50.
    EXPECT_NEAR(node->getPositionX(), 12.5f, 1e-3);
}

} // namespace engine::testing
