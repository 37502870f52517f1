// One finger (or the mouse): locations in world coordinates of the design
// resolution, y up.
#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"

namespace eng {

class Touch : public Ref {
public:
    Touch() = default;
    int getId() const { return m_id; }
    Vec2 getLocation() const { return m_point; }
    Vec2 getPreviousLocation() const { return m_prevPoint; }
    Vec2 getStartLocation() const { return m_startPoint; }
    Vec2 getDelta() const { return m_point - m_prevPoint; }
    // Used by the view when it feeds events.
    void setTouchInfo(int id, const Vec2& point, bool start);

private:
    int m_id = 0;
    Vec2 m_point, m_prevPoint, m_startPoint;
};

}  // namespace eng
