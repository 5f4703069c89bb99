#pragma once

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace engine {

// Floating-point numbers as text: the shortest decimal form that reads back exactly, and
// a reader of the whole of a text. std::to_chars and std::from_chars where the standard
// library has them for floating point; otherwise (the browser build's library) the C
// library's, which the game's "C" locale makes read and write a decimal point.

namespace detail {

// The C library's way, for a standard library without floating-point to_chars.
inline std::string shortestTextByPrintf(double value)
{
    char buffer[64];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
        if (std::strtod(buffer, nullptr) == value) break;
    }
    return buffer;
}

inline bool readWholeNumberByStrtod(const char* first, const char* last, double& value)
{
    if (first == last || *first == '+' || *first == ' ' || (*first >= '\t' && *first <= '\r')) return false;
    std::string text(first, last);
    char* stop = nullptr;
    errno = 0;
    double read = std::strtod(text.c_str(), &stop);
    // Out of range is an overflow; a number too small for a normal double reads as one below it.
    if (stop != text.c_str() + text.size() || (errno == ERANGE && std::isinf(read))) return false;
    value = read;
    return true;
}

} // namespace detail

inline std::string shortestText(double value)
{
#if defined(__cpp_lib_to_chars)
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
#else
    return detail::shortestTextByPrintf(value);
#endif
}

// True when all of [first, last) is one number; no leading '+' or space is taken.
inline bool readWholeNumber(const char* first, const char* last, double& value)
{
#if defined(__cpp_lib_to_chars)
    auto [p, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && p == last;
#else
    return detail::readWholeNumberByStrtod(first, last, value);
#endif
}

} // namespace engine
