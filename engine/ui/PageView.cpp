// eng::ui::PageView: horizontal pages, one shown at a time, that snap after a swipe.
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

#include "engine/input/TapTolerance.h"
#include "engine/input/Touch.h"

namespace eng::ui {
namespace {

// Slides a row of pages by one shared value, m_offset, from which layoutPages() derives the
// position of each page. Touches arrive through the view's own handlers or through
// interceptTouchEvent(), and both feed beginDrag, dragPastTolerance, dragTo and endDrag. endDrag()
// chooses a page and startSnap() prepares the slide to it; update() then advances the slide until
// finishSnap() fixes the current page and reports a turn. Only one of dragging and snapping moves
// the pages at a time, as beginDrag() stops a running snap.
constexpr float kMaxSnapSeconds = 0.3f;
constexpr float kMinSnapSeconds = 0.05f;
// How far the pages may be dragged past the first or last page, as a
// fraction of the width.
constexpr float kOverdrag = 0.3f;

// Quick at first, then slowing: half of the time (0.5) already covers 0.75 of the way.
float easeOut(float t) { return 1.f - (1.f - t) * (1.f - t); }

}  // namespace

PageView* PageView::create() { return createAutoreleased<PageView>(); }

bool PageView::init() {
    if (!Layout::init()) return false;
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

void PageView::onEnter() {
    Layout::onEnter();
    // Snaps advance only in update(), so without this a started slide would not move.
    scheduleUpdate();
}

void PageView::addPage(Widget* page) {
    if (!page || m_pages.contains(page)) return;
    m_pages.pushBack(page);
    addChild(page);
    layoutPages();
}

void PageView::removePageAtIndex(int index) {
    if (index < 0 || index >= int(m_pages.size())) return;
    Widget* page = m_pages.at(index);
    removeChild(page, true);
    m_pages.erase(index);
    // Pulls the index back into range: with three pages and the last one (2) current, removing it
    // leaves two, and min(2, 1) gives 1. With no pages left it is 0.
    setCurrentPageIndex(std::min(m_curPage, std::max(0, int(m_pages.size()) - 1)));
}

void PageView::removeAllPages() {
    for (Widget* page : m_pages) removeChild(page, true);
    m_pages.clear();
    setCurrentPageIndex(0);
}

Widget* PageView::getPage(int index) const {
    if (index < 0 || index >= int(m_pages.size())) return nullptr;
    return m_pages.at(index);
}

void PageView::setCurrentPageIndex(int index) {
    // Dropping the snap here means finishSnap() is not reached, so a jump raises no TURNING.
    m_snapping = false;
    m_curPage = m_pages.empty() ? 0 : std::clamp(index, 0, int(m_pages.size()) - 1);
    m_offset = -m_curPage * m_contentSize.width;
    layoutPages();
}

void PageView::scrollToPage(int index) {
    if (m_pages.empty()) return;
    // finishSnap() compares the page reached with this one to decide whether to report a turn.
    m_snapStartPage = m_curPage;
    startSnap(std::clamp(index, 0, int(m_pages.size()) - 1));
}

void PageView::onSizeChanged() {
    Layout::onSizeChanged();
    // At rest the offset must follow the new width, or the current page would no longer line up
    // with the view. A drag or snap sets the offset itself.
    if (!m_snapping && !m_dragging) m_offset = -m_curPage * m_contentSize.width;
    layoutPages();
}

void PageView::layoutPages() {
    const float w = m_contentSize.width;
    for (size_t i = 0; i < m_pages.size(); ++i) {
        Widget* page = m_pages.at(i);
        Vec2 ap = page->getAnchorPointInPoints();
        // A position refers to the anchor point, so the scaled anchor distance is added to put the
        // page's left edge at i * w + m_offset. With width 300 and offset -300, page 1 has its
        // edge at 0.
        page->setPosition(Vec2(i * w + m_offset + ap.x * page->getScaleX(), ap.y * page->getScaleY()));
    }
}

float PageView::localX(Touch* touch) const { return convertToNodeSpace(touch->getLocation()).x; }

void PageView::beginDrag(Touch* touch) {
    m_tracking = true;
    m_dragging = false;
    m_touchStartX = m_lastX = localX(touch);
    // The tolerance is measured in world units, while the drag itself uses local x, so both starts
    // are kept.
    m_touchStartWorldX = touch->getLocation().x;
    if (m_snapping) {
        // Catch the pages where they are; the release decides again.
        m_snapping = false;
        m_curPage = m_snapTarget;
    }
    m_snapStartPage = m_curPage;
}

bool PageView::dragPastTolerance(Touch* touch) {
    if (!m_dragging && isPastTapTolerance(touch->getLocation().x - m_touchStartWorldX)) {
        m_dragging = true;
        m_lastX = m_touchStartX;  // the pages follow the finger from where the touch began
    }
    return m_dragging;
}

void PageView::dragTo(Touch* touch) {
    const float x = localX(touch);
    const float w = m_contentSize.width;
    const float minOffset = -(std::max(0, int(m_pages.size()) - 1)) * w - w * kOverdrag;
    // Three pages of width 300 allow offsets from -690 (-600 less 90 of overdrag) to 90.
    m_offset = std::clamp(m_offset + (x - m_lastX), minOffset, w * kOverdrag);
    // Updated even when the offset was clamped, so the pages move as soon as the finger turns
    // back.
    m_lastX = x;
    layoutPages();
}

void PageView::endDrag() {
    m_tracking = false;
    if (!m_dragging) return;
    m_dragging = false;
    if (m_pages.empty() || m_contentSize.width <= 0) return;
    const float w = m_contentSize.width;
    const int last = int(m_pages.size()) - 1;
    const float swipe = m_lastX - m_touchStartX;
    // The nearest page: offset -420 at width 300 gives 1.4, so page 1. The early return above
    // keeps this division away from a zero width.
    int target = std::clamp(int(std::lround(-m_offset / w)), 0, last);
    if (target == m_curPage) {
        // A short swipe may still turn the page when rounding stays on the current one. With width
        // 300 and threshold 0.15 the limit is 45: a swipe of -60 from page 0 rounds to 0 but goes
        // to page 1.
        if (swipe < -w * m_turnThreshold && m_curPage < last) target = m_curPage + 1;
        if (swipe > w * m_turnThreshold && m_curPage > 0) target = m_curPage - 1;
    }
    startSnap(target);
}

void PageView::startSnap(int target) {
    m_snapTarget = target;
    m_snapFrom = m_offset;
    m_snapTo = -target * m_contentSize.width;
    m_snapElapsed = 0.0;
    const float w = m_contentSize.width > 0 ? m_contentSize.width : 1.f;
    // Time grows with distance: half a width takes 0.15 s, a tenth would take 0.03 and is raised
    // to 0.05, and two widths are held at 0.3.
    m_snapDuration = std::clamp(kMaxSnapSeconds * std::fabs(m_snapTo - m_snapFrom) / w, kMinSnapSeconds,
                                kMaxSnapSeconds);
    m_snapping = true;
    // Nothing to slide, so it ends at once instead of waiting for update().
    if (m_snapFrom == m_snapTo) finishSnap();
}

void PageView::finishSnap() {
    m_snapping = false;
    m_offset = m_snapTo;
    m_curPage = m_snapTarget;
    layoutPages();
    if (m_curPage != m_snapStartPage && m_pageCallback) {
        // Offset and page are already final when the callback runs, and the copy stays intact if
        // it installs another callback.
        PageCallback callback = m_pageCallback;
        retain();
        callback(this, PageViewEventType::TURNING);
        Ref::release();
    }
    m_snapStartPage = m_curPage;
}

void PageView::update(float dt) {
    if (!m_snapping) return;
    m_snapElapsed += dt;
    // The small slack absorbs rounding in the summed frame times, which could otherwise cost one
    // more frame.
    if (m_snapElapsed + 1e-6 >= m_snapDuration) {
        finishSnap();
        return;
    }
    float t = easeOut(float(m_snapElapsed / m_snapDuration));
    m_offset = m_snapFrom + (m_snapTo - m_snapFrom) * t;
    layoutPages();
}

// --- own touches: every move past the tap tolerance drags ---

bool PageView::onTouchBegan(Touch* touch, Event* event) {
    if (!Layout::onTouchBegan(touch, event)) return false;
    beginDrag(touch);
    return true;
}

void PageView::onTouchMoved(Touch* touch, Event* event) {
    if (!m_touchActive) return;
    if (dragPastTolerance(touch)) dragTo(touch);
    Layout::onTouchMoved(touch, event);
}

void PageView::onTouchEnded(Touch* touch, Event* event) {
    if (!m_touchActive) return;
    endDrag();
    Layout::onTouchEnded(touch, event);
}

void PageView::onTouchCancelled(Touch* touch, Event* event) {
    if (!m_touchActive) return;
    endDrag();
    Layout::onTouchCancelled(touch, event);
}

// --- touches that began on a widget inside a page ---

void PageView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    switch (type) {
        case TouchEventType::BEGAN:
            beginDrag(touch);
            fireTouchEvent(TouchEventType::BEGAN);
            break;
        case TouchEventType::MOVED:
            if (!m_tracking) break;
            // Reached only on the move that starts the drag, so the widget is cancelled once. That
            // same move then goes on to shift the pages below.
            if (!m_dragging && dragPastTolerance(touch)) sender->cancelCurrentTouch();
            if (m_dragging) {
                dragTo(touch);
                fireTouchEvent(TouchEventType::MOVED);
            }
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED: {
            // Without a BEGAN, or after the touch has already ended, there is nothing to finish or
            // report.
            if (!m_tracking) break;
            endDrag();
            // A release outside the view is reported as CANCELED, even though the pages still
            // snap.
            bool inside = type == TouchEventType::ENDED && hitTest(touch->getLocation());
            fireTouchEvent(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
            break;
        }
    }
}

}  // namespace eng::ui
