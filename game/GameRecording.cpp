/*
 * Turns a recorded game into lines of text and back, and tells whether this program can play it.
 * Writing goes through pieceText, which puts an optional head before the touches, the steps and
 * the result and closes with a digest. Reading goes through fromText, which checks the digest
 * lines itself and passes the others to Reader, a state machine that fills a recording and refuses
 * a line out of order. Both directions share the hash, the phase letters and the particle's field
 * list, so a change of format has to be made on both sides. Loading does not call checkFits: a
 * well-formed recording may still belong to other content.
 */
#include "game/GameRecording.h"

#include "app/AppData.h"
#include "data/LevelCatalogue.h"
#include "data/LevelFileData.h"
#include "engine/base/ProgramIdentity.h"
#include "engine/io/Files.h"
#include "engine/platform/ReplayLog.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <span>
#include <sstream>
#include <string_view>
#include <system_error>

#ifndef WEXMOOR_VERSION
// Used when the build defines no version. The text ends up in the program line and is compared by
// checkFits, so all builds without a version of their own count as the same one.
#define WEXMOOR_VERSION "0"
#endif

using engine::parseReplayNumber;
using engine::replayNumber;

namespace {

// Digests already written to files depend on this value; with another one those files would be
// refused.
constexpr uint64_t FNV_PRIME = 1099511628211ull;

// The hash so far comes in as a parameter, so bytes can be hashed in parts: "a" and then "b" gives
// the same as "ab" at once. The pieces and the line-by-line check in fromText rest on this. The
// multiplication wraps at 64 bits, which is well defined for unsigned numbers.
uint64_t fnv1a(uint64_t hash, std::string_view bytes)
{
    // Read as unsigned: where plain char is signed, a byte above 0x7f would be sign-extended and
    // flip the upper bits of the hash as well.
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= FNV_PRIME;
    }
    return hash;
}

std::string hex(uint64_t value)
{
    // Sixteen digits and the closing zero. The padding gives a fixed width, so digests can be
    // compared as text: 255 becomes "00000000000000ff".
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(value));
    return buffer;
}

// Indexed by the value of TouchLog::Phase when writing, and searched when reading to turn the
// position back into a phase. The letters must therefore keep the order of that enum.
constexpr char PHASE_LETTERS[] = {'b', 'm', 'e', 'c'};

// Empty words are kept: "a  b" with two spaces gives "a", "" and "b", which lets Reader::line
// refuse the extra space. An empty line gives one empty word, so the result has a first element
// even then.
std::vector<std::string> split(const std::string& line)
{
    std::vector<std::string> words;
    size_t start = 0;
    while (true) {
        size_t space = line.find(' ', start);
        words.push_back(line.substr(start, space == std::string::npos ? std::string::npos : space - start));
        if (space == std::string::npos) break;
        start = space + 1;
    }
    return words;
}

