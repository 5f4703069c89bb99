#pragma once

#include <string>

namespace engine {

// Who the running program is, as the engine shows and files it. The engine names no
// product of its own: the app sets this once at start-up, before it parses the command
// line or opens anything, and every title, preference folder, environment variable and
// message prefix of the engine comes from it.
//
// Until the app sets one every part is empty: diagnostics then carry no prefix, windows
// no title, there is no preference folder (the store stays in memory) and no asset
// variable is read.
struct ProgramIdentity {
    // Window and message-box titles, and the application part of the preference folder.
    std::string displayName{};
    // The organisation part of the preference folder (SDL_GetPrefPath's first argument).
    std::string organisation{};
    // The command name: "usage: NAME", and "NAME: " before every diagnostic line.
    std::string programName{};
    // The environment variable that, when set, names the asset root.
    std::string assetRootVariable{};
};

// Replaces the identity; the parts are read at the moment they are used, so set it
// before anything else runs.
void setProgramIdentity(ProgramIdentity identity);
const ProgramIdentity& programIdentity();

} // namespace engine
