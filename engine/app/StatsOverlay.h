// The frame-statistics overlay: two numbers drawn with plain quads in the
// bottom-left corner of the visible area when the director's statistics
// switch is on. The upper line is the number of draw calls of the previous
// frame, the lower one the frame time in milliseconds with one decimal.
// Digits are seven-segment shapes, so no font or picture is needed and the
// whole overlay is one draw call.
#pragma once
#include <string>
#include <vector>

#include "engine/math/Vec2.h"

namespace eng {

class Renderer;
struct Quad;

namespace stats {

// The two lines as they are shown (digits and '.').
std::string drawCallsText(unsigned int drawCalls);
std::string frameTimeText(float milliseconds);

// Quads of the overlay (backing first, then the digits) with the visible
// area's lower-left corner at `origin` and its height `visibleHeight`.
std::vector<Quad> buildQuads(const Vec2& origin, float visibleHeight, const std::string& upper,
                             const std::string& lower);

// Queues the overlay (one draw call) on top of what is queued already.
void queueOverlay(Renderer* renderer, const Vec2& origin, float visibleHeight, unsigned int drawCalls,
                  float frameMilliseconds);

}  // namespace stats
}  // namespace eng
