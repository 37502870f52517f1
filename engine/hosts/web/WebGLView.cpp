// The browser host's render view: context creation and canvas sizing.
#include "engine/hosts/web/detail/WebGLView.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {
namespace web {

namespace {

const double kMaxPixelRatio = 2.0;

// The page shows the message in its own dialog when it has one, else in
// the browser's.
// The device pixels per CSS pixel the canvas is drawn at, for the page
// and the photo (which is drawn at the device's own).
EM_JS(void, publishDrawRatio, (double ratio), { Module.salonDrawRatio = ratio; });

EM_JS(void, showPageDialog, (const char* title, const char* message), {
    var t = UTF8ToString(title), m = UTF8ToString(message);
    if (typeof Module.salonShowDialog === 'function') Module.salonShowDialog(t, m);
    else window.alert(m);
});

}  // namespace

WebGLView* WebGLView::create(const std::string& selector) {
    return createAutoreleasedWith<WebGLView>(&WebGLView::init, selector);
}

WebGLView::~WebGLView() {
    if (m_context > 0) emscripten_webgl_destroy_context(m_context);
}

bool WebGLView::init(const std::string& selector) {
    m_selector = selector;
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 1;
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_FALSE;
    attrs.stencil = EM_TRUE;
    attrs.antialias = EM_FALSE;
    attrs.premultipliedAlpha = EM_FALSE;
    // Nothing reads the frame back (the photo is drawn into a render
    // target), so the browser may hand over the buffer instead of copying it.
    attrs.preserveDrawingBuffer = EM_FALSE;
    m_context = emscripten_webgl_create_context(selector.c_str(), &attrs);
    if (m_context <= 0) {
        log("web: no WebGL 1 context on %s (%d)", selector.c_str(), int(m_context));
        return false;
    }
    emscripten_webgl_make_context_current(m_context);
    int w = 0, h = 0;
    fitToDevicePixels(w, h);
    setFrameSize(float(w), float(h));
    return true;
}

bool WebGLView::fitToDevicePixels(int& width, int& height) {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(m_selector.c_str(), &cssW, &cssH);
    // Above two device pixels per CSS pixel the difference is hard to see
    // and the pixels to fill are many (a 3x phone has 2.25 times as many):
    // the canvas is drawn at two and the browser scales it up.
    const double dpr = std::min(emscripten_get_device_pixel_ratio(), kMaxPixelRatio);
    publishDrawRatio(dpr);
    width = std::max(1, int(std::lround(cssW * dpr)));
    height = std::max(1, int(std::lround(cssH * dpr)));
    int curW = 0, curH = 0;
    emscripten_get_canvas_element_size(m_selector.c_str(), &curW, &curH);
    if (curW == width && curH == height) return false;
    emscripten_set_canvas_element_size(m_selector.c_str(), width, height);
    return true;
}

void WebGLView::showMessageBox(const std::string& title, const std::string& message) {
    // The headless host's event line, so the two hosts' runs compare.
    emitEvent("alert", title + "|" + message);
    showPageDialog(title.c_str(), message.c_str());
}

}  // namespace web
}  // namespace eng
