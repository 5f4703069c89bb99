/*
 * Checks a scroll view: the limits of its offset, its timed moves, how a finger drags, flicks and
 * stops the content, and how drawing is cut to the viewport. Most tests share a horizontal view
 * whose delegate records each offset reported to it, and they move time on with steps of 1/60 s,
 * so durations turn into exact step counts. The last two tests build node trees of their own: one
 * reads the renderer's clip rectangle through probe nodes, the other looks at pixels drawn with
 * GL.
 */
#include "engine/ui/ScrollView.h"
#include "UiTestSupport.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/ColorLayer.h"
#include "support/GLTestContext.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace engine;

namespace {

// Notes the renderer's clip rectangle when it is drawn.
class ClipProbe : public Node {
public:
    static RefPtr<ClipProbe> make() { return createWith<ClipProbe>(); }
    // Empty both before drawing and after drawing without a clip; the flag below tells the two
    // apart. Drawing without a clip does not clear it, so a test that draws again resets it first.
    std::optional<Rect> seen;
    bool drawn = false;
    void draw(Renderer& renderer, const AffineTransform&) override
    {
        drawn = true;
        // Copied, because the renderer's clip changes as the visit goes on.
        if (const Rect* clip = renderer.getClipRect()) seen = *clip;
    }
};

// Reads the offset back from the view inside the call, so the view must have updated it before
// reporting.
struct CountingDelegate : ScrollViewDelegate {
    std::vector<Vec2> offsets;
    void scrollViewDidScroll(ScrollView* view) override { offsets.push_back(view->getContentOffset()); }
};

// A horizontal 300 × 200 view at (100, 50) onto a 900 × 200 container: offsets run
// from −600 to 0.
class ScrollViewTest : public test::UiFixture {
protected:
    RefPtr<ScrollView> view;
    CountingDelegate delegate;

    void SetUp() override
    {
        UiFixture::SetUp();
        view = ScrollView::create({300, 200});
        view->setPosition(100, 50);
        view->setContainerSize({900, 200});
        view->setDirection(ScrollView::Direction::HORIZONTAL);
        view->setDelegate(&delegate);
        scene->addChild(view);
    }

    float x() const { return view->getContentOffset().x; }
};

} // namespace

TEST_F(ScrollViewTest, ends_follow_the_container_and_view_sizes)
{
    struct Case {
        Size container;
        Vec2 min, max;
    };
    // The lower end is view size minus container size: 300 − 900 = −600 across, 200 − 500 = −300
    // up. For the small container 200 − 50 = 150 holds its top against the view's top, and both
    // ends coincide, leaving no room to scroll.
    const Case cases[] = {
        {{900, 200}, {-600, 0}, {0, 0}},
        {{900, 500}, {-600, -300}, {0, 0}},
        // Shorter than the view: held at the left edge and the top edge.
        {{100, 50}, {0, 150}, {0, 150}},
    };
    for (const Case& c : cases) {
        view->setContainerSize(c.container);
        EXPECT_EQ(view->getMinContainerOffset(), c.min) << c.container.width << "×" << c.container.height;
        EXPECT_EQ(view->getMaxContainerOffset(), c.max) << c.container.width << "×" << c.container.height;
    }
    view->setContainerSize({900, 200});
    // The container is as tall as the view again, so the only height allowed is 0.
    EXPECT_EQ(view->clampOffset({-700, 40}), Vec2(-600, 0));
}

TEST_F(ScrollViewTest, offset_set_at_once_moves_the_container_and_tells_the_delegate)
{
    view->setContentOffset({-250, 0});
    EXPECT_EQ(view->getContentOffset(), Vec2(-250, 0));
    EXPECT_EQ(view->getContainer()->getPosition(), Vec2(-250, 0));
    // Setting the offset it already has is not reported, so the delegate's list keeps one entry.
    view->setContentOffset({-250, 0});
    EXPECT_EQ(delegate.offsets, (std::vector<Vec2>{{-250, 0}}));
}

