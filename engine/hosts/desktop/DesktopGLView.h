// A desktop render view: an SDL2 window with a GLES 2 context. The mouse is
// one touch (a release outside the window cancels it), Escape and Backspace
// are the back key, minimise/restore are reported through a callback.
#pragma once
#include <functional>
#include <string>

#include "platform/GLView.h"

struct SDL_Window;

namespace eng {
namespace desktop {

class DesktopGLView : public GLView {
public:
    static DesktopGLView* create(const std::string& title, int width, int height);
    ~DesktopGLView() override;

    bool isOpenGLReady() const override { return m_context != nullptr; }
    void swapBuffers() override;
    void pollEvents() override;
    bool windowShouldClose() const override { return m_shouldClose; }
    void end() override;
    void showMessageBox(const std::string& title, const std::string& message) override;

    // Called with true when the window is minimised, false when restored.
    void setBackgroundCallback(std::function<void(bool)> cb) { m_onBackground = std::move(cb); }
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
    std::function<void(bool)> m_onBackground;
    std::string m_capturePath;
};

}  // namespace desktop
}  // namespace eng
