/*
 * Switches the node's per-frame update on and off, and detaches it.
 */
#include "objects/GameIndicator.h"

void GameIndicator::play()
{
    scheduleUpdate();
}

void GameIndicator::pause()
{
    unscheduleUpdate();
}

void GameIndicator::stop()
{
    pause();
    removeFromParent();
}