// Checks the form and the plain ranges, with 31 days allowed in each month: 2023-02-31 passes,
// 2023-13-01 does not.
bool isDate(const std::string& text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    // The two positions left out are the dashes tested above; that test also made sure that all
    // these indices exist.
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') return false;
    int month = (text[5] - '0') * 10 + (text[6] - '0');
    int day = (text[8] - '0') * 10 + (text[9] - '0');
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// Allows 100 times the limit for touches, so magnitudes up to 100,000,000, and refuses infinities
// and NaN. Exit positions, the weather line and the particles are held to this bound.
template <typename T> bool finiteNumber(const std::string& text, T& value)
{
    return parseReplayNumber(text, value) && std::isfinite(value) &&
           std::fabs(value) <= GameRecording::MAX_COORDINATE * 100;
}

// The particle's numbers in the order they are written.
std::vector<float*> fieldsOf(engine::ParticleSystem::Particle& p)
{
    // Serves both directions: writeHead reads through these pointers and Reader::body writes
    // through them. The count, 21, also sets how many numbers a particle line must have, so adding
    // or moving a field changes the file format. The pointers last only as long as the particle
    // passed in.
    return {&p.pos.x,        &p.pos.y,       &p.birth.x,         &p.birth.y,      &p.direction.x,
            &p.direction.y,  &p.radialAccel, &p.tangentialAccel, &p.color.r,      &p.color.g,
            &p.color.b,      &p.color.a,     &p.deltaColor.r,    &p.deltaColor.g, &p.deltaColor.b,
            &p.deltaColor.a, &p.size,        &p.deltaSize,       &p.rotation,     &p.deltaRotation,
            &p.timeToLive};
}

// Reads the lines one at a time in their fixed order.
class Reader {
public:
    // On false, `error` is set and the recording may be half filled, so the caller has to drop it.
    bool line(const std::string& text, std::string& error);
    bool finish(std::string& error) const;
    // After a digest line that is not the last: the recording goes on (a kept game grows
    // by pieces, each ending on a digest).
    bool nextPiece(std::string& error);
    // Grows with each accepted line and counts as complete only once finish and the digest
    // comparison have both succeeded.
    GameRecording recording;

private:
    // Which line has to come next. The optional daily line needs a state of its own, in which
    // either it or the random line is accepted.
    enum class Next { MAGIC, PROGRAM, CONTENT, LEVEL, VIEW, DAILY_OR_RANDOM, RANDOM, TRAFFIC, BODY, DONE };
    bool body(const std::vector<std::string>& words, std::string& error);

    Next next_ = Next::MAGIC;
    int version_ = 0;
    // Exit lines announced by the traffic line and still to come; until this is 0, body accepts
    // nothing else.
    size_t exitsLeft_ = 0;
    // The same countdown for the particle lines that the weather line announces.
    size_t particlesLeft_ = 0;
    // Holds for the current piece only; nextPiece clears it.
    bool stepsSeen_ = false;
    size_t piece_ = 0;
};

// The checks common to all lines come first, then the state decides. A head line moves next_ on
// only after it has been accepted, while BODY stays and hands its lines to body(). Lines starting
// with "digest " do not come here, since fromText takes them.
bool Reader::line(const std::string& text, std::string& error)
{
    for (unsigned char c : text) {
        // This also refuses tabs and carriage returns, so a file whose line ends were converted to
        // CR LF fails on its first line.
        if (c < 0x20 || c >= 0x7f) {
            error = "a byte that is not printable text";
            return false;
        }
    }
    std::vector<std::string> words = split(text);
    for (const std::string& word : words) {
        if (word.empty()) {
            error = "words are separated by exactly one space";
            return false;
        }
    }
    const std::string& word = words[0];
    auto want = [&](const char* name, size_t count) {
        if (word != name || words.size() != count) {
            // `count` includes the record's name, so the message gives one less: want("random", 6)
            // asks for 5 values.
            error = std::string("a '") + name + "' line with " + replayNumber(count - 1) +
                    (count == 2 ? " value" : " values") + " comes here";
            return false;
        }
        return true;
    };

    switch (next_) {
    case Next::MAGIC: {
        int version = 0;
        if (words.size() != 2 || word != GameRecording::magic()) {
            error = "not a recorded game (the first line is not '" + GameRecording::magic() + " " +
                    replayNumber(GameRecording::FORMAT_VERSION) + "')";
            return false;
        }
        // Version 1 is version 2 in one piece.
        if (!parseReplayNumber(words[1], version) || version < 1 || version > GameRecording::FORMAT_VERSION) {
            error = "recording format version '" + words[1] + "'; this build reads versions 1 to " +
                    replayNumber(GameRecording::FORMAT_VERSION);
            return false;
        }
        version_ = version;
        next_ = Next::PROGRAM;
        return true;
    }
    case Next::PROGRAM:
        if (!want("program", 2)) return false;
        recording.program = words[1];
        next_ = Next::CONTENT;
        return true;
    case Next::CONTENT:
        if (!want("content", 2)) return false;
        recording.content = words[1];
        next_ = Next::LEVEL;
        return true;
    case Next::LEVEL:
        if (!want("level", 2)) return false;
        if (!parseReplayNumber(words[1], recording.levelNumber) || recording.levelNumber < 1 ||
            recording.levelNumber > 999) {
            error = "the level is a number from 1 to 999";
            return false;
        }
        next_ = Next::VIEW;
        return true;
    case Next::VIEW: {
        if (!want("view", 3)) return false;
        float width = 0, height = 0;
        // Written as !(width >= 1) because a NaN makes each comparison false: a plain `width < 1`
        // would let it through. Infinity is caught by the upper limit.
        if (!parseReplayNumber(words[1], width) || !parseReplayNumber(words[2], height) || !(width >= 1) ||
            !(height >= 1) || width > 100000 || height > 100000) {
            error = "the view line wants the visible width and height in design units";
            return false;
        }
        recording.view = engine::Size(width, height);
        next_ = Next::DAILY_OR_RANDOM;
        return true;
    }
    case Next::DAILY_OR_RANDOM:
        if (word == "daily") {
            if (words.size() != 2 || !isDate(words[1])) {
                error = "a daily line wants the day as YYYY-MM-DD";
                return false;
            }
            recording.daily = words[1];
            next_ = Next::RANDOM;
            return true;
        }
        // No daily line, so this same line has to be the random line.
        [[fallthrough]];
    case Next::RANDOM: {
        if (!want("random", 6)) return false;
        engine::Random::State& s = recording.start;
        for (size_t i = 0; i < 4; ++i) {
            if (!parseReplayNumber(words[i + 1], s.words[i])) {
                error = "the random line wants four 32-bit words and the seed";
                return false;
            }
        }
        if (!parseReplayNumber(words[5], s.seed)) {
            error = "the random line wants four 32-bit words and the seed";
            return false;
        }
        next_ = Next::TRAFFIC;
        return true;
    }
    case Next::TRAFFIC: {
        if (!want("traffic", 3)) return false;
        // The number of exits goes straight into the countdown that body works off.
        if (!parseReplayNumber(words[1], recording.traffic.lowOnFuelCountdown) ||
            !parseReplayNumber(words[2], exitsLeft_) || exitsLeft_ > GameRecording::MAX_EXITS) {
            error = "the traffic line wants the low-fuel countdown and the number of exit lines";
            return false;
        }
        next_ = Next::BODY;
        return true;
    }
    case Next::BODY:
        return body(words, error);
    case Next::DONE:
        error = "text after the digest line";
        return false;
    }
    return false;
}

// Lines already announced come first, exits before particles; only when both countdowns are at 0
// is the record chosen by its name. Within a piece the order is then touches, steps and result,
// with the weather ahead of the first touch.
bool Reader::body(const std::vector<std::string>& words, std::string& error)
{
    const std::string& word = words[0];
    if (exitsLeft_ > 0) {
        GameController::InvalidIncomingPosition exit;
        int axis = 0;
        // The word count is tested before words[1] to words[3] are read, so the order of these
        // conditions matters. The axis is read as an int and cast only once its range is known.
        if (word != "exit" || words.size() != 4 || !parseReplayNumber(words[1], axis) || axis < TOP ||
            axis > RIGHT || !finiteNumber(words[2], exit.position) ||
            !parseReplayNumber(words[3], exit.objectId)) {
            error = "an exit line (axis 0-3, position, object id) comes here";
            return false;
        }
        exit.axis = Axis(axis);
        recording.traffic.invalidPositions.push_back(exit);
        --exitsLeft_;
        return true;
    }
    if (particlesLeft_ > 0) {
        engine::ParticleSystem::Particle particle;
        std::vector<float*> fields = fieldsOf(particle);
        if (word != "particle" || words.size() != fields.size() + 1) {
            error = "a particle line of " + replayNumber(fields.size()) + " numbers comes here";
            return false;
        }
        // The pointers lead into `particle`, so parsing fills it in place before it is copied into
        // the list.
        for (size_t i = 0; i < fields.size(); ++i) {
            if (!finiteNumber(words[i + 1], *fields[i])) {
                error = "particle number '" + words[i + 1] + "' is no finite number";
                return false;
            }
        }
        // The optional has a value here: the countdown rises above 0 only on a weather line, and
        // accepting that line sets recording.weather.
        recording.weather->particles.push_back(particle);
        --particlesLeft_;
        return true;
    }
    if (word == "weather") {
        if (recording.weather || !recording.batches.empty() || stepsSeen_ || piece_ > 0) {
            error = "a second weather line, or one after the touches";
            return false;
        }
        engine::ParticleSystem::RunState weather;
        int active = 0;
        if (words.size() != 5 || !parseReplayNumber(words[1], active) || active < 0 || active > 1 ||
            !finiteNumber(words[2], weather.elapsed) || !finiteNumber(words[3], weather.emitCounter) ||
            !parseReplayNumber(words[4], particlesLeft_) || particlesLeft_ > GameRecording::MAX_PARTICLES) {
            error = "the weather line wants active (0 or 1), elapsed, emit counter and the particle count";
            return false;
        }
        weather.active = active == 1;
        recording.weather = weather;
        return true;
    }
    if (word == "touch") {
        uint64_t step = 0;
        // Yields the end of the letters when the third word is missing, is longer than one
        // character or is no known letter; the test below then refuses the line.
        const char* phase = words.size() > 2 && words[2].size() == 1
                                ? std::find(std::begin(PHASE_LETTERS), std::end(PHASE_LETTERS), words[2][0])
                                : std::end(PHASE_LETTERS);
        // Three words come before the fingers and each finger takes three: two fingers make 9
        // words, the most allowed, 20, make 63. The upper limit also keeps the loop below within
        // the `fingers` array.
        if (stepsSeen_ || words.size() < 6 || (words.size() - 3) % 3 != 0 ||
            (words.size() - 3) / 3 > GameRecording::MAX_TOUCHES || !parseReplayNumber(words[1], step) ||
            step > GameRecording::MAX_STEPS || phase == std::end(PHASE_LETTERS)) {
            error = "a touch line wants the step, the phase (b, m, e or c) and up to " +
                    replayNumber(GameRecording::MAX_TOUCHES) + " fingers (id x y)";
            return false;
        }
        // Equal steps are allowed, as several batches may come before the same step: after a batch
        // of step 120 another 120 passes and 119 is refused.
        if (!recording.batches.empty() && step < recording.batches.back().step) {
            error = "touches of step " + replayNumber(step) + " after those of step " +
                    replayNumber(recording.batches.back().step);
            return false;
        }
        // The steps line of the piece before: these came later.
        if (step < recording.steps) {
            error = "touches of step " + replayNumber(step) + " after " + replayNumber(recording.steps) +
                    " steps were played";
            return false;
        }
        TouchLog::Finger fingers[GameRecording::MAX_TOUCHES];
        size_t count = 0;
        for (size_t i = 3; i < words.size(); i += 3) {
            int id = 0;
            float x = 0, y = 0;
            if (!parseReplayNumber(words[i], id) || !parseReplayNumber(words[i + 1], x) ||
                !parseReplayNumber(words[i + 2], y) || !std::isfinite(x) || !std::isfinite(y) ||
                std::fabs(x) > GameRecording::MAX_COORDINATE ||
                std::fabs(y) > GameRecording::MAX_COORDINATE) {
                error = "a finger is an id and a location x y";
                return false;
            }
            fingers[count++] = {id, engine::Vec2(x, y)};
        }
        // The letter's position is the phase's value: 'e' stands at index 2 and gives Phase(2).
        // Only the part of the array that was filled is passed on.
        recording.batches.add(step, TouchLog::Phase(phase - std::begin(PHASE_LETTERS)),
                              std::span<const TouchLog::Finger>(fingers, count));
        return true;
    }
    if (word == "steps") {
        uint64_t steps = 0;
        if (stepsSeen_ || words.size() != 2 || !parseReplayNumber(words[1], steps) ||
            steps > GameRecording::MAX_STEPS) {
            error =
                "one steps line wants the steps played, at most " + replayNumber(GameRecording::MAX_STEPS);
            return false;
        }
        // The count runs over the whole game, not over one piece: 600 in one piece and 1500 in the
        // next mean 900 more steps. An unchanged count is accepted.
        if (steps < recording.steps) {
            error = "the steps played go down from " + replayNumber(recording.steps) + " to " + words[1];
            return false;
        }
        recording.steps = steps;
        // A batch may carry the same number as the steps played: it came after the last of them
        // and before the next.
        if (!recording.batches.empty() && recording.batches.back().step > recording.steps) {
            error = "touches after the steps played";
            return false;
        }
        // From here to the next piece only a result line is accepted, so the steps line closes the
        // touches.
        stepsSeen_ = true;
        return true;
    }
    if (word == "result") {
        GameRecording::Result result;
        // A result can come once in the whole recording, since nextPiece refuses to go on after
        // one.
        if (!stepsSeen_ || recording.result || words.size() != 5 ||
            !parseReplayNumber(words[1], result.crashStep) || !parseReplayNumber(words[2], result.landed) ||
            !parseReplayNumber(words[3], result.extra1) || !parseReplayNumber(words[4], result.extra2) ||
            result.crashStep > recording.steps || result.landed < 0 || result.extra1 < 0 ||
            result.extra2 < 0) {
            error = "one result line after the steps wants the crash step and three counters of 0 or more";
            return false;
        }
        recording.result = result;
        return true;
    }
    error = "unknown record '" + word + "'";
    return false;
}

// Clears only the mark of the steps line. The steps and touches read so far stay in the recording
// and become the lower bounds for the next piece.
bool Reader::nextPiece(std::string& error)
{
    if (version_ < 2) {
        error = "text after the digest line";
        return false;
    }
    if (recording.result) {
        error = "text after the digest of the game's result";
        return false;
    }
    stepsSeen_ = false;
    ++piece_;
    return true;
}

// Called at each digest line, so each piece has to be complete by itself, not just the last one.
bool Reader::finish(std::string& error) const
{
    if (next_ != Next::BODY || exitsLeft_ > 0 || particlesLeft_ > 0 || !stepsSeen_) {
        error = "truncated: the recording stops before its steps line";
        return false;
    }
    return true;
}

} // namespace

