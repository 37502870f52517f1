// The render view base: resolution policies and input from the host.
#include "engine/platform/GLView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/NodeServices.h"

namespace eng {

// Maps between the host's frame, measured in pixels with y down, and the game's design space with
// y up, and turns host touches and keys into dispatched events. Either size setter recomputes the
// scales, which the viewport, visible area and touch conversion all read. Each active touch is
// kept in a list that owns one reference to it, from its begin until it ends, is cancelled or the
// view is destroyed. While a scene transition runs nothing is dispatched, but the list is still
// kept up to date.
GLView::~GLView() {
    for (Ref* t : m_activeTouches) t->release();
    m_activeTouches.clear();
}

void GLView::showMessageBox(const std::string& title, const std::string& message) {
    emitEvent("alert", title + ": " + message);
}

void GLView::setFrameSize(float width, float height) {
    m_frameSize = Size(width, height);
    updateScale();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // A rejected size leaves the previous resolution and policy in force.
    if (width <= 0.f || height <= 0.f) {
        log("GLView: ignoring design resolution %.0fx%.0f", width, height);
        return;
    }
    m_designSize = Size(width, height);
    m_policy = policy;
    updateScale();
}

void GLView::updateScale() {
    if (m_designSize.width <= 0.f || m_designSize.height <= 0.f || m_frameSize.width <= 0.f ||
        m_frameSize.height <= 0.f) {
        // Until both sizes are known the scale is 1, which keeps the divisions in getVisibleSize()
        // and frameToDesign() away from zero.
        m_scaleX = m_scaleY = 1.f;
        return;
    }
    m_scaleX = m_frameSize.width / m_designSize.width;
    m_scaleY = m_frameSize.height / m_designSize.height;
    // For a 1920x1080 frame and a 960x640 design the axis scales are 2 and 1.6875. NO_BORDER takes
    // 2 and crops the height; SHOW_ALL takes 1.6875 and leaves bars at the sides. Other policies
    // keep both scales and may stretch.
    if (m_policy == ResolutionPolicy::NO_BORDER) m_scaleX = m_scaleY = std::max(m_scaleX, m_scaleY);
    else if (m_policy == ResolutionPolicy::SHOW_ALL) m_scaleX = m_scaleY = std::min(m_scaleX, m_scaleY);
}

Size GLView::getVisibleSize() const {
    if (m_designSize.width <= 0.f || m_designSize.height <= 0.f) return m_frameSize;
    // Only NO_BORDER hides part of the design: 1920x1080 at scale 2 shows 960x540 of a 960x640
    // design.
    if (m_policy == ResolutionPolicy::NO_BORDER)
        return Size(m_frameSize.width / m_scaleX, m_frameSize.height / m_scaleY);
    return m_designSize;
}

Vec2 GLView::getVisibleOrigin() const {
    if (m_designSize.width <= 0.f || m_designSize.height <= 0.f || m_policy != ResolutionPolicy::NO_BORDER)
        return Vec2::ZERO;
    Size visible = getVisibleSize();
    // The crop is centred, so in that example the visible area starts at (0, 50).
    return Vec2((m_designSize.width - visible.width) / 2.f, (m_designSize.height - visible.height) / 2.f);
}

void GLView::getViewport(int& x, int& y, int& w, int& h) const {
    if (m_designSize.width <= 0.f || m_designSize.height <= 0.f) {
        x = y = 0;
        w = static_cast<int>(m_frameSize.width);
        h = static_cast<int>(m_frameSize.height);
        return;
    }
    const float vw = m_designSize.width * m_scaleX, vh = m_designSize.height * m_scaleY;
    // Negative when the scaled design is larger than the frame: a height of 1280 in a 1080 frame
    // gives y = -100, so the overflow is split evenly between top and bottom.
    x = static_cast<int>(std::lround((m_frameSize.width - vw) / 2.f));
    y = static_cast<int>(std::lround((m_frameSize.height - vh) / 2.f));
    w = static_cast<int>(std::lround(vw));
    h = static_cast<int>(std::lround(vh));
}

void GLView::setSafeAreaInsets(const SafeAreaInsets& insets) {
    auto clampTo = [](float v, float limit) {
        if (!(v > 0.f)) return 0.f;  // also NaN
        // A frame size that is not known yet gives a limit of 0, and the inset is then kept
        // unclamped. Each edge is limited on its own, against the frame size at the time of the
        // call.
        return limit > 0.f ? std::min(v, limit) : v;
    };
    m_safeArea.left = clampTo(insets.left, m_frameSize.width);
    m_safeArea.right = clampTo(insets.right, m_frameSize.width);
    m_safeArea.top = clampTo(insets.top, m_frameSize.height);
    m_safeArea.bottom = clampTo(insets.bottom, m_frameSize.height);
}

Vec2 GLView::frameToDesign(float x, float y) const {
    // The host counts y from the top, design space from the bottom.
    const float yUp = m_frameSize.height - y;
    if (m_designSize.width <= 0.f || m_designSize.height <= 0.f) return Vec2(x, yUp);
    const float vw = m_designSize.width * m_scaleX, vh = m_designSize.height * m_scaleY;
    const float ox = (m_frameSize.width - vw) / 2.f, oy = (m_frameSize.height - vh) / 2.f;
    // Undoes the viewport offset, then the scale. With the 1920x1080 frame and scale 2 above, the
    // top left corner (0, 0) becomes (0, (1080 + 100) / 2) = (0, 590), the top of the visible
    // area.
    return Vec2((x - ox) / m_scaleX, (yUp - oy) / m_scaleY);
}

namespace {
// The cast relies on the list holding nothing but Touch objects. index is written only when a
// match is found.
Touch* findTouch(const std::vector<Ref*>& touches, int id, size_t* index = nullptr) {
    for (size_t i = 0; i < touches.size(); ++i) {
        auto* t = static_cast<Touch*>(touches[i]);
        if (t->getId() == id) {
            if (index) *index = i;
            return t;
        }
    }
    return nullptr;
}

// Input is not delivered while a scene transition runs.
bool inputBlocked() {
    Stage* stage = currentStage();
    // Without a current stage input is let through.
    return stage && stage->isInTransition();
}
}  // namespace

void GLView::handleTouchBegin(int id, float x, float y) {
    size_t index = 0;
    if (Touch* stale = findTouch(m_activeTouches, id, &index)) {
        // A begin for an id that never ended: finish the old touch first.
        m_activeTouches.erase(m_activeTouches.begin() + static_cast<long>(index));
        if (!inputBlocked())
            EventDispatcher::getInstance()->dispatchTouch(EventTouch::EventCode::CANCELLED, stale);
        stale->release();
    }
    // Asked again because the cancel handler above may have started a transition. A touch that
    // begins while blocked is never recorded, so its later moves and end are ignored, even once
    // the transition is over.
    if (inputBlocked()) return;
    auto* touch = new Touch();
    touch->setTouchInfo(id, frameToDesign(x, y), true);
    m_activeTouches.push_back(touch);
    // The list owns the reference from new. This second one keeps the touch alive during dispatch,
    // in case a handler cancels all touches and the list lets go of it.
    touch->retain();
    EventDispatcher::getInstance()->dispatchTouch(EventTouch::EventCode::BEGAN, touch);
    touch->release();
}

void GLView::handleTouchMove(int id, float x, float y) {
    Touch* touch = findTouch(m_activeTouches, id);
    if (!touch) return;
    // The position is updated even while delivery is blocked, so the touch is current when moves
    // are delivered again.
    touch->setTouchInfo(id, frameToDesign(x, y), false);
    if (inputBlocked()) return;
    touch->retain();
    EventDispatcher::getInstance()->dispatchTouch(EventTouch::EventCode::MOVED, touch);
    touch->release();
}

void GLView::handleTouchEnd(int id, float x, float y) { finishTouch(id, x, y, EventTouch::EventCode::ENDED); }

void GLView::handleTouchCancel(int id, float x, float y) {
    finishTouch(id, x, y, EventTouch::EventCode::CANCELLED);
}

// A lifted or cancelled finger leaves the active list whether or not a
// transition blocks its delivery, so the id can begin again later.
void GLView::finishTouch(int id, float x, float y, EventTouch::EventCode code) {
    size_t index = 0;
    Touch* touch = findTouch(m_activeTouches, id, &index);
    if (!touch) return;
    m_activeTouches.erase(m_activeTouches.begin() + static_cast<long>(index));
    touch->setTouchInfo(id, frameToDesign(x, y), false);
    if (!inputBlocked()) EventDispatcher::getInstance()->dispatchTouch(code, touch);
    // Drops the reference taken over from the list, which kept the touch alive through its last
    // event.
    touch->release();
}

void GLView::cancelAllTouches() {
    // Newest first; each leaves the list before its cancel is delivered, so a
    // handler that starts another touch does not disturb the walk.
    while (!m_activeTouches.empty()) {
        auto* touch = static_cast<Touch*>(m_activeTouches.back());
        m_activeTouches.pop_back();
        if (!inputBlocked())
            EventDispatcher::getInstance()->dispatchTouch(EventTouch::EventCode::CANCELLED, touch);
        touch->release();
    }
}

void GLView::handleKey(KeyCode code, bool pressed) {
    // Blocked key events, releases included, are dropped rather than queued.
    if (inputBlocked()) return;
    EventDispatcher::getInstance()->dispatchKey(code, pressed);
}

}  // namespace eng
