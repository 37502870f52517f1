// ScribbleArmatureNode: a touch canvas meant to be shown as a bone display
// of an armature. A bone display is drawn with the bone's placement within
// the armature but without the armature's own position, so every point is
// moved by minus the armature's world position before painting.
#pragma once
#include "base/scribble/ScribbleTouchNode.h"

class ScribbleArmatureNode : public ScribbleTouchNode {
public:
    static ScribbleArmatureNode* create(const eng::Size& size);
    static ScribbleArmatureNode* create(float width, float height) { return create(eng::Size(width, height)); }

    bool touchBegan(eng::Touch* touch, eng::Event* event) override;
    void touchMoved(eng::Touch* touch, eng::Event* event) override;
    void touchEnded(eng::Touch* touch, eng::Event* event) override;

    void setArmaturePosition(const eng::Vec2& position) { m_armaturePosition = position; }
    const eng::Vec2& getArmaturePosition() const { return m_armaturePosition; }
    void setArmaturePaint(bool paint) { m_bArmaturePaint = paint; }
    bool isArmaturePaint() const { return m_bArmaturePaint; }

    // A stroke in world points, painted only while the switch is on: how
    // scenes paint from their own tool handlers.
    void armaturePaint(const eng::Vec2& from, const eng::Vec2& to);

protected:
    ScribbleArmatureNode() = default;

    eng::Vec2 m_armaturePosition;
    bool m_bArmaturePaint = true;
};
