/*
 * Covers the paths that aircraft follow: input points come from a touch or from code, a curve is
 * laid through them as a list of points, and each step moves a position along it and gives a
 * heading. Every span between two inputs adds three curve points. Paths live in a static list and
 * are looked up by touch or aircraft. One that has been followed to its end loses its points, and
 * it may go only once the touch is released as well.
 */
#include "objects/PathControl.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using PathControl::Path;
using PathControl::PathPosition;
using PathControl::Point;

class PathControlTest : public ::testing::Test {
protected:
    // The list is shared by the tests of the program, and the paths made here are never deleted
    // one by one, so it is emptied before and after each test.
    void SetUp() override { Path::clearPathList(); }
    void TearDown() override { Path::clearPathList(); }

    // A path laid in code, not clamped, with small look distances.
    static Path* make(float frontal = 20, float rear = 10)
    {
        return Path::create(1, 7, Point{0, 0}, frontal, rear);
    }
};

TEST_F(PathControlTest, a_new_path_starts_only_35_units_from_the_aircraft)
{
    struct Case {
        float sampleX;
        int inputs, points;
    };
    // The limit itself counts: 35 starts a path and 34.9 does not. The first sample gives three
    // inputs, namely the aircraft, the point halfway and the sample, and so two spans with 2 × 3 =
    // 6 points.
    for (Case c : {Case{34.9f, 0, 0}, Case{35, 3, 6}}) {
        SCOPED_TRACE(c.sampleX);
        Path* path = make();
        path->addInputPoint({c.sampleX, 0}, {0, 0});
        EXPECT_EQ(path->getInputCount(), c.inputs);
        EXPECT_EQ(path->getPointCount(), c.points);
    }
    Path* path = make();
    path->addInputPoint({100, 40}, {0, 0});
    const Point* in = path->getInputs();
    EXPECT_EQ(in[0].x, 0);
    EXPECT_EQ(in[1].x, 50);
    EXPECT_EQ(in[1].y, 20);
    EXPECT_EQ(in[2].x, 100);
}

TEST_F(PathControlTest, a_straight_100_unit_path_and_four_follow_steps)
{
    Path* path = make();
    const Point aircraft{200, 300};
    path->addInputPoint({300, 300}, aircraft);
    ASSERT_EQ(path->getPointCount(), 6);
    // The first point is the curve at t = 1/3, not the aircraft's position.
    const float along[] = {25.f / 9, 100.f / 9, 25, 400.f / 9, 625.f / 9, 100};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(path->getPoints()[i].x, aircraft.x + along[i], 1e-3f) << i;
        EXPECT_EQ(path->getPoints()[i].y, 300) << i;
    }
    // The cumulative value of a point is the distance at the end of the segment that starts there,
    // counted from the first curve point. Point 4 starts the last segment, so it holds the whole
    // length, about 97.2.
    EXPECT_NEAR(path->getPoints()[4].cumulative, 100 - 25.f / 9, 1e-3f);

    path->setTouchActive(false);
    // The segments end at about 8.3, 22.2, 41.7, 66.7 and 97.2. Distances of 30, 60 and 90
    // therefore fall into segments 2, 3 and 4, and the fourth step, at 120, runs off the end and
    // empties the path.
    const int indices[] = {2, 3, 4};
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(step);
        PathPosition p = path->updatePositionOnPath(30);
        EXPECT_FLOAT_EQ(p.dirX, 1);
        EXPECT_FLOAT_EQ(p.dirY, 0);
        EXPECT_FLOAT_EQ(p.angle, 0);
        if (step < 3) {
            EXPECT_EQ(path->getCurrentIndex(), indices[step]);
            EXPECT_NEAR(p.x, aircraft.x + 25.f / 9 + 30 * float(step + 1), 1e-3f);
        }
    }
    EXPECT_EQ(path->getPointCount(), 0);
    EXPECT_EQ(path->getInputCount(), 0);
    EXPECT_FALSE(path->canBeContinued());
    EXPECT_TRUE(path->destroy());
}