std::string GameRecording::magic()
{
    return engine::programIdentity().programName + "-game";
}

std::string GameRecording::programVersion()
{
    return WEXMOOR_VERSION;
}

std::string GameRecording::contentFingerprint(const LevelRecord& level)
{
    const engine::Files& files = engine::Files::getInstance();
    uint64_t hash = GameRecording::DIGEST_START;
    std::vector<std::string> names = {AppData::DEFINITIONS_FILE, LevelCatalogue::FILE};
    // Every data file of the level's folder, whatever its mode reads.
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::path(files.searchDirectory()) / "levels" / level.folder;
    std::vector<std::string> own;
    // With `ec` given, a folder that cannot be opened yields no entries instead of throwing; the
    // empty list then makes the result "".
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) && entry.path().extension() == ".xml")
            own.push_back("levels/" + level.folder + "/" + entry.path().filename().string());
    // A directory is listed in no particular order, so without sorting the same files could give
    // different fingerprints.
    std::sort(own.begin(), own.end());
    names.insert(names.end(), own.begin(), own.end());
    if (own.empty()) return "";
    for (const std::string& name : names) {
        std::optional<std::string> text = files.readText(name);
        if (!text) return "";
        hash = fnv1a(hash, name);
        // The zero byte parts the name from the text; without it the name "ab" with the text "c"
        // would hash like the name "a" with the text "bc".
        hash = fnv1a(hash, std::string(1, '\0'));
        hash = fnv1a(hash, *text);
    }
    return hex(hash);
}

