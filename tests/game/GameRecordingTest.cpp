// The text of a recorded game: written and read back exactly (reals too), and refused on the
// first line that does not fit, with that line's number and what is wrong; written in pieces
// one after another, it reads as the whole, and a piece of another game is told apart.

#include "game/GameRecording.h"
#include "engine/base/ProgramIdentity.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Builds a recording with the optional parts (daily date, weather, result) and the lists (exits,
// particles, touches) all filled, so that its text has a line of each kind the tests below look
// up, replace or cut away.
GameRecording sample()
{
    GameRecording r;
    r.program = "1.2";
    r.content = "00ff00ff00ff00ff";
    r.levelNumber = 8;
    r.view = engine::Size(1136, 640);
    r.daily = "2027-01-02";
    r.start.words[0] = 1;
    // The largest 32-bit value: a reader that took the words as signed numbers would lose it.
    r.start.words[1] = 4294967295u;
    r.start.words[2] = 3;
    r.start.words[3] = 4;
    r.start.seed = 99;
    r.traffic.lowOnFuelCountdown = 3;
    r.traffic.invalidPositions.push_back({LEFT, 0.1f, 42});
    engine::ParticleSystem::RunState weather;
    // A third, like the 0.1f above, has no exact binary form, so it comes back equal only if the
    // text carries enough digits.
    weather.elapsed = 1.0f / 3;
    weather.emitCounter = 0.25f;
    engine::ParticleSystem::Particle particle;
    particle.pos = engine::Vec2(1.5f, -2.25f);
    particle.timeToLive = 0.1f;
    weather.particles.push_back(particle);
    r.weather = weather;
    r.batches.add(0, TouchLog::Phase::BEGAN, {{1, engine::Vec2(10.1f, 20.2f)}});
    // Two batches share step 5, so the reader must accept equal steps and keep the moved batch
    // before the ended one.
    r.batches.add(5, TouchLog::Phase::MOVED, {{1, engine::Vec2(11, 21)}, {2, engine::Vec2(3, 4)}});
    r.batches.add(5, TouchLog::Phase::ENDED, {{1, engine::Vec2(12, 22)}});
    // The steps may not lie below the last touch (step 5) nor below the crash step of the result
    // (60): the refusal test breaks each of these limits in turn.
    r.steps = 60;
    r.result = GameRecording::Result{60, 4, 2, 1};
    return r;
}

// Compares by the written text, so a field that the text left out would go unnoticed here. The
// round-trip test therefore also checks some fields directly.
bool same(const GameRecording& a, const GameRecording& b)
{
    return a.toText() == b.toText();
}

} // namespace

class GameRecordingTest : public ::testing::Test {
protected:
    // The program's name opens the first line of the text ("wexmoor-game"), so it is fixed here
    // for the lines the tests search for. The identity is shared by the whole process, hence the
    // copy that TearDown puts back.
    void SetUp() override
    {
        kept = engine::programIdentity();
        engine::ProgramIdentity identity = kept;
        identity.programName = "wexmoor";
        engine::setProgramIdentity(identity);
    }
    void TearDown() override { engine::setProgramIdentity(kept); }
    engine::ProgramIdentity kept;
};

