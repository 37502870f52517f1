// Offscreen framebuffers with a colour texture: the GL side of canvases.
#include "engine/renderer/RenderTarget.h"

#include "engine/core/Log.h"
#include "engine/renderer/ContextLoss.h"
#include "engine/renderer/GL.h"
#include "engine/renderer/Texture2D.h"

namespace eng {

// Builds a framebuffer around a new colour texture and reads its pixels back. build() hands the
// texture to the caller's Texture2D and keeps just the framebuffer name, stamped with the context
// generation that destroy() checks before deleting. Building and reading both bind the framebuffer
// briefly, then put the previous binding back.
int RenderTarget::maxSize() {
    GLint maxTex = 0, maxRb = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTex);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRb);
    // A renderbuffer limit of 0 is ignored: 8192 and 0 give 8192, while 8192 and 4096 give 4096.
    return (maxRb > 0 && maxRb < maxTex) ? maxRb : maxTex;
}

bool RenderTarget::build(int width, int height, const void* pixels, Texture2D* texture) {
    if (!texture || width <= 0 || height <= 0) {
        log("RenderTarget: nothing to build for %dx%d", width, height);
        return false;
    }
    GLint previousFbo = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFbo);

    const GLuint tex = Texture2D::newTextureName(pixels, width, height, "RenderTexture");
    if (!tex) return false;
    // These calls act on the bound texture, so they need newTextureName to leave the new one
    // bound.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("RenderTexture: framebuffer incomplete (0x%04X) for %dx%d", status, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previousFbo));
        glDeleteFramebuffers(1, &fbo);
        glDeleteTextures(1, &tex);
        return false;
    }
    if (!pixels) {
        // A new target starts fully transparent.
        glViewport(0, 0, width, height);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previousFbo));
    m_fbo = fbo;
    m_generation = contextGeneration();
    m_width = width;
    m_height = height;
    // The handover comes last, so the failure paths above can delete tex themselves and leave the
    // caller's texture untouched.
    texture->initWithGLName(tex, width, height, true, true);
    return true;
}

void RenderTarget::destroy() {
    // A name from an earlier context is just zeroed, since its number may now belong to another
    // framebuffer. Zeroing also makes a second call harmless.
    if (m_fbo && isCurrent()) glDeleteFramebuffers(1, &m_fbo);
    m_fbo = 0;
}

bool RenderTarget::isCurrent() const { return m_generation == contextGeneration(); }

std::vector<uint8_t> RenderTarget::readPixels(int x, int y, int width, int height) const {
    if (!m_fbo || width <= 0 || height <= 0) return {};
    // Widened before multiplying: 30000x30000 needs 3,600,000,000 bytes, more than a 32-bit int
    // holds.
    std::vector<uint8_t> px(size_t(width) * size_t(height) * 4);
    readPixels(x, y, width, height, px.data());
    return px;
}

void RenderTarget::readPixels(int x, int y, int width, int height, uint8_t* out) const {
    if (!m_fbo || width <= 0 || height <= 0 || !out) return;
    GLint previousFbo = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previousFbo));
}

}  // namespace eng
