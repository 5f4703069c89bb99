// The frame step of a real level in play: the harbour (level 1), read through the game's
// own loaders by the app launched headless without graphics (as `wexmoor --no-gl --level 1`
// launches it), with N aircraft of the level's models placed by a seeded draw over the
// field, each on a looping path fed in as a finger's samples. What is timed is the playing
// scene's frame loop, Game::update: the removal pass, the collision index rebuilt, the
// collision pass, every object's update, path following and landings, proximity warnings,
// the traffic controller and the clock. The director's own step (actions, other nodes'
// scheduled updates) and drawing are not in it.
//
// Two aircraft that touch end a game, and a thousand aircraft cannot share the screen
// without touching, so the placed aircraft are made harmless to each other: once built,
// their kind is set to a decoration, which the collision pass looks at only after the
// shape test. Every candidate pair is still tested circle against circle exactly as in
// play; a touching pair is then passed over instead of ending the game. (In play the first
// contact ends the pass, so a frame of play never does more of this work.) Everything else
// about the aircraft stays: their models, circles, warnings, paths and turns.
//
// The baseline, /pairs, is the same scene with the index replaced by a pair loop over the
// same objects: every live aircraft against every live, collidable object, tested the same
// way. BM_GameCollisionPass times just the index rebuild and the collision pass of the same
// frames (the rest of each frame runs untimed).
//
// Every 60 s of game time the game is started afresh with the same aircraft and paths
// (untimed), so the paths never run out and the traffic the level sends in stays a handful.
//
// Counters: aircraft, contacts (touching pairs among them at the start), candidates
// (objects the index returns per query, index runs only), warnings (aircraft showing a
// proximity warning at the end), on_paths (aircraft still following a path at the end).
#include "app/AppData.h"
#include "app/SceneControl.h"
#include "app/StoredKeys.h"
#include "data/Collision.h"
#include "data/LevelCatalogue.h"
#include "engine/base/Random.h"
#include "engine/io/Files.h"
#include "engine/io/Store.h"
#include "engine/platform/Device.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/Game.h"
#include "game/GameCombat.h"
#include "objects/Airplane.h"
#include "objects/PathControl.h"
#include "objects/Projectile.h"
#include "objects/QuadTree.h"
#include "progress/GameStatistics.h"
#include "shell/AppDelegate.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using engine::RefPtr;
using engine::Vec2;
using PathControl::Path;

constexpr float STEP = 1.f / 60;
constexpr int FRAMES_PER_GAME = 60 * 60;
constexpr int LEVEL = 1;
constexpr int COMBAT_LEVEL = 8; // the catalogue's combat level

// The playing scene with a choice of collision pass: the game's own (the index) or a pair
// loop doing the same tests on every live, collidable object.
class StepGame final : public Game {
public:
    enum class Pass { INDEX, PAIRS };

    static RefPtr<StepGame> create(const LevelRecord& data, Pass pass)
    {
        RefPtr<StepGame> game(new StepGame());
        game->pass = pass;
        game->loadGameSprites();
        if (!game->init(data)) return nullptr;
        return game;
    }

    void updateQuadTrees() override
    {
        if (pass == Pass::INDEX) return Game::updateQuadTrees();
        // The pair loop's "index": the objects the tree would hold, in its insertion order.
        everything.clear();
        auto addAll = [this](const std::vector<RefPtr<GameObject>>& list) {
            for (size_t i = list.size(); i-- > 0;)
                if (list[i]->alive && list[i]->collidable) everything.push_back(list[i].get());
        };
        addAll(objects);
        addAll(aircraft);
    }

    // Game::checkCollisions with every object as a candidate.
    void checkCollisions() override
    {
        if (pass == Pass::INDEX) return Game::checkCollisions();
        for (size_t i = aircraft.size(); i-- > 0;) {
            GameObject* a = aircraft[i].get();
            if (!a->alive || !a->collidable) continue;
            for (size_t j = everything.size(); j-- > 0;)
                if (resolveContact(a, everything[j])) return;
        }
    }

    Pass pass = Pass::INDEX;

private:
    std::vector<GameObject*> everything;
};