TEST_F(PathControlTest, close_samples_are_dropped_but_forced_points_are_not)
{
    Path* path = make();
    path->addInputPoint({100, 0}, {0, 0});
    // The distance is taken from the last input, here x = 100, and not from the aircraft: 34.9 is
    // dropped and 35 is kept. A forced point skips this check, so one unit is enough.
    path->addInputPoint({134.9f, 0}, {0, 0});
    EXPECT_EQ(path->getInputCount(), 3);
    path->addInputPoint({135, 0}, {0, 0});
    EXPECT_EQ(path->getInputCount(), 4);
    EXPECT_EQ(path->getPointCount(), 9);
    path->forceInputPoint({136, 0}, {0, 0});
    EXPECT_EQ(path->getInputCount(), 5);
    EXPECT_EQ(path->getLastInputPoint().x, 136);
}

TEST_F(PathControlTest, a_forced_point_near_the_aircraft_still_starts_a_path)
{
    Path* path = make();
    // Only 10 units away, where a sample would be ignored, yet the point halfway is still put in,
    // so the path has the same shape as any other.
    path->forceInputPoint({10, 0}, {0, 0});
    EXPECT_EQ(path->getInputCount(), 3);
    EXPECT_EQ(path->getPointCount(), 6);
}

TEST_F(PathControlTest, sampled_points_stop_at_97_forced_ones_at_99)
{
    Path* path = make();
    int sent = 0;
    // The samples lie 40 apart, so none is dropped for being too close and only the limit on the
    // count can stop them.
    while (path->getInputCount() < 97) {
        path->addInputPoint({100 + 40 * float(sent), 0}, {0, 0});
        ++sent;
    }
    EXPECT_EQ(sent, 95); // the first sample makes three inputs
    path->addInputPoint({100 + 40 * float(sent++), 0}, {0, 0});
    EXPECT_EQ(path->getInputCount(), 97);
    // Two places beyond the limit for samples remain for forced points, so code can still add an
    // end to a path that a touch has filled. 99 inputs make 98 spans.
    path->forceInputPoint({100 + 40 * float(sent++), 0}, {0, 0});
    path->forceInputPoint({100 + 40 * float(sent++), 0}, {0, 0});
    EXPECT_EQ(path->getInputCount(), 99);
    EXPECT_EQ(path->getPointCount(), 3 * 98);
    path->forceInputPoint({100 + 40 * float(sent++), 0}, {0, 0});
    EXPECT_EQ(path->getInputCount(), 99);
}

TEST_F(PathControlTest, the_grab_offset_shrinks_with_every_sample_even_dropped_ones)
{
    Path* path = Path::create(1, 7, Point{20, 0}, 0, 0);
    path->addInputPoint({200, 0}, {0, 0});
    EXPECT_EQ(path->getLastInputPoint().x, 180); // n = 1: 20 × 0.98⁰
    // The offset is now 19.6, so the sample lands at 170.4, only 9.6 from the last input. It is
    // dropped but still shrinks the offset.
    path->addInputPoint({190, 0}, {0, 0});       // n = 2: dropped, too close
    EXPECT_EQ(path->getInputCount(), 3);
    path->addInputPoint({300, 0}, {0, 0}); // n = 3: 20 × 0.98²
    EXPECT_NEAR(path->getLastInputPoint().x, 300 - 20 * 0.98f * 0.98f, 1e-4f);
    // Read after the third sample, so it has shrunk three times, to about 18.8, while that sample
    // itself was moved by the value shrunk twice, about 19.2.
    EXPECT_NEAR(path->getOffset().x, 20 * std::pow(0.98f, 3.f), 1e-4f);
    path->clearOffset();
    EXPECT_EQ(path->getOffset().x, 0);
}

TEST_F(PathControlTest, samples_are_clamped_into_the_limits)
{
    // The fourth number is the upper limit of y itself and not a height: 700 becomes 635, not 5 +
    // 635.
    Path* path = Path::create(1, 7, Point{0, 0}, 0, 0, PathControl::Rectangle{5, 5, 1131, 635});
    EXPECT_TRUE(path->isLimited());
    path->addInputPoint({0, 700}, {500, 300});
    ASSERT_EQ(path->getInputCount(), 3);
    EXPECT_EQ(path->getLastInputPoint().x, 5);
    EXPECT_EQ(path->getLastInputPoint().y, 635);
}

