#pragma once

#include <functional>
#include <string>

namespace engine {

// One line for the person at the terminal about something the program works around (a
// missing frame, a refused link, no sound output): printf-style, one line each, on
// stderr unless a sink is set. Results a user asked for (--help, summaries) are not
// diagnostics and go to stdout with printf.

// "PROGRAM: message\n", PROGRAM being the program name the app gave (no prefix when it
// gave none). The format carries no trailing newline.
void diagnostic(const char* format, ...) __attribute__((format(printf, 1, 2)));

// "TAG: message\n", for a part that names itself instead of the program ("audio").
void taggedDiagnostic(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

// "PROGRAM: ", or "" when the app gave no program name: for a line built elsewhere
// before it is written (a fatal data error, a launcher error).
std::string diagnosticPrefix();

// Writes a finished line (without its newline) where diagnostics go, unchanged.
void writeDiagnosticLine(const std::string& line);

// Where the lines go instead of stderr: each arrives without its newline. An empty sink
// restores stderr. Returns the sink it replaces, so a test can put it back.
using DiagnosticSink = std::function<void(const std::string& line)>;
DiagnosticSink setDiagnosticSink(DiagnosticSink sink);

} // namespace engine
