#pragma once

// The kind of a playfield object, as the object definitions and the collision passes name
// it. The numbers are fixed: definition records and saved replays carry them as plain ints.
// 6 is not assigned.
enum GameObjType : int {
    OBJ_DECORATION = 1,
    OBJ_ALIEN_MOTHERSHIP = 2,
    OBJ_PLANE = 3,
    OBJ_HELICOPTER = 4,
    OBJ_AIRPORT = 5,
    OBJ_BULLET = 7,
    OBJ_ROCKET = 8,
    OBJ_LASER = 9,
    OBJ_MISSILE = 10,
    OBJ_NUKE = 11,
    OBJ_OBSTACLE = 12,
    OBJ_TORNADO = 13,
    OBJ_CLOUD = 14,
    OBJ_FOREST_FIRE = 15,
};
