// Render-to-texture canvas: an RGBA8 framebuffer (no depth or stencil) and a
// sprite that shows its picture the right way up.
//
//   canvas->begin();            // or beginWithClear(r, g, b, a)
//   node->visit(renderer);      // draws with the node's own world transform
//   canvas->end();
//   renderer->render();         // "render now": pixels are readable at once
//
// Inside begin/end one unit is one canvas pixel, origin at the bottom-left.
// The picture survives the app going to the background (its pixels are kept
// in memory on "event_come_to_background" and restored if the GL context was
// lost).
#pragma once
#include <vector>

#include "math/Color.h"
#include "renderer/GL.h"
#include "scene/Node.h"

namespace eng {

class Image;
class Sprite;
class Texture2D;

class RenderTexture : public Node {
public:
    // Refused (null, with a log line) for a zero size or one larger than the
    // GL texture limit.
    static RenderTexture* create(int width, int height);
    ~RenderTexture() override;

    void begin();
    // Draws the world rectangle from (left, bottom) to (right, top) over the
    // whole canvas instead: a canvas of the screen's pixel size then holds
    // what the screen shows, pixel for pixel.
    void beginWithView(float left, float bottom, float right, float top);
    void beginWithClear(float r, float g, float b, float a);
    void end();
    // Clears to a colour at once (queues a clear into the canvas and renders).
    void clear(float r, float g, float b, float a);

    Sprite* getSprite() const { return m_pSprite; }
    Texture2D* getTexture() const;
    int getPixelWidth() const { return m_width; }
    int getPixelHeight() const { return m_height; }
    GLuint getFramebuffer() const { return m_fbo; }

    // Reads the pixels back (renders queued commands first). Row 0 is the top
    // row. The pixels are as the canvas holds them: drawn with premultiplied
    // blending they are premultiplied. The caller owns the returned image
    // (release it).
    Image* newImage();

    void visit(Renderer* renderer, const AffineTransform& parentTransform, const VisitState& state) override;
    using Node::visit;

    bool initWithSize(int width, int height);

protected:
    RenderTexture() = default;
    void onBackground(Ref*);
    void onForeground(Ref*);
    bool createGLObjects(const void* pixels);
    // Renders queued commands, then reads the canvas bottom row first.
    std::vector<uint8_t> readPixels();

    GLuint m_fbo = 0;
    GLuint m_texName = 0;  // owned by the sprite's Texture2D
    int m_width = 0, m_height = 0;
    Sprite* m_pSprite = nullptr;
    std::vector<uint8_t> m_savedPixels;
};

}  // namespace eng
