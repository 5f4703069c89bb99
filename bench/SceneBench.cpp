// Cost of one fixed step of the engine core: the scheduler and the action manager
// driving a tree of nodes, as the playing scene does every frame.
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

class Ticker : public Node {
public:
    static RefPtr<Ticker> create() { return createWith<Ticker>(); }
    void update(float dt) override { setPosition(getPosition() + Vec2(dt, dt)); }
};

void BM_DirectorStep(benchmark::State& state)
{
    auto* director = Director::getInstance();
    director->reset();
    auto scene = Scene::create();
    director->runWithScene(scene);
    const int count = int(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto node = Ticker::create();
        scene->addChild(node);
        node->scheduleUpdate();
        node->runAction(RepeatForever::create(
            Sequence::create({MoveBy::create(1, Vec2(10, 0)), MoveBy::create(1, Vec2(-10, 0))})));
    }
    director->step(1.f / 60);
    for (auto _ : state)
        director->step(1.f / 60);
    state.counters["nodes"] = count;
    director->reset();
}
BENCHMARK(BM_DirectorStep)->Arg(100)->Arg(1000)->Arg(10000);

} // namespace
