// SDL2 window, GLES 2 context and input translation.
#include "engine/hosts/desktop/DesktopGLView.h"

#include <SDL2/SDL.h>

#include "engine/app/Director.h"
#include "engine/app/HostContract.h"
#include "engine/core/Log.h"
#include "engine/renderer/FramebufferReader.h"
#include "engine/renderer/GL.h"
#include "engine/renderer/Image.h"

namespace eng {
namespace desktop {

// Opens an SDL window with a GLES 2 context, presents frames in it and turns SDL events into host
// contract calls. create() runs init(), which must succeed before there is a context to draw with;
// the host then calls pollEvents() on each tick, and handleEvent() sorts what it finds. Mouse
// positions pass through toFrame(), because SDL reports them in window units while the contract
// gets frame pixels. The pressed and minimised flags carry state from one event to the next, so
// that begins and ends, pauses and resumes stay paired.
DesktopGLView* DesktopGLView::create(const std::string& title, int width, int height) {
    return createAutoreleasedWith<DesktopGLView>(&DesktopGLView::init, title, width, height);
}

bool DesktopGLView::init(const std::string& title, int width, int height) {
    // GLX cannot make GLES contexts under every driver; EGL can.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // Both hints have to be set before the video subsystem and the context come up, since SDL
    // reads them there.
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("desktop: SDL video: %s", SDL_GetError());
        return false;
    }
    // SDL applies these attributes when it creates the window and the context, so they must all be
    // set before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!m_window) {
        log("desktop: cannot open a %dx%d window: %s", width, height, SDL_GetError());
        return false;
    }
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) {
        log("desktop: cannot make a GLES 2 context: %s", SDL_GetError());
        // The window stays open on this path; end() copes with a window that has no context.
        return false;
    }
    SDL_GL_MakeCurrent(m_window, static_cast<SDL_GLContext>(m_context));
    SDL_GL_SetSwapInterval(1);
    int dw = width, dh = height;
    // The drawable size is in pixels and can differ from the requested window size on scaled
    // displays; the requested size is only the starting value.
    SDL_GL_GetDrawableSize(m_window, &dw, &dh);
    setViewName(title);
    setFrameSize(float(dw), float(dh));
    // The design resolution starts equal to the frame, so one design unit is one pixel until
    // something sets another.
    setDesignResolutionSize(float(dw), float(dh), ResolutionPolicy::NO_BORDER);
    log("desktop: %s on %s", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
        reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

DesktopGLView::~DesktopGLView() { end(); }

// Runs twice in a normal shutdown, once from the host and once from the destructor; the cleared
// pointers make the second call do nothing. The context goes before the window it was made for.
void DesktopGLView::end() {
    if (m_context) {
        // The engine context that drew here has ended by now and deleted its
        // GL objects (the host ends it first), so a later window starts clean.
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    }
    if (m_window) SDL_DestroyWindow(m_window);
    m_context = nullptr;
    m_window = nullptr;
}

void DesktopGLView::swapBuffers() {
    if (!m_window) return;
    // The capture reads the frame before the swap, because the back buffer's contents are
    // undefined afterwards. The path is cleared whether or not saving worked, so one request makes
    // one attempt.
    if (!m_capturePath.empty()) {
        Image* image = readFramebuffer(0, int(m_frameSize.width), int(m_frameSize.height), true);
        if (image && image->saveToFile(m_capturePath)) emitEvent("shot", m_capturePath);
        else log("desktop: screenshot %s failed", m_capturePath.c_str());
        ENG_SAFE_RELEASE(image);
        m_capturePath.clear();
    }
    SDL_GL_SwapWindow(m_window);
}

// Scales by the ratio of frame to window: with a 480 wide window and a 960 wide frame, x 120
// becomes 240. A reported size of zero counts as 1 to avoid dividing by zero.
void DesktopGLView::toFrame(int wx, int wy, float& fx, float& fy) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(m_window, &ww, &wh);
    fx = float(wx) * m_frameSize.width / float(ww > 0 ? ww : 1);
    fy = float(wy) * m_frameSize.height / float(wh > 0 ? wh : 1);
}

