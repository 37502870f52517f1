#include "ui/ClipScissor.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Director.h"
#include "platform/GLView.h"
#include "renderer/GL.h"
#include "renderer/Renderer.h"

namespace eng::clip {
namespace {

struct PixelRect { int x, y, w, h; };

// Scissor boxes in effect while the queued commands run, innermost last.
std::vector<PixelRect>& scissorStack() {
    static std::vector<PixelRect> stack;
    return stack;
}

PixelRect toPixels(const Rect& r) {
    GLint vp[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, vp);
    GLint fbo = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
    float sx = 1.f, sy = 1.f;
    GLView* view = Director::getInstance()->getOpenGLView();
    // On the screen the viewport covers the design resolution; in a canvas
    // one unit is one pixel.
    if (view && static_cast<GLuint>(fbo) == view->getDefaultFramebuffer()) {
        const Size& design = view->getDesignResolutionSize();
        if (design.width > 0 && design.height > 0) {
            sx = vp[2] / design.width;
            sy = vp[3] / design.height;
        }
    }
    float x0 = std::floor(vp[0] + r.getMinX() * sx), y0 = std::floor(vp[1] + r.getMinY() * sy);
    float x1 = std::ceil(vp[0] + r.getMaxX() * sx), y1 = std::ceil(vp[1] + r.getMaxY() * sy);
    PixelRect p{int(x0), int(y0), std::max(0, int(x1 - x0)), std::max(0, int(y1 - y0))};
    return p;
}

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void apply(const PixelRect& p) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(p.x, p.y, p.w, p.h);
}

}  // namespace

void pushClipRect(Renderer* renderer, const Rect& worldRect) {
    if (!renderer) return;
    renderer->addCustom([worldRect]() {
        auto& stack = scissorStack();
        PixelRect p = toPixels(worldRect);
        if (!stack.empty()) p = intersect(p, stack.back());
        stack.push_back(p);
        apply(p);
    });
}

void popClipRect(Renderer* renderer) {
    if (!renderer) return;
    renderer->addCustom([]() {
        auto& stack = scissorStack();
        if (!stack.empty()) stack.pop_back();
        if (stack.empty()) {
            glDisable(GL_SCISSOR_TEST);
        } else {
            apply(stack.back());
        }
    });
}

}  // namespace eng::clip
