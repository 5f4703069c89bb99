/*
 * Formats printf-style messages and hands each finished line to one process-wide sink, or to
 * stderr with a newline while that sink is empty. Both variadic functions go through formatted()
 * and then writeDiagnosticLine(); only the prefix differs.
 */
#include "engine/base/Diagnostics.h"

#include "engine/base/ProgramIdentity.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

namespace engine {

namespace {

// A local static is built on first use, so a diagnostic sent during another file's static
// initialisation still finds a valid slot.
DiagnosticSink& sinkSlot()
{
    static DiagnosticSink sink;
    return sink;
}

std::string formatted(const char* format, va_list args)
{
    // The measuring pass uses up its va_list, so it works on a copy and leaves args for the
    // writing pass.
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0) return "";
    // One extra character holds vsnprintf's terminating NUL; the resize below drops it.
    std::string text(size_t(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(size_t(length));
    return text;
}

} // namespace

void diagnostic(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string message = formatted(format, args);
    va_end(args);
    writeDiagnosticLine(diagnosticPrefix() + message);
}

void taggedDiagnostic(const char* tag, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string message = formatted(format, args);
    va_end(args);
    writeDiagnosticLine(std::string(tag) + ": " + message);
}

std::string diagnosticPrefix()
{
    const std::string& name = programIdentity().programName;
    return name.empty() ? std::string() : name + ": ";
}

void writeDiagnosticLine(const std::string& line)
{
    if (const DiagnosticSink& sink = sinkSlot()) {
        sink(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

DiagnosticSink setDiagnosticSink(DiagnosticSink sink)
{
    return std::exchange(sinkSlot(), std::move(sink));
}

} // namespace engine
