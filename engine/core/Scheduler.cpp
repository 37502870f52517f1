// Per-frame updates and timed callbacks.
//
// Entries removed while the scheduler runs are only marked and purged after
// the frame, so callbacks may unschedule anything (themselves included).
// Entries added during a frame first run in the next one.
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/CurrentInstance.h"
#include "engine/core/InPlaceSort.h"

namespace eng {

namespace {
// Elapsed time is summed in double precision; the small slack lets 18 steps
// of (float)(1/60) reach a 0.3 s delay on the 18th frame.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

// Rewrites the live timer with the same target and key, or appends a new one. A rewrite leaves the
// pause flag, run count and useDelay alone, so the paused argument has no effect there and a new
// delay matters only while the first delay is still being waited out.
void Scheduler::schedule(const Callback& callback, void* target, float interval, unsigned int repeat, float delay,
                         bool paused, const std::string& key) {
    for (auto& t : m_timers) {
        if (t.removed || t.target != target || t.key != key) continue;
        // Still pending: keep the time already waited.
        t.callback = callback;
        t.interval = interval;
        t.repeat = repeat;
        t.delay = delay;
        return;
    }
    Timer t;
    t.target = target;
    t.key = key;
    t.callback = callback;
    t.interval = interval;
    t.repeat = repeat;
    t.delay = delay;
    t.elapsed = 0.0;
    t.timesExecuted = 0;
    // Without a delay the first call waits one full interval; with interval 0 it comes as soon as
    // update() reaches the timer.
    t.useDelay = delay > 0.f;
    t.paused = paused || isTargetPaused(target);
    t.removed = false;
    m_timers.push_back(std::move(t));
}

void Scheduler::schedule(const Callback& callback, void* target, float interval, bool paused, const std::string& key) {
    schedule(callback, target, interval, kRepeatForever, 0.f, paused, key);
}

// Marks only: the entry stays in the list until an update() ends, and lookups skip it until then.
void Scheduler::unschedule(const std::string& key, void* target) {
    for (auto& t : m_timers)
        if (t.target == target && t.key == key) t.removed = true;
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    for (const auto& t : m_timers)
        if (!t.removed && t.target == target && t.key == key) return true;
    return false;
}

void Scheduler::scheduleUpdate(const Callback& callback, void* target, int priority, bool paused) {
    scheduleUpdate(callback, target, priority, paused, nullptr);
}

// With an unchanged priority the callback and probe are replaced in place, and the entry keeps its
// position and pause flag.
void Scheduler::scheduleUpdate(const Callback& callback, void* target, int priority, bool paused, NeedProbe need) {
    for (auto& u : m_updates) {
        if (u.removed || u.target != target) continue;
        u.callback = callback;
        u.need = need;
        if (u.priority != priority) {
            // A new priority re-sorts; mark and re-add so the order stays stable.
            u.removed = true;
            break;
        }
        return;
    }
    Update u{target, callback, priority, paused || isTargetPaused(target), false, std::move(need)};
    // Stable: after every entry of the same priority.
    auto pos = std::upper_bound(m_updates.begin(), m_updates.end(), priority,
                                [](int p, const Update& e) { return p < e.priority; });
    if (m_updating) {
        // Inserting would shift the entries being walked; append and sort after the frame.
        m_updates.push_back(std::move(u));
    } else {
        // Among priorities 0, 1, 1, 2 a new 1 lands just before the 2.
        m_updates.insert(pos, std::move(u));
    }
}

FrameNeed Scheduler::getFrameNeed() const {
    if (!m_nextFrame.empty()) return FrameNeed::kFull;
    const double timer = secondsToNextTimer();
    // The lower bound keeps out -1, which stands for no waiting timer. The slack is the one
    // update() fires with, so a timer about to fire gets its frame.
    if (timer >= 0 && timer <= kTimeEpsilon) return FrameNeed::kFull;
    FrameNeed need = FrameNeed::kNone;
    for (const Update& u : m_updates) {
        if (u.removed || u.paused) continue;
        need = maxNeed(need, u.need ? u.need() : FrameNeed::kFull);
        if (need == FrameNeed::kFull) break;
    }
    return need;
}

double Scheduler::secondsToNextTimer() const {
    double next = -1;
    for (const Timer& t : m_timers) {
        if (t.removed || t.paused) continue;
        // The same choice as in update(): the delay until it has passed, then the interval. A 0.5
        // s delay with 0.2 s elapsed leaves 0.3 s; overdue time is clamped to 0 so it cannot look
        // like the negative "none" result.
        const double wait = t.useDelay ? t.delay : (t.interval <= 0.f ? 0.0 : t.interval);
        const double left = std::max(0.0, wait - t.elapsed);
        if (next < 0 || left < next) next = left;
    }
    return next;
}

void Scheduler::advanceTimers(double seconds) {
    if (seconds <= 0) return;
    for (Timer& t : m_timers)
        if (!t.removed && !t.paused) t.elapsed += seconds;
}

void Scheduler::unscheduleUpdate(void* target) {
    for (auto& u : m_updates)
        if (u.target == target) u.removed = true;
}

void Scheduler::unscheduleAllForTarget(void* target) {
    unscheduleUpdate(target);
    for (auto& t : m_timers)
        if (t.target == target) t.removed = true;
    // Targets are compared by address alone, so a pause left behind would also hold back a later
    // object at the same address.
    m_pausedTargets.erase(std::remove(m_pausedTargets.begin(), m_pausedTargets.end(), target), m_pausedTargets.end());
}

void Scheduler::unscheduleTimersForTarget(void* target) {
    for (auto& t : m_timers)
        if (t.target == target) t.removed = true;
}

// The target is remembered as well as its entries flagged, so anything scheduled for it later
// starts paused. Elapsed time is kept.
void Scheduler::pauseTarget(void* target) {
    if (!isTargetPaused(target)) m_pausedTargets.push_back(target);
    for (auto& t : m_timers)
        if (t.target == target) t.paused = true;
    for (auto& u : m_updates)
        if (u.target == target) u.paused = true;
}

// Also starts entries that were scheduled with paused set, since both cases share one flag.
void Scheduler::resumeTarget(void* target) {
    m_pausedTargets.erase(std::remove(m_pausedTargets.begin(), m_pausedTargets.end(), target), m_pausedTargets.end());
    for (auto& t : m_timers)
        if (t.target == target) t.paused = false;
    for (auto& u : m_updates)
        if (u.target == target) u.paused = false;
}

bool Scheduler::isTargetPaused(void* target) const {
    return std::find(m_pausedTargets.begin(), m_pausedTargets.end(), target) != m_pausedTargets.end();
}

void Scheduler::performInNextFrame(std::function<void()> fn) {
    if (fn) m_nextFrame.push_back(std::move(fn));
}

Scheduler* Scheduler::getInstance() { return CurrentInstance<Scheduler>::get("Scheduler"); }

void Scheduler::update(float dt) {
    m_updating = true;

    if (!m_nextFrame.empty()) {
        std::vector<std::function<void()>> fns;
        // Swapped out first, so a function that queues another one leaves it for the next update.
        fns.swap(m_nextFrame);
        for (auto& fn : fns) fn();
    }

    // Counted after the next-frame calls, so an update they add runs in this frame, behind the
    // existing ones.
    const size_t updateCount = m_updates.size();
    for (size_t i = 0; i < updateCount; ++i) {
        if (m_updates[i].removed || m_updates[i].paused) continue;
        Callback cb = m_updates[i].callback;  // the vector may grow during the call
        if (cb) cb(dt);
    }

    // Timers added by the calls above fall within this count and already receive this dt; those
    // added by a timer callback wait.
    const size_t timerCount = m_timers.size();
    for (size_t i = 0; i < timerCount; ++i) {
        if (m_timers[i].removed || m_timers[i].paused) continue;
        m_timers[i].elapsed += dt;
        bool fire = false;
        if (m_timers[i].useDelay) {
            if (m_timers[i].elapsed + kTimeEpsilon >= m_timers[i].delay) {
                fire = true;
                m_timers[i].useDelay = false;
                // The overshoot counts towards the first interval: a 0.5 s delay reached at 0.6 s
                // leaves 0.1 s. The clamp covers firing slightly early through the slack.
                m_timers[i].elapsed = std::max(0.0, m_timers[i].elapsed - m_timers[i].delay);
            }
        } else if (m_timers[i].interval <= 0.f) {
            fire = true;
            m_timers[i].elapsed = 0.0;
        } else if (m_timers[i].elapsed + kTimeEpsilon >= m_timers[i].interval) {
            fire = true;
            // At most one call per timer and frame: a 1 s interval with 2.5 s elapsed fires now,
            // keeps 1.5 s and fires again next frame.
            m_timers[i].elapsed = std::max(0.0, m_timers[i].elapsed - m_timers[i].interval);
        }
        if (!fire) continue;
        Timer& t = m_timers[i];
        ++t.timesExecuted;
        // The count already includes this call, so repeat 2 ends on the third (3 > 2) and repeat 0
        // on the first.
        bool last = t.repeat != kRepeatForever && t.timesExecuted > t.repeat;
        // A finished timer is removed before its callback runs, so the
        // callback can schedule the same key afresh.
        if (last) t.removed = true;
        // Copied because the callback may schedule a timer, and growing the vector would leave t
        // dangling. It receives the frame's dt, not the time since its last call.
        Callback cb = t.callback;
        if (cb) cb(dt);
    }

    m_updating = false;
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), [](const Timer& t) { return t.removed; }),
                   m_timers.end());
    m_updates.erase(std::remove_if(m_updates.begin(), m_updates.end(), [](const Update& u) { return u.removed; }),
                    m_updates.end());
    // Puts updates appended during the frame into priority order; equal priorities keep the order
    // they were added in.
    stableSortInPlace(m_updates.begin(), m_updates.end(),
                      [](const Update& a, const Update& b) { return a.priority < b.priority; });
}

}  // namespace eng
