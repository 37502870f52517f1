// Sprite throughput: the same N sprites of one texture atlas in a 640x960
// frame, drawn through our renderer (headless EGL) and through SDL2's own 2D
// renderer with its GLES 2 backend, in one run, the two taking turns round
// by round. Prints frames per second of each and their ratio. Figures only;
// nothing here fails on timing.
//
//   bench_sprites [N] [FRAMES]      (defaults 2000 and 200)
#include <memory>
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/app/EngineContext.h"
#include "engine/hosts/headless/HeadlessGLView.h"
#include "engine/renderer/GL.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "RunConditions.h"

namespace {

constexpr int kFrameW = 640, kFrameH = 960;
constexpr int kAtlas = 256, kCell = 64;  // 4x4 cells
constexpr int kRounds = 6;

struct Placement {
    float x, y, angle;
    int cell;
};

// Straight-alpha atlas: 16 round badges of different colours.
std::vector<uint8_t> makeAtlas() {
    std::vector<uint8_t> px(size_t(kAtlas) * kAtlas * 4, 0);
    for (int cy = 0; cy < 4; ++cy)
        for (int cx = 0; cx < 4; ++cx) {
            const int idx = cy * 4 + cx;
            for (int y = 0; y < kCell; ++y)
                for (int x = 0; x < kCell; ++x) {
                    const float dx = x + 0.5f - kCell / 2.f, dy = y + 0.5f - kCell / 2.f;
                    const float d = std::sqrt(dx * dx + dy * dy) / (kCell / 2.f);
                    uint8_t* p = &px[(size_t(cy * kCell + y) * kAtlas + cx * kCell + x) * 4];
                    p[0] = uint8_t(60 + idx * 12);
                    p[1] = uint8_t(200 - idx * 10);
                    p[2] = uint8_t(d < 0.5f ? 255 : 120);
                    p[3] = uint8_t(d < 0.9f ? 255 : d < 1.f ? (1.f - d) * 2550.f : 0);
                }
        }
    return px;
}

std::vector<Placement> makePlacements(int n) {
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> px(0, kFrameW), py(0, kFrameH), pa(0, 360);
    std::vector<Placement> out(n);
    for (int i = 0; i < n; ++i) out[i] = {px(rng), py(rng), pa(rng), i % 16};
    return out;
}

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Frames per second of n frames.
template <typename F>
double timeFrames(int n, F&& frame) {
    auto t0 = std::chrono::steady_clock::now();
    for (int f = 0; f < n; ++f) frame();
    return n / seconds(std::chrono::steady_clock::now() - t0);
}

// Our renderer: a scene of N sprites stepped through the director.
class Ours {
public:
    bool init(const std::vector<uint8_t>& atlas, const std::vector<Placement>& placements) {
        using namespace eng;
        auto* view = headless::HeadlessGLView::create("bench", kFrameW, kFrameH);
        if (!view) {
            std::printf("ours: headless EGL did not start\n");
            return false;
        }
        m_director = Director::getInstance();
        m_director->setOpenGLView(view);
        Image* image = new Image();
        image->initWithRawData(atlas.data(), kAtlas, kAtlas);
        m_texture = new Texture2D();
        m_texture->initWithImage(image);
        image->release();
        Scene* scene = Scene::create();
        for (const Placement& p : placements) {
            Sprite* s = Sprite::createWithTexture(
                m_texture, Rect(float((p.cell % 4) * kCell), float((p.cell / 4) * kCell), kCell, kCell));
            s->setPosition(p.x, p.y);
            s->setRotation(p.angle);
            scene->addChild(s);
        }
        m_director->runWithScene(scene);
        m_director->stepFrames(10, 1.f / 60.f);  // warm up (shader compile, first uploads)
        return true;
    }
    double round(int frames) {
        eng::headless::makeContextCurrent();
        uint8_t px[4];
        return timeFrames(frames, [&]() {
            m_director->drawFrame(1.f / 60.f);
            // Wait for the frame, as presenting a real window would.
            glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
        });
    }
    unsigned drawCalls() const { return m_director->getRenderer()->getDrawCallsLastFrame(); }
    void finish() {
        eng::headless::makeContextCurrent();
        m_director->endScenes();
        m_texture->release();
    }

private:
    eng::Director* m_director = nullptr;
    eng::Texture2D* m_texture = nullptr;
};

// SDL2's renderer on its GLES 2 backend, with a GL context of its own.
class Sdl {
public:
    bool init(const std::vector<uint8_t>& atlas, const std::vector<Placement>& placements) {
        m_placements = &placements;
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        const char* display = std::getenv("DISPLAY");
        const char* chosen = std::getenv("SDL_VIDEODRIVER");
        if ((!display || !*display) && !chosen) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            std::printf("SDL2: skipped, video did not start: %s\n", SDL_GetError());
            return false;
        }
        m_video = true;
        std::printf("SDL2: video driver %s\n", SDL_GetCurrentVideoDriver());
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        m_window = SDL_CreateWindow("bench", 0, 0, kFrameW, kFrameH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!m_window) {
            std::printf("SDL2: skipped, no window: %s\n", SDL_GetError());
            return false;
        }
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED);
        SDL_RendererInfo info{};
        if (!m_renderer || SDL_GetRendererInfo(m_renderer, &info) != 0 || std::string(info.name) != "opengles2") {
            std::printf("SDL2: skipped, the opengles2 renderer is not available here: %s\n",
                        m_renderer ? info.name : SDL_GetError());
            return false;
        }
        // Same filtering as our sprites (linear); SDL's default would be nearest.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kAtlas, kAtlas);
        SDL_UpdateTexture(m_texture, nullptr, atlas.data(), kAtlas * 4);
        SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_BLEND);
        for (int i = 0; i < 10; ++i) frame();
        return true;
    }
    double round(int frames) {
        // SDL makes its own context current again only when it sees another
        // one current; ours was switched in behind its back.
        SDL_GL_MakeCurrent(m_window, nullptr);
        return timeFrames(frames, [&] { frame(); });
    }
    void finish() {
        if (m_texture) SDL_DestroyTexture(m_texture);
        if (m_renderer) SDL_DestroyRenderer(m_renderer);
        if (m_window) SDL_DestroyWindow(m_window);
        if (m_video) SDL_Quit();
    }

