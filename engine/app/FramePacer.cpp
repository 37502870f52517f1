// Frames on demand: which ticks of the host's clock draw a frame.
#include "engine/app/FramePacer.h"

namespace eng {

namespace {
// Ticks of a 60 Hz clock add up to a 30 Hz interval give or take rounding.
constexpr double kSlack = 1e-6;
}  // namespace

void FramePacer::noteTouch() {
    m_lastTouch = m_clock;
    m_wake = true;
}

double FramePacer::tick(double dt, FrameNeed need) {
    m_clock += dt;
    if (m_wake) {
        m_wake = false;
        need = FrameNeed::kFull;
    }
    if (need == FrameNeed::kNone) {
        // Nothing moves: the time passed is nobody's (a frame woken later
        // starts from its own tick's dt).
        m_pending = 0;
        return -1;
    }
    m_pending += dt;
    if (need == FrameNeed::kAmbient && capsAmbient() && m_pending + kSlack < kAmbientInterval) return -1;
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

double FramePacer::secondsToNextFrame(FrameNeed need) const {
    if (m_wake || need == FrameNeed::kFull) return 0;
    if (need == FrameNeed::kNone) return -1;
    if (!capsAmbient()) return 0;
    const double left = kAmbientInterval - m_pending;
    return left > 0 ? left : 0;
}

}  // namespace eng
