// Shared time arithmetic of the actions: elapsed time is a double, and a
// duration counts as reached within a small slack so that 18 float steps of
// 1/60 s finish a 0.3 s action.
#pragma once

namespace eng {

constexpr double kActionTimeEpsilon = 1e-6;

inline bool actionTimeReached(double elapsed, float duration) {
    return elapsed + kActionTimeEpsilon >= static_cast<double>(duration);
}

// Progress 0..1; exactly 1 once the duration is reached.
inline double actionProgress(double elapsed, float duration) {
    if (actionTimeReached(elapsed, duration)) return 1.0;
    double t = elapsed / static_cast<double>(duration);
    return t < 0.0 ? 0.0 : t;
}

// Time left over after the duration (fed to the next action of a sequence).
inline double actionOvershoot(double elapsed, float duration) {
    double over = elapsed - static_cast<double>(duration);
    return over > 0.0 ? over : 0.0;
}

}  // namespace eng
