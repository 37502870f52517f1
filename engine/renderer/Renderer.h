// The draw-command queue. Nodes queue commands while the scene is visited;
// render() executes them in order by issuing GL calls. Consecutive quad
// commands with the same texture, program, blend factors and uniform
// snapshot are merged into one draw call. render() never waits for the GPU
// (no glFinish), so painting may call it once per brush stamp.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec2.h"
#include "engine/renderer/BlendFunc.h"
#include "engine/renderer/RenderTarget.h"

namespace eng {

class Texture2D;
class GLProgram;
struct UniformSnapshot;

struct V2F_C4B_T2F {
    float x, y;          // world position (design units or canvas pixels)
    uint8_t r, g, b, a;  // vertex colour
    float u, v;          // texture coordinate
};

// One quad: bottom-left, bottom-right, top-left, top-right.
struct Quad {
    V2F_C4B_T2F bl, br, tl, tr;
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    // The current engine context's renderer.
    static Renderer* getInstance();

    // Queues quads; texture may be null (program then gets no u_texture).
    // Quads whose bounds, taken through the current target's projection,
    // miss its viewport or the scissor box in force are dropped here (the
    // program's vertex shader must place a_position by u_MVPMatrix, as the
    // standard one does). A run whose vertices are all opaque white draws
    // with the program's untinted variant when it has one.
    void addQuads(Texture2D* texture, GLProgram* program, const BlendFunc& blend, const Quad* quads,
                  size_t count);
    // Queues arbitrary GL work, executed in order with the other commands.
    void addCustom(std::function<void()> work);
    // Render targets and projections are queued too, so that drawing into a
    // canvas in the middle of a frame keeps its order.
    void pushTarget(RenderTargetHandle target, int viewportWidth, int viewportHeight, const Mat4& projection);
    void popTarget();
    void addClear(const Color4F& color);
    // Clipping, queued too: draws after a push are cut to the box (in the
    // units of the current target's projection, intersected with the box
    // pushed before it in the same target) until the matching pop. Every
    // target starts unclipped, popping a target drops the boxes left pushed
    // inside it, and each render() drops what it leaves pushed.
    void pushScissor(const Rect& rect);
    void popScissor();

    // Executes every queued command now. Safe to call at any time.
    void render();

    // The default target: the window's framebuffer with the design projection.
    // The framebuffer is the name the host's view reports for its surface
    // (GLView::getDefaultFramebuffer); hosts are the one level that deals in
    // GL names besides the renderer.
    void setDefaultTarget(unsigned int framebuffer, int viewportX, int viewportY, int viewportWidth,
                          int viewportHeight, const Mat4& projection);

    // Draw calls issued by render() since the last resetStats().
    unsigned int getDrawCalls() const { return m_drawCalls; }
    unsigned int getDrawCallsLastFrame() const { return m_drawCallsLastFrame; }
    void endFrameStats();  // called by the director once per frame
    void resetStats() { m_drawCalls = 0; }
    size_t getQueuedCommandCount() const;
    // Quads left out since the renderer was made because they covered nothing.
    unsigned long getCulledQuadCount() const;

    // Drops GL state caches (after a context change or external GL use).
    void invalidateStateCache();
    // Drops every queued command and any render target left pushed, without
    // drawing (a fresh start between tests or after a lost context).
    void discardQueued();
    // Deletes the renderer's own GL buffers (they are made again on the next
    // render). Call with the context they belong to current, before that
    // context is destroyed.
    void releaseGLObjects();
    // After a lost context: drops the queue and every GL name and cached
    // state without deleting anything (the names belong to the dead
    // context); buffers are made again on the next render.
    void forgetGLObjects();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    unsigned int m_drawCalls = 0;
    unsigned int m_drawCallsLastFrame = 0;
    friend struct RendererAccess;
};

}  // namespace eng
