// The browser host: page events to the host contract, the animation-frame
// loop, and the settings and pictures folders kept in IndexedDB.
#include "engine/hosts/web/WebHost.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/app/EngineContext.h"
#include "engine/app/HostContract.h"
#include "engine/core/Log.h"
#include "engine/fonts/freetype/FreeTypeFontBackend.h"
#include "engine/audio/web/WebAudioBackend.h"
#include "engine/hosts/web/detail/WebGLView.h"
#include "engine/hosts/web/detail/WebPictureWorkers.h"
#include "engine/platform/Application.h"
#include "engine/renderer/PictureDecoder.h"
#include "engine/renderer/TextureCache.h"
#include "engine/storage/AssetSource.h"
#include "engine/storage/FileUtils.h"

namespace eng {
namespace web {

namespace {

const char* const kCanvas = "#canvas";
const char* const kContentDir = "/content/";
const char* const kWritableDir = "/save/";
// Where the game keeps its photos, so that they are still there next time.
const char* const kPicturesDir = "/photos";
// The mouse is one more finger, under an id no touch screen hands out.
const int kMouseId = 1 << 20;
const double kFrameMs = 1000.0 / 60.0;
// Animation frames arrive a little early or late; one this close to the
// beat still counts as on it.
const double kFrameSlackMs = 2.0;
// How long frames wait for the picture workers before going on and
// decoding what is left themselves (workers that never answer).
const double kPictureWaitMs = 8000.0;
// The share of a waiting frame that goes to uploading decoded pictures.
const double kUploadBudgetMs = 6.0;

struct HostState {
    std::unique_ptr<EngineContext> context;
    Application* app = nullptr;
    HostContract* contract = nullptr;
    WebGLView* view = nullptr;
    bool fixedStep = false;
    bool mouseDown = false;
    bool ended = false;
    double lastTime = -1;
    int frames = 0;
    double nextDue = 0;
    bool safeAreaReported = false;
    float safeArea[4] = {0, 0, 0, 0};
    WebPictureWorkers pictureWorkers;
    std::shared_ptr<PictureDecoder> pictureDecoder;
    double pictureWaitStart = -1;
};
HostState s_host;

EM_JS(int, pageWantsFixedStep, (), { return Module.salonFixed ? 1 : 0; });
// The frame after which stepping stops, or -1.
EM_JS(int, pageHoldAt, (), {
    var h = Module.salonHoldAt;
    return (typeof h === 'number' && h >= 0) ? (h | 0) : -1;
});
// The frame count, and how long the engine's part of the last frame took
// (benchmarks read it; the browser's own compositing is not in it).
EM_JS(void, publishFrame, (int frames, double ms), {
    Module.salonFrames = frames;
    Module.salonFrameMs = ms;
    if (typeof Module.salonOnFrame === 'function') Module.salonOnFrame(frames);
});
// The page's message for a start that cannot go on (a cause of its own:
// "webgl", "program"), with its retry button.
EM_JS(void, publishFailure, (const char* cause), {
    if (typeof Module.salonFailed === 'function') Module.salonFailed(UTF8ToString(cause));
});
EM_JS(void, publishEnded, (), {
    if (typeof Module.salonOnEnded === 'function') Module.salonOnEnded();
});

// The settings and pictures folders: IndexedDB behind emscripten's file
// system, read once before the launch, then written back after each
// settings write and each photo saved or removed (one write-back covers
// both). Writes that arrive while one is under way are folded into one more.
EM_JS(void, mountSettings, (const char* dir, const char* pictures), {
    [UTF8ToString(dir), UTF8ToString(pictures)].forEach(function(path) {
        if (path.length > 1 && path.charAt(path.length - 1) === "/") path = path.substring(0, path.length - 1);
        try { FS.mkdir(path); } catch (e) {}
        FS.mount(IDBFS, {}, path);
    });
    var state = { busy: false, again: false };
    Module.salonSyncSettings = function() {
        if (state.busy) { state.again = true; return; }
        state.busy = true;
        FS.syncfs(false, function(err) {
            state.busy = false;
            if (err) console.log('web: settings not stored: ' + err);
            if (typeof Module.salonOnSettingsStored === 'function') Module.salonOnSettingsStored(!err);
            if (state.again) { state.again = false; Module.salonSyncSettings(); }
        });
    };
    FS.syncfs(true, function(err) {
        if (err) console.log('web: stored settings not read: ' + err);
        Module._salon_web_start();
    });
});
EM_JS(void, syncSettings, (), { if (Module.salonSyncSettings) Module.salonSyncSettings(); });

// The browser's back gesture: a history entry of our own, whose pop is one
// back-key press. Browsers skip entries a page pushed without a user
// gesture when going back, so the entry is pushed from within one (a tap,
// a click, a key), and after each pop again at the next gesture.
EM_JS(void, trapBackGesture, (), {
    if (!window.history || !history.pushState) return;
    var armed = false;
    var arm = function() {
        if (armed) return;
        armed = true;
        history.pushState({ salon: 1 }, "");
    };
    ['pointerdown', 'touchend', 'mousedown', 'keydown'].forEach(function(t) { window.addEventListener(t, arm, true); });
    window.addEventListener('popstate', function() {
        if (!armed) return;
        armed = false;
        Module._salon_web_back();
    });
});

// One safe-area inset of the page in CSS pixels (0 left, 1 top, 2 right,
// 3 bottom): env(safe-area-inset-*), as the page's #insets box reads it.
EM_JS(double, pageSafeAreaInset, (int side), {
    var box = document.getElementById('insets');
    if (!box) return 0;
    var style = getComputedStyle(box);
    var v = parseFloat([style.left, style.top, style.right, style.bottom][side]);
    return isFinite(v) && v > 0 ? v : 0;
});

// The page's languages, best first, comma-separated into out (size bytes):
// navigator.languages, or the page address's lang=TAG[,TAG] when it names
// one (the browser tests pick a language that way).
EM_JS(void, pageLanguages, (char* out, int size), {
    var list = [];
    try {
        var asked = new URLSearchParams(location.search).get('lang');
        if (asked) list = asked.split(',');
    } catch (e) {}
    if (!list.length) list = navigator.languages && navigator.languages.length ? navigator.languages
                                                                             : [navigator.language || ''];
    stringToUTF8(list.join(','), out, size);
});

// A restored WebGL context knows none of the extensions the old one had
// enabled; emscripten enables them once per context, so that is redone.
EM_JS(void, reenableExtensions, (), {
    var c = GL.currentContext;
    if (c && GL.initExtensions) { c.initExtensionsDone = false; GL.initExtensions(c); }
});

// Device pixels per CSS pixel of the canvas (its backing store over its box).
void cssToFrame(double& sx, double& sy) {
    double cssW = 1, cssH = 1;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    int w = 1, h = 1;
    emscripten_get_canvas_element_size(kCanvas, &w, &h);
    sx = cssW > 0 ? w / cssW : 1;
    sy = cssH > 0 ? h / cssH : 1;
}

bool ready() { return s_host.contract && s_host.contract->isLaunched() && !s_host.ended; }

// Whether a frame is due at now (ms): screens faster than 60 Hz (120 Hz
// phones) get 60 frames a second, on the animation frames nearest the
// 60 Hz beat; at 60 Hz or slower every animation frame is one.
bool frameDue(double now) {
    if (s_host.nextDue > 0 && now < s_host.nextDue - kFrameSlackMs) return false;
    const bool onBeat = s_host.nextDue > 0 && now - s_host.nextDue < kFrameMs;
    s_host.nextDue = onBeat ? s_host.nextDue + kFrameMs : now + kFrameMs;
    return true;
}

// After the first frame, while the pictures a scene asked for are with the
// workers or decoded but not yet uploaded, frames wait: the page keeps
// showing the last one, the game's clock stays, and each waiting frame
// uploads a share of what has arrived. The frame that then shows the scene
// neither decodes nor uploads much, so no frame holds the page for long.
bool waitForPictures(double now) {
    if (s_host.frames == 0 || !s_host.pictureDecoder) return false;
    TextureCache* cache = TextureCache::getInstance();
    const bool posted = s_host.pictureDecoder->getPostedCount() > 0;
    const bool uploaded = cache && cache->uploadDecodedPictures(kUploadBudgetMs) > 0;
    if (!posted && !uploaded) {
        s_host.pictureWaitStart = -1;
        return false;
    }
    if (s_host.pictureWaitStart < 0) s_host.pictureWaitStart = now;
    if (now - s_host.pictureWaitStart < kPictureWaitMs) return true;
    log("web: the picture workers took over %.0f ms; the frame decodes the rest", kPictureWaitMs);
    s_host.pictureWaitStart = -1;
    return false;
}

EM_BOOL onAnimationFrame(double now, void*) {
    if (s_host.ended) return EM_FALSE;
    if (!frameDue(now)) return EM_TRUE;
    const double last = s_host.lastTime;
    s_host.lastTime = now;
    // In the background the frame does nothing but is still counted, as in
    // the headless host (a hidden page gets few animation frames anyway).
    if (!ready() || s_host.view->isLost()) return EM_TRUE;
    const int hold = pageHoldAt();
    if (hold >= 0 && s_host.frames >= hold) return EM_TRUE;
    if (waitForPictures(now)) return EM_TRUE;
    double dt = 1.0 / 60.0;
    if (!s_host.fixedStep && last >= 0) {
        dt = (now - last) / 1000.0;
        // A stall (a hidden tab, a debugger) counts as one frame, so the
        // game does not jump ahead.
        if (dt <= 0 || dt > 0.25) dt = Director::getInstance()->getAnimationInterval();
    }
    const double start = emscripten_get_now();
    const bool alive = s_host.contract->frame(dt);
    publishFrame(++s_host.frames, emscripten_get_now() - start);
    if (!alive) {
        s_host.ended = true;
        emitEvent("end", "");
        publishEnded();
        return EM_FALSE;
    }
    return EM_TRUE;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void*) {
    if (!ready()) return EM_TRUE;
    TouchPhase phase = TouchPhase::Moved;
    switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART: phase = TouchPhase::Began; break;
        case EMSCRIPTEN_EVENT_TOUCHEND: phase = TouchPhase::Ended; break;
        case EMSCRIPTEN_EVENT_TOUCHCANCEL: phase = TouchPhase::Cancelled; break;
        default: break;
    }
    double sx = 1, sy = 1;
    cssToFrame(sx, sy);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        s_host.contract->touch(phase, int(t.identifier), float(t.targetX * sx), float(t.targetY * sy));
    }
    // Taken by the game: no scrolling, zooming or mouse events made up from it.
    return EM_TRUE;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void*) {
    if (!ready()) return EM_TRUE;
    double sx = 1, sy = 1;
    cssToFrame(sx, sy);
    const float x = float(e->targetX * sx), y = float(e->targetY * sy);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && e->button == 0 && !s_host.mouseDown) {
        s_host.mouseDown = true;
        s_host.contract->touch(TouchPhase::Began, kMouseId, x, y);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && s_host.mouseDown) {
        s_host.contract->touch(TouchPhase::Moved, kMouseId, x, y);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && e->button == 0 && s_host.mouseDown) {
        s_host.mouseDown = false;
        s_host.contract->touch(TouchPhase::Ended, kMouseId, x, y);
    }
    return EM_TRUE;
}

