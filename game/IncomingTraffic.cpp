/*
 * Turns AppData's current Game pointer into its IncomingTraffic base, which needs Game's full
 * definition.
 */
#include "game/IncomingTraffic.h"

#include "app/AppData.h"
#include "game/Game.h"

IncomingTraffic* IncomingTraffic::running()
{
    return AppData::getInstance()->currentGame;
}
