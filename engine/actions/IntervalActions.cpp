// Actions that change one property over a duration, plus delay and ease.
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"

namespace eng {

namespace {
// Shared by the create() functions below. The object comes back autoreleased, so a caller that
// keeps it past the next pool drain must retain it, as EaseOut does with its inner action.
template <class T>
T* makeInterval(float duration) {
    return createAutoreleasedWith<T>([&](T& a) {
        // A negative duration becomes 0, so such an action counts as reached at once.
        a.setDuration(duration < 0.f ? 0.f : duration);
        return true;
    });
}
}  // namespace

// --- MoveTo / MoveBy ---

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    MoveTo* a = makeInterval<MoveTo>(duration);
    a->m_end = position;
    return a;
}
// The start is read here, not in create(), so the move leaves from wherever the node stands when
// the action begins.
void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}
// Each step is computed from the stored start, not from the current position, so rounding doesn't
// build up; a position set by other code meanwhile is overwritten.
void MoveTo::update(float t) {
    if (m_pTarget) m_pTarget->setPosition(m_start + (m_end - m_start) * t);
}
// Copies only the settings. The start position is left out because startWithTarget() reads it
// afresh.
MoveTo* MoveTo::clone() const { return create(m_duration, m_end); }

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    MoveBy* a = makeInterval<MoveBy>(duration);
    a->m_delta = delta;
    return a;
}
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}
void MoveBy::update(float t) {
    if (m_pTarget) m_pTarget->setPosition(m_start + m_delta * t);
}
MoveBy* MoveBy::clone() const { return create(m_duration, m_delta); }

// --- ScaleTo / ScaleBy ---

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }
ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
    ScaleTo* a = makeInterval<ScaleTo>(duration);
    a->m_endX = sx;
    a->m_endY = sy;
    return a;
}
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}
void ScaleTo::update(float t) {
    if (!m_pTarget) return;
    m_pTarget->setScaleX(m_startX + (m_endX - m_startX) * t);
    m_pTarget->setScaleY(m_startY + (m_endY - m_startY) * t);
}
ScaleTo* ScaleTo::clone() const { return create(m_duration, m_endX, m_endY); }

ScaleBy* ScaleBy::create(float duration, float scale) {
    ScaleBy* a = makeInterval<ScaleBy>(duration);
    a->m_byX = scale;
    a->m_byY = scale;
    return a;
}
// The base call must come first: it fills m_startX and m_startY, from which the ends are derived.
// A node at scale 2 with factor 1.5 ends at 3, and ScaleTo's interpolation passes 2.5 halfway.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    m_endX = m_startX * m_byX;
    m_endY = m_startY * m_byY;
}
// Copies the factors one by one because create() takes a single factor for both axes.
ScaleBy* ScaleBy::clone() const {
    ScaleBy* a = makeInterval<ScaleBy>(m_duration);
    a->m_byX = m_byX;
    a->m_byY = m_byY;
    return a;
}

// --- RotateTo / RotateBy ---

RotateTo* RotateTo::create(float duration, float degrees) {
    RotateTo* a = makeInterval<RotateTo>(duration);
    a->m_end = degrees;
    return a;
}
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Turns the short way round.
    m_start = std::fmod(target->getRotation(), 360.f);
    // fmod keeps the sign and leaves a value between -360 and 360, so one correction by 360 is
    // enough. From 350 to 10 gives -340, then +20: the node turns forward and finishes at 370, the
    // same heading as 10. A difference of exactly 180 either way stays as it is.
    m_diff = std::fmod(m_end - m_start, 360.f);
    if (m_diff > 180.f) m_diff -= 360.f;
    if (m_diff < -180.f) m_diff += 360.f;
}
void RotateTo::update(float t) {
    if (m_pTarget) m_pTarget->setRotation(m_start + m_diff * t);
}
RotateTo* RotateTo::clone() const { return create(m_duration, m_end); }