TEST_F(PathControlTest, spans_left_to_the_end)
{
    // A path without points answers -1, which keeps it apart from 0, the answer inside the last
    // span.
    EXPECT_EQ(make()->getInputPointsToEnd(), -1);
    struct Case {
        int index, spans;
    };
    // Four inputs make three spans of three points, so the answer is 2 - index / 3 in whole
    // numbers: index 5 gives 2 - 1 = 1.
    for (Case c : {Case{0, 2}, Case{2, 2}, Case{5, 1}, Case{7, 0}}) {
        SCOPED_TRACE(c.index);
        Path* path = make();
        path->addInputPoint({100, 0}, {0, 0});
        path->addInputPoint({200, 0}, {0, 0});
        ASSERT_EQ(path->getPointCount(), 9);
        // A hair past the end of the segment before it, so that the path stands in the wanted one.
        if (c.index > 0) path->updatePositionOnPath(path->getPoints()[c.index - 1].cumulative + 0.01f);
        ASSERT_EQ(path->getCurrentIndex(), c.index);
        EXPECT_EQ(path->getInputPointsToEnd(), c.spans);
    }
}

TEST_F(PathControlTest, a_sample_in_the_last_span_starts_afresh_through_the_old_end)
{
    Path* path = make();
    path->addInputPoint({300, 300}, {200, 300});
    path->updatePositionOnPath(30);
    path->updatePositionOnPath(30);
    ASSERT_EQ(path->getCurrentIndex(), 3); // the last span: points 3 to 5
    // In the last span the path is laid anew from the aircraft. The old end takes the place of the
    // point halfway, so the aircraft still passes through it on the way to the new sample.
    path->addInputPoint({300, 400}, {260, 300});
    const Point* in = path->getInputs();
    EXPECT_EQ(path->getInputCount(), 3);
    EXPECT_EQ(path->getCurrentIndex(), 0);
    EXPECT_EQ(path->getProgress(), 0);
    EXPECT_EQ(in[0].x, 260);
    EXPECT_EQ(in[1].x, 300); // the old end of the curve
    EXPECT_EQ(in[1].y, 300);
    EXPECT_EQ(in[2].y, 400);
}

TEST_F(PathControlTest, the_heading_looks_ahead_into_a_bend)
{
    auto bent = [](float frontal, float rear) {
        Path* path = Path::create(1, 7, Point{0, 0}, frontal, rear);
        path->addInputPoint({100, 0}, {0, 0});
        path->addInputPoint({100, 100}, {0, 0});
        return path;
    };
    // Both paths have the same shape and move the same 40 units, so the direction of the segment
    // is equal and only the look-ahead distance can change the angle.
    Path* local = bent(1, 1);
    Path* ahead = bent(60, 1);
    PathPosition l = local->updatePositionOnPath(40);
    PathPosition a = ahead->updatePositionOnPath(40);
    EXPECT_EQ(l.dirX, a.dirX);
    EXPECT_GT(a.angle, l.angle + 0.1f); // the bend turns counter-clockwise

    // Looking past the end aims at the last point.
    Path* far = bent(1000, 1);
    PathPosition f = far->updatePositionOnPath(40);
    const auto& seg = far->getPoints()[far->getCurrentIndex()];
    // Progress is the distance within the current segment, and the rear look distance is 1. The
    // heading runs from the point that far behind to the last point. The check below makes sure
    // the rear point is still on this segment, as the formula needs.
    float b = far->getProgress() - 1;
    ASSERT_GE(b, 0);
    float rx = seg.x + b * seg.dirX, ry = seg.y + b * seg.dirY;
    const auto& last = far->getPoints()[far->getPointCount() - 1];
    EXPECT_FLOAT_EQ(f.angle, std::atan2(last.y - ry, last.x - rx));
}

