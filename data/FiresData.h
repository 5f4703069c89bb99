#pragma once

#include "data/CirclePlacement.h"
#include "data/NumberRange.h"

#include <string>
#include <vector>

namespace engine {
class Files;
}

// The forest fires of a fire-fighting level ("levels/" + folder + "/fires.xml"):
// "maxFires" (int) at the top level, the most fires burning or fading at once; in the
// dictionary "fire" the outbreak time "incomingTime" ("time,delta" in seconds: each
// outbreak comes time ± up to delta after the last) and "incomingPositions", the circles
// fires break out in (texts of CirclePlacementData, walked from the last to the first; an
// empty list lets them break out anywhere in the middle of the screen). Every key is
// required; a count or a time outside its range, a time with fewer than two numbers and a
// malformed circle are fatal data errors naming the file and the key.
struct FiresData {
    static constexpr NumberRange MAX_FIRES{0, 100};
    // An outbreak at least every hour; a spread wider than the time would bring fires
    // before the last one (at once, the timer being already run out).
    static constexpr NumberRange INCOMING_TIME{0.1, 3600};
    static constexpr std::size_t MAX_POSITIONS = 1000;

    std::string file;
    int maxFires = 0;
    float incomingTime = 0;
    float incomingTimeDelta = 0;
    std::vector<CirclePlacementData> incomingPositions; // reverse file order

    static std::string fileOf(const std::string& folder) { return "levels/" + folder + "/fires.xml"; }
    static FiresData read(const engine::Files& files, const std::string& folder);
};
