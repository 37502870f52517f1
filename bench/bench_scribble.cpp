// Painting throughput: stamps per second of a realistic stroke (40-pixel
// brush, 400 x 412 canvas, a 1,000-pixel drag in 20-pixel touch moves)
// through ScribbleArmatureNode::armaturePaint, against a plain GL loop that
// draws the same stamps with the same shader and uniforms into the same
// kind of framebuffer, in one run. Prints both figures and their ratio, and
// whether both painted the same pixels. Figures only; never fails on time.
//
//   bench_scribble [STROKES] [--screenshot FILE.png]
//
// With --screenshot it also paints a lipstick-like picture along a curve,
// erases part of it, and writes the frame showing that canvas over a skin
// tone.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "Comparison.h"
#include "PlainStamper.h"
#include "base/scribble/ScribbleArmatureNode.h"
#include "base/scribble/ScribbleShader_frag.h"
#include "base/scribble/ScribbleShader_vert.h"
#include "engine/app/Director.h"
#include "engine/app/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/hosts/headless/HeadlessGLView.h"
#include "engine/renderer/GL.h"
#include "engine/renderer/Image.h"
#include "engine/canvas/RenderTexture.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "RunConditions.h"

namespace {

constexpr int kCanvasW = 400, kCanvasH = 412;
constexpr int kBrush = 40;
const eng::Vec2 kArmaturePos(320, 480);

std::string g_dir;
std::vector<std::string> g_written;  // removed again at the end

std::string writePng(const std::string& name, int w, int h, const std::vector<uint8_t>& px) {
    eng::Image* image = new eng::Image();
    const bool ok = image->initWithRawData(px.data(), w, h) && image->saveToPng(g_dir + name);
    image->release();
    if (!ok) return std::string();
    g_written.push_back(g_dir + name);
    return g_dir + name;
}

// A round brush, opaque inside with a one-pixel soft rim.
std::vector<uint8_t> roundBrush(int size) {
    std::vector<uint8_t> px(size_t(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - size / 2.f, dy = y + 0.5f - size / 2.f;
            const float edge = size / 2.f - std::sqrt(dx * dx + dy * dy);
            uint8_t* p = &px[(size_t(y) * size + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = uint8_t(std::clamp(edge, 0.f, 1.f) * 255.f);
        }
    return px;
}

// Lipstick: a lip-shaped area (two arcs) filled with a red-to-pink
// gradient, transparent around it, so that only the lips can be revealed.
std::vector<uint8_t> lipstick(int w, int h) {
    std::vector<uint8_t> px(size_t(w) * h * 4, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float nx = (x + 0.5f) / w * 2.f - 1.f;  // -1..1 left to right
            const float ny = (y + 0.5f) / h * 2.f - 1.f;  // -1..1 top to bottom
            const float upper = -0.55f * (1.f - nx * nx) - 0.12f * std::cos(nx * 9.f) * (1.f - std::fabs(nx));
            const float lower = 0.75f * (1.f - nx * nx);
            if (ny < upper || ny > lower) continue;
            const float t = (ny - upper) / std::max(0.01f, lower - upper);  // 0 top lip edge .. 1 bottom
            uint8_t* p = &px[(size_t(y) * w + x) * 4];
            p[0] = uint8_t(200 + 55 * t);
            p[1] = uint8_t(20 + 90 * t * (0.6f + 0.4f * std::fabs(nx)));
            p[2] = uint8_t(60 + 90 * t);
            p[3] = 255;
        }
    return px;
}

// The drag: 50 touch moves of 20 pixels along a wave across the canvas,
// as world points (the canvas hangs at the armature position).
std::vector<eng::Vec2> dragPoints(int stroke) {
    std::vector<eng::Vec2> points;
    eng::Vec2 p = kArmaturePos + eng::Vec2(-150, -150 + float(stroke % 7) * 40);
    points.push_back(p);
    for (int i = 0; i < 50; ++i) {
        const float a = std::sin(i * 0.35f + stroke) * 1.1f + (i / 10 % 2 ? 3.14159f : 0.f);
        eng::Vec2 next = p + eng::Vec2(std::cos(a), std::sin(a)) * 20.f;
        // Stay inside the canvas: bounce off its edges.
        const eng::Vec2 local = next - kArmaturePos;
        if (std::fabs(local.x) > 170 || std::fabs(local.y) > 170) next = p - eng::Vec2(std::cos(a), std::sin(a)) * 20.f;
        points.push_back(next);
        p = next;
    }
    return points;
}

std::vector<uint8_t> g_oursPixels, g_plainPixels;

double runOurs(const std::string& brush, const std::string& target, int strokes, size_t& stamps) {
    ScribbleArmatureNode* node = ScribbleArmatureNode::create(kCanvasW, kCanvasH);
    if (!node) return 0;
    node->retain();
    node->disable();
    node->useTarget(target);
    node->useBrush(brush, Scribble::Paint);
    node->setArmaturePosition(kArmaturePos);
    auto stroke = [&](int s) {
        const std::vector<eng::Vec2> pts = dragPoints(s);
        for (size_t i = 1; i < pts.size(); ++i) node->armaturePaint(pts[i - 1], pts[i]);
    };
    stroke(0);
    node->resetCanvas();
    glFinish();
    stamps = 0;
    for (int s = 0; s < strokes; ++s) {
        const std::vector<eng::Vec2> pts = dragPoints(s);
        for (size_t i = 1; i < pts.size(); ++i)
            stamps += node->getScribble()->interpolate(pts[i - 1], pts[i], float(node->getScribble()->getStrokeSpacing())).size();
    }
    const auto t0 = std::chrono::steady_clock::now();
    for (int s = 0; s < strokes; ++s) stroke(s);
    glFinish();  // the benchmark, not the painting, waits for the GPU
    const double t = bench::seconds(std::chrono::steady_clock::now() - t0);
    eng::Image* image = node->getCanvas()->newImage();
    g_oursPixels.assign(image->getData(), image->getData() + image->getDataLen());
    image->release();
    node->release();
    return double(stamps) / t;
}

// The same stamps straight on GL with the same shader and uniforms.
double runPlain(eng::Texture2D* brush, eng::Texture2D* target, int strokes, const Scribble& sampler) {
    using namespace eng;
    bench::PlainStamper plain(kCanvasW, kCanvasH, kBrush, ScribbleShader_frag, "v_texCoord_target", ScribbleShader_vert);
    if (!plain.ok()) return 0;
    glUniform1i(plain.uniform("s_texture_brush"), 1);
    glUniform1i(plain.uniform("s_texture_target"), 2);
    glUniform2f(plain.uniform("v_texSize_brush"), kBrush, kBrush);
    glUniform2f(plain.uniform("v_texSize_target"), kCanvasW, kCanvasH);
    glUniform1f(plain.uniform("f_alpha_value_brush"), 0.f);
    glUniform1f(plain.uniform("f_alpha_value_target"), 0.f);
    glUniform1i(plain.uniform("v_solid_brush"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, brush->getName());
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, target->getName());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, brush->getName());

    // Stamp centres in canvas pixels, worked out before timing. The target
    // fills the canvas, centred, so the offset is the stamp's top-left.
    std::vector<Vec2> centres;
    const Vec2 toCanvas = Vec2(kCanvasW / 2.f, kCanvasH / 2.f) - kArmaturePos;
    for (int s = 0; s < strokes; ++s) {
        const std::vector<Vec2> pts = dragPoints(s);
        for (size_t i = 1; i < pts.size(); ++i)
            for (const Vec2& w : sampler.interpolate(pts[i - 1], pts[i], float(sampler.getStrokeSpacing())))
                centres.push_back(w + toCanvas);
    }
    for (size_t i = 0; i < 100 && i < centres.size(); ++i) plain.stamp(centres[i]);
    plain.clear();
    const double t = plain.timeStamps(centres);
    // Top row first, as the canvas's image is.
    g_plainPixels = plain.pixels(true);
    return double(centres.size()) / t;
}

// Lipstick along a curve over the lips, then an eraser across one corner,
// shown over a skin tone, written as a PNG.
bool screenshot(const std::string& path) {
    using namespace eng;
    Director* director = Director::getInstance();
    const std::string lips = writePng("lips.png", 300, 140, lipstick(300, 140));
    std::vector<uint8_t> skin(size_t(16) * 16 * 4);
    for (size_t i = 0; i < skin.size(); i += 4) {
        skin[i] = 241;
        skin[i + 1] = 200;
        skin[i + 2] = 170;
        skin[i + 3] = 255;
    }
    const std::string skinPath = writePng("skin.png", 16, 16, skin);
    Scene* scene = Scene::create();
    Sprite* background = Sprite::create(skinPath);
    background->setPosition(Vec2(320, 480));
    background->setScale(40.f, 60.f);
    scene->addChild(background);
    ScribbleArmatureNode* canvas = ScribbleArmatureNode::create(300, 140);
    if (!canvas) return false;
    canvas->disable();
    canvas->setPosition(Vec2(320, 480));
    canvas->useTarget(lips);
    // A finer tip than the benchmark's. Not by scaling the brush: the target
    // mapping takes the brush unscaled, so a scaled brush would reveal a
    // stretched picture.
    canvas->useBrush(writePng("tip.png", 20, 20, roundBrush(20)), Scribble::Paint);
    scene->addChild(canvas);
    director->runWithScene(scene);
    director->stepFrames(1);
    // Wavy strokes over the lips, shown at twice the size. The canvas is
    // not on a bone here, so the armature position stays (0, 0) and world
    // points are screen points.
    canvas->setScale(2.f);
    for (int pass = 0; pass < 4; ++pass) {
        Vec2 previous(320 - 280, 480 + 60 - pass * 34);
        for (int i = 1; i <= 140; ++i) {
            const float t = i / 140.f;
            const Vec2 next(320 - 280 + 560 * t, 480 + 60 - pass * 34 + 16 * std::sin(t * 6.2832f * 2.f + pass));
            canvas->armaturePaint(previous, next);
            previous = next;
        }
    }
    // Erase a diagonal band across the right side.
    canvas->useBrush(Scribble::Erase);
    canvas->armaturePaint(Vec2(400, 600), Vec2(520, 380));
    director->stepFrames(1);
    auto* view = dynamic_cast<headless::HeadlessGLView*>(director->getOpenGLView());
    Image* frame = view ? view->newFrameImage() : nullptr;
    if (!frame) return false;
    const bool ok = frame->saveToPng(path);
    frame->release();
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    // The engine services for the whole run.
    std::unique_ptr<eng::EngineContext> context = eng::EngineContext::create();
    int strokes = 20;
    std::string shot;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) shot = argv[++i];
        else if (std::atoi(argv[i]) > 0) strokes = std::atoi(argv[i]);
        else {
            std::fprintf(stderr, "usage: bench_scribble [STROKES] [--screenshot FILE.png]\n");
            return 2;
        }
    }
    if (!bench::startHeadless(640, 960)) return 0;
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/bench-scribble-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) return 1;
    g_dir = std::string(buf.data()) + "/";
    const std::string brushPath = writePng("brush.png", kBrush, kBrush, roundBrush(kBrush));
    const std::string targetPath = writePng("target.png", kCanvasW, kCanvasH, bench::gradientPicture(kCanvasW, kCanvasH));
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    eng::Texture2D* brushTex = cache->addImage(brushPath);
    eng::Texture2D* targetTex = cache->addImage(targetPath);
    if (!brushTex || !targetTex) return 1;

    // The plain loop samples the stroke with the same sampler the node uses.
    Scribble sampler(eng::Sprite::createWithTexture(brushTex));
    size_t stamps = 0;
    const bench::Figures figures =
        bench::bestOfRounds(7, [&] { return runOurs(brushPath, targetPath, strokes, stamps); },
                            [&] { return runPlain(brushTex, targetTex, strokes, sampler); });
    std::printf("stroke: %d drags of 1000 px (50 moves of 20 px), %zu stamps of a %d px brush into a %dx%d canvas, %s\n",
                strokes, stamps, kBrush, kCanvasW, kCanvasH, bench::runConditions().c_str());
    bench::printFigures("armaturePaint", "one render per paint call", "plain GL loop, same shader and stamps", figures, g_oursPixels == g_plainPixels);

    if (!shot.empty()) std::printf("screenshot %s: %s\n", shot.c_str(), screenshot(shot) ? "written" : "FAILED");
    for (const std::string& f : g_written) std::remove(f.c_str());
    rmdir(g_dir.c_str());
    return 0;
}
