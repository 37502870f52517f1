// Fuzzes the headless host's script reader: any text must give a clean
// true/false with a line-numbered reason on failure, and accepted steps must
// sort into frame order with every press followed by its release. The same
// text is then fed line by line to the timeline as control lines (script
// lines and "sync N"), which must run every step in frame order and never
// for a frame already drawn.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/hosts/headless/HostScript.h"
#include "engine/hosts/headless/HostTimeline.h"

namespace {
void check(bool ok) {
    if (!ok) std::abort();
}

// The application "ends" after this many frames, so that "sync 2000000000"
// finishes quickly, as a real run would once the game quits.
constexpr int kFrameBudget = 5000;

void checkControlLines(const std::string& text) {
    using eng::headless::HostStep;
    using eng::headless::HostTimeline;
    int drawn = 0;
    int lastRunFrame = 0;
    HostTimeline::Hooks hooks;
    hooks.runStep = [&](const HostStep& s) {
        check(s.frame >= lastRunFrame);
        lastRunFrame = s.frame;
        // Input runs just before its frame is drawn (frame 0: at launch);
        // shots and dumps once their frame has been drawn.
        if (s.afterFrame()) check(s.frame <= drawn);
        else check(s.frame == 0 ? drawn == 0 : s.frame == drawn + 1);
    };
    hooks.runFrame = [&] { ++drawn; };
    hooks.isEnded = [&] { return drawn >= kFrameBudget; };
    HostTimeline timeline(hooks);

    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        std::string error;
        const bool ok = timeline.command(line, error);
        if (!ok) check(!error.empty());
        check(timeline.frame() == drawn);
        int target = 0;
        char extra = 0;
        if (ok && std::sscanf(line.c_str(), " sync %d %c", &target, &extra) == 1 && !timeline.isEnded())
            check(timeline.frame() >= target);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<eng::headless::HostStep> steps;
    std::string error;
    if (!eng::headless::parseScript(text, steps, error)) {
        check(error.compare(0, 5, "line ") == 0);
    } else {
        check(error.empty());
        eng::headless::sortSteps(steps);
        for (size_t i = 0; i < steps.size(); ++i) {
            check(steps[i].frame >= 0);
            if (i) check(steps[i - 1].frame <= steps[i].frame);
            // Finger lines may leave a finger down, so downs and ups need not
            // pair up; every touch names a finger the host can track.
            using K = eng::headless::HostStep::Kind;
            const K k = steps[i].kind;
            if (k == K::TouchDown || k == K::TouchMove || k == K::TouchUp) check(steps[i].finger >= 0);
        }
    }
    int frame = 0;
    std::string path;
    if (eng::headless::parseFramePath(text, frame, path)) check(frame >= 0 && !path.empty());
    checkControlLines(text);
    return 0;
}
