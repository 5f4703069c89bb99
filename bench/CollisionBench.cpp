// Cost of the flight core of one frame: rebuilding the collision index, the collision pass
// of every aircraft against its candidates, and aircraft following their paths, against
// the pair loop the index saves. The objects drift and bounce each frame so the tree
// changes shape as it does in play.
//
// Counters: contacts (touching pairs found per frame, the same for index and pair loop),
// candidates (objects returned per query), indexToBrute (index frame time ÷ pair-loop frame
// time, measured side by side before the timed loop), allocsPerFrame (heap allocations of a
// warm frame; -1 when the program has no allocation counter).
#include "data/Collision.h"
#include "objects/GameObject.h"
#include "objects/PathControl.h"
#include "objects/QuadTree.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

// The program's allocation counter lives with its replacement operator new (one source
// file of the benchmark program includes tests/support/CountingAllocator.h); this is the
// same inline variable. Without that replacement it never moves, which
// allocationCounting() notices.
namespace wexmoor::test {
inline thread_local size_t allocationCount = 0;
} // namespace wexmoor::test

namespace {

using engine::RefPtr;
using engine::Vec2;
using PathControl::Path;

constexpr int WIDTH = 1136, HEIGHT = 640;
constexpr float STEP = 1.f / 60;
constexpr int PATHS = 20; // of the flight frame

bool allocationCounting()
{
    size_t before = wexmoor::test::allocationCount;
    benchmark::DoNotOptimize(std::make_unique<int>(1));
    return wexmoor::test::allocationCount != before;
}

template <class Frame> double warmAllocationsPerFrame(Frame&& frame)
{
    if (!allocationCounting()) return -1;
    for (int i = 0; i < 5; ++i)
        frame();
    constexpr int FRAMES = 20;
    size_t before = wexmoor::test::allocationCount;
    for (int i = 0; i < FRAMES; ++i)
        frame();
    return double(wexmoor::test::allocationCount - before) / FRAMES;
}

template <class Frame> double nanosecondsPerFrame(Frame&& frame, int frames)
{
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
        frame();
    std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / frames;
}

// A playfield of aircraft-sized objects: a nose and a body circle, the box around them.
class Field {
public:
    Field(int count, unsigned seed)
    {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> x(0, WIDTH), y(0, HEIGHT), heading(-3.14159f, 3.14159f);
        for (int i = 0; i < count; ++i) {
            RefPtr<GameObject> object = GameObject::createGameObject();
            object->alive = true;
            object->setPosition(x(rng), y(rng));
            object->setInitialDirection(heading(rng));
            object->speed = 40;
            object->setCollisions(std::vector<Collision>{Collision(12, 0, 8), Collision(-6, 0, 10)});
            object->setQuadTreeBoundingBoxFromCollisions();
            objects.push_back(object);
        }
        candidates.reserve(size_t(count));
    }

    void move()
    {
        for (const RefPtr<GameObject>& o : objects) {
            Vec2 p = o->getPosition() + o->direction * (o->speed * STEP);
            if (p.x < 0 || p.x > WIDTH) o->direction.x = -o->direction.x;
            if (p.y < 0 || p.y > HEIGHT) o->direction.y = -o->direction.y;
            o->setPosition(p);
        }
    }

    // The scene's order: insert last to first, then each aircraft queries its box and tests
    // its candidates last to first. The first `aircraft` objects query (all by default).
    int indexPass(size_t aircraft = SIZE_MAX)
    {
        tree.clear();
        tree.init(0, 0, WIDTH, HEIGHT, 0);
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            if ((*it)->alive && (*it)->collidable) tree.insert(it->get());
        int contacts = 0;
        for (size_t i = std::min(aircraft, objects.size()); i-- > 0;) {
            GameObject* a = objects[i].get();
            Vec2 p = a->getPosition();
            const Geometrics::Rectangle& b = a->quadTreeBoundingBox;
            candidates.clear();
            tree.retrieve(QuadTree::Rectangle{p.x + b.minX, p.y + b.minY, p.x + b.maxX, p.y + b.maxY},
                          candidates);
            retrieved += candidates.size();
            for (auto c = candidates.rbegin(); c != candidates.rend(); ++c)
                if (Collision::checkCollision(a, *c)) ++contacts;
        }
        ++queries;
        return contacts;
    }

    int brutePass() const
    {
        int contacts = 0;
        for (auto a = objects.rbegin(); a != objects.rend(); ++a)
            for (auto b = objects.rbegin(); b != objects.rend(); ++b)
                if (Collision::checkCollision(a->get(), b->get())) ++contacts;
        return contacts;
    }