// The app, launched once for the process: headless, no graphics, silent, a store in memory,
// the build's content at the xxhdpi density (asset scale 1), a 1136 × 640 frame.
class HarbourApp {
public:
    static HarbourApp& get()
    {
        // Never destroyed: the engine's singletons outlive it in no defined order.
        static HarbourApp* app = new HarbourApp();
        return *app;
    }

    bool ok() const { return launched; }
    const std::string& error() const { return error_; }
    const LevelRecord& level() const { return data; }
    engine::HeadlessPlatform& platform() { return *platform_; }

private:
    HarbourApp()
    {
        // A missing content file would end the process as a fatal data error.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(WEXMOOR_BUILD_DIR "/assets/xxhdpi/levels/levels.xml", ec)) {
            error_ = "no content in " WEXMOOR_BUILD_DIR "/assets (build the wexmoor_content target)";
            return;
        }
        engine::Store::open(":memory:");
        StoredKeys::SHOW_FIRST_TIME_TUTORIAL.set(false);
        engine::Files::getInstance().setAssetRoot(WEXMOOR_BUILD_DIR "/assets");
        engine::Device::setDPIOverride(320);
        engine::Random::seed(1);
        engine::LaunchOptions options;
        options.noGL = true;
        options.mute = true;
        options.gameOptions.emplace_back(Game::LEVEL_OPTION, std::to_string(LEVEL));
        delegate.setLaunchOptions(options);
        engine::Platform::Config config;
        config.width = engine::LaunchOptions::DEFAULT_WINDOW_WIDTH;
        config.height = engine::LaunchOptions::DEFAULT_WINDOW_HEIGHT;
        config.graphics = false;
        config.visible = false;
        config.audio = engine::Platform::AudioMode::SILENT;
        platform_ = std::make_unique<engine::HeadlessPlatform>(delegate, config);
        launched = platform_->launch(&error_);
        if (!launched) {
            error_ = "the app did not launch level 1 (is the content built?): " + error_;
            return;
        }
        if (Game* game = AppData::getInstance()->currentGame) data = game->levelData;
    }

    AppDelegate delegate;
    std::unique_ptr<engine::HeadlessPlatform> platform_;
    LevelRecord data;
    bool launched = false;
    std::string error_;
};

// Level 1 on stage with its game playing and `count` aircraft placed on their paths.
class Harbour {
public:
    Harbour(int count, StepGame::Pass pass) : count_(count)
    {
        HarbourApp& app = HarbourApp::get();
        if (!app.ok()) {
            error_ = app.error();
            return;
        }
        scene = engine::Scene::create();
        game = StepGame::create(app.level(), pass);
        if (!scene || !game) {
            error_ = "the playing scene could not be made";
            return;
        }
        scene->addChild(game);
        game->buildLevel();
        // Another benchmark may have emptied the director.
        engine::Director::getInstance()->replaceScene(scene.get());
        app.platform().fixedFrame();
        restart();
    }

    const std::string& error() const { return error_; }
    StepGame& play() { return *game; }

    // A fresh game with the same aircraft on the same paths.
    void restart()
    {
        engine::Random::seed(1);
        game->startGame();
        game->cleanObjectsArray();
        place();
        frames = 0;
    }

    // One frame of play; every FRAMES_PER_GAME frames the game starts afresh, untimed.
    template <class Timed> void frame(benchmark::State& state, Timed&& timed)
    {
        timed();
        if (++frames < FRAMES_PER_GAME) return;
        state.PauseTiming();
        restart();
        state.ResumeTiming();
    }

    int contacts() const
    {
        int touching = 0;
        for (size_t i = 0; i < game->aircraft.size(); ++i)
            for (size_t j = i + 1; j < game->aircraft.size(); ++j)
                if (Collision::checkCollision(game->aircraft[i].get(), game->aircraft[j].get())) ++touching;
        return touching;
    }

