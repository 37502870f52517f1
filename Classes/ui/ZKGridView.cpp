// ZKGridView: a scrolling grid of adapter-made menu items that tells taps from drags.
#include "ui/ZKGridView.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "ui/SwallowingTouch.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/input/TapTolerance.h"
#include "engine/input/Touch.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "ui/ZKAdapter.h"

using namespace eng;

namespace {
const float kStepSeconds = 0.5f;
}  // namespace

ZKIndexText* ZKIndexText::create(const std::string& text) { return createAutoreleased<ZKIndexText>(text); }

// Text that does not start with a number gives 0, the same index menuCallback falls back to.
int ZKIndexText::intValue() const { return std::atoi(m_text.c_str()); }

ZKGridView* ZKGridView::create(const Size& size) {
    return createAutoreleasedWith<ZKGridView>(&ZKGridView::initWithSize, size);
}

// Gives back the reference taken in setAdapter.
ZKGridView::~ZKGridView() { ENG_SAFE_RELEASE_NULL(m_pAdapter); }

// Builds the tree the touch methods rely on: the menu sits in the container, the container in the
// scroll view, and an empty touch layer lies in front of both. Any part that cannot be made fails
// the whole init.
bool ZKGridView::initWithSize(const Size& size) {
    if (!Layer::init()) return false;
    setContentSize(size);
    // With the anchor respected and set to the middle, the grid's position means its centre.
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2(0.5f, 0.5f));

    m_pMenu = Menu::create();
    if (!m_pMenu) return false;
    m_pMenu->setPosition(Vec2(0, 0));
    // Touches reach the menu only through this grid.
    m_pMenu->removeTouchListener();

    m_pContainer = Layer::create();
    m_pScrollView = m_pContainer ? ScrollView::create(size, m_pContainer) : nullptr;
    if (!m_pScrollView) return false;
    m_pScrollView->setPosition(Vec2(0, 0));
    m_pScrollView->setTouchEnabled(true);
    m_pScrollView->setDelegate(this);
    m_pScrollView->setDirection(ScrollView::Direction::VERTICAL);
    addChild(m_pScrollView, 1);
    // Like the menu, the scroll view loses its own listener. The grid can then hold a touch back
    // until it knows whether it is a tap or a drag, instead of both reacting at once.
    m_pScrollView->removeTouchListener();

    m_pTouchLayer = Layer::create();
    if (!m_pTouchLayer) return false;
    m_pTouchLayer->setContentSize(size);
    m_pTouchLayer->setPosition(Vec2(0, 0));
    addChild(m_pTouchLayer, 2);

    // This is the grid's one entry for touches; the four members pass them on to the menu and the
    // scroll view by direct calls.
    listenSwallowingTouches(m_pTouchLayer, this, &ZKGridView::TouchBegan, &ZKGridView::TouchMoved,
                            &ZKGridView::TouchEnded, &ZKGridView::TouchCancelled);

    m_pContainer->addChild(m_pMenu);
    return true;
}

void ZKGridView::setDirection(ScrollView::Direction direction) {
    if (m_pScrollView) m_pScrollView->setDirection(direction);
}

void ZKGridView::setDirection(int direction) {
    switch (direction) {
        case 0: setDirection(ScrollView::Direction::HORIZONTAL); break;
        case 1: setDirection(ScrollView::Direction::VERTICAL); break;
        default: setDirection(ScrollView::Direction::BOTH); break;
    }
}

ScrollView::Direction ZKGridView::getDirection() const {
    return m_pScrollView ? m_pScrollView->getDirection() : ScrollView::Direction::VERTICAL;
}

// For BOTH this and isVertical are false, so code that tests only one of them treats BOTH as its
// other case.
bool ZKGridView::isHorizontal() const { return getDirection() == ScrollView::Direction::HORIZONTAL; }
bool ZKGridView::isVertical() const { return getDirection() == ScrollView::Direction::VERTICAL; }

float ZKGridView::axisOffset() const {
    if (!m_pScrollView) return 0.f;
    const Vec2 offset = m_pScrollView->getContentOffset();
    if (isHorizontal()) return offset.x;
    if (isVertical()) return offset.y;
    // With BOTH there is no single axis to follow, so the offset reads 0.
    return 0.f;
}

