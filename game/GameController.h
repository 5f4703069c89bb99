#pragma once

// The incoming traffic controller: when the next aircraft enters, which model, from where,
// for which runway. What is here so far are the records it hands to the playing scene and
// the aircraft; the scheduling itself joins this class when the traffic is built.
class GameController {
public:
    // Passed with each of the player's aircraft.
    struct IncomingExtras {
        bool lowOnFuel = false; // the aircraft enters low on fuel
        int fuel = 0;           // whole seconds of fuel of a low-fuel aircraft
    };
};
