/*
 * Expands percent conversions in one left-to-right pass over the format, taking the next argument
 * at each known conversion. Arguments arrive as tagged FormatArg values whose accessors convert
 * between kinds, so the conversion letter chooses the output form without reading a value as a
 * type it does not hold. Integers are printed by std::to_string and reals by snprintf through
 * printReal.
 */
#include "app/FormatString.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace {
std::string printReal(const char* conversion, double value)
{
    char buffer[512];
    int n = std::snprintf(buffer, sizeof buffer, conversion, value);
    if (n < 0) return "";
    // snprintf returns the full length without the terminator, even when it had to cut the text. A
    // result of 511 therefore fits the buffer, while 512 needs one byte more.
    if (std::size_t(n) < sizeof buffer) return std::string(buffer, std::size_t(n));
    // %f of a huge number: up to 309 digits before the point.
    std::string large(std::size_t(n) + 1, '\0');
    std::snprintf(large.data(), large.size(), conversion, value);
    // Drops the extra byte that was reserved for the terminator.
    large.resize(std::size_t(n));
    return large;
}

// A real converted to an integer the way a cast would, but defined for every value:
// NaN reads as 0 and values beyond the range saturate.
long long truncateReal(double value)
{
    // Casting NaN or an out-of-range real to an integer is undefined, so those cases are settled
    // before the cast.
    if (std::isnan(value)) return 0;
    // The constant is 2^63, one more than the largest long long, which a double cannot hold
    // exactly; hence >= and not >.
    if (value >= 9.2233720368547758e18) return std::numeric_limits<long long>::max();
    if (value <= -9.2233720368547758e18) return std::numeric_limits<long long>::min();
    return (long long)value;
}
} // namespace

long long FormatArg::integer() const
{
    switch (kind_) {
    case Kind::Integer:
        return integer_;
    case Kind::Real:
        return truncateReal(real_);
    case Kind::Character:
        return (long long)character_;
    // Text has no number and reads as 0. formatStringArgs does not ask for one, as it prints text
    // arguments as text first.
    case Kind::Text:
        break;
    }
    return 0;
}

double FormatArg::real() const
{
    switch (kind_) {
    case Kind::Integer:
        return double(integer_);
    case Kind::Real:
        return real_;
    case Kind::Character:
        return double(character_);
    case Kind::Text:
        break;
    }
    return 0;
}

char FormatArg::character() const
{
    // Numbers become the character with that code: 65 and 65.9 both give 'A' in ASCII.
    return kind_ == Kind::Character ? character_ : char(integer());
}

std::string FormatArg::text() const
{
    switch (kind_) {
    case Kind::Integer:
        return std::to_string(integer_);
    case Kind::Real:
        return printReal("%f", real_);
    case Kind::Character:
        return std::string(1, character_);
    case Kind::Text:
        break;
    }
    return std::string(text_);
}

std::string formatStringArgs(std::string_view format, std::initializer_list<FormatArg> args)
{
    std::string out;
    out.reserve(format.size() + 16);
    const FormatArg* next = args.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c != '%' || i + 1 == format.size()) {
            out += c;
            continue;
        }
        char conversion = format[++i];
        bool known = conversion == 'l' || conversion == 'd' || conversion == 'f' || conversion == 'e' ||
                     conversion == 's' || conversion == 'c';
        // An unknown conversion uses up no argument: "%x %d" with 5 prints "%x 5".
        if (!known || next == args.end()) {
            out += '%';
            out += conversion;
            continue;
        }
        const FormatArg& arg = *next++;
        if (arg.kind() == FormatArg::Kind::Text || conversion == 's') {
            out += arg.text();
            continue;
        }
        switch (conversion) {
        case 'l':
            out += std::to_string(long(arg.integer()));
            break;
        case 'd':
            // Keeps the low 32 bits where int has 32: 4294967297 prints as 1.
            out += std::to_string(int(arg.integer()));
            break;
        case 'f':
            out += printReal("%f", arg.real());
            break;
        case 'e':
            out += printReal("%e", arg.real());
            break;
        case 'c':
            out += arg.character();
            break;
        }
    }
    return out;
}