EM_BOOL onKey(int, const EmscriptenKeyboardEvent* e, void*) {
    const std::string key = e->key;
    if (key != "Escape" && key != "Backspace") return EM_FALSE;
    // One back action per press; the browser's auto-repeat is not a press.
    if (ready() && !e->repeat) s_host.contract->key(KeyCode::BACK);
    return EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (!ready()) return EM_FALSE;
    // Hidden, the fingers are cancelled and the canvases saved while the
    // context is still there (pause() does both).
    if (e->hidden && !s_host.contract->isPaused()) {
        s_host.mouseDown = false;
        s_host.contract->pause();
    } else if (!e->hidden && s_host.contract->isPaused()) {
        s_host.lastTime = -1;
        s_host.contract->resume();
    }
    return EM_FALSE;
}

// The page's safe-area insets in surface pixels, to the contract when they
// changed (a rotation moves the cutout from the top to a side).
void reportSafeArea() {
    if (!s_host.contract) return;
    double sx = 1, sy = 1;
    cssToFrame(sx, sy);
    const float l = float(pageSafeAreaInset(0) * sx), t = float(pageSafeAreaInset(1) * sy);
    const float r = float(pageSafeAreaInset(2) * sx), b = float(pageSafeAreaInset(3) * sy);
    if (s_host.safeAreaReported && l == s_host.safeArea[0] && t == s_host.safeArea[1] && r == s_host.safeArea[2] &&
        b == s_host.safeArea[3])
        return;
    s_host.safeAreaReported = true;
    s_host.safeArea[0] = l;
    s_host.safeArea[1] = t;
    s_host.safeArea[2] = r;
    s_host.safeArea[3] = b;
    log("web: safe area %g,%g,%g,%g", l, t, r, b);
    s_host.contract->safeAreaChanged(l, t, r, b);
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void*) {
    int w = 0, h = 0;
    if (s_host.view && s_host.view->fitToDevicePixels(w, h) && ready()) {
        s_host.view->setFrameSize(float(w), float(h));
        s_host.contract->surfaceChanged(w, h);
    }
    if (ready()) reportSafeArea();
    return EM_FALSE;
}

