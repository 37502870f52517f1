// SpaPageControl: the spa tool shelf — swipeable pages of tools with indicator dots.
#include "SpaPageControl.h"

#include <cmath>

#include "SpaTool.h"
#include "ui/SwallowingTouch.h"
#include "engine/app/Director.h"
#include "engine/core/Log.h"
#include "engine/input/TapTolerance.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"

using namespace eng;

namespace {
// Every snap lasts about this long, because scrollToPage divides the distance by it to get the
// speed: a long slide runs faster, not longer.
const float kSnapTime = 0.2f;
const float kDotGap = 20.f;
const int kMarkTag = 1001;
// Degrees away from horizontal. A first movement steeper than this picks up a tool; a flatter one
// scrolls the pages.
const float kDragAngle = 30.f;

// Walks from the node up to the root, since a node's own flag stays true while a parent is hidden.
// It keeps a hidden shelf from claiming touches.
bool visibleUpTo(const Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}
}  // namespace

SpaPageControl* SpaPageControl::create(float height) { return createAutoreleased<SpaPageControl>(height); }

bool SpaPageControl::init(float height) {
    const float width = Director::getInstance()->getVisibleSize().width;
    if (!initWithColor(Color4B(255, 255, 0, 0), width, height)) return false;
    setContentSize(Size(width, height));
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2(0.5f, 0.5f));

    m_pMask = Layer::create();
    if (!m_pMask) return false;
    m_pMask->setContentSize(getContentSize());
    m_pMask->setPosition(0.f, 0.f);
    // The mask lies above the pages, which are at order 0, and takes the touches for the whole
    // shelf. Tools receive theirs only through the calls made in the touch methods below.
    addChild(m_pMask, 10);

    listenSwallowingTouches(m_pMask, this, &SpaPageControl::maskTouchBegin, &SpaPageControl::maskTouchMove,
                            &SpaPageControl::maskTouchEnd, &SpaPageControl::maskTouchCancel);
    return true;
}

// --- pages and tools ---

Layer* SpaPageControl::createPage() {
    Layer* page = Layer::create();
    if (!page) return nullptr;
    page->setContentSize(getContentSize());
    addChild(page, 0);
    // The page has no position yet. Placing a tool on it marks the layout dirty, and doLayout then
    // puts it in line by its index in m_pages.
    m_pages.pushBack(page);
    addDot();
    return page;
}

// Spreads all children of the page again, because one more tool changes every gap: n tools cut the
// width into n + 1 equal parts. On a page 800 wide, three tools stand at 200, 400 and 600.
void SpaPageControl::placeTool(SpaTool* tool, Layer* page) {
    page->addChild(tool);
    m_tools.pushBack(tool);
    const Size& size = page->getContentSize();
    const auto& children = page->getChildren();
    const float n = static_cast<float>(children.size());
    for (size_t i = 0; i < children.size(); ++i) {
        children[i]->setPosition((static_cast<float>(i) + 1.f) * size.width / (n + 1.f), size.height / 2.f);
    }
    m_bLayoutDirty = true;
}

void SpaPageControl::addTool(SpaTool* tool, int pageIndex) {
    if (!tool) return;
    if (pageIndex < 0) pageIndex = 0;
    // A page past the last one is made (one more page, not pageIndex pages).
    Layer* page = pageIndex < getPageCount() ? m_pages.at(static_cast<size_t>(pageIndex)) : createPage();
    if (page) placeTool(tool, page);
}

// Gives the tool a new page of its own at the end.
void SpaPageControl::addTool(SpaTool* tool) {
    if (!tool) return;
    if (Layer* page = createPage()) placeTool(tool, page);
}

// Tools are spaced out again at once, but the pages themselves move only in the next doLayout,
// which needs the new width. A zero, negative or unchanged width is ignored.
void SpaPageControl::setWidth(float width) {
    if (width <= 0.f || width == getContentSize().width) return;
    setContentSize(Size(width, getContentSize().height));
    m_pMask->setContentSize(getContentSize());
    for (Layer* page : m_pages) {
        page->setContentSize(getContentSize());
        const auto& children = page->getChildren();
        const float n = static_cast<float>(children.size());
        for (size_t i = 0; i < children.size(); ++i)
            children[i]->setPosition((static_cast<float>(i) + 1.f) * width / (n + 1.f), getContentSize().height / 2.f);
    }
    // A running snap was measured with the old width. The coming layout puts the current page at
    // its rest position anyway.
    m_bAutoScrolling = false;
    m_bLayoutDirty = true;
}

// --- touches ---

