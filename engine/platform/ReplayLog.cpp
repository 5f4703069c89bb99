/*
 * Turns a recorded session into lines of words and rebuilds it from them. toText() writes the
 * lines with itemLine() and encode(); fromText() cuts text into lines, feeds them in order to one
 * Reader, whose section_ remembers which kinds of line may still come, and calls finish() once
 * after the last. Frame numbers tie the two sides together: addFrame() numbers a new run from
 * frameCount(), and the reader demands that same number on a frame line. A change to the words,
 * their order or their encoding must be made in writer and reader alike.
 */
#include "engine/platform/ReplayLog.h"

#include "engine/base/ProgramIdentity.h"
#include "engine/io/Files.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace engine {

namespace {

using Kind = PlatformEvent::Kind;

// Serves both directions: nameOf() searches by kind when writing, findEvent() by word when
// reading. Both stop at the first match, so a kind or a word listed twice would not survive a
// round trip.
struct EventName {
    Kind kind;
    const char* name;
};

// The words of the event lines; the order is the enumeration's, but the file only ever
// holds the words.
constexpr EventName EVENT_NAMES[] = {
    {Kind::TOUCH_BEGAN, "touch-began"},     {Kind::TOUCH_MOVED, "touch-moved"},
    {Kind::TOUCH_ENDED, "touch-ended"},     {Kind::TOUCH_CANCELLED, "touch-cancelled"},
    {Kind::KEY_PRESSED, "key-pressed"},     {Kind::KEY_RELEASED, "key-released"},
    {Kind::ENTER_BACKGROUND, "background"}, {Kind::ENTER_FOREGROUND, "foreground"},
};

const char* nameOf(Kind kind)
{
    for (const EventName& e : EVENT_NAMES)
        if (e.kind == kind) return e.name;
    // Reached only by a kind missing from the table. No entry has this word, so the reader would
    // refuse a file that holds it.
    return "?";
}

// The result points into the constant table, so it stays valid for the life of the program; null
// means the word names no event.
const EventName* findEvent(const std::string& word)
{
    for (const EventName& e : EVENT_NAMES)
        if (word == e.name) return &e;
    return nullptr;
}

// Decides the shape of the line in both itemLine() and Reader::item(): a touch carries an id, x
// and y, a key carries its code, and the other kinds carry nothing.
bool isTouch(Kind kind)
{
    return kind == Kind::TOUCH_BEGAN || kind == Kind::TOUCH_MOVED || kind == Kind::TOUCH_ENDED ||
           kind == Kind::TOUCH_CANCELLED;
}

bool isKey(Kind kind)
{
    return kind == Kind::KEY_PRESSED || kind == Kind::KEY_RELEASED;
}

// Keys and values may hold any bytes: spaces, controls, bytes above 0x7e and '%' are
// written as %XX, so a fact is always one word.
std::string encode(const std::string& text)
{
    static const char* const HEX = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that a byte above 0x7f gives a table index from 0 to 15 when shifted rather
    // than a negative one.
    for (unsigned char c : text) {
        // '%' itself must be escaped, or decode() would take a literal one for the start of an
        // escape. "a b%" becomes "a%20b%25": a space is 0x20, giving the digits 2 and 0.
        if (c <= 0x20 || c >= 0x7f || c == '%') {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        } else {
            out += char(c);
        }
    }
    return out;
}

// Lower case is accepted too, although encode() writes upper case only.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Undoes encode(). On false, `out` holds whatever was decoded before the bad escape, so the caller
// must not use it.
bool decode(const std::string& text, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must lie inside the text: in "%41" the size is 3 and i + 2 is 2, which
        // passes, while "%4" has size 2 and is refused.
        if (i + 2 >= text.size()) return false;
        int hi = hexDigit(text[i + 1]), lo = hexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out += char(hi * 16 + lo);
        // Skips the two digits; the loop's own step then passes the '%'.
        i += 2;
    }
    return true;
}

