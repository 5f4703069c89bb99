/*
 * Checks how diagnostic lines are built and where they go. A test sets the program identity for
 * its own scope and usually collects output in a DiagnosticLines object. The formatted message
 * gets the program name or a part's tag in front and is handed to the current sink, or to stderr
 * when there is none. Identity and sink are shared by the process, so tests have to put back what
 * they change.
 */
#include "engine/base/Diagnostics.h"
#include "engine/base/ProgramIdentity.h"

#include "support/ScopedProgramIdentity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::diagnostic;
using engine::taggedDiagnostic;
using wexmoor::test::DiagnosticLines;
using wexmoor::test::ScopedProgramIdentity;

namespace {

const engine::ProgramIdentity SOME_GAME = {.displayName = "Some Game",
                                           .organisation = "Some Studio",
                                           .programName = "somegame",
                                           .assetRootVariable = "SOMEGAME_ASSETS"};

} // namespace

TEST(DiagnosticsTest, a_line_starts_with_the_program_name_the_app_gave)
{
    ScopedProgramIdentity identity(SOME_GAME);
    DiagnosticLines sink;
    diagnostic("no sprite frame named '%s' is loaded", "plane.png");
    // Mixes %zu and %d, so arguments of different widths must reach the formatter unharmed.
    diagnostic("%zu vertices and %d indices", size_t(7), 9);
    EXPECT_EQ(sink.lines, (std::vector<std::string>{"somegame: no sprite frame named 'plane.png' is loaded",
                                                    "somegame: 7 vertices and 9 indices"}));
    EXPECT_EQ(engine::diagnosticPrefix(), "somegame: ");
}

TEST(DiagnosticsTest, a_tagged_line_names_its_part_instead_of_the_program)
{
    ScopedProgramIdentity identity(SOME_GAME);
    DiagnosticLines sink;
    taggedDiagnostic("audio", "cannot load effect %s: %s", "beep.ogg", "no such file");
    EXPECT_EQ(sink.lines, std::vector<std::string>{"audio: cannot load effect beep.ogg: no such file"});
}

TEST(DiagnosticsTest, without_a_program_name_lines_carry_no_prefix)
{
    ScopedProgramIdentity identity({});
    DiagnosticLines sink;
    diagnostic("nothing to say about %s", "it");
    EXPECT_EQ(sink.lines, std::vector<std::string>{"nothing to say about it"});
    EXPECT_EQ(engine::diagnosticPrefix(), "");
}

TEST(DiagnosticsTest, a_long_message_is_written_whole_and_literal_percent_signs_survive)
{
    ScopedProgramIdentity identity(SOME_GAME);
    DiagnosticLines sink;
    // Long enough to overrun a formatting buffer of ordinary fixed size; the full text must come
    // through, not a cut one.
    const std::string path(5000, 'x');
    diagnostic("cannot open %s (100%% full)", path.c_str());
    ASSERT_EQ(sink.lines.size(), 1u);
    EXPECT_EQ(sink.lines[0], "somegame: cannot open " + path + " (100% full)");
}

TEST(DiagnosticsTest, lines_go_to_stderr_with_a_newline_when_no_sink_is_set)
{
    // No DiagnosticLines here, so the output takes the default way. The sink gets lines without a
    // newline; on stderr each one is ended with it.
    ScopedProgramIdentity identity(SOME_GAME);
    ::testing::internal::CaptureStderr();
    diagnostic("headless, not opening %s", "https://example.org");
    engine::writeDiagnosticLine("a finished line");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "somegame: headless, not opening https://example.org\na finished line\n");
}

TEST(DiagnosticsTest, setting_a_sink_hands_back_the_one_it_replaces)
{
    std::vector<std::string> outer;
    // The new sink refers to the local vector outer, so the old one has to be set again before
    // this test returns.
    engine::DiagnosticSink before =
        engine::setDiagnosticSink([&](const std::string& l) { outer.push_back(l); });
    {
        // Replaces the outer sink until the end of this block, then hands it back: outer receives
        // the later line but not this one.
        DiagnosticLines inner;
        engine::writeDiagnosticLine("inner");
        EXPECT_EQ(inner.lines, std::vector<std::string>{"inner"});
    }
    engine::writeDiagnosticLine("outer");
    engine::setDiagnosticSink(std::move(before));
    EXPECT_EQ(outer, std::vector<std::string>{"outer"});
}
