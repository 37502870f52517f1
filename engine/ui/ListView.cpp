// eng::ui::ListView: a vertical, clipped, draggable list of stacked items.
#include "engine/ui/ListView.h"

#include <algorithm>
#include <cmath>

#include "engine/input/TapTolerance.h"
#include "engine/input/Touch.h"

namespace eng::ui {
namespace {

// Stacks the items from top to bottom inside m_pInner and scrolls by moving that one node up and
// down through setScrollOffset. Touches on the list itself and touches that began on an item both
// end up in beginDrag, dragTo and endDrag. A drag gathers finger movement, update turns it into a
// speed once per frame, and endDrag uses that speed to choose between springing back, gliding and
// staying put. Glides and timed scrolls advance in update, which onEnter schedules.
constexpr float kBounceSeconds = 0.3f;
// Past either end a drag moves the list at this fraction of the finger's
// movement, up to this fraction of the list's height.
constexpr float kOverdragResistance = 0.5f;
constexpr float kOverdragLimit = 0.3f;

// A glide keeps this fraction of its speed after one second (so a release
// at speed v glides about v / 4 units) and ends below the minimum speed,
// which is also the least finger speed that starts one.
constexpr float kGlideKeptPerSecond = 0.02f;
constexpr float kMinGlideSpeed = 30.f;

float easeOut(float t) { return 1.f - (1.f - t) * (1.f - t); }

}  // namespace

ListView* ListView::create() { return createAutoreleased<ListView>(); }

bool ListView::init() {
    if (!Layout::init()) return false;
    setClippingEnabled(true);
    setTouchEnabled(true);
    m_pInner = Node::create();
    // With the anchor at the lower-left corner, the node's y position is the scroll offset itself.
    m_pInner->setAnchorPoint(Vec2(0, 0));
    Node::addChild(m_pInner);
    return true;
}

void ListView::onEnter() {
    Layout::onEnter();
    scheduleUpdate();
}

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, int(m_items.size())); }

void ListView::insertCustomItem(Widget* item, int index) {
    if (!item || m_items.contains(item)) return;
    // An index out of range goes to the nearest end: with 3 items, -5 becomes 0 and 9 becomes 3.
    index = std::clamp(index, 0, int(m_items.size()));
    m_items.insert(size_t(index), item);
    m_pInner->addChild(item);
    refreshView();
}

void ListView::removeItem(int index) {
    if (index < 0 || index >= int(m_items.size())) return;
    m_pInner->removeChild(m_items.at(index), true);
    m_items.erase(index);
    refreshView();
}

void ListView::removeAllItems() {
    for (Widget* item : m_items) m_pInner->removeChild(item, true);
    m_items.clear();
    refreshView();
}

Widget* ListView::getItem(int index) const {
    if (index < 0 || index >= int(m_items.size())) return nullptr;
    return m_items.at(index);
}

void ListView::setItemsMargin(float margin) {
    m_margin = margin;
    refreshView();
}

void ListView::onSizeChanged() {
    Layout::onSizeChanged();
    refreshView();
}

void ListView::refreshView() {
    if (!m_pInner) return;
    // Keep the distance scrolled from the top across a re-layout.
    const float fromTop = getScrollOffset() - getTopOffset();
    float total = 0.f;
    for (size_t i = 0; i < m_items.size(); ++i) {
        total += m_items.at(i)->getBoundingBox().size.height;
        if (i > 0) total += m_margin;
    }
    // Three items of 100 with a margin of 10 need 320. In a list 400 tall the inner node is still
    // 400, so short content hangs from the top and has no room to scroll.
    const float innerH = std::max(total, m_contentSize.height);
    m_pInner->setContentSize(Size(m_contentSize.width, innerH));
    float top = innerH;
    for (Widget* item : m_items) {
        item->applyParentLayout();  // horizontal dock against the list's width
        const float h = item->getBoundingBox().size.height;
        const float ay = item->getAnchorPoint().y;
        // The position is where the anchor goes: with top 320, height 100 and anchor 0.5, y is 270
        // and the item covers 220 to 320.
        item->setPositionY(top - h * (1.f - ay));
        top -= h + m_margin;
    }
    // In a list 400 tall with 1000 of content, an offset of -450 is 150 from the top; when the
    // content grows to 1200 it becomes -800 + 150 = -650. If the content shrinks to 500, -100 +
    // 150 is cut to 0, the bottom.
    setScrollOffset(std::clamp(getTopOffset() + fromTop, getTopOffset(), 0.f));
}

