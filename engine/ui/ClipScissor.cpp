// Clipping of widget subtrees, as scissor commands of the renderer.
#include "engine/ui/detail/ClipScissor.h"

#include "engine/renderer/Renderer.h"

namespace eng::clip {

void pushClipRect(Renderer* renderer, const Rect& worldRect) {
    if (renderer) renderer->pushScissor(worldRect);
}

void popClipRect(Renderer* renderer) {
    if (renderer) renderer->popScissor();
}

}  // namespace eng::clip
