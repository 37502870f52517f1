// A render view without a display: EGL on Mesa's surfaceless platform, a
// GLES 2 context with no surface, and an offscreen framebuffer of the frame
// size that every frame is drawn into (getDefaultFramebuffer()).
//
// One EGL context serves the whole process: views come and go (tests start
// the engine many times) while textures and canvases made earlier stay valid.
// loseContext() replaces it by a new one, as a phone does when the app goes
// to the background, so context loss runs for real on Mesa.
#pragma once
#include <string>

#include "engine/platform/GLView.h"
#include "engine/renderer/GL.h"

namespace eng {

class Image;

namespace headless {

// Makes the process-wide EGL context current, creating it on first use.
// False (with a log line) when EGL or GLES 2 is not available.
bool makeContextCurrent();

// The two orders in which a platform replaces a lost context.
enum class ContextSwap {
    kNewThenDestroyOld,  // the new context exists before the old one dies
    kDestroyOldThenNew,  // nothing is current for a moment
};
// Replaces the process-wide EGL context by a new one and makes it current;
// the old context and every object in it are destroyed. False (with a log
// line) on failure.
bool replaceContext(ContextSwap order);

class HeadlessGLView : public GLView {
public:
    static HeadlessGLView* create(const std::string& viewName, int frameWidth, int frameHeight);
    ~HeadlessGLView() override;

    bool isOpenGLReady() const override { return m_fbo != 0; }
    void swapBuffers() override;
    unsigned int getDefaultFramebuffer() const override { return m_fbo; }
    void showMessageBox(const std::string& title, const std::string& message) override;
    void setFrameSize(float width, float height) override;

    // The frame as drawn so far; row 0 is the top. Caller releases it.
    Image* newFrameImage() const;

    // Loses the GL context for real: a new context replaces the old one and
    // this view makes its framebuffer again in it. The engine's objects are
    // then dead until eng::recoverFromContextLoss() (ContextLoss.h).
    bool loseContext(ContextSwap order = ContextSwap::kNewThenDestroyOld);

protected:
    HeadlessGLView() = default;
    bool init(const std::string& viewName, int frameWidth, int frameHeight);
    bool createFramebuffer(int width, int height);
    void destroyFramebuffer();

    GLuint m_fbo = 0;
    GLuint m_color = 0;
    GLuint m_depthStencil = 0;
    unsigned m_contextSerial = 0;  // which context the names above live in
};

}  // namespace headless
}  // namespace eng
