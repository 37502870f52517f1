// Helpers for the painting tests: small pictures written as PNG files into
// the test's temporary directory, and whole-canvas read-back.
#pragma once
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/renderer/Image.h"
#include "engine/canvas/RenderTexture.h"

namespace scribbletest {

using PixelFn = std::function<eng::Color4B(int x, int y)>;  // x right, y down from the top-left

// Writes a w x h PNG (straight alpha) and returns its path.
inline std::string writePicture(const std::string& dir, const std::string& name, int w, int h, const PixelFn& fn) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const eng::Color4B c = fn(x, y);
            uint8_t* p = &px[(size_t(y) * w + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    eng::Image* image = new eng::Image();
    const bool ok = image->initWithRawData(px.data(), w, h) && image->saveToPng(dir + name);
    image->release();
    return ok ? dir + name : std::string();
}

inline std::string solidPicture(const std::string& dir, const std::string& name, int w, int h, eng::Color4B c) {
    return writePicture(dir, name, w, h, [c](int, int) { return c; });
}

// An opaque picture whose every pixel tells where it came from.
inline eng::Color4B coded(int x, int y) { return eng::Color4B(uint8_t(10 + 9 * x), uint8_t(20 + 11 * y), 77, 255); }

// Canvas pixels, bottom row first: pixels[(y * w + x)].
struct CanvasPixels {
    int w = 0, h = 0;
    std::vector<eng::Color4B> px;
    eng::Color4B at(int x, int y) const { return px[size_t(y) * w + x]; }
    bool operator==(const CanvasPixels& o) const { return w == o.w && h == o.h && px == o.px; }
    size_t countWhere(const std::function<bool(eng::Color4B)>& pred) const {
        size_t n = 0;
        for (const auto& c : px) n += pred(c) ? 1 : 0;
        return n;
    }
};

inline CanvasPixels readCanvas(eng::RenderTexture* canvas) {
    CanvasPixels out;
    eng::Image* image = canvas->newImage();
    if (!image) return out;
    out.w = image->getWidth();
    out.h = image->getHeight();
    out.px.resize(size_t(out.w) * out.h);
    for (int row = 0; row < out.h; ++row)
        for (int x = 0; x < out.w; ++x) {
            const uint8_t* p = image->getData() + (size_t(row) * out.w + x) * 4;
            out.px[size_t(out.h - 1 - row) * out.w + x] = eng::Color4B(p[0], p[1], p[2], p[3]);
        }
    image->release();
    return out;
}

inline bool isClear(eng::Color4B c) { return c == eng::Color4B(0, 0, 0, 0); }

}  // namespace scribbletest

namespace eng {
// Readable colours in test failures.
inline std::ostream& operator<<(std::ostream& os, const Color4B& c) {
    return os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace eng
