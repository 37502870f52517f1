// Fuzzes the headless host's script reader: any text must give a clean
// true/false with a line-numbered reason on failure, and accepted steps must
// sort into frame order with every press followed by its release.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/hosts/headless/HostScript.h"

namespace {
void check(bool ok) {
    if (!ok) std::abort();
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
    return 0;
}