bool SpaPageControl::canDragTool(const Vec2& firstMove) {
    if (firstMove.x == 0.f && firstMove.y == 0.f) return false;
    // Straight up or down counts as a drag; returning here also avoids dividing by zero below.
    if (firstMove.x == 0.f) return true;
    // The absolute value makes left, right, up and down alike, and the factor turns radians into
    // degrees. A move of (10, 6) is about 31 degrees and takes the tool; (10, 5) is about 27 and
    // scrolls.
    return std::fabs(std::atan(firstMove.y / firstMove.x)) * 57.29578f > kDragAngle;
}

// Searches the tools of all pages in the order they were added, so where two overlap the earlier
// one wins. Null means the point is on a gap.
SpaTool* SpaPageControl::toolAt(const Vec2& worldPoint) const {
    for (SpaTool* tool : m_tools) {
        if (tool->isOnTool(worldPoint)) return tool;
    }
    return nullptr;
}

bool SpaPageControl::isOnShelf(const Vec2& worldPoint) const {
    const Vec2 local = convertToNodeSpace(worldPoint);
    const Size& size = getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

bool SpaPageControl::maskTouchBegin(Touch* touch, Event*) {
    if (!visibleUpTo(this)) return false;
    if (!isOnShelf(touch->getLocation())) return false;
    if (m_touchId != kNoTouch) return true;  // a second finger: claimed, so nothing under the shelf gets it
    m_touchId = touch->getId();
    // Stays true until the finger passes the tap tolerance. finishTouch reads it to tell a tap
    // from a swipe.
    m_bFirstMove = true;
    m_pDragTool = nullptr;
    m_beginPoint = touch->getLocation();
    m_lastPoint = m_beginPoint;
    m_pStartTool = toolAt(m_beginPoint);
    return true;
}

// Once m_pDragTool is set, later moves of this touch go to the tool instead of the pages.
void SpaPageControl::takeTool(SpaTool* tool, const Vec2& worldPoint) {
    m_pDragTool = tool;
    tool->pickUp(worldPoint);
    // Pages a swipe had moved slide back under the held tool.
    if (m_curPage >= 0 && m_curPage < getPageCount() && m_pages.at(static_cast<size_t>(m_curPage))->getPositionX() != 0.f)
        scrollToPage(m_curPage);
}

void SpaPageControl::maskTouchMove(Touch* touch, Event* event) {
    if (touch->getId() != m_touchId) return;
    const Vec2 location = touch->getLocation();
    // Kept for update, which uses it to hold the tool at the finger while the pages slide.
    m_lastPoint = location;
    if (m_bFirstMove) {
        // Within the tap tolerance the touch may still be a tap; the first
        // movement past it decides what the touch does.
        const Vec2 moved = location - m_beginPoint;
        if (!isPastTapTolerance(moved.length())) return;
        m_bFirstMove = false;
        if (canDragTool(moved)) {
            // The tool the finger went down on, or, from a gap of the shelf,
            // the one it has reached.
            if (SpaTool* tool = m_pStartTool ? m_pStartTool : toolAt(location)) takeTool(tool, location);
            // A steep move that finds no tool falls through and is handled as a swipe, using just
            // its sideways part.
            if (m_pDragTool) return;
        }
        // A swipe: the pages catch up with the finger from where it went down.
        const float dx = location.x - m_beginPoint.x;
        if (dx < 0) m_touchMoveDirection = LEFT;
        if (dx > 0) m_touchMoveDirection = RIGHT;
        scrollPages(dx);
        return;
    }
    if (m_pDragTool) {
        m_pDragTool->toolTouchMove(touch, event);
    } else if (m_pStartTool && !isOnShelf(location)) {
        // A swipe that began on a tool and leaves the shelf, at whatever
        // angle, takes that tool after all.
        takeTool(m_pStartTool, location);
    } else {
        handleMoveLogic(touch);
    }
}

void SpaPageControl::maskTouchEnd(Touch* touch, Event* event) { finishTouch(touch, event, false); }

void SpaPageControl::maskTouchCancel(Touch* touch, Event* event) { finishTouch(touch, event, true); }

// Ends the touch for both release and cancel. A held tool gets toolTouchEnd either way; only a
// real release can count as a tap.
void SpaPageControl::finishTouch(Touch* touch, Event* event, bool cancelled) {
    if (touch->getId() != m_touchId) return;
    m_touchId = kNoTouch;
    // Must be worked out before m_pStartTool is cleared on the next line.
    SpaTool* tapped = !cancelled && m_bFirstMove ? m_pStartTool : nullptr;
    m_pStartTool = nullptr;
    if (m_pDragTool) {
        SpaTool* tool = m_pDragTool;
        // Cleared before the tool is told, so the shelf no longer counts it as held during that
        // call.
        m_pDragTool = nullptr;
        tool->toolTouchEnd(touch, event);
        return;
    }
    handleReleaseLogic();
    // Never past the tap tolerance: a tap on the tool it went down on.
    if (tapped) tapped->lift();
}

// --- scrolling ---

float SpaPageControl::pageLeft(Layer* page) const {
    return page->getPositionX() - page->getAnchorPoint().x * page->getContentSize().width;
}

float SpaPageControl::pageRight(Layer* page) const { return pageLeft(page) + page->getContentSize().width; }

void SpaPageControl::movePages(float dx) {
    for (Layer* page : m_pages) page->setPositionX(page->getPositionX() + dx);
}

void SpaPageControl::handleMoveLogic(Touch* touch) {
    const float dx = touch->getLocation().x - touch->getPreviousLocation().x;
    if (dx < 0) m_touchMoveDirection = LEFT;
    if (dx > 0) m_touchMoveDirection = RIGHT;
    scrollPages(dx);
}

// The direction chooses which end is tested, so callers handling a finger set it first. A step
// that would reach or pass the limit is cut to what remains: with the last page's right edge 30
// units beyond m_rightLimit, a dx of -50 moves the pages by -30.
bool SpaPageControl::scrollPages(float dx) {
    // The end pages are filled in by doLayout, so nothing scrolls before the first layout.
    if (m_pages.empty() || !m_pFirstPage || !m_pLastPage) return false;
    if (m_touchMoveDirection == LEFT && pageRight(m_pLastPage) + dx <= m_rightLimit) {
        movePages(m_rightLimit - pageRight(m_pLastPage));
        return false;
    }
    if (m_touchMoveDirection == RIGHT && pageLeft(m_pFirstPage) + dx >= m_leftLimit) {
        movePages(m_leftLimit - pageLeft(m_pFirstPage));
        return false;
    }
    movePages(dx);
    return true;
}

// Decides by how far the current page is from its rest position at 0. With a width of 800, -400
// goes on to the next page, while -399 slides back.
void SpaPageControl::handleReleaseLogic() {
    if (m_curPage < 0 || m_curPage >= getPageCount()) return;  // no pages
    Layer* page = m_pages.at(static_cast<size_t>(m_curPage));
    const float x = page->getPositionX();
    const float width = getContentSize().width;
    const int last = getPageCount() - 1;
    if (x <= -width / 2) {
        if (m_curPage < last) scrollToPage(m_curPage + 1);
        else scrollPages(-x);
    } else if (x >= width / 2) {
        if (m_curPage > 0) scrollToPage(m_curPage - 1);
        else scrollPages(-x);
    } else {
        scrollToPage(m_curPage);
    }
}

// The index changes at once, the pages follow in update. With a width of 800 and page 0 at -500,
// page 1 is at 300: the distance is -300, the speed 1500 units a second, the direction LEFT.
void SpaPageControl::scrollToPage(int index) {
    if (index < 0 || index >= getPageCount()) return;
    m_curPage = index;
    m_autoScrollDistance = -m_pages.at(static_cast<size_t>(index))->getPositionX();
    m_autoScrollSpeed = std::fabs(m_autoScrollDistance) / kSnapTime;
    m_autoScrollDirection = m_autoScrollDistance > 0 ? RIGHT : LEFT;
    m_bAutoScrolling = true;
}

void SpaPageControl::onEnter() {
    LayerColor::onEnter();
    scheduleUpdate();
}

void SpaPageControl::onExit() {
    unscheduleUpdate();
    LayerColor::onExit();
}

void SpaPageControl::update(float dt) {
    if (!m_bAutoScrolling) return;
    // The step is never negative for a forward time step, whereas the remaining distance carries a
    // sign. From -300 at speed 1500, a frame of 0.05 seconds travels 75 and leaves -225.
    const float step = m_autoScrollSpeed * dt;
    bool stopped = false;
    if (m_autoScrollDirection == RIGHT) {
        // A step that would overshoot is replaced by the exact rest, so a slow frame cannot carry
        // the page past its place.
        if (m_autoScrollDistance - step <= 0) {
            scrollPages(m_autoScrollDistance);
            stopped = true;
        } else {
            m_autoScrollDistance -= step;
            scrollPages(step);
        }
    } else {
        // The distance is negative here: the last bit is travelled leftwards
        // too, so the page comes to rest exactly in place.
        if (m_autoScrollDistance + step >= 0) {
            scrollPages(m_autoScrollDistance);
            stopped = true;
        } else {
            m_autoScrollDistance += step;
            scrollPages(-step);
        }
    }
    // The finger may be still while the pages slide, so no touch event would update the held tool.
    if (m_pDragTool) m_pDragTool->followFinger(m_lastPoint);
    if (stopped) {
        m_autoScrollDistance = 0.f;
        m_bAutoScrolling = false;
        // The dots change only when the page has come to rest.
        setSelected(m_curPage);
    }
}

// --- layout ---

void SpaPageControl::visit(Renderer* renderer, const AffineTransform& parentTransform, const VisitState& state) {
    if (!isVisible()) return;
    // Layout waits until drawing, so adding many tools in a row costs one layout.
    if (m_bLayoutDirty) doLayout();
    // The strip's own colour and zero opacity are for its fill only: the
    // tools and dots are drawn with what the parent hands down, or the
    // transparent strip would hide everything on it.
    const AffineTransform world = parentTransform * getNodeToParentTransform();
    VisitState own = state;
    own.opacity = state.opacity * (getOpacity() / 255.f);
    own.color = Color4F(state.color.r * getColor().r / 255.f, state.color.g * getColor().g / 255.f,
                        state.color.b * getColor().b / 255.f, own.opacity);
    sortAllChildren();
    visitChildren(renderer, world, state, true);
    draw(renderer, world, own);
    visitChildren(renderer, world, state, false);
}

void SpaPageControl::doLayout() {
    const Size& size = getContentSize();
    if (!m_pages.empty()) {
        if (m_curPage > getPageCount() - 1) m_curPage = getPageCount() - 1;
        for (size_t i = 0; i < m_pages.size(); ++i) {
            // The current page lands at 0 and the others a full width apart. With page 1 current
            // and a width of 800, three pages stand at -800, 0 and 800.
            m_pages.at(i)->setPosition((static_cast<float>(i) - static_cast<float>(m_curPage)) * size.width, 0.f);
        }
    } else {
        m_curPage = 0;
    }
    for (Layer* page : m_pages) page->setContentSize(size);
    m_pFirstPage = m_pages.front();
    m_pLastPage = m_pages.empty() ? nullptr : m_pages.at(m_pages.size() - 1);
    // Comes after m_curPage is clamped, since it highlights that page's dot.
    updateIndicate();
    m_bLayoutDirty = false;
}

// --- indicator ---

void SpaPageControl::setIndicate(const std::string& normalImg, const std::string& selectedImg) {
    // Loaded first to test the image and measure it. If it is missing, the dots already in use
    // stay as they are.
    Sprite* probe = Sprite::create(normalImg);
    if (!probe || !probe->getTexture()) {
        log("not found img:%s", normalImg.c_str());
        return;
    }
    m_normalDot = normalImg;
    m_selectedDot = selectedImg;
    m_dotWidth = probe->getContentSize().width;
    m_dotHeight = probe->getContentSize().height;
    for (Sprite* dot : m_dots) dot->removeFromParent();
    m_dots.clear();
    m_bIndicatorSet = true;
    // Makes up for pages created before the images were known; later pages get their dot in
    // createPage. Dots and pages therefore share the same index.
    for (size_t i = 0; i < m_pages.size(); ++i) addDot();
}

void SpaPageControl::addDot() {
    if (!m_bIndicatorSet) return;
    Sprite* dot = Sprite::create(m_normalDot);
    addChild(dot, 100);
    Sprite* mark = Sprite::create(m_selectedDot);
    if (!mark->getTexture()) log("not found img:%s", m_selectedDot.c_str());
    mark->setPosition(m_dotWidth / 2, m_dotHeight / 2);
    // The selected picture sits on top of the plain dot, and the tag lets setSelected find it.
    dot->addChild(mark, 0, kMarkTag);
    m_dots.pushBack(dot);
}

void SpaPageControl::updateIndicate() {
    if (!m_bIndicatorSet) return;
    const float n = static_cast<float>(m_dots.size());
    // Centres the row and gives the middle of the first dot. For a width of 800 and three dots 20
    // wide, the row is 100 long and the dots stand at 360, 400 and 440.
    float x = (getContentSize().width - (m_dotWidth * n + (n - 1.f) * kDotGap)) / 2.f + m_dotWidth / 2.f;
    for (Sprite* dot : m_dots) {
        dot->setPosition(x, m_dotHeight / 2.f);
        x += m_dotWidth + kDotGap;
    }
    setSelected(m_curPage);
}

// The plain dots stay visible; only the mark on top is switched. An index without a dot leaves
// every mark hidden.
void SpaPageControl::setSelected(int index) {
    if (!m_bIndicatorSet) return;
    for (size_t i = 0; i < m_dots.size(); ++i) {
        if (Node* mark = m_dots.at(i)->getChildByTag(kMarkTag)) mark->setVisible(static_cast<int>(i) == index);
    }
}
