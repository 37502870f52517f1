// Frames on demand: decides, tick by tick of the host's clock, whether a
// frame is drawn and with what dt, from what the engine says the frame
// would change (FrameNeed) and from when a finger last touched.
//
//   kFull     every tick is drawn;
//   kAmbient  every tick while a finger touched in the last three seconds,
//             then at most 30 frames a second, each frame's dt covering the
//             ticks it skipped (animation keeps its speed);
//   kNone     no frame until something changes.
//
// A wake (input, a resized surface, a return to the foreground) draws the
// next tick whatever the need. The clock is the sum of the ticks' dt, so a
// host with a virtual clock gets the same frames on every run.
#pragma once
#include "engine/core/FrameNeed.h"

namespace eng {

class FramePacer {
public:
    static constexpr double kAmbientAfterTouchSeconds = 3.0;
    static constexpr double kAmbientInterval = 1.0 / 30.0;

    // A finger went down, moved or lifted: full rate again, and a frame now.
    void noteTouch();
    // Something the engine cannot see changed: the next tick is drawn.
    void wake() { m_wake = true; }

    // One tick of dt seconds. Returns the dt to draw a frame with, or a
    // negative number for no frame this tick.
    double tick(double dt, FrameNeed need);
    // A frame drawn whatever the need (a host that must present on this
    // tick): the dt it covers.
    double forcedTick(double dt);

    // Seconds from now until a tick would draw: 0 at once, more for a
    // capped ambient frame, negative when only an event can bring one.
    double secondsToNextFrame(FrameNeed need) const;

    double getClock() const { return m_clock; }

private:
    bool capsAmbient() const { return m_clock - m_lastTouch >= kAmbientAfterTouchSeconds; }

    double m_clock = 0;
    double m_lastTouch = 0;  // the launch counts as a touch
    double m_pending = 0;    // time of the ticks skipped while ambient
    bool m_wake = true;
};

}  // namespace eng
