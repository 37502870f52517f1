// MakeUpTool: a draggable makeup tool (brush, eyeliner, mascara, lipstick).
// It rests slightly shrunk at its home position, grows to full size when
// picked up, follows the finger and reports every step as a stroke of its
// tip (the response point) from where it was drawn to where it is now, and
// glides home when released. It paints nothing itself: the scene does that
// from the three notifications.
#pragma once
#include <functional>
#include <string>

#include "engine/math/Vec2.h"
#include "engine/scene/Sprite.h"

namespace eng {
class Touch;
class Event;
}  // namespace eng

class MakeUpTool : public eng::Sprite {
public:
    using DownCallback = std::function<void(MakeUpTool* tool, const eng::Vec2& point)>;
    using MoveCallback = std::function<void(MakeUpTool* tool, const eng::Vec2& from, const eng::Vec2& to)>;
    using UpCallback = std::function<void(MakeUpTool* tool, const eng::Vec2& point)>;

    // Null when the picture cannot be loaded.
    static MakeUpTool* create(const std::string& path);
    bool initTool();
    const char* getTypeName() const override { return "MakeUpTool"; }

    void setDefaultScale(float scale);
    float getDefaultScale() const { return m_defaultScale; }
    // Normalised picture coordinates of the tip: (0, 0) bottom-left, (1, 1) top-right.
    void setResponsePoint(const eng::Vec2& point) { m_responsePoint = point; }
    const eng::Vec2& getResponsePoint() const { return m_responsePoint; }
    // Where the tip is drawn now, in world coordinates (position, anchor,
    // response point and current scale of the tool).
    eng::Vec2 getTipWorldPosition() const;
    void savePosition() { m_homePosition = getPosition(); }
    const eng::Vec2& getHomePosition() const { return m_homePosition; }

    // The first place a tool is ever put becomes its home.
    using eng::Sprite::setPosition;
    void setPosition(const eng::Vec2& position) override;

    bool toolTouchBegin(eng::Touch* touch, eng::Event* event);
    void toolTouchMove(eng::Touch* touch, eng::Event* event);
    void toolTouchEnd(eng::Touch* touch, eng::Event* event);

    // Assigned by the owner; an empty one is skipped.
    DownCallback m_downCallback;
    MoveCallback m_moveCallback;
    UpCallback m_upCallback;

protected:
    MakeUpTool() = default;

    bool m_bFirstPlacement = true;
    float m_defaultScale = 0.8f;
    eng::Vec2 m_responsePoint;
    eng::Vec2 m_homePosition;
    // The finger holding the tool; a second finger on it is claimed and
    // ignored, so it neither moves the tool nor sends it home.
    int m_touchId = kNoTouch;
    static constexpr int kNoTouch = -1;
};
