/*
 * Checks that a ReplayLog survives being written as text and read back, and that text which breaks
 * the format is refused with the number of the offending line. One log with many kinds of records
 * feeds the tests of run merging, of the text round trip and of the file round trip, while a table
 * of broken texts covers the refusals. Failures come back as an empty or false result plus a
 * message in the caller's string. The first word of the text follows the program identity in
 * force, so writing and reading must happen under the same one.
 */
#include "engine/platform/ReplayLog.h"

#include "support/ScopedProgramIdentity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

using engine::KeyCode;
using engine::PlatformEvent;
using engine::ReplayLog;
using engine::Vec2;
using Kind = PlatformEvent::Kind;

namespace fs = std::filesystem;

namespace {

// One of everything a file can hold.
ReplayLog everything()
{
    ReplayLog log;
    // Values that strain the text form: the largest 64-bit seed, a key with spaces and a percent
    // sign, a value with a line break, and letters outside ASCII. Each has to fit into a line of
    // words parted by single spaces.
    log.info = {{"seed", "18446744073709551615"},
                {"level", "1"},
                {"store:odd key %", "s:two words\nand a line"},
                {"store:ünïcode", "d:0.1"}};
    // Two quiet frames of equal length, which fold into one run. A sixtieth has no exact binary
    // form, so any rounding in the text would show after reading back.
    log.addFrame(1.0 / 60, {});
    log.addFrame(1.0 / 60, {});
    // Frame 3 starts a new run, as its time differs from that of the frames before. The
    // coordinates mix a fraction, a negative number and a large value, to test how floats are
    // written.
    log.addFrame(0.016,
                 {ReplayLog::Item::ofEvent(PlatformEvent::touch(Kind::TOUCH_BEGAN, 1, Vec2(480.25f, 0.1f))),
                  ReplayLog::Item::ofEvent(PlatformEvent::touch(Kind::TOUCH_MOVED, 1, Vec2(-3, 1e5f))),
                  ReplayLog::Item::ofEvent(PlatformEvent::touch(Kind::TOUCH_ENDED, 1, Vec2(1, 2))),
                  ReplayLog::Item::ofEvent(PlatformEvent::touch(Kind::TOUCH_CANCELLED, 7, Vec2(3, 4)))});
    log.addFrame(0.016, {});
    // The order of items within a frame counts: one clock value lies between the two lifecycle
    // events and the other, 42 higher, follows them.
    log.addFrame(0.5,
                 {ReplayLog::Item::ofEvent(PlatformEvent::keyEvent(Kind::KEY_PRESSED, KeyCode::KEY_BACK)),
                  ReplayLog::Item::ofEvent(PlatformEvent::keyEvent(Kind::KEY_RELEASED, KeyCode::KEY_OTHER)),
                  ReplayLog::Item::ofEvent(PlatformEvent::lifecycle(Kind::ENTER_BACKGROUND)),
                  ReplayLog::Item::ofClock(1767225600),
                  ReplayLog::Item::ofEvent(PlatformEvent::lifecycle(Kind::ENTER_FOREGROUND)),
                  ReplayLog::Item::ofClock(1767225642)});
    // These items stand outside the frames, so the frame count stays 5.
    log.after = {ReplayLog::Item::ofEvent(PlatformEvent::touch(Kind::TOUCH_ENDED, 2, Vec2(5, 6)))};
    log.result = {{"landed", "7"}, {"crashed", "yes"}};
    return log;
}

const std::string GOOD_HEAD = "wexmoor-replay 1\ninfo seed 3\n";

} // namespace

TEST(ReplayLogTest, frames_of_one_time_without_input_share_a_run)
{
    ReplayLog log = everything();
    // Five frames give three runs. Numbering starts at 1, and each run begins where the last one
    // ended: 1 + 2 = 3, then 3 + 2 = 5.
    ASSERT_EQ(log.runs.size(), 3u);
    EXPECT_EQ(log.runs[0].first, 1u);
    EXPECT_EQ(log.runs[0].count, 2u);
    EXPECT_EQ(log.runs[1].first, 3u);
    EXPECT_EQ(log.runs[1].count, 2u); // the frame with the touches and the quiet one after it
    EXPECT_EQ(log.runs[2].first, 5u);
    EXPECT_EQ(log.frameCount(), 5u);
}

