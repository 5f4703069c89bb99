// What the browser page can ask the game, for its own tests and for whoever looks at it
// from the browser's console: the page on show and the state of the game being played
// (wexmoorState() in the page), a level's stored record (wexmoorRecord(level)), and the stroke the bot would
// draw now to land an aircraft (wexmoorPlan()), which a test then draws with real touch events. Reading only:
// nothing here changes the game. Built into the browser build alone.

#ifdef __EMSCRIPTEN__

#include "app/AppData.h"
#include "engine/platform/GLSurface.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "game/Game.h"
#include "interface/GameScore.h"
#include "objects/Airplane.h"
#include "pages/LevelSelection.h"
#include "pages/StartPage.h"
#include "progress/GameStatistics.h"
#include "tools/AutoplayPlanner.h"

#include <emscripten.h>

#include <SDL.h>

#include <cstdio>
#include <string>

namespace {

std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::string point(engine::Vec2 p)
{
    return "[" + number(p.x) + "," + number(p.y) + "]";
}

const char* pageName()
{
    AppData* data = AppData::getInstance();
    if (data->currentGame) return "game";
    AppLayer* layer = data->currentLayer;
    if (!layer) return "none";
    if (dynamic_cast<StartPage*>(layer)) return "start";
    if (dynamic_cast<LevelSelection*>(layer)) return "levels";
    return "other";
}

// Kept between calls: the page reads the text before the next call replaces it.
std::string reply;

} // namespace

extern "C" {

// {"page", "frames", "status", "level", "landed", "record", "aircraft": [[x, y], ...] (design
// units, y up), "view": [design unit in window points, window height in points]}.
EMSCRIPTEN_KEEPALIVE const char* wexmoor_web_state()
{
    engine::Platform* platform = engine::Platform::getRunning();
    engine::Director* director = engine::Director::getInstance();
    Game* game = AppData::getInstance()->currentGame;
    long landed = 0;
    int level = 0;
    long record = 0;
    std::string aircraft;
    if (game) {
        if (GameStatistics* statistics = game->getStatistics()) landed = statistics->getPlanesLanded();
        level = game->levelNumber;
        std::vector<long> best = GameScore::getHighScoreForLevel(level);
        record = best.empty() ? 0 : best[0];
        for (const auto& candidate : game->userAircraft) {
            if (candidate->state != GameObject::STATE_FLYING) continue;
            aircraft += (aircraft.empty() ? "" : ",") + point(candidate->getPosition());
        }
    }
    // Design units to window points: the view scale is in drawable pixels.
    double pointsPerPixel = 1;
    double windowHeight = director->getFrameSize().height;
    if (platform && platform->getSurface()) {
        SDL_Window* window = platform->getSurface()->getWindow();
        int w = 0, h = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(window, &w, &h);
        SDL_GL_GetDrawableSize(window, &pw, &ph);
        if (ph > 0) pointsPerPixel = double(h) / ph;
        windowHeight = h;
    }
    reply = std::string("{\"page\":\"") + pageName() +
            "\",\"frames\":" + std::to_string(platform ? platform->getFrameCount() : 0) +
            ",\"status\":" + std::to_string(Game::gameStatus) + ",\"level\":" + std::to_string(level) +
            ",\"landed\":" + std::to_string(landed) + ",\"record\":" + std::to_string(record) +
            ",\"aircraft\":[" + aircraft + "],\"view\":[" +
            number(director->getViewScale() * pointsPerPixel) + "," + number(windowHeight) + "]}";
    return reply.c_str();
}

// {"id", "finger": [[x, y], ...]}: the finger samples (design units, touch-down first) of
// the bot's best landing for the aircraft that can land soonest now, leaving out those whose
// object ids are in `skip` (a comma-separated list: the ones a test has sent in already); an
// empty list when none can land.
EMSCRIPTEN_KEEPALIVE const char* wexmoor_web_plan(const char* skip)
{
    std::string skipped = std::string(",") + (skip ? skip : "") + ",";
    AutoplayPlanner::Plan best;
    if (Game* game = AppData::getInstance()->currentGame) {
        AutoplayPlanner planner;
        planner.observe(*game, nullptr, 0);
        for (const auto& candidate : game->userAircraft) {
            auto* aircraft = dynamic_cast<Airplane*>(candidate.get());
            if (!aircraft || aircraft->state != GameObject::STATE_FLYING) continue;
            if (skipped.find("," + std::to_string(aircraft->objectId) + ",") != std::string::npos) continue;
            AutoplayPlanner::Plan plan = planner.plan(*game, *aircraft, true);
            if (!plan.valid || !plan.lands || plan.finger.size() < 2) continue;
            if (!best.valid || plan.landSample < best.landSample) best = std::move(plan);
        }
    }
    std::string finger;
    for (engine::Vec2 p : best.finger)
        finger += (finger.empty() ? "" : ",") + point(p);
    reply = "{\"id\":" + std::to_string(best.valid ? best.objectId : 0) + ",\"finger\":[" + finger + "]}";
    return reply.c_str();
}

// The stored record of a level (planes landed in its best game), 0 when none.
EMSCRIPTEN_KEEPALIVE long wexmoor_web_record(int level)
{
    std::vector<long> best = GameScore::getHighScoreForLevel(level);
    return best.empty() ? 0 : best[0];
}

} // extern "C"

#endif
