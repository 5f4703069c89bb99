/*
 * Hands out the running Playfield as its IncomingTraffic base; null stays null.
 */
#include "objects/IncomingTraffic.h"

#include "objects/Playfield.h"

IncomingTraffic* IncomingTraffic::running()
{
    return Playfield::running();
}
