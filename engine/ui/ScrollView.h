// eng::ScrollView: a window (the view size) onto a larger container node that
// scrolls horizontally, vertically or both. The content offset is the
// container's lower-left corner relative to the view's lower-left corner.
// Offsets in range run from the minimum (view size − container size) to 0;
// a container shorter than the view stays at its top-left.
//
// Dragging moves the container with the finger (past the ends too when
// bounce is on); on release it keeps moving and slows down (the scheduled
// "deceleration", 0.95 per frame), and whatever ends outside the range
// springs back. The delegate hears of every change of the offset.
//
// The touch handlers are public so that an owner can take the scroll view's
// own touch listener away and forward touches by hand. The view clips its
// content to its rectangle.
#pragma once
#include "engine/math/Vec2.h"
#include "engine/scene/Layer.h"

namespace eng {

class EventListenerTouchOneByOne;
class ScrollView;
class Touch;
class Event;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) = 0;
    virtual void scrollViewDidZoom(ScrollView* view) = 0;
};

class ScrollView : public Layer {
public:
    enum class Direction { HORIZONTAL = 0, VERTICAL = 1, BOTH = 2 };

    // Without a container a plain layer is made.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    ~ScrollView() override;
    bool initWithViewSize(const Size& viewSize, Node* container);

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return m_viewSize; }
    void setContainer(Node* container);
    Node* getContainer() const { return m_pContainer; }
    void setDirection(Direction d) { m_direction = d; }
    Direction getDirection() const { return m_direction; }
    void setBounceable(bool b) { m_bounceable = b; }
    bool isBounceable() const { return m_bounceable; }
    void setDelegate(ScrollViewDelegate* delegate) { m_pDelegate = delegate; }
    ScrollViewDelegate* getDelegate() const { return m_pDelegate; }

    // Without animation the offset is set at once (stopping any offset
    // animation); with it, it slides there in a short time.
    void setContentOffset(const Vec2& offset, bool animated = false);
    Vec2 getContentOffset() const;
    // Slides the offset to the target over the given seconds (linear); the
    // delegate is told on every frame of the way.
    void setContentOffsetInDuration(const Vec2& offset, float seconds);
    void stopAnimatedContentOffset();
    bool isAnimatingContentOffset() const;
    // Stops the scheduled slowing-down after a release.
    void stopDeceleration();
    bool isDecelerating() const;
    // Scales the container (the range follows its scaled size); the
    // delegate hears of it through scrollViewDidZoom.
    void setZoomScale(float scale);
    float getZoomScale() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    EventListenerTouchOneByOne* getTouchListener() const { return m_pTouchListener; }
    // Takes the view's own touch listener off the event dispatcher (the
    // handlers below keep working when called directly).
    void removeTouchListener();
    bool isDragging() const { return m_dragging; }
    bool isTouchMoved() const { return m_touchMoved; }

    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);
    void onTouchCancelled(Touch* touch, Event* event);

    void visit(Renderer* renderer, const AffineTransform& parentTransform, const VisitState& state) override;
    using Node::visit;
    const char* getTypeName() const override { return "ScrollView"; }

    // Used by the offset animation.
    void applyAnimatedOffset(const Vec2& offset);

protected:
    ScrollView() = default;
    Vec2 clampOffset(const Vec2& offset) const;
    void relocateContainer(bool animated);
    void deceleratingStep(float dt);
    void notifyScroll();

    Size m_viewSize;
    Node* m_pContainer = nullptr;  // a child
    Direction m_direction = Direction::BOTH;
    bool m_bounceable = true;
    ScrollViewDelegate* m_pDelegate = nullptr;
    EventListenerTouchOneByOne* m_pTouchListener = nullptr;  // retained
    bool m_touchEnabled = false;
    bool m_dragging = false;
    bool m_touchMoved = false;
    Vec2 m_touchPoint;
    Vec2 m_scrollDistance;
    unsigned long m_lastMoveFrame = 0;  // frame of the last finger movement
};

}  // namespace eng