uint64_t GameRecording::digestAfter(uint64_t before, const std::string& bytes)
{
    return fnv1a(before, bytes);
}

// Splits off the last line, hashes what comes before it and expects that line to be exactly the
// digest of this hash.
std::optional<uint64_t> GameRecording::digestPast(uint64_t before, const std::string& piece)
{
    if (piece.empty() || piece.back() != '\n') return std::nullopt;
    // Starts one before the closing newline to find the end of the line before. For a piece that
    // is just "\n" the subtraction wraps to the largest size_t: the search finds that newline,
    // lineStart lands at the end of the text, and the comparison fails as it should.
    const size_t last = piece.rfind('\n', piece.size() - 2);
    const size_t lineStart = last == std::string::npos ? 0 : last + 1;
    const uint64_t hash = fnv1a(before, piece.substr(0, lineStart));
    if (piece.compare(lineStart, std::string::npos, "digest " + hex(hash) + "\n") != 0) return std::nullopt;
    // Goes on from `hash`, which already covers the earlier lines, and adds the digest line
    // itself. The result is what the next piece needs as its digestBefore.
    return fnv1a(hash, piece.substr(lineStart));
}

std::string GameRecording::toText() const
{
    return pieceText(true, 0, DIGEST_START);
}

// The caller keeps the count of batches already written and the digest so far: if earlier pieces
// hold 12 batches, the next call passes 12. With no new touches the piece still gets its steps and
// digest lines.
std::string GameRecording::pieceText(bool withHead, size_t firstBatch, uint64_t digestBefore) const
{
    std::ostringstream out;
    if (withHead) writeHead(out);
    for (size_t i = firstBatch; i < batches.size(); ++i) {
        const TouchLog::Batch batch = batches[i];
        out << "touch " << batch.step << ' ' << PHASE_LETTERS[int(batch.phase)];
        for (const TouchLog::Finger& finger : batches.fingers(batch))
            out << ' ' << finger.id << ' ' << replayNumber(finger.location.x) << ' '
                << replayNumber(finger.location.y);
        out << '\n';
    }
    out << "steps " << steps << '\n';
    if (result)
        out << "result " << result->crashStep << ' ' << result->landed << ' ' << result->extra1 << ' '
            << result->extra2 << '\n';
    // str(), not view(): the browser build's standard library has no view() yet.
    const uint64_t digest = fnv1a(digestBefore, out.str());
    // The digest covers the lines above it, not its own. The line does count for the pieces that
    // follow, so their digestBefore has to include it.
    out << "digest " << hex(digest) << '\n';
    return std::move(out).str();
}

