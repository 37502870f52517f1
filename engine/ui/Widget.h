// eng::ui::Widget: the base of every UI widget. A widget is a node with a
// name, tag, visibility and its own touch handling: when touch is enabled it
// registers a one-touch listener (scene-graph priority) that claims and
// swallows touches landing on its own content rectangle (edges included).
//
// Touch events reported to the touch-event callback: BEGAN when the touch
// lands, MOVED while it moves, and at the end ENDED if the finger is released
// over the widget, CANCELED otherwise (or when a scrolling parent takes the
// touch over). A widget with a hidden ancestor, or one clipped away by a
// clipping ancestor at the touch point, takes no touch.
//
// Layout support: a widget can be docked to its parent's edges or centre
// (its dock offset is read from the parent's edge) and can fill its parent;
// both are re-applied whenever the parent's content size changes. A widget
// that fills the visible area (a layout's root) covers the whole screen and
// passes the screen's safe-area insets to its children: docking to an edge
// keeps that far in from it, so buttons stay clear of a camera cutout while
// the panel's own picture still runs to the edge.
#pragma once
#include <functional>
#include <string>

#include "engine/math/EdgeInsets.h"
#include "engine/scene/Node.h"

namespace eng {
class EventListenerTouchOneByOne;
class Touch;
class Event;
}  // namespace eng

namespace eng::ui {

enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELED = 3 };

enum class DockH { NONE, LEFT, RIGHT, CENTER };
enum class DockV { NONE, BOTTOM, TOP, CENTER };

class Widget : public Node {
public:
    using TouchEventType = ui::TouchEventType;
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

    static Widget* create();
    ~Widget() override;
    bool init() override;

    // --- touch ---
    void addTouchEventListener(const TouchCallback& callback) { m_touchCallback = callback; }
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    // A disabled widget takes no touch (a button also shows its disabled picture).
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    bool isHighlighted() const { return m_highlighted; }
    // True when the world point lies on the widget's content rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // False when some clipping ancestor (a clipping panel, a page or list
    // view, a scroll view) does not contain the world point.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    EventListenerTouchOneByOne* getTouchListener() const { return m_pTouchListener; }
    // Whether touch events are handed up to scrolling parents (page and list
    // views), which may take a dragged touch over.
    void setPropagateTouchEvents(bool p) { m_propagateTouchEvents = p; }
    bool isPropagateTouchEvents() const { return m_propagateTouchEvents; }
    const Vec2& getTouchBeganPosition() const { return m_touchBeganPosition; }
    // Where a touch that began on the widget may end and still tap it: on
    // the widget, or within a small slop of where the finger touched down.
    bool isTapPoint(const Vec2& worldPoint) const;

    // The touch handlers of the widget's listener (public so that owners can
    // forward touches by hand).
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // A child widget's touch event, handed up. The default passes it on to
    // this widget's own parent widget.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    // A scrolling parent has taken the current touch over: the widget drops
    // its pressed state, reports CANCELED once and ignores the rest of the touch.
    void cancelCurrentTouch();

    // --- layout ---
    void setDock(DockH h, DockV v, const Vec2& offset);
    DockH getDockH() const { return m_dockH; }
    DockV getDockV() const { return m_dockV; }
    const Vec2& getDockOffset() const { return m_dockOffset; }
    void setFillParent(bool fill);
    bool isFillParent() const { return m_fillParent; }
    // Re-applies fill and dock against the parent's current content size.
    void applyParentLayout();
    // Covers the stage's visible area, placed in the space of the scene the
    // widget is in (so a layer moved inside the scene is allowed for), and
    // takes the stage's safe-area insets as its dock insets. Set on a root,
    // it is applied when set, when the widget enters the stage and whenever
    // fitToVisible() is called again (a new screen shape).
    void setFillVisible(bool fill);
    bool isFillVisible() const { return m_fillVisible; }
    void fitToVisible();
    // How far in from this widget's edges its docked children keep
    // (left/right/top/bottom docks; centred docks are not moved). A child
    // that fills this widget takes the same insets.
    void setDockInsets(const EdgeInsets& insets);
    const EdgeInsets& getDockInsets() const { return m_dockInsets; }
    void onEnter() override;
    void setContentSize(const Size& size) override;

    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;

    // The nearest ancestor that is a widget, or null.
    Widget* getWidgetParent() const;
    const char* getTypeName() const override { return "Widget"; }

protected:
    Widget() = default;
    // Widgets that act when pressed (buttons, check boxes) say so: their
    // listener is a control, pressed one at a time with every other control.
    virtual bool isControl() const { return false; }
    // Widgets with a visual pressed state override this.
    virtual void onHighlightChanged(bool highlighted) {}
    // A touch ended over the widget (before ENDED is reported).
    virtual void onReleasedInside() {}
    // Lays the child widgets out again after this widget's size changed.
    virtual void onSizeChanged();
    void fireTouchEvent(TouchEventType type);
    void propagateTouchEvent(TouchEventType type, Touch* touch);
    void setHighlighted(bool h);
    void childAdded(Node* child);

    TouchCallback m_touchCallback;
    EventListenerTouchOneByOne* m_pTouchListener = nullptr;  // retained
    bool m_touchEnabled = false;
    bool m_enabled = true;
    bool m_highlighted = false;
    bool m_propagateTouchEvents = true;
    bool m_touchActive = false;   // a touch claimed by this widget is in progress
    bool m_touchStolen = false;   // ... and a scrolling parent took it over
    Vec2 m_touchBeganPosition;
    DockH m_dockH = DockH::NONE;
    DockV m_dockV = DockV::NONE;
    Vec2 m_dockOffset;
    bool m_fillParent = false;
    bool m_fillVisible = false;
    EdgeInsets m_dockInsets;
};

}  // namespace eng::ui
