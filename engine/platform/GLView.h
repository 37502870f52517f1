// The render view: frame size in pixels, design resolution, and the entry
// points through which the host contract feeds touches and keys. Hosts
// derive from it (headless EGL, SDL2 desktop, Android, browser) and drive
// the engine through app/HostContract.h.
//
// Policies: NO_BORDER scales the design resolution to fill the frame while
// keeping its aspect ratio (the part that does not fit is cropped), so the
// visible size can be smaller than the design resolution; SHOW_ALL keeps it
// all visible; EXACT_FIT stretches.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/Event.h"
#include "engine/math/Vec2.h"

namespace eng {

enum class ResolutionPolicy { EXACT_FIT, NO_BORDER, SHOW_ALL };

// How far from each edge of the surface the content must stay clear of a
// camera cutout, rounded corners or system bars, in surface pixels. Pictures
// may still run under them; buttons should not.
struct SafeAreaInsets {
    float left = 0.f, top = 0.f, right = 0.f, bottom = 0.f;
    bool operator==(const SafeAreaInsets& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const SafeAreaInsets& o) const { return !(*this == o); }
};

class GLView : public Ref {
public:
    ~GLView() override;

    virtual bool isOpenGLReady() const = 0;
    virtual void swapBuffers() = 0;
    // Releases the view's window and context (the host's teardown).
    virtual void end() {}
    // Framebuffer the frame is drawn into (0 for the window's own).
    virtual unsigned int getDefaultFramebuffer() const { return 0; }
    // Shows an alert box; hosts without windows print an event line.
    virtual void showMessageBox(const std::string& title, const std::string& message);

    const Size& getFrameSize() const { return m_frameSize; }
    virtual void setFrameSize(float width, float height);
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return m_designSize; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // Viewport in frame pixels covering the design resolution.
    void getViewport(int& x, int& y, int& w, int& h) const;
    // Safe-area insets in surface pixels (all 0 until the host reports some).
    const SafeAreaInsets& getSafeAreaInsets() const { return m_safeArea; }
    // Negative values count as 0; an inset is never more than its side.
    void setSafeAreaInsets(const SafeAreaInsets& insets);
    void setViewName(const std::string& name) { m_viewName = name; }
    const std::string& getViewName() const { return m_viewName; }

    // --- input from the host: frame pixels, origin at the top-left ---
    void handleTouchBegin(int id, float x, float y);
    void handleTouchMove(int id, float x, float y);
    void handleTouchEnd(int id, float x, float y);
    void handleTouchCancel(int id, float x, float y);
    // Every finger still on the screen is cancelled (the platform took the
    // touches away: a system gesture, the app leaving the foreground).
    void cancelAllTouches();
    // Whether some finger is on the screen (began and neither ended nor
    // cancelled).
    bool hasFingersDown() const { return !m_activeTouches.empty(); }
    // One key press as a host reports it: a single released event, the way
    // Android reports its back key, so one press asks the screens once.
    void handleKeyPress(KeyCode code) { handleKey(code, false); }
    // Raw key events; hosts use handleKeyPress (through the host contract).
    void handleKey(KeyCode code, bool pressed);
    // Converts frame pixels (top-left origin) to design units (y up).
    Vec2 frameToDesign(float x, float y) const;

protected:
    GLView() = default;
    void updateScale();
    void finishTouch(int id, float x, float y, EventTouch::EventCode code);
    Size m_frameSize;
    Size m_designSize;
    ResolutionPolicy m_policy = ResolutionPolicy::NO_BORDER;
    float m_scaleX = 1.f, m_scaleY = 1.f;
    SafeAreaInsets m_safeArea;
    std::string m_viewName;
    std::vector<Ref*> m_activeTouches;
};

}  // namespace eng