void DesktopGLView::pollEvents(HostContract& host) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e, host);
}

namespace {
// Touch-screen fingers follow the mouse's id 0.
int fingerId(SDL_FingerID id) { return 1 + int(static_cast<unsigned long long>(id) % 1000000ull); }
}  // namespace

// True means the event's type belongs to the view, even when nothing was done with it, as for a
// right click.
bool DesktopGLView::handleEvent(const SDL_Event& e, HostContract& host) {
    switch (e.type) {
        case SDL_QUIT:
            m_shouldClose = true;
            host.quitRequested();
            return true;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                m_shouldClose = true;
                host.quitRequested();
            } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                if (!m_minimised) host.pause();
                m_minimised = true;
            } else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) {
                // SDL also reports a restore after a maximise, and a shown event for a newly
                // opened window, so only a window that was minimised resumes. A frame is requested
                // in either case.
                if (m_minimised) host.resume();
                m_minimised = false;
                host.requestFrame();
            } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                // The window's pixels need drawing again, changed or not.
                host.requestFrame();
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                int dw = 0, dh = 0;
                SDL_GL_GetDrawableSize(m_window, &dw, &dh);
                host.surfaceChanged(dw, dh);
            }
            return true;
        case SDL_MOUSEBUTTONDOWN:
            // Touch screens also report a mouse; their fingers come below.
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            // A second press without a release between is ignored, so finger 0 never begins twice.
            if (e.button.button == SDL_BUTTON_LEFT && !m_mouseDown) {
                float x, y;
                toFrame(e.button.x, e.button.y, x, y);
                m_mouseDown = true;
                host.touch(TouchPhase::Began, 0, x, y);
            }
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            // Movement with no button held is hovering, which touch input has no notion of.
            if (m_mouseDown) {
                float x, y;
                toFrame(e.motion.x, e.motion.y, x, y);
                host.touch(TouchPhase::Moved, 0, x, y);
            }
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            if (e.button.button == SDL_BUTTON_LEFT && m_mouseDown) {
                m_mouseDown = false;
                float x, y;
                toFrame(e.button.x, e.button.y, x, y);
                int ww = 0, wh = 0;
                SDL_GetWindowSize(m_window, &ww, &wh);
                // Compared in window units, before scaling: in a 480 wide window x 479 is inside
                // and 480 is outside.
                const bool inside = e.button.x >= 0 && e.button.y >= 0 && e.button.x < ww && e.button.y < wh;
                host.touch(inside ? TouchPhase::Ended : TouchPhase::Cancelled, 0, x, y);
            }
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const TouchPhase phase = e.type == SDL_FINGERDOWN   ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            // SDL gives finger positions as fractions of the window, so they are multiplied by the
            // frame size directly: 0.5 across a 960 wide frame is 480. fingerId() yields 1 to
            // 1000000, never the mouse's 0.
            host.touch(phase, fingerId(e.tfinger.fingerId), e.tfinger.x * m_frameSize.width,
                       e.tfinger.y * m_frameSize.height);
            return true;
        }
        case SDL_KEYDOWN: {
            // One back key per press: the release and the key repeat are not reported.
            if (e.key.repeat) return true;
            const SDL_Keycode k = e.key.keysym.sym;
            if (k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK) {
                host.key(KeyCode::BACK);
            } else if (k == SDLK_F3) {
                // A developer's switch for the frame statistics; the game never sees it.
                Director* director = Director::getInstance();
                director->setDisplayStats(!director->isDisplayStats());
            }
            return true;
        }
        case SDL_KEYUP: return true;
        default: return false;
    }
}

void DesktopGLView::showMessageBox(const std::string& title, const std::string& message) {
    // Emitted first, because the message box blocks until the user dismisses it.
    emitEvent("alert", title + "|" + message);
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), m_window) != 0) {
        log("desktop: message box failed: %s", SDL_GetError());
    }
}

}  // namespace desktop
}  // namespace eng
