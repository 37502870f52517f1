// SpaTool: one tool on the spa shelf. Shows a resting picture on the shelf;
// while held, a highlighted picture in its place and a use picture that
// follows the finger. Reports touch-down, movement and release to three
// callbacks with the screen position of its working point (the response
// point of the use picture), not of the finger. Carries the bone, type and
// data texts of the tool table. A tap on the resting tool lifts it a little
// and reports it to a fourth callback (the scene plays the tool's sound).
#pragma once
#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace eng {
class Event;
class Sprite;
class Touch;
}  // namespace eng

class SpaTool : public eng::Node {
public:
    using PointCall = std::function<void(SpaTool* tool, const eng::Vec2& point)>;
    using MoveCall = std::function<void(SpaTool* tool, const eng::Vec2& from, const eng::Vec2& to)>;
    using TapCall = std::function<void(SpaTool* tool)>;

    // Null (logged) when the default picture path is empty.
    static SpaTool* create(const std::string& defaultImg, const std::string& selectImg, const std::string& useImg);

    using eng::Node::init;
    bool init(const std::string& defaultImg, const std::string& selectImg, const std::string& useImg);
    bool initTool(const std::string& defaultImg, const std::string& selectImg, const std::string& useImg);

    const char* getTypeName() const override { return "SpaTool"; }

    void setBoneName(const std::string& name) { m_boneName = name; }
    const std::string& getBoneName() const { return m_boneName; }
    void setType(const std::string& type) { m_type = type; }
    const std::string& getType() const { return m_type; }
    void setData(const std::string& data) { m_data = data; }
    const std::string& getData() const { return m_data; }

    // The point of the use picture held under the finger (its anchor).
    void setDragPoint(const eng::Vec2& point);
    const eng::Vec2& getDragPoint() const { return m_dragPoint; }
    // The point of the use picture whose screen position is reported.
    void setResponsePoint(const eng::Vec2& point) { m_responsePoint = point; }
    const eng::Vec2& getResponsePoint() const { return m_responsePoint; }

    bool toolTouchBegin(eng::Touch* touch, eng::Event* event);
    // True when the world point lies on the tool (its edges included) and
    // the tool and all its ancestors are visible.
    bool isOnTool(const eng::Vec2& worldPoint) const;
    // Takes the tool up with the finger at the world point: pressed, the use
    // picture there, the down callback told. The shelf uses it to hand over
    // a touch whose finger has already left the tool.
    void pickUp(const eng::Vec2& worldPoint);
    // Keeps the use picture under the finger while the tool itself moves
    // (its shelf page sliding back into place).
    void followFinger(const eng::Vec2& worldPoint);
    // A tap on the resting tool: it hops up a little and settles back, and
    // the tap callback is told.
    void lift();
    void toolTouchMove(eng::Touch* touch, eng::Event* event);
    void toolTouchEnd(eng::Touch* touch, eng::Event* event);

    void onPressStateChangedToPressed();
    void onPressStateChangedToNormal();

    eng::Sprite* getDefaultSprite() const { return m_pDefault; }
    eng::Sprite* getSelectSprite() const { return m_pSelect; }
    eng::Sprite* getUseSprite() const { return m_pUse; }
    // How high a tap lifts the resting picture (units) and for how long it
    // rises and settles (seconds).
    static constexpr float kLiftHeight = 16.f;
    static constexpr float kLiftUpTime = 0.1f;
    static constexpr float kLiftDownTime = 0.18f;

    // Assigned directly by the spa scene.
    PointCall m_toolDownCall;
    MoveCall m_toolMoveCall;
    PointCall m_toolUpCall;
    TapCall m_toolTapCall;

protected:
    SpaTool() = default;
    // Touch location minus the drag-to-response offset of the use picture.
    eng::Vec2 workingPoint(const eng::Vec2& location) const;

    eng::Sprite* m_pDefault = nullptr;
    eng::Sprite* m_pSelect = nullptr;
    eng::Sprite* m_pUse = nullptr;
    std::string m_boneName;
    std::string m_type = "brush";
    std::string m_data;
    eng::Vec2 m_dragPoint{0.5f, 0.5f};
    eng::Vec2 m_responsePoint{0.5f, 0.5f};
};
