// The headless host's command line and its frame loop on the host contract.
#include "engine/hosts/headless/HeadlessHost.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/app/EngineContext.h"
#include "engine/app/Director.h"
#include "engine/fonts/freetype/FreeTypeFontBackend.h"
#include "engine/core/Log.h"
#include "engine/hosts/headless/HeadlessGLView.h"
#include "engine/hosts/headless/HostScript.h"
#include "engine/hosts/headless/HostTimeline.h"
#include "engine/hosts/headless/detail/TreeDump.h"
#include "engine/platform/Application.h"
#include "engine/app/HostContract.h"
#include "engine/renderer/Image.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDataDirectory.h"

namespace eng {
namespace headless {

namespace {

// Turns a command line into a run: parseOptions() fills this struct, runHost() builds the engine,
// view and host contract from it, and a HostTimeline then calls runStep() for the queued steps
// around the frames it draws. Some defaults mean "not given": frames is -1 because 0 is a valid
// count, canvasBackupFrames is 0 because its option demands at least 1, and an empty path makes
// runHost() choose one or leave the search paths alone. Steps from --shot, --dump and --script
// collect in one list in command-line order and need sortSteps() before use.
struct Options {
    int width = 640, height = 960;
    SafeAreaInsets safeArea;
    std::vector<std::string> languages{"en"};
    std::string content;
    std::string writable;
    std::string pictures;
    int frames = -1;
    bool stats = false;
    bool loseContextOnBackground = false;
    bool control = false;
    int canvasBackupFrames = 0;
    std::vector<HostStep> steps;
};

// Goes to standard error because standard output carries the event lines that a driver reads.
void usage() {
    std::fprintf(stderr,
                 "options: --size WxH  --content DIR  --frames N  --shot FRAME:PATH  --dump FRAME:PATH\n"
                 "         --script FILE  --writable DIR  --pictures DIR (default: WRITABLE/Pictures)\n"
                 "         --stats (frame statistics in a corner)\n"
                 "         --safe-area L,T,R,B (insets in pixels kept clear of buttons: a cutout, bars)\n"
                 "         --lang TAG[,TAG...] (the device's languages, best first; default en)\n"
                 "         --lose-context-on-background  --canvas-backup FRAMES\n"
                 "         --control (script lines and 'sync FRAME' read from standard input)\n");
}

// The trailing %c is a tripwire: "640x960" fills three fields and passes, while "640x960p" fills
// four and "640x" two, so both are refused. w and h may be overwritten even when the result is
// false; a caller must not go on with them.
bool parseSize(const char* s, int& w, int& h) {
    char x = 0;
    char extra = 0;
    return std::sscanf(s, "%d%c%d%c", &w, &x, &h, &extra) == 3 && (x == 'x' || x == 'X') && w > 0 && h > 0;
}

// Stops at the first bad option with its own message and leaves o partly filled; runHost() then
// prints the usage and exits. A repeated option replaces its earlier value, while --shot, --dump
// and --script add to the steps.
bool parseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Captures i by reference and moves it onto the value, so that the loop's own ++i goes on
        // to the next option. The next argument is taken whatever it looks like, even if it starts
        // with "--".
        auto value = [&](const char*& out) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", a.c_str());
                return false;
            }
            out = argv[++i];
            return true;
        };
        const char* v = nullptr;
        if (a == "--headless") {
            continue;  // chosen by the program's entry point
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--control") {
            o.control = true;
        } else if (a == "--lose-context-on-background") {
            o.loseContextOnBackground = true;
        } else if (a == "--canvas-backup") {
            if (!value(v) || std::sscanf(v, "%d", &o.canvasBackupFrames) != 1 || o.canvasBackupFrames < 1) {
                std::fprintf(stderr, "--canvas-backup wants a frame count\n");
                return false;
            }
        } else if (a == "--size") {
            if (!value(v) || !parseSize(v, o.width, o.height)) {
                std::fprintf(stderr, "--size wants WxH\n");
                return false;
            }
        } else if (a == "--safe-area") {
            SafeAreaInsets& in = o.safeArea;
            char extra = 0;
            // The extra %c refuses a fifth field: "0,100,0,48" converts four values,
            // "0,100,0,48,5" also converts a comma and gives five.
            if (!value(v) ||
                std::sscanf(v, "%f,%f,%f,%f%c", &in.left, &in.top, &in.right, &in.bottom, &extra) != 4 ||
                in.left < 0.f || in.top < 0.f || in.right < 0.f || in.bottom < 0.f) {
                std::fprintf(stderr, "--safe-area wants L,T,R,B in pixels, none negative\n");
                return false;
            }
        } else if (a == "--lang") {
            if (!value(v)) return false;
            // The given list replaces the default "en" instead of following it.
            o.languages.clear();
            const std::string list = v;
            // Empty entries are skipped: in "en,,pt-BR" p goes 0, 3, 4, and at 3 q equals p. The
            // last q is list.size(), so p = q + 1 then lies past the end and stops the loop.
            for (size_t p = 0; p <= list.size();) {
                size_t q = list.find(',', p);
                if (q == std::string::npos) q = list.size();
                if (q > p) o.languages.push_back(list.substr(p, q - p));
                p = q + 1;
            }
            if (o.languages.empty()) {
                std::fprintf(stderr, "--lang wants a language tag such as en, pt-BR or ar\n");
                return false;
            }
        } else if (a == "--content") {
            if (!value(v)) return false;
            o.content = v;
        } else if (a == "--writable") {
            if (!value(v)) return false;
            o.writable = v;
        } else if (a == "--pictures") {
            if (!value(v)) return false;
            o.pictures = v;
        } else if (a == "--frames") {
            if (!value(v) || std::sscanf(v, "%d", &o.frames) != 1 || o.frames < 0) {
                std::fprintf(stderr, "--frames wants a count\n");
                return false;
            }
        } else if (a == "--shot" || a == "--dump") {
            HostStep s;
            if (!value(v) || !parseFramePath(v, s.frame, s.path)) {
                std::fprintf(stderr, "%s wants FRAME:PATH\n", a.c_str());
                return false;
            }
            s.kind = a == "--shot" ? HostStep::Kind::Shot : HostStep::Kind::Dump;
            o.steps.push_back(s);
        } else if (a == "--script") {
            if (!value(v)) return false;
            FILE* f = std::fopen(v, "rb");
            if (!f) {
                std::fprintf(stderr, "cannot read script %s\n", v);
                return false;
            }
            std::string text;
            char buf[4096];
            size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
            std::fclose(f);
            std::string error;
            // parseScript() appends, so several scripts and the shots named before them share one
            // list.
            if (!parseScript(text, o.steps, error)) {
                std::fprintf(stderr, "%s: %s\n", v, error.c_str());
                return false;
            }
        } else {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            return false;
        }
    }
    return true;
}

