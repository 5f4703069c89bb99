#pragma once

#include "data/LevelFileData.h"

class Game;

// Builds the playfield of a level once, before its first game: loads the level's sheet and
// reads its file, takes its hazards (through the game's setLevelExtras, which the modes
// extend), loads its extra sheets, hands the traffic controller its friendly and low-fuel
// data, and adds to the game layer in drawing order the background, the scenery, the
// airports, the drawing layers, the in-game interface and the weather.
//
// Design units, y up. What it builds goes into its Game's lists and layer members (the
// layer retains the children); the level's data files are the app's own, so a missing frame
// or a drawing that cannot be made is a fatal data error. Owned by its Game; main thread only.
class LevelBuilder {
public:
    explicit LevelBuilder(Game& owner) : game(owner) {}
    LevelBuilder(const LevelBuilder&) = delete;
    LevelBuilder& operator=(const LevelBuilder&) = delete;

    void createLevel();
    // The traffic's models and runways, each in the definitions and the level: a fatal data
    // error naming the traffic file otherwise.
    void checkTrafficReferences(const LevelFileData& level) const;
    // The base game's hazards of the level: night, weather, low fuel, friendly traffic,
    // clouds, tornadoes and wind.
    void setLevelExtras(const LevelFileData& level);
    void loadLevelExtraSpriteSheets(const LevelFileData& level);
    void addGameObj(const LevelObjectData& entry);
    void addAirport(const AirportData& entry);

private:
    Game& game;
};