TEST_F(GameRecordingTest, reads_back_what_it_wrote_exactly)
{
    const GameRecording r = sample();
    std::string error;
    std::optional<GameRecording> back = GameRecording::fromText(r.toText(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_TRUE(same(*back, r));
    EXPECT_EQ(back->start, r.start);
    // Batch 1 is the move at step 5 and its second finger is the one at (3, 4), so this checks the
    // order of batches and of fingers as well as the number.
    EXPECT_EQ(back->batches.fingers(back->batches[1])[1].location.x, 3.0f);
    EXPECT_EQ(back->weather->elapsed, 1.0f / 3);
    EXPECT_EQ(back->traffic.invalidPositions[0].objectId, 42);
    EXPECT_EQ(back->result, r.result);
    EXPECT_EQ(back->view, r.view);
}

TEST_F(GameRecordingTest, a_game_without_rain_day_or_result_reads_back_too)
{
    GameRecording r = sample();
    r.weather.reset();
    r.daily.clear();
    r.result.reset();
    // The steps stay at 60: a game nobody touched is still a whole game.
    r.batches.clear();
    std::string error;
    std::optional<GameRecording> back = GameRecording::fromText(r.toText(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_TRUE(same(*back, r));
    EXPECT_FALSE(back->weather);
    EXPECT_FALSE(back->result);
}

TEST_F(GameRecordingTest, refuses_the_first_line_that_does_not_fit)
{
    const std::string good = sample().toText();
    std::vector<std::string> lines;
    // Cuts the text at its newlines. Each round starts just past the last newline, so a text
    // ending in one leaves no empty line at the end.
    for (size_t start = 0; start < good.size();) {
        size_t end = good.find('\n', start);
        lines.push_back(good.substr(start, end - start));
        start = end + 1;
    }
    // Index of the first line that starts with the word and a space, or the number of lines if
    // there is none. For "touch" that is the batch at step 0, the first of three.
    auto lineOf = [&](const std::string& word) {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind(word + " ", 0) == 0) return i;
        return lines.size();
    };
    struct Case {
        std::string word;        // the line replaced
        std::string replacement; // its new text
        std::string says;        // a part of the error
    };
    // Each case spoils one line and leaves the rest, the old digest included, so the refusal must
    // come at that line and not at the digest. "steps 1" fails because touches at step 5 were read
    // before it, and "result 61" because only 60 steps were played.
    const Case cases[] = {
        {"wexmoor-game", "other-game 1", "not a recorded game"},
        {"wexmoor-game", "wexmoor-game 3", "format version '3'"},
        {"level", "level 0", "from 1 to 999"},
        {"view", "view 0 640", "visible width"},
        {"daily", "daily 2027-13-01", "YYYY-MM-DD"},
        {"random", "random 1 2 3", "'random' line"},
        {"traffic", "traffic 3 99999999", "exit lines"},
        {"exit", "exit 7 0.1 42", "axis 0-3"},
        {"weather", "weather 2 0 0 1", "active (0 or 1)"},
        {"particle", "particle 1 2 3", "numbers comes here"},
        {"touch", "touch 1 x 1 2 3", "the phase"},
        {"touch", "touch 1 b 1 nan 3", "a finger"},
        {"touch", "touch 1 b 1 2e9 3", "a finger"},
        {"steps", "steps 1", "touches after the steps"},
        {"result", "result 61 1 1 1", "crash step"},
        {"result", "bogus 1", "unknown record 'bogus'"},
        {"result", "result  1 1 1 1", "exactly one space"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replacement);
        size_t at = lineOf(c.word);
        // Stops the test if the sample no longer writes such a line; otherwise the text would go
        // in unspoiled.
        ASSERT_LT(at, lines.size());
        std::string text;
        for (size_t i = 0; i < lines.size(); ++i)
            text += (i == at ? c.replacement : lines[i]) + "\n";
        std::string error;
        EXPECT_FALSE(GameRecording::fromText(text, error));
        EXPECT_EQ(error.rfind("line " + std::to_string(at + 1) + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST_F(GameRecordingTest, a_changed_or_cut_file_is_refused_at_its_digest_or_its_end)
{
    const std::string good = sample().toText();
    std::string changed = good;
    // Offset 13 is the second digit of "11", so the finger's x turns from 11 into 12. The line is
    // still well formed, and only the digest can tell.
    changed[changed.find("touch 5 m 1 11") + 13] = '2';
    std::string error;
    EXPECT_FALSE(GameRecording::fromText(changed, error));
    EXPECT_NE(error.find("the file was changed"), std::string::npos) << error;

    // Cut before the steps line: what remains is made of good lines, but the closing ones are
    // gone.
    std::string cut = good.substr(0, good.find("steps "));
    EXPECT_FALSE(GameRecording::fromText(cut, error));
    EXPECT_NE(error.find("truncated"), std::string::npos) << error;

    EXPECT_FALSE(GameRecording::fromText(good + "more\n", error));
    EXPECT_NE(error.find("after the digest"), std::string::npos) << error;

    EXPECT_FALSE(GameRecording::fromText("", error));
    EXPECT_NE(error.find("empty"), std::string::npos) << error;
}

// A game kept as it grows: the head and first touches, then the touches since, each piece
// closed by the steps so far and a digest that runs on from the piece before.
TEST_F(GameRecordingTest, pieces_written_one_after_another_read_as_the_whole_game)
{
    GameRecording r = sample();
    // A result ends the game, and no piece may follow it.
    r.result.reset();
    // The full log is copied before the clear, because both the first piece and the whole game are
    // filled from it.
    TouchLog all = r.batches;
    r.batches.clear();
    r.batches.add(0, TouchLog::Phase::BEGAN, all.fingers(all[0]));
    // Three steps lie between the touch at step 0, which goes into this piece, and those at step
    // 5, which go into the next.
    r.steps = 3;
    const std::string first = r.pieceText(true, 0, GameRecording::DIGEST_START);
    std::string error;
    ASSERT_TRUE(GameRecording::fromText(first, error)) << error;

    r.batches = all;
    r.steps = 60;
    const uint64_t afterFirst = GameRecording::digestAfter(GameRecording::DIGEST_START, first);
    // Without the head and from batch 1 on, so it holds the two batches of step 5. Its digest
    // starts from the one the first piece ended with.
    const std::string second = r.pieceText(false, 1, afterFirst);
    EXPECT_EQ(GameRecording::digestPast(afterFirst, second), GameRecording::digestAfter(afterFirst, second));
    std::optional<GameRecording> back = GameRecording::fromText(first + second, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->steps, 60u);
    EXPECT_EQ(back->toText(), r.toText());

    // A piece of another game (here: one that followed a piece of 61 steps) does not follow on.
    r.steps = 61;
    const std::string otherFirst = r.pieceText(true, 0, GameRecording::DIGEST_START);
    EXPECT_FALSE(GameRecording::digestPast(
        afterFirst,
        r.pieceText(false, 1, GameRecording::digestAfter(GameRecording::DIGEST_START, otherFirst))));
    // Back to 60 steps, so that the starting digest, one too high, is the only thing wrong with
    // the next piece.
    r.steps = 60;
    EXPECT_FALSE(GameRecording::fromText(first + r.pieceText(false, 1, afterFirst + 1), error));
    EXPECT_NE(error.find("the file was changed"), std::string::npos) << error;
}

TEST_F(GameRecordingTest, pieces_go_forward_and_end_with_the_result)
{
    GameRecording r = sample();
    r.result.reset();
    r.steps = 10;
    const std::string first = r.pieceText(true, 0, GameRecording::DIGEST_START);
    const uint64_t digest = GameRecording::digestAfter(GameRecording::DIGEST_START, first);
    struct Case {
        const char* what;
        std::string rest; // the lines of the next piece, before its digest
        std::string says;
    };
    const Case cases[] = {
        {"touches before the steps played", "touch 7 b 1 1 1\nsteps 12\n", "after 10 steps were played"},
        {"steps going down", "steps 9\n", "go down from 10 to 9"},
        {"rain after the touches", "weather 0 0 0 0\nsteps 12\n", "a second weather line"},
    };
    std::string error;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The digest is worked out over the spoiled lines and is therefore right, which leaves the
        // order of the records as the only ground for refusal.
        const uint64_t before = GameRecording::digestAfter(digest, c.rest);
        char line[40];
        // Sixteen hex digits with leading zeros, as the reader expects them. The cast matches the
        // format on platforms where uint64_t is another type.
        std::snprintf(line, sizeof line, "digest %016llx\n", static_cast<unsigned long long>(before));
        EXPECT_FALSE(GameRecording::fromText(first + c.rest + line, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }

    r.result = GameRecording::Result{10, 1, 0, 0};
    const std::string ended = r.pieceText(true, 0, GameRecording::DIGEST_START);
    r.result.reset();
    // Starting at the end of the log, this piece brings no touches. Its steps (10) do not go down
    // and its digest follows on, so only the result before it stands in the way.
    const std::string more =
        r.pieceText(false, r.batches.size(), GameRecording::digestAfter(GameRecording::DIGEST_START, ended));
    EXPECT_FALSE(GameRecording::fromText(ended + more, error));
    EXPECT_NE(error.find("result"), std::string::npos) << error;
}

// What an older build kept (version 1, one piece) is read still; it knew no second piece.
TEST_F(GameRecordingTest, a_version_1_recording_reads_in_one_piece_only)
{
    GameRecording r = sample();
    r.result.reset();
    // Turns a text into its version 1 form: the first " 2" at a line's end is the version on the
    // opening line. The digest covers that line too, so the old digest is cut off and a new one
    // worked out over the changed text.
    auto asVersion1 = [](std::string text, uint64_t before) {
        text.replace(text.find(" 2\n"), 3, " 1\n");
        text.resize(text.rfind("digest "));
        char line[40];
        std::snprintf(line, sizeof line, "digest %016llx\n",
                      static_cast<unsigned long long>(GameRecording::digestAfter(before, text)));
        return text + line;
    };
    const std::string old = asVersion1(r.toText(), GameRecording::DIGEST_START);
    std::string error;
    std::optional<GameRecording> back = GameRecording::fromText(old, error);
    ASSERT_TRUE(back) << error;
    // Written again, the old recording comes out in the present format, equal to the text it was
    // made from.
    EXPECT_EQ(back->toText(), r.toText());

    // This piece follows on from the old digest correctly, so it is refused for the version alone:
    // in version 1 the digest is the end.
    const std::string more =
        r.pieceText(false, r.batches.size(), GameRecording::digestAfter(GameRecording::DIGEST_START, old));
    EXPECT_FALSE(GameRecording::fromText(old + more, error));
    EXPECT_NE(error.find("after the digest"), std::string::npos) << error;
}
