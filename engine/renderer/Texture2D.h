// A GLES texture (RGBA8). Pictures with alpha are uploaded premultiplied, so
// sprites draw them with (ONE, ONE_MINUS_SRC_ALPHA).
#pragma once
#include <string>

#include "core/Ref.h"
#include "math/Vec2.h"
#include "renderer/GL.h"

namespace eng {

class Image;

class Texture2D : public Ref {
public:
    Texture2D() = default;
    ~Texture2D() override;

    bool initWithImage(Image* image, bool premultiply = true);
    // rgba: width*height*4 bytes, row 0 = top, taken as already premultiplied
    // when premultiplied is true.
    bool initWithData(const void* rgba, int width, int height, bool premultiplied = true);
    // Texture of an existing GL name that this object will own (render textures).
    bool initWithGLName(GLuint name, int width, int height, bool premultiplied, bool flippedY);

    GLuint getName() const { return m_name; }
    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    Size getContentSize() const { return Size(float(m_width), float(m_height)); }
    bool hasPremultipliedAlpha() const { return m_premultiplied; }
    // Render-texture textures are stored bottom row first.
    bool isFlippedY() const { return m_flippedY; }

    void setAntiAliasTexParameters();  // linear filtering
    void setAliasTexParameters();      // nearest filtering
    bool isAntiAlias() const { return m_antiAlias; }

    // Path the texture cache knows it by ("" when not cached).
    const std::string& getPath() const { return m_path; }
    void setPath(const std::string& p) { m_path = p; }

private:
    GLuint m_name = 0;
    int m_width = 0, m_height = 0;
    bool m_premultiplied = true;
    bool m_flippedY = false;
    bool m_antiAlias = true;
    bool m_ownsName = true;
    std::string m_path;
};

}  // namespace eng
