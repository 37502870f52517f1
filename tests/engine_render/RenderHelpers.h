// Small helpers for the pixel tests: solid textures, drawing a node into a
// canvas, and colour comparison with a tolerance.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/math/Color.h"
#include "engine/renderer/Image.h"
#include "engine/canvas/RenderTexture.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Node.h"

namespace rendertest {

inline eng::Renderer* renderer() { return eng::Renderer::getInstance(); }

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

// PNG bytes of straight-alpha pixels with a text chunk put in before the
// picture data (after the header) or after it (at the end, before IEND);
// premultiplied: the pixels are stored multiplied by alpha, rounded as the
// engine rounds. The chunk's CRC is right, so decoders keep it.
inline std::vector<uint8_t> pngWithText(const std::vector<uint8_t>& straight, int w, int h, const std::string& key,
                                        const std::string& value, bool premultiplied, bool beforeData,
                                        const std::string& scratchPath) {
    std::vector<uint8_t> px = straight;
    if (premultiplied)
        for (size_t i = 0; i < px.size(); i += 4)
            for (int c = 0; c < 3; ++c) px[i + c] = uint8_t((px[i + c] * px[i + 3] + 127) / 255);
    eng::Image image;
    image.initWithRawData(px.data(), w, h);
    EXPECT_TRUE(image.saveToPng(scratchPath));
    std::ifstream in(scratchPath, std::ios::binary);
    std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<uint8_t> chunk = {0, 0, 0, 0, 't', 'E', 'X', 't'};
    chunk.insert(chunk.end(), key.begin(), key.end());
    chunk.push_back(0);
    chunk.insert(chunk.end(), value.begin(), value.end());
    const uint32_t length = uint32_t(chunk.size() - 8);
    for (int i = 0; i < 4; ++i) chunk[size_t(i)] = uint8_t(length >> (24 - 8 * i));
    uint32_t crc = 0xffffffffu;
    for (size_t i = 4; i < chunk.size(); ++i) {
        crc ^= chunk[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xffffffffu;
    for (int i = 0; i < 4; ++i) chunk.push_back(uint8_t(crc >> (24 - 8 * i)));
    const size_t at = beforeData ? 8 + 25 : png.size() - 12;  // after IHDR, or before IEND
    png.insert(png.begin() + std::ptrdiff_t(at), chunk.begin(), chunk.end());
    return png;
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
