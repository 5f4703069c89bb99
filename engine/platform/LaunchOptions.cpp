/*
 * Looks up game options by exact name, dashes included, scanning the list from the front.
 */
#include "engine/platform/LaunchOptions.h"

namespace engine {

bool LaunchOptions::has(const std::string& name) const
{
    for (const auto& [n, v] : gameOptions)
        if (n == name) return true;
    return false;
}

std::optional<std::string> LaunchOptions::value(const std::string& name) const
{
    std::optional<std::string> found;
    // Runs to the end without stopping, so a later duplicate replaces an earlier one.
    for (const auto& [n, v] : gameOptions)
        if (n == name) found = v;
    return found;
}

} // namespace engine