    double candidatesPerQuery() const
    {
        return queries ? double(retrieved) / double(queries) / double(objects.size()) : 0;
    }

private:
    std::vector<RefPtr<GameObject>> objects;
    QuadTree tree;
    std::vector<GameObject*> candidates;
    size_t retrieved = 0, queries = 0;
};

// Paths that loop round the screen centre, 97 samples 45 units apart; an aircraft at 40
// units per second follows each, and a path that runs out is drawn again.
class Paths {
public:
    explicit Paths(int count = PATHS)
    {
        Path::clearPathList();
        for (int i = 0; i < count; ++i) {
            Path* path = Path::create(-1, i, PathControl::Point{0, 0}, 20, 10,
                                      PathControl::Rectangle{5, 5, WIDTH - 5.f, HEIGHT - 5.f});
            path->setTouchActive(false);
            draw(path, i);
        }
    }
    ~Paths() { Path::clearPathList(); }

    float follow()
    {
        float heading = 0;
        for (long i = Path::size() - 1; i >= 0; --i) {
            Path* path = Path::at(i);
            if (path->getPointCount() == 0) {
                draw(path, int(i));
                ++redrawn;
            }
            heading += path->updatePositionOnPath(STEP * 40).angle;
        }
        return heading;
    }

    long redrawn = 0;

private:
    static PathControl::Point sample(int path, int k)
    {
        float a = 0.18f * float(k) + float(path);
        float r = 250;
        return {WIDTH / 2.f + r * std::cos(a), HEIGHT / 2.f + r * std::sin(a)};
    }

    static void draw(Path* path, int index)
    {
        PathControl::Point start = sample(index, 0);
        for (int k = 1; k <= 97; ++k)
            path->addInputPoint(sample(index, k), start);
    }
};

void BM_CollisionIndex(benchmark::State& state)
{
    Field field(int(state.range(0)), 1);
    Field twin(int(state.range(0)), 1);
    int contacts = field.indexPass();
    if (contacts != twin.brutePass()) state.SkipWithError("index and pair loop disagree");

    // Both on the same moving field, side by side, before the timed loop.
    const int frames = state.range(0) >= 1000 ? 10 : 100;
    double indexNs = nanosecondsPerFrame(
        [&] {
            field.move();
            field.indexPass();
        },
        frames);
    double bruteNs = nanosecondsPerFrame(
        [&] {
            twin.move();
            twin.brutePass();
        },
        frames);

    double allocs = warmAllocationsPerFrame([&] {
        field.move();
        field.indexPass();
    });
    for (auto _ : state) {
        field.move();
        benchmark::DoNotOptimize(field.indexPass());
    }
    state.counters["objects"] = double(state.range(0));
    state.counters["contacts"] = contacts;
    state.counters["candidates"] = field.candidatesPerQuery();
    state.counters["indexToBrute"] = indexNs / bruteNs;
    state.counters["allocsPerFrame"] = allocs;
}
BENCHMARK(BM_CollisionIndex)->Arg(20)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_CollisionBruteForce(benchmark::State& state)
{
    Field field(int(state.range(0)), 1);
    for (auto _ : state) {
        field.move();
        benchmark::DoNotOptimize(field.brutePass());
    }
    state.counters["objects"] = double(state.range(0));
}
BENCHMARK(BM_CollisionBruteForce)->Arg(20)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One follow step of range(0) paths (the aircraft-count steps of the game step benchmark).
void BM_PathFollow(benchmark::State& state)
{
    Paths paths(int(state.range(0)));
    double allocs = warmAllocationsPerFrame([&] { paths.follow(); });
    for (auto _ : state)
        benchmark::DoNotOptimize(paths.follow());
    state.counters["paths"] = double(state.range(0));
    state.counters["redrawn"] = double(paths.redrawn);
    state.counters["allocsPerFrame"] = allocs;
}
BENCHMARK(BM_PathFollow)->Arg(10)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The flight core of a frame: the index over all objects, the collision pass of the first
// range(1) of them (the aircraft; the rest stand for clouds, obstacles and the like), and
// 20 aircraft on paths.
void BM_FlightFrame(benchmark::State& state)
{
    Field field(int(state.range(0)), 2);
    Paths paths;
    const size_t aircraft = size_t(state.range(1));
    auto frame = [&] {
        field.move();
        benchmark::DoNotOptimize(field.indexPass(aircraft));
        benchmark::DoNotOptimize(paths.follow());
    };
    double allocs = warmAllocationsPerFrame(frame);
    for (auto _ : state)
        frame();
    state.counters["objects"] = double(state.range(0));
    state.counters["aircraft"] = double(aircraft);
    state.counters["paths"] = PATHS;
    state.counters["allocsPerFrame"] = allocs;
}
BENCHMARK(BM_FlightFrame)->Args({300, 300})->Args({300, 40})->Unit(benchmark::kMicrosecond);

} // namespace
