// MakeUpTool: a draggable makeup tool that reports strokes of its tip while it is held.
#include "MakeUpTool.h"

#include "ui/SwallowingTouch.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/input/Touch.h"

using namespace eng;

namespace {
// One duration serves the growth on pick-up and both halves of the return, so a released tool
// reaches home and its resting scale together.
const float kToolSeconds = 0.3f;
}  // namespace

MakeUpTool* MakeUpTool::create(const std::string& path) {
    MakeUpTool* tool = createAutoreleasedWith<MakeUpTool>([&](MakeUpTool& t) { return t.initWithFile(path) && t.initTool(); });
    if (!tool) log("not found img:%s", path.c_str());
    return tool;
}

bool MakeUpTool::initTool() {
    // Until the owner sets a response point, the tip coincides with the anchor.
    m_responsePoint = getAnchorPoint();
    listenSwallowingTouches(this, this, &MakeUpTool::toolTouchBegin, &MakeUpTool::toolTouchMove,
                            &MakeUpTool::toolTouchEnd);
    setScale(m_defaultScale);
    return true;
}

void MakeUpTool::setDefaultScale(float scale) {
    m_defaultScale = scale;
    setScale(scale);
}

void MakeUpTool::setPosition(const Vec2& position) {
    // Only the first call records a home, so the position changes made by dragging leave it alone;
    // savePosition moves it on purpose.
    if (m_bFirstPlacement) {
        m_homePosition = position;
        m_bFirstPlacement = false;
    }
    Sprite::setPosition(position);
}

bool MakeUpTool::toolTouchBegin(Touch* touch, Event*) {
    if (!touch) return false;
    // Hidden tools, or tools inside a hidden panel, never take a touch.
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    // Node space already undoes the tool's scale, so the unscaled content size is the right box:
    // at scale 0.8 a point drawn 40 units from the left edge is 50 in here.
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    if (!Rect(0, 0, getContentSize().width, getContentSize().height).containsPoint(local)) return false;
    if (m_touchId != kNoTouch) return true;
    m_touchId = touch->getId();
    // Stops a glide home left over from the last release, which would otherwise pull the tool away
    // from the finger.
    stopAllActions();
    runAction(ScaleTo::create(kToolSeconds, 1.0f));
    if (m_downCallback) m_downCallback(this, touch->getLocation());
    return true;
}

Vec2 MakeUpTool::getTipWorldPosition() const {
    const Size& size = getContentSize();
    // A 200x100 picture with response point (0.25, 0.5) has its tip at local (50, 50) before the
    // conversion to world space.
    return convertToWorldSpace(Vec2(m_responsePoint.x * size.width, m_responsePoint.y * size.height));
}

void MakeUpTool::toolTouchMove(Touch* touch, Event*) {
    if (!touch || touch->getId() != m_touchId) return;
    // The stroke runs under the tip as drawn, wherever the finger holds the
    // tool and whatever its scale while it grows.
    const Vec2 from = getTipWorldPosition();
    // The tip is read on both sides of this step. The previous stroke's end can't serve as the new
    // start, because the growing scale may have shifted the tip between two touch events.
    setPosition(getPosition() + touch->getDelta());
    const Vec2 to = getTipWorldPosition();
    if (m_moveCallback) m_moveCallback(this, from, to);
}

void MakeUpTool::toolTouchEnd(Touch* touch, Event*) {
    if (touch && touch->getId() != m_touchId) return;
    // The hold is cleared before the callback runs, so the tool can be picked up again even while
    // it glides home. A null touch also ends the hold, whichever finger had it.
    m_touchId = kNoTouch;
    stopAllActions();
    runAction(Spawn::create(MoveTo::create(kToolSeconds, m_homePosition), ScaleTo::create(kToolSeconds, m_defaultScale)));
    if (m_upCallback) m_upCallback(this, touch ? touch->getLocation() : Vec2());
}
