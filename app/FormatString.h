#pragma once

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>

// One argument of formatString, taken by value from whatever the caller passes: any integer
// (char apart), float or double, text (const char*, std::string, std::string_view) or a
// single char. Anything else, pointers included, does not compile.
class FormatArg {
public:
    enum class Kind { Integer, Real, Text, Character };

    template <std::integral T>
    requires(!std::same_as<T, char>) FormatArg(T value) : kind_(Kind::Integer), integer_((long long)value) {}
    template <std::floating_point T> FormatArg(T value) : kind_(Kind::Real), real_(double(value)) {}
    FormatArg(char value) : kind_(Kind::Character), character_(value) {}
    // A null pointer is no text: it prints nothing.
    FormatArg(const char* value) : kind_(Kind::Text), text_(value ? value : "") {}
    FormatArg(const std::string& value) : kind_(Kind::Text), text_(value) {}
    FormatArg(std::string_view value) : kind_(Kind::Text), text_(value) {}

    Kind kind() const { return kind_; }
    long long integer() const;
    double real() const;
    char character() const;
    // The argument as %s prints it: text as it is, a character as itself, an integer in
    // decimal, a real as %f prints it.
    std::string text() const;

private:
    Kind kind_;
    long long integer_ = 0;
    double real_ = 0;
    char character_ = 0;
    // Points into the caller's argument, which lives until formatString returns.
    std::string_view text_;
};

// The game's own printf-style formatter, for the score and counter texts. Conversions:
//     %l  long      %d  int      %f  double as printf's %f (six decimals)
//     %e  double as printf's %e   %s  text     %c  one character
// Any other character after "%" is printed together with the "%" ("%x" stays "%x", "%%"
// stays "%%"), and a "%" that ends the format is printed as it is. Arguments are used in
// order, one per conversion.
//
// Formats often come from the language files, so a format that does not match its
// arguments must still print something sensible: a number given where another kind of
// number is asked for is converted (a real truncates toward zero for %l, %d and %c, an
// integer becomes a real for %f and %e, %d narrows to int as the C call would), %s prints
// any argument, any other conversion given text prints the text, and a conversion with no
// argument left is printed as written. Arguments beyond the last conversion are ignored.
std::string formatStringArgs(std::string_view format, std::initializer_list<FormatArg> args);

template <class... Args> std::string formatString(std::string_view format, const Args&... args)
{
    return formatStringArgs(format, {FormatArg(args)...});
}
