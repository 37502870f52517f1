// The desktop host's command line and real-time frame loop.
#include "hosts/desktop/DesktopHost.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <map>
#include <string>

#include "core/Director.h"
#include "core/Log.h"
#include "hosts/desktop/DesktopGLView.h"
#include "platform/Application.h"
#include "storage/FileUtils.h"

namespace eng {
namespace desktop {

namespace {

struct Options {
    int width = 480, height = 720;
    std::string content, writable;
    long frames = -1;
    bool stats = false;
    std::map<long, std::string> shots;
};

bool parseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* v = (i + 1 < argc) ? argv[i + 1] : nullptr;
        auto need = [&]() {
            if (!v) std::fprintf(stderr, "%s needs a value\n", a.c_str());
            else ++i;
            return v != nullptr;
        };
        if (a == "--stats") {
            o.stats = true;
        } else if (a == "--device") {
            if (!need()) return false;
            const std::string d = v;
            // Shapes that fit a laptop screen: 2:3 phone, 9:19.5 phone, 3:4 tablet.
            if (d == "phone") { o.width = 480; o.height = 720; }
            else if (d == "tall") { o.width = 360; o.height = 780; }
            else if (d == "tablet") { o.width = 576; o.height = 768; }
            else { std::fprintf(stderr, "--device is phone, tall or tablet\n"); return false; }
        } else if (a == "--size") {
            char x = 0, extra = 0;
            if (!need() || std::sscanf(v, "%d%c%d%c", &o.width, &x, &o.height, &extra) != 3 || x != 'x' ||
                o.width <= 0 || o.height <= 0) {
                std::fprintf(stderr, "--size wants WxH\n");
                return false;
            }
        } else if (a == "--content") {
            if (!need()) return false;
            o.content = v;
        } else if (a == "--writable") {
            if (!need()) return false;
            o.writable = v;
        } else if (a == "--frames") {
            if (!need() || std::sscanf(v, "%ld", &o.frames) != 1 || o.frames < 0) return false;
        } else if (a == "--shot") {
            if (!need()) return false;
            const std::string s = v;
            const size_t colon = s.find(':');
            long frame = -1;
            if (colon == std::string::npos || std::sscanf(s.substr(0, colon).c_str(), "%ld", &frame) != 1 ||
                frame < 1 || colon + 1 >= s.size()) {
                std::fprintf(stderr, "--shot wants FRAME:PATH (FRAME >= 1)\n");
                return false;
            }
            o.shots[frame] = s.substr(colon + 1);
        } else {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int runHost(int argc, char** argv, Application& app) {
    Options o;
    if (!parseOptions(argc, argv, o)) return 2;

    FileUtils* files = FileUtils::getInstance();
    if (!o.content.empty()) files->setSearchPaths({o.content});
    if (!o.writable.empty()) {
        files->createDirectory(o.writable);
        files->setWritablePath(o.writable);
    }

    DesktopGLView* view = DesktopGLView::create("Beauty Salon", o.width, o.height);
    if (!view) {
        std::fprintf(stderr, "desktop: no window (is a display available? try --headless)\n");
        SDL_Quit();
        return 1;
    }
    view->retain();
    view->setBackgroundCallback([&app](bool background) {
        if (background) app.enterBackground();
        else app.enterForeground();
    });
    setGLViewFactory([view](const char* name) -> GLView* {
        if (name) view->setViewName(name);
        return view;
    });
    Director* director = Director::getInstance();
    director->setOpenGLView(view);

    int rc = 0;
    if (!app.launch()) {
        std::fprintf(stderr, "desktop: the application did not start\n");
        rc = 1;
    } else {
        // After the launch, which may set the switch its own way (F3 flips it).
        if (o.stats) director->setDisplayStats(true);
        const Uint64 freq = SDL_GetPerformanceFrequency();
        Uint64 last = SDL_GetPerformanceCounter();
        double next = double(last) / double(freq);
        for (long frame = 1; !director->isEnded() && !view->windowShouldClose(); ++frame) {
            if (o.frames >= 0 && frame > o.frames) break;
            view->pollEvents();
            if (view->windowShouldClose()) break;
            const Uint64 now = SDL_GetPerformanceCounter();
            float dt = float(double(now - last) / double(freq));
            last = now;
            // A long stall (a dragged window, a debugger) must not make
            // actions jump.
            if (dt > 0.1f) dt = 0.1f;
            auto shot = o.shots.find(frame);
            if (shot != o.shots.end()) view->requestCapture(shot->second);
            director->drawFrame(dt);
            // Sleep until the next frame is due at the director's interval.
            next += director->getAnimationInterval();
            const double t = double(SDL_GetPerformanceCounter()) / double(freq);
            if (next > t) SDL_Delay(Uint32((next - t) * 1000.0));
            else if (t - next > 0.25) next = t;  // fell far behind: do not try to catch up
        }
    }
    setGLViewFactory(nullptr);
    Director::getInstance()->reset();
    view->end();
    view->release();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return rc;
}

}  // namespace desktop
}  // namespace eng
