// Armature-attached painting: world points minus the armature position.
#include "base/scribble/ScribbleArmatureNode.h"

#include "engine/core/Log.h"
#include "engine/input/Touch.h"

// Paints from touches and from scene code after subtracting a stored armature position from every
// point. The position is read at each call, so whoever moves the armature has to set it again
// before the next paint.
ScribbleArmatureNode* ScribbleArmatureNode::create(const eng::Size& size) {
    return eng::createAutoreleased<ScribbleArmatureNode>(size);
}

bool ScribbleArmatureNode::touchBegan(eng::Touch* touch, eng::Event* event) {
    if (!m_bEnabled) return false;
    if (m_bPaintOnDown) {
        const eng::Vec2 location = touch->getLocation();
        eng::log("lTouchPoint %f %f", location.x, location.y);
        paint(location - m_armaturePosition);
    }
    return true;
}

void ScribbleArmatureNode::touchMoved(eng::Touch* touch, eng::Event* event) {
    // The stroke runs from the new point back to the previous one: sampling includes its start but
    // not its end, so the current position gets the stamp.
    if (m_bPaintOnMove) paint(touch->getLocation() - m_armaturePosition, touch->getPreviousLocation() - m_armaturePosition);
}

void ScribbleArmatureNode::touchEnded(eng::Touch* touch, eng::Event* event) {
    if (m_bPaintOnUp) paint(touch->getLocation() - m_armaturePosition);
}

void ScribbleArmatureNode::armaturePaint(const eng::Vec2& from, const eng::Vec2& to) {
    if (!m_bArmaturePaint) return;
    paint(from - m_armaturePosition, to - m_armaturePosition);
}
