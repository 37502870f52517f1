// eng::ui::Widget: the base UI widget — name, tag, visibility and its own touch handling.
#include "engine/ui/Widget.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/TapTolerance.h"
#include "engine/input/Touch.h"
#include "engine/scene/NodeServices.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

namespace eng::ui {

// The touch-down point comes from m_touchBeganPosition, which onTouchBegan records, so the answer
// is meaningful only for a touch this widget has claimed. The distance test is a fallback that
// skips both the content rectangle and the clipping check: a finger that drifts just past the
// edge, or just under a clipped border, still counts while it stays within the tolerance.
bool Widget::isTapPoint(const Vec2& p) const {
    if (hitTest(p) && isClippingParentContainsPoint(p)) return true;
    return !isPastTapTolerance(p.distance(m_touchBeganPosition));
}

Widget* Widget::create() { return createAutoreleased<Widget>(); }

Widget::~Widget() {
    // The listener's handlers capture this widget's raw pointer, so it has to be unregistered
    // before the widget is gone; the release then gives back the reference taken in
    // setTouchEnabled.
    if (m_pTouchListener) {
        if (auto* dispatcher = getEventDispatcher()) dispatcher->removeEventListener(m_pTouchListener);
        m_pTouchListener->release();
        m_pTouchListener = nullptr;
    }
}

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void Widget::setTouchEnabled(bool enabled) {
    // Without this check, enabling twice would overwrite m_pTouchListener and leave the first
    // listener registered and retained.
    if (enabled == m_touchEnabled) return;
    m_touchEnabled = enabled;
    EventDispatcher* dispatcher = getEventDispatcher();
    if (enabled) {
        m_pTouchListener = EventListenerTouchOneByOne::create();
        m_pTouchListener->retain();
        m_pTouchListener->setSwallowTouches(true);
        // isControl() is read once, when the listener is made; a changed answer takes effect only
        // after touch is switched off and on again.
        m_pTouchListener->setControl(isControl());
        m_pTouchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        m_pTouchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        m_pTouchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        m_pTouchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        if (dispatcher) dispatcher->addEventListenerWithSceneGraphPriority(m_pTouchListener, this);
    } else if (m_pTouchListener) {
        if (dispatcher) dispatcher->removeEventListener(m_pTouchListener);
        m_pTouchListener->release();
        m_pTouchListener = nullptr;
    }
}

void Widget::setEnabled(bool enabled) {
    m_enabled = enabled;
    // The listener stays registered while the widget is disabled; onTouchBegan refuses new touches
    // by testing m_enabled.
    if (!enabled) setHighlighted(false);
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    // Testing in the widget's own space, where its content starts at (0, 0), lets the node
    // transforms be accounted for by the conversion rather than by the rectangle.
    Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(0, 0, m_contentSize.width, m_contentSize.height).containsPoint(local);
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    // The walk starts at the parent, so a widget's own clipping plays no part, and one clipping
    // ancestor that misses the point is enough to reject it.
    for (Node* n = getParent(); n; n = n->getParent()) {
        auto* layout = dynamic_cast<Layout*>(n);
        if (layout && layout->isClippingEnabled() && !layout->hitTest(worldPoint)) return false;
        // Widgets inside a scroll view are cut at its view rectangle too.
        if (auto* scroll = dynamic_cast<ScrollView*>(n)) {
            const Size& v = scroll->getViewSize();
            if (!Rect(0, 0, v.width, v.height).containsPoint(scroll->convertToNodeSpace(worldPoint))) return false;
        }
    }
    return true;
}

Widget* Widget::getWidgetParent() const {
    for (Node* n = getParent(); n; n = n->getParent()) {
        if (auto* w = dynamic_cast<Widget*>(n)) return w;
    }
    return nullptr;
}

void Widget::setHighlighted(bool h) {
    if (h == m_highlighted) return;
    m_highlighted = h;
    onHighlightChanged(h);
}

void Widget::fireTouchEvent(TouchEventType type) {
    if (!m_touchCallback) return;
    // The callback may remove this widget from its parent; keep it alive
    // until the call returns.
    TouchCallback callback = m_touchCallback;
    retain();
    callback(this, type);
    release();
}

void Widget::propagateTouchEvent(TouchEventType type, Touch* touch) {
    if (!m_propagateTouchEvents) return;
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, this, touch);
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // The sender is passed up unchanged, so an ancestor knows which widget was touched. An
    // ancestor with propagation off ends the chain here, even if the sender allows it.
    if (!m_propagateTouchEvents) return;
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, sender, touch);
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    if (!m_touchEnabled || !m_enabled || !isVisibleInHierarchy()) return false;
    Vec2 p = touch->getLocation();
    if (!hitTest(p) || !isClippingParentContainsPoint(p)) return false;
    m_touchActive = true;
    m_touchStolen = false;
    m_touchBeganPosition = p;
    setHighlighted(true);
    // Handlers up the chain and the callback may drop the last outside reference, so the widget
    // holds itself until its members are no longer needed.
    retain();
    propagateTouchEvent(TouchEventType::BEGAN, touch);
    fireTouchEvent(TouchEventType::BEGAN);
    release();
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    if (!m_touchActive) return;
    retain();
    // Parents hear of the move first, because one of them may call cancelCurrentTouch() in
    // response; the flag tested next then suppresses the highlight and MOVED, as CANCELED has
    // already been reported.
    propagateTouchEvent(TouchEventType::MOVED, touch);
    if (!m_touchStolen) {
        setHighlighted(isTapPoint(touch->getLocation()));
        fireTouchEvent(TouchEventType::MOVED);
    }
    release();
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    if (!m_touchActive) return;
    // Cleared before the event goes up, so a parent calling cancelCurrentTouch() at this stage has
    // no effect; m_touchStolen below can only stem from an earlier takeover.
    m_touchActive = false;
    retain();
    propagateTouchEvent(TouchEventType::ENDED, touch);
    if (!m_touchStolen) {
        setHighlighted(false);
        Vec2 p = touch->getLocation();
        // A widget hidden or disabled while the finger was down does not act;
        // a finger that wobbled a little off the widget still taps it.
        bool inside = m_enabled && isVisibleInHierarchy() && isTapPoint(p);
        if (inside) {
            onReleasedInside();
            fireTouchEvent(TouchEventType::ENDED);
        } else {
            fireTouchEvent(TouchEventType::CANCELED);
        }
    }
    m_touchStolen = false;
    release();
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    if (!m_touchActive) return;
    m_touchActive = false;
    retain();
    propagateTouchEvent(TouchEventType::CANCELED, touch);
    if (!m_touchStolen) {
        setHighlighted(false);
        fireTouchEvent(TouchEventType::CANCELED);
    }
    m_touchStolen = false;
    release();
}

