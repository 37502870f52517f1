// Sequence, Spawn, Repeat and RepeatForever.
//
// Composites feed their children real time: when a child finishes inside a
// frame, the rest of that frame goes to the next child, so instant actions
// at the start of a sequence (or right after a finished child) run in the
// same frame, and sums of durations finish on the expected frame.
#include <algorithm>

#include "engine/actions/detail/ActionTime.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
// Steps a child by dt. Returns true when it has finished, with the part of
// dt it did not use in leftover.
bool stepChild(FiniteTimeAction* child, double dt, double& leftover) {
    if (auto* interval = dynamic_cast<ActionInterval*>(child)) {
        interval->step(static_cast<float>(dt));
        if (!interval->isDone()) {
            leftover = 0.0;
            return false;
        }
        leftover = actionOvershoot(interval->getElapsed(), interval->getDuration());
        return true;
    }
    child->step(static_cast<float>(dt));
    leftover = dt;
    return child->isDone();
}

void collect(RefVector<FiniteTimeAction>& out, const std::vector<FiniteTimeAction*>& in, const char* what) {
    for (FiniteTimeAction* a : in) {
        if (a) out.pushBack(a);
        else log("%s: skipping a null action", what);
    }
}

// Drives a composite by progress (for eases and repeats around it).
template <class T>
void stepToProgress(T* self, float t) {
    double target = static_cast<double>(t) * self->getDuration();
    double delta = target - self->getElapsed();
    if (delta > 0.0 || (t >= 1.f && !self->isDone())) self->step(static_cast<float>(std::max(0.0, delta)));
}
}  // namespace

// --- Sequence ---

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleasedWith<Sequence>([&](Sequence& s) {
        collect(s.m_actions, actions, "Sequence");
        float total = 0.f;
        for (FiniteTimeAction* a : s.m_actions) total += a->getDuration();
        return s.initWithDuration(total);
    });
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_started = !m_actions.empty();
    if (m_started) m_actions.at(0)->startWithTarget(target);
}

void Sequence::step(float dt) {
    m_firstTick = false;
    m_elapsed += dt;
    double remaining = dt;
    while (m_started && m_current < m_actions.size()) {
        FiniteTimeAction* child = m_actions.at(m_current);
        double leftover = 0.0;
        if (!stepChild(child, remaining, leftover)) break;
        child->stop();
        ++m_current;
        if (m_current < m_actions.size()) m_actions.at(m_current)->startWithTarget(m_pTarget);
        remaining = leftover;
    }
}

void Sequence::update(float t) { stepToProgress(this, t); }

void Sequence::stop() {
    if (m_started && m_current < m_actions.size()) m_actions.at(m_current)->stop();
    ActionInterval::stop();
}

bool Sequence::isDone() const { return m_current >= m_actions.size(); }

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* a : m_actions) copies.push_back(a->clone());
    return create(copies);
}

// --- Spawn ---

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleasedWith<Spawn>([&](Spawn& s) {
        collect(s.m_actions, actions, "Spawn");
        float longest = 0.f;
        for (FiniteTimeAction* a : s.m_actions) longest = std::max(longest, a->getDuration());
        return s.initWithDuration(longest);
    });
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (FiniteTimeAction* a : m_actions) a->startWithTarget(target);
}

void Spawn::step(float dt) {
    m_firstTick = false;
    m_elapsed += dt;
    // A child is finished once it has been stopped (its target is cleared);
    // isDone() alone would skip the only step of a zero-length child.
    for (FiniteTimeAction* a : m_actions) {
        if (!a->getTarget()) continue;
        double leftover = 0.0;
        if (stepChild(a, dt, leftover)) a->stop();
    }
}

void Spawn::update(float t) { stepToProgress(this, t); }

void Spawn::stop() {
    for (FiniteTimeAction* a : m_actions)
        if (a->getTarget()) a->stop();
    ActionInterval::stop();
}

bool Spawn::isDone() const {
    for (FiniteTimeAction* a : m_actions)
        if (a->getTarget()) return false;
    return true;
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* a : m_actions) copies.push_back(a->clone());
    return create(copies);
}

// --- Repeat ---

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    if (!action) {
        log("Repeat: no action to repeat");
        return nullptr;
    }
    return createAutoreleasedWith<Repeat>([&](Repeat& r) {
        action->retain();
        r.m_pInner = action;
        r.m_times = times;
        return r.initWithDuration(action->getDuration() * static_cast<float>(times));
    });
}

Repeat::~Repeat() { ENG_SAFE_RELEASE(m_pInner); }

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_done = 0;
    if (m_times > 0) m_pInner->startWithTarget(target);
}

void Repeat::step(float dt) {
    m_firstTick = false;
    m_elapsed += dt;
    double remaining = dt;
    while (m_done < m_times) {
        double leftover = 0.0;
        if (!stepChild(m_pInner, remaining, leftover)) break;
        m_pInner->stop();
        ++m_done;
        if (m_done < m_times) m_pInner->startWithTarget(m_pTarget);
        remaining = leftover;
    }
}

void Repeat::update(float t) { stepToProgress(this, t); }

void Repeat::stop() {
    if (m_done < m_times && m_pInner->getTarget()) m_pInner->stop();
    ActionInterval::stop();
}

bool Repeat::isDone() const { return m_done >= m_times; }

Repeat* Repeat::clone() const { return create(m_pInner->clone(), m_times); }

// --- RepeatForever ---

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    if (!action) {
        log("RepeatForever: no action to repeat");
        return nullptr;
    }
    return createAutoreleasedWith<RepeatForever>([&](RepeatForever& r) {
        action->retain();
        r.m_pInner = action;
        return true;
    });
}

RepeatForever::~RepeatForever() { ENG_SAFE_RELEASE(m_pInner); }

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_pInner->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    double remaining = dt;
    // A zero-length inner action restarts once per frame, never in a loop.
    for (int guard = 0; guard < 64; ++guard) {
        double leftover = 0.0;
        if (!stepChild(m_pInner, remaining, leftover)) break;
        m_pInner->stop();
        m_pInner->startWithTarget(m_pTarget);
        if (leftover <= kActionTimeEpsilon) break;
        remaining = leftover;
    }
}

void RepeatForever::stop() {
    if (m_pInner->getTarget()) m_pInner->stop();
    Action::stop();
}

}  // namespace eng
