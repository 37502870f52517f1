// Scissor clipping queued into the renderer: push a world rectangle before a
// subtree's commands and pop it after them. The rectangles nest (each push
// intersects with the one around it) and are converted to framebuffer pixels
// through the target's projection when the commands run, so clipping also
// works inside a canvas, where one unit is one pixel (Renderer::pushScissor).
#pragma once
#include "engine/math/Vec2.h"

namespace eng {
class Renderer;
}

namespace eng::clip {

void pushClipRect(Renderer* renderer, const Rect& worldRect);
void popClipRect(Renderer* renderer);

}  // namespace eng::clip
