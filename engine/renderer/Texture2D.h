// A GLES texture (RGBA8). Pictures with alpha are uploaded premultiplied, so
// sprites draw them with (ONE, ONE_MINUS_SRC_ALPHA).
#pragma once
#include <cstdint>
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
    // The same, premultiplying the image's own pixels where they lie (the
    // image is left premultiplied), so that loading copies nothing.
    bool initWithImageInPlace(Image* image);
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

    // What is known of the picture, found while it was uploaded from an
    // image (otherwise nothing is known: not opaque, bounds unknown).
    // Opaque: every texel has alpha 255, so it may be drawn unblended.
    bool isOpaque() const { return m_opaque; }
    // The texels with alpha above 0, in pixels from the top-left (empty
    // when the picture is fully transparent); false when unknown.
    bool getAlphaBounds(Rect& bounds) const {
        bounds = m_alphaBounds;
        return m_alphaBoundsKnown;
    }
    // Known to hold nothing but (0, 0, 0, 0), as a canvas just made or
    // cleared (canvases say so; drawing into one ends it).
    void setKnownClear(bool clear) { m_knownClear = clear; }
    bool isKnownClear() const { return m_knownClear; }

    void setAntiAliasTexParameters();  // linear filtering
    void setAliasTexParameters();      // nearest filtering
    bool isAntiAlias() const { return m_antiAlias; }

    // Path the texture cache knows it by ("" when not cached).
    const std::string& getPath() const { return m_path; }
    void setPath(const std::string& p) { m_path = p; }

private:
    bool uploadImage(Image* image, uint8_t* pixels, bool premultiply);

    GLuint m_name = 0;
    int m_width = 0, m_height = 0;
    bool m_premultiplied = true;
    bool m_flippedY = false;
    bool m_antiAlias = true;
    bool m_ownsName = true;
    bool m_opaque = false;
    bool m_alphaBoundsKnown = false;
    bool m_knownClear = false;
    Rect m_alphaBounds;
    std::string m_path;
};

}  // namespace eng
