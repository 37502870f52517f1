// GL texture upload and filtering.
#include "renderer/Texture2D.h"

#include <vector>

#include "core/Log.h"
#include "renderer/Image.h"

namespace eng {

Texture2D::~Texture2D() {
    if (m_name && m_ownsName) glDeleteTextures(1, &m_name);
}

bool Texture2D::initWithImage(Image* image, bool premultiply) {
    if (!image || image->getDataLen() == 0) {
        log("Texture2D: no image data");
        return false;
    }
    const int w = image->getWidth(), h = image->getHeight();
    if (image->hasAlpha() && premultiply) {
        std::vector<uint8_t> px(image->getData(), image->getData() + image->getDataLen());
        for (size_t i = 0; i < px.size(); i += 4) {
            const unsigned a = px[i + 3];
            px[i + 0] = uint8_t((px[i + 0] * a + 127) / 255);
            px[i + 1] = uint8_t((px[i + 1] * a + 127) / 255);
            px[i + 2] = uint8_t((px[i + 2] * a + 127) / 255);
        }
        return initWithData(px.data(), w, h, true);
    }
    // Opaque pictures (JPEG) are the same either way; they are drawn with
    // straight-alpha blending.
    return initWithData(image->getData(), w, h, false);
}

bool Texture2D::initWithData(const void* rgba, int width, int height, bool premultiplied) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (width <= 0 || height <= 0 || (maxSize > 0 && (width > maxSize || height > maxSize))) {
        log("Texture2D: refused size %dx%d (limit %d)", width, height, maxSize);
        return false;
    }
    if (m_name && m_ownsName) glDeleteTextures(1, &m_name);
    m_name = 0;
    glGenTextures(1, &m_name);
    if (!m_name) {
        log("Texture2D: glGenTextures failed (no GL context?)");
        return false;
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Row 0 (the top of the picture) goes to t = 0.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    m_width = width;
    m_height = height;
    m_premultiplied = premultiplied;
    m_flippedY = false;
    m_ownsName = true;
    if (m_antiAlias) setAntiAliasTexParameters(); else setAliasTexParameters();
    // The renderer forgets its cached bindings at the start of every
    // render(), so binding here does not confuse it.
    return true;
}

bool Texture2D::initWithGLName(GLuint name, int width, int height, bool premultiplied, bool flippedY) {
    if (!name || width <= 0 || height <= 0) return false;
    if (m_name && m_ownsName && m_name != name) glDeleteTextures(1, &m_name);
    m_name = name;
    m_width = width;
    m_height = height;
    m_premultiplied = premultiplied;
    m_flippedY = flippedY;
    m_ownsName = true;
    return true;
}

void Texture2D::setAntiAliasTexParameters() {
    if (!m_name) return;
    glBindTexture(GL_TEXTURE_2D, m_name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    m_antiAlias = true;
}

void Texture2D::setAliasTexParameters() {
    if (!m_name) return;
    glBindTexture(GL_TEXTURE_2D, m_name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    m_antiAlias = false;
}

}  // namespace eng