std::string itemLine(const ReplayLog::Item& item)
{
    if (item.type == ReplayLog::Item::Type::CLOCK) return "clock " + replayNumber(item.clock);
    const PlatformEvent& e = item.event;
    std::string line = nameOf(e.kind);
    if (isTouch(e.kind))
        line +=
            " " + replayNumber(e.id) + " " + replayNumber(e.location.x) + " " + replayNumber(e.location.y);
    else if (isKey(e.kind))
        line += " " + replayNumber(int(e.key));
    return line;
}

// Keeps empty words, so stray spaces remain visible to the caller: "a  b" gives "a", "" and "b",
// and a trailing space gives an empty last word. An empty line gives one empty word, so words[0]
// exists for any input.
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

// Reads the lines of one file, one call per line, keeping the state between them.
class Reader {
public:
    bool line(const std::string& text, std::string& error);
    bool finish(std::string& error);
    // Filled in line by line and complete only once finish() has returned true; fromText() then
    // moves it out.
    ReplayLog log;

private:
    // The stage the file has reached. It only moves forward, and INFO, FRAMES, AFTER and RESULT
    // may each be followed directly by a later stage, so a file without frames is still valid.
    enum class Section { MAGIC, INFO, FRAMES, AFTER, RESULT, END };
    bool fact(ReplayLog::Facts& facts, const std::vector<std::string>& words, std::string& error);
    bool item(const std::vector<std::string>& words, std::string& error);
    bool elapsed(const std::string& text, double& seconds, std::string& error);

    Section section_ = Section::MAGIC;
    uint64_t endFrames_ = 0;
};

bool Reader::elapsed(const std::string& text, double& seconds, std::string& error)
{
    // The finiteness test is needed because NaN compares false with both bounds and would slip
    // through them.
    if (!parseReplayNumber(text, seconds) || !std::isfinite(seconds) || seconds < 0 ||
        seconds > ReplayLog::MAX_FRAME_SECONDS) {
        error = "frame time '" + text + "' is not a number of seconds from 0 to " +
                replayNumber(ReplayLog::MAX_FRAME_SECONDS);
        return false;
    }
    return true;
}

bool Reader::fact(ReplayLog::Facts& facts, const std::vector<std::string>& words, std::string& error)
{
    std::string key, value;
    // An empty key is refused but an empty value is allowed: "info key " splits into three words,
    // the last one empty.
    if (words.size() != 3 || words[1].empty() || !decode(words[1], key) || !decode(words[2], value)) {
        error = "a '" + words[0] + "' line wants a key and a value (%XX-encoded)";
        return false;
    }
    // The decoded key is compared, so "a" and "%61" count as the same key.
    if (ReplayLog::find(facts, key)) {
        error = "'" + words[0] + " " + words[1] + "' is given twice";
        return false;
    }
    facts.emplace_back(std::move(key), std::move(value));
    return true;
}

