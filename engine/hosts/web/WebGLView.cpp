// The browser host's render view: context creation and canvas sizing.
#include "engine/hosts/web/detail/WebGLView.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {
namespace web {

namespace {

// The page shows the message in its own dialog when it has one, else in
// the browser's.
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
    // Screenshots and the photo read the frame back after it was drawn.
    attrs.preserveDrawingBuffer = EM_TRUE;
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
    const double dpr = emscripten_get_device_pixel_ratio();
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