TEST_F(ScrollViewTest, animated_offset_eases_out_and_arrives_exactly_after_its_duration)
{
    // Half a second is 30 steps, taken below as 1 + 14 + 14 + 1, to look just after the start, at
    // the middle, one step before the end and at the end.
    view->setContentOffsetInDuration({-300, 0}, 0.5f);
    EXPECT_EQ(x(), 0);
    steps(1);
    EXPECT_LT(x(), 0);
    steps(14); // half the time: more than half the way
    EXPECT_LT(x(), -150);
    steps(14);
    EXPECT_GT(x(), -300);
    EXPECT_TRUE(view->isScrolling());
    steps(1);
    EXPECT_EQ(x(), -300);
    EXPECT_FALSE(view->isScrolling());
    // Each report lies further left than the one before: the move does not pause, turn back or
    // overshoot.
    for (size_t i = 1; i < delegate.offsets.size(); ++i)
        EXPECT_LT(delegate.offsets[i].x, delegate.offsets[i - 1].x);

    view->setContentOffset({-100, 0}, true);
    // Adding 0.5 before the cut to int rounds to the nearest step, so a product slightly under a
    // whole number does not lose one.
    steps(int(ScrollView::ANIMATION_DURATION * 60 + 0.5f));
    EXPECT_EQ(x(), -100);
}

TEST_F(ScrollViewTest, offsets_past_the_ends_are_kept_only_while_bouncing)
{
    view->setContentOffset({120, 0});
    EXPECT_EQ(x(), 120); // nothing pulls it back until a finger lets go
    steps(30);
    EXPECT_EQ(x(), 120);

    // Takes effect at once: the content resting at 120 is put back to the end at 0.
    view->setBounceable(false);
    EXPECT_EQ(x(), 0);
    view->setContentOffset({-900, 0});
    EXPECT_EQ(x(), -600);
    // The target lies past the end, so the move stops at 0; 0.1 s is 6 steps.
    view->setContentOffsetInDuration({50, 0}, 0.1f);
    steps(6);
    EXPECT_EQ(x(), 0);
}

TEST_F(ScrollViewTest, the_finger_drags_the_content_along_the_direction_only)
{
    down({300, 150});
    move({295, 150}); // within the threshold: a tap so far
    EXPECT_EQ(x(), 0);
    EXPECT_FALSE(view->isDragging());
    move({250, 170});
    EXPECT_TRUE(view->isDragging());
    // The finger is 50 left and 20 up of where it landed. The 5 spent within the threshold count
    // too, and the upward part is dropped because the view is horizontal.
    EXPECT_EQ(view->getContentOffset(), Vec2(-50, 0));
    steps(30); // hold still, then lift: nothing glides
    move({200, 190});
    steps(30);
    up({200, 190});
    EXPECT_EQ(view->getContentOffset(), Vec2(-100, 0));
    steps(60);
    EXPECT_EQ(view->getContentOffset(), Vec2(-100, 0));
}

TEST_F(ScrollViewTest, pulled_past_an_end_the_content_lags_and_springs_back)
{
    down({200, 150});
    for (int i = 1; i <= 10; ++i)
        move({200.f + 10 * i, 150});
    // The content starts at its right-hand end, so the whole pull is past the end and counts half.
    EXPECT_EQ(x(), 50); // half of the finger's 100
    // Holding still uses up the finger's speed, so what follows the lift is the spring alone.
    steps(30);
    up({300, 150});
    steps(int(ScrollView::BOUNCE_DURATION * 60 + 0.5f));
    EXPECT_EQ(x(), 0);

    view->setBounceable(false);
    drag({200, 150}, {300, 150}, 10, 1);
    EXPECT_EQ(x(), 0);
}