private:
    void frame() {
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        for (const Placement& p : *m_placements) {
            SDL_Rect src{(p.cell % 4) * kCell, (p.cell / 4) * kCell, kCell, kCell};
            SDL_FRect dst{p.x - kCell / 2.f, (kFrameH - p.y) - kCell / 2.f, float(kCell), float(kCell)};
            SDL_RenderCopyExF(m_renderer, m_texture, &src, &dst, p.angle, nullptr, SDL_FLIP_NONE);
        }
        uint32_t px = 0;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(m_renderer, &one, SDL_PIXELFORMAT_ABGR8888, &px, 4);
        SDL_RenderPresent(m_renderer);
    }

    const std::vector<Placement>* m_placements = nullptr;
    bool m_video = false;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_texture = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    // The engine services for the whole run.
    std::unique_ptr<eng::EngineContext> context = eng::EngineContext::create();
    const int n = argc > 1 ? std::atoi(argv[1]) : 2000;
    const int frames = argc > 2 ? std::atoi(argv[2]) : 200;
    if (n <= 0 || frames <= 0) {
        std::fprintf(stderr, "usage: bench_sprites [N] [FRAMES]\n");
        return 2;
    }
    const std::vector<uint8_t> atlas = makeAtlas();
    const std::vector<Placement> placements = makePlacements(n);
    std::printf("sprites: %d of one %dx%d atlas, frame %dx%d, %d alternating rounds of %d frames each side, %s\n", n,
                kAtlas, kAtlas, kFrameW, kFrameH, kRounds, frames / kRounds, bench::runConditions().c_str());
    // The two sides take turns, A B A B ..., so that the machine's drift
    // (other work starting or stopping) reaches both; the median of the
    // ratios of neighbouring rounds is the figure to compare.
    Ours ours;
    Sdl sdl;
    const bool haveOurs = ours.init(atlas, placements);
    const bool haveSdl = sdl.init(atlas, placements);
    std::vector<double> oursFps, sdlFps, ratios;
    for (int round = 0; round < kRounds; ++round) {
        if (haveOurs) oursFps.push_back(ours.round(frames / kRounds > 0 ? frames / kRounds : 1));
        if (haveSdl) sdlFps.push_back(sdl.round(frames / kRounds > 0 ? frames / kRounds : 1));
        if (haveOurs && haveSdl) ratios.push_back(oursFps.back() / sdlFps.back());
    }
    auto best = [](const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); };
    if (haveOurs) std::printf("ours: %.1f frames/s best round (%u draw calls per frame)\n", best(oursFps), ours.drawCalls());
    if (haveSdl) std::printf("SDL2 opengles2: %.1f frames/s best round\n", best(sdlFps));
    if (!ratios.empty()) {
        std::sort(ratios.begin(), ratios.end());
        std::printf("ratio ours/SDL2: %.2f (median of %zu paired rounds; best rounds %.2f)\n", ratios[ratios.size() / 2],
                    ratios.size(), best(oursFps) / best(sdlFps));
    }
    if (haveOurs) ours.finish();
    sdl.finish();
    return 0;
}
