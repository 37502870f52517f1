// Action base classes: time keeping for interval and instant actions.
#include "engine/actions/Action.h"

#include "engine/actions/detail/ActionTime.h"

namespace eng {

void Action::startWithTarget(Node* target) { m_pTarget = target; }

void Action::stop() { m_pTarget = nullptr; }

bool ActionInterval::initWithDuration(float d) {
    m_duration = d < 0.f ? 0.f : d;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0.0;
    m_firstTick = true;
}

void ActionInterval::step(float dt) {
    // Every step, the first included, advances by dt: an action of d seconds
    // at a fixed dt shows its end state on frame ceil(d/dt).
    m_firstTick = false;
    m_elapsed += dt;
    update(static_cast<float>(actionProgress(m_elapsed, m_duration)));
}

bool ActionInterval::isDone() const { return actionTimeReached(m_elapsed, m_duration); }

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float dt) {
    if (m_done) return;
    m_done = true;
    update(1.f);
}

}  // namespace eng
