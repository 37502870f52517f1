// eng::ui::PageView: horizontal pages side by side, one page shown at a time
// (the view clips to its rectangle). A horizontal swipe drags the pages; on
// release they snap to a page: the nearest one, or the next one in the swipe
// direction when the swipe covered more than a fraction of the width. A
// touch drags the pages only once it has moved horizontally past the tap
// tolerance (engine/input/TapTolerance.h). When a
// snap or scrollToPage lands on another page, TURNING is reported to the
// page-event callback.
//
// The page view reports its touches to its touch-event callback, and while
// the pages are being dragged it reports MOVED. A touch that starts on a
// widget inside a page (a check box on the shelf) is handed up to the page
// view; once it has moved horizontally past the tap tolerance the page view
// takes it over: the widget gets CANCELED and does not act on release.
#pragma once
#include <functional>

#include "engine/core/RefVector.h"
#include "engine/ui/Layout.h"

namespace eng::ui {

enum class PageViewEventType { TURNING = 0 };

class PageView : public Layout {
public:
    using EventType = PageViewEventType;
    using PageCallback = std::function<void(Ref* sender, PageViewEventType type)>;

    static PageView* create();
    bool init() override;

    void addPage(Widget* page);
    void removePageAtIndex(int index);
    void removeAllPages();
    const RefVector<Widget>& getPages() const { return m_pages; }
    size_t getPageCount() const { return m_pages.size(); }
    Widget* getPage(int index) const;

    int getCurrentPageIndex() const { return m_curPage; }
    // Jumps at once, without a page event.
    void setCurrentPageIndex(int index);
    // Slides to the page; reports TURNING on arrival if the page changed.
    void scrollToPage(int index);
    void addEventListener(const PageCallback& callback) { m_pageCallback = callback; }

    // Horizontal position of the first page's left edge (0 on page 0, -width on page 1).
    float getScrollOffset() const { return m_offset; }
    bool isDragging() const { return m_dragging; }
    bool isScrolling() const { return m_snapping; }
    // Fraction of the width a swipe must cover to turn the page (0.15).
    void setTurnThreshold(float fraction) { m_turnThreshold = fraction; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

    void update(float dt) override;
    // Moves pages only while it snaps to one.
    FrameNeed getUpdateFrameNeed() const override { return m_snapping ? FrameNeed::kFull : FrameNeed::kNone; }
    void onEnter() override;
    const char* getTypeName() const override { return "PageView"; }

protected:
    PageView() = default;
    void onSizeChanged() override;
    void layoutPages();
    float localX(Touch* touch) const;
    void beginDrag(Touch* touch);
    void dragTo(Touch* touch);
    void endDrag();  // snaps after a drag
    // Starts the drag once the finger is past the tap tolerance (the pages
    // then follow it from where the touch began); true while dragging.
    bool dragPastTolerance(Touch* touch);
    void startSnap(int target);
    void finishSnap();

    RefVector<Widget> m_pages;
    PageCallback m_pageCallback;
    int m_curPage = 0;
    float m_offset = 0.f;
    bool m_tracking = false;    // a touch (own or a child's) is being followed
    bool m_dragging = false;
    float m_touchStartX = 0.f;  // local x where the touch began
    float m_lastX = 0.f;
    float m_turnThreshold = 0.15f;
    float m_touchStartWorldX = 0.f;  // world x where the touch began
    bool m_snapping = false;
    int m_snapTarget = 0;
    int m_snapStartPage = 0;
    float m_snapFrom = 0.f, m_snapTo = 0.f;
    double m_snapElapsed = 0.0;
    float m_snapDuration = 0.f;
};

}  // namespace eng::ui