RotateBy* RotateBy::create(float duration, float degrees) {
    RotateBy* a = makeInterval<RotateBy>(duration);
    a->m_by = degrees;
    return a;
}
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}
// The angle isn't wrapped, so 720 degrees makes two full turns.
void RotateBy::update(float t) {
    if (m_pTarget) m_pTarget->setRotation(m_start + m_by * t);
}
RotateBy* RotateBy::clone() const { return create(m_duration, m_by); }

// --- fades ---

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    FadeTo* a = makeInterval<FadeTo>(duration);
    a->m_to = opacity;
    return a;
}
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getOpacity();
}
void FadeTo::update(float t) {
    if (!m_pTarget) return;
    float v = m_from + (static_cast<float>(m_to) - m_from) * t;
    // Clamped before the cast, since progress outside 0..1 could push the value beyond what a
    // uint8_t holds. Rounding makes the midpoint of 0 to 255, 127.5, come out as 128.
    m_pTarget->setOpacity(static_cast<uint8_t>(std::lround(v < 0.f ? 0.f : (v > 255.f ? 255.f : v))));
}
FadeTo* FadeTo::clone() const { return create(m_duration, m_to); }

FadeIn* FadeIn::create(float duration) {
    FadeIn* a = makeInterval<FadeIn>(duration);
    // Only the end is fixed; the fade runs from the opacity found at the start, so a node at 100
    // goes from 100 to 255.
    a->m_to = 255;
    return a;
}
FadeIn* FadeIn::clone() const { return create(m_duration); }

FadeOut* FadeOut::create(float duration) {
    FadeOut* a = makeInterval<FadeOut>(duration);
    a->m_to = 0;
    return a;
}
FadeOut* FadeOut::clone() const { return create(m_duration); }

// --- delay ---

DelayTime* DelayTime::create(float duration) { return makeInterval<DelayTime>(duration); }
DelayTime* DelayTime::clone() const { return create(m_duration); }

// --- Bezier ---

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    BezierBy* a = makeInterval<BezierBy>(duration);
    a->m_config = config;
    return a;
}
void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}
void BezierBy::update(float t) {
    if (!m_pTarget) return;
    // Cubic from the start (0, 0) through both control points to the end.
    const float u = 1.f - t;
    // The weight of the start point is left out because that point is zero. At t = 0.5 the weights
    // are 0.375, 0.375 and 0.125; at t = 1 only the end position counts.
    const float b1 = 3.f * u * u * t, b2 = 3.f * u * t * t, b3 = t * t * t;
    Vec2 p = m_config.controlPoint1 * b1 + m_config.controlPoint2 * b2 + m_config.endPosition * b3;
    m_pTarget->setPosition(m_start + p);
}
BezierBy* BezierBy::clone() const { return create(m_duration, m_config); }

// --- EaseOut ---

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    if (!action) return nullptr;
    EaseOut* a = makeInterval<EaseOut>(action->getDuration());
    action->retain();
    a->m_pInner = action;
    // A rate of zero or less falls back to 1, plain linear progress, and keeps 1 / m_rate in
    // update() from dividing by zero.
    a->m_rate = rate > 0.f ? rate : 1.f;
    return a;
}
EaseOut::~EaseOut() { ENG_SAFE_RELEASE(m_pInner); }
void EaseOut::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_pInner->startWithTarget(target);
}
// Rates above 1 start fast and slow down: with rate 2, t = 0.25 reaches the inner action as 0.5.
// From 1 on, it gets exactly 1.
void EaseOut::update(float t) { m_pInner->update(t >= 1.f ? 1.f : std::pow(t, 1.f / m_rate)); }
void EaseOut::stop() {
    m_pInner->stop();
    ActionInterval::stop();
}
// The inner action is cloned too, because it holds the start state and target of its own run;
// sharing it would let two eases overwrite each other.
EaseOut* EaseOut::clone() const { return create(static_cast<ActionInterval*>(m_pInner->clone()), m_rate); }

}  // namespace eng