TEST_F(ScrollViewTest, released_content_decelerates_the_same_way_every_time)
{
    auto flick = [&] {
        // The same start each time, so that two flicks can be compared.
        view->setContentOffset({-100, 0});
        drag({350, 150}, {250, 150}, 4, 1); // 600 units per second to the left
        std::vector<float> path;
        for (int i = 0; i < 240; ++i) {
            steps(1);
            path.push_back(x());
        }
        return path;
    };
    std::vector<float> first = flick();
    // The drag alone brings −100 to −200, so anything further left after one step is gliding.
    EXPECT_LT(first[0], -200); // glides on after the finger lifted
    EXPECT_LT(first[30], first[0]);
    // The last two of 240 steps are equal, so the content stopped within 4 s.
    EXPECT_EQ(first.back(), first[first.size() - 2]); // and comes to rest
    EXPECT_GE(first.back(), -600);
    EXPECT_FALSE(view->isScrolling());
    // Compares every position exactly: the path depends on the steps alone, and the first flick
    // leaves no speed behind for the second.
    EXPECT_EQ(flick(), first);

    view->setDecelerationEnabled(false);
    view->setContentOffset({-100, 0});
    drag({350, 150}, {250, 150}, 4, 1);
    steps(30);
    // Without deceleration the content stays where the drag left it: −100 − 100.
    EXPECT_EQ(x(), -200);
}

TEST_F(ScrollViewTest, a_fast_fling_past_the_end_comes_back_to_the_end)
{
    // Just 100 short of the left end, while the finger travels 200, so the fling is bound to run
    // past it.
    view->setContentOffset({-500, 0});
    drag({390, 150}, {190, 150}, 2, 1);
    steps(300);
    EXPECT_EQ(x(), -600);
}

TEST_F(ScrollViewTest, touches_inside_the_viewport_only_and_never_swallowed)
{
    int below = 0;
    auto l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        ++below;
        return true;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(l, scene);
    view->setDecelerationEnabled(false); // so the content rests where the finger lifts

    // The view starts at x = 100, so this drag begins outside it: the content stays put, but the
    // listener below hears it.
    drag({50, 150}, {0, 150}, 5, 1); // left of the view
    EXPECT_EQ(x(), 0);
    drag({300, 150}, {200, 150}, 5, 10);
    EXPECT_EQ(x(), -100);
    // One for each drag: the one that scrolled the view was passed on as well.
    EXPECT_EQ(below, 2);

    view->setVisible(false);
    drag({300, 150}, {200, 150}, 5, 10);
    EXPECT_EQ(x(), -100);
    view->setVisible(true);
    view->setTouchEnabled(false);
    drag({300, 150}, {200, 150}, 5, 10);
    EXPECT_EQ(x(), -100);
}

TEST_F(ScrollViewTest, a_landing_finger_stops_the_content_where_it_is)
{
    view->setContentOffsetInDuration({-400, 0}, 0.5f);
    // 10 of the 30 steps, so the finger lands in the middle of the move.
    steps(10);
    down({300, 150});
    float caught = x();
    EXPECT_FALSE(view->isScrolling());
    steps(30);
    EXPECT_EQ(x(), caught);
    // Lifting does not take the interrupted move up again.
    up({300, 150});
    EXPECT_EQ(x(), caught);
}