float ListView::getScrollOffset() const { return m_pInner ? m_pInner->getPositionY() : 0.f; }

float ListView::getTopOffset() const {
    if (!m_pInner) return 0.f;
    return std::min(0.f, m_contentSize.height - m_pInner->getContentSize().height);
}

void ListView::setScrollOffset(float y) {
    if (m_pInner) m_pInner->setPosition(Vec2(0, y));
}

void ListView::setInertiaEnabled(bool b) {
    m_inertia = b;
    if (!b) stopInertia();
}

void ListView::stopInertia() {
    m_gliding = false;
    m_velocity = 0.f;
}

void ListView::jumpToTop() {
    stopInertia();
    m_animating = false;
    setScrollOffset(getTopOffset());
}

void ListView::jumpToBottom() {
    stopInertia();
    m_animating = false;
    setScrollOffset(0.f);
}

void ListView::scrollToTop(float seconds, bool attenuated) { scrollTo(getTopOffset(), seconds, attenuated); }

void ListView::scrollToBottom(float seconds, bool attenuated) { scrollTo(0.f, seconds, attenuated); }

void ListView::scrollTo(float target, float seconds, bool attenuated) {
    // A glide left running would move the list against the timed scroll, as update handles both.
    stopInertia();
    // The negated test also sends a NaN duration straight to the target, and keeps m_animDuration
    // above zero for the division in update.
    if (!(seconds > 0.f)) {
        m_animating = false;
        setScrollOffset(target);
        return;
    }
    m_animFrom = getScrollOffset();
    m_animTo = target;
    m_animDuration = seconds;
    m_animElapsed = 0.0;
    m_animEased = attenuated;
    m_animating = true;
}

void ListView::update(float dt) {
    if (m_dragging && dt > 0.f) {
        // Half the last frame's speed and half the history, so that a finger
        // that rests for a moment before lifting starts no glide.
        m_velocity = 0.5f * m_velocity + 0.5f * (m_frameDrag / dt);
        // The next frame counts only new movement. With the finger at rest, a speed of 400 falls
        // to 200, 100, 50 and then 25, below the least glide speed after four frames.
        m_frameDrag = 0.f;
    }
    // A glide that hits an end may start a spring-back here, which then takes its first step in
    // this same call.
    if (m_gliding) glide(dt);
    if (!m_animating) return;
    m_animElapsed += dt;
    // The small tolerance keeps rounding in the sum from costing one more frame.
    if (m_animElapsed + 1e-6 >= m_animDuration) {
        m_animating = false;
        setScrollOffset(m_animTo);
        return;
    }
    float t = float(m_animElapsed / m_animDuration);
    if (m_animEased) t = easeOut(t);
    setScrollOffset(m_animFrom + (m_animTo - m_animFrom) * t);
}

void ListView::glide(float dt) {
    const float lo = getTopOffset(), hi = 0.f;
    float next = getScrollOffset() + m_velocity * dt;
    // Raising to the power of dt makes the slowdown independent of the frame rate: two steps of
    // 1/60 second equal one of 1/30. A glide at 300 falls to 30 after about 0.59 seconds.
    m_velocity *= std::pow(kGlideKeptPerSecond, dt);
    if (next < lo || next > hi) {
        // Ran into an end: spring back from a little past it, or stop at it.
        m_gliding = false;
        m_velocity = 0.f;
        if (m_bounce) {
            setScrollOffset(next);
            scrollTo(std::clamp(next, lo, hi), kBounceSeconds, true);
        } else {
            setScrollOffset(std::clamp(next, lo, hi));
        }
        return;
    }
    setScrollOffset(next);
    if (std::fabs(m_velocity) < kMinGlideSpeed) stopInertia();
}

