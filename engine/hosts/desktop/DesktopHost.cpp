// The desktop host's command line, on the host contract's real-time loop.
#include "engine/hosts/desktop/DesktopHost.h"

#include <cstdlib>
#include <SDL2/SDL.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "engine/app/EngineContext.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/sdl/SdlMixerAudioBackend.h"
#include "engine/app/Director.h"
#include "engine/fonts/freetype/FreeTypeFontBackend.h"
#include "engine/core/Log.h"
#include "engine/hosts/desktop/DesktopGLView.h"
#include "engine/platform/LanguageTags.h"
#include "engine/platform/Application.h"
#include "engine/app/HostContract.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDataDirectory.h"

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
    // The engine lives as long as the window; it ends first, while the GL
    // context its textures and programs belong to is still current, and
    // closes the audio device with it.
    // Content from plain files under --content; settings under --writable,
    // else the user's data directory. Sound through SDL2_mixer (silent when
    // no device opens), glyphs through FreeType like every other host.
    EngineDesc desc;
    desc.makeAssetSource = [] { return makeDirectoryAssetSource(); };
    if (!o.content.empty()) desc.searchPaths = {o.content};
    desc.writablePath = o.writable.empty() ? userDataDirectory("BeautySalon") : o.writable;
    desc.makeAudioBackend = []() -> std::unique_ptr<AudioBackend> {
        std::string why;
        std::unique_ptr<AudioBackend> audio = SdlMixerAudioBackend::create(&why);
        if (!audio) log("desktop: %s; running silent", why.c_str());
        return audio;
    };
    desc.makeFontBackend = [] { return makeFreeTypeFontBackend(); };
    std::unique_ptr<EngineContext> context = EngineContext::create(desc);
    if (!context) return 1;
    context->registerApplication(app);

    DesktopGLView* view = DesktopGLView::create("Beauty Salon", o.width, o.height);
    if (!view) {
        std::fprintf(stderr, "desktop: no window (is a display available? try --headless)\n");
        SDL_Quit();
        return 1;
    }
    view->retain();
    int rc = 0;
    {
        HostContract host(app);
        host.languagesChanged(languagesFromEnvironment(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                                                       std::getenv("LC_MESSAGES"), std::getenv("LANG")));
        const Size frame = view->getFrameSize();
        if (!host.surfaceCreated(view, int(frame.width), int(frame.height))) {
            std::fprintf(stderr, "desktop: the application did not start\n");
            rc = 1;
        } else {
            // After the launch, which may set the switch its own way (F3 flips it).
            if (o.stats) Director::getInstance()->setDisplayStats(true);
            rc = runLoop(
                host,
                [&](long frameNumber) {
                    if (o.frames >= 0 && frameNumber > o.frames) return false;
                    view->pollEvents(host);
                    auto shot = o.shots.find(frameNumber);
                    if (shot != o.shots.end()) {
                        view->requestCapture(shot->second);
                        host.requestFrame();  // the capture is taken from a drawn frame
                    }
                    return true;
                },
                // Between frames that would change nothing, sleep until the
                // window has an event (left in the queue for the poll) or the
                // next capped frame or timer is due; the wait is rounded up
                // to whole milliseconds so that the time is reached. A run
                // limited to N ticks keeps ticking at the frame rate so that
                // it ends, events or not.
                [&](double seconds) {
                    const double interval = Director::getInstance()->getAnimationInterval();
                    if (o.frames >= 0 && (seconds < 0 || seconds > interval)) seconds = interval;
                    if (seconds < 0) SDL_WaitEvent(nullptr);
                    else SDL_WaitEventTimeout(nullptr, int(std::ceil(seconds * 1000.0)));
                });
        }
    }
    context.reset();
    view->end();
    view->release();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return rc;
}

}  // namespace desktop
}  // namespace eng