TEST_F(ScrollViewTest, a_page_below_may_move_the_content_from_its_own_listener)
{
    // As the credits page does: shown past the end on purpose, settled by the page
    // when a finger lands.
    view->setContentOffset({150, 0});
    auto l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(true);
    l->onTouchBegan = [&](Touch*, Event*) {
        // Clamping 150 gives 0, reached in 30 steps. The tap's lift follows while this move is
        // running and must leave it alone.
        view->setContentOffsetInDuration(view->clampOffset(view->getContentOffset()), 0.5f);
        return true;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(l, scene);

    tap({300, 150});
    steps(15); // the page's settling runs on: the view does not spring back over it
    EXPECT_GT(x(), 0);
    steps(15);
    EXPECT_EQ(x(), 0);
}

TEST_F(ScrollViewTest, content_draws_inside_the_viewport_clip_and_nothing_else_does)
{
    auto root = Node::create();
    auto scroll = ScrollView::create({300, 200});
    scroll->setPosition(100, 50);
    // Shows that the clip is in world units: 300 × 200 at half scale becomes 150 × 100, still at
    // (100, 50).
    scroll->setScale(0.5f);
    root->addChild(scroll);
    auto inside = ClipProbe::make();
    scroll->getContainer()->addChild(inside);
    auto after = ClipProbe::make();
    root->addChild(after);

    Renderer renderer;
    renderer.beginFrame();
    root->visit(renderer, AffineTransform::identity());
    renderer.endFrame();
    ASSERT_TRUE(inside->seen);
    EXPECT_EQ(*inside->seen, Rect(100, 50, 150, 100));
    EXPECT_TRUE(after->drawn);
    // Drawn after the scroll view as a later sibling, so the clip must have been taken off again
    // by then.
    EXPECT_FALSE(after->seen);

    // Nested views clip to what both let through.
    auto outer = ScrollView::create({120, 400});
    outer->setPosition(50, 0);
    // Taken out of its old parent before it is added to the new one.
    scroll->removeFromParent();
    scroll->setScale(1);
    scroll->setPosition(0, 0);
    outer->getContainer()->addChild(scroll);
    root->addChild(outer);
    // Without this the rectangle from the first frame could pass for a new one.
    inside->seen.reset();
    renderer.beginFrame();
    root->visit(renderer, AffineTransform::identity());
    renderer.endFrame();
    ASSERT_TRUE(inside->seen);
    // The outer view lets through x 50 to 170 and y 0 to 400, the inner one x 50 to 350 and y 0 to
    // 200; their overlap is 120 × 200 at (50, 0).
    EXPECT_EQ(*inside->seen, Rect(50, 0, 120, 200));

    // Both are switched off, as either one alone would still set a clip.
    scroll->setClippingToBounds(false);
    outer->setClippingToBounds(false);
    inside->seen.reset();
    renderer.beginFrame();
    root->visit(renderer, AffineTransform::identity());
    renderer.endFrame();
    EXPECT_FALSE(inside->seen);
}

TEST_F(ScrollViewTest, the_gl_renderer_shows_content_only_inside_the_viewport)
{
    wexmoor::test::GLTestContext gl(160, 120);
    ASSERT_TRUE(gl.ok()) << gl.error();
    // Black stands for nothing drawn, so content leaking out of the viewport would show up as red.
    gl.renderer().setClearColor({0, 0, 0, 1});

    auto root = Node::create();
    auto scroll = ScrollView::create({80, 60});
    scroll->setPosition(40, 30);
    scroll->setContainerSize({400, 400});
    scroll->getContainer()->addChild(ColorLayer::create({255, 0, 0, 255}, 400, 400));
    // The red layer now covers x 20 to 420 and y 10 to 410, past the viewport on all four sides,
    // so each edge needs the clip.
    scroll->setContentOffset({-20, -20});
    root->addChild(scroll);
    // Drawn after the view: must not be clipped.
    auto corner = ColorLayer::create({0, 0, 255, 255}, 10, 10);
    root->addChild(corner);

    Image frame = gl.drawFrame(*root);
    // Image rows run from the top; world y from the bottom.
    auto at = [&](int x, int y) { return frame.getPixel(x, gl.height() - 1 - y); };
    const Color4B red{255, 0, 0, 255}, black{0, 0, 0, 255}, blue{0, 0, 255, 255};
    // The viewport covers x 40 to 120 and y 30 to 90. Two points lie just inside opposite corners,
    // then one just outside each edge: left, right, bottom and top. World y 31 is image row 119 −
    // 31 = 88.
    EXPECT_EQ(at(41, 31), red);
    EXPECT_EQ(at(118, 88), red);
    EXPECT_EQ(at(38, 60), black);
    EXPECT_EQ(at(121, 60), black);
    EXPECT_EQ(at(80, 28), black);
    EXPECT_EQ(at(80, 91), black);
    EXPECT_EQ(at(5, 5), blue);
}
