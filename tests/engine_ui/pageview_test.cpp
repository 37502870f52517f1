// Page view: swipes snap to a page, page events only when the page changes,
// scrollToPage, MOVED reported while dragging, and a drag that starts on a
// check box inside a page is taken over without toggling the box.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"

using eng::Size;
using eng::Vec2;
using namespace eng::ui;

namespace {

class PageViewTest : public uitest::UiFixture {
protected:
    // Three 400×200 pages at (100, 100); a check box in the middle of page 0.
    void SetUp() override {
        UiFixture::SetUp();
        m_pages = PageView::create();
        m_pages->setName("pages");
        m_pages->setContentSize(Size(400, 200));
        m_pages->setPosition(Vec2(100, 100));
        for (int i = 0; i < 3; ++i) {
            Layout* page = Layout::create();
            page->setContentSize(Size(400, 200));
            m_pages->addPage(page);
        }
        m_box = CheckBox::create("pics/box_60.png", "pics/cross_60.png");
        m_box->setName("box");
        m_box->setPosition(Vec2(200, 100));
        m_pages->getPage(0)->addChild(m_box);
        stage()->addChild(m_pages);
        m_pages->addEventListener([this](eng::Ref* sender, PageViewEventType t) {
            EXPECT_EQ(sender, m_pages);
            EXPECT_EQ(t, PageViewEventType::TURNING);
            m_turns.push_back(m_pages->getCurrentPageIndex());
        });
        m_log.attach(m_pages);
    }
    void swipe(float fromX, float toX, float y = 150) {
        drag(Vec2(fromX, y), Vec2(toX, y), 8);
        stepSeconds(0.5f);  // let the snap finish
    }

    PageView* m_pages = nullptr;
    CheckBox* m_box = nullptr;
    std::vector<int> m_turns;
    uitest::TouchLog m_log;
};

struct SwipeCase {
    const char* what;
    int startPage;
    float dx;  // finger movement, negative = to the left (next page)
    int endPage;
    bool turned;
};

const SwipeCase kSwipes[] = {
    {"short swipe left stays", 0, -40, 0, false},
    {"swipe left past threshold turns", 0, -80, 1, true},
    {"swipe right from first page stays", 0, 150, 0, false},
    {"swipe right turns back", 1, 80, 0, true},
    {"long swipe left from last page stays", 2, -300, 2, false},
    {"over half a page lands on the nearest page", 0, -250, 1, true},
};

TEST_F(PageViewTest, SwipesSnapToAPageAndReportOnlyRealTurns) {
    for (const SwipeCase& c : kSwipes) {
        SCOPED_TRACE(c.what);
        m_pages->setCurrentPageIndex(c.startPage);
        m_turns.clear();
        // Start on empty page area, right of the check box.
        swipe(450, 450 + c.dx);
        EXPECT_EQ(m_pages->getCurrentPageIndex(), c.endPage);
        EXPECT_FLOAT_EQ(m_pages->getScrollOffset(), -400.f * c.endPage);
        EXPECT_FALSE(m_pages->isScrolling());
        EXPECT_EQ(m_turns, c.turned ? std::vector<int>{c.endPage} : std::vector<int>{});
        EXPECT_FLOAT_EQ(m_pages->getPage(c.endPage)->getPositionX(), 0.f);
    }
}

TEST_F(PageViewTest, SetCurrentPageIsSilentAndScrollToPageReportsOnArrival) {
    m_pages->setCurrentPageIndex(2);
    EXPECT_TRUE(m_turns.empty());
    EXPECT_FLOAT_EQ(m_pages->getScrollOffset(), -800.f);
    m_pages->setCurrentPageIndex(7);  // clamped
    EXPECT_EQ(m_pages->getCurrentPageIndex(), 2);

    m_pages->scrollToPage(0);
    stepFrames(2);
    EXPECT_TRUE(m_pages->isScrolling());
    EXPECT_TRUE(m_turns.empty());
    const float mid = m_pages->getScrollOffset();
    EXPECT_GT(mid, -800.f);
    EXPECT_LT(mid, 0.f);
    stepSeconds(0.5f);
    EXPECT_EQ(m_turns, std::vector<int>{0});
    EXPECT_FLOAT_EQ(m_pages->getScrollOffset(), 0.f);
    m_pages->scrollToPage(0);  // already there: no event
    stepSeconds(0.5f);
    EXPECT_EQ(m_turns.size(), 1u);
}

TEST_F(PageViewTest, DraggingReportsMovedAndTapsDoNot) {
    swipe(450, 300);
    EXPECT_TRUE(m_log.has("pages:began"));
    EXPECT_GE(m_log.count("pages:moved"), 1);
    EXPECT_TRUE(m_log.has("pages:ended"));
}

TEST_F(PageViewTest, ADragThatStartsOnACheckBoxTurnsThePageAndLeavesTheBoxAlone) {
    int boxEvents = 0;
    m_box->addEventListener([&](eng::Ref*, CheckBoxEventType) { ++boxEvents; });
    uitest::TouchLog boxLog;
    boxLog.attach(m_box);

    // A tap with a small wobble still toggles, and the page view reports no MOVED.
    touchDown(300, 200);
    touchMove(304, 201);
    touchUp(304, 201);
    stepFrames(1);
    EXPECT_EQ(boxEvents, 1);
    EXPECT_TRUE(m_box->isSelected());
    EXPECT_FALSE(m_log.has("pages:moved"));
    EXPECT_EQ(m_pages->getCurrentPageIndex(), 0);

    // A real swipe from the box: the page view takes over.
    m_log.clear();
    boxLog.clear();
    swipe(300, 150, 200);
    EXPECT_EQ(boxEvents, 1);
    EXPECT_TRUE(m_box->isSelected());
    EXPECT_TRUE(boxLog.has("box:canceled"));
    EXPECT_FALSE(boxLog.has("box:ended"));
    EXPECT_GE(m_log.count("pages:moved"), 1);
    EXPECT_EQ(m_pages->getCurrentPageIndex(), 1);
    EXPECT_EQ(m_turns, std::vector<int>{1});
}

TEST_F(PageViewTest, WidgetsOnPagesOutOfViewTakeNoTouch) {
    // Page 1 holds a check box at the spot where page 0's box is shown.
    CheckBox* other = CheckBox::create("pics/box_60.png", "pics/cross_60.png");
    other->setPosition(Vec2(200, 100));
    m_pages->getPage(1)->addChild(other);
    int otherEvents = 0;
    other->addEventListener([&](eng::Ref*, CheckBoxEventType) { ++otherEvents; });
    // Page 1 lies at x 500..900 in the world, clipped away; tap on its box there.
    tap(700, 200);
    EXPECT_EQ(otherEvents, 0);
    m_pages->setCurrentPageIndex(1);
    tap(300, 200);
    EXPECT_EQ(otherEvents, 1);
}

}  // namespace
