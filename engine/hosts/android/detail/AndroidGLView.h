// The render view of the Android host: the GLSurfaceView's surface. The
// view's own thread owns the context and swaps the buffers after each
// frame, so this view only keeps the size and whether it is usable.
#pragma once
#include "engine/platform/GLView.h"

namespace eng {
namespace android_host {

class AndroidGLView : public GLView {
public:
    static AndroidGLView* create(int width, int height);

    bool isOpenGLReady() const override { return m_ready; }
    // GLSurfaceView presents after onDrawFrame returns.
    void swapBuffers() override {}
    // The context belongs to GLSurfaceView, which lets it go by itself.
    void end() override { m_ready = false; }

private:
    AndroidGLView() = default;
    bool init(int width, int height);

    bool m_ready = false;
};

}  // namespace android_host
}  // namespace eng
