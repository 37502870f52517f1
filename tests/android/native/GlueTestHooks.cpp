// Test-only native methods of the desktop JVM run of the Android glue: an
// EGL pbuffer context on Mesa (no display) stands in for GLSurfaceView's
// surface, and a few looks into the engine let the Java side check what the
// glue did.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <jni.h>

#include <string>
#include <vector>

#include "engine/hosts/android/AndroidHost.h"
#include "engine/platform/android/JniStrings.h"
#include "engine/app/Director.h"
#include "engine/canvas/RenderTexture.h"
#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/platform/GLView.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/GL.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

// Gives a Java test a GL surface without a window and reads back what the engine did with it.
// createContext comes first: it records the size, opens the display and makes the first context
// current, and loseContext later swaps in a fresh one of the same size. Events and touches are
// collected as text lines until the Java side asks for them. The pixel and canvas hooks draw or
// read through GL, so they belong on the thread where the context is current.
EGLDisplay s_display = EGL_NO_DISPLAY;
EGLConfig s_config = nullptr;
EGLContext s_context = EGL_NO_CONTEXT;
EGLSurface s_surface = EGL_NO_SURFACE;
int s_width = 0, s_height = 0;

// Built on first use and kept for the whole process, so the event sink can reach it without
// capturing anything.
std::vector<std::string>& events() {
    static std::vector<std::string> lines;
    return lines;
}

bool openDisplay() {
    if (s_display != EGL_NO_DISPLAY) return true;
    // An extension function has to be looked up at run time; a null result means this EGL does not
    // offer it.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return false;
    s_display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (s_display == EGL_NO_DISPLAY || !eglInitialize(s_display, nullptr, nullptr)) return false;
    // The sizes are minimums in bits, and EGL_NONE ends the list.
    const EGLint attributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                 EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                 EGL_DEPTH_SIZE, 16, EGL_STENCIL_SIZE, 8, EGL_NONE};
    EGLint count = 0;
    // eglChooseConfig also succeeds when nothing matches, so the count has to be checked as well.
    if (!eglChooseConfig(s_display, attributes, &s_config, 1, &count) || count < 1) return false;
    return eglBindAPI(EGL_OPENGL_ES_API) == EGL_TRUE;
}

// A context and surface of the current size, made current; the old ones are
// destroyed afterwards, so the new context is a different one.
bool newContext() {
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    const EGLint surfaceAttributes[] = {EGL_WIDTH, s_width, EGL_HEIGHT, s_height, EGL_NONE};
    // Shares with no other context, so textures, buffers and programs of the old one do not exist
    // here. That is what makes the swap a true loss for the engine.
    EGLContext context = eglCreateContext(s_display, s_config, EGL_NO_CONTEXT, contextAttributes);
    EGLSurface surface = eglCreatePbufferSurface(s_display, s_config, surfaceAttributes);
    if (context == EGL_NO_CONTEXT || surface == EGL_NO_SURFACE) return false;
    if (!eglMakeCurrent(s_display, surface, surface, context)) return false;
    if (s_context != EGL_NO_CONTEXT) eglDestroyContext(s_display, s_context);
    if (s_surface != EGL_NO_SURFACE) eglDestroySurface(s_display, s_surface);
    s_context = context;
    s_surface = surface;
    return true;
}

std::vector<std::string>& touchLines() {
    static std::vector<std::string> lines;
    return lines;
}
eng::EventListenerTouchOneByOne* s_pTouchWatcher = nullptr;
eng::RenderTexture* s_pCanvas = nullptr;  // retained while the test uses it

// Searches depth first, a node before its children, so with duplicate names the first in that
// order wins. A null root, as when no scene runs, gives null.
eng::Node* findNode(eng::Node* node, const std::string& name) {
    if (!node) return nullptr;
    if (node->getName() == name) return node;
    for (eng::Node* child : node->getChildren())
        if (eng::Node* found = findNode(child, name)) return found;
    return nullptr;
}

}  // namespace

