#pragma once

#include "app/AppLayer.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"

#include <array>
#include <vector>

class Airplane;

namespace engine {
class Menu;
class MenuItem;
class Scene;
class Sprite;
} // namespace engine

// The first page of the app and the hub of the menus: over the water background a light
// effect, the logo, a large play button, a row of three buttons (statistics, achievements,
// more) along the bottom and the exit button in the top-left corner. Four demonstration
// aircraft fly across the page along fixed cubic Bézier curves, built from the real aircraft
// and path classes: each is an ENEMY (so nothing selects it and it raises no warnings) with
// a path laid in code, which stays bound and so is never used up; once its points are
// consumed the aircraft flies on straight ahead until the page closes. The flights start
// together when the page opens and are not repeated.
//
// Units: design units, y up, the visible area from (0, 0); the curves are given as fractions
// of the visible width W and height H, so the flights cross the screen the same way at any
// aspect ratio. Every sprite is scaled by AppData's scale.
//
// When a game was in play as the app was closed (GameResume keeps one), a "Continue" button
// under the play button brings it back, paused where it was.
//
// Keys: back asks for the exit page, menu for the more page.
//
// Ownership: the scene holds the page; the page holds its nodes as children and retains the
// demonstration aircraft in `planes` (they are also children of planesLayer). The aircraft's
// paths live in PathControl::Path::list and are cleared when the page leaves the stage.
//
// Sheets: holds "sprites.plist" and "interface/start-page/start-page.plist" while it lives,
// and loads "appMessage.plist", which no page releases.
class StartPage final : public AppLayer {
public:
    static constexpr const char* START_PAGE_SHEET = "interface/start-page/start-page.plist";

    // One demonstration flight: the aircraft model and the curve's control points as
    // fractions of the visible size; P0 is also where the aircraft is created.
    struct Flight {
        const char* planeId;
        engine::Vec2 p0, p1, p2, p3;
    };
    // In the order they are created. The jumbo is the game's model "B747".
    static constexpr std::array<Flight, 4> FLIGHTS = {{
        {"F-14", {2.2f, 0.6f}, {0.65f, 0.22f}, {0.85f, 1.63f}, {-0.2f, 0.11f}},
        {"Cessna-orange", {0.67f, 1.6f}, {0.69f, 0.65f}, {0.35f, 0.69f}, {0.3f, 1.2f}},
        {"Seaking", {0.05f, -0.12f}, {0.35f, 0.65f}, {0.81f, -0.23f}, {1.14f, 0.45f}},
        {"B747", {-1.58f, -1.16f}, {0.62f, 2.96f}, {0.48f, -0.66f}, {1.38f, 0.85f}},
    }};
    // Input points laid along each curve: t = 0, 0.025, … 1.
    static constexpr int CURVE_POINTS = 41;
    // The demonstration aircraft fly and turn faster than traffic does.
    static constexpr float SPEED_FACTOR = 5;
    static constexpr float SPRING_FACTOR = 5;
    static constexpr float DAMPING_FACTOR = 0.5f;
    // Heading every demonstration aircraft starts with, radians (clockwise).
    static constexpr float START_ANGLE = 1.0f;
    // The play button's text size and where the button sits below the centre.
    static constexpr float PLAY_FONT_SIZE = 54;
    static constexpr float PLAY_BUTTON_DROP = 80;
    // The row of buttons: text size, touch margin, gap between buttons, height.
    static constexpr int ROW_FONT_SIZE = 24;
    static constexpr const char* ROW_BUTTON_FRAME = "start-page-button";
    static constexpr float ROW_GAP = 30;
    static constexpr float ROW_Y = 50;
    static constexpr float LOGO_Y = 440;
    // The continue button's text size and its height above the row.
    static constexpr int CONTINUE_FONT_SIZE = 30;
    static constexpr float CONTINUE_Y = 120;

    static engine::RefPtr<engine::Scene> createStartPageScene();
    // Constructed, initialised and started; null when the layer cannot be set up.
    static engine::RefPtr<StartPage> createStartPage();

    // Builds the page (see the class comment) and starts the flights.
    void start();
    // Creates the next demonstration aircraft on its curve; does nothing once all four fly.
    void addPlane();

    // Button handlers; each plays "btn-press" first.
    void playGame();
    void continueGame();
    void stats();
    void achievements();
    void more();
    void closeApp();

    // Moves the demonstration aircraft along their paths.
    void update(float dt) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    // Clears the path list and the page's children before the layer itself leaves.
    void onExit() override;

    engine::Menu* getMenu() const { return menu; }
    engine::Sprite* getPlanesLayer() const { return planesLayer; }
    const std::vector<engine::RefPtr<Airplane>>& getPlanes() const { return planes; }
    int getNextPlane() const { return nextPlane; }
    // The menu's items by what they do.
    engine::MenuItem* getPlayItem() const { return playItem; }
    engine::MenuItem* getExitItem() const { return exitItem; }
    engine::MenuItem* getStatsItem() const { return statsItem; }
    engine::MenuItem* getAchievementsItem() const { return achievementsItem; }
    engine::MenuItem* getMoreItem() const { return moreItem; }
    // Null when there is no game to continue.
    engine::MenuItem* getContinueItem() const { return continueItem; }

    // A point of a flight's curve at t in [0, 1], from the start point s (the aircraft's
    // position when it was made) over the flight's other control points in design units.
    static engine::Vec2 bezier(engine::Vec2 s, engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3, float t);

    // Public for the create helpers; use createStartPage().
    StartPage();
    ~StartPage() override;

private:
    engine::RefPtr<engine::MenuItem> makePlayItem();

    engine::Menu* menu = nullptr;
    engine::Sprite* planesLayer = nullptr;
    int nextPlane = 0;
    std::vector<engine::RefPtr<Airplane>> planes;
    engine::MenuItem* playItem = nullptr;
    engine::MenuItem* exitItem = nullptr;
    engine::MenuItem* statsItem = nullptr;
    engine::MenuItem* achievementsItem = nullptr;
    engine::MenuItem* moreItem = nullptr;
    engine::MenuItem* continueItem = nullptr;
};