EM_BOOL onContextLost(int, const void*, void*) {
    log("web: the WebGL context was lost");
    emitEvent("context", "lost");
    s_host.view->setLost(true);
    s_host.contract->cancelAllTouches();
    s_host.mouseDown = false;
    // Taking the event tells the browser a restore is wanted.
    return EM_TRUE;
}

EM_BOOL onContextRestored(int, const void*, void*) {
    log("web: the WebGL context was restored");
    emscripten_webgl_make_context_current(s_host.view->getContext());
    reenableExtensions();
    s_host.view->setLost(false);
    const Size& size = s_host.view->getFrameSize();
    s_host.contract->surfaceCreated(s_host.view, int(size.width), int(size.height));
    emitEvent("context", "restored");
    return EM_TRUE;
}

void installCallbacks() {
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_FALSE, onMouse);
    // Moves and releases outside the canvas still belong to the drag.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onKey);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onResize);
    emscripten_set_webglcontextlost_callback(kCanvas, nullptr, EM_FALSE, onContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, nullptr, EM_FALSE, onContextRestored);
    trapBackGesture();
}

}  // namespace

void runHost(Application& app) {
    // The engine lives as long as the page (a browser tab never returns from
    // its main loop), so the context is made here and never ended.
    // The preloaded pack is plain files in emscripten's in-memory file
    // system, so the directory source reads it. Settings are written back
    // to IndexedDB after every flush.
    EngineDesc desc;
    desc.makeAssetSource = [] { return makeDirectoryAssetSource(); };
    desc.searchPaths = {kContentDir};
    desc.writablePath = kWritableDir;
    desc.picturesPath = kPicturesDir;
    desc.makeAudioBackend = []() -> std::unique_ptr<AudioBackend> { return std::make_unique<WebAudioBackend>(); };
    desc.makeFontBackend = [] { return makeFreeTypeFontBackend(); };
    desc.storeFlushed = [] { syncSettings(); };
    s_host.context = EngineContext::create(desc);
    if (!s_host.context) return;
    s_host.context->registerApplication(app);
    s_host.app = &app;
    setEventSink([](const std::string& kind, const std::string& detail) {
        if (detail.empty()) std::printf("event %s\n", kind.c_str());
        else std::printf("event %s %s\n", kind.c_str(), detail.c_str());
        std::fflush(stdout);
    });
    // The launch waits for the stored settings (salon_web_start).
    mountSettings(kWritableDir, kPicturesDir);
}

}  // namespace web
}  // namespace eng

