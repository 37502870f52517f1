// Parsing of the headless host's input script.
#include "engine/hosts/headless/HostScript.h"

#include <algorithm>
#include <sstream>

#include "engine/input/Event.h"

namespace eng {
namespace headless {

namespace {

// A script is read whole before the run starts and may come from anywhere:
// every number is held to what a run can use, so that no step's frame
// overflows and no line makes more steps than a long session would.
bool frameInRange(long long frame) { return frame >= 0 && frame <= kMaxScriptFrame; }

// Both ends are allowed, and points may lie off the screen, negative ones included. A NaN fails
// the comparison and is refused.
bool coordinateInRange(float v) { return v >= -kMaxScriptCoordinate && v <= kMaxScriptCoordinate; }

// Built from the constant so that the message follows when the limit changes; it completes phrases
// such as "is past" and "falls past".
const std::string kMaxFrameText = "the last frame a script may name (" + std::to_string(kMaxScriptFrame) + ")";
const std::string kCoordinateText =
    "a point lies beyond " + std::to_string(int(kMaxScriptCoordinate)) + " pixels from the origin";

// Writes code on a match and leaves it alone otherwise, so that parseScript() can then try the
// word as a number.
bool keyByName(const std::string& name, int& code) {
    if (name == "back" || name == "escape") code = int(KeyCode::BACK);
    else if (name == "menu") code = int(KeyCode::MENU);
    else if (name == "enter") code = int(KeyCode::ENTER);
    else if (name == "space") code = int(KeyCode::SPACE);
    else return false;
    return true;
}

}  // namespace

// Stops at the first bad line. Steps already appended stay in out, even those of the refused line
// when the trouble is an extra word at its end, so a caller should not run them after false. Steps
// come out as written, not by frame, and need sortSteps().
bool parseScript(const std::string& text, std::vector<HostStep>& out, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    // Blank and comment lines count too, so the number matches the one an editor shows.
    int lineNo = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        // Cuts at the first '#' wherever it stands, so a path cannot hold one: "shot a#1.png"
        // would read as "a".
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::string at;
        // Reading a word skips a carriage return as white space, so Windows line ends parse as
        // well.
        if (!(in >> at)) continue;  // blank
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return false;
        };
        int frame = 0;
        std::string verb;
        // A number too large for an int fails the read and gets this message; one that fits but
        // passes the limit gets the next.
        if (at != "at" || !(in >> frame) || frame < 0 || !(in >> verb)) return fail("expected 'at FRAME VERB ...'");
        if (!frameInRange(frame)) return fail("frame " + std::to_string(frame) + " is past " + kMaxFrameText);
        HostStep s;
        s.frame = frame;
        if (verb == "tap") {
            if (!(in >> s.x >> s.y)) return fail("tap needs X Y");
            if (!coordinateInRange(s.x) || !coordinateInRange(s.y)) return fail(kCoordinateText);
            // The release lands on the next frame, which must be in range too.
            if (!frameInRange(frame + 1LL)) return fail("tap: its release falls past " + kMaxFrameText);
            // One step object is pushed twice, so the release keeps the point and finger 0 of the
            // press.
            s.kind = HostStep::Kind::TouchDown;
            out.push_back(s);
            s.kind = HostStep::Kind::TouchUp;
            s.frame = frame + 1;
            out.push_back(s);
        } else if (verb == "drag") {
            float x0, y0, x1, y1;
            std::string over;
            int steps = 0;
            if (!(in >> x0 >> y0 >> x1 >> y1)) return fail("drag needs X0 Y0 X1 Y1 [over N]");
            if (!coordinateInRange(x0) || !coordinateInRange(y0) || !coordinateInRange(x1) || !coordinateInRange(y1))
                return fail(kCoordinateText);
            // The count is optional: when nothing follows the points, a single move goes straight
            // to the end point.
            if (in >> over) {
                if (over != "over" || !(in >> steps) || steps < 1 || steps > kMaxDragSteps)
                    return fail("drag: expected 'over N' with N from 1 to " + std::to_string(kMaxDragSteps));
            } else {
                steps = 1;
            }
            // 1LL makes the sum a long long, so it cannot overflow before it is tested.
            if (!frameInRange(frame + 1LL + steps)) return fail("drag: its release falls past " + kMaxFrameText);
            s.kind = HostStep::Kind::TouchDown;
            s.x = x0;
            s.y = y0;
            out.push_back(s);
            for (int i = 1; i <= steps; ++i) {
                // t runs from 1/steps to 1, so the moves do not repeat the press point and the
                // last one lands on the end point. From 100 to 300 over 20, x is 110 at the first
                // move, 200 at the tenth and 300 at the last.
                const float t = float(i) / float(steps);
                s.kind = HostStep::Kind::TouchMove;
                s.frame = frame + i;
                s.x = x0 + (x1 - x0) * t;
                s.y = y0 + (y1 - y0) * t;
                out.push_back(s);
            }
            // s.x and s.y still hold the last move's point. A drag at 130 over 20 presses on frame
            // 130, moves on 131 to 150 and releases on 151.
            s.kind = HostStep::Kind::TouchUp;
            s.frame = frame + steps + 1;
            out.push_back(s);
        } else if (verb == "finger") {
            std::string phase;
            if (!(in >> s.finger) || s.finger < 0 || !(in >> phase) || !(in >> s.x >> s.y))
                return fail("finger needs ID down|move|up X Y");
            if (!coordinateInRange(s.x) || !coordinateInRange(s.y)) return fail(kCoordinateText);
            if (phase == "down") s.kind = HostStep::Kind::TouchDown;
            else if (phase == "move") s.kind = HostStep::Kind::TouchMove;
            else if (phase == "up") s.kind = HostStep::Kind::TouchUp;
            else return fail("finger: expected down, move or up, not '" + phase + "'");
            out.push_back(s);
        } else if (verb == "cancel-touches") {
            s.kind = HostStep::Kind::CancelTouches;
            out.push_back(s);
        } else if (verb == "key") {
            std::string name;
            if (!(in >> name)) return fail("key needs a name or code");
            if (!keyByName(name, s.key)) {
                std::istringstream num(name);
                if (!(num >> s.key)) return fail("unknown key '" + name + "'");
            }
            s.kind = HostStep::Kind::Key;
            out.push_back(s);
        } else if (verb == "shot" || verb == "dump") {
            // The path ends at the first white space; a second word is refused by the check at the
            // end of the loop.
            if (!(in >> s.path)) return fail(verb + " needs a path");
            s.kind = verb == "shot" ? HostStep::Kind::Shot : HostStep::Kind::Dump;
            out.push_back(s);
        } else if (verb == "background") {
            s.kind = HostStep::Kind::Background;
            out.push_back(s);
        } else if (verb == "foreground") {
            s.kind = HostStep::Kind::Foreground;
            out.push_back(s);
        } else if (verb == "lose-context") {
            s.kind = HostStep::Kind::LoseContext;
            out.push_back(s);
        } else if (verb == "resize") {
            // The frame buffer has a GL limit; the host reports one too large.
            if (!(in >> s.width >> s.height) || s.width <= 0 || s.height <= 0 || s.width > kMaxSurfaceSide ||
                s.height > kMaxSurfaceSide)
                return fail("resize needs a width and a height in pixels (1..16384)");
            s.kind = HostStep::Kind::Resize;
            out.push_back(s);
        } else if (verb == "safe-area") {
            // Zero is a valid inset, unlike a side in resize, and a NaN is refused.
            const auto inset = [](float v) { return v >= 0.f && v <= float(kMaxSurfaceSide); };
            if (!(in >> s.left >> s.top >> s.right >> s.bottom) || !inset(s.left) || !inset(s.top) ||
                !inset(s.right) || !inset(s.bottom))
                return fail("safe-area needs four insets in pixels (left top right bottom), each 0..16384");
            s.kind = HostStep::Kind::SafeArea;
            out.push_back(s);
        } else {
            return fail("unknown verb '" + verb + "'");
        }
        std::string extra;
        // Catches leftover words for every verb, as in "at 300 background now". After a drag
        // without "over" the stream has already failed, so this read finds nothing.
        if (in >> extra) return fail("unexpected '" + extra + "'");
    }
    return true;
}

// Splits at the first colon, so the path may hold more of them: "240:C:/out.png" gives frame 240
// and "C:/out.png". frame may be overwritten even when the result is false.
bool parseFramePath(const std::string& arg, int& frame, std::string& path) {
    size_t colon = arg.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= arg.size()) return false;
    std::istringstream in(arg.substr(0, colon));
    if (!(in >> frame) || !frameInRange(frame)) return false;
    std::string rest;
    // Refuses anything left between number and colon, as in "12x:out.png".
    if (in >> rest) return false;
    path = arg.substr(colon + 1);
    return true;
}

// The sort must be stable: a finger's down and move on one frame compare as equal and have to keep
// their written order. A dump written before a tap on the same frame still moves behind it.
void sortSteps(std::vector<HostStep>& steps) {
    std::stable_sort(steps.begin(), steps.end(), [](const HostStep& a, const HostStep& b) {
        if (a.frame != b.frame) return a.frame < b.frame;
        return !a.afterFrame() && b.afterFrame();
    });
}

}  // namespace headless
}  // namespace eng
