// Brush stamps into a 400x412 canvas: one draw plus "render now" per stamp
// through our renderer, against a plain GL loop that draws the same quads
// with the same shader into the same kind of framebuffer, in one run.
// Prints stamps per second of each and their ratio. Figures only.
//
//   bench_stamps [STAMPS]      (default 5000)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/Director.h"
#include "hosts/headless/HeadlessGLView.h"
#include "renderer/GL.h"
#include "renderer/GLProgram.h"
#include "renderer/Image.h"
#include "renderer/RenderTexture.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "scene/Sprite.h"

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

std::vector<uint8_t> targetPixels() {
    std::vector<uint8_t> px(size_t(kCanvasW) * kCanvasH * 4);
    for (int y = 0; y < kCanvasH; ++y)
        for (int x = 0; x < kCanvasW; ++x) {
            uint8_t* p = &px[(size_t(y) * kCanvasW + x) * 4];
            p[0] = uint8_t(200 + x % 50);
            p[1] = uint8_t(40 + y % 100);
            p[2] = uint8_t(90);
            p[3] = 255;
        }
    return px;
}

// Stamp centres: a zig-zag stroke over the canvas.
void stampAt(int i, float& x, float& y) {
    x = 30.f + float((i * 7) % (kCanvasW - 60));
    y = 30.f + float((i * 13) % (kCanvasH - 60));
}

eng::Texture2D* textureOf(const std::vector<uint8_t>& px, int w, int h) {
    eng::Image* image = new eng::Image();
    image->initWithRawData(px.data(), w, h);
    eng::Texture2D* t = new eng::Texture2D();
    t->initWithImage(image);
    image->release();
    return t;
}

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Bottom-row-first pixels of the last run of each half, to check that both
// painted the same picture.
std::vector<uint8_t> g_oursPixels, g_plainPixels;

double runOurs(eng::Texture2D* brushTex, eng::Texture2D* target, int stamps) {
    using namespace eng;
    Renderer* renderer = Director::getInstance()->getRenderer();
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
        float x, y;
        stampAt(i, x, y);
        program->setUniformVec2("v_offset", Vec2(x - kBrush / 2.f, kCanvasH - (y + kBrush / 2.f)));
        brush->setPosition(x, y);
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
    const double t = seconds(std::chrono::steady_clock::now() - t0);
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

// The same shader, quads and blending straight on GL: one uniform, one
// vertex upload and one draw per stamp.
double runPlain(eng::Texture2D* brushTex, eng::Texture2D* target, int stamps) {
    using namespace eng;
    GLProgram* program = GLProgram::createWithByteArrays(kPositionTextureColorVert, kStampFrag);
    if (!program) return 0;
    program->retain();
    GLuint tex = 0, fbo = 0, vbo = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kCanvasW, kCanvasH, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    glViewport(0, 0, kCanvasW, kCanvasH);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(V2F_C4B_T2F) * 4, nullptr, GL_STREAM_DRAW);

    const GLuint prog = program->getProgram();
    glUseProgram(prog);
    const Mat4 proj = Mat4::orthographic(0, kCanvasW, 0, kCanvasH);
    glUniformMatrix4fv(glGetUniformLocation(prog, "u_MVPMatrix"), 1, GL_FALSE, proj.m);
    glUniform1i(glGetUniformLocation(prog, "u_texture"), 0);
    glUniform1i(glGetUniformLocation(prog, "s_target"), 1);
    glUniform2f(glGetUniformLocation(prog, "v_brushSize"), kBrush, kBrush);
    glUniform2f(glGetUniformLocation(prog, "v_targetSize"), kCanvasW, kCanvasH);
    const GLint offset = glGetUniformLocation(prog, "v_offset");
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, target->getName());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, brushTex->getName());
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
    const GLsizei stride = sizeof(V2F_C4B_T2F);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(V2F_C4B_T2F, x)));
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(V2F_C4B_T2F, r)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(V2F_C4B_T2F, u)));

    auto stamp = [&](int i) {
        float x, y;
        stampAt(i, x, y);
        const float l = x - kBrush / 2.f, r = x + kBrush / 2.f, b = y - kBrush / 2.f, t = y + kBrush / 2.f;
        // Strip order: bl, br, tl, tr.
        const V2F_C4B_T2F v[4] = {{l, b, 255, 255, 255, 255, 0, 1},
                                  {r, b, 255, 255, 255, 255, 1, 1},
                                  {l, t, 255, 255, 255, 255, 0, 0},
                                  {r, t, 255, 255, 255, 255, 1, 0}};
        glUniform2f(offset, l, kCanvasH - t);
        glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof v, v);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    };
    for (int i = 0; i < 50; ++i) stamp(i);
    glFinish();
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < stamps; ++i) stamp(i);
    glFinish();
    const double t = seconds(std::chrono::steady_clock::now() - t0);
    g_plainPixels.assign(size_t(kCanvasW) * kCanvasH * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kCanvasW, kCanvasH, GL_RGBA, GL_UNSIGNED_BYTE, g_plainPixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteBuffers(1, &vbo);
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &tex);
    program->release();
    return stamps / t;
}

}  // namespace

int main(int argc, char** argv) {
    const int stamps = argc > 1 ? std::atoi(argv[1]) : 5000;
    if (stamps <= 0) {
        std::fprintf(stderr, "usage: bench_stamps [STAMPS]\n");
        return 2;
    }
    auto* view = eng::headless::HeadlessGLView::create("bench", 640, 960);
    if (!view) {
        std::printf("headless EGL did not start\n");
        return 0;
    }
    eng::Director::getInstance()->setOpenGLView(view);
    eng::Texture2D* brush = textureOf(brushPixels(), kBrush, kBrush);
    eng::Texture2D* target = textureOf(targetPixels(), kCanvasW, kCanvasH);
    std::printf("stamps: %d of a %dx%d brush into a %dx%d canvas\n", stamps, kBrush, kBrush, kCanvasW, kCanvasH);
    // Alternating rounds, best of each: the machine may be busy with other work.
    double ours = 0, plain = 0;
    for (int round = 0; round < 3; ++round) {
        ours = std::max(ours, runOurs(brush, target, stamps));
        plain = std::max(plain, runPlain(brush, target, stamps));
    }
    std::printf("ours (draw + render now per stamp): %.0f stamps/s\n", ours);
    std::printf("plain GL loop, same shader: %.0f stamps/s\n", plain);
    if (ours > 0 && plain > 0) std::printf("ratio ours/plain: %.2f\n", ours / plain);
    std::printf("both painted the same pixels: %s\n", g_oursPixels == g_plainPixels ? "yes" : "NO");
    brush->release();
    target->release();
    return 0;
}
