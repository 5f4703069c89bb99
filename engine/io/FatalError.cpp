/*
 * Reports broken app data in one of two ways, chosen by how many CatchDataErrors objects are
 * alive. With at least one, fatalDataError throws the formatted line as a DataError; with none, it
 * prints the line, calls the installed handler and ends the process.
 */
#include "engine/io/FatalError.h"

#include "engine/base/Diagnostics.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

FatalErrorHandler& handlerSlot()
{
    static FatalErrorHandler handler;
    return handler;
}

// A count and not a flag, so the end of an inner CatchDataErrors leaves an outer one in force.
int& catchDepth()
{
    static int depth = 0;
    return depth;
}

std::string oneLine(const std::string& s)
{
    std::string out = s;
    for (char& c : out) {
        // Without the cast, UTF-8 bytes would be negative where char is signed and would turn into
        // '?'.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    return out;
}

} // namespace

void setFatalErrorHandler(FatalErrorHandler handler)
{
    handlerSlot() = std::move(handler);
}

std::string formatDataError(const std::string& file, const std::string& key, const std::string& reason)
{
    std::string line = diagnosticPrefix() + "data error in " + oneLine(file);
    if (!key.empty()) line += ", key " + oneLine(key);
    line += ": " + oneLine(reason);
    return line;
}

void fatalDataError(const std::string& file, const std::string& key, const std::string& reason)
{
    static bool failing = false;
    const std::string line = formatDataError(file, key, reason);
    if (catchDepth() > 0) throw DataError{file, key, reason, line};
    // Done by hand because _Exit need not flush stdio buffers.
    std::fflush(stdout);
    writeDiagnosticLine(line);
    std::fflush(stderr);
    if (!failing) {
        failing = true;
        // Moved out first: a handler that fails fatally lands here again and must not
        // run a second time.
        FatalErrorHandler handler = std::move(handlerSlot());
        if (handler) handler(line);
    }
    std::_Exit(2);
}

CatchDataErrors::CatchDataErrors()
{
    ++catchDepth();
}

CatchDataErrors::~CatchDataErrors()
{
    --catchDepth();
}

bool CatchDataErrors::active()
{
    return catchDepth() > 0;
}

} // namespace engine
