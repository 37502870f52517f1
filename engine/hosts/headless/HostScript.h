// The headless host's timed input script and the command-line shots and
// dumps, flattened into per-frame steps.
//
// Script lines (frames counted from launch, points in screen pixels with the
// origin at the top-left; '#' starts a comment):
//   at 120 tap 320 480
//   at 130 drag 100 100 300 300 over 20
//   at 200 key back
//   at 240 shot out.png
//   at 250 dump tree.json
//   at 300 background
//   at 320 foreground
//   at 400 lose-context      the GL context is lost without warning and
//                            a new one made current (see HeadlessGLView)
#pragma once
#include <string>
#include <vector>

namespace eng {
namespace headless {

struct HostStep {
    enum class Kind { TouchDown, TouchMove, TouchUp, KeyDown, KeyUp, Background, Foreground, Shot, Dump,
                      LoseContext };
    int frame = 0;
    Kind kind = Kind::Shot;
    float x = 0, y = 0;
    int key = 0;
    std::string path;
    // Input and life-cycle steps run before the frame is drawn, shots and
    // dumps after it.
    bool afterFrame() const { return kind == Kind::Shot || kind == Kind::Dump; }
};

// Parses script text into steps appended to out. On a bad line returns false
// and sets error to "line N: ...".
bool parseScript(const std::string& text, std::vector<HostStep>& out, std::string& error);

// "FRAME:PATH" of --shot and --dump.
bool parseFramePath(const std::string& arg, int& frame, std::string& path);

// Stable order: by frame, then input before shots, then as written.
void sortSteps(std::vector<HostStep>& steps);

}  // namespace headless
}  // namespace eng
