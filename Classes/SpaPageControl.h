// SpaPageControl: the spa tool shelf. A transparent strip as wide as the
// visible screen holding tools on horizontally swipeable pages, with a row
// of indicator dots. The first movement of a touch past the tap tolerance
// decides: steeper than 30 degrees from the horizontal picks up a tool,
// flatter swipes the pages. A swipe that began on a tool and then leaves the
// shelf, at any angle, takes that tool after all (the pages slide back); a
// touch that never passes the tolerance is a tap, which lifts the tool it
// fell on. A released swipe snaps to the nearest page with a linear 0.2 s
// slide.
#pragma once
#include <string>

#include "engine/core/RefVector.h"
#include "engine/scene/Layer.h"

namespace eng {
class Event;
class Sprite;
class Touch;
}  // namespace eng
class SpaTool;

class SpaPageControl : public eng::LayerColor {
public:
    enum Direction { LEFT = 0, RIGHT = 1 };

    static SpaPageControl* create(float height);

    using eng::LayerColor::init;
    bool init(float height);

    // Dots of the indicator; call once, before any tool is added.
    void setIndicate(const std::string& normalImg, const std::string& selectedImg);
    // Page index outside the pages appends a new page; negative means page 0.
    void addTool(SpaTool* tool, int pageIndex);
    void addTool(SpaTool* tool);
    // A new width (the screen's, after it changed shape): every page takes
    // it, the tools spread over it as when they were added, the current page
    // stays in view and a scroll under way is dropped.
    void setWidth(float width);
    // Starts a 0.2 s snap to the page; an index outside the pages is ignored.
    void scrollToPage(int index);

    int getCurPageIndex() const { return m_curPage; }
    const eng::RefVector<eng::Layer>& getPages() const { return m_pages; }
    int getPageCount() const { return static_cast<int>(m_pages.size()); }
    const eng::RefVector<SpaTool>& getTools() const { return m_tools; }
    const eng::RefVector<eng::Sprite>& getDots() const { return m_dots; }
    bool isAutoScrolling() const { return m_bAutoScrolling; }
    SpaTool* getDragTool() const { return m_pDragTool; }
    eng::Layer* getMask() const { return m_pMask; }

    virtual bool scrollPages(float dx);
    virtual void handleMoveLogic(eng::Touch* touch);
    virtual void handleReleaseLogic();
    virtual void doLayout();

    bool maskTouchBegin(eng::Touch* touch, eng::Event* event);
    void maskTouchMove(eng::Touch* touch, eng::Event* event);
    void maskTouchEnd(eng::Touch* touch, eng::Event* event);
    // Like a release, except that it never taps a tool.
    void maskTouchCancel(eng::Touch* touch, eng::Event* event);
    // True when the movement is more than 30 degrees away from the horizontal.
    static bool canDragTool(const eng::Vec2& firstMove);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    // Moves pages only while it scrolls to one.
    eng::FrameNeed getUpdateFrameNeed() const override {
        return m_bAutoScrolling ? eng::FrameNeed::kFull : eng::FrameNeed::kNone;
    }
    void visit(eng::Renderer* renderer, const eng::AffineTransform& parentTransform,
               const eng::VisitState& state) override;
    using eng::Node::visit;

protected:
    SpaPageControl() = default;

    eng::Layer* createPage();
    void placeTool(SpaTool* tool, eng::Layer* page);
    void addDot();
    void updateIndicate();
    void setSelected(int index);
    void movePages(float dx);
    float pageLeft(eng::Layer* page) const;
    float pageRight(eng::Layer* page) const;
    // The first tool that lies under the world point, or null.
    SpaTool* toolAt(const eng::Vec2& worldPoint) const;
    bool isOnShelf(const eng::Vec2& worldPoint) const;
    // The touch holds this tool from now on.
    void takeTool(SpaTool* tool, const eng::Vec2& worldPoint);
    void finishTouch(eng::Touch* touch, eng::Event* event, bool cancelled);

    eng::RefVector<eng::Sprite> m_dots;
    std::string m_normalDot;
    std::string m_selectedDot;
    float m_dotWidth = 0.f;
    float m_dotHeight = 0.f;
    bool m_bIndicatorSet = false;
    eng::Layer* m_pMask = nullptr;
    SpaTool* m_pDragTool = nullptr;
    // The tool under the finger when the touch began (it may be taken or
    // tapped), and where the finger went down and is now, in world points.
    SpaTool* m_pStartTool = nullptr;
    eng::Vec2 m_beginPoint;
    eng::Vec2 m_lastPoint;
    // The one finger that works the shelf; others put on it are held and
    // ignored, so they neither scroll it nor take a tool.
    int m_touchId = kNoTouch;
    static constexpr int kNoTouch = -1;
    eng::RefVector<eng::Layer> m_pages;
    eng::RefVector<SpaTool> m_tools;
    bool m_bFirstMove = true;
    bool m_bAutoScrolling = false;
    float m_autoScrollDistance = 0.f;
    float m_autoScrollSpeed = 0.f;
    Direction m_autoScrollDirection = LEFT;
    int m_curPage = 0;
    Direction m_touchMoveDirection = LEFT;
    eng::Layer* m_pFirstPage = nullptr;
    eng::Layer* m_pLastPage = nullptr;
    float m_leftLimit = 0.f;
    float m_rightLimit = 0.f;
    bool m_bLayoutDirty = false;
};
