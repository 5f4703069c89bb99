#pragma once

// The names of the game's sound effects, each the file "sounds/<name>.ogg" of a density folder
// (built from its recipe in assets/sounds/). Code hands these to AppSound instead of
// spelling a name, so the data checker and the content test can take the whole list from here.
namespace Sound {

inline constexpr const char* BTN_PRESS = "btn-press";
inline constexpr const char* PLANE_SELECTED = "plane-selected";
inline constexpr const char* RUNWAY_SELECTED = "runway-selected";
inline constexpr const char* PLANE_LANDED = "plane-landed";
inline constexpr const char* PLANE_CRASH = "plane-crash";
// Rate-limited: played through AppSound's warning and weapon channels.
inline constexpr const char* COLLISION_WARNING = "collision-warning";
inline constexpr const char* MACHINE_GUN = "machine-gun";
inline constexpr const char* ROCKET = "rocket";
inline constexpr const char* LASER = "laser";
// A missile or a nuke leaving its launcher.
inline constexpr const char* MISSILE_LAUNCH = "missile-launch";
// An enemy aircraft going down plays one of the first two at random; the third is the
// heavier blast of a nuke or a mothership.
inline constexpr const char* EXPLOSION_1 = "explosion.001";
inline constexpr const char* EXPLOSION_2 = "explosion.002";
inline constexpr const char* EXPLOSION_3 = "explosion.003";
// Loops while a level's rain falls.
inline constexpr const char* HEAVY_RAIN_LOOP = "heavy-rain-loop";

// Every effect above, in the order the content lists them.
inline constexpr const char* ALL[] = {BTN_PRESS,      PLANE_SELECTED,    RUNWAY_SELECTED, PLANE_LANDED,
                                      PLANE_CRASH,    COLLISION_WARNING, EXPLOSION_1,     EXPLOSION_2,
                                      EXPLOSION_3,    MACHINE_GUN,       ROCKET,          LASER,
                                      MISSILE_LAUNCH, HEAVY_RAIN_LOOP};

} // namespace Sound
