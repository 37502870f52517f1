// The render view of the browser host: a WebGL 1 context on the page's
// canvas. The browser presents each frame itself, so swapping is nothing;
// alerts go to the event lines and to the page's own dialog.
#pragma once
#include <emscripten/html5.h>

#include <string>

#include "engine/platform/GLView.h"

namespace eng {
namespace web {

class WebGLView : public GLView {
public:
    // Makes a WebGL 1 context on the canvas matched by selector; null (with
    // a log line) when the browser offers none.
    static WebGLView* create(const std::string& selector);
    ~WebGLView() override;

    bool isOpenGLReady() const override { return m_context > 0 && !m_lost; }
    void swapBuffers() override {}
    void showMessageBox(const std::string& title, const std::string& message) override;

    const std::string& getSelector() const { return m_selector; }
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE getContext() const { return m_context; }
    void setLost(bool lost) { m_lost = lost; }
    bool isLost() const { return m_lost; }
    // Sizes the canvas's backing store to the device pixels of its CSS box;
    // true when that changed the frame size.
    bool fitToDevicePixels(int& width, int& height);

protected:
    WebGLView() = default;  // made only by create()

private:
    bool init(const std::string& selector);
    std::string m_selector;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE m_context = 0;
    bool m_lost = false;
};

}  // namespace web
}  // namespace eng
