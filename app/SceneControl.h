#pragma once

#include "app/SceneName.h"
#include "engine/base/Ref.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

// The switchboard between pages, and the reference counts of the sprite sheets they load.
// All static; main thread only.
//
// Pages are built by name from a fixed table of page factories (one per SceneName; a
// number without a page, or a page whose factory fails, builds nothing and the current
// page stays). A built scene replaces the running one through a 0.5 s fade, after which
// the engine's pause is lifted, so leaving a paused game never leaves the next page
// frozen; the very first scene (at launch) is shown at once. A page is built for the
// window's width of the moment (Director::adoptViewWidth), so after a live resize the next
// page fills the window as at launch.
//
// Sprite sheets: a page loads the sheets it needs when it is constructed and releases them
// when it is destroyed. Pages share sheets, and the next page is built before the old one
// goes, so a shared sheet is counted rather than reloaded: it is in the engine's sprite
// frame cache exactly while it has an entry in spritesData, and leaves the cache when its
// last holder releases it. Releasing a sheet that is not held does nothing.
class SceneControl {
public:
    // One loaded sheet: its property-list name as passed to loadSprites, and how many
    // holders need it.
    struct SpritesData {
        std::string fileName;
        int useCount = 0;
    };

    // Length of the fade between pages, seconds of game time.
    static constexpr float FADE_SECONDS = 0.5f;

    // Builds a page; null when it cannot be built.
    using PageFactory = engine::RefPtr<engine::Scene> (*)();

    // One factory per SceneName number; null where the number has no page.
    using PageTable = std::array<PageFactory, SCENE_ABOUT + 1>;

    // The factory of a page, or null for a number that has no page.
    static PageFactory getPageFactory(SceneName name);
    // The pages the app has, given once at start-up by the app (the pages live above this
    // layer, so the table is handed down rather than named here).
    static void setPages(const PageTable& table) { pages = table; }

    static void gotoScene(SceneName name);
    // With no scene, does nothing.
    static void gotoScene(engine::Scene* scene);
    // The window was resized while a page is shown: the page is built again for the new
    // width (as a launch at that size would build it) and replaces itself without a fade.
    // Nothing happens when the scene on stage was not built by name (the playing scene
    // follows a resize on its own).
    static void rebuildPage();
    // The page on stage by name; -1 while the scene on stage was handed in as a scene.
    static int getShownPage() { return shownPage; }

    static void loadSprites(const std::string& fileName);
    static void unloadSprites(const std::string& fileName);
    // In order of first load.
    static const std::vector<SpritesData>& getSpritesData() { return spritesData; }

private:
    static SpritesData* findSprites(const std::string& fileName);

    static inline std::vector<SpritesData> spritesData;
    static inline PageTable pages{};
    static inline int shownPage = -1;
};
