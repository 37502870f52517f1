// Frame-statistics overlay: seven-segment digits as coloured quads.
#include "engine/app/StatsOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/Renderer.h"

namespace eng {
namespace stats {

namespace {

// Segment bits: a top, b upper right, c lower right, d bottom, e lower left,
// f upper left, g middle.
enum : unsigned { A = 1, B = 2, C = 4, D = 8, E = 16, F = 32, G = 64 };
// Indexed by the digit's value. 1 lights only B and C (2 + 4 = 6), while 8 lights all seven
// segments (127).
constexpr unsigned kDigits[10] = {
    A | B | C | D | E | F, B | C,         A | B | D | E | G, A | B | C | D | G, B | C | F | G,
    A | C | D | F | G,     A | C | D | E | F | G, A | B | C, A | B | C | D | E | F | G, A | B | C | D | F | G,
};

// A digit is 0.6 of the line height wide, strokes 0.15 thick, with gaps of
// 0.25 between digits and lines.
constexpr float kDigitWidth = 0.6f;
// Also both the width and the height of the decimal point.
constexpr float kStroke = 0.15f;
constexpr float kGap = 0.25f;
// The line height is this fraction of the visible height (24 on 960).
constexpr float kLineFraction = 1.f / 40.f;

const uint8_t kInk[4] = {255, 255, 255, 255};
// Black at alpha 170 of 255, about two thirds opaque, so the scene stays faintly visible behind
// the digits.
const uint8_t kBacking[4] = {0, 0, 0, 170};

// c must point to four bytes. The corners go lower left, lower right, upper left, upper right,
// with y pointing up. Texture coordinates stay zero because the quads are drawn without a texture.
Quad rectQuad(float x, float y, float w, float h, const uint8_t* c) {
    auto v = [c](float px, float py) { return V2F_C4B_T2F{px, py, c[0], c[1], c[2], c[3], 0.f, 0.f}; };
    return Quad{v(x, y), v(x + w, y), v(x, y + h), v(x + w, y + h)};
}

// Width of a line of text in line heights.
float textWidth(const std::string& text) {
    float w = 0.f;
    // Each character brings a gap behind it, and the return below takes the last one off. "16.7"
    // gives 3 * 0.85 + 0.4 - 0.25 = 2.7 line heights.
    for (char ch : text) w += (ch == '.' ? kStroke : kDigitWidth) + kGap;
    return text.empty() ? 0.f : w - kGap;
}

// x and y are the lower-left corner of the line. The advance per character has to match textWidth,
// or the digits no longer fit the backing.
void addText(std::vector<Quad>& out, const std::string& text, float x, float y, float lineH) {
    const float w = kDigitWidth * lineH, h = lineH, t = kStroke * lineH;
    for (char ch : text) {
        if (ch == '.') {
            out.push_back(rectQuad(x, y, t, t, kInk));
            x += t + kGap * lineH;
            continue;
        }
        if (ch < '0' || ch > '9') continue;
        const unsigned m = kDigits[ch - '0'];
        // Upright strokes cover half the line height each and run into the horizontal ones at the
        // corners. The ink is opaque, so the overlap does not show.
        const float half = h / 2.f;
        if (m & A) out.push_back(rectQuad(x, y + h - t, w, t, kInk));
        if (m & B) out.push_back(rectQuad(x + w - t, y + half, t, half, kInk));
        if (m & C) out.push_back(rectQuad(x + w - t, y, t, half, kInk));
        if (m & D) out.push_back(rectQuad(x, y, w, t, kInk));
        if (m & E) out.push_back(rectQuad(x, y, t, half, kInk));
        if (m & F) out.push_back(rectQuad(x, y + half, t, half, kInk));
        // Centred on the half height: with a line of 24 the stroke is 3.6 thick and spans 10.2 to
        // 13.8.
        if (m & G) out.push_back(rectQuad(x, y + half - t / 2.f, w, t, kInk));
        x += w + kGap * lineH;
    }
}

}  // namespace

std::string drawCallsText(unsigned int drawCalls) { return std::to_string(drawCalls); }

std::string frameTimeText(float milliseconds) {
    if (!(milliseconds >= 0.f)) milliseconds = 0.f;  // also NaN
    // The cap also turns infinity into a number and keeps the text to seven characters at most,
    // well within buf.
    milliseconds = std::min(milliseconds, 99999.f);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", double(milliseconds));
    return buf;
}

std::vector<Quad> buildQuads(const Vec2& origin, float visibleHeight, const std::string& upper,
                             const std::string& lower) {
    // A visible height of 960 gives lines of 24. Below 320 the minimum of 8 takes over.
    const float lineH = std::max(8.f, visibleHeight * kLineFraction);
    const float pad = kGap * lineH;
    const float width = std::max(textWidth(upper), textWidth(lower)) * lineH + 2.f * pad;
    // Two lines with padding below, between and above: 48 + 3 * 6 = 66 for a line height of 24.
    const float height = 2.f * lineH + 3.f * pad;
    std::vector<Quad> quads;
    quads.push_back(rectQuad(origin.x, origin.y, width, height, kBacking));
    addText(quads, lower, origin.x + pad, origin.y + pad, lineH);
    // With the same numbers the upper line starts 36 above the origin and ends at 60, which leaves
    // the top padding of 6.
    addText(quads, upper, origin.x + pad, origin.y + 2.f * pad + lineH, lineH);
    return quads;
}

void queueOverlay(Renderer* renderer, const Vec2& origin, float visibleHeight, unsigned int drawCalls,
                  float frameMilliseconds) {
    if (!renderer) return;
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(GLProgramCache::kPositionColor);
    if (!program) {
        log("Director: no %s program for the statistics", GLProgramCache::kPositionColor);
        return;
    }
    std::vector<Quad> quads =
        buildQuads(origin, visibleHeight, drawCallsText(drawCalls), frameTimeText(frameMilliseconds));
    renderer->addQuads(nullptr, program, BlendFunc::ALPHA_NON_PREMULTIPLIED, quads.data(), quads.size());
}

}  // namespace stats
}  // namespace eng
