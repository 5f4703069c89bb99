/*
 * Checks the one-line report for broken game data and the exit that follows it. fatalDataError
 * ends the process, so those tests run it in a child process and match its stderr and exit status
 * 2, while formatDataError is compared directly. A handler, once set, receives the same line after
 * it was printed and before the exit.
 */
#include "engine/io/FatalError.h"

#include "support/ScopedProgramIdentity.h"

#include <gtest/gtest.h>

#include <cstdio>

using engine::fatalDataError;
using engine::formatDataError;
using engine::setFatalErrorHandler;

namespace {

class FatalErrorTest : public ::testing::Test {
protected:
    // The threadsafe style starts the test program anew for each death test instead of continuing
    // from a plain fork, which matters once other threads exist.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
    // The handler outlives a single test, so it is cleared after each one.
    void TearDown() override { setFatalErrorHandler(nullptr); }
};

} // namespace

TEST_F(FatalErrorTest, prints_file_key_and_reason_and_exits_with_status_2)
{
    EXPECT_EXIT(fatalDataError("levels/levels.xml", "Level", "missing entry"), ::testing::ExitedWithCode(2),
                "^wexmoor: data error in levels/levels\\.xml, key Level: missing entry\n$");
}

TEST_F(FatalErrorTest, leaves_the_key_out_when_there_is_none)
{
    EXPECT_EQ(formatDataError("a.xml", "", "file not found"), "wexmoor: data error in a.xml: file not found");
}

TEST_F(FatalErrorTest, keeps_the_message_on_one_line)
{
    // A newline, a carriage return and a tab each become one question mark, wherever they occur in
    // file, key or reason.
    EXPECT_EQ(formatDataError("a\nb.xml", "k\r", "bad\tvalue"),
              "wexmoor: data error in a?b.xml, key k?: bad?value");
}

TEST_F(FatalErrorTest, hands_the_line_to_the_handler_before_exiting)
{
    // The handler is set inside the lambda, which runs in the child, so the parent process never
    // has it installed.
    auto run = [] {
        setFatalErrorHandler(
            [](const std::string& line) { std::fprintf(stderr, "box: %s\n", line.c_str()); });
        fatalDataError("tutorial.xml", "pages", "not an array");
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(2),
                "wexmoor: data error in tutorial\\.xml, key pages: not an array\n"
                "box: wexmoor: data error in tutorial\\.xml, key pages: not an array\n");
}

TEST_F(FatalErrorTest, a_handler_that_fails_itself_still_ends_with_status_2)
{
    auto run = [] {
        // The handler raises a fatal error of its own. The nested call must print its line and
        // exit rather than enter the handler again, which would recurse without end.
        setFatalErrorHandler([](const std::string&) { fatalDataError("box", "", "no window"); });
        fatalDataError("credits.xml", "", "file not found");
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(2), "credits\\.xml: file not found\n.*box: no window\n$");
}

TEST_F(FatalErrorTest, the_line_starts_with_the_program_name_the_app_gave)
{
    wexmoor::test::ScopedProgramIdentity identity({.programName = "somegame"});
    EXPECT_EQ(formatDataError("a.xml", "k", "bad"), "somegame: data error in a.xml, key k: bad");
    EXPECT_EXIT(fatalDataError("a.xml", "", "bad"), ::testing::ExitedWithCode(2),
                "^somegame: data error in a\\.xml: bad\n$");
}
