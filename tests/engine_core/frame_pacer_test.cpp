// Frames on demand: which ticks of a 60 Hz virtual clock draw, by what the
// engine says a frame would change and by when a finger last touched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/FramePacer.h"

using eng::FrameNeed;
using eng::FramePacer;

namespace {

constexpr double kTick = 1.0 / 60.0;

// Runs n ticks of one need; returns a character per tick: '.' for no frame,
// '1' for a frame covering one tick, '2' for one covering two, and so on.
std::string run(FramePacer& pacer, FrameNeed need, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        const double covered = pacer.tick(kTick, need);
        out += covered < 0 ? '.' : char('0' + int(covered / kTick + 0.5));
    }
    return out;
}

// A pacer whose launch frame is drawn and whose last touch lies `since`
// seconds back (in ticks that drew nothing).
FramePacer settled(double since) {
    FramePacer pacer;
    pacer.tick(kTick, FrameNeed::kNone);  // the launch frame
    while (pacer.getClock() < since) pacer.tick(kTick, FrameNeed::kNone);
    return pacer;
}

}  // namespace

TEST(FramePacerTest, EachNeedDrawsAtItsRate) {
    struct Case {
        const char* what;
        FrameNeed need;
        double sinceTouch;
        std::string ticks;  // eight ticks
    };
    const Case cases[] = {
        {"still: nothing is drawn", FrameNeed::kNone, 5.0, "........"},
        {"still right after a touch: nothing either", FrameNeed::kNone, 0.5, "........"},
        {"anything moving: every tick", FrameNeed::kFull, 5.0, "11111111"},
        {"ambient, touched a moment ago: every tick", FrameNeed::kAmbient, 1.0, "11111111"},
        {"ambient, untouched for 3 s: 30 fps, each frame covering two ticks", FrameNeed::kAmbient, 3.0, ".2.2.2.2"},
    };
    for (const Case& c : cases) {
        FramePacer pacer = settled(c.sinceTouch);
        EXPECT_EQ(run(pacer, c.need, 8), c.ticks) << c.what;
    }
}

TEST(FramePacerTest, AStillScreenDrawsNothingForSecondsAndATouchWakesItAtOnce) {
    FramePacer pacer;
    EXPECT_EQ(run(pacer, FrameNeed::kNone, 1), "1") << "the first frame is always drawn";
    EXPECT_EQ(run(pacer, FrameNeed::kNone, 120), std::string(120, '.')) << "two seconds, no frame";
    EXPECT_LT(pacer.secondsToNextFrame(FrameNeed::kNone), 0) << "only an event brings a frame";

    // The touch's own tick draws, with that tick's dt (the idle time is
    // nobody's: an action started by the touch must not jump).
    pacer.noteTouch();
    EXPECT_EQ(pacer.secondsToNextFrame(FrameNeed::kNone), 0);
    EXPECT_EQ(run(pacer, FrameNeed::kNone, 3), "1..");

    // Any other wake (a resize, a screenshot) does the same.
    pacer.wake();
    EXPECT_EQ(run(pacer, FrameNeed::kNone, 2), "1.");
}

TEST(FramePacerTest, CappedAmbientReturnsToFullRateAtATouchAndCapsAgainThreeSecondsLater) {
    FramePacer pacer = settled(4.0);
    EXPECT_EQ(run(pacer, FrameNeed::kAmbient, 4), ".2.2");
    EXPECT_GT(pacer.secondsToNextFrame(FrameNeed::kAmbient), 0) << "a host may sleep until the capped frame";

    // Half-way through a capped interval a touch draws at once, covering the
    // tick left pending as well as its own.
    EXPECT_EQ(run(pacer, FrameNeed::kAmbient, 1), ".");
    pacer.noteTouch();
    EXPECT_EQ(run(pacer, FrameNeed::kAmbient, 1), "2");
    EXPECT_EQ(run(pacer, FrameNeed::kAmbient, 178), std::string(178, '1')) << "full rate for three seconds";
    EXPECT_EQ(run(pacer, FrameNeed::kAmbient, 6), "1.2.2.");

    // Ambient time skipped and then dropped by a still spell is not added
    // to the next frame.
    EXPECT_EQ(run(pacer, FrameNeed::kNone, 1), ".");
    pacer.wake();
    EXPECT_EQ(run(pacer, FrameNeed::kAmbient, 1), "1");
}

TEST(FramePacerTest, AForcedFrameCoversWhatWasSkipped) {
    FramePacer pacer = settled(4.0);
    EXPECT_EQ(run(pacer, FrameNeed::kAmbient, 1), ".");
    EXPECT_DOUBLE_EQ(pacer.forcedTick(kTick), 2 * kTick);
    EXPECT_EQ(run(pacer, FrameNeed::kAmbient, 2), ".2");
}

// Time a host slept through without ticking: the waiting timers' when only
// they wait (and the tick after draws with its own dt), a capped ambient
// frame's up to one interval, nobody's on a still screen without timers.
TEST(FramePacerTest, TimeSleptWithoutTicksGoesToWhatWasWaiting) {
    {
        FramePacer pacer = settled(4.0);
        pacer.idle(4.99, FrameNeed::kNone, 5.0);
        EXPECT_NEAR(pacer.secondsToNextFrame(FrameNeed::kNone, 5.0), 0.01, 1e-9);
        EXPECT_DOUBLE_EQ(pacer.tick(kTick, FrameNeed::kNone, 5.0), kTick) << "the tick reaching the timer draws";
        EXPECT_DOUBLE_EQ(pacer.takeTimerCredit(), 4.99);
        EXPECT_DOUBLE_EQ(pacer.takeTimerCredit(), 0) << "taken once";
    }
    {
        FramePacer pacer = settled(4.0);
        pacer.idle(2.0, FrameNeed::kAmbient, -1);
        EXPECT_DOUBLE_EQ(pacer.tick(kTick, FrameNeed::kAmbient), FramePacer::kAmbientInterval + kTick)
            << "a long stall is one interval of animation";
    }
    {
        FramePacer pacer = settled(4.0);
        pacer.idle(2.0, FrameNeed::kNone, -1);
        pacer.wake();
        EXPECT_DOUBLE_EQ(pacer.tick(kTick, FrameNeed::kNone), kTick);
        EXPECT_DOUBLE_EQ(pacer.takeTimerCredit(), 0);
    }
}

// A capped ambient screen draws early for a timer that falls due between
// two of its frames, and says so to a host that sleeps.
TEST(FramePacerTest, ATimerBetweenCappedAmbientFramesDrawsItsTick) {
    FramePacer pacer = settled(4.0);
    EXPECT_EQ(run(pacer, FrameNeed::kAmbient, 2), ".2");
    EXPECT_NEAR(pacer.secondsToNextFrame(FrameNeed::kAmbient, kTick), kTick, 1e-9);
    EXPECT_DOUBLE_EQ(pacer.tick(kTick, FrameNeed::kAmbient, kTick), kTick);
}
