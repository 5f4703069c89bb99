/*
 * Checks that a double turned into text comes back as the same double. Two implementations are
 * held against each other: the usual functions, and those in detail built on printf and strtod.
 * Numbers go through both writers and both readers, and the readers must also refuse text that is
 * not entirely a number.
 */
#include "engine/base/FloatText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Numbers whose text matters: frame times of a replay, plist reals, the extremes.
const double NUMBERS[] = {0.0,
                          1.0,
                          -2.5,
                          0.1,
                          1.0 / 60,
                          1.0 / 3,
                          16.666666666666668,
                          1e-300,
                          1e300,
                          123456789012345678.0,
                          -0.000123,
                          std::numeric_limits<double>::denorm_min(),
                          std::numeric_limits<double>::max()};

} // namespace

TEST(FloatTextTest, the_text_reads_back_to_the_same_number_by_either_way)
{
    for (double number : NUMBERS) {
        for (const std::string& text :
             {engine::shortestText(number), engine::detail::shortestTextByPrintf(number)}) {
            // Not one of the NUMBERS, so a reader that reports success without storing a result is
            // caught; it is set again before the second reader.
            double back = -1;
            ASSERT_TRUE(engine::readWholeNumber(text.data(), text.data() + text.size(), back)) << text;
            EXPECT_EQ(back, number) << text;
            back = -1;
            ASSERT_TRUE(engine::detail::readWholeNumberByStrtod(text.data(), text.data() + text.size(), back))
                << text;
            EXPECT_EQ(back, number) << text;
        }
    }
}

TEST(FloatTextTest, the_c_library_way_is_as_short_as_the_standard_one)
{
    for (double number : NUMBERS) {
        std::string standard = engine::shortestText(number);
        std::string printed = engine::detail::shortestTextByPrintf(number);
        // The same digits; the exponent may be written differently ("1e+300" and "1e300").
        auto digits = [](const std::string& text) {
            // Reduces a text to its significant digits: the exponent, sign, point and leading
            // zeros go, so "-0.000123" and "-1.23e-4" both give "123".
            std::string kept;
            for (char c : text.substr(0, text.find('e')))
                if ((c >= '1' && c <= '9') || (c == '0' && !kept.empty())) kept += c;
            // Trailing zeros may only stand for magnitude: "1000" and "1e3" both have to become
            // "1". Zero itself ends up with no digits on either side.
            while (!kept.empty() && kept.back() == '0')
                kept.pop_back();
            return kept;
        };
        EXPECT_EQ(digits(printed), digits(standard)) << printed << " vs " << standard;
    }
}

TEST(FloatTextTest, only_a_whole_number_is_read)
{
    // strtod alone would skip leading blanks, take a plus sign and stop quietly before trailing
    // text, so the strtod version has to refuse these itself.
    for (const char* text : {"", "+1", " 1", "1 ", "1.5x", "x", "\t2"}) {
        std::string s(text);
        double value = 7;
        EXPECT_FALSE(engine::readWholeNumber(s.data(), s.data() + s.size(), value)) << '"' << s << '"';
        EXPECT_FALSE(engine::detail::readWholeNumberByStrtod(s.data(), s.data() + s.size(), value))
            << '"' << s << '"';
    }
}
