#pragma once

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace engine::testing {

// A running scene on the headless director, stepped by hand at 1/60 s.
class ActionTest : public ::testing::Test {
protected:
    static constexpr float DT = 1.f / 60;

    void SetUp() override
    {
        Director::getInstance()->reset();
        scene_ = Scene::create();
        Director::getInstance()->runWithScene(scene_);
    }
    void TearDown() override { Director::getInstance()->reset(); }

    // A node in the running scene.
    RefPtr<Node> addNode()
    {
        RefPtr<Node> node = Node::create();
        scene_->addChild(node);
        return node;
    }
    static void steps(int n, float dt = DT)
    {
        for (int i = 0; i < n; ++i)
            Director::getInstance()->step(dt);
    }

    RefPtr<Scene> scene_;
};

} // namespace engine::testing
