#pragma once

#include <string>

// The closed range a number read from a data file must lie in. Each record writes down the
// ranges of its keys once, beside its fields; a number outside them, or one that is not
// finite (NaN, inf, or beyond float as text), is a fatal data error naming the key.
struct NumberRange {
    double min;
    double max;
    bool contains(double value) const { return value >= min && value <= max; }
    std::string text() const;
    // Why a value read from a file is refused ("nan is not a number from 0 to 10"), or ""
    // when it is finite and within the range.
    std::string refusal(double value) const;
};

// Ranges several records share.
namespace ranges {
// Any finite number a data file has reason to hold: design units, degrees, seconds.
constexpr NumberRange ANY{-1e6, 1e6};
constexpr NumberRange NON_NEGATIVE{0, 1e6};
// Seconds of a schedule or a delay: at most an hour.
constexpr NumberRange SECONDS{0, 3600};
// Angles in degrees, a few turns either way.
constexpr NumberRange DEGREES{-3600, 3600};
// A fraction of an edge or of the screen, with room for a route that starts off it.
constexpr NumberRange FRACTION{-10, 10};
} // namespace ranges
