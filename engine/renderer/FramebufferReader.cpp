// Framebuffer readback for screenshots and tests.
#include "engine/renderer/FramebufferReader.h"

#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/renderer/Image.h"

namespace eng {

// Copies a framebuffer's pixels into a new Image, turning the rows over on the way because GL
// delivers the bottom row first. The caller's framebuffer binding is put back after the read.
Image* readFramebuffer(GLuint framebuffer, int width, int height, bool opaque) {
    if (width <= 0 || height <= 0) return nullptr;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    std::vector<uint8_t> px(size_t(width) * height * 4);
    // Rows are packed without padding, which the stride of width * 4 below relies on. The setting
    // stays in force afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    GLenum err = glGetError();
    if (err != GL_NO_ERROR) log("readFramebuffer: GL error 0x%04X", err);
    const size_t stride = size_t(width) * 4;
    std::vector<uint8_t> rows(px.size());
    for (int y = 0; y < height; ++y) {
        // With height 3, output row 0 comes from GL row 2 and row 2 from row 0.
        std::memcpy(&rows[size_t(y) * stride], &px[size_t(height - 1 - y) * stride], stride);
    }
    if (opaque) {
        for (size_t i = 3; i < rows.size(); i += 4) rows[i] = 255;
    }
    Image* image = new Image();
    image->initWithRawData(rows.data(), width, height);
    return image;
}

}  // namespace eng