    // Objects the index of the last frame returns per aircraft query.
    double candidatesPerQuery() const
    {
        std::vector<GameObject*> found;
        size_t total = 0;
        for (const RefPtr<GameObject>& a : game->aircraft) {
            Vec2 p = a->getPosition();
            const Geometrics::Rectangle& box = a->quadTreeBoundingBox;
            found.clear();
            game->quadTree->retrieve({p.x + box.minX, p.y + box.minY, p.x + box.maxX, p.y + box.maxY}, found);
            total += found.size();
        }
        return game->aircraft.empty() ? 0 : double(total) / double(game->aircraft.size());
    }

    // Aircraft still on a path of theirs that has points left.
    int onPaths() const
    {
        int following = 0;
        for (const RefPtr<GameObject>& a : game->aircraft)
            if (Path* path = Path::findPathWithObjectId(a->objectId); path && path->getInputPointsToEnd() > 0)
                ++following;
        return following;
    }

    int warnings() const
    {
        int shown = 0;
        for (const RefPtr<GameObject>& a : game->aircraft)
            if (auto* plane = dynamic_cast<Airplane*>(a.get()); plane && plane->warningShown) ++shown;
        return shown;
    }

private:
    // The level's models in turn, with the runway each lands on, spread over the field by a
    // draw seeded with the count; each on a loop to its left, drawn as a finger draws it:
    // a sample every 12 units of arc, most of them too close to the last to be kept.
    void place()
    {
        static const struct {
            const char* model;
            int runway;
        } MODELS[] = {{"A330", 1}, {"ATR-72", 1},        {"Bell-206", 2},
                      {"B737", 1}, {"Cessna-orange", 1}, {"Seaking", 2}};
        engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        std::mt19937 rng{unsigned(count_)};
        std::uniform_real_distribution<float> x(40, visible.width - 40), y(40, visible.height - 40);
        std::uniform_real_distribution<float> heading(-Geometrics::PI, Geometrics::PI), radius(60, 160);
        for (int i = 0; i < count_; ++i) {
            const auto& model = MODELS[size_t(i) % std::size(MODELS)];
            GameObject::IncomingObjectData data;
            data.x = x(rng);
            data.y = y(rng);
            data.angle = heading(rng);
            data.planeId = model.model;
            data.runwayId = model.runway;
            data.player = USER;
            size_t before = game->aircraft.size();
            game->addPlane(data, {});
            if (game->aircraft.size() == before) continue;
            auto* plane = dynamic_cast<Airplane*>(game->aircraft.back().get());
            if (!plane) continue;
            plane->setPosition(data.x, data.y);
            plane->type = OBJ_DECORATION;

            Vec2 p(data.x, data.y);
            Vec2 forward(std::cos(data.angle), -std::sin(data.angle));
            float r = radius(rng);
            Vec2 centre = p + Vec2(-forward.y, forward.x) * r;
            float start = std::atan2(p.y - centre.y, p.x - centre.x);
            Path* path = Path::create(-1, plane->objectId, {0, 0}, plane->pathFrontalDistance,
                                      plane->pathRearDistance, game->pathLimits);
            for (int k = 1; k <= 300; ++k) {
                float a = start + float(k) * 12 / r;
                path->addInputPoint({centre.x + r * std::cos(a), centre.y + r * std::sin(a)}, p);
            }
            path->setTouchActive(false);
        }
    }

    int count_;
    int frames = 0;
    RefPtr<engine::Scene> scene;
    RefPtr<StepGame> game;
    std::string error_;
};

StepGame::Pass passOf(const benchmark::State& state)
{
    return state.range(1) ? StepGame::Pass::PAIRS : StepGame::Pass::INDEX;
}

void setCounters(benchmark::State& state, Harbour& harbour, int contacts)
{
    state.counters["aircraft"] = double(harbour.play().aircraft.size());
    state.counters["contacts"] = contacts;
    if (passOf(state) == StepGame::Pass::INDEX) state.counters["candidates"] = harbour.candidatesPerQuery();
    state.counters["warnings"] = harbour.warnings();
    state.counters["on_paths"] = harbour.onPaths();
    state.SetLabel(passOf(state) == StepGame::Pass::INDEX ? "index" : "pairs");
}

