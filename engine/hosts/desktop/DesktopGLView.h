// A desktop render view: an SDL2 window with a GLES 2 context. Its window
// events go to the host contract: the mouse is one finger (id 0; a release
// outside the window cancels it), touch-screen fingers are fingers 1 and up,
// a press of Escape or Backspace is one back key, minimise/restore are
// pause/resume, closing the window asks the app to quit.
#pragma once
#include <string>

#include "engine/platform/GLView.h"

struct SDL_Window;
union SDL_Event;

namespace eng {
class HostContract;
namespace desktop {

class DesktopGLView : public GLView {
public:
    static DesktopGLView* create(const std::string& title, int width, int height);
    ~DesktopGLView() override;

    bool isOpenGLReady() const override { return m_context != nullptr; }
    void swapBuffers() override;
    // Delivers every pending window event through the contract.
    void pollEvents(HostContract& host);
    // One event; false when it is none of the view's.
    bool handleEvent(const SDL_Event& e, HostContract& host);
    bool windowShouldClose() const { return m_shouldClose; }
    // The window (resizable: a new size reaches the game as a new surface).
    SDL_Window* getWindow() const { return m_window; }
    void end() override;
    void showMessageBox(const std::string& title, const std::string& message) override;

    // Saves the next presented frame to path before it is swapped.
    void requestCapture(const std::string& path) { m_capturePath = path; }

protected:
    DesktopGLView() = default;
    bool init(const std::string& title, int width, int height);
    void toFrame(int wx, int wy, float& fx, float& fy) const;

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;  // SDL_GLContext
    bool m_shouldClose = false;
    bool m_mouseDown = false;
    bool m_minimised = false;
    std::string m_capturePath;
};

}  // namespace desktop
}  // namespace eng
