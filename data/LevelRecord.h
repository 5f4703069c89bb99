#pragma once

#include "data/Level.h"

#include <string>

// One level of the catalogue "levels/levels.xml": what the level selection shows of it and
// what the playing scene is built from. The level selection calls it LevelSelectionIcon::Data;
// the playing scene keeps a copy, the traffic controller and the score read it.
struct LevelRecord {
    Level level = 0;     // the level's kind, from levelNumber
    int levelNumber = 0; // the entry's "id": key of the level's record and statistics
    int difficulty = 0;  // stars shown
    std::string name;    // the entry's "name"
    std::string folder;  // folder under "levels/" with the level's files
    bool active = false; // false: the level cannot be played yet
};
