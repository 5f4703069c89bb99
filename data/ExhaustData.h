#pragma once

#include "engine/base/Math.h"

#include <string>
#include <vector>

// One engine exhaust emitter: where the flame starts relative to the aircraft's origin
// (design units, the aircraft's own frame) and the name of the exhaust kind it shows. Read
// from the definition text "x,y,name".
struct ExhaustData {
    engine::Vec2 position;
    std::string name;

    // From the three comma-separated fields of the text; blanks around the name are not
    // part of it.
    static ExhaustData fromFields(const std::vector<std::string>& fields);
};