void BM_GameStep(benchmark::State& state)
{
    Harbour harbour(int(state.range(0)), passOf(state));
    if (!harbour.error().empty()) {
        state.SkipWithError(harbour.error().c_str());
        return;
    }
    int contacts = harbour.contacts();
    StepGame& game = harbour.play();
    for (auto _ : state)
        harbour.frame(state, [&] { game.update(STEP); });
    if (Game::gameStatus != Game::STATUS_PLAYING) state.SkipWithError("the game ended during the benchmark");
    setCounters(state, harbour, contacts);
}

void BM_GameCollisionPass(benchmark::State& state)
{
    Harbour harbour(int(state.range(0)), passOf(state));
    if (!harbour.error().empty()) {
        state.SkipWithError(harbour.error().c_str());
        return;
    }
    int contacts = harbour.contacts();
    StepGame& game = harbour.play();
    for (auto _ : state) {
        harbour.frame(state, [&] {
            auto start = std::chrono::steady_clock::now();
            game.updateQuadTrees();
            game.checkCollisions();
            std::chrono::duration<double> pass = std::chrono::steady_clock::now() - start;
            state.SetIterationTime(pass.count());
            game.update(STEP);
        });
    }
    if (Game::gameStatus != Game::STATUS_PLAYING) state.SkipWithError("the game ended during the benchmark");
    setCounters(state, harbour, contacts);
}

void aircraftCounts(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"aircraft", "pairs"});
    for (int pairs : {0, 1})
        for (int count : {10, 50, 200, 1000})
            b->Args({count, pairs});
}

// Three runs each, of which the median counts: the machines these run on are shared.
BENCHMARK(BM_GameStep)
    ->Apply(aircraftCounts)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameCollisionPass)
    ->Apply(aircraftCounts)
    ->UseManualTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// The frame step of the combat level (GameCombat::update) with 50 armed aircraft and 300
// projectiles in flight: 25 of the player's jets (F-14 and F-18 in turn) and 25 enemy jets
// (MiG-29), each on a looping path as in BM_GameStep, their weapons looking through their
// sensors and firing by themselves; before every frame (untimed) the projectiles are topped
// up to 300 with bullets of both sides at seeded places and headings. The aircraft are made
// harmless as in BM_GameStep (a decoration's kind, so that touching pairs are passed over)
// and are given so much capacity that no hit brings one down: every hit is still tested,
// struck and counted. Timed: the whole frame, shots, hits, index rebuilds, flight and the
// rest of the classic step. Goal: at most 0.3 ms per frame.
//
// The baseline, /pairs:1, tests the hits with a pair loop, every live aircraft of a side
// against every live projectile of the other, instead of the projectile index queried once
// per aircraft. Counters: projectiles in flight before the frame, hits per frame.
class CombatStepGame final : public GameCombat {
public:
    static RefPtr<CombatStepGame> create(const LevelRecord& data, bool pairs)
    {
        RefPtr<CombatStepGame> game(new CombatStepGame());
        game->pairs = pairs;
        game->loadGameSprites();
        if (!game->init(data)) return nullptr;
        return game;
    }

    void updateQuadTrees() override
    {
        if (!pairs) return GameCombat::updateQuadTrees();
        // The classic index with the enemies in it, as GameCombat keeps it; no projectile index.
        Game::updateQuadTrees();
        for (size_t i = enemyPlanes.size(); i-- > 0;)
            if (enemyPlanes[i]->alive && enemyPlanes[i]->collidable) quadTree->insert(enemyPlanes[i].get());
    }

    void checkCollisions() override
    {
        if (!pairs) return GameCombat::checkCollisions();
        pairHits(ENEMY);
        pairHits(USER);
        Game::checkCollisions();
    }

    bool pairs = false;

private:
    void pairHits(Player side)
    {
        std::vector<RefPtr<GameObject>>& tested = side == ENEMY ? enemyPlanes : aircraft;
        for (size_t i = tested.size(); i-- > 0;) {
            RefPtr<GameObject> object = tested[i];
            if (!object->alive || !object->collidable) continue;
            auto* plane = dynamic_cast<Airplane*>(object.get());
            for (size_t j = projectiles.size(); j-- > 0;) {
                Projectile* projectile = projectiles[j].get();
                if (!projectile->alive || !projectile->collidable || projectile->shooterSide == side)
                    continue;
                if (!object->alive) break;
                if (!Collision::checkCollision(object.get(), projectile)) continue;
                if (plane) plane->hitBy(projectile);
                getStatistics()->projectileHitObject(object.get(), projectile);
            }
        }
    }
};

