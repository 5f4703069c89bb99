/*
 * Drags, flicks and taps a paged view and checks which page it settles on, where the content comes
 * to rest and which changes it reports. Page i rests at an offset of -400 * i. The index changes
 * as soon as the finger lifts or scrollToPage() is called, but the offset arrives TURN_STEPS steps
 * later, so tests step before they compare x(). setCurrentPageIndex() moves both at once.
 */
#include "engine/ui/PageView.h"
#include "UiTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// Adding 0.5 rounds to the nearest step, so a float product of 17.99 would give 18 and not 17.
constexpr int TURN_STEPS = int(PageView::TURN_DURATION * 60 + 0.5f);

// Four pages of 400 × 300 in a view at (100, 100).
class PageViewTest : public test::UiFixture {
protected:
    RefPtr<PageView> view;
    std::vector<RefPtr<Node>> pages;
    std::vector<long> changes;

    void SetUp() override
    {
        UiFixture::SetUp();
        view = PageView::create({400, 300});
        view->setPosition(100, 100);
        for (int i = 0; i < 4; ++i) {
            pages.push_back(Node::create());
            view->addPage(pages.back());
        }
        view->setPageChangedCallback([this](PageView*, long i) { changes.push_back(i); });
        scene->addChild(view);
    }

    float x() const { return view->getContentOffset().x; }

    // A drag of `dx` along the middle of the view, from its centre, in `moves` moves
    // `stepsPerMove` steps apart; then the turn plays out.
    void swipe(float dx, int moves, int stepsPerMove)
    {
        drag({300 - dx / 2, 250}, {300 + dx / 2, 250}, moves, stepsPerMove);
    }
};

} // namespace

TEST_F(PageViewTest, pages_lie_side_by_side_in_the_order_given)
{
    auto first = Node::create();
    first->setPosition(30, 40);
    view->insertPage(first, 0);
    ASSERT_EQ(view->getPageCount(), 5);
    EXPECT_EQ(view->getPage(0), first.get());
    EXPECT_EQ(view->getPage(1), pages[0].get());
    // Five pages of 400 make 2000. The insertion moved the others up a place, so pages[2] now
    // starts at 100 + 3 * 400.
    EXPECT_EQ(view->getContainerSize(), Size(2000, 300));
    // Each page keeps its own position inside its place.
    EXPECT_EQ(first->convertToWorldSpace({}), Vec2(130, 140));
    EXPECT_EQ(pages[2]->convertToWorldSpace({}), Vec2(100 + 3 * 400, 100));
    EXPECT_EQ(view->getPage(5), nullptr);

    view->removeAllPages();
    EXPECT_EQ(view->getPageCount(), 0);
    EXPECT_EQ(first->getParent(), nullptr);
}

TEST_F(PageViewTest, a_half_width_swipe_turns_the_page)
{
    swipe(-200, 20, 3);
    EXPECT_EQ(view->getCurrentPageIndex(), 1);
    EXPECT_EQ(changes, (std::vector<long>{1}));
    steps(TURN_STEPS);
    EXPECT_EQ(x(), -400);

    swipe(200, 20, 3); // and back
    steps(TURN_STEPS);
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
    EXPECT_EQ(x(), 0);
}

TEST_F(PageViewTest, a_small_slow_drag_snaps_back)
{
    // A fifth of the width, spread over 20 moves of 5 steps: too short and too slow to turn.
    swipe(-80, 20, 5);
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
    steps(TURN_STEPS);
    EXPECT_EQ(x(), 0);
    EXPECT_TRUE(changes.empty());
}

TEST_F(PageViewTest, a_quick_short_flick_turns_the_page)
{
    // Shorter than the drag that snaps back, but done in two moves one step apart, so its speed
    // decides.
    swipe(-60, 2, 1);
    EXPECT_EQ(view->getCurrentPageIndex(), 1);
    steps(TURN_STEPS);
    EXPECT_EQ(x(), -400);
}

TEST_F(PageViewTest, a_drag_past_half_a_page_lands_on_the_nearest_page)
{
    drag({480, 250}, {120, 250}, 20, 3); // 360 of 400: page 1 is nearest
    steps(TURN_STEPS);
    EXPECT_EQ(view->getCurrentPageIndex(), 1);
    EXPECT_EQ(x(), -400);

    // 1.6 pages in one go, as a finger can on a view narrower than the screen.
    view->setCurrentPageIndex(0);
    down({490, 250});
    // 32 moves of 20 make 640, or 1.6 pages, and the nearest page is 2.
    for (int i = 1; i <= 32; ++i) {
        steps(2);
        move({490.f - 20 * i, 250});
    }
    // Holding still before the lift keeps the speed of the drag out of the result.
    steps(30);
    up({-150, 250});
    EXPECT_EQ(view->getCurrentPageIndex(), 2);
}

TEST_F(PageViewTest, no_page_past_either_end)
{
    swipe(300, 20, 3);
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
    EXPECT_GT(x(), 0); // pulled past the start meanwhile
    steps(TURN_STEPS);
    EXPECT_EQ(x(), 0);

    view->setCurrentPageIndex(3);
    EXPECT_EQ(x(), -1200);
    swipe(-300, 2, 1);
    steps(TURN_STEPS);
    EXPECT_EQ(view->getCurrentPageIndex(), 3);
    EXPECT_EQ(x(), -1200);

    view->scrollToPage(9);
    EXPECT_EQ(view->getCurrentPageIndex(), 3);
}

TEST_F(PageViewTest, scrolling_to_a_page_turns_over_the_turn_duration)
{
    view->scrollToPage(2);
    EXPECT_EQ(view->getCurrentPageIndex(), 2);
    // One step short of the duration the page has not arrived yet, which pins the length of the
    // turn.
    steps(TURN_STEPS - 1);
    EXPECT_GT(x(), -800);
    steps(1);
    EXPECT_EQ(x(), -800);

    // A tap that catches a turn half-way lets it finish.
    view->scrollToPage(1);
    steps(5);
    // The tap stops the turn at touch-down, yet adds no entry to `changes`, since page 1 was
    // already current.
    tap({300, 250});
    steps(TURN_STEPS);
    EXPECT_EQ(x(), -400);
    EXPECT_EQ(changes, (std::vector<long>{2, 1}));
}

TEST_F(PageViewTest, removing_the_page_shown_shows_its_neighbour)
{
    view->setCurrentPageIndex(3);
    view->removePage(pages[3]);
    // Index 3 no longer exists, so the view falls back to 2 and its offset follows without any
    // steps.
    EXPECT_EQ(view->getPageCount(), 3);
    EXPECT_EQ(view->getCurrentPageIndex(), 2);
    EXPECT_EQ(x(), -800);
}
