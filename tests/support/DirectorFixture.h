#pragma once

#include "engine/scene/Director.h"

#include <gtest/gtest.h>

namespace test {

// Puts the process-wide director back into a known state around each test: no
// scene, nothing scheduled, no listeners, a 960 × 640 view, no renderer, 1/60 s steps.
class DirectorFixture : public ::testing::Test {
protected:
    static constexpr float STEP = 1.f / 60;

    engine::Director* director = engine::Director::getInstance();

    void SetUp() override { resetDirector(); }
    void TearDown() override { resetDirector(); }

    void steps(int count, float dt = STEP)
    {
        for (int i = 0; i < count; ++i)
            director->step(dt);
    }

    static void resetDirector()
    {
        auto* d = engine::Director::getInstance();
        d->reset();
        d->setRenderer(nullptr);
        d->setFrameSize({960, 640});
        d->setDesignResolutionSize({960, 640});
        d->setAnimationInterval(1.0 / 60);
    }
};

} // namespace test