// Called for lines in the FRAMES or AFTER stage only; line() turns away the others first. FRAMES
// is entered just after a run is pushed, so runs.back() exists here.
bool Reader::item(const std::vector<std::string>& words, std::string& error)
{
    std::vector<ReplayLog::Item>& items = section_ == Section::AFTER ? log.after : log.runs.back().items;
    if (words[0] == "clock") {
        int64_t seconds = 0;
        if (words.size() != 2 || !parseReplayNumber(words[1], seconds) || seconds < 0) {
            error = "a clock line wants the whole seconds since the epoch";
            return false;
        }
        items.push_back(ReplayLog::Item::ofClock(seconds));
        return true;
    }
    const EventName* event = findEvent(words[0]);
    if (!event) {
        error = "unknown record '" + words[0] + "'";
        return false;
    }
    // Starts with the id, location and key at their neutral values; the branches below fill in
    // what the kind carries, and a background or foreground event stays as it is.
    PlatformEvent e = PlatformEvent::lifecycle(event->kind);
    if (isTouch(event->kind)) {
        float x = 0, y = 0;
        // The number of words is tested first, as the || chain then stops before indexing past the
        // end. Finiteness is tested apart from the bound because NaN passes a "greater than" test.
        if (words.size() != 4 || !parseReplayNumber(words[1], e.id) || !parseReplayNumber(words[2], x) ||
            !parseReplayNumber(words[3], y) || !std::isfinite(x) || !std::isfinite(y) ||
            std::fabs(x) > ReplayLog::MAX_COORDINATE || std::fabs(y) > ReplayLog::MAX_COORDINATE) {
            error = std::string("a ") + event->name + " line wants a finger id and a location x y";
            return false;
        }
        e.location = Vec2(x, y);
    } else if (isKey(event->kind)) {
        int code = 0;
        // The range is checked while the code is still an int, so no value outside 0 to KEY_OTHER
        // is turned into a KeyCode.
        if (words.size() != 2 || !parseReplayNumber(words[1], code) || code < 0 ||
            code > int(KeyCode::KEY_OTHER)) {
            error = std::string("a ") + event->name + " line wants a key code from 0 to " +
                    replayNumber(int(KeyCode::KEY_OTHER));
            return false;
        }
        e.key = KeyCode(code);
    } else if (words.size() != 1) {
        error = std::string("a ") + event->name + " line has nothing after its word";
        return false;
    }
    items.push_back(ReplayLog::Item::ofEvent(e));
    return true;
}

bool Reader::line(const std::string& text, std::string& error)
{
    if (section_ == Section::END) {
        error = "text after the end line";
        return false;
    }
    // Handled before the check for printable bytes, so a binary file is reported as not being a
    // replay file rather than as having a bad byte.
    if (section_ == Section::MAGIC) {
        std::vector<std::string> words = split(text);
        if (words.size() != 2 || words[0] != ReplayLog::magic()) {
            error = std::string("not a replay file (the first line is not '") + ReplayLog::magic() + " " +
                    replayNumber(ReplayLog::VERSION) + "')";
            return false;
        }
        int version = 0;
        if (!parseReplayNumber(words[1], version) || version != ReplayLog::VERSION) {
            error = "replay format version '" + words[1] + "'; this build reads version " +
                    replayNumber(ReplayLog::VERSION);
            return false;
        }
        section_ = Section::INFO;
        return true;
    }
    for (unsigned char c : text) {
        if (c < 0x20 || c >= 0x7f) {
            error = "a byte that is not printable text";
            return false;
        }
    }
    std::vector<std::string> words = split(text);
    for (const std::string& word : words) {
        // Fact lines are exempt because their value may be empty; fact() does its own count and
        // checks the key. For other lines an empty word means a doubled, leading or trailing
        // space, or an empty line.
        if (word.empty() && words[0] != "info" && words[0] != "result") {
            error = "words are separated by exactly one space";
            return false;
        }
    }
    const std::string& word = words[0];

    if (word == "info") {
        if (section_ != Section::INFO) {
            error = "an info line after the first frame";
            return false;
        }
        return fact(log.info, words, error);
    }
    if (word == "frame" || word == "frames") {
        if (section_ != Section::INFO && section_ != Section::FRAMES) {
            error = std::string("a frame line after the '") +
                    (section_ == Section::AFTER ? "after" : "result") + "' lines";
            return false;
        }
        uint64_t first = 0, count = 1;
        double seconds = 0;
        bool run = word == "frames";
        // A single frame has three words and keeps the count of 1 set above; a run has a fourth
        // word, the count, which must be at least 1.
        if (words.size() != (run ? 4u : 3u) || !parseReplayNumber(words[1], first) ||
            (run && (!parseReplayNumber(words[2], count) || count < 1))) {
            error = run ? "a frames line wants the first frame, a count of at least 1 and the seconds"
                        : "a frame line wants the frame number and its seconds";
            return false;
        }
        if (!elapsed(words[run ? 3 : 2], seconds, error)) return false;
        // Runs must join without a gap or overlap: after "frames 1 3 ..." the next line has to
        // start at frame 4.
        uint64_t expected = log.frameCount() + 1;
        if (first != expected) {
            error = "frame " + replayNumber(first) + " out of order: frame " + replayNumber(expected) +
                    " comes next";
            return false;
        }
        // The count is tested alone first so that the sum cannot wrap round for a huge count. The
        // limit itself is allowed: first 1 with a count of MAX_FRAMES gives exactly MAX_FRAMES.
        if (count > ReplayLog::MAX_FRAMES || first - 1 + count > ReplayLog::MAX_FRAMES) {
            error = "more than " + replayNumber(ReplayLog::MAX_FRAMES) + " frames";
            return false;
        }
        // The item list starts empty; the item lines that follow are appended to this run until
        // the next frame line or "after".
        log.runs.push_back({first, count, seconds, {}});
        section_ = Section::FRAMES;
        return true;
    }
    if (word == "after") {
        if (words.size() != 1 || (section_ != Section::INFO && section_ != Section::FRAMES)) {
            error = "a single 'after' line comes after the frames";
            return false;
        }
        section_ = Section::AFTER;
        return true;
    }
    if (word == "result") {
        // Once here, info, frame, after and item lines are refused; only more results or the end
        // line may follow.
        if (section_ == Section::INFO || section_ == Section::FRAMES || section_ == Section::AFTER)
            section_ = Section::RESULT;
        return fact(log.result, words, error);
    }
    if (word == "end") {
        if (words.size() != 2 || !parseReplayNumber(words[1], endFrames_)) {
            error = "the end line wants the number of frames";
            return false;
        }
        // Catches a file that lost whole lines of frames yet still has its last line.
        if (endFrames_ != log.frameCount()) {
            error = "the end line counts " + replayNumber(endFrames_) + " frames, the file holds " +
                    replayNumber(log.frameCount());
            return false;
        }
        section_ = Section::END;
        return true;
    }
    if (section_ == Section::INFO) {
        error = "'" + word + "' before the first frame";
        return false;
    }
    if (section_ == Section::RESULT) {
        error = "'" + word + "' after the result lines";
        return false;
    }
    return item(words, error);
}