// The lines must come in the order of Reader's states, and the counts of exits and particles
// before the lines they announce.
void GameRecording::writeHead(std::ostream& out) const
{
    out << magic() << ' ' << FORMAT_VERSION << '\n';
    // The reader refuses empty words, so "?" fills the gap here and in the content line. It is
    // read back as it stands; as content it never equals a fingerprint, so checkFits refuses such
    // a recording.
    out << "program " << (program.empty() ? "?" : program) << '\n';
    out << "content " << (content.empty() ? "?" : content) << '\n';
    out << "level " << levelNumber << '\n';
    out << "view " << replayNumber(view.width) << ' ' << replayNumber(view.height) << '\n';
    if (!daily.empty()) out << "daily " << daily << '\n';
    out << "random";
    for (uint32_t word : start.words)
        out << ' ' << word;
    out << ' ' << start.seed << '\n';
    out << "traffic " << traffic.lowOnFuelCountdown << ' ' << traffic.invalidPositions.size() << '\n';
    for (const GameController::InvalidIncomingPosition& exit : traffic.invalidPositions)
        out << "exit " << int(exit.axis) << ' ' << replayNumber(exit.position) << ' ' << exit.objectId
            << '\n';
    if (weather) {
        out << "weather " << (weather->active ? 1 : 0) << ' ' << replayNumber(weather->elapsed) << ' '
            << replayNumber(weather->emitCounter) << ' ' << weather->particles.size() << '\n';
        // Taken as a copy because fieldsOf needs a particle it may change, while this method is
        // const.
        for (engine::ParticleSystem::Particle particle : weather->particles) {
            out << "particle";
            for (float* field : fieldsOf(particle))
                out << ' ' << replayNumber(*field);
            out << '\n';
        }
    }
}

