/*
 * Keeps one process-wide identity, empty until set; references already handed out see a later
 * replacement, since it is assigned in place.
 */
#include "engine/base/ProgramIdentity.h"

#include <utility>

namespace engine {

namespace {

ProgramIdentity& identitySlot()
{
    static ProgramIdentity identity;
    return identity;
}

} // namespace

void setProgramIdentity(ProgramIdentity identity)
{
    identitySlot() = std::move(identity);
}

const ProgramIdentity& programIdentity()
{
    return identitySlot();
}

} // namespace engine
