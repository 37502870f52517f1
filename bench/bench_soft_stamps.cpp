// What a soft-edged paint stamp costs: a paint stamp is two draws (one
// takes the brush's coverage out of the canvas, the next lays the target
// in), an erase stamp one. The same strokes of a 48 px soft brush into a
// 400x412 canvas, painted and erased in alternating rounds (A B A B) in
// one process, each round rendered and waited for. Prints stamps per
// second of each, the median ratio of neighbouring rounds, and how the
// machine ran. Figures only.
//
//   bench_soft_stamps [STROKES]      (default 20)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "Comparison.h"
#include "PlainStamper.h"
#include "RunConditions.h"
#include "base/scribble/ScribbleNode.h"
#include "engine/app/Director.h"
#include "engine/app/EngineContext.h"
#include "engine/renderer/GL.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Renderer.h"
#include "engine/storage/FileUtils.h"

namespace {

constexpr int kCanvasW = 400, kCanvasH = 412;
constexpr int kBrush = 48;

std::string g_dir;
std::vector<std::string> g_written;

std::string writePng(const std::string& name, int w, int h, const std::vector<uint8_t>& px) {
    eng::Image* image = new eng::Image();
    const bool ok = image->initWithRawData(px.data(), w, h) && image->saveToPng(g_dir + name);
    image->release();
    if (!ok) return std::string();
    g_written.push_back(g_dir + name);
    return name;  // read as content, through the search path
}

// Opaque out to 0.7 of its radius, then fading to nothing, like the
// game's round brush.
std::vector<uint8_t> softBrush(int size) {
    std::vector<uint8_t> px(size_t(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - size / 2.f, y + 0.5f - size / 2.f) / (size / 2.f);
            uint8_t* p = &px[(size_t(y) * size + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = uint8_t(std::lround(255.f * std::clamp((1.f - d) / 0.3f, 0.f, 1.f)));
        }
    return px;
}

// Drags across the canvas in 20 px moves, world points (the free canvas
// is centred on the origin).
std::vector<eng::Vec2> dragPoints(int stroke) {
    std::vector<eng::Vec2> points;
    for (int i = 0; i <= 50; ++i) {
        const float t = i / 50.f;
        points.emplace_back(-170.f + 340.f * t, -150.f + float(stroke % 8) * 40.f + 20.f * std::sin(t * 9.f + stroke));
    }
    return points;
}

double run(ScribbleNode* node, Scribble::BrushType type, int strokes, size_t& stamps) {
    node->useBrush(type);
    eng::Renderer* renderer = eng::Director::getInstance()->getRenderer();
    stamps = 0;
    renderer->render();
    glFinish();
    const auto t0 = std::chrono::steady_clock::now();
    for (int s = 0; s < strokes; ++s) {
        const std::vector<eng::Vec2> pts = dragPoints(s);
        for (size_t i = 1; i < pts.size(); ++i) {
            node->paint(pts[i - 1], pts[i]);
            stamps += node->getScribble()->getLastStamps().size();
        }
    }
    renderer->render();  // the stamps are queued until the frame renders
    glFinish();
    return double(stamps) / bench::seconds(std::chrono::steady_clock::now() - t0);
}

}  // namespace

int main(int argc, char** argv) {
    std::unique_ptr<eng::EngineContext> context = eng::EngineContext::create();
    const int strokes = argc > 1 && std::atoi(argv[1]) > 0 ? std::atoi(argv[1]) : 20;
    if (!bench::startHeadless(640, 960)) return 0;
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/bench-soft-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) return 1;
    g_dir = std::string(buf.data()) + "/";
    eng::FileUtils::getInstance()->addSearchPath(g_dir);
    const std::string brush = writePng("brush.png", kBrush, kBrush, softBrush(kBrush));
    const std::string target = writePng("target.png", kCanvasW, kCanvasH, bench::gradientPicture(kCanvasW, kCanvasH));

    ScribbleNode* node = ScribbleNode::create(float(kCanvasW), float(kCanvasH));
    if (!node || brush.empty() || target.empty() || !node->useTarget(target) || !node->useBrush(brush, Scribble::Paint)) {
        std::printf("no canvas, brush or target: nothing measured\n");
        return 1;
    }
    node->retain();
    size_t paintStamps = 0, eraseStamps = 0;
    run(node, Scribble::Paint, 2, paintStamps);  // warm-up
    const bench::Figures f = bench::bestOfRounds(
        9, [&] { return run(node, Scribble::Paint, strokes, paintStamps); },
        [&] { return run(node, Scribble::Erase, strokes, eraseStamps); });
    std::printf("%s\n", bench::runConditions().c_str());
    std::printf("%d strokes, %zu stamps of a %d px soft brush into a %dx%d canvas, 9 rounds paint/erase alternating\n",
                strokes, paintStamps, kBrush, kCanvasW, kCanvasH);
    std::printf("paint (two draws a stamp): %.0f stamps/s (best round)\n", f.ours);
    std::printf("erase (one draw a stamp): %.0f stamps/s (best round)\n", f.plain);
    std::printf("paint/erase speed: %.2f (median of neighbouring rounds)\n", f.pairedRatio);
    node->release();
    for (const std::string& file : g_written) std::remove(file.c_str());
    rmdir(g_dir.c_str());
    return 0;
}
