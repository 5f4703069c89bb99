#pragma once

#include "engine/base/FloatText.h"
#include "engine/platform/Platform.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// The replay file's numbers as text: the shortest form that reads back exactly, and a
// strict reader (no '+', no spaces, nothing after the number).
template <typename T> std::string replayNumber(T value)
{
#if !defined(__cpp_lib_to_chars)
    // No floating-point to_chars in this library: the C library's (see FloatText.h).
    if constexpr (std::is_floating_point_v<T>)
        return shortestText(double(value));
    else
#endif
    {
        char buffer[64];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
        return ec == std::errc() ? std::string(buffer, end) : std::string("0");
    }
}

template <typename T> bool parseReplayNumber(const std::string& text, T& value)
{
    if (text.empty() || text[0] == '+') return false;
    const char* end = text.data() + text.size();
#if !defined(__cpp_lib_to_chars)
    if constexpr (std::is_floating_point_v<T>) {
        double read = 0;
        if (!readWholeNumber(text.data(), end, read)) return false;
        value = T(read);
        return true;
    } else
#endif
    {
        auto [p, ec] = std::from_chars(text.data(), end, value);
        return ec == std::errc() && p == end;
    }
}

// Everything a session took from outside, in the order it came: what the app was
// launched with (a few named facts), the elapsed seconds of every display frame, and the
// input events and wall-clock readings handed over before each frame. Played back into
// the same build, it runs the same fixed steps with the same input, so the game ends in
// the same state (see ReplayRecorder and ReplayPlayer; docs/replay-format.md describes the
// file).
//
// Frames are numbered from 1 as the platform counts them. Consecutive frames of the same
// elapsed time are kept as one run, so an hour at a steady 60 Hz is a few lines; the items
// of a run are handed over at the start of its first frame. Items posted after the last
// frame ran (a finger lifted as the window closed) are kept apart, in `after`.
//
// The file is text, one record per line, versioned by its first line; reading checks every
// line (order, ranges, counts, the end line) and refuses the whole file on the first fault,
// saying which line and what is wrong. Reals are written shortest and read back exactly.
class ReplayLog {
public:
    // The first word of the file: "PROGRAM-replay", so one program's recordings are not
    // taken for another's.
    static std::string magic();
    static constexpr int VERSION = 1;
    // A frame longer than this is no frame of a running app (the platforms do not count
    // time spent in the background).
    static constexpr double MAX_FRAME_SECONDS = 60;
    static constexpr float MAX_COORDINATE = 1e6f;
    // About six months at 60 frames a second: more is no session of this game.
    static constexpr uint64_t MAX_FRAMES = 1'000'000'000;
    // A launch fact holds a whole stored value: a long game kept for resuming is a few
    // hundred kilobytes.
    static constexpr size_t MAX_LINE_BYTES = size_t(1) << 24;
    static constexpr uintmax_t MAX_FILE_BYTES = uintmax_t(1) << 30;

    // One thing handed to the app: an input event, or a reading of the wall clock (whole
    // seconds since the epoch) the app took while it handled the events before it.
    struct Item {
        enum class Type : uint8_t { EVENT, CLOCK };
        Type type = Type::EVENT;
        PlatformEvent event;
        int64_t clock = 0;

        static Item ofEvent(const PlatformEvent& e) { return {Type::EVENT, e, 0}; }
        static Item ofClock(int64_t seconds) { return {Type::CLOCK, PlatformEvent(), seconds}; }
        bool operator==(const Item&) const = default;
    };

    // `count` frames from `first`, each `elapsed` seconds; `items` come before the first.
    struct Run {
        uint64_t first = 1;
        uint64_t count = 1;
        double elapsed = 0;
        std::vector<Item> items;
        bool operator==(const Run&) const = default;
    };

    using Facts = std::vector<std::pair<std::string, std::string>>;

    // Launch facts (key, value), in the order given; keys are unique.
    Facts info;
    std::vector<Run> runs;
    std::vector<Item> after;
    // What the session ended with, as the recorder saw it (key, value).
    Facts result;

    bool operator==(const ReplayLog&) const = default;

    uint64_t frameCount() const;
    // Appends the next frame, merging it into the last run when it has no items and the
    // same elapsed time.
    void addFrame(double elapsed, std::vector<Item> items);

    static std::optional<std::string> find(const Facts& facts, const std::string& key);
    // Sets or replaces a fact.
    static void set(Facts& facts, const std::string& key, const std::string& value);

    std::string toText() const;
    // The log in `text`, or nothing with `error` saying "line N: what is wrong".
    static std::optional<ReplayLog> fromText(const std::string& text, std::string& error);

    // Written to a file beside `path` first and then renamed over it, so a failed write
    // leaves what was there. False with the reason.
    bool save(const std::string& path, std::string& error) const;
    // The file's log, or nothing with `error` saying "PATH: line N: what is wrong" (or
    // why it cannot be read).
    static std::optional<ReplayLog> load(const std::string& path, std::string& error);
};

} // namespace engine