class Battle {
public:
    static constexpr int AIRCRAFT = 50;
    static constexpr size_t PROJECTILES = 300;

    explicit Battle(bool pairs)
    {
        HarbourApp& app = HarbourApp::get();
        std::optional<LevelRecord> level = LevelCatalogue::findLevel(COMBAT_LEVEL);
        if (!app.ok() || !level) {
            error_ = app.ok() ? "no combat level in the catalogue" : app.error();
            return;
        }
        scene = engine::Scene::create();
        game = CombatStepGame::create(*level, pairs);
        if (!scene || !game) {
            error_ = "the combat scene could not be made";
            return;
        }
        scene->addChild(game);
        game->buildLevel();
        engine::Director::getInstance()->replaceScene(scene.get());
        app.platform().fixedFrame();
        restart();
    }

    const std::string& error() const { return error_; }
    CombatStepGame& play() { return *game; }

    void restart()
    {
        engine::Random::seed(1);
        game->startGame();
        game->cleanObjectsArray();
        place();
        shots.seed(7);
        frames = 0;
    }

    // Bullets of both sides until PROJECTILES are in flight.
    void topUp()
    {
        engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        std::uniform_real_distribution<float> x(0, visible.width), y(0, visible.height);
        std::uniform_real_distribution<float> heading(-Geometrics::PI, Geometrics::PI);
        size_t flying = 0;
        for (const RefPtr<Projectile>& projectile : game->projectiles)
            if (projectile->alive && projectile->state != GameObject::STATE_REMOVE) ++flying;
        for (; flying < PROJECTILES; ++flying) {
            GameObject* shooter = flying % 2 ? friendly.get() : enemy.get();
            game->addProjectile(GUN, Vec2(x(shots), y(shots)), heading(shots), shooter, nullptr, 6, 1.2f,
                                380);
        }
    }

    size_t inFlight() const { return game->projectiles.size(); }

    template <class Timed> void frame(benchmark::State& state, Timed&& timed)
    {
        timed();
        if (++frames < FRAMES_PER_GAME) return;
        state.PauseTiming();
        restart();
        state.ResumeTiming();
    }

private:
    void place()
    {
        engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        std::mt19937 rng{unsigned(AIRCRAFT)};
        std::uniform_real_distribution<float> x(40, visible.width - 40), y(40, visible.height - 40);
        std::uniform_real_distribution<float> heading(-Geometrics::PI, Geometrics::PI), radius(60, 160);
        friendly = nullptr;
        enemy = nullptr;
        for (int i = 0; i < AIRCRAFT; ++i) {
            GameObject::IncomingObjectData data;
            data.x = x(rng);
            data.y = y(rng);
            data.angle = heading(rng);
            Airplane* plane = nullptr;
            if (i % 2 == 0) {
                data.planeId = i % 4 ? "F-18" : "F-14";
                data.runwayId = 1;
                data.player = USER;
                size_t before = game->aircraft.size();
                game->addPlane(data, {});
                if (game->aircraft.size() != before)
                    plane = dynamic_cast<Airplane*>(game->aircraft.back().get());
                if (plane) friendly = plane;
            } else {
                data.planeId = "MiG-29-enemy";
                data.runwayId = -1;
                data.player = ENEMY;
                GameController::AutoPlaneIncomingPoints points;
                points.steps = 1;
                points.start = points.control1 = points.control2 = points.end =
                    Vec2(data.x / visible.width, data.y / visible.height);
                size_t before = game->enemyPlanes.size();
                game->addAutoPilotPlane(data, points, RIGHT);
                if (game->enemyPlanes.size() != before)
                    plane = dynamic_cast<Airplane*>(game->enemyPlanes.back().get());
                if (plane) enemy = plane;
            }
            if (!plane) continue;
            plane->setPosition(data.x, data.y);
            plane->type = OBJ_DECORATION;
            plane->damage = 1e30f;

            Vec2 p(data.x, data.y);
            Vec2 forward(std::cos(data.angle), -std::sin(data.angle));
            float r = radius(rng);
            Vec2 centre = p + Vec2(-forward.y, forward.x) * r;
            float start = std::atan2(p.y - centre.y, p.x - centre.x);
            Path::deletePathsWithObjectId(plane->objectId);
            Path* path = Path::create(-1, plane->objectId, {0, 0}, plane->pathFrontalDistance,
                                      plane->pathRearDistance, game->pathLimits);
            for (int k = 1; k <= 300; ++k) {
                float a = start + float(k) * 12 / r;
                path->addInputPoint({centre.x + r * std::cos(a), centre.y + r * std::sin(a)}, p);
            }
            path->setTouchActive(false);
        }
    }

