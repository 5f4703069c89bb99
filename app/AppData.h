#pragma once

#include "data/CloudData.h"
#include "data/PlaneData.h"
#include "data/TornadoData.h"
#include "engine/base/PropertyValue.h"

#include <ctime>
#include <functional>
#include <map>
#include <string>

namespace engine {
class Files;
}

class Game;
class AppLayer;

// What every part of the game needs and nobody owns: the asset scale and screen density
// worked out at launch, the running game and the page on stage, and the object
// definitions read once from "game-objects-data.xml" at launch (aircraft and clouds by id,
// the one tornado). One instance for the life of the process, created empty on first use.
// The definitions never change after loading; getters hand out copies.
//
// currentGame and currentLayer are plain pointers: the scene graph owns those objects, and
// whoever puts them here also clears currentGame when its game leaves the stage.
//
// An aircraft or cloud id that the file does not define is a fatal data error: the level
// files and the code name only defined ids.
class AppData {
public:
    static constexpr const char* DEFINITIONS_FILE = "game-objects-data.xml";
    // getCloudData picks one defined cloud for this id.
    static constexpr const char* RANDOM_CLOUD = "RANDOM";

    static AppData* getInstance();

    // An empty instance of its own, for tests and tools; the game uses getInstance().
    AppData() = default;
    AppData(const AppData&) = delete;
    AppData& operator=(const AppData&) = delete;

    // Asset scale, (frame height ÷ 640) ÷ density divisor; every playfield sprite is scaled
    // by it.
    float scale = 1.0f;
    // Screen density in dots per inch.
    float dpi = 0.0f;
    Game* currentGame = nullptr;
    AppLayer* currentLayer = nullptr;
    // The wall clock the game reads (seconds since the epoch): the app's, which a recorded
    // session replays; std::time when none is set.
    std::function<std::time_t()> wallClock;
    std::time_t now() const { return wallClock ? wallClock() : std::time(nullptr); }

    // Reads the definition file through the process-wide file search (or the given one); a
    // missing or malformed file is a fatal data error.
    void loadData();
    void loadData(const engine::Files& files);
    // Each reads its part of the file's top-level dictionary. Lists are walked from the last
    // element to the first and an entry replaces an earlier-stored one of the same id, so of
    // two entries with the same id the one earlier in the file wins.
    void loadPlanesData(engine::PropertyMap map);
    void loadCloudsData(engine::PropertyMap map);
    void loadTornadoData(engine::PropertyMap map);

    PlaneData getPlaneData(const std::string& id) const;
    // "RANDOM" draws a 32-bit random number and takes the cloud at that number modulo the
    // count, in id order.
    CloudData getCloudData(const std::string& id) const;
    TornadoData getTornadoData() const;

    const std::map<std::string, PlaneData>& getPlanesData() const { return planesData; }
    const std::map<std::string, CloudData>& getCloudsData() const { return cloudsData; }

private:
    std::map<std::string, PlaneData> planesData;
    std::map<std::string, CloudData> cloudsData;
    TornadoData tornadoData;
};
