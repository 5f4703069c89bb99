#pragma once

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace engine {

// Floating-point numbers as text: the shortest decimal form that reads back exactly, and
// a reader of the whole of a text. std::to_chars and std::from_chars where the standard
// library has them for floating point; otherwise (the browser build's library) the C
// library's, which the game's "C" locale makes read and write a decimal point.

inline std::string shortestText(double value)
{
    char buffer[64];
#if defined(__cpp_lib_to_chars)
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
#else
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
        if (std::strtod(buffer, nullptr) == value) break;
    }
    return buffer;
#endif
}

// True when all of [first, last) is one number; no leading '+' or space is taken.
inline bool readWholeNumber(const char* first, const char* last, double& value)
{
#if defined(__cpp_lib_to_chars)
    auto [p, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && p == last;
#else
    if (first == last || *first == '+' || *first == ' ' || (*first >= '\t' && *first <= '\r')) return false;
    std::string text(first, last);
    char* stop = nullptr;
    errno = 0;
    double read = std::strtod(text.c_str(), &stop);
    if (stop != text.c_str() + text.size() || errno == ERANGE) return false;
    value = read;
    return true;
#endif
}

} // namespace engine
