/*
 * Checks engine flames from a model's nozzle list to the child sprites. Creation places one sprite
 * per nozzle, and each update gives the two flames of the tested model one common scale. An
 * aircraft whose model has no nozzles carries no exhaust at all.
 */
#include "objects/EngineExhaust.h"

#include "objects/AircraftFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class EngineExhaustTest : public test::AircraftFixture {};

TEST_F(EngineExhaustTest, one_flame_per_nozzle_growing_backwards_from_it)
{
    // Set before creation, because the flame's starting scale of 0.5 below comes from it.
    AppData::getInstance()->scale = 0.5f;
    PlaneData model = AppData::getInstance()->getPlaneData("F-14");
    engine::RefPtr<EngineExhaust> exhaust = EngineExhaust::createEngineExhaust(model.exhaust);
    ASSERT_TRUE(exhaust);
    EXPECT_EQ(exhaust->getAnchorPoint(), engine::Vec2(0, 0.5f));
    ASSERT_EQ(exhaust->getChildrenCount(), 2u);
    // The model's list holds the file's nozzles reversed; walked backwards they come in
    // file order.
    auto* first = static_cast<engine::Sprite*>(exhaust->getChildren()[0].get());
    EXPECT_EQ(first->getPosition(), engine::Vec2(-30, 4.8f));
    // Anchored at the middle of its right edge, so with the nose along +x a change of scale moves
    // only the rear end.
    EXPECT_EQ(first->getAnchorPoint(), engine::Vec2(1, 0.5f));
    EXPECT_FLOAT_EQ(first->getScale(), 0.5f);
}

TEST_F(EngineExhaustTest, all_flames_flicker_together_between_80_and_100_percent)
{
    PlaneData model = AppData::getInstance()->getPlaneData("F-14");
    engine::RefPtr<EngineExhaust> exhaust = EngineExhaust::createEngineExhaust(model.exhaust);
    ASSERT_TRUE(exhaust);
    std::set<float> seen;
    for (int i = 0; i < 100; ++i) {
        exhaust->update(STEP);
        float a = exhaust->getChildren()[0]->getScale();
        EXPECT_EQ(exhaust->getChildren()[1]->getScale(), a);
        EXPECT_GT(a, 0.8f);
        EXPECT_LE(a, 1.0f);
        seen.insert(a);
    }
    // A constant scale would pass the range checks above; many different values show that it
    // really flickers.
    EXPECT_GT(seen.size(), 50u);
}

TEST_F(EngineExhaustTest, a_model_without_nozzles_gets_no_exhaust)
{
    test::AircraftFixture::addPlane(entry("B737"));
    ASSERT_EQ(flying.size(), 1u);
    // The pointer stays null here, so code that uses an aircraft's exhaust has to check it first.
    EXPECT_EQ(flying[0]->exhaust, nullptr);
    addPlane(entry("F-14"));
    ASSERT_TRUE(flying[1]->exhaust);
    EXPECT_EQ(flying[1]->exhaust->getParent(), flying[1].get());
}

} // namespace
