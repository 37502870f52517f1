// Comparison: the frame around a benchmark that holds the engine's own
// painting against a plain GL loop: a headless view to draw on, alternating
// rounds that keep the best figure of each side, and the printed figures.
#pragma once
#include <algorithm>

namespace bench {

// Gives the director a headless view of that size. False (after saying so)
// when EGL does not start: the benchmark then has nothing to measure.
bool startHeadless(int width, int height);

struct Figures {
    double ours = 0, plain = 0;  // stamps per second
};

// Alternating rounds, best of each: the machine may be busy with other work.
template <class Ours, class Plain>
Figures bestOfRounds(int rounds, Ours runOurs, Plain runPlain) {
    Figures best;
    for (int round = 0; round < rounds; ++round) {
        best.ours = std::max(best.ours, runOurs());
        best.plain = std::max(best.plain, runPlain());
    }
    return best;
}

// "<oursName> (draw + render now per stamp): N stamps/s", "<plainLabel>: N
// stamps/s", their ratio when both ran, and whether both painted the same.
void printFigures(const char* oursName, const char* plainLabel, const Figures& figures, bool samePixels);

}  // namespace bench