extern "C" {

JNIEXPORT jboolean JNICALL Java_GlueTestHooks_createContext(JNIEnv*, jclass, jint width, jint height) {
    // Each event becomes one line, kind and detail parted by a space; kind "moregames" with an
    // empty detail is stored as "moregames " with the space kept.
    eng::setEventSink([](const std::string& kind, const std::string& detail) {
        events().push_back(kind + " " + detail);
    });
    // Set before newContext, which sizes its surface from these values; loseContext reuses them.
    s_width = width;
    s_height = height;
    return openDisplay() && newContext() ? JNI_TRUE : JNI_FALSE;
}

// Needs an earlier successful createContext for the display and config. Nothing here informs the
// engine of the swap.
JNIEXPORT jboolean JNICALL Java_GlueTestHooks_loseContext(JNIEnv*, jclass) {
    return newContext() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_GlueTestHooks_destroyContext(JNIEnv*, jclass) {
    if (s_display == EGL_NO_DISPLAY) return;
    // EGL puts off destroying a context or surface that is still current, so both are unbound
    // first. The display and config stay, which lets a later createContext go straight to
    // newContext.
    eglMakeCurrent(s_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (s_context != EGL_NO_CONTEXT) eglDestroyContext(s_display, s_context);
    if (s_surface != EGL_NO_SURFACE) eglDestroySurface(s_display, s_surface);
    s_context = EGL_NO_CONTEXT;
    s_surface = EGL_NO_SURFACE;
}

// Empties the buffer as it reads, so an event is reported once; no events give an empty string.
JNIEXPORT jstring JNICALL Java_GlueTestHooks_drainEvents(JNIEnv* env, jclass) {
    std::string all;
    for (const std::string& line : events()) all += line + "\n";
    events().clear();
    return newJavaString(env, all.c_str());
}

JNIEXPORT jint JNICALL Java_GlueTestHooks_pixel(JNIEnv*, jclass, jint x, jint y) {
    unsigned char rgba[4] = {0, 0, 0, 0};
    // Framebuffer 0 is the pbuffer itself, not a canvas the engine may have left bound; it stays
    // bound afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Callers count y from the top, GL from the bottom: with a height of 480, y 0 reads row 479.
    glReadPixels(x, s_height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Red goes in the top byte, alpha in the lowest. Opaque red is 0xFF0000FF, which Java sees as
    // a negative int.
    return jint((unsigned(rgba[0]) << 24) | (unsigned(rgba[1]) << 16) | (unsigned(rgba[2]) << 8) | rgba[3]);
}

JNIEXPORT void JNICALL Java_GlueTestHooks_watchTouches(JNIEnv*, jclass, jboolean on) {
    eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    // Drops an earlier watcher first, so that switching on twice does not record each touch twice.
    if (s_pTouchWatcher) {
        dispatcher->removeEventListener(s_pTouchWatcher);
        s_pTouchWatcher = nullptr;
    }
    // Also clears when switching off, so the lines must be read with touches before that.
    touchLines().clear();
    if (!on) return;
    auto record = [](const char* phase, eng::Touch* t) {
        touchLines().push_back(std::string(phase) + " " + std::to_string(t->getId()));
    };
    s_pTouchWatcher = eng::EventListenerTouchOneByOne::create();
    // The watcher only listens: the game's own listeners must still get the touches.
    s_pTouchWatcher->setSwallowTouches(false);
    // Returning true claims the finger, without which its later phases would not come to this
    // listener.
    s_pTouchWatcher->onTouchBegan = [record](eng::Touch* t, eng::Event*) {
        record("began", t);
        return true;
    };
    s_pTouchWatcher->onTouchMoved = [record](eng::Touch* t, eng::Event*) { record("moved", t); };
    s_pTouchWatcher->onTouchEnded = [record](eng::Touch* t, eng::Event*) { record("ended", t); };
    s_pTouchWatcher->onTouchCancelled = [record](eng::Touch* t, eng::Event*) { record("cancelled", t); };
    // Ahead of every scene listener, so it sees each finger first.
    dispatcher->addEventListenerWithFixedPriority(s_pTouchWatcher, -1000);
}

// Joins the lines with commas, as in "began 0,moved 0,ended 0", and leaves them in place, so a
// second call returns the whole sequence again.
JNIEXPORT jstring JNICALL Java_GlueTestHooks_touches(JNIEnv* env, jclass) {
    std::string all;
    for (const std::string& line : touchLines()) all += (all.empty() ? "" : ",") + line;
    return newJavaString(env, all.c_str());
}

JNIEXPORT jboolean JNICALL Java_GlueTestHooks_paintCanvas(JNIEnv*, jclass, jint width, jint height) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return JNI_FALSE;
    // Takes the previous canvas out of its scene before giving up the reference held here.
    if (s_pCanvas) {
        s_pCanvas->removeFromParent();
        s_pCanvas->release();
    }
    s_pCanvas = eng::RenderTexture::create(width, height);
    if (!s_pCanvas) return JNI_FALSE;
    // This reference keeps the pointer valid for canvasPixel even if the scene lets go of the
    // canvas.
    s_pCanvas->retain();
    // Two colours, so that a canvas rebuilt wrong (cleared, upside down,
    // another canvas's pixels) does not read back the same.
    s_pCanvas->clear(0.9f, 0.2f, 0.6f, 1.f);
    // The band covers the top quarter: for a height of 200 it is 50 high with its centre at y 175,
    // so it spans 150 to 200.
    eng::RenderTexture* band = eng::RenderTexture::create(width, height / 4);
    if (band) {
        band->clear(0.1f, 0.5f, 0.9f, 1.f);
        band->setPosition(width / 2.f, height - height / 8.f);
        // Drawing between begin and end lands in the canvas. The band is visited directly and
        // never joins the scene.
        s_pCanvas->begin();
        band->visit(eng::Director::getInstance()->getRenderer());
        s_pCanvas->end();
    }
    s_pCanvas->setPosition(100, 100);
    scene->addChild(s_pCanvas);
    return JNI_TRUE;
}

JNIEXPORT jint JNICALL Java_GlueTestHooks_canvasPixel(JNIEnv*, jclass, jint x, jint y) {
    if (!s_pCanvas) return 0;
    eng::Image* image = s_pCanvas->newImage();
    if (!image) return 0;
    // Four bytes per pixel, row by row: at width 64, x 3 and y 2 start at byte (2 * 64 + 3) * 4 =
    // 524. x and y must lie inside the image.
    const uint8_t* p = image->getData() + (size_t(y) * size_t(image->getWidth()) + size_t(x)) * 4;
    const jint rgba = jint((unsigned(p[0]) << 24) | (unsigned(p[1]) << 16) | (unsigned(p[2]) << 8) | p[3]);
    // The image belongs to this caller, so it is released once the pixel has been copied out.
    image->release();
    return rgba;
}

JNIEXPORT jfloatArray JNICALL Java_GlueTestHooks_safeArea(JNIEnv* env, jclass) {
    eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
    if (!view) return nullptr;
    const eng::SafeAreaInsets insets = view->getSafeAreaInsets();
    // The Java side relies on this order: left, top, right, bottom.
    const float values[4] = {insets.left, insets.top, insets.right, insets.bottom};
    jfloatArray out = env->NewFloatArray(4);
    if (out) env->SetFloatArrayRegion(out, 0, 4, values);
    return out;
}

// Lets a test compare the number before and after a context loss; -1 means the host has no
// contract.
JNIEXPORT jint JNICALL Java_GlueTestHooks_contextGeneration(JNIEnv*, jclass) {
    eng::HostContract* contract = eng::android_host::AndroidHost::getInstance()->getContract();
    return contract ? contract->getContextGeneration() : -1;
}

JNIEXPORT jfloatArray JNICALL Java_GlueTestHooks_nodeCentre(JNIEnv* env, jclass, jstring name) {
    eng::Director* director = eng::Director::getInstance();
    eng::GLView* view = director->getOpenGLView();
    eng::Node* node = findNode(director->getRunningScene(), javaStringToUtf8(env, name));
    if (!node || !view) return nullptr;
    const eng::Size s = node->getContentSize();
    const eng::Vec2 world = node->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2));
    // Design units (y up) to surface pixels (y down): frameToDesign reversed.
    const eng::Size frame = view->getFrameSize(), design = view->getDesignResolutionSize();
    // Half of what the scaled design leaves free on each axis. At scale 1, a frame 800 wide and a
    // design 640 wide give ox 80, so world x 320 lands on pixel 400. With both heights 960, oy is
    // 0 and world y 240 becomes 720 from the top.
    const float ox = (frame.width - design.width * view->getScaleX()) / 2.f;
    const float oy = (frame.height - design.height * view->getScaleY()) / 2.f;
    const float centre[2] = {ox + world.x * view->getScaleX(), frame.height - (oy + world.y * view->getScaleY())};
    jfloatArray out = env->NewFloatArray(2);
    if (out) env->SetFloatArrayRegion(out, 0, 2, centre);
    return out;
}

}  // extern "C"
