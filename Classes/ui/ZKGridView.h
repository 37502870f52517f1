// ZKGridView: a fixed-size scrolling grid of menu items supplied by a
// ZKAdapter. One touch listener of its own takes every touch in its
// rectangle and forwards it by hand to the item menu and the scroll view,
// which is what lets it tell a tap on an item from a drag of the list. After
// a drag the list snaps to a whole number of steps.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Layer.h"
#include "engine/ui/ScrollView.h"

namespace eng {
class Menu;
class MenuItem;
class Touch;
class Event;
}  // namespace eng

class ZKAdapter;

// Told about the scroll view's content offset (x, y) in points.
class ZKGridViewScrollCallback {
public:
    virtual ~ZKGridViewScrollCallback() = default;
    // Every time the content moved.
    virtual void gridViewDidScroll(float x, float y) = 0;
    // After a layout that found items, and when a snap or step animation ends.
    virtual void gridViewDidSettle(float x, float y) = 0;
};

// The item index travels on its menu item as a user object holding "%d".
class ZKIndexText : public eng::Ref {
public:
    static ZKIndexText* create(const std::string& text);
    bool init(const std::string& text) { m_text = text; return true; }
    const std::string& getText() const { return m_text; }
    int intValue() const;

private:
    std::string m_text;
};

class ZKGridView : public eng::Layer, public eng::ScrollViewDelegate {
public:
    using ItemClickCallback = std::function<void(int tag, eng::MenuItem* item, int index)>;

    // Null when the grid cannot be built.
    static ZKGridView* create(const eng::Size& size);
    ~ZKGridView() override;

    virtual bool initWithSize(const eng::Size& size);
    virtual bool TouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void TouchMoved(eng::Touch* touch, eng::Event* event);
    virtual void TouchEnded(eng::Touch* touch, eng::Event* event);
    virtual void TouchCancelled(eng::Touch* touch, eng::Event* event);
    void scrollViewDidScroll(eng::ScrollView* view) override;
    void scrollViewDidZoom(eng::ScrollView* view) override;

    // Before setAdapter: horizontal (0), vertical (1) or both (2).
    void setDirection(eng::ScrollView::Direction direction);
    void setDirection(int direction);
    eng::ScrollView::Direction getDirection() const;
    // Null is ignored; otherwise the grid keeps the adapter and lays out.
    void setAdapter(ZKAdapter* adapter);
    ZKAdapter* getAdapter() const { return m_pAdapter; }
    void refresh() { layoutView(); }
    void setItemClickCall(const ItemClickCallback& callback) { m_itemClickCallback = callback; }
    // Not owned; null is ignored.
    void setScrollCallback(ZKGridViewScrollCallback* callback);
    ZKGridViewScrollCallback* getScrollCallback() const { return m_pScrollCallback; }
    void setScrollEnable(bool enabled) { m_ScrollEnabled = enabled; }
    // A step of 0 or more is fixed; a negative one lets layout choose it.
    void setAdjustStep(float step);
    // Centred behind the items.
    void setBackground(eng::Node* node);

    void moveNextStep();
    void movePreStep();
    bool isNearToLeftTopSide() const;
    bool isNearToRightBottomSide() const;
    int calculateRow(int index) const;
    int calculateColumn(int index) const;

    void menuCallback(eng::Ref* sender);
    void adjustScrollView(float delta);
    void finishAnimation();

    eng::ScrollView* getScrollView() const { return m_pScrollView; }
    eng::Layer* getContainer() const { return m_pContainer; }
    eng::Menu* getMenu() const { return m_pMenu; }
    eng::Layer* getTouchLayer() const { return m_pTouchLayer; }
    bool isScrollable() const { return m_Scrollable; }
    bool isAnimating() const { return m_Animating; }
    bool isMenuTouched() const { return m_MenuTouched; }
    bool isDragging() const { return m_Dragging; }
    float getAdjustStep() const { return m_AdjustStep; }
    float getMinOffsetX() const { return m_MinOffsetX; }
    float getMinOffsetY() const { return m_MinOffsetY; }

    // Written by the owner after building, before the first setAdapter.
    float m_TopMargin = 0.f;
    float m_LeftMargin = 0.f;
    float m_RightMargin = 0.f;
    float m_BottomMargin = 0.f;
    float m_HorizontalSpacing = 0.f;
    float m_VerticalSpacing = 0.f;
    int m_ColumnCount = 0;  // items per row when scrolling vertically
    int m_RowCount = 0;     // items per column when scrolling horizontally

protected:
    ZKGridView() = default;
    void layoutView();
    bool isHorizontal() const;
    bool isVertical() const;
    // Content offset along the scroll axis (0 for both directions).
    float axisOffset() const;
    // How far the finger is from the touch-down point along the scroll axis
    // (the whole distance when the grid scrolls both ways).
    float axisDistance(const eng::Vec2& location) const;

    ItemClickCallback m_itemClickCallback;
    ZKGridViewScrollCallback* m_pScrollCallback = nullptr;
    bool m_Scrollable = false;
    bool m_ScrollEnabled = true;
    bool m_Animating = false;
    bool m_MenuTouched = false;
    // The current touch has gone past the tap tolerance: it scrolls and can
    // no longer tap an item.
    bool m_Dragging = false;
    ZKAdapter* m_pAdapter = nullptr;  // retained
    eng::Layer* m_pTouchLayer = nullptr;
    eng::ScrollView* m_pScrollView = nullptr;
    eng::Layer* m_pContainer = nullptr;
    eng::Vec2 m_BeginPoint;
    eng::Menu* m_pMenu = nullptr;
    float m_BeginOffset = 0.f;
    float m_AdjustStep = 0.f;
    float m_MinOffsetY = 0.f;
    float m_MinOffsetX = 0.f;
    bool m_AutoStep = true;
    bool m_AdjustEnabled = true;
};