// Walks the text once, line by line, with a running digest. It succeeds only at a matching digest
// line that ends the text; anything else returns nothing, with the number of the line at fault.
std::optional<GameRecording> GameRecording::fromText(const std::string& text, std::string& error)
{
    Reader reader;
    size_t start = 0;
    size_t lineNumber = 0;
    // Of every byte before the line read: a digest line is checked against it.
    uint64_t digest = DIGEST_START;
    while (start < text.size()) {
        ++lineNumber;
        size_t newline = text.find('\n', start);
        if (newline == std::string::npos) {
            error = "line " + replayNumber(lineNumber) + ": truncated (no end of line)";
            return std::nullopt;
        }
        std::string line = text.substr(start, newline - start);
        std::string problem;
        // With position 0, rfind looks only at the start of the line: a test for the prefix.
        if (line.rfind("digest ", 0) == 0) {
            if (!reader.finish(problem)) {
                error = "line " + replayNumber(lineNumber) + ": " + problem;
                return std::nullopt;
            }
            // At this point `digest` covers the lines before this one, just as pieceText computed
            // it.
            if (line != "digest " + hex(digest)) {
                error = "line " + replayNumber(lineNumber) +
                        ": the digest does not match the lines before it (the file was changed)";
                return std::nullopt;
            }
            // Text after a valid digest is not a fault in itself: it may be the next piece, which
            // nextPiece decides.
            if (newline + 1 == text.size()) return std::move(reader.recording);
            if (!reader.nextPiece(problem)) {
                error = "line " + replayNumber(lineNumber + 1) + ": " + problem;
                return std::nullopt;
            }
        } else if (!reader.line(line, problem)) {
            error = "line " + replayNumber(lineNumber) + ": " + problem;
            return std::nullopt;
        }
        // The newline and the digest lines are included, so the value matches the one carried from
        // piece to piece when writing.
        digest = fnv1a(digest, std::string_view(text).substr(start, newline + 1 - start));
        start = newline + 1;
    }
    // Reached when the text is empty or its last line is no digest. The number is that of the line
    // that should have followed.
    error = "line " + replayNumber(lineNumber + 1) + ": " +
            (lineNumber == 0 ? "empty, not a recorded game" : "truncated: the digest line is missing");
    return std::nullopt;
}

