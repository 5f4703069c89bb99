#pragma once

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/DirectorFixture.h"

#include <gtest/gtest.h>

namespace test {

// A running scene on the headless director and a finger to press on it. Moves can be
// spread over game steps, which is how the widgets measure speed. Widgets with touch
// listeners are to be made in SetUp, after the director's reset (which drops every
// listener).
class UiFixture : public DirectorFixture {
protected:
    engine::EventDispatcher* dispatcher = director->getEventDispatcher();
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();

    void SetUp() override
    {
        DirectorFixture::SetUp();
        director->runWithScene(scene);
    }

    void down(engine::Vec2 p, int id = 1) { dispatcher->dispatchTouchBegan(id, p); }
    void move(engine::Vec2 p, int id = 1) { dispatcher->dispatchTouchMoved(id, p); }
    void up(engine::Vec2 p, int id = 1) { dispatcher->dispatchTouchEnded(id, p); }
    void cancel(engine::Vec2 p, int id = 1) { dispatcher->dispatchTouchCancelled(id, p); }
    void tap(engine::Vec2 p, int id = 1)
    {
        down(p, id);
        up(p, id);
    }

    // Lands at `from`, moves to `to` in `moves` equal moves with `stepsPerMove` game
    // steps before each, and lifts at `to` (right after the last move).
    void drag(engine::Vec2 from, engine::Vec2 to, int moves, int stepsPerMove, int id = 1)
    {
        down(from, id);
        for (int i = 1; i <= moves; ++i) {
            steps(stepsPerMove);
            move(from + (to - from) * (float(i) / float(moves)), id);
        }
        up(to, id);
    }
};

} // namespace test
