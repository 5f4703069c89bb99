#include "tools/StepHistogram.h"

#include <gtest/gtest.h>

namespace {

TEST(StepHistogramTest, empty_it_reports_nothing)
{
    StepHistogram steps;
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(steps.mean(), 0);
    EXPECT_EQ(steps.percentile(0.99), 0);
}

TEST(StepHistogramTest, percentile_is_the_step_at_that_rank_to_its_interval)
{
    // 100 steps of 1 … 100 µs: rank 99 is the largest, rank 50 the 51st.
    StepHistogram steps;
    for (int i = 1; i <= 100; ++i)
        steps.add(i);
    EXPECT_DOUBLE_EQ(steps.mean(), 50.5);
    EXPECT_EQ(steps.percentile(0.99), 100);
    EXPECT_EQ(steps.percentile(0.5), 51);
    EXPECT_EQ(steps.percentile(1.0), 100);
    EXPECT_EQ(steps.percentile(0), 1);

    struct Case {
        double step;
        double reported;
    };
    // One step alone, at each width of interval and past the last.
    for (Case c : {Case{999.9, 999}, Case{1000, 1000}, Case{21345, 21340}, Case{99999, 99990},
                   Case{100000, 100000}, Case{2500500, 2500000}, Case{3e7, 1e7}, Case{-5, 0}}) {
        StepHistogram one;
        one.add(c.step);
        EXPECT_EQ(one.percentile(0.99), c.reported) << c.step;
        EXPECT_DOUBLE_EQ(one.mean(), c.step) << c.step;
    }
}

} // namespace
