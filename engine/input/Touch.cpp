// One finger's locations, and a node's view of a touch.
#include "engine/input/Touch.h"

#include "engine/scene/Node.h"

namespace eng {

void Touch::setTouchInfo(int id, const Vec2& point, bool start) {
    m_id = id;
    if (start) {
        m_startPoint = point;
        m_prevPoint = point;
    } else {
        m_prevPoint = m_point;
    }
    m_point = point;
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    if (!touch) return Vec2::ZERO;
    return convertToNodeSpace(touch->getLocation());
}

}  // namespace eng
