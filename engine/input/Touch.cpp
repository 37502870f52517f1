// One finger's locations.
#include "engine/input/Touch.h"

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

}  // namespace eng
