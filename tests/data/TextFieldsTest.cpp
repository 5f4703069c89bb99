/*
 * Pins down how lists in a text are cut into fields, words and numbers, and how degrees become
 * radians. Bad input is not reported at this level: it gives 0, a shorter list or the nearest
 * limit.
 */
#include "data/TextFields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Fields = std::vector<std::string>;

TEST(TextFieldsTest, split_keeps_empty_fields_but_no_trailing_one)
{
    EXPECT_EQ(splitFields("30,40,5"), (Fields{"30", "40", "5"}));
    EXPECT_EQ(splitFields("a,,b"), (Fields{"a", "", "b"}));
    EXPECT_EQ(splitFields("a,b,"), (Fields{"a", "b"}));
    // There is an empty field on either side of the comma, and only the last one is dropped.
    EXPECT_EQ(splitFields(","), (Fields{""}));
    EXPECT_EQ(splitFields(""), Fields{});
    EXPECT_EQ(splitFields("12;0;0", ';'), (Fields{"12", "0", "0"}));
}

TEST(TextFieldsTest, numbers_read_as_the_c_library_reads_them)
{
    // A text without a number counts as 0 and keeps its place in the list, and 7x gives the 7 in
    // front of the letter. The comma at the end adds nothing.
    EXPECT_EQ(readNumberList("10, 10.0,-2.5e1,abc,7x,"), (std::vector<float>{10, 10, -25, 0, 7}));
    EXPECT_EQ(readDecimal("  0.05"), 0.05f);
}

TEST(TextFieldsTest, trim_drops_blanks_at_both_ends_only)
{
    EXPECT_EQ(trimBlanks(" rotor tail \t"), "rotor tail");
    EXPECT_EQ(trimBlanks("   "), "");
}

TEST(TextFieldsTest, whole_numbers_stop_at_the_first_non_digit_and_saturate)
{
    EXPECT_EQ(readIntegerList(" 4, 5 ,7.9,x,-2"), (std::vector<int>{4, 5, 7, 0, -2}));
    EXPECT_EQ(readInteger("99999999999"), 2147483647);
    // The lowest int is written as a difference because 2147483648 does not fit an int.
    EXPECT_EQ(readInteger("-99999999999"), -2147483647 - 1);
    EXPECT_EQ(readIntegerList(" \t"), std::vector<int>{});
}

TEST(TextFieldsTest, names_lose_their_blanks_and_a_blank_text_has_none)
{
    EXPECT_EQ(splitWords("F-14, Cessna-orange ,Seaking"), (Fields{"F-14", "Cessna-orange", "Seaking"}));
    EXPECT_EQ(splitWords("TOP,,0.5"), (Fields{"TOP", "", "0.5"}));
    EXPECT_EQ(splitWords("  "), Fields{});
}

TEST(TextFieldsTest, degrees_become_radians_in_single_precision_with_the_games_pi)
{
    // Multiplied by π first, then divided: 20° and 150° differ in the last bit from a
    // multiplication by a precomputed π / 180.
    const struct {
        float degrees;
        float radians;
    } cases[] = {{0, 0}, {90, 1.5707964f}, {180, 3.1415927f}, {-15, -0.2617994f}, {30, 0.5235988f}};
    for (const auto& c : cases)
        EXPECT_EQ(degreesToRadians(c.degrees), c.radians) << c.degrees;
    // The volatile makes the program do this arithmetic at run time, so the two orders of
    // calculation are really compared.
    volatile float twenty = 20, piOver180 = 3.1415927f / 180.0f;
    EXPECT_EQ(degreesToRadians(twenty), twenty * 3.1415927f / 180.0f);
    EXPECT_NE(degreesToRadians(twenty), twenty * piOver180);
}

} // namespace