    int frames = 0;
    std::mt19937 shots{7};
    RefPtr<Airplane> friendly, enemy;
    RefPtr<engine::Scene> scene;
    RefPtr<CombatStepGame> game;
    std::string error_;
};

void BM_CombatStep(benchmark::State& state)
{
    const bool pairs = state.range(0) != 0;
    Battle battle(pairs);
    if (!battle.error().empty()) {
        state.SkipWithError(battle.error().c_str());
        return;
    }
    CombatStepGame& game = battle.play();
    double projectiles = 0, hits = 0, frames = 0;
    for (auto _ : state) {
        battle.frame(state, [&] {
            battle.topUp();
            projectiles += double(battle.inFlight());
            const int before = game.getStatistics()->bulletsHitTarget;
            auto start = std::chrono::steady_clock::now();
            game.update(STEP);
            std::chrono::duration<double> step = std::chrono::steady_clock::now() - start;
            state.SetIterationTime(step.count());
            hits += double(game.getStatistics()->bulletsHitTarget - before);
            frames += 1;
        });
    }
    if (Game::gameStatus != Game::STATUS_PLAYING) state.SkipWithError("the game ended during the benchmark");
    state.counters["aircraft"] = double(game.aircraft.size() + game.enemyPlanes.size());
    state.counters["projectiles"] = frames > 0 ? projectiles / frames : 0;
    state.counters["hits"] = frames > 0 ? hits / frames : 0;
    state.SetLabel(pairs ? "pairs" : "projectile index; goal <= 300 us");
}
BENCHMARK(BM_CombatStep)
    ->ArgName("pairs")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// Draw calls per frame of the start page and of the level selection, as the app shows
// them: the page built through the page table and run frame by frame, drawn into the
// counting renderer, which counts draw calls as the GL renderer makes them. Counters
// draws_median and draws_max over the frames after the fade in (page:0 the start page,
// page:1 the level selection); goal: at most 8 median.
void BM_PageDrawCalls(benchmark::State& state)
{
    HarbourApp& app = HarbourApp::get();
    if (!app.ok()) {
        state.SkipWithError(app.error().c_str());
        return;
    }
    const bool selection = state.range(0) != 0;
    engine::Director* director = engine::Director::getInstance();
    engine::Renderer counting;
    std::vector<unsigned> draws;
    for (auto _ : state) {
        SceneControl::gotoScene(selection ? SCENE_LEVEL_SELECTION : SCENE_START);
        director->setRenderer(&counting);
        draws.clear();
        const int fade = int(SceneControl::FADE_SECONDS * 60) + 3;
        for (int frame = 0; frame < fade + 300; ++frame) {
            app.platform().fixedFrame();
            if (frame >= fade) draws.push_back(counting.getLastFrameStats().drawCalls);
        }
        director->setRenderer(nullptr);
    }
    std::sort(draws.begin(), draws.end());
    state.counters["draws_median"] = draws.empty() ? 0 : draws[draws.size() / 2];
    state.counters["draws_max"] = draws.empty() ? 0 : draws.back();
    state.SetLabel(selection ? "level selection; goal <= 8 median" : "start page; goal <= 8 median");
}
BENCHMARK(BM_PageDrawCalls)->ArgName("page")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