void ZKGridView::setAdapter(ZKAdapter* adapter) {
    if (!adapter) return;
    // Retaining before releasing matters when the same adapter is set again: the other order could
    // destroy it before it is stored.
    adapter->retain();
    ENG_SAFE_RELEASE(m_pAdapter);
    m_pAdapter = adapter;
    layoutView();
}

void ZKGridView::setScrollCallback(ZKGridViewScrollCallback* callback) {
    // Null is ignored and leaves the earlier callback in place.
    if (callback) m_pScrollCallback = callback;
}

// A negative step selects the automatic one, item size plus spacing, which is worked out at the
// next layoutView. A step of 0 is kept as given and turns snapping off, since adjustScrollView
// returns at once for it.
void ZKGridView::setAdjustStep(float step) {
    if (step >= 0.f) {
        m_AdjustStep = step;
        m_AutoStep = false;
    } else {
        m_AutoStep = true;
    }
}

void ZKGridView::setBackground(Node* node) {
    if (!node) return;
    node->setIgnoreAnchorPointForPosition(false);
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(Vec2(getContentSize().width / 2, getContentSize().height / 2));
    addChild(node, -1);
}

// A horizontal grid fills column by column: with 3 rows, index 7 lands in row 1, column 2. Other
// directions fill row by row: with 4 columns, index 6 lands in row 1, column 2. A count of 0 gives
// 0 instead of a division by zero.
int ZKGridView::calculateRow(int index) const {
    if (isHorizontal()) return m_RowCount > 0 ? index % m_RowCount : 0;
    return m_ColumnCount > 0 ? index / m_ColumnCount : 0;
}

int ZKGridView::calculateColumn(int index) const {
    if (isHorizontal()) return m_RowCount > 0 ? index / m_RowCount : 0;
    return m_ColumnCount > 0 ? index % m_ColumnCount : 0;
}

// Rebuilds all items from the adapter and resets the scroll position. The menu is emptied before
// the checks, so an adapter that has become empty leaves no old items behind. BOTH is laid out
// like VERTICAL, by column count.
void ZKGridView::layoutView() {
    if (m_pMenu) m_pMenu->removeAllChildrenWithCleanup(true);
    if (!m_pContainer || !m_pAdapter) return;
    const int n = m_pAdapter->getCount();
    if (n <= 0) return;
    // A count of 0 would divide by zero; the owner must set it first.
    if ((isHorizontal() && m_RowCount < 1) || (!isHorizontal() && m_ColumnCount < 1)) {
        log("ZKGridView: layout needs at least one %s", isHorizontal() ? "row" : "column");
        return;
    }
    const float itemW = m_pAdapter->getItemWidth();
    const float itemH = m_pAdapter->getItemHeight();
    const Size view = getContentSize();

    if (isHorizontal()) {
        // Rounds up so that a partly filled last column counts: 7 items in 3 rows give 2 + 1 = 3
        // columns.
        const int columns = n / m_RowCount + (n % m_RowCount ? 1 : 0);
        log("col:%d", columns);
        const float contentW = m_LeftMargin + columns * itemW + m_HorizontalSpacing * (columns - 1) + m_RightMargin;
        if (m_AutoStep) m_AdjustStep = m_HorizontalSpacing + itemW;
        m_pContainer->setContentSize(Size(contentW, view.height));
        // The lowest offset is minus the part that does not fit: a view 300 wide with content 380
        // wide gives -80, and scrolling runs between -80 and 0. When everything fits the value is
        // 0 or more and the grid counts as not scrollable.
        m_MinOffsetX = view.width - contentW;
        m_Scrollable = m_MinOffsetX < 0;
        m_pScrollView->setContentOffset(Vec2(0, 0), false);
    } else {
        const int rows = n / m_ColumnCount + (n % m_ColumnCount ? 1 : 0);
        // Spacing lies only between rows: 3 rows of 120 with a spacing of 10 and no margins need
        // 360 + 20 = 380.
        const float contentH = m_TopMargin + rows * itemH + m_VerticalSpacing * (rows - 1) + m_BottomMargin;
        if (m_AutoStep) m_AdjustStep = m_VerticalSpacing + itemH;
        m_pContainer->setContentSize(Size(view.width, contentH));
        m_MinOffsetY = view.height - contentH;
        m_Scrollable = m_MinOffsetY < 0;
        // The first row at the top of the view.
        m_pScrollView->setContentOffset(Vec2(0, m_MinOffsetY), false);
    }

    const float x0 = m_LeftMargin;
    // The y axis points up, so rows are counted down from the top of the content; the items'
    // top-left anchor set below fits this.
    const float y0 = m_pContainer->getContentSize().height - m_TopMargin;
    for (int i = 0; i < n; ++i) {
        MenuItem* item = m_pAdapter->getView(i, nullptr, m_pMenu);
        // A missing item leaves its cell empty, because the later ones are placed by their index
        // and do not move up.
        if (!item) continue;
        item->setCallback([this](Ref* sender) { menuCallback(sender); });
        item->setAnchorPoint(Vec2(0, 1));
        char text[16];
        std::snprintf(text, sizeof text, "%d", i);
        // The index travels with the item, so menuCallback can find it without searching the menu.
        item->setUserObject(ZKIndexText::create(text));
        const int row = calculateRow(i);
        const int col = calculateColumn(i);
        const Rect b = item->getBoundingBox();
        // Positions use the item's own box, while the content size and the automatic step use the
        // adapter's nominal size. The two line up only when the items have that nominal size.
        const float x = col * b.size.width + x0 + m_HorizontalSpacing * col;
        const float y = y0 - row * b.size.height - m_VerticalSpacing * row;
        log("x:%f,y:%f", x, y);
        item->setPosition(Vec2(x, y));
        // A recycled item may still hang on an earlier parent.
        if (item->getParent() != m_pMenu) {
            if (item->getParent()) item->removeFromParentAndCleanup(false);
            m_pMenu->addChild(item);
        }
    }
    // The offset was set without animation, so the new layout is reported as settled right away.
    if (m_pScrollCallback) {
        const Vec2 offset = m_pScrollView->getContentOffset();
        m_pScrollCallback->gridViewDidSettle(offset.x, offset.y);
    }
}