TEST(ReplayLogTest, text_round_trip_keeps_every_bit)
{
    ReplayLog log = everything();
    std::string error;
    std::optional<ReplayLog> back = ReplayLog::fromText(log.toText(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, log);
    // If too few digits were written, a neighbouring double would come back, which a compare with
    // a tolerance would let through.
    EXPECT_EQ(back->runs[0].elapsed, 1.0 / 60); // exact compare, no epsilon
    // Writing the copy again must give the same text, so loading and saving a log does not alter
    // it.
    EXPECT_EQ(back->toText(), log.toText());
}

TEST(ReplayLogTest, an_empty_session_is_a_file_too)
{
    // Nothing is filled in, yet the text cannot be empty: fromText refuses an empty string, as the
    // table below shows.
    ReplayLog log;
    std::string error;
    std::optional<ReplayLog> back = ReplayLog::fromText(log.toText(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->frameCount(), 0u);
}

// A session that starts on a store keeping a long game to resume carries that value as one
// launch fact of a few hundred kilobytes, newlines and all.
TEST(ReplayLogTest, a_launch_fact_of_a_stored_long_game_reads_back)
{
    ReplayLog log;
    std::string kept;
    // Each pass adds 27 bytes, so the loop stops after 14815 passes at 400005 bytes. The line
    // breaks have to be encoded to keep the fact on one line, and the limit on line length must
    // leave room for the result.
    while (kept.size() < 400000)
        kept += "touch 123 m 1 456.25 789.5\n";
    ReplayLog::set(log.info, "store:resumeGame", "s:" + kept);
    log.addFrame(0.5, {});
    std::string error;
    std::optional<ReplayLog> back = ReplayLog::fromText(log.toText(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(ReplayLog::find(back->info, "store:resumeGame"), "s:" + kept);
}

TEST(ReplayLogTest, file_round_trip_and_a_failed_save_leaves_nothing)
{
    // The process id keeps test runs at the same time out of each other's folder, which matters
    // for the count of files below.
    const fs::path dir = fs::temp_directory_path() / ("wexmoor-replaylog-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "game.replay").string();
    std::string error;
    ASSERT_TRUE(everything().save(path, error)) << error;
    std::optional<ReplayLog> back = ReplayLog::load(path, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, everything());

    // Saving does not create missing folders: it fails and names the path.
    EXPECT_FALSE(everything().save((dir / "no-such-folder" / "x.replay").string(), error));
    EXPECT_NE(error.find("no-such-folder"), std::string::npos) << error;
    // Only game.replay may be here. A second entry would mean that the failed save had left a
    // partial or temporary file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

    EXPECT_FALSE(ReplayLog::load((dir / "missing.replay").string(), error));
    EXPECT_NE(error.find("missing.replay: cannot read"), std::string::npos) << error;
    // The path exists but is a folder, and the message must say so.
    EXPECT_FALSE(ReplayLog::load(dir.string(), error));
    EXPECT_NE(error.find("folder"), std::string::npos) << error;
    fs::remove_all(dir);
}

TEST(ReplayLogTest, refuses_files_that_do_not_fit_and_says_where)
{
    // The first field names the row in a failure, and the last is the start of the expected
    // message, line number included.
    struct Case {
        const char* what;
        std::string text;
        const char* error;
    };
    // Closes a text of one frame. Rows with another total write their own end line, and in rows
    // refused earlier this one is not reached.
    const std::string end = "end 1\n";
    const Case cases[] = {
        {"empty", "", "line 0: empty"},
        {"other magic", "wexmoor-save 1\nend 0\n", "line 1: not a replay file"},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0", 11), "line 1: not a replay file"},
        {"garbage without a line end",
         "\x7f"
         "ELF\x02\x01",
         "line 1: not a replay file"},
        {"newer version", "wexmoor-replay 2\nend 0\n",
         "line 1: replay format version '2'; this build reads version 1"},
        {"no end line", GOOD_HEAD + "frame 1 0.5\n", "line 3: truncated: the end line is missing"},
        {"cut in a line", GOOD_HEAD + "frame 1 0.5\nend 1", "line 4: truncated (no end of line)"},
        {"end counts wrong", GOOD_HEAD + "frames 1 3 0.5\nend 2\n",
         "line 4: the end line counts 2 frames, the file holds 3"},
        {"after the end", GOOD_HEAD + "frame 1 0.5\n" + end + "frame 2 0.5\n",
         "line 5: text after the end line"},
        {"frame out of order", GOOD_HEAD + "frame 1 0.5\nframe 1 0.5\nend 2\n",
         "line 4: frame 1 out of order: frame 2 comes next"},
        {"frame skipped", GOOD_HEAD + "frame 2 0.5\nend 2\n",
         "line 3: frame 2 out of order: frame 1 comes next"},
        {"run of none", GOOD_HEAD + "frames 1 0 0.5\nend 0\n", "line 3: a frames line wants"},
        {"endless", GOOD_HEAD + "frames 1 18446744073709551615 0.5\nend 18446744073709551615\n",
         "line 3: more than 1000000000 frames"},
        {"event before a frame", GOOD_HEAD + "touch-began 1 2 3\n" + end,
         "line 3: 'touch-began' before the first frame"},
        {"info after a frame", GOOD_HEAD + "frame 1 0.5\ninfo level 1\n" + end,
         "line 4: an info line after the first frame"},
        {"info twice", GOOD_HEAD + "info seed 4\n" + end, "line 3: 'info seed' is given twice"},
        {"bad encoding", "wexmoor-replay 1\ninfo seed %4\nend 0\n",
         "line 2: a 'info' line wants a key and a value"},
        {"negative time", GOOD_HEAD + "frame 1 -0.5\n" + end,
         "line 3: frame time '-0.5' is not a number of seconds"},
        {"time not a number", GOOD_HEAD + "frame 1 nan\n" + end, "line 3: frame time 'nan'"},
        {"time too long", GOOD_HEAD + "frame 1 61\n" + end, "line 3: frame time '61'"},
        {"touch without place", GOOD_HEAD + "frame 1 0.5\ntouch-moved 1 2\n" + end,
         "line 4: a touch-moved line wants"},
        {"touch far away", GOOD_HEAD + "frame 1 0.5\ntouch-moved 1 2 1e9\n" + end,
         "line 4: a touch-moved line wants"},
        {"unknown key", GOOD_HEAD + "frame 1 0.5\nkey-pressed 999\n" + end,
         "line 4: a key-pressed line wants a key code"},
        {"lifecycle with a value", GOOD_HEAD + "frame 1 0.5\nbackground 1\n" + end,
         "line 4: a background line has nothing"},
        {"clock before 1970", GOOD_HEAD + "frame 1 0.5\nclock -5\n" + end, "line 4: a clock line wants"},
        {"unknown record", GOOD_HEAD + "frame 1 0.5\nwarp 9\n" + end, "line 4: unknown record 'warp'"},
        {"two spaces", GOOD_HEAD + "frame 1 0.5\ntouch-began  1 2 3\n" + end,
         "line 4: words are separated by exactly one space"},
        {"control byte", GOOD_HEAD + "frame 1 0.5\nclock 1\t\n" + end,
         "line 4: a byte that is not printable text"},
        {"frame after results", GOOD_HEAD + "frame 1 0.5\nresult landed 1\nframe 2 0.5\nend 2\n",
         "line 5: a frame line after the 'result' lines"},
        {"event after results", GOOD_HEAD + "frame 1 0.5\nresult landed 1\nclock 5\n" + end,
         "line 5: 'clock' after the result lines"},
        {"long line",
         GOOD_HEAD + "frame 1 0.5\nclock " + std::string(ReplayLog::MAX_LINE_BYTES, '1') + "\n" + end,
         "line 4: longer than "},
    };
    for (const Case& c : cases) {
        // A new string for each row, so a message from the row before cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(ReplayLog::fromText(c.text, error)) << c.what;
        // Only the start is compared, which lets the long line row leave out the limit itself.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.what << ": " << error;
    }
}

TEST(ReplayLogTest, loading_names_the_file_in_the_error)
{
    const fs::path path = fs::temp_directory_path() / ("wexmoor-replaylog-bad-" + std::to_string(getpid()));
    // The unnamed stream is closed at the end of this statement, so the text is on file before
    // load reads it.
    std::ofstream(path) << "wexmoor-replay 1\nframe 1 0.5\n";
    std::string error;
    EXPECT_FALSE(ReplayLog::load(path.string(), error));
    EXPECT_EQ(error, path.string() + ": line 2: truncated: the end line is missing");
    fs::remove(path);
}

TEST(ReplayLogTest, the_first_word_names_the_program_so_another_programs_recording_is_refused)
{
    ReplayLog log;
    // Declared outside the inner block, because the text has to outlive the identity it was
    // written under.
    std::string text;
    {
        wexmoor::test::ScopedProgramIdentity identity({.programName = "somegame"});
        text = log.toText();
        EXPECT_EQ(text.rfind("somegame-replay 1\n", 0), 0u) << text;
        std::string error;
        // Under the same identity the text is accepted, so the refusal further down comes from the
        // name alone.
        EXPECT_TRUE(ReplayLog::fromText(text, error)) << error;
    }
    std::string error;
    // The inner block has ended and the earlier program name is back, so the very text accepted a
    // moment ago now fails on its first word.
    EXPECT_FALSE(ReplayLog::fromText(text, error));
    EXPECT_EQ(error.rfind("line 1: not a replay file", 0), 0u) << error;
}
