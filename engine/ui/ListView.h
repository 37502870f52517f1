// eng::ui::ListView: a vertical scroll list. Its items are stacked from the
// top of an inner container with a margin between them; the list clips to
// its rectangle and scrolls by dragging once the finger has moved vertically
// past the tap tolerance (a touch that starts on an item is then taken over,
// so the item does not act). Released
// while moving, it glides on and slows down; dragged (or gliding) past either
// end it stretches and springs back when bounce is on.
//
// Scroll offset: the inner container's lower-left y relative to the list's
// lower-left; the top of the list shows at getTopOffset() (height − inner
// height, at most 0) and the bottom at 0.
#pragma once
#include "engine/core/RefVector.h"
#include "engine/ui/Layout.h"

namespace eng::ui {

class ListView : public Layout {
public:
    static ListView* create();
    bool init() override;

    void pushBackCustomItem(Widget* item);
    void insertCustomItem(Widget* item, int index);
    void removeItem(int index);
    void removeAllItems();
    const RefVector<Widget>& getItems() const { return m_items; }
    Widget* getItem(int index) const;
    void setItemsMargin(float margin);
    float getItemsMargin() const { return m_margin; }
    void setBounceEnabled(bool b) { m_bounce = b; }
    bool isBounceEnabled() const { return m_bounce; }
    // Lays the items out again (after an item changed its size).
    void refreshView();
    Node* getInnerContainer() const { return m_pInner; }

    void jumpToTop();
    void jumpToBottom();
    // Scrolls over the given time; attenuated: eased out (fast start, slow end).
    void scrollToTop(float seconds, bool attenuated);
    void scrollToBottom(float seconds, bool attenuated);
    float getScrollOffset() const;
    float getTopOffset() const;
    bool isScrolling() const { return m_animating || m_gliding; }
    // Whether the list keeps moving after a release while the finger moved.
    void setInertiaEnabled(bool b);
    bool isInertiaEnabled() const { return m_inertia; }
    // Stops a glide after a release where it is (a timed scroll is left alone).
    void stopInertia();

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

    void update(float dt) override;
    // Moves items only while dragged, gliding or scrolling to an item.
    FrameNeed getUpdateFrameNeed() const override {
        return m_dragging || m_gliding || m_animating ? FrameNeed::kFull : FrameNeed::kNone;
    }
    void onEnter() override;
    const char* getTypeName() const override { return "ListView"; }

protected:
    ListView() = default;
    void onSizeChanged() override;
    void setScrollOffset(float y);
    void scrollTo(float target, float seconds, bool attenuated);
    float localY(Touch* touch) const;
    void beginDrag(Touch* touch);
    void dragTo(Touch* touch);
    void endDrag(bool released);
    // Starts the drag once the finger is past the tap tolerance (the list
    // then follows it from where the touch began); true while dragging.
    bool dragPastTolerance(Touch* touch);
    void glide(float dt);

    Node* m_pInner = nullptr;
    RefVector<Widget> m_items;
    float m_margin = 0.f;
    bool m_bounce = true;
    bool m_tracking = false;
    bool m_dragging = false;
    float m_touchStartY = 0.f;
    float m_lastY = 0.f;
    // World y where the touch began: the list scrolls once the finger has
    // gone past the tap tolerance from it.
    float m_touchStartWorldY = 0.f;
    bool m_animating = false;
    bool m_animEased = false;
    float m_animFrom = 0.f, m_animTo = 0.f, m_animDuration = 0.f;
    double m_animElapsed = 0.0;
    // Inertia: finger speed while dragging (local units per second, from the
    // movement of each frame) and the glide it starts on release.
    bool m_inertia = true;
    bool m_gliding = false;
    float m_velocity = 0.f;
    float m_frameDrag = 0.f;
};

}  // namespace eng::ui