extern "C" {

EMSCRIPTEN_KEEPALIVE void salon_web_start() {
    using namespace eng;
    using namespace eng::web;
    WebGLView* view = WebGLView::create(kCanvas);
    if (!view) {
        emitEvent("error", "no WebGL");
        publishFailure("webgl");
        return;
    }
    view->retain();
    s_host.view = view;
    s_host.fixedStep = pageWantsFixedStep() != 0;
    s_host.contract = new HostContract(*s_host.app);
    // Before the first surface, so the first layout already keeps clear.
    reportSafeArea();
    // And the languages, which the launch reads.
    {
        char list[512] = {0};
        pageLanguages(list, int(sizeof list));
        std::vector<std::string> tags;
        const std::string all = list;
        for (size_t p = 0; p <= all.size();) {
            size_t q = all.find(',', p);
            if (q == std::string::npos) q = all.size();
            if (q > p) tags.push_back(all.substr(p, q - p));
            p = q + 1;
        }
        s_host.contract->languagesChanged(tags);
    }
    const Size& size = view->getFrameSize();
    if (!s_host.contract->surfaceCreated(view, int(size.width), int(size.height))) {
        emitEvent("error", "the application did not start");
        publishFailure("program");
        return;
    }
    // Pictures of the scenes built from now on decode in the page's workers.
    if (TextureCache* cache = TextureCache::getInstance()) {
        s_host.pictureDecoder = std::make_shared<PictureDecoder>(0, PictureDecoder::kDefaultPixelBudget,
                                                                 &s_host.pictureWorkers);
        s_host.pictureWorkers.setDecoder(s_host.pictureDecoder.get());
        cache->setPictureDecoder(s_host.pictureDecoder);
    }
    installCallbacks();
    emscripten_request_animation_frame_loop(onAnimationFrame, nullptr);
}

EMSCRIPTEN_KEEPALIVE void salon_web_back() {
    if (eng::web::ready()) eng::web::s_host.contract->key(eng::KeyCode::BACK);
}

}  // extern "C"
