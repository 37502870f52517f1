// The scrolling grid: cell layout from the adapter, telling a tap on an item
// from a drag of the list, snapping to whole steps, paging and its
// notifications. Touches go through the engine's real dispatch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "EngineFixture.h"
#include "engine/app/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TapTolerance.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "ui/ZKAdapter.h"
#include "ui/ZKGridView.h"

using namespace eng;

namespace {

// Plain items of a fixed size; indices in `missing` have no item.
class FixedAdapter : public ZKAdapter {
public:
    static FixedAdapter* make(int count, float size, std::set<int> missing = {}) {
        auto* a = new FixedAdapter();
        a->m_count = count;
        a->m_size = size;
        a->m_missing = std::move(missing);
        a->autorelease();
        return a;
    }
    int getCount() override { return m_count; }
    bool isEmpty() override { return m_count == 0; }
    float getItemWidth() override { return m_size; }
    float getItemHeight() override { return m_size; }
    MenuItem* getView(int index, MenuItem*, Node*) override {
        if (m_missing.count(index)) return nullptr;
        MenuItem* item = MenuItem::create();
        item->setContentSize(Size(m_size, m_size));
        return item;
    }
    int m_count = 0;
    float m_size = 0;
    std::set<int> m_missing;
};

struct RecordingCallback : ZKGridViewScrollCallback {
    void gridViewDidScroll(float, float y) override { scrolls.push_back(y); }
    void gridViewDidSettle(float x, float y) override { settles.push_back(Vec2(x, y)); }
    std::vector<float> scrolls;
    std::vector<Vec2> settles;
};

class GridViewTest : public testsupport::EngineFixture {
protected:
    // A grid of 480 x 300 centred at (320, 480): it spans x 80..560, y 330..630.
    ZKGridView* makeGrid(int direction, int perLine, float spacing, ZKAdapter* adapter, bool run = true) {
        ZKGridView* grid = ZKGridView::create(Size(480, 300));
        grid->setPosition(Vec2(320, 480));
        Scene* scene = Scene::create();
        scene->addChild(grid);
        grid->setDirection(direction);
        if (direction == 0) {
            grid->m_RowCount = perLine;
            grid->m_HorizontalSpacing = spacing;
        } else {
            grid->m_ColumnCount = perLine;
            grid->m_VerticalSpacing = spacing;
        }
        grid->setItemClickCall([this](int tag, MenuItem*, int index) {
            m_clicks.push_back(index);
            m_tags.push_back(tag);
        });
        grid->setTag(7);
        grid->setScrollCallback(&m_callback);
        // Running the scene drains the pool the adapter was made in.
        ENG_SAFE_RETAIN(adapter);
        if (run) runScene(scene);
        if (adapter) grid->setAdapter(adapter);
        ENG_SAFE_RELEASE(adapter);
        return grid;
    }
    MenuItem* itemAt(ZKGridView* grid, int index) {
        for (Node* child : grid->getMenu()->getChildren()) {
            auto* text = dynamic_cast<ZKIndexText*>(child->getUserObject());
            if (text && text->intValue() == index) return static_cast<MenuItem*>(child);
        }
        return nullptr;
    }
    Vec2 centreOf(Node* node) {
        const Size s = node->getContentSize();
        return node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
    }
    float offsetY(ZKGridView* grid) { return grid->getScrollView()->getContentOffset().y; }
    // Down, one move (more than the dead zone), up at the same place.
    void dragBy(const Vec2& from, const Vec2& by) {
        touchDown(from.x, from.y);
        stepFrames(1);
        touchMove(from.x + by.x, from.y + by.y);
        stepFrames(1);
        touchUp(from.x + by.x, from.y + by.y);
        stepFrames(1);
    }

