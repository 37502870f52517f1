// The render view of the Android host: the GLSurfaceView's surface. The
// view's own thread owns the context and swaps the buffers after each
// frame, so this view only keeps the size and whether a surface exists.
#pragma once
#include "platform/GLView.h"

namespace eng {
namespace android_host {

class AndroidGLView : public GLView {
public:
    static AndroidGLView* create(int width, int height);

    bool isOpenGLReady() const override { return m_ready; }
    void swapBuffers() override {}
    void pollEvents() override {}
    bool windowShouldClose() const override { return m_ended; }
    void end() override { m_ended = true; }

    void setReady(bool ready) { m_ready = ready; }
    bool isEnded() const { return m_ended; }

private:
    AndroidGLView() = default;
    bool init(int width, int height);

    bool m_ready = false;
    bool m_ended = false;
};

}  // namespace android_host
}  // namespace eng
