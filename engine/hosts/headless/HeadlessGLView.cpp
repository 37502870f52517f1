// Headless render view on EGL's surfaceless platform.
#include "engine/hosts/headless/HeadlessGLView.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/renderer/FramebufferReader.h"
#include "engine/renderer/Image.h"

namespace eng {
namespace headless {

namespace {

// Keeps one EGL context in a function-local static and gives each view an offscreen framebuffer
// inside it. makeContextCurrent() is the gate to GL here: init(), setFrameSize() and
// replaceContext() pass through it, and the first call builds the context. replaceContext() swaps
// the context and raises serial, which a view compares with its own m_contextSerial to learn
// whether its GL names still belong to the live context. loseContext() joins the two halves,
// swapping first and then building the framebuffer again at the stored frame size.
struct EglState {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLConfig config = nullptr;
    unsigned serial = 0;  // counts replaced contexts
    bool tried = false;
    bool ok = false;
};

EglState& egl() {
    static EglState s;
    return s;
}

// Matches whole names in a space-separated list, since one extension name can be the start of
// another. Looking for "ab" in "abc ab", the hit at 0 is refused because 'c' follows, and the
// search goes on to the hit at 4. A null list, which eglQueryString returns on error, counts as
// not found.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    const size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n) {
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    }
    return false;
}

// No share context is passed, so a replacement starts empty and objects of the old context can't
// be reached from it.
EGLContext newContext(const EglState& s) {
    const EGLint ctxAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(s.display, s.config, EGL_NO_CONTEXT, ctxAttribs);
    if (context == EGL_NO_CONTEXT) log("headless: eglCreateContext failed (0x%04X)", eglGetError());
    return context;
}

bool createContext(EglState& s) {
    const char* clientExt = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!hasExtension(clientExt, "EGL_MESA_platform_surfaceless")) {
        log("headless: EGL_MESA_platform_surfaceless is not available");
        return false;
    }
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        log("headless: eglGetPlatformDisplayEXT is missing");
        return false;
    }
    // The display is stored in s before it is initialized because newContext() and later
    // eglMakeCurrent calls take it from there.
    s.display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (s.display == EGL_NO_DISPLAY || !eglInitialize(s.display, &major, &minor)) {
        log("headless: eglInitialize failed (0x%04X)", eglGetError());
        return false;
    }
    if (!hasExtension(eglQueryString(s.display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
        log("headless: EGL_KHR_surfaceless_context is not available");
        return false;
    }
    // The surface type must be given as 0: left out, it defaults to window support, and configs
    // that can't draw to a window would be passed over.
    const EGLint attribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8,
                              EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_SURFACE_TYPE, 0, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(s.display, attribs, &config, 1, &count) || count < 1) {
        log("headless: no GLES 2 config (0x%04X)", eglGetError());
        return false;
    }
    // eglCreateContext works for the currently bound API, so this comes before newContext(). The
    // config is kept too, since replaceContext() creates from it again.
    eglBindAPI(EGL_OPENGL_ES_API);
    s.config = config;
    s.context = newContext(s);
    return s.context != EGL_NO_CONTEXT;
}

}  // namespace

bool makeContextCurrent() {
    EglState& s = egl();
    // Creation is tried once per process. After a failure ok stays false, and later calls return
    // false without logging or trying again.
    if (!s.tried) {
        s.tried = true;
        s.ok = createContext(s);
    }
    if (!s.ok) return false;
    if (eglGetCurrentContext() == s.context) return true;
    if (!eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, s.context)) {
        log("headless: eglMakeCurrent failed (0x%04X)", eglGetError());
        return false;
    }
    return true;
}

bool replaceContext(ContextSwap order) {
    if (!makeContextCurrent()) return false;
    EglState& s = egl();
    EGLContext old = s.context;
    // EGL puts off destroying a context while it is current, so the old one is unbound first. In
    // the kNewThenDestroyOld order the fresh context is already current by then and the unbinding
    // is skipped.
    auto destroyOld = [&] {
        if (eglGetCurrentContext() == old) eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(s.display, old);
    };
    if (order == ContextSwap::kDestroyOldThenNew) destroyOld();
    EGLContext fresh = newContext(s);
    // With kNewThenDestroyOld a failure leaves the old context in s, still current and usable.
    // With the other order it is already destroyed, so ok goes false and makeContextCurrent()
    // never hands out the dead handle.
    if (fresh == EGL_NO_CONTEXT) {
        if (order == ContextSwap::kDestroyOldThenNew) s.ok = false;  // nothing left to draw with
        return false;
    }
    if (!eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, fresh)) {
        log("headless: eglMakeCurrent failed (0x%04X)", eglGetError());
        eglDestroyContext(s.display, fresh);
        if (order == ContextSwap::kDestroyOldThenNew) s.ok = false;
        return false;
    }
    if (order == ContextSwap::kNewThenDestroyOld) destroyOld();
    s.context = fresh;
    // Views holding framebuffer names from before this point now differ in serial, and
    // destroyFramebuffer() forgets those names instead of deleting them.
    ++s.serial;
    return true;
}

