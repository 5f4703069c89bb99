/*
 * Checks how delimited lists, numbers and padded text are taken apart, including the lenient
 * reading of malformed input.
 */
#include "app/TextFields.h"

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
    EXPECT_EQ(splitFields(","), (Fields{""}));
    EXPECT_EQ(splitFields(""), Fields{});
    EXPECT_EQ(splitFields("12;0;0", ';'), (Fields{"12", "0", "0"}));
}

TEST(TextFieldsTest, numbers_read_as_the_c_library_reads_them)
{
    // abc still takes a place, as 0; 7x stops at the x and gives 7; the final comma adds no sixth
    // number.
    EXPECT_EQ(readNumberList("10, 10.0,-2.5e1,abc,7x,"), (std::vector<float>{10, 10, -25, 0, 7}));
    EXPECT_EQ(readDecimal("  0.05"), 0.05f);
}

TEST(TextFieldsTest, trim_drops_blanks_at_both_ends_only)
{
    EXPECT_EQ(trimBlanks(" rotor tail \t"), "rotor tail");
    EXPECT_EQ(trimBlanks("   "), "");
}

} // namespace
