#pragma once

#include "game/Level.h"

#include <string>

// An entry of the level selection. What is here so far is the record of one level that the
// selection hands to the playing scene; the icon itself joins this class with the level
// selection.
class LevelSelectionIcon {
public:
    // One level of the catalogue "levels/levels.xml". The playing scene keeps a copy; the
    // traffic controller and the score read it.
    struct Data {
        Level level = 0;     // the level's kind, from levelNumber
        int levelNumber = 0; // the entry's "id": key of the level's record and statistics
        int difficulty = 0;  // stars shown
        std::string name;    // the entry's "name"
        std::string folder;  // folder under "levels/" with the level's files
        bool active = false; // false: the level cannot be played yet
    };
};
