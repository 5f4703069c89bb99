#include "engine/base/ProgramIdentity.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    // Window and audio tests never need a display or a sound card.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Every test program runs under the game's names, as the launcher sets them, so
    // messages, the asset variable and the preference folder read as the game's.
    engine::setProgramIdentity({.displayName = "Wexmoor",
                                .organisation = "Wexmoor",
                                .programName = "wexmoor",
                                .assetRootVariable = "WEXMOOR_ASSETS"});
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