bool GameRecording::save(const std::string& path, std::string& error) const
{
    return engine::replaceFile(path, toText(), error);
}

std::optional<GameRecording> GameRecording::load(const std::string& path, std::string& error)
{
    std::optional<std::string> text = engine::readBoundedFile(path, MAX_FILE_BYTES, "a recorded game", error);
    if (!text) return std::nullopt;
    std::string problem;
    std::optional<GameRecording> recording = fromText(*text, problem);
    // Only faults of the content get the path put before them here; readBoundedFile writes its own
    // message into `error`. On success `error` is left as it was.
    if (!recording) error = path + ": " + problem;
    return recording;
}

// Stops at the first difference. The level has to be found in the catalogue before its fingerprint
// can be computed from its folder.
std::string GameRecording::checkFits() const
{
    if (program != programVersion())
        return "recorded by version " + program + " of the game, this is version " + programVersion();
    std::optional<LevelRecord> level = LevelCatalogue::findLevel(levelNumber);
    if (!level) return "level " + replayNumber(levelNumber) + " is not in this game's catalogue";
    if (!level->active) return "level " + replayNumber(levelNumber) + " cannot be played in this version";
    if (content != contentFingerprint(*level))
        return "recorded on other content of level " + replayNumber(levelNumber) + " (" + level->folder + ")";
    engine::Size here = engine::Director::getInstance()->getVisibleSize();
    // Compared exactly, which works because the sizes are written so that they read back as the
    // same floats.
    if (here.width != view.width || here.height != view.height)
        return "played on a view of " + replayNumber(view.width) + " x " + replayNumber(view.height) +
               " design units, this one shows " + replayNumber(here.width) + " x " +
               replayNumber(here.height);
    return "";
}