// Passes a click to the owner together with the grid's tag, which lets one callback serve several
// grids. An item without an index text is reported as index 0, and an adapter that is empty by now
// suppresses the click.
void ZKGridView::menuCallback(Ref* sender) {
    auto* item = dynamic_cast<MenuItem*>(sender);
    if (!item || !m_itemClickCallback) return;
    auto* text = dynamic_cast<ZKIndexText*>(item->getUserObject());
    const int index = text ? text->intValue() : 0;
    if (m_pAdapter && m_pAdapter->getCount() > 0) m_itemClickCallback(getTag(), item, index);
}

bool ZKGridView::TouchBegan(Touch* touch, Event* event) {
    if (!touch) return false;
    // A hidden parent hides the grid too, so the whole chain is checked and not just the grid's
    // own flag.
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    const Vec2 local = m_pTouchLayer->convertToNodeSpace(touch->getLocation());
    const Size& size = m_pTouchLayer->getContentSize();
    if (!Rect(0, 0, size.width, size.height).containsPoint(local)) return false;

    m_BeginPoint = touch->getLocation();
    m_BeginOffset = axisOffset();
    m_Dragging = false;
    // During a snap or step animation the touch is still claimed, and so swallowed, but neither
    // the menu nor the scroll view hears of its start.
    if (!m_Animating) {
        m_MenuTouched = m_pMenu->onTouchBegan(touch, event);
        if (m_ScrollEnabled) m_pScrollView->onTouchBegan(touch, event);
    }
    // The touch is claimed even where no item lies, so a drag can start in a gap.
    return true;
}

// Along a single axis the result is signed and ignores sideways movement: in a vertical grid a
// purely horizontal slide stays at 0 and does not become a drag. With BOTH it is the straight
// distance.
float ZKGridView::axisDistance(const Vec2& location) const {
    if (isHorizontal()) return location.x - m_BeginPoint.x;
    if (isVertical()) return location.y - m_BeginPoint.y;
    return location.distance(m_BeginPoint);
}

