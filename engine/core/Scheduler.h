// Per-frame updates and timed callbacks, keyed by (target, key). Driven by
// the director once per frame; nothing runs while the frame loop is stopped.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/FrameNeed.h"
#include "engine/core/Ref.h"

namespace eng {

class Scheduler : public Ref {
public:
    using Callback = std::function<void(float)>;
    // What a per-frame update would change on its next call (see FrameNeed.h).
    using NeedProbe = std::function<FrameNeed()>;
    static constexpr unsigned int kRepeatForever = 0xfffffffe;

    // The current engine context's scheduler.
    static Scheduler* getInstance();

    void update(float dt);
    // Frames the loop has finished (the director counts each at its end);
    // canvases and scroll views measure idle time in them.
    unsigned long getTotalFrames() const { return m_totalFrames; }
    void countFrame() { ++m_totalFrames; }

    // interval 0 = every frame; repeat = extra calls after the first
    // (0 = once); delay before the first call. Scheduling a (target, key)
    // that is already scheduled only updates its interval, repeat, delay and
    // callback; the time already waited is kept.
    void schedule(const Callback& callback, void* target, float interval, unsigned int repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(const Callback& callback, void* target, float interval, bool paused, const std::string& key);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    // Per-frame update; lower priority runs first. Without a probe an update
    // counts as changing the screen every frame (FrameNeed::kFull).
    void scheduleUpdate(const Callback& callback, void* target, int priority, bool paused);
    void scheduleUpdate(const Callback& callback, void* target, int priority, bool paused, NeedProbe need);
    // The most any unpaused update, timer or next-frame call would change:
    // an update by its probe, a next-frame call or a timer due on the next
    // frame (one that fires every frame among them) kFull. A timer still
    // waiting needs no frame until it falls due (secondsToNextTimer).
    FrameNeed getFrameNeed() const;
    // Seconds until the first unpaused timer falls due, counted from the
    // last update: 0 for one that fires every frame or is due already,
    // negative when no timer waits.
    double secondsToNextTimer() const;
    // Time that passed without an update (the host drew no frame while only
    // timers waited): counted towards every unpaused timer, none fired. The
    // next update fires those that are due.
    void advanceTimers(double seconds);
    void unscheduleUpdate(void* target);
    // Timers and the per-frame update of the target; forgets its pause state.
    void unscheduleAllForTarget(void* target);
    // Timers only: the per-frame update and the pause state stay.
    void unscheduleTimersForTarget(void* target);
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;
    // Runs once at the start of the next update (from any code on this thread).
    void performInNextFrame(std::function<void()> fn);

private:
    struct Timer {
        void* target; std::string key; Callback callback;
        float interval; unsigned int repeat; float delay;
        double elapsed; unsigned int timesExecuted; bool useDelay;
        bool paused; bool removed;
    };
    struct Update { void* target; Callback callback; int priority; bool paused; bool removed; NeedProbe need; };
    std::vector<Timer> m_timers;
    std::vector<Update> m_updates;
    std::vector<std::function<void()>> m_nextFrame;
    std::vector<void*> m_pausedTargets;
    bool m_updating = false;
    unsigned long m_totalFrames = 0;
};

}  // namespace eng
