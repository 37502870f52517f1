// Frames on demand: which ticks of the host's clock draw a frame.
#include "engine/app/FramePacer.h"

namespace eng {

namespace {
// Ticks of a 60 Hz clock add up to a 30 Hz interval or a timer's delay
// give or take rounding (the scheduler allows the same slack).
constexpr double kSlack = 1e-6;
}  // namespace

void FramePacer::noteTouch() {
    m_lastTouch = m_clock;
    m_wake = true;
}

bool FramePacer::reachesTimer(double dt, double timerDue) const {
    return timerDue >= 0 && m_timerOwed + m_pending + dt + kSlack >= timerDue;
}

double FramePacer::tick(double dt, FrameNeed need, double timerDue) {
    m_clock += dt;
    if (m_wake) {
        m_wake = false;
        need = FrameNeed::kFull;
    }
    if (need == FrameNeed::kNone) {
        if (timerDue < 0) {
            // Nothing moves and no timer waits: the time passed is nobody's
            // (a frame woken later starts from its own tick's dt).
            m_pending = 0;
            m_timerOwed = 0;
            return -1;
        }
        // Only timers wait: what was skipped is theirs. The tick that
        // reaches the first one draws with its own dt.
        m_timerOwed += m_pending;
        m_pending = 0;
        if (reachesTimer(dt, timerDue)) return dt;
        m_timerOwed += dt;
        return -1;
    }
    m_pending += dt;
    if (need == FrameNeed::kAmbient && capsAmbient() && m_pending + kSlack < kAmbientInterval &&
        !reachesTimer(0, timerDue))
        return -1;
    const double covered = m_pending;
    m_pending = 0;
    return covered;
}

double FramePacer::forcedTick(double dt) {
    m_clock += dt;
    m_wake = false;
    const double covered = m_pending + dt;
    m_pending = 0;
    return covered;
}

void FramePacer::idle(double seconds, FrameNeed need, double timerDue) {
    if (seconds <= 0) return;
    m_clock += seconds;
    if (need == FrameNeed::kAmbient) {
        m_pending += seconds < kAmbientInterval ? seconds : kAmbientInterval;
    } else if (need == FrameNeed::kNone && timerDue >= 0) {
        m_timerOwed += m_pending + seconds;
        m_pending = 0;
    }
}

double FramePacer::takeTimerCredit() {
    const double credit = m_timerOwed;
    m_timerOwed = 0;
    return credit;
}

double FramePacer::secondsToNextFrame(FrameNeed need, double timerDue) const {
    if (m_wake || need == FrameNeed::kFull) return 0;
    double timer = -1;
    if (timerDue >= 0) {
        timer = timerDue - m_timerOwed - m_pending;
        if (timer < 0) timer = 0;
    }
    if (need == FrameNeed::kNone) return timer;
    if (!capsAmbient()) return 0;
    double left = kAmbientInterval - m_pending;
    if (left < 0) left = 0;
    return timer >= 0 && timer < left ? timer : left;
}

}  // namespace eng