TEST_F(PathControlTest, the_list_finds_the_last_match_and_deletes_by_aircraft)
{
    EXPECT_EQ(Path::findPathWithTouchId(5), nullptr);
    EXPECT_EQ(Path::findPathWithObjectId(1), nullptr);
    Path* a = Path::create(5, 1, Point{0, 0}, 0, 0);
    Path* b = Path::create(6, 2, Point{0, 0}, 0, 0);
    Path* c = Path::create(5, 1, Point{0, 0}, 0, 0);
    EXPECT_EQ(b->getPathId(), a->getPathId() + 1);
    EXPECT_EQ(Path::size(), 3);
    EXPECT_EQ(Path::at(0), a);
    // Two paths share touch 5, and the newer one wins, so a new path takes over from an older one
    // with the same touch.
    EXPECT_EQ(Path::findPathWithTouchId(5), c);
    EXPECT_EQ(Path::findPathWithObjectId(2), b);
    // Removes both paths of aircraft 1, the first and the last in the list, and the one left moves
    // up to place 0.
    Path::deletePathsWithObjectId(1);
    EXPECT_EQ(Path::size(), 1);
    EXPECT_EQ(Path::at(0), b);
    Path::clearPathList();
    EXPECT_EQ(Path::size(), 0);
}

TEST_F(PathControlTest, a_path_laid_in_code_is_held_until_released)
{
    Path* path = Path::create(-1, 3, Point{0, 0}, 0, 0);
    // A new path counts as held even with touch id -1, so code that lays one has to release it.
    // Until then destroy() refuses, although the path has no points left.
    EXPECT_TRUE(path->getTouchActive());
    EXPECT_EQ(path->getFadeTarget(), 0);
    path->forceInputPoint({100, 0}, {0, 0});
    path->updatePositionOnPath(1000);
    EXPECT_EQ(path->getPointCount(), 0);
    EXPECT_FALSE(path->destroy());
    path->setTouchActive(false);
    EXPECT_TRUE(path->destroy());

    path->activateWithTouchId(4);
    EXPECT_EQ(path->getTouchId(), 4);
    EXPECT_TRUE(path->getTouchActive());
    // Releasing also gives up the touch id, so a later touch with the same number won't find this
    // path.
    path->setTouchActive(false);
    EXPECT_EQ(path->getTouchId(), -1);
}

TEST_F(PathControlTest, a_released_path_fades_a_tenth_of_the_way_each_step)
{
    Path* path = make();
    path->addInputPoint({1000, 0}, {0, 0});
    path->setTouchActive(false);
    // Each step adds a tenth of what is missing to 1: 0.1, then 0.1 + 0.09 = 0.19, then 0.19 +
    // 0.081 = 0.271. The path is long enough that three steps don't end it.
    const float fades[] = {0.1f, 0.19f, 0.271f};
    for (float expected : fades) {
        path->updatePositionOnPath(1);
        EXPECT_NEAR(path->getFade(), expected, 1e-6f);
    }
}

TEST_F(PathControlTest, following_a_path_without_segments_says_so_on_stdout)
{
    Path* path = make();
    testing::internal::CaptureStdout();
    // With no segment to follow, the step still returns, and its zero direction shows the caller
    // that there is none.
    PathPosition p = path->updatePositionOnPath(5);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\npath: ERROR 1");
    EXPECT_EQ(p.dirX, 0);
    EXPECT_EQ(p.dirY, 0);
}

TEST_F(PathControlTest, running_off_a_broken_end_says_so_on_stdout)
{
    // Two forced points on the same spot make a segment of length 0: no direction.
    Path* path = make();
    // The forced point is also the aircraft's position, so all three inputs coincide. A sample
    // here would be dropped for its distance, so only forcing leads to this case.
    path->forceInputPoint({0, 0}, {0, 0});
    testing::internal::CaptureStdout();
    path->updatePositionOnPath(5);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\npath: ERROR 2");
    EXPECT_EQ(path->getPointCount(), 0);
}

} // namespace