float ListView::localY(Touch* touch) const { return convertToNodeSpace(touch->getLocation()).y; }

void ListView::beginDrag(Touch* touch) {
    m_tracking = true;
    m_dragging = false;
    m_animating = false;
    stopInertia();
    m_frameDrag = 0.f;
    m_touchStartY = m_lastY = localY(touch);
    m_touchStartWorldY = touch->getLocation().y;
}

bool ListView::dragPastTolerance(Touch* touch) {
    if (!m_dragging && isPastTapTolerance(touch->getLocation().y - m_touchStartWorldY)) {
        m_dragging = true;
        m_lastY = m_touchStartY;  // the list follows the finger from where it began
        // That catch-up is no finger speed: only this event's own movement
        // counts towards the glide.
        m_frameDrag -= convertToNodeSpace(touch->getPreviousLocation()).y - m_touchStartY;
    }
    return m_dragging;
}

void ListView::dragTo(Touch* touch) {
    const float y = localY(touch);
    float delta = y - m_lastY;
    m_lastY = y;
    // The speed is taken from the finger's full movement, not from the reduced movement past an
    // end.
    m_frameDrag += delta;
    const float lo = getTopOffset(), hi = 0.f;
    float next = getScrollOffset() + delta;
    if (!m_bounce) {
        next = std::clamp(next, lo, hi);
    } else if (next < lo || next > hi) {
        // Past an end the list stretches at half the finger's speed.
        float cur = getScrollOffset();
        float limit = m_contentSize.height * kOverdragLimit;
        // The whole step is halved, even the part before the end: from -4 a move of 20 gives 6,
        // not 16. In a list 400 tall the stretch stops at 120.
        next = cur + delta * kOverdragResistance;
        next = std::clamp(next, lo - limit, hi + limit);
    }
    setScrollOffset(next);
}

void ListView::endDrag(bool released) {
    m_tracking = false;
    if (!m_dragging) return;
    m_dragging = false;
    m_frameDrag = 0.f;
    const float cur = getScrollOffset();
    const float clamped = std::clamp(cur, getTopOffset(), 0.f);
    // Being past an end comes before any speed, so a fast release there springs back and does not
    // glide.
    if (clamped != cur) {
        scrollTo(clamped, kBounceSeconds, true);
    } else if (released && m_inertia && std::fabs(m_velocity) >= kMinGlideSpeed) {
        m_gliding = true;
    } else {
        m_velocity = 0.f;
    }
}

bool ListView::onTouchBegan(Touch* touch, Event* event) {
    if (!Layout::onTouchBegan(touch, event)) return false;
    beginDrag(touch);
    return true;
}

void ListView::onTouchMoved(Touch* touch, Event* event) {
    if (!m_touchActive) return;
    if (dragPastTolerance(touch)) dragTo(touch);
    Layout::onTouchMoved(touch, event);
}

void ListView::onTouchEnded(Touch* touch, Event* event) {
    if (!m_touchActive) return;
    endDrag(true);
    Layout::onTouchEnded(touch, event);
}

void ListView::onTouchCancelled(Touch* touch, Event* event) {
    if (!m_touchActive) return;
    endDrag(false);
    Layout::onTouchCancelled(touch, event);
}

void ListView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    switch (type) {
        case TouchEventType::BEGAN:
            beginDrag(touch);
            break;
        case TouchEventType::MOVED:
            if (!m_tracking) break;
            if (!m_dragging && dragPastTolerance(touch)) sender->cancelCurrentTouch();
            if (m_dragging) dragTo(touch);
            break;
        case TouchEventType::ENDED:
            if (m_tracking) endDrag(true);
            break;
        case TouchEventType::CANCELED:
            if (m_tracking) endDrag(false);
            break;
    }
}

}  // namespace eng::ui