void Widget::cancelCurrentTouch() {
    if (!m_touchActive || m_touchStolen) return;
    // Set before the callback runs, so a nested call returns at once and CANCELED is reported
    // once. m_touchActive stays true, which lets the remaining moves and the end still reach the
    // parents.
    m_touchStolen = true;
    setHighlighted(false);
    fireTouchEvent(TouchEventType::CANCELED);
}

// --- layout ---

void Widget::setDock(DockH h, DockV v, const Vec2& offset) {
    m_dockH = h;
    m_dockV = v;
    m_dockOffset = offset;
    applyParentLayout();
}

void Widget::setFillParent(bool fill) {
    m_fillParent = fill;
    applyParentLayout();
}

void Widget::applyParentLayout() {
    Node* parent = getParent();
    if (!parent) return;
    const Size ps = parent->getContentSize();
    auto* parentWidget = dynamic_cast<Widget*>(parent);
    const EdgeInsets in = parentWidget ? parentWidget->getDockInsets() : EdgeInsets{};
    // Resizing lays the children out with the old insets; setDockInsets then lays them out again
    // if the insets differ. Both stop when nothing changed, which ends the recursion down the
    // tree.
    if (m_fillParent) {
        if (ps != m_contentSize) setContentSize(ps);
        setDockInsets(in);
    }
    Vec2 pos = getPosition();
    switch (m_dockH) {
        case DockH::LEFT: pos.x = in.left + m_dockOffset.x; break;
        // The position places the anchor point, not the edge: with a parent 800 wide, a right
        // inset of 40 and an offset of 10, the anchor lands at x = 750. Positive offsets move
        // inward from the right and top edges.
        case DockH::RIGHT: pos.x = ps.width - in.right - m_dockOffset.x; break;
        case DockH::CENTER: pos.x = ps.width / 2 + m_dockOffset.x; break;
        case DockH::NONE: break;
    }
    switch (m_dockV) {
        case DockV::BOTTOM: pos.y = in.bottom + m_dockOffset.y; break;
        case DockV::TOP: pos.y = ps.height - in.top - m_dockOffset.y; break;
        case DockV::CENTER: pos.y = ps.height / 2 + m_dockOffset.y; break;
        case DockV::NONE: break;
    }
    if (pos != getPosition()) setPosition(pos);
}

