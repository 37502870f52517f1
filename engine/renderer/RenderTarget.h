// An offscreen picture the renderer can draw into: a framebuffer with an
// RGBA8 colour texture (no depth or stencil), and the opaque handle that
// names it to Renderer::pushTarget. The GL names stay in here and in the
// renderer; the canvas node above holds a RenderTarget and draws through
// the handle.
#pragma once
#include <cstdint>
#include <vector>

namespace eng {

class Texture2D;

// Names a render target for the renderer's queue. Copyable and comparable;
// what it holds is known to the renderer only.
class RenderTargetHandle {
public:
    RenderTargetHandle() = default;
    bool operator==(const RenderTargetHandle& o) const { return m_name == o.m_name; }
    bool operator!=(const RenderTargetHandle& o) const { return !(*this == o); }

private:
    explicit RenderTargetHandle(unsigned int name) : m_name(name) {}
    unsigned int m_name = 0;
    friend class Renderer;
    friend class RenderTarget;
};

class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget() { destroy(); }
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // The largest side the GL in use allows (texture and renderbuffer
    // limits); 0 without a context.
    static int maxSize();

    // Makes the framebuffer and its colour texture, filled from pixels
    // (width*height*4 bytes, bottom row first) or, without pixels, cleared
    // to transparent. The colour texture's name is handed to texture
    // (initWithGLName, bottom row first, premultiplied), which owns it from
    // then on. False, with a log line, when GL refuses.
    bool build(int width, int height, const void* pixels, Texture2D* texture);
    // Deletes the framebuffer if it belongs to the current context.
    void destroy();
    // After a lost context: the names died with it and are dropped without
    // being deleted (the new context may hand out the same numbers).
    void forget() { m_fbo = 0; }

    bool isBuilt() const { return m_fbo != 0; }
    // Whether the names belong to the context that is current now.
    bool isCurrent() const;
    RenderTargetHandle getHandle() const { return RenderTargetHandle(m_fbo); }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }

    // Reads a box of pixels as they are now, bottom row first; the whole
    // target without a box. Drawing still queued in the renderer is not in
    // them: render first.
    std::vector<uint8_t> readPixels() const { return readPixels(0, 0, m_width, m_height); }
    std::vector<uint8_t> readPixels(int x, int y, int width, int height) const;
    // The same box into out (width*height*4 bytes), which the caller keeps.
    void readPixels(int x, int y, int width, int height, uint8_t* out) const;

private:
    unsigned int m_fbo = 0;
    unsigned int m_generation = 0;  // context generation of the name
    int m_width = 0, m_height = 0;
};

}  // namespace eng
