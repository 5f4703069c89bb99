#pragma once

// The side a playfield object belongs to. The numbers are fixed: the traffic files and the
// statistics carry them as plain ints.
enum Player : int {
    USER = 0,     // the player's own aircraft: selectable, kept on screen, warned
    FRIENDLY = 1, // friendly traffic: raises warnings, flies off the screen
    ENEMY = 2,    // the other side in combat
};