// A real loss on Mesa: the view swaps in a new context; the engine
// rebuilds its objects when the host reports the new surface.
bool loseContext(HeadlessGLView* view) {
    // Callers use the result to decide whether a rebuild is due: after a failed swap no new
    // surface may be reported.
    if (!view->loseContext()) {
        log("headless: the GL context could not be replaced");
        return false;
    }
    emitEvent("context-lost", "");
    return true;
}

// Set while the app is in the background with its context already lost:
// the new surface is reported when it returns, as on a phone.
bool s_surfacePending = false;

// The same call launches the application in runHost(); here it reaches one that is already
// running. The size comes from the view, not from Options, which keep the launch size even after a
// resize step.
void reportNewSurface(HeadlessGLView* view, HostContract& host) {
    host.surfaceCreated(view, int(view->getFrameSize().width), int(view->getFrameSize().height));
}

void runStep(const HostStep& s, HeadlessGLView* view, HostContract& host, const Options& o) {
    switch (s.kind) {
        case HostStep::Kind::TouchDown: host.touch(TouchPhase::Began, s.finger, s.x, s.y); break;
        case HostStep::Kind::TouchMove: host.touch(TouchPhase::Moved, s.finger, s.x, s.y); break;
        case HostStep::Kind::TouchUp: host.touch(TouchPhase::Ended, s.finger, s.x, s.y); break;
        case HostStep::Kind::CancelTouches: host.cancelAllTouches(); break;
        // The cast lets a script give a key by its numeric code as well as by name.
        case HostStep::Kind::Key: host.key(KeyCode(s.key)); break;
        case HostStep::Kind::Background:
            // A second background step is ignored, so the context is not lost twice and
            // s_surfacePending keeps the first result.
            if (host.isPaused()) break;
            // pause() saves the canvases while the old context is current.
            host.pause();
            if (o.loseContextOnBackground) s_surfacePending = loseContext(view);
            break;
        case HostStep::Kind::Foreground:
            if (!host.isPaused()) break;
            // The surface has to be reported before resume(): the engine's objects must exist in
            // the new context before the application goes on using them.
            if (s_surfacePending) reportNewSurface(view, host);
            s_surfacePending = false;
            host.resume();
            break;
        case HostStep::Kind::LoseContext:
            // While a background loss is waiting, the report is left to the foreground step. With
            // --lose-context-on-background, the steps background, lose-context, foreground swap
            // the context twice but rebuild once, in the last context.
            if (loseContext(view) && !s_surfacePending) reportNewSurface(view, host);
            break;
        case HostStep::Kind::Resize:
            host.surfaceChanged(s.width, s.height);
            emitEvent("resized", std::to_string(s.width) + "x" + std::to_string(s.height));
            break;
        case HostStep::Kind::SafeArea: host.safeAreaChanged(s.left, s.top, s.right, s.bottom); break;
        case HostStep::Kind::Shot: {
            Image* image = view->newFrameImage();
            // A failed shot is logged and the run goes on with its exit code unchanged; a driver
            // can tell by the absent "shot" event.
            if (image && image->saveToFile(s.path)) emitEvent("shot", s.path);
            else log("headless: screenshot %s failed", s.path.c_str());
            ENG_SAFE_RELEASE(image);
            break;
        }
        case HostStep::Kind::Dump:
            if (writeTreeDump(Director::getInstance()->getRunningScene(), s.path)) emitEvent("dump", s.path);
            break;
    }
}

}  // namespace

