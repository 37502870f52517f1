// Brush stamps into a 400x412 canvas: one draw plus "render now" per stamp
// through our renderer, against a plain GL loop that draws the same quads
// with the same shader into the same kind of framebuffer, in one run.
// Prints stamps per second of each and their ratio. Figures only.
//
//   bench_stamps [STAMPS]      (default 5000)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Comparison.h"
#include "PlainStamper.h"
#include "engine/app/Director.h"
#include "engine/app/EngineContext.h"
#include "engine/renderer/GL.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/Image.h"
#include "engine/canvas/RenderTexture.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "RunConditions.h"

namespace {

constexpr int kCanvasW = 400, kCanvasH = 412;
constexpr int kBrush = 40;

// Brush mask gates a target picture sampled at the stamp's place, as the
// painting code does.
const char* kStampFrag = R"(
#ifdef GL_ES
precision highp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D s_target;
uniform vec2 v_brushSize;
uniform vec2 v_targetSize;
uniform vec2 v_offset;
void main() {
    vec4 brush = texture2D(u_texture, v_texCoord);
    if (brush.a <= 0.0) discard;
    vec2 uv = (v_offset + v_texCoord * v_brushSize) / v_targetSize;
    gl_FragColor = v_fragmentColor * texture2D(s_target, uv);
}
)";

std::vector<uint8_t> brushPixels() {
    std::vector<uint8_t> px(size_t(kBrush) * kBrush * 4);
    for (int y = 0; y < kBrush; ++y)
        for (int x = 0; x < kBrush; ++x) {
            const float dx = x + 0.5f - kBrush / 2.f, dy = y + 0.5f - kBrush / 2.f;
            uint8_t* p = &px[(size_t(y) * kBrush + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = std::sqrt(dx * dx + dy * dy) < kBrush / 2.f ? 255 : 0;
        }
    return px;
}

// Stamp centres: a zig-zag stroke over the canvas.
eng::Vec2 stampAt(int i) {
    return eng::Vec2(30.f + float((i * 7) % (kCanvasW - 60)), 30.f + float((i * 13) % (kCanvasH - 60)));
}

eng::Texture2D* textureOf(const std::vector<uint8_t>& px, int w, int h) {
    eng::Image* image = new eng::Image();
    image->initWithRawData(px.data(), w, h);
    eng::Texture2D* t = new eng::Texture2D();
    t->initWithImage(image);
    image->release();
    return t;
}

// Bottom-row-first pixels of the last run of each half, to check that both
// painted the same picture.
std::vector<uint8_t> g_oursPixels, g_plainPixels;

double runOurs(eng::Texture2D* brushTex, eng::Texture2D* target, int stamps) {
    using namespace eng;
    Renderer* renderer = Renderer::getInstance();
    RenderTexture* canvas = RenderTexture::create(kCanvasW, kCanvasH);
    GLProgram* program = GLProgram::createWithByteArrays(kPositionTextureColorVert, kStampFrag);
    if (!canvas || !program) return 0;
    canvas->retain();
    Sprite* brush = Sprite::createWithTexture(brushTex);
    brush->retain();
    brush->setGLProgram(program);
    brush->setBlendFunc(BlendFunc::DISABLE);
    program->setUniformTexture("s_target", target);
    program->setUniformVec2("v_brushSize", Vec2(kBrush, kBrush));
    program->setUniformVec2("v_targetSize", Vec2(kCanvasW, kCanvasH));
    auto stamp = [&](int i) {
        const Vec2 c = stampAt(i);
        program->setUniformVec2("v_offset", Vec2(c.x - kBrush / 2.f, kCanvasH - (c.y + kBrush / 2.f)));
        brush->setPosition(c.x, c.y);
        canvas->begin();
        brush->visit(renderer);
        canvas->end();
        renderer->render();
    };
    for (int i = 0; i < 50; ++i) stamp(i);
    glFinish();
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < stamps; ++i) stamp(i);
    glFinish();  // the benchmark, not the renderer, waits for the GPU
    const double t = bench::seconds(std::chrono::steady_clock::now() - t0);
    Image* image = canvas->newImage();
    g_oursPixels.clear();
    for (int y = kCanvasH - 1; y >= 0; --y) {
        const uint8_t* row = image->getData() + size_t(y) * kCanvasW * 4;
        g_oursPixels.insert(g_oursPixels.end(), row, row + kCanvasW * 4);
    }
    image->release();
    brush->release();
    canvas->release();
    return stamps / t;
}

// The same shader, quads and blending straight on GL.
double runPlain(eng::Texture2D* brushTex, eng::Texture2D* target, int stamps) {
    using namespace eng;
    bench::PlainStamper plain(kCanvasW, kCanvasH, kBrush, kStampFrag, "v_offset");
    if (!plain.ok()) return 0;
    glUniform1i(plain.uniform("u_texture"), 0);
    glUniform1i(plain.uniform("s_target"), 1);
    glUniform2f(plain.uniform("v_brushSize"), kBrush, kBrush);
    glUniform2f(plain.uniform("v_targetSize"), kCanvasW, kCanvasH);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, target->getName());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, brushTex->getName());
    std::vector<Vec2> centres;
    for (int i = 0; i < stamps; ++i) centres.push_back(stampAt(i));
    for (int i = 0; i < 50; ++i) plain.stamp(stampAt(i));
    const double t = plain.timeStamps(centres);
    g_plainPixels = plain.pixels(false);
    return stamps / t;
}

}  // namespace

int main(int argc, char** argv) {
    // The engine services for the whole run.
    std::unique_ptr<eng::EngineContext> context = eng::EngineContext::create();
    const int stamps = argc > 1 ? std::atoi(argv[1]) : 5000;
    if (stamps <= 0) {
        std::fprintf(stderr, "usage: bench_stamps [STAMPS]\n");
        return 2;
    }
    if (!bench::startHeadless(640, 960)) return 0;
    eng::Texture2D* brush = textureOf(brushPixels(), kBrush, kBrush);
    eng::Texture2D* target = textureOf(bench::gradientPicture(kCanvasW, kCanvasH), kCanvasW, kCanvasH);
    std::printf("stamps: %d of a %dx%d brush into a %dx%d canvas, %s\n", stamps, kBrush, kBrush, kCanvasW, kCanvasH,
                bench::runConditions().c_str());
    const bench::Figures figures = bench::bestOfRounds(7, [&] { return runOurs(brush, target, stamps); },
                                                       [&] { return runPlain(brush, target, stamps); });
    bench::printFigures("ours", "draw + render now per stamp", "plain GL loop, same shader", figures, g_oursPixels == g_plainPixels);
    brush->release();
    target->release();
    return 0;
}