// Catches what no single line can show: that the text stopped before the end line. Without it, a
// file cut exactly between two lines would pass.
bool Reader::finish(std::string& error)
{
    if (section_ == Section::MAGIC) {
        error = "empty, not a replay file";
        return false;
    }
    if (section_ != Section::END) {
        error = "truncated: the end line is missing";
        return false;
    }
    return true;
}

} // namespace

// Needs no summing, since runs are contiguous from frame 1: a last run with first 3 and count 2
// gives 3 + 2 - 1 = 4. Code that edits `runs` directly must keep that numbering.
uint64_t ReplayLog::frameCount() const
{
    return runs.empty() ? 0 : runs.back().first + runs.back().count - 1;
}

void ReplayLog::addFrame(double elapsed, std::vector<Item> items)
{
    // Exact comparison: a run stands for frames of bit-identical frame times.
    if (items.empty() && !runs.empty() && runs.back().elapsed == elapsed) {
        // The run may already have items, as they belong to its first frame only. Frames of 0.5,
        // 0.5, then 0.5 with a touch, then 0.5 give two runs: first 1, count 2, and first 3, count
        // 2 with the touch.
        ++runs.back().count;
        return;
    }
    // frameCount() is read while the run is being built, before it is appended, so it still counts
    // the earlier frames only.
    runs.push_back({frameCount() + 1, 1, elapsed, std::move(items)});
}

// Returns a copy, which stays valid when the facts change later. No value means the key is absent,
// as distinct from a key with an empty value.
std::optional<std::string> ReplayLog::find(const Facts& facts, const std::string& key)
{
    for (const auto& [k, v] : facts)
        if (k == key) return v;
    return std::nullopt;
}

