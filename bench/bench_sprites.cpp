// Sprite throughput: the same N sprites of one texture atlas in a 640x960
// frame, drawn through our renderer (headless EGL) and through SDL2's own 2D
// renderer with its GLES 2 backend, in one run. Prints frames per second of
// each and their ratio. Figures only; nothing here fails on timing.
//
//   bench_sprites [N] [FRAMES]      (defaults 2000 and 200)
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "core/Director.h"
#include "hosts/headless/HeadlessGLView.h"
#include "renderer/GL.h"
#include "renderer/Image.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

namespace {

constexpr int kFrameW = 640, kFrameH = 960;
constexpr int kAtlas = 256, kCell = 64;  // 4x4 cells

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

// Frames per second of the best of three runs of frames/3 frames: the
// machine may be busy with other work.
template <typename F>
double bestOfThree(int frames, F&& frame) {
    const int n = frames / 3 > 0 ? frames / 3 : 1;
    double best = 0;
    for (int round = 0; round < 3; ++round) {
        auto t0 = std::chrono::steady_clock::now();
        for (int f = 0; f < n; ++f) frame();
        best = std::max(best, n / seconds(std::chrono::steady_clock::now() - t0));
    }
    return best;
}

// Our renderer: a scene of N sprites stepped through the director.
double runOurs(const std::vector<uint8_t>& atlas, const std::vector<Placement>& placements, int frames,
               unsigned& drawCalls) {
    using namespace eng;
    auto* view = headless::HeadlessGLView::create("bench", kFrameW, kFrameH);
    if (!view) {
        std::printf("ours: headless EGL did not start\n");
        return 0;
    }
    Director* director = Director::getInstance();
    director->setOpenGLView(view);
    Image* image = new Image();
    image->initWithRawData(atlas.data(), kAtlas, kAtlas);
    Texture2D* texture = new Texture2D();
    texture->initWithImage(image);
    image->release();

    Scene* scene = Scene::create();
    for (const Placement& p : placements) {
        Sprite* s = Sprite::createWithTexture(
            texture, Rect(float((p.cell % 4) * kCell), float((p.cell / 4) * kCell), kCell, kCell));
        s->setPosition(p.x, p.y);
        s->setRotation(p.angle);
        scene->addChild(s);
    }
    director->runWithScene(scene);
    director->stepFrames(10, 1.f / 60.f);  // warm up (shader compile, first uploads)
    uint8_t px[4];
    const double fps = bestOfThree(frames, [&]() {
        director->drawFrame(1.f / 60.f);
        // Wait for the frame, as presenting a real window would.
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    });
    drawCalls = director->getRenderer()->getDrawCallsLastFrame();
    director->reset();
    texture->release();
    return fps;
}

// SDL2's renderer on its GLES 2 backend.
double runSdl(const std::vector<uint8_t>& atlas, const std::vector<Placement>& placements, int frames) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    const char* display = std::getenv("DISPLAY");
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if ((!display || !*display) && !chosen) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::printf("SDL2: skipped, video did not start: %s\n", SDL_GetError());
        return 0;
    }
    std::printf("SDL2: video driver %s\n", SDL_GetCurrentVideoDriver());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, kFrameW, kFrameH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
        std::printf("SDL2: skipped, no window: %s\n", SDL_GetError());
        SDL_Quit();
        return 0;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name) != "opengles2") {
        std::printf("SDL2: skipped, the opengles2 renderer is not available here: %s\n",
                    renderer ? info.name : SDL_GetError());
        if (renderer) SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 0;
    }
    // Same filtering as our sprites (linear); SDL's default would be nearest.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kAtlas, kAtlas);
    SDL_UpdateTexture(tex, nullptr, atlas.data(), kAtlas * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    uint32_t px = 0;
    SDL_Rect one{0, 0, 1, 1};
    auto frame = [&]() {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const Placement& p : placements) {
            SDL_Rect src{(p.cell % 4) * kCell, (p.cell / 4) * kCell, kCell, kCell};
            SDL_FRect dst{p.x - kCell / 2.f, (kFrameH - p.y) - kCell / 2.f, float(kCell), float(kCell)};
            SDL_RenderCopyExF(renderer, tex, &src, &dst, p.angle, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ABGR8888, &px, 4);
        SDL_RenderPresent(renderer);
    };
    for (int i = 0; i < 10; ++i) frame();
    const double fps = bestOfThree(frames, frame);
    SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return fps;
}

}  // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 2000;
    const int frames = argc > 2 ? std::atoi(argv[2]) : 200;
    if (n <= 0 || frames <= 0) {
        std::fprintf(stderr, "usage: bench_sprites [N] [FRAMES]\n");
        return 2;
    }
    const std::vector<uint8_t> atlas = makeAtlas();
    const std::vector<Placement> placements = makePlacements(n);
    std::printf("sprites: %d of one %dx%d atlas, frame %dx%d, best of 3 runs of %d frames\n", n, kAtlas, kAtlas, kFrameW,
                kFrameH, frames / 3);
    unsigned drawCalls = 0;
    const double ours = runOurs(atlas, placements, frames, drawCalls);
    if (ours > 0) std::printf("ours: %.1f frames/s (%u draw calls per frame)\n", ours, drawCalls);
    const double sdl = runSdl(atlas, placements, frames);
    if (sdl > 0) std::printf("SDL2 opengles2: %.1f frames/s\n", sdl);
    if (ours > 0 && sdl > 0) std::printf("ratio ours/SDL2: %.2f\n", ours / sdl);
    return 0;
}