void ZKGridView::TouchMoved(Touch* touch, Event* event) {
    if (!touch || m_Animating) return;
    // Within the tap tolerance the finger only wobbles on the item it
    // pressed; past it the touch is a drag for the rest of its life.
    if (!m_Dragging && isPastTapTolerance(axisDistance(touch->getLocation()))) m_Dragging = true;
    if (m_ScrollEnabled) {
        if (!m_Dragging) return;
        // The first move forwarded catches the content up with the finger.
        m_pScrollView->onTouchMoved(touch, event);
        // Once the touch is a drag, the pressed item is let go, and clearing the flag keeps
        // TouchEnded from clicking it.
        if (m_MenuTouched) {
            m_pMenu->onTouchCancelled(touch, event);
            m_MenuTouched = false;
        }
    } else {
        // Without scrolling there is no drag to tell apart, so the menu follows the finger itself.
        m_pMenu->onTouchMoved(touch, event);
    }
}

void ZKGridView::TouchEnded(Touch* touch, Event* event) {
    if (!touch || m_Animating) return;
    // The scroll view finishes first, so the offset read further down is the one it leaves behind.
    if (m_ScrollEnabled) m_pScrollView->onTouchEnded(touch, event);
    const float distance = axisDistance(touch->getLocation());
    log("distance:%f", distance);

    if (m_ScrollEnabled) {
        // The distance is tested again here because the finger may lift far from its start without
        // a move reported in between; that also counts as a drag.
        if (!m_Dragging && !isPastTapTolerance(distance)) {
            if (m_MenuTouched) {
                m_pMenu->onTouchEnded(touch, event);
                m_MenuTouched = false;
                log("excute menu click!");
            }
        } else {
            if (m_MenuTouched) {
                m_pMenu->onTouchCancelled(touch, event);
                m_MenuTouched = false;
                log("cancel menu click!");
            }
            const float endOffset = axisOffset();
            if (isVertical()) {
                // Snapping starts only from inside the scroll range. It is given the distance
                // scrolled since the touch began, so a grid that started on a step ends on one.
                if (m_Scrollable && endOffset >= m_MinOffsetY && endOffset <= 0) adjustScrollView(endOffset - m_BeginOffset);
            } else if (isHorizontal()) {
                if (m_Scrollable && endOffset >= m_MinOffsetX && endOffset <= 0) adjustScrollView(endOffset - m_BeginOffset);
            }
            log("m_EndOffset:%f", endOffset);
        }
    } else if (m_MenuTouched) {
        m_pMenu->onTouchEnded(touch, event);
        m_MenuTouched = false;
        log("excute menu click!");
    }
    m_Dragging = false;
}

// A cancelled touch clicks nothing, but the content must not stay between two steps: inside the
// range it snaps as after a drag, otherwise it is put on a limit without animation.
void ZKGridView::TouchCancelled(Touch* touch, Event* event) {
    if (m_ScrollEnabled && (isVertical() || isHorizontal())) {
        m_pScrollView->onTouchCancelled(touch, event);
        const float offset = axisOffset();
        const float minimum = isVertical() ? m_MinOffsetY : m_MinOffsetX;
        if (m_Scrollable && offset >= minimum && offset <= 0) {
            adjustScrollView(offset - m_BeginOffset);
        } else {
            // With a minimum of -80, an offset of 20 goes to 0 and one of -95 goes to -80.
            const float target = offset >= 0 ? 0.f : minimum;
            Vec2 now = m_pScrollView->getContentOffset();
            if (isVertical()) now.y = target;
            else now.x = target;
            m_pScrollView->setContentOffset(now, false);
        }
    } else if (m_ScrollEnabled) {
        m_pScrollView->onTouchCancelled(touch, event);
    }
    if (m_MenuTouched) {
        m_pMenu->onTouchCancelled(touch, event);
        m_MenuTouched = false;
    }
}

