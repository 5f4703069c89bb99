#pragma once

#include "engine/ui/ScrollView.h"

#include <functional>
#include <vector>

namespace engine {

// A row of pages, each the size of the view, that a finger swipes through horizontally,
// one page at a time. Page i lies at x = i × view width in the container; a page is any
// node, laid out in a space of the view's size with its origin at the page's bottom-left
// corner (the view wraps each page in a holder node of that size, so the page keeps its
// own position and anchor).
//
// Swiping: when the finger lifts, the view turns to the page that is now nearest when
// the finger dragged past half a page; otherwise it turns one page in the direction of
// the drag when the drag covered more than TURN_FRACTION of the width, or was a flick
// (faster than FLICK_SPEED, over at least MIN_FLICK_DISTANCE); otherwise it goes back
// to the page it showed. Never past the first or the last page. Turning animates over
// TURN_DURATION of game time; the current index changes (and the callback runs) when
// the turn starts. Past either end the finger pulls the pages at half its speed, and
// they spring back when it lifts.
class PageView : public ScrollView {
public:
    static constexpr float TURN_FRACTION = 0.25f;
    static constexpr float FLICK_SPEED = 500;
    static constexpr float MIN_FLICK_DISTANCE = 20;
    static constexpr float TURN_DURATION = 0.3f;

    using PageChangedCallback = std::function<void(PageView*, long index)>;

    static RefPtr<PageView> create(Size viewSize);

    void addPage(Node* page);
    // At `index` (clamped to 0 … page count); the pages from there on move one along.
    void insertPage(Node* page, long index);
    void removePage(Node* page);
    void removePageAtIndex(long index);
    void removeAllPages();
    long getPageCount() const { return long(pages_.size()); }
    // Null when out of range.
    Node* getPage(long index) const;
    const std::vector<RefPtr<Node>>& getPages() const { return pages_; }

    long getCurrentPageIndex() const { return current_; }
    // Shows page `index` at once / turns to it over TURN_DURATION (clamped to the pages).
    void setCurrentPageIndex(long index);
    void scrollToPage(long index);
    // Runs whenever the current index changes.
    void setPageChangedCallback(PageChangedCallback callback) { pageChanged_ = std::move(callback); }

    // Pages run horizontally only: other directions are ignored.
    void setDirection(Direction direction) override;

    // Public for the create helpers; use create().
    PageView() = default;

protected:
    void onDragEnded(Vec2 velocity) override;
    void settle() override;

private:
    long clampIndex(long index) const;
    void layoutPages();
    void setCurrent(long index);

    std::vector<RefPtr<Node>> pages_;
    std::vector<RefPtr<Node>> holders_;
    long current_ = 0;
    PageChangedCallback pageChanged_;
};

} // namespace engine
