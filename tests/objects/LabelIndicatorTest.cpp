/*
 * Shows a short text that grows and fades over its duration and then takes itself off its parent.
 * The frames of the running scene drive it through its elapsed time, which stands still while it
 * is paused.
 */
#include "objects/LabelIndicator.h"

#include "objects/AircraftFixture.h"

#include <gtest/gtest.h>

namespace {

class LabelIndicatorTest : public test::AircraftFixture {};

TEST_F(LabelIndicatorTest, grows_and_fades_in_real_time_then_removes_itself)
{
    Game::GAME_SPEED_FAKTOR = 2.0; // does not hurry it
    LabelIndicator::LabelIndicatorData data;
    data.text = "7";
    data.colour = {255, 255, 100};
    engine::RefPtr<LabelIndicator> indicator = LabelIndicator::createLabelIndicator(data);
    ASSERT_TRUE(indicator && indicator->label);
    EXPECT_EQ(indicator->label->getString(), "7");
    EXPECT_EQ(indicator->label->getTextColor(), engine::Color4B(255, 255, 100, 255));
    EXPECT_TRUE(indicator->label->isOutlineEnabled());
    EXPECT_FLOAT_EQ(indicator->label->getOutlineSize(), 3);
    scene->addChild(indicator);

    // Half the time gives scale 1.5 and 255 × 0.5 = 127.5, cut to 127.
    steps(30); // half of the default second
    EXPECT_NEAR(indicator->getScale(), 1.5f, 1e-5);
    EXPECT_EQ(indicator->label->getOpacity(), 127);

    steps(30); // elapsed reaches the duration, but does not exceed it yet
    EXPECT_EQ(indicator->getParent(), scene.get());
    steps(1);
    EXPECT_EQ(indicator->getParent(), nullptr);
}

TEST_F(LabelIndicatorTest, paused_it_stays_as_it_is)
{
    engine::RefPtr<LabelIndicator> indicator = LabelIndicator::createLabelIndicator({});
    ASSERT_TRUE(indicator);
    scene->addChild(indicator);
    steps(15);
    indicator->pause();
    steps(120);
    // Only the 15 steps before the pause count. The 60 after play() make 75 in all, past the 60 of
    // the default second, so it goes.
    EXPECT_FLOAT_EQ(indicator->elapsed, 15 * STEP);
    EXPECT_EQ(indicator->getParent(), scene.get());
    indicator->play();
    steps(60);
    EXPECT_EQ(indicator->getParent(), nullptr);
}

} // namespace