void Widget::setDockInsets(const EdgeInsets& insets) {
    if (insets == m_dockInsets) return;
    m_dockInsets = insets;
    // The size is unchanged, but docked children measure from these insets, so they need the same
    // re-layout.
    onSizeChanged();
}

void Widget::setFillVisible(bool fill) {
    m_fillVisible = fill;
    if (fill) fitToVisible();
}

void Widget::fitToVisible() {
    if (!m_fillVisible) return;
    Stage* stage = currentStage();
    // With no current stage nothing is changed; onEnter tries again.
    if (!stage) return;
    setContentSize(stage->getVisibleSize());
    // The visible origin is a point of the scene's space; the parent may sit
    // moved inside the scene (a screen laid out for another shape).
    Vec2 origin = stage->getVisibleOrigin();
    if (Node* parent = getParent()) origin = parent->getNodeToSceneTransform().inverse().apply(origin);
    const Vec2 ap = getAnchorPointInPoints();
    // The position refers to the anchor, so the anchor's scaled distance from the corner is added:
    // a centred anchor on an 800 by 600 area at scale 1 adds (400, 300), putting the lower-left
    // corner on the visible origin.
    setPosition(origin + Vec2(ap.x * getScaleX(), ap.y * getScaleY()));
    setDockInsets(stage->getVisibleSafeInsets());
}

void Widget::onEnter() {
    Node::onEnter();
    fitToVisible();
}

void Widget::setContentSize(const Size& size) {
    // Compared before the base call, which stores the new size and would make the two equal.
    bool changed = size != m_contentSize;
    Node::setContentSize(size);
    if (changed) onSizeChanged();
}

void Widget::onSizeChanged() {
    // Copy: a child's re-layout never changes this list, but keep iteration safe.
    std::vector<Node*> children = getChildren();
    for (Node* child : children) {
        // Only direct widget children are laid out again; a plain node in between stops the
        // update, as widgets below it measure against that node.
        if (auto* w = dynamic_cast<Widget*>(child)) w->applyParentLayout();
    }
}

void Widget::childAdded(Node* child) {
    if (auto* w = dynamic_cast<Widget*>(child)) w->applyParentLayout();
}

// childAdded must follow the base call, since applyParentLayout does nothing until the child has a
// parent.
void Widget::addChild(Node* child) { Node::addChild(child); childAdded(child); }
void Widget::addChild(Node* child, int z) { Node::addChild(child, z); childAdded(child); }
void Widget::addChild(Node* child, int z, int tag) { Node::addChild(child, z, tag); childAdded(child); }
void Widget::addChild(Node* child, int z, const std::string& name) {
    Node::addChild(child, z, name);
    childAdded(child);
}

}  // namespace eng::ui
