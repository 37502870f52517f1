// What drawing the next frame would change, as far as the engine can tell:
// nothing (the host may draw no frame until an event), only ambient
// animation (falling snow, a blink: the host may run it at a capped rate
// once nobody has touched the screen for a while), or anything else.
#pragma once

namespace eng {

enum class FrameNeed { kNone = 0, kAmbient = 1, kFull = 2 };

inline FrameNeed maxNeed(FrameNeed a, FrameNeed b) { return int(a) >= int(b) ? a : b; }

}  // namespace eng
