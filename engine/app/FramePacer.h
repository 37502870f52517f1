// Frames on demand: decides, tick by tick of the host's clock, whether a
// frame is drawn and with what dt, from what the engine says the frame
// would change (FrameNeed), from when the next timer falls due and from
// when a finger last touched.
//
//   kFull     every tick is drawn;
//   kAmbient  every tick while a finger touched in the last three seconds,
//             then at most 30 frames a second, each frame's dt covering the
//             ticks it skipped (animation keeps its speed);
//   kNone     no frame until something changes, or until the next timer
//             falls due: the time of the ticks skipped meanwhile is owed to
//             the timers (takeTimerCredit), not to the frame that fires
//             them, so a timer fires on time and nothing else jumps.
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

    // One tick of dt seconds; timerDue: seconds from the last drawn frame
    // until the first timer falls due (negative: none waits). Returns the
    // dt to draw a frame with, or a negative number for no frame this tick.
    double tick(double dt, FrameNeed need, double timerDue = -1);
    // A frame drawn whatever the need (a host that must present on this
    // tick): the dt it covers.
    double forcedTick(double dt);
    // Time that passed with no tick at all, while the host slept on
    // secondsToNextFrame(): owed to the timers when only they wait, added
    // to a capped ambient frame (at most one interval: a longer stall is not
    // animation time), nobody's otherwise.
    void idle(double seconds, FrameNeed need, double timerDue);
    // When a tick draws: the skipped time owed to the timers, to be counted
    // towards them before the frame runs. Taking it clears it.
    double takeTimerCredit();

    // Seconds from now until a tick would draw: 0 at once, more for a
    // capped ambient frame or a timer still waiting, negative when only an
    // event can bring one.
    double secondsToNextFrame(FrameNeed need, double timerDue = -1) const;

    double getClock() const { return m_clock; }

private:
    bool capsAmbient() const { return m_clock - m_lastTouch >= kAmbientAfterTouchSeconds; }
    // Whether dt more seconds reach the next timer.
    bool reachesTimer(double dt, double timerDue) const;

    double m_clock = 0;
    double m_lastTouch = 0;  // the launch counts as a touch
    double m_pending = 0;    // time of the ticks skipped while ambient
    double m_timerOwed = 0;  // time of the ticks skipped while only timers waited
    bool m_wake = true;
};

}  // namespace eng