HeadlessGLView* HeadlessGLView::create(const std::string& viewName, int frameWidth, int frameHeight) {
    return createAutoreleasedWith<HeadlessGLView>(&HeadlessGLView::init, viewName, frameWidth, frameHeight);
}

bool HeadlessGLView::init(const std::string& viewName, int frameWidth, int frameHeight) {
    if (frameWidth <= 0 || frameHeight <= 0) {
        log("headless: refused frame size %dx%d", frameWidth, frameHeight);
        return false;
    }
    if (!makeContextCurrent()) return false;
    setViewName(viewName);
    setFrameSize(float(frameWidth), float(frameHeight));
    // setFrameSize() returns nothing, so a zero m_fbo is how a failed framebuffer shows up here.
    if (!m_fbo) return false;
    setDesignResolutionSize(float(frameWidth), float(frameHeight), ResolutionPolicy::NO_BORDER);
    return true;
}

HeadlessGLView::~HeadlessGLView() { destroyFramebuffer(); }

void HeadlessGLView::setFrameSize(float width, float height) {
    GLView::setFrameSize(width, height);
    if (!makeContextCurrent()) return;
    destroyFramebuffer();
    createFramebuffer(int(width), int(height));
}

// Expects the context to be current and the old names to be deleted or dropped already, because
// the members are overwritten. On failure the names end up 0, so isOpenGLReady() is false.
bool HeadlessGLView::createFramebuffer(int width, int height) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
        log("headless: frame %dx%d exceeds the GL limit %d", width, height, maxSize);
        return false;
    }
    // The caller's framebuffer binding is put back on both ways out below. The viewport is not: it
    // stays at the new frame size.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    // Set before the first name is generated, so that the cleanup of an incomplete framebuffer
    // deletes the new names rather than treating them as foreign.
    m_contextSerial = egl().serial;
    glGenRenderbuffers(1, &m_color);
    glBindRenderbuffer(GL_RENDERBUFFER, m_color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, width, height);
    // Depth and stencil like a window's framebuffer, for clipping nodes.
    glGenRenderbuffers(1, &m_depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
    glGenFramebuffers(1, &m_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_color);
    // GLES 2 has no combined attachment point, so the one packed renderbuffer is attached twice,
    // for depth and for stencil.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depthStencil);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depthStencil);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("headless: frame buffer incomplete (0x%04X)", status);
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
        destroyFramebuffer();
        return false;
    }
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    return true;
}

void HeadlessGLView::destroyFramebuffer() {
    // Names of a replaced context are not this context's to delete.
    if (m_contextSerial != egl().serial) m_fbo = m_color = m_depthStencil = 0;
    if (m_fbo) glDeleteFramebuffers(1, &m_fbo);
    if (m_color) glDeleteRenderbuffers(1, &m_color);
    if (m_depthStencil) glDeleteRenderbuffers(1, &m_depthStencil);
    m_fbo = m_color = m_depthStencil = 0;
}

void HeadlessGLView::swapBuffers() {
    // Nothing to present. Flushing lets the software renderer start on the
    // frame; it does not wait for it (readbacks do that when needed).
    glFlush();
}

void HeadlessGLView::showMessageBox(const std::string& title, const std::string& message) {
    // Title and text travel as one detail string: "Error" and "No space" become "Error|No space".
    emitEvent("alert", title + "|" + message);
}

bool HeadlessGLView::loseContext(ContextSwap order) {
    if (!replaceContext(order)) return false;
    // The framebuffer died with the old context; its names may already be
    // taken in the new one, so they are dropped, not deleted.
    m_fbo = m_color = m_depthStencil = 0;
    return createFramebuffer(int(m_frameSize.width), int(m_frameSize.height));
}

Image* HeadlessGLView::newFrameImage() const {
    return readFramebuffer(m_fbo, int(m_frameSize.width), int(m_frameSize.height), true);
}

}  // namespace headless
}  // namespace eng
