/*
 * Turns a scroll view into a pager that comes to rest on whole pages. pages_ and holders_ run in
 * parallel, and a change to them ends in layoutPages(), which places the holders and brings the
 * index back in range. When a drag ends, onDragEnded() picks a target and scrollToPage() animates
 * to it, while current_ takes the target at once.
 */
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

namespace engine {

RefPtr<PageView> PageView::create(Size viewSize)
{
    RefPtr<PageView> view(new PageView);
    if (!view->initWithViewSize(viewSize, nullptr)) return nullptr;
    // Named with its class because the override in PageView does nothing.
    view->ScrollView::setDirection(Direction::HORIZONTAL);
    // The pages snap into place instead of gliding.
    view->setDecelerationEnabled(false);
    return view;
}

void PageView::setDirection(Direction) {}

long PageView::clampIndex(long index) const
{
    // With no pages the upper bound would be -1, below the lower one, which std::clamp does not
    // allow.
    return pages_.empty() ? 0 : std::clamp(index, 0L, getPageCount() - 1);
}

Node* PageView::getPage(long index) const
{
    return index >= 0 && index < getPageCount() ? pages_[size_t(index)].get() : nullptr;
}

// --- pages ---------------------------------------------------------------------

void PageView::addPage(Node* page)
{
    insertPage(page, getPageCount());
}

void PageView::insertPage(Node* page, long index)
{
    if (!page) return;
    if (page->getParent()) page->removeFromParent(false);
    index = std::clamp(index, 0L, getPageCount());
    auto holder = Node::create();
    holder->addChild(page);
    getContainer()->addChild(holder);
    pages_.insert(pages_.begin() + index, page);
    holders_.insert(holders_.begin() + index, holder);
    layoutPages();
}

void PageView::removePage(Node* page)
{
    auto it = std::find(pages_.begin(), pages_.end(), page);
    if (it != pages_.end()) removePageAtIndex(long(it - pages_.begin()));
}

void PageView::removePageAtIndex(long index)
{
    if (index < 0 || index >= getPageCount()) return;
    // Keeps the holder alive after the erase drops its entry, until the page has been taken out of
    // it.
    RefPtr<Node> holder = holders_[size_t(index)];
    pages_.erase(pages_.begin() + index);
    holders_.erase(holders_.begin() + index);
    holder->removeFromParent();
    holder->removeAllChildren();
    layoutPages();
}

void PageView::removeAllPages()
{
    while (!pages_.empty())
        removePageAtIndex(getPageCount() - 1);
}

void PageView::layoutPages()
{
    Size view = getViewSize();
    for (size_t i = 0; i < holders_.size(); ++i) {
        holders_[i]->setContentSize(view);
        holders_[i]->setPosition(view.width * float(i), 0);
    }
    setContainerSize(Size(view.width * float(pages_.size()), view.height));
    // The page shown stays shown, or the last one when it went.
    long index = clampIndex(current_);
    setContentOffset({-view.width * float(index), 0});
    setCurrent(index);
}

// --- turning -------------------------------------------------------------------

void PageView::setCurrent(long index)
{
    if (index == current_) return;
    current_ = index;
    // The callback may release the view or replace pageChanged_, so both the view and a copy of
    // the function are held while it runs.
    RefPtr<PageView> keep(this);
    if (pageChanged_) {
        PageChangedCallback callback = pageChanged_;
        callback(this, index);
    }
}

void PageView::setCurrentPageIndex(long index)
{
    index = clampIndex(index);
    setContentOffset({-getViewSize().width * float(index), 0});
    setCurrent(index);
}

void PageView::scrollToPage(long index)
{
    index = clampIndex(index);
    setContentOffsetInDuration({-getViewSize().width * float(index), 0}, TURN_DURATION);
    setCurrent(index);
}

void PageView::onDragEnded(Vec2 velocity)
{
    float width = getViewSize().width;
    if (pages_.empty() || width <= 0) return ScrollView::onDragEnded(velocity);
    float offset = getContentOffset().x;
    // Negative: the pages moved left, towards the next one.
    float dragged = offset - getTouchStartOffset().x;
    long target = current_;
    long nearest = clampIndex(std::lround(-offset / width));
    if (nearest != current_) {
        target = nearest;
    } else {
        bool far = std::abs(dragged) > width * TURN_FRACTION;
        bool flick = std::abs(velocity.x) >= FLICK_SPEED && std::abs(dragged) >= MIN_FLICK_DISTANCE &&
                     (velocity.x < 0) == (dragged < 0);
        // With width 320 on page 1, a drag from -320 to -420 still has page 1 nearest (1.31 rounds
        // to 1), but 100 exceeds 80, so the target is 2. A target past either end is clamped by
        // scrollToPage().
        if (far || flick) target = current_ + (dragged < 0 ? 1 : -1);
    }
    scrollToPage(target);
}

void PageView::settle()
{
    if (isScrolling() || pages_.empty()) return;
    // A finger that lands during a turn stops it halfway; lifting without a drag finishes it here.
    // The exact comparison works because a finished turn sets the offset computed by this same
    // expression.
    if (getContentOffset().x != -getViewSize().width * float(current_)) scrollToPage(current_);
}

} // namespace engine
