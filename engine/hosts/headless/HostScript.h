// The headless host's timed input script and the command-line shots and
// dumps, flattened into per-frame steps.
//
// Script lines (frames counted from launch, points in screen pixels with the
// origin at the top-left; '#' starts a comment):
//   at 120 tap 320 480                    finger 0 down, up a frame later
//   at 130 drag 100 100 300 300 over 20    finger 0 down, 20 moves, up
//   at 140 finger 1 down 200 300           one finger by id (0 is the
//   at 141 finger 1 move 210 320           finger of tap and drag); each
//   at 145 finger 1 up 210 320             line is one touch event
//   at 150 cancel-touches                  every finger on the screen
//                                          cancelled (the platform's cancel)
//   at 200 key back                        one press: one back key
//   at 240 shot out.png
//   at 250 dump tree.json
//   at 300 background                      the app leaves the foreground
//   at 320 foreground                      (every finger is cancelled)
//   at 400 lose-context                    the GL context is lost without
//                                          warning and a new one made
//                                          current (see HeadlessGLView)
//   at 500 resize 2400 1080                the surface takes a new size in
//                                          pixels (a rotation, a window or
//                                          canvas resize)
//   at 520 safe-area 0 100 0 48            new safe-area insets in pixels
//                                          from the left, top, right and
//                                          bottom edges (a cutout, bars)
// A finger's down, move and up lines run in the order written within a
// frame, so two fingers can move in the same frame.
//
// Every number is bounded (a line past a bound is refused with its line
// number): frames up to kMaxScriptFrame, including the release of a tap or
// drag; "over N" up to kMaxDragSteps; points within kMaxScriptCoordinate
// pixels of the origin on either axis; sizes and insets up to
// kMaxSurfaceSide.
#pragma once
#include <string>
#include <vector>

namespace eng {
namespace headless {

// About nineteen days at 60 frames a second: far past any run, far below
// where a frame number could overflow.
constexpr int kMaxScriptFrame = 100000000;
// A drag of almost three minutes at 60 frames a second.
constexpr int kMaxDragSteps = 10000;
constexpr float kMaxScriptCoordinate = 100000.f;
// The largest surface (and frame buffer) a resize may ask for.
constexpr int kMaxSurfaceSide = 16384;

struct HostStep {
    enum class Kind { TouchDown, TouchMove, TouchUp, CancelTouches, Key, Background, Foreground, Shot, Dump,
                      LoseContext, Resize, SafeArea };
    int frame = 0;
    Kind kind = Kind::Shot;
    int finger = 0;
    float x = 0, y = 0;
    int key = 0;
    int width = 0, height = 0;                                // Resize
    float left = 0.f, top = 0.f, right = 0.f, bottom = 0.f;  // SafeArea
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
