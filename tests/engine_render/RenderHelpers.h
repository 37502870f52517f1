// Small helpers for the pixel tests: solid textures, drawing a node into a
// canvas, and colour comparison with a tolerance.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/app/Director.h"
#include "engine/math/Color.h"
#include "engine/renderer/Image.h"
#include "engine/canvas/RenderTexture.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Node.h"

namespace rendertest {

inline eng::Renderer* renderer() { return eng::Director::getInstance()->getRenderer(); }

// Straight-alpha pixels of one colour.
inline std::vector<uint8_t> solid(int w, int h, eng::Color4B c) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = c.r;
        px[i + 1] = c.g;
        px[i + 2] = c.b;
        px[i + 3] = c.a;
    }
    return px;
}

// A texture made through an image, so pictures with alpha are premultiplied
// exactly as loaded pictures are. Autoreleased.
inline eng::Texture2D* solidTexture(int w, int h, eng::Color4B c, bool premultiply = true) {
    std::vector<uint8_t> px = solid(w, h, c);
    eng::Image* image = new eng::Image();
    image->initWithRawData(px.data(), w, h);
    eng::Texture2D* t = new eng::Texture2D();
    bool ok = t->initWithImage(image, premultiply);
    image->release();
    if (!ok) {
        delete t;
        return nullptr;
    }
    t->setAliasTexParameters();
    t->autorelease();
    return t;
}

// Draws the node (with its own transform) into the canvas and renders now.
inline void drawInto(eng::RenderTexture* canvas, eng::Node* node) {
    canvas->begin();
    node->visit(renderer());
    canvas->end();
    renderer()->render();
}

// One pixel of a framebuffer, origin at the bottom-left.
inline eng::Color4B readPixel(GLuint framebuffer, int x, int y) {
    renderer()->render();
    uint8_t px[4] = {0, 0, 0, 0};
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    return eng::Color4B(px[0], px[1], px[2], px[3]);
}

inline bool near(eng::Color4B a, eng::Color4B b, int tol = 2) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol &&
           std::abs(a.a - b.a) <= tol;
}

}  // namespace rendertest

namespace eng {
inline void PrintTo(const Color4B& c, std::ostream* os) {
    *os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
}  // namespace eng
