/*
 * Checks a small printf-like formatter that goes by the type of each argument as well as by the
 * letter in the text. It knows single-letter conversions without widths or flags and takes the
 * arguments in order. Whatever it cannot match stays in the output as written.
 */
#include "app/FormatString.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

TEST(FormatStringTest, each_conversion_prints_its_kind)
{
    EXPECT_EQ(formatString("«:%l »:%l", 12L, 3L), "«:12 »:3");
    EXPECT_EQ(formatString("%d planes", 7), "7 planes");
    EXPECT_EQ(formatString("%f", 2.5), "2.500000");
    EXPECT_EQ(formatString("%e", 1234.5), "1.234500e+03");
    EXPECT_EQ(formatString("%s %s %s", "√√√", std::string("record"), std::string_view("√√√")),
              "√√√ record √√√");
    EXPECT_EQ(formatString("[%c]", 'x'), "[x]");
    // The expected text comes from std::to_string, so the check holds for any width of long.
    EXPECT_EQ(formatString("%l", LONG_MIN), std::to_string(LONG_MIN));
}

TEST(FormatStringTest, any_other_character_after_the_percent_sign_is_printed_with_it)
{
    // "%5" is no conversion, so it is printed and the "d" after it is plain text; the argument 1
    // stays unused.
    EXPECT_EQ(formatString("100%% %x %5d", 1), "100%% %x %5d");
    EXPECT_EQ(formatString("50%"), "50%");
    // The conversion for a long is "%l" alone. It prints 5, and the "d" follows as text.
    EXPECT_EQ(formatString("%ld", 5L), "5d");
    EXPECT_EQ(formatString(""), "");
}

TEST(FormatStringTest, arguments_are_used_in_order_and_missing_ones_leave_the_conversion)
{
    EXPECT_EQ(formatString("%d-%d", 1, 2, 3), "1-2");
    EXPECT_EQ(formatString("%d of %d", 4), "4 of %d");
    EXPECT_EQ(formatString("%s", static_cast<const char*>(nullptr)), "");
}

TEST(FormatStringTest, arguments_of_another_kind_are_converted_sensibly)
{
    struct Case {
        std::string got;
        std::string expected;
    };
    // The argument's own type decides how it is read, and the letter then decides the form.
    // 4294967297 is 2^32 + 1, so its low 32 bits leave 1. 3000000000 is above the largest int, so
    // "%l" must not pass it through int.
    const Case cases[] = {
        {formatString("%l", 7), "7"},           // int for long
        {formatString("%d", 9.99), "9"},        // real truncates
        {formatString("%d", -9.99), "-9"},      // toward zero
        {formatString("%d", 4294967297L), "1"}, // narrows to int as the C call would
        {formatString("%f", 3), "3.000000"},    // integer as a real
        {formatString("%c", 65), "A"},          // integer as a character
        {formatString("%d", 'A'), "65"},        // character as its code
        {formatString("%s", 42), "42"},         // %s prints anything
        {formatString("%s", 0.5f), "0.500000"},
        {formatString("%d fires", "many"), "many fires"}, // text stays text
        {formatString("%l", 3000000000u), "3000000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected);
}

TEST(FormatStringTest, huge_reals_print_every_digit)
{
    std::string text = formatString("%f", 1e300);
    // 1e300 has 301 digits before the point; the point and six decimals add 7, which makes 308
    // characters. A fixed buffer of less would cut the text.
    EXPECT_EQ(text.size(), 301u + 7u);
    EXPECT_EQ(text.substr(0, 2), "10");
    EXPECT_EQ(text.substr(text.size() - 7), ".000000");
}

} // namespace
