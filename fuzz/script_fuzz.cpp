// Fuzzes the headless host's script reader: any text must give a clean
// true/false with a line-numbered reason on failure, and accepted steps must
// sort into frame order with every press followed by its release.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "hosts/headless/HostScript.h"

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
        int downs = 0;
        for (size_t i = 0; i < steps.size(); ++i) {
            check(steps[i].frame >= 0);
            if (i) check(steps[i - 1].frame <= steps[i].frame);
            using K = eng::headless::HostStep::Kind;
            if (steps[i].kind == K::KeyDown || steps[i].kind == K::TouchDown) ++downs;
            if (steps[i].kind == K::KeyUp || steps[i].kind == K::TouchUp) --downs;
        }
        check(downs == 0);
    }
    int frame = 0;
    std::string path;
    if (eng::headless::parseFramePath(text, frame, path)) check(frame >= 0 && !path.empty());
    return 0;
}