// Rounds the distance scrolled to whole steps, with half a step or more carrying on in the drag's
// direction. With a step of 130, a drag of 200 leaves r = 70 and moves 60 further, 260 in all; a
// drag of 150 leaves r = 20 and moves back 20, to 130. A drag of -100 moves another -30.
void ZKGridView::adjustScrollView(float delta) {
    // Leaving at a step of 0 also protects the divisions below.
    if (!m_AdjustEnabled || m_AdjustStep == 0.f) return;
    m_Animating = true;
    const float step = m_AdjustStep;
    const float r = delta - std::trunc(delta / step) * step;
    float off = axisOffset();
    float moved;
    if (static_cast<long long>(std::trunc(std::fabs(static_cast<double>(r)) / step + 0.5)) != 0) {
        moved = r > 0 ? step - r : -(step - std::fabs(r));
        off = off + moved;
    } else {
        moved = r;
        off = off - r;
    }
    // The time grows with the distance left, at one second per full step: 60 of 130 takes about
    // 0.46 seconds. As at most half a step remains, it stays within half a second.
    const float duration = std::fabs(moved / step);
    const Vec2 target = isHorizontal() ? Vec2(off, 0) : Vec2(0, off);
    // A fling left over from the drag would otherwise move the content against the snap animation.
    m_pScrollView->stopDeceleration();
    m_pScrollView->setContentOffsetInDuration(target, duration);
    // The delay matches the scroll time, and finishAnimation then clears m_Animating; until that
    // happens touches and step calls are ignored.
    runAction(Sequence::create(DelayTime::create(duration), CallFunc::create([this]() { finishAnimation(); })));
}

// Lowers the offset by one step over a fixed time, for instance from 0 to -130 with a step of 130.
// Calls made during an animation are dropped, so quick repeats do not add up. At or below the
// minimum nothing moves, and the flag set just before is cleared again so the grid does not stay
// locked.
void ZKGridView::moveNextStep() {
    if (m_Animating || !m_pScrollView) return;
    m_Animating = true;
    const Vec2 offset = m_pScrollView->getContentOffset();
    Vec2 target;
    if (isHorizontal()) {
        if (offset.x <= m_MinOffsetX) { m_Animating = false; return; }
        target = Vec2(offset.x - m_AdjustStep, 0);
    } else {
        if (offset.y <= m_MinOffsetY) { m_Animating = false; return; }
        target = Vec2(0, offset.y - m_AdjustStep);
    }
    m_pScrollView->setContentOffsetInDuration(target, kStepSeconds);
    runAction(Sequence::create(DelayTime::create(kStepSeconds), CallFunc::create([this]() { finishAnimation(); })));
}

// The counterpart of moveNextStep: it raises the offset by one step and refuses once the offset is
// 0 or more.
void ZKGridView::movePreStep() {
    if (m_Animating || !m_pScrollView) return;
    m_Animating = true;
    const Vec2 offset = m_pScrollView->getContentOffset();
    Vec2 target;
    if (isHorizontal()) {
        if (offset.x >= 0) { m_Animating = false; return; }
        target = Vec2(offset.x + m_AdjustStep, 0);
    } else {
        if (offset.y >= 0) { m_Animating = false; return; }
        target = Vec2(0, offset.y + m_AdjustStep);
    }
    m_pScrollView->setContentOffsetInDuration(target, kStepSeconds);
    runAction(Sequence::create(DelayTime::create(kStepSeconds), CallFunc::create([this]() { finishAnimation(); })));
}

// Uses the same limit as movePreStep, so true means that a call to it would not move the grid, as
// is also the case without a scroll view.
bool ZKGridView::isNearToLeftTopSide() const {
    if (!m_pScrollView) return true;
    const Vec2 offset = m_pScrollView->getContentOffset();
    return isHorizontal() ? offset.x >= 0 : offset.y >= 0;
}

// Matches the limit of moveNextStep in the same way. The minimum comes from the last layoutView,
// so the answer fits the content measured then.
bool ZKGridView::isNearToRightBottomSide() const {
    if (!m_pScrollView) return true;
    const Vec2 offset = m_pScrollView->getContentOffset();
    return isHorizontal() ? offset.x <= m_MinOffsetX : offset.y <= m_MinOffsetY;
}

void ZKGridView::finishAnimation() {
    // Cleared before the callback runs, so a callback that starts the next step at once is not
    // refused.
    m_Animating = false;
    if (m_pScrollCallback && m_pScrollView) {
        const Vec2 offset = m_pScrollView->getContentOffset();
        m_pScrollCallback->gridViewDidSettle(offset.x, offset.y);
    }
}

// Reports offsets while the content moves; gridViewDidSettle reports the resting place after a
// layout or an animation.
void ZKGridView::scrollViewDidScroll(ScrollView* view) {
    if (m_pScrollCallback && view) {
        const Vec2 offset = view->getContentOffset();
        m_pScrollCallback->gridViewDidScroll(offset.x, offset.y);
    }
}

void ZKGridView::scrollViewDidZoom(ScrollView*) {}