    std::vector<int> m_clicks;
    std::vector<int> m_tags;
    RecordingCallback m_callback;
};

TEST_F(GridViewTest, VerticalLayoutRowsStepAndCells) {
    ZKGridView* grid = makeGrid(1, 4, 25, FixedAdapter::make(12, 120));
    EXPECT_EQ(grid->getContainer()->getContentSize().height, 410.f);
    EXPECT_EQ(grid->getAdjustStep(), 145.f);
    EXPECT_EQ(grid->getMinOffsetY(), 300.f - 410.f);
    EXPECT_TRUE(grid->isScrollable());
    // First row at the top of the view.
    EXPECT_EQ(offsetY(grid), -110.f);
    EXPECT_EQ(grid->calculateRow(5), 1);
    EXPECT_EQ(grid->calculateColumn(5), 1);
    MenuItem* item5 = itemAt(grid, 5);
    ASSERT_NE(item5, nullptr);
    EXPECT_EQ(item5->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(item5->getPosition(), Vec2(120, 410 - 120 - 25));
    EXPECT_EQ(grid->getMenu()->getChildrenCount(), 12u);
    // The layout settled with the first row shown.
    ASSERT_FALSE(m_callback.settles.empty());
    EXPECT_EQ(m_callback.settles.back(), Vec2(0, -110));
}

TEST_F(GridViewTest, HorizontalLayoutFillsColumnsTopToBottom) {
    ZKGridView* grid = makeGrid(0, 2, 10, FixedAdapter::make(5, 100));
    EXPECT_EQ(grid->getContainer()->getContentSize().width, 3 * 100.f + 2 * 10.f);
    EXPECT_EQ(grid->getAdjustStep(), 110.f);
    EXPECT_FALSE(grid->isScrollable());  // 320 wide in a 480 view
    EXPECT_EQ(grid->calculateRow(2), 0);
    EXPECT_EQ(grid->calculateColumn(2), 1);
    EXPECT_EQ(grid->calculateRow(3), 1);
    MenuItem* item3 = itemAt(grid, 3);
    ASSERT_NE(item3, nullptr);
    EXPECT_EQ(item3->getPosition(), Vec2(110, 300 - 100));
    EXPECT_EQ(grid->getScrollView()->getContentOffset(), Vec2(0, 0));
}

TEST_F(GridViewTest, MissingItemLeavesItsCellEmptyAndFixedStepSurvivesLayout) {
    ZKGridView* grid = makeGrid(1, 2, 0, nullptr);
    grid->m_LeftMargin = 5;
    grid->m_TopMargin = 5;
    grid->setAdjustStep(50);
    grid->setAdapter(FixedAdapter::make(4, 100, {1}));
    EXPECT_EQ(grid->getMenu()->getChildrenCount(), 3u);
    EXPECT_EQ(itemAt(grid, 1), nullptr);
    ASSERT_NE(itemAt(grid, 2), nullptr);
    EXPECT_EQ(itemAt(grid, 2)->getPosition(), Vec2(5, 205 - 5 - 100));
    EXPECT_EQ(itemAt(grid, 3)->getPosition(), Vec2(105, 205 - 5 - 100));
    EXPECT_EQ(grid->getAdjustStep(), 50.f);
    grid->setAdjustStep(-1);
    grid->refresh();
    EXPECT_EQ(grid->getAdjustStep(), 100.f);
}

TEST_F(GridViewTest, EmptyAdapterClearsItemsAndKeepsOffsetWithoutCallback) {
    ZKGridView* grid = makeGrid(1, 4, 25, FixedAdapter::make(12, 120));
    const size_t settles = m_callback.settles.size();
    grid->setAdapter(FixedAdapter::make(0, 120));
    EXPECT_EQ(grid->getMenu()->getChildrenCount(), 0u);
    EXPECT_EQ(offsetY(grid), -110.f);
    EXPECT_EQ(m_callback.settles.size(), settles);
    grid->setAdapter(nullptr);  // ignored: the empty adapter stays
    EXPECT_EQ(grid->getAdapter()->getCount(), 0);
}

// Release distance along the axis from the touch-down: within the tap
// tolerance it is a tap, past it a drag.
TEST_F(GridViewTest, ReleaseDistanceDecidesTapOrDrag) {
    struct Case { float distance; bool clicked; };
    const float t = kTapTolerance;
    const Case cases[] = {{0.f, true}, {9.9f, true}, {-11.f, true}, {t - 0.5f, true}, {0.5f - t, true}, {t + 0.5f, false}, {-t - 0.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        m_clicks.clear();
        m_tags.clear();
        ZKGridView* grid = makeGrid(1, 4, 25, FixedAdapter::make(12, 120));
        const Vec2 p = centreOf(itemAt(grid, 5));
        // No move in between: the release alone decides.
        touchDown(p.x, p.y);
        stepFrames(1);
        touchUp(p.x, p.y + c.distance);
        stepFrames(1);
        if (c.clicked) {
            EXPECT_EQ(m_clicks, std::vector<int>{5});
            EXPECT_EQ(m_tags, std::vector<int>{7});
        } else {
            EXPECT_TRUE(m_clicks.empty());
        }
        EXPECT_FALSE(grid->isMenuTouched());
    }
}

// A finger that wobbles on a cell in steps of a few units, as a child's
// does, taps the cell and leaves the list where it was while it stays within
// the tap tolerance; past it the list scrolls and the cell does not act. On
// both scroll axes.
TEST_F(GridViewTest, AWobbleWithinTheTapToleranceTapsPastItScrolls) {
    struct Case { int direction; float by; bool clicked; };
    const float t = kTapTolerance;
    const Case cases[] = {
        {1, 11.f, true}, {1, -19.f, true}, {1, 30.f, true}, {1, 1.f - t, true}, {1, t + 5.f, false}, {1, -70.f, false},
        {0, 11.f, true}, {0, -25.f, true}, {0, t - 1.f, true}, {0, -t - 5.f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.direction ? "vertical " : "horizontal ") << c.by);
        m_clicks.clear();
        ZKGridView* grid = c.direction == 1 ? makeGrid(1, 2, 25, FixedAdapter::make(12, 120))
                                            : makeGrid(0, 2, 25, FixedAdapter::make(12, 120));
        ASSERT_TRUE(grid->isScrollable());
        const Vec2 start = grid->getScrollView()->getContentOffset();
        // A cell away from the end the wobble would pull the list past.
        const Vec2 p = centreOf(itemAt(grid, c.direction == 1 ? 2 : 4));
        const Vec2 axis = c.direction == 1 ? Vec2(0, 1) : Vec2(1, 0);
        touchDown(p.x, p.y);
        stepFrames(1);
        const int steps = std::max(1, int(std::fabs(c.by) / 3.f));
        for (int i = 1; i <= steps; ++i) {
            const Vec2 q = p + axis * (c.by * float(i) / float(steps));
            touchMove(q.x, q.y);
            stepFrames(1);
            if (c.clicked) {
                EXPECT_TRUE(grid->isMenuTouched()) << "the press was dropped at step " << i;
            }
        }
        if (c.clicked) {
            EXPECT_EQ(grid->getScrollView()->getContentOffset(), start) << "the list moved under a tap";
        } else {
            EXPECT_NE(grid->getScrollView()->getContentOffset(), start) << "the list did not follow";
        }
        const Vec2 end = p + axis * c.by;
        touchUp(end.x, end.y);
        stepSeconds(1.f);
        EXPECT_EQ(m_clicks.size(), c.clicked ? 1u : 0u);
    }
}

TEST_F(GridViewTest, SlowMovesNeitherScrollNorCancelThePress) {
    ZKGridView* grid = makeGrid(1, 2, 25, FixedAdapter::make(12, 120));
    const float start = offsetY(grid);
    const Vec2 p = centreOf(itemAt(grid, 0));
    touchDown(p.x, p.y);
    stepFrames(1);
    touchMove(p.x, p.y + 4);
    stepFrames(1);
    touchMove(p.x + 5, p.y + 8);
    stepFrames(1);
    EXPECT_EQ(offsetY(grid), start);
    EXPECT_TRUE(grid->isMenuTouched());
    touchUp(p.x + 5, p.y + 8);
    stepFrames(1);
    EXPECT_EQ(m_clicks, std::vector<int>{0});
}

TEST_F(GridViewTest, ForwardedMoveScrollsAndCancelsThePressedItem) {
    ZKGridView* grid = makeGrid(1, 2, 25, FixedAdapter::make(12, 120));
    const float start = offsetY(grid);
    const Vec2 p = centreOf(itemAt(grid, 0));
    touchDown(p.x, p.y);
    stepFrames(1);
    touchMove(p.x, p.y + 60);
    stepFrames(1);
    EXPECT_FALSE(grid->isMenuTouched());
    EXPECT_EQ(offsetY(grid), start + 60) << "past the tap tolerance the content catches up with the finger";
    // Back near the start: still no click, the press was cancelled.
    touchMove(p.x, p.y + 2);
    stepFrames(1);
    touchUp(p.x, p.y + 2);
    stepSeconds(1.f);
    EXPECT_TRUE(m_clicks.empty());
    EXPECT_FALSE(m_callback.scrolls.empty());
}

// 12 items in two columns: 6 rows, content 845, view 300, step 145, first
// rows at offset -545. A drag of half a step or more completes the step.
TEST_F(GridViewTest, DragSnapsToWholeSteps) {
    struct Case { float drag; float settled; };
    const Case cases[] = {
        {72.5f, -545.f + 145.f},        // exactly half a step
        {72.f, -545.f},                 // slightly less: back to the start
        {145.f + 80.f, -545.f + 290.f}, // beyond a step and a half
        {145.f + 20.f, -545.f + 145.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drag);
        m_callback.settles.clear();
        ZKGridView* grid = makeGrid(1, 2, 25, FixedAdapter::make(12, 120));
        m_callback.settles.clear();
        dragBy(Vec2(200, 400), Vec2(0, c.drag));
        EXPECT_TRUE(grid->isAnimating());
        stepSeconds(0.6f);
        EXPECT_FALSE(grid->isAnimating());
        EXPECT_NEAR(offsetY(grid), c.settled, 0.01f);
        ASSERT_EQ(m_callback.settles.size(), 1u);
        EXPECT_NEAR(m_callback.settles[0].y, c.settled, 0.01f);
    }
}

// A cancelled touch (the scene changing under the finger) snaps like a
// release and never activates the pressed item.
TEST_F(GridViewTest, CancelSnapsInRangeAndDropsThePress) {
    ZKGridView* grid = makeGrid(1, 2, 25, FixedAdapter::make(12, 120));
    const Vec2 p = centreOf(itemAt(grid, 2));
    touchDown(p.x, p.y);
    stepFrames(1);
    EXPECT_TRUE(grid->isMenuTouched());
    touchMove(p.x, p.y + 100);
    stepFrames(1);
    touchCancel(p.x, p.y + 100);
    stepSeconds(0.6f);
    EXPECT_FALSE(grid->isMenuTouched());
    EXPECT_NEAR(offsetY(grid), -400.f, 0.01f);
    EXPECT_TRUE(m_clicks.empty());

    // Past the first rows' end: straight back to the end, no animation.
    touchDown(p.x, p.y);
    stepFrames(1);
    touchMove(p.x, p.y - 200);
    stepFrames(1);
    touchCancel(p.x, p.y - 200);
    EXPECT_FALSE(grid->isAnimating());
    EXPECT_NEAR(offsetY(grid), -545.f, 0.01f);
}

TEST_F(GridViewTest, DragEndingInTheBounceRegionIsNotSnapped) {
    ZKGridView* grid = makeGrid(1, 2, 25, FixedAdapter::make(12, 120));
    dragBy(Vec2(200, 500), Vec2(0, -40));  // below the first rows' offset
    EXPECT_FALSE(grid->isAnimating());
    stepSeconds(1.f);
    // The scroll view's own bounce brings it back.
    EXPECT_NEAR(offsetY(grid), -545.f, 0.01f);
}

TEST_F(GridViewTest, ShortContentNeverSnaps) {
    ZKGridView* grid = makeGrid(1, 4, 0, FixedAdapter::make(4, 100));
    EXPECT_FALSE(grid->isScrollable());
    EXPECT_EQ(offsetY(grid), 200.f);  // the first row at the top
    dragBy(Vec2(200, 400), Vec2(0, 60));
    EXPECT_FALSE(grid->isAnimating());
}

TEST_F(GridViewTest, TouchesDuringSnapAreSwallowedAndIgnored) {
    ZKGridView* grid = makeGrid(1, 2, 25, FixedAdapter::make(12, 120));
    dragBy(Vec2(200, 400), Vec2(0, 100));
    ASSERT_TRUE(grid->isAnimating());
    const Vec2 p = centreOf(itemAt(grid, 3));
    tap(p.x, p.y);
    EXPECT_TRUE(m_clicks.empty());
    stepSeconds(0.6f);
    EXPECT_NEAR(offsetY(grid), -400.f, 0.01f);
    // Idle again: taps work.
    const Vec2 q = centreOf(itemAt(grid, 3));
    tap(q.x, q.y);
    EXPECT_EQ(m_clicks, std::vector<int>{3});
}

TEST_F(GridViewTest, TouchOutsideOrOnHiddenGridIsNotClaimed) {
    ZKGridView* grid = makeGrid(1, 2, 25, FixedAdapter::make(12, 120));
    // A listener below the grid sees what the grid refuses.
    int below = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&below](Touch*, Event*) { ++below; return false; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 5);
    tap(40, 480);  // left of the grid
    EXPECT_EQ(below, 1);
    tap(320, 480);
    EXPECT_EQ(below, 1);
    grid->getParent()->setVisible(false);
    tap(320, 480);
    EXPECT_EQ(below, 2);
    Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

TEST_F(GridViewTest, PagingStopsAtTheEndsAndSettles) {
    ZKGridView* grid = makeGrid(1, 2, 25, FixedAdapter::make(12, 120));
    m_callback.settles.clear();
    // At the first rows the offset is at its minimum: no further step.
    grid->moveNextStep();
    EXPECT_FALSE(grid->isAnimating());
    grid->movePreStep();
    EXPECT_TRUE(grid->isAnimating());
    grid->movePreStep();  // ignored while animating
    stepSeconds(0.55f);
    EXPECT_FALSE(grid->isAnimating());
    EXPECT_NEAR(offsetY(grid), -400.f, 0.01f);
    ASSERT_EQ(m_callback.settles.size(), 1u);
    grid->moveNextStep();
    stepSeconds(0.55f);
    EXPECT_NEAR(offsetY(grid), -545.f, 0.01f);
    EXPECT_TRUE(grid->isNearToRightBottomSide());
    EXPECT_FALSE(grid->isNearToLeftTopSide());
}

TEST_F(GridViewTest, HorizontalDragSnapsAlongX) {
    ZKGridView* grid = makeGrid(0, 1, 20, FixedAdapter::make(8, 100));
    // 8 columns: 8 * 100 + 7 * 20 = 940 wide, step 120, range -460..0.
    EXPECT_EQ(grid->getMinOffsetX(), -460.f);
    dragBy(Vec2(400, 480), Vec2(-70, 0));
    stepSeconds(0.6f);
    EXPECT_NEAR(grid->getScrollView()->getContentOffset().x, -120.f, 0.01f);
    EXPECT_EQ(grid->getScrollView()->getContentOffset().y, 0.f);
}

TEST_F(GridViewTest, ScrollingDisabledPassesMovesToTheMenu) {
    ZKGridView* grid = makeGrid(1, 2, 25, FixedAdapter::make(12, 120));
    grid->setScrollEnable(false);
    const float start = offsetY(grid);
    const Vec2 a = centreOf(itemAt(grid, 0));
    const Vec2 b = centreOf(itemAt(grid, 1));
    touchDown(a.x, a.y);
    stepFrames(1);
    touchMove(b.x, b.y);  // the press follows the finger onto item 1
    stepFrames(1);
    touchUp(b.x, b.y);
    stepFrames(1);
    EXPECT_EQ(offsetY(grid), start);
    EXPECT_EQ(m_clicks, std::vector<int>{1});
}

}  // namespace
