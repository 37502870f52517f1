// Comparison: the frame around a benchmark that holds the engine's own
// painting against a plain GL loop: a headless view to draw on, alternating
// rounds that keep the best figure of each side, and the printed figures.
#pragma once
#include <algorithm>
#include <vector>

namespace bench {

// Gives the director a headless view of that size. False (after saying so)
// when EGL does not start: the benchmark then has nothing to measure.
bool startHeadless(int width, int height);

struct Figures {
    double ours = 0, plain = 0;  // stamps per second, best round of each
    double pairedRatio = 0;      // median of ours/plain over neighbouring rounds
    int rounds = 0;
};

// Alternating rounds, A B A B ...: the machine may be busy with other work,
// and what drifts between rounds reaches both sides, so the ratio of each
// pair of neighbouring rounds is the fairer figure (its median is kept);
// the best round of each side is kept too.
template <class Ours, class Plain>
Figures bestOfRounds(int rounds, Ours runOurs, Plain runPlain) {
    Figures best;
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        const double ours = runOurs();
        const double plain = runPlain();
        best.ours = std::max(best.ours, ours);
        best.plain = std::max(best.plain, plain);
        if (ours > 0 && plain > 0) ratios.push_back(ours / plain);
    }
    if (!ratios.empty()) {
        std::sort(ratios.begin(), ratios.end());
        best.pairedRatio = ratios[ratios.size() / 2];
    }
    best.rounds = rounds;
    return best;
}

// "<oursName> (<how>): N stamps/s", "<plainLabel>: N
// stamps/s", their ratios when both ran, and whether both painted the same.
void printFigures(const char* oursName, const char* how, const char* plainLabel, const Figures& figures, bool samePixels);

}  // namespace bench