int runHost(int argc, char** argv, Application& app) {
    Options o;
    if (!parseOptions(argc, argv, o)) {
        usage();
        return 2;
    }
    // Has to come before back() is read below, since the sort is what puts the highest frame last.
    sortSteps(o.steps);
    int frames = o.frames;
    // A lone "at 120 tap 320 480" ends with a release on frame 121, so frames becomes 121. With
    // --control this value is not used; the run's end is worked out after the input.
    if (frames < 0) {
        frames = 600;
        if (!o.steps.empty()) frames = o.steps.back().frame;
    }

    // The engine lives as long as the run; it ends before the view, whose GL
    // context its textures and programs belong to. Content from plain files
    // under --content; settings under --writable, else the user's data
    // directory. Silent (the event lines say what would be heard); FreeType
    // glyphs, the same as on every other host.
    EngineDesc desc;
    desc.makeAssetSource = [] { return makeDirectoryAssetSource(); };
    if (!o.content.empty()) desc.searchPaths = {o.content};
    desc.writablePath = o.writable.empty() ? userDataDirectory("BeautySalon") : o.writable;
    // The slash is needed by the plain joining below: "/tmp/run" becomes "/tmp/run/" and photos go
    // to "/tmp/run/Pictures". The empty test comes first because back() on an empty string is
    // undefined.
    if (!desc.writablePath.empty() && desc.writablePath.back() != '/') desc.writablePath += '/';
    // Photos of a headless run stay with its other files, never in the
    // user's own pictures folder, unless a folder is given.
    desc.picturesPath = o.pictures.empty() ? desc.writablePath + "Pictures" : o.pictures;
    desc.makeFontBackend = [] { return makeFreeTypeFontBackend(); };
    std::unique_ptr<EngineContext> context = EngineContext::create(desc);
    if (!context) return 1;
    context->registerApplication(app);

    setEventSink([](const std::string& kind, const std::string& detail) {
        if (detail.empty()) std::fprintf(stdout, "event %s\n", kind.c_str());
        else std::fprintf(stdout, "event %s %s\n", kind.c_str(), detail.c_str());
        // Standard output to a pipe is buffered in blocks; without the flush a driver waiting for
        // "event synced N" could wait forever.
        std::fflush(stdout);
    });

    HeadlessGLView* view = HeadlessGLView::create("headless", o.width, o.height);
    if (!view) {
        std::fprintf(stderr, "headless: cannot start EGL/GLES 2 without a display\n");
        return 1;
    }
    // This reference holds the view past the engine's end; the release() at the bottom gives it
    // back.
    view->retain();
    int rc = 0;
    {
        // The inner scope ends the timeline, whose callbacks refer to host and view, and then the
        // host contract, before the engine is reset below.
        HostContract host(app);
        // Known before the launch, as a phone knows its cutout.
        const SafeAreaInsets& in = o.safeArea;
        host.safeAreaChanged(in.left, in.top, in.right, in.bottom);
        // And its languages: the same run in every setting of the machine.
        host.languagesChanged(o.languages);
        // A failure sets rc and falls through instead of returning, so that the engine and the
        // view are still taken down in order.
        if (!host.surfaceCreated(view, o.width, o.height)) {
            std::fprintf(stderr, "headless: the application did not start\n");
            rc = 1;
        } else {
            // After the launch, which may set the switch its own way.
            if (o.stats) Director::getInstance()->setDisplayStats(true);
            if (o.canvasBackupFrames > 0) Director::getInstance()->setCanvasCopyMaxAge(o.canvasBackupFrames);
            // A fixed step instead of measured time: 60 frames are one second to the application
            // however fast the machine draws them.
            const double dt = 1.0 / 60.0;
            // The timeline gets three callbacks: carry out a step, draw a frame, and ask whether
            // the application has ended.
            HostTimeline timeline({[&](const HostStep& s) { runStep(s, view, host, o); }, [&] { host.frame(dt); },
                                   [&] { return host.isEnded(); }});
            std::string error;
            timeline.add(o.steps, error);  // nothing has run yet, so none is late
            if (o.control) {
                // Lines until the end of input or of the application; then
                // on to --frames, or to the last step still queued.
                char buf[4096];
                std::string line;
                // The end is tested first, so the host does not block on input once the
                // application has ended.
                while (!timeline.isEnded() && std::fgets(buf, sizeof buf, stdin)) {
                    line += buf;
                    // fgets() hands over at most 4095 characters here, so a line of 5000 arrives
                    // as 4095 and 905 and is joined. The end-of-input test lets a last line
                    // without a newline through.
                    if (line.back() != '\n' && !std::feof(stdin)) continue;  // a longer line
                    // A refused line becomes an event and reading goes on, so one bad command does
                    // not end the run.
                    if (!timeline.command(line, error)) emitEvent("control-error", error);
                    line.clear();
                }
                // Lines read from input may have queued steps later than those of the command
                // line, so the timeline is asked for the last one instead of using frames.
                timeline.runTo(o.frames >= 0 ? o.frames : timeline.lastStepFrame());
            } else {
                timeline.runTo(frames);
            }
        }
    }
    std::fflush(stdout);
    context.reset();
    view->end();
    view->release();
    return rc;
}

}  // namespace headless
}  // namespace eng
