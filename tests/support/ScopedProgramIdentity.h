#pragma once

#include "engine/base/Diagnostics.h"
#include "engine/base/ProgramIdentity.h"

#include <string>
#include <utility>
#include <vector>

namespace wexmoor::test {

// Runs a test under another program's names, and puts the ones before back after it.
class ScopedProgramIdentity {
public:
    explicit ScopedProgramIdentity(engine::ProgramIdentity identity) : saved_(engine::programIdentity())
    {
        engine::setProgramIdentity(std::move(identity));
    }
    ~ScopedProgramIdentity() { engine::setProgramIdentity(saved_); }
    ScopedProgramIdentity(const ScopedProgramIdentity&) = delete;
    ScopedProgramIdentity& operator=(const ScopedProgramIdentity&) = delete;

private:
    engine::ProgramIdentity saved_;
};

// Collects the diagnostic lines written while it lives, instead of stderr.
class DiagnosticLines {
public:
    DiagnosticLines()
        : saved_(engine::setDiagnosticSink([this](const std::string& line) { lines.push_back(line); }))
    {
    }
    ~DiagnosticLines() { engine::setDiagnosticSink(std::move(saved_)); }
    DiagnosticLines(const DiagnosticLines&) = delete;
    DiagnosticLines& operator=(const DiagnosticLines&) = delete;

    std::vector<std::string> lines;

private:
    engine::DiagnosticSink saved_;
};

} // namespace wexmoor::test