// A replaced fact keeps its place in the order, and the search before appending is what keeps keys
// unique; the reader refuses a key given twice.
void ReplayLog::set(Facts& facts, const std::string& key, const std::string& value)
{
    for (auto& [k, v] : facts) {
        if (k == key) {
            v = value;
            return;
        }
    }
    facts.emplace_back(key, value);
}

// Must come out as one word, because the reader splits the first line at spaces and expects
// exactly this and the version.
std::string ReplayLog::magic()
{
    return programIdentity().programName + "-replay";
}

std::string ReplayLog::toText() const
{
    std::ostringstream out;
    out << magic() << ' ' << VERSION << '\n';
    for (const auto& [key, value] : info)
        out << "info " << encode(key) << ' ' << encode(value) << '\n';
    for (const Run& run : runs) {
        if (run.count == 1)
            out << "frame " << run.first << ' ' << replayNumber(run.elapsed) << '\n';
        else
            out << "frames " << run.first << ' ' << run.count << ' ' << replayNumber(run.elapsed) << '\n';
        // Items go below their frame line although they are handed over before that frame runs;
        // the reader attaches them to the latest run.
        for (const Item& item : run.items)
            out << itemLine(item) << '\n';
    }
    // Left out when there is nothing in it; the reader accepts results or the end line directly
    // after the frames.
    if (!after.empty()) {
        out << "after\n";
        for (const Item& item : after)
            out << itemLine(item) << '\n';
    }
    for (const auto& [key, value] : result)
        out << "result " << encode(key) << ' ' << encode(value) << '\n';
    out << "end " << frameCount() << '\n';
    return out.str();
}

std::optional<ReplayLog> ReplayLog::fromText(const std::string& text, std::string& error)
{
    Reader reader;
    size_t start = 0;
    size_t lineNumber = 0;
    while (start < text.size()) {
        ++lineNumber;
        size_t newline = text.find('\n', start);
        size_t end = newline == std::string::npos ? text.size() : newline;
        // Measured before the line is copied out, so an overlong one costs no second copy.
        if (end - start > MAX_LINE_BYTES) {
            error = "line " + replayNumber(lineNumber) + ": longer than " + replayNumber(MAX_LINE_BYTES) +
                    " bytes";
            return std::nullopt;
        }
        std::string line = text.substr(start, end - start);
        // Accepts files whose lines end in CR LF; the carriage return would otherwise fail the
        // version number or the printable check.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string problem;
        // A first line is read even when cut off: a file of another kind says so.
        bool good = (newline != std::string::npos || lineNumber == 1) && reader.line(line, problem);
        // A cut-off first line that reads well is still refused, and the empty text selects the
        // "truncated" message below.
        if (good && newline == std::string::npos) problem.clear();
        if (!good || newline == std::string::npos) {
            // The writer ends every line: a last line without one was cut off.
            error = "line " + replayNumber(lineNumber) + ": " +
                    (problem.empty() ? "truncated (no end of line)" : problem);
            return std::nullopt;
        }
        // Steps over the newline. When it was the last byte, start equals the size and the loop
        // ends without reading an extra empty line.
        start = end + 1;
    }
    std::string problem;
    if (!reader.finish(problem)) {
        error = "line " + replayNumber(lineNumber) + ": " + problem;
        return std::nullopt;
    }
    // The move is spelled out because a member of a local object is not moved implicitly on
    // return; without it the whole log would be copied.
    return std::move(reader.log);
}

bool ReplayLog::save(const std::string& path, std::string& error) const
{
    return replaceFile(path, toText(), error);
}

// Size is bounded before any parsing. The path is put in front of parse errors here, since
// fromText() knows only line numbers.
std::optional<ReplayLog> ReplayLog::load(const std::string& path, std::string& error)
{
    std::optional<std::string> text = readBoundedFile(path, MAX_FILE_BYTES, "a replay file", error);
    if (!text) return std::nullopt;
    std::string problem;
    std::optional<ReplayLog> log = fromText(*text, problem);
    if (!log) error = path + ": " + problem;
    return log;
}

} // namespace engine
