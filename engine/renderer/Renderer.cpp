// The draw-command queue and its execution.
//
// Quads go into one vertex array; a quad command names a run of it. A new
// quad command that matches the last queued one (texture, program, blend,
// uniform snapshot) just extends that run, which is how consecutive sprites
// become one draw call. render() uploads the vertices once and walks the
// commands. Bindings (program, textures, blend, targets, vertex layout) are
// cached within one render(); what a program's uniforms hold is kept with the
// program across renders, so unchanged uniforms are not sent again. The
// attributes point at the start of the vertex buffer once per render and
// each draw picks its quads by index offset. Nothing is queried from GL.
//
// Two choices are made here rather than by the nodes: a quad that cannot
// cover a pixel of its target (its bounds, through the target's projection,
// miss the viewport or the scissor box) is never queued, and a run of quads
// whose every vertex is opaque white draws with its program's untinted
// variant, which leaves out the multiply by the vertex colour.
#include "engine/renderer/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/core/CurrentInstance.h"
#include "engine/core/Log.h"
#include "engine/renderer/GL.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/Texture2D.h"

namespace eng {

namespace {

// Indices are 16-bit, so one draw call covers at most this many quads.
constexpr size_t kMaxQuadsPerDraw = 65536 / 4;

struct Target {
    GLuint framebuffer = 0;
    int x = 0, y = 0, w = 0, h = 0;
    Mat4 projection;
};

}  // namespace

struct Renderer::Impl {
    enum class Kind { Quads, Custom, Push, Pop, Clear, ScissorPush, ScissorPop };
    struct Command {
        Kind kind;
        // Quads
        Texture2D* texture = nullptr;  // retained while queued
        GLProgram* program = nullptr;  // retained while queued
        BlendFunc blend;
        std::shared_ptr<const UniformSnapshot> uniforms;
        size_t first = 0, count = 0;
        bool untinted = true;  // every vertex opaque white
        // Custom
        std::function<void()> work;
        // Push / Clear
        Target target;
        Color4F color;
        // ScissorPush: a box in the units of the target's projection
        Rect rect;
    };

    std::vector<Command> commands;
    std::vector<Quad> quads;
    std::vector<Target> targets{Target()};  // [0] is the default target

    // What the queue will draw into, as far as the commands queued so far
    // tell: the target's projection and pixel size and the scissor boxes in
    // force, innermost last (pixels from the target's lower-left corner).
    // Quads that miss all of it are never queued.
    struct QueuedView {
        Mat4 projection;
        int w = 0, h = 0;
        std::vector<Rect> boxes;
    };
    std::vector<QueuedView> queuedViews{QueuedView()};  // [0] is the default target
    unsigned long culled = 0;

    // The pixel box of a rectangle in the view's projection units, rounded
    // outwards as the scissor is.
    static Rect pixelBounds(const QueuedView& v, const float* xs, const float* ys, int n) {
        const float* m = v.projection.m;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        for (int i = 0; i < n; ++i) {
            const float cw = m[3] * xs[i] + m[7] * ys[i] + m[15];
            const float cx = (m[0] * xs[i] + m[4] * ys[i] + m[12]) / cw;
            const float cy = (m[1] * xs[i] + m[5] * ys[i] + m[13]) / cw;
            const float px = (cx + 1.f) * 0.5f * float(v.w), py = (cy + 1.f) * 0.5f * float(v.h);
            if (i == 0 || px < x0) x0 = px;
            if (i == 0 || py < y0) y0 = py;
            if (i == 0 || px > x1) x1 = px;
            if (i == 0 || py > y1) y1 = py;
        }
        return Rect(x0, y0, x1 - x0, y1 - y0);
    }
    // Whether the quad can cover a pixel of the view: its bounds overlap
    // the viewport and the innermost scissor box with some area. A bound
    // that is not a number (a broken transform) is kept, to fail visibly.
    bool covers(const QueuedView& v, const Quad& q) const {
        if (v.w <= 0 || v.h <= 0) return true;  // not known: never cull
        const float xs[4] = {q.bl.x, q.br.x, q.tl.x, q.tr.x}, ys[4] = {q.bl.y, q.br.y, q.tl.y, q.tr.y};
        const Rect b = pixelBounds(v, xs, ys, 4);
        float lx = 0.f, ly = 0.f, hx = float(v.w), hy = float(v.h);
        if (!v.boxes.empty()) {
            const Rect& c = v.boxes.back();
            lx = std::max(lx, c.getMinX());
            ly = std::max(ly, c.getMinY());
            hx = std::min(hx, c.getMaxX());
            hy = std::min(hy, c.getMaxY());
        }
        const bool misses = b.getMaxX() <= lx || b.getMinX() >= hx || b.getMaxY() <= ly || b.getMinY() >= hy;
        return !misses;
    }

    GLuint vbo = 0, ibo = 0;
    // State cache, valid within one render() only.
    static constexpr int kUnits = 8;
    GLuint boundProgram = 0;
    GLuint unitTexture[kUnits];  // by texture unit; ~0u unknown
    int activeUnit = -1;         // -1 unknown
    BlendFunc blend{GL_ZERO, GL_ZERO};
    bool blendKnown = false;
    bool layoutKnown = false;
    size_t layoutFirst = ~size_t(0);
    unsigned long uploads = 0;  // counts vertex uploads (nested renders re-upload)

    void upload(const std::vector<Quad>& q) {
        if (q.empty()) return;
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        // New storage each time, so the driver need not wait for draws that
        // still read the old vertices.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(q.size() * sizeof(Quad)), q.data(), GL_STREAM_DRAW);
        ++uploads;
    }

    void releaseCommands() {
        for (Command& c : commands) {
            ENG_SAFE_RELEASE(c.texture);
            if (c.program) c.program->recycle(std::move(c.uniforms));
            ENG_SAFE_RELEASE(c.program);
        }
        commands.clear();
        quads.clear();
    }

    // Everything the cache knows, for when other code may have touched any
    // GL state (custom work, a new context, invalidateStateCache()).
    void invalidate() {
        invalidateBindings();
        layoutKnown = false;
        layoutFirst = ~size_t(0);
        fixedStateKnown = false;
    }
    // What other engine code binds between renders (textures while
    // loading, framebuffers while making canvases, programs while linking).
    // The vertex layout and the fixed switches are the renderer's alone and
    // stay known: re-sending them would cost each small render (a stroke's
    // pass) more calls than its stamps.
    bool fixedStateKnown = false;  // depth test and face culling off
    void invalidateBindings() {
        blendOn = -1;
        boundProgram = 0;
        for (GLuint& t : unitTexture) t = ~0u;
        activeUnit = -1;
        blendKnown = false;
        targetKnown = false;
        scissorOn = -1;
        scissorBoxKnown = false;  // a new context (or other code) may hold another box
    }

    void bindTexture(int unit, GLuint name) {
        if (unit < 0 || unit >= kUnits) return;
        if (unitTexture[unit] == name) return;
        if (activeUnit != unit) {
            glActiveTexture(GLenum(GL_TEXTURE0 + unit));
            activeUnit = unit;
        }
        glBindTexture(GL_TEXTURE_2D, name);
        unitTexture[unit] = name;
    }
    // Others bind textures assuming unit 0 is the active one.
    void activateUnitZero() {
        if (activeUnit != 0) glActiveTexture(GL_TEXTURE0);
        activeUnit = 0;
    }

    void ensureBuffers() {
        if (!ibo) {
            std::vector<GLushort> idx(kMaxQuadsPerDraw * 6);
            for (size_t q = 0; q < kMaxQuadsPerDraw; ++q) {
                const GLushort b = GLushort(q * 4);
                // bl, br, tl / br, tr, tl
                GLushort* p = &idx[q * 6];
                p[0] = b; p[1] = GLushort(b + 1); p[2] = GLushort(b + 2);
                p[3] = GLushort(b + 1); p[4] = GLushort(b + 3); p[5] = GLushort(b + 2);
            }
            glGenBuffers(1, &ibo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(GLushort)), idx.data(),
                         GL_STATIC_DRAW);
        }
        if (!vbo) glGenBuffers(1, &vbo);
    }

    // Targets are bound only when something is drawn into them, and only if
    // GL is not bound to them already (as far as this render knows: at its
    // start and after custom work the binding is unknown and set once): a
    // change of framebuffer makes some drivers finish the work queued for
    // the old one, which would cost a flush per brush stamp when painting
    // returns to the screen target.
    bool targetKnown = false;
    GLuint boundFbo = 0;
    GLint viewport[4] = {0, 0, 0, 0};

    void bindTarget(const Target& t) {
        if (!targetKnown || boundFbo != t.framebuffer) {
            glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
            boundFbo = t.framebuffer;
        }
        if (!targetKnown || viewport[0] != t.x || viewport[1] != t.y || viewport[2] != t.w || viewport[3] != t.h) {
            glViewport(t.x, t.y, t.w, t.h);
            viewport[0] = t.x;
            viewport[1] = t.y;
            viewport[2] = t.w;
            viewport[3] = t.h;
        }
        targetKnown = true;
    }

    // Scissor boxes (window pixels) in force, innermost last; each pushed
    // target starts unclipped and drops, when popped, whatever boxes were
    // left pushed inside it.
    struct PixelBox {
        GLint x = 0, y = 0;
        GLsizei w = 0, h = 0;
        bool operator==(const PixelBox& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
    };
    std::vector<PixelBox> scissors;
    std::vector<size_t> scissorBase{0};  // scissors.size() when each target was pushed
    int scissorOn = -1;                  // -1 unknown
    PixelBox scissorBox;
    bool scissorBoxKnown = false;

    PixelBox toPixels(const Rect& r, const Target& t) const {
        // The target's projection takes the box to -1..1, its viewport to pixels.
        const float* m = t.projection.m;
        auto px = [&](float x, float y, float& ox, float& oy) {
            const float nx = m[0] * x + m[4] * y + m[12], ny = m[1] * x + m[5] * y + m[13];
            ox = float(t.x) + (nx + 1.f) * 0.5f * float(t.w);
            oy = float(t.y) + (ny + 1.f) * 0.5f * float(t.h);
        };
        float ax, ay, bx, by;
        px(r.getMinX(), r.getMinY(), ax, ay);
        px(r.getMaxX(), r.getMaxY(), bx, by);
        const float x0 = std::floor(std::min(ax, bx)), y0 = std::floor(std::min(ay, by));
        const float x1 = std::ceil(std::max(ax, bx)), y1 = std::ceil(std::max(ay, by));
        PixelBox b;
        b.x = GLint(x0);
        b.y = GLint(y0);
        b.w = GLsizei(std::max(0.f, x1 - x0));
        b.h = GLsizei(std::max(0.f, y1 - y0));
        return b;
    }
    static PixelBox intersect(const PixelBox& a, const PixelBox& b) {
        const GLint x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        const GLint x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
        PixelBox r;
        r.x = x0;
        r.y = y0;
        r.w = std::max(0, x1 - x0);
        r.h = std::max(0, y1 - y0);
        return r;
    }
    // Puts GL's scissor in line with the innermost box of the current target.
    void applyScissor() {
        const bool clipped = scissors.size() > scissorBase.back();
        if (!clipped) {
            if (scissorOn != 0) glDisable(GL_SCISSOR_TEST);
            scissorOn = 0;
            return;
        }
        if (scissorOn != 1) glEnable(GL_SCISSOR_TEST);
        scissorOn = 1;
        const PixelBox& b = scissors.back();
        if (!scissorBoxKnown || !(scissorBox == b)) {
            glScissor(b.x, b.y, b.w, b.h);
            scissorBox = b;
            scissorBoxKnown = true;
        }
    }

    // Points the attributes at the vertices of quad `first` onwards (the
    // index buffer always counts from 0).
    void setLayout(size_t first) {
        if (layoutKnown && layoutFirst == first) return;
        if (!layoutKnown) {
            glBindBuffer(GL_ARRAY_BUFFER, vbo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
            glEnableVertexAttribArray(0);
            glEnableVertexAttribArray(1);
            glEnableVertexAttribArray(2);
        }
        const size_t base = first * sizeof(Quad);
        const GLsizei stride = sizeof(V2F_C4B_T2F);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsetof(V2F_C4B_T2F, x)));
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(base + offsetof(V2F_C4B_T2F, r)));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsetof(V2F_C4B_T2F, u)));
        layoutKnown = true;
        layoutFirst = first;
    }

    // A snapshot's values go to GL only where the program holds other ones
    // (painting changes one value per stamp); its textures are bound to
    // their units on every draw (cached per unit).
    static bool sameValue(const std::pair<GLint, UniformValue>& a, const std::pair<GLint, UniformValue>& b) {
        if (a.first != b.first || a.second.type != b.second.type) return false;
        const UniformValue& x = a.second;
        const UniformValue& y = b.second;
        switch (x.type) {
            case UniformValue::Type::Int: return x.i == y.i;
            case UniformValue::Type::Sampler: return x.unit == y.unit;
            default: return std::memcmp(x.f, y.f, sizeof x.f) == 0;
        }
    }
    void applyUniforms(GLProgram::SentUniforms& sent, const std::shared_ptr<const UniformSnapshot>& snapshot) {
        const auto& values = snapshot->values;
        if (sent.values.size() != values.size()) sent.values.clear();
        for (size_t i = 0; i < values.size(); ++i) {
            const auto& entry = values[i];
            const UniformValue& u = entry.second;
            if (u.type == UniformValue::Type::Sampler) bindTexture(u.unit, u.texture ? u.texture->getName() : 0);
            if (i < sent.values.size() && sameValue(sent.values[i], entry)) continue;
            switch (u.type) {
                case UniformValue::Type::Int: glUniform1i(entry.first, u.i); break;
                case UniformValue::Type::Float: glUniform1f(entry.first, u.f[0]); break;
                case UniformValue::Type::Vec2: glUniform2f(entry.first, u.f[0], u.f[1]); break;
                case UniformValue::Type::Vec4: glUniform4f(entry.first, u.f[0], u.f[1], u.f[2], u.f[3]); break;
                case UniformValue::Type::Sampler: glUniform1i(entry.first, u.unit); break;
            }
            if (i < sent.values.size()) {
                sent.values[i] = entry;
            } else {
                sent.values.push_back(entry);
            }
            sent.values[i].second.texture = nullptr;  // a copy holds no texture
        }
    }

    // (ONE, ZERO) replaces the destination: the same as no blending, which
    // costs less, so blending is switched off for it.
    int blendOn = -1;  // -1 unknown, 0 off, 1 on
    void applyBlend(const BlendFunc& b) {
        if (b == BlendFunc::DISABLE) {
            if (blendOn != 0) glDisable(GL_BLEND);
            blendOn = 0;
            return;
        }
        enableBlend();
        if (!blendKnown || blend != b) {
            glBlendFunc(b.src, b.dst);
            blend = b;
            blendKnown = true;
        }
    }
    void enableBlend() {
        if (blendOn != 1) glEnable(GL_BLEND);
        blendOn = 1;
    }

    // The program a quad command draws with: the untinted variant when every
    // vertex is opaque white and the store gives the program nothing to apply.
    static GLProgram* programFor(const Command& c) {
        GLProgram* variant = c.program->getUntintedVariant();
        if (!c.untinted || !variant || !variant->getProgram()) return c.program;
        if (c.uniforms && !c.uniforms->values.empty()) return c.program;
        return variant;
    }

    // Canvas work first: within one render, the passes into canvases queued
    // ahead of the screen's pass are finished before the screen's first
    // draw. Only they are in flight then, so the wait is theirs alone, and
    // no draw of the screen's pass later waits inside the driver for the
    // canvas it samples (which would hold it up until everything queued
    // before it, most of the screen, was drawn).
    bool canvasPending = false;  // canvas work since the render began, not finished yet
    bool screenStarted = false;  // the screen's pass of this render has begun
    void beforeDrawing() {
        if (targets.size() > 1) {
            if (!screenStarted) canvasPending = true;
            return;
        }
        if (!screenStarted && canvasPending) glFinish();
        canvasPending = false;
        screenStarted = true;
    }

    unsigned int drawQuads(const Command& c) {
        if (!c.program || !c.program->getProgram()) return 0;
        GLProgram* const program = programFor(c);
        GLuint prog = program->getProgram();
        if (boundProgram != prog) {
            glUseProgram(prog);
            boundProgram = prog;
        }
        const Target& t = targets.back();
        bindTarget(t);
        GLProgram::SentUniforms& sent = program->sentUniforms();
        const GLint mvp = program->getMVPLocation();
        if (mvp >= 0 && (!sent.mvpSent || std::memcmp(sent.mvp, t.projection.m, sizeof sent.mvp) != 0)) {
            glUniformMatrix4fv(mvp, 1, GL_FALSE, t.projection.m);
            std::memcpy(sent.mvp, t.projection.m, sizeof sent.mvp);
            sent.mvpSent = true;
        }
        if (c.texture) {
            bindTexture(0, c.texture->getName());
            const GLint sampler = program->getTextureLocation();
            if (sampler >= 0 && !sent.samplerSent) {
                glUniform1i(sampler, 0);
                sent.samplerSent = true;
            }
        }
        if (c.uniforms) applyUniforms(sent, c.uniforms);
        applyBlend(c.blend);
        unsigned int calls = 0;
        for (size_t done = 0; done < c.count; done += kMaxQuadsPerDraw) {
            const size_t first = c.first + done;
            const size_t n = std::min(kMaxQuadsPerDraw, c.count - done);
            // Quads the index buffer reaches from the attributes' current
            // start are drawn by index offset; only beyond them do the
            // attributes move.
            const size_t base = layoutKnown && layoutFirst <= first && first - layoutFirst + n <= kMaxQuadsPerDraw
                                    ? layoutFirst
                                    : first;
            setLayout(base);
            const size_t offset = (first - base) * 6 * sizeof(GLushort);
            glDrawElements(GL_TRIANGLES, GLsizei(n * 6), GL_UNSIGNED_SHORT, reinterpret_cast<const void*>(offset));
            ++calls;
        }
        return calls;
    }
};

Renderer* Renderer::getInstance() { return CurrentInstance<Renderer>::get("Renderer"); }

Renderer::Renderer() : m_impl(new Impl()) {}

Renderer::~Renderer() {
    m_impl->releaseCommands();
    // GL names are left to the context: the renderer may outlive it at exit.
}

void Renderer::addQuads(Texture2D* texture, GLProgram* program, const BlendFunc& blend, const Quad* quads,
                        size_t count) {
    if (!quads || count == 0 || !program) return;
    Impl& d = *m_impl;
    // Quads that cannot cover a pixel of the target (off screen, or outside
    // the scissor) are left out; a call left with none queues nothing.
    const Impl::QueuedView& view = d.queuedViews.back();
    const size_t start = d.quads.size();
    bool untinted = true;
    for (size_t i = 0; i < count; ++i) {
        const Quad& q = quads[i];
        if (!d.covers(view, q)) {
            ++d.culled;
            continue;
        }
        d.quads.push_back(q);
        for (const V2F_C4B_T2F* v : {&q.bl, &q.br, &q.tl, &q.tr})
            untinted = untinted && (v->r & v->g & v->b & v->a) == 255;
    }
    const size_t kept = d.quads.size() - start;
    if (kept == 0) return;
    auto uniforms = program->snapshot();
    if (!d.commands.empty()) {
        Impl::Command& last = d.commands.back();
        if (last.kind == Impl::Kind::Quads && last.texture == texture && last.program == program &&
            last.blend == blend && last.uniforms == uniforms && last.first + last.count == start) {
            last.count += kept;
            last.untinted = last.untinted && untinted;
            return;
        }
    }
    Impl::Command c;
    c.kind = Impl::Kind::Quads;
    c.texture = texture;
    c.program = program;
    ENG_SAFE_RETAIN(texture);
    program->retain();
    c.blend = blend;
    c.uniforms = std::move(uniforms);
    c.first = start;
    c.count = kept;
    c.untinted = untinted;
    d.commands.push_back(std::move(c));
}

void Renderer::addCustom(std::function<void()> work) {
    if (!work) return;
    Impl::Command c;
    c.kind = Impl::Kind::Custom;
    c.work = std::move(work);
    m_impl->commands.push_back(std::move(c));
}

void Renderer::pushTarget(RenderTargetHandle target, int viewportWidth, int viewportHeight, const Mat4& projection) {
    Impl::Command c;
    c.kind = Impl::Kind::Push;
    c.target.framebuffer = target.m_name;
    c.target.w = viewportWidth;
    c.target.h = viewportHeight;
    c.target.projection = projection;
    m_impl->commands.push_back(std::move(c));
    Impl::QueuedView v;
    v.projection = projection;
    v.w = viewportWidth;
    v.h = viewportHeight;
    m_impl->queuedViews.push_back(std::move(v));
}

void Renderer::popTarget() {
    Impl::Command c;
    c.kind = Impl::Kind::Pop;
    m_impl->commands.push_back(std::move(c));
    if (m_impl->queuedViews.size() > 1) m_impl->queuedViews.pop_back();
}

void Renderer::pushScissor(const Rect& rect) {
    Impl::Command c;
    c.kind = Impl::Kind::ScissorPush;
    c.rect = rect;
    m_impl->commands.push_back(std::move(c));
    // The box as the scissor will hold it: rounded outwards to whole
    // pixels, within the box pushed before it.
    Impl::QueuedView& v = m_impl->queuedViews.back();
    const float xs[2] = {rect.getMinX(), rect.getMaxX()}, ys[2] = {rect.getMinY(), rect.getMaxY()};
    const Rect b = Impl::pixelBounds(v, xs, ys, 2);
    float x0 = std::floor(b.getMinX()), y0 = std::floor(b.getMinY());
    float x1 = std::ceil(b.getMaxX()), y1 = std::ceil(b.getMaxY());
    if (!v.boxes.empty()) {
        const Rect& o = v.boxes.back();
        x0 = std::max(x0, o.getMinX());
        y0 = std::max(y0, o.getMinY());
        x1 = std::min(x1, o.getMaxX());
        y1 = std::min(y1, o.getMaxY());
    }
    v.boxes.push_back(Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)));
}

void Renderer::popScissor() {
    Impl::Command c;
    c.kind = Impl::Kind::ScissorPop;
    m_impl->commands.push_back(std::move(c));
    std::vector<Rect>& boxes = m_impl->queuedViews.back().boxes;
    if (!boxes.empty()) boxes.pop_back();
}

void Renderer::addClear(const Color4F& color) {
    Impl::Command c;
    c.kind = Impl::Kind::Clear;
    c.color = color;
    m_impl->commands.push_back(std::move(c));
}

void Renderer::setDefaultTarget(unsigned int framebuffer, int viewportX, int viewportY, int viewportWidth,
                                int viewportHeight, const Mat4& projection) {
    Target& t = m_impl->targets.front();
    t.framebuffer = framebuffer;
    t.x = viewportX;
    t.y = viewportY;
    t.w = viewportWidth;
    t.h = viewportHeight;
    t.projection = projection;
    Impl::QueuedView& v = m_impl->queuedViews.front();
    v.projection = projection;
    v.w = viewportWidth;
    v.h = viewportHeight;
}

size_t Renderer::getQueuedCommandCount() const { return m_impl->commands.size(); }

unsigned long Renderer::getCulledQuadCount() const { return m_impl->culled; }

void Renderer::invalidateStateCache() { m_impl->invalidate(); }

void Renderer::releaseGLObjects() {
    discardQueued();
    if (m_impl->vbo) glDeleteBuffers(1, &m_impl->vbo);
    if (m_impl->ibo) glDeleteBuffers(1, &m_impl->ibo);
    m_impl->vbo = m_impl->ibo = 0;
}

void Renderer::forgetGLObjects() {
    discardQueued();
    // Names of a lost context: not deleted, the new context may use them.
    m_impl->vbo = m_impl->ibo = 0;
    m_impl->boundFbo = 0;
    for (GLint& v : m_impl->viewport) v = 0;
}

void Renderer::discardQueued() {
    m_impl->releaseCommands();
    m_impl->targets.resize(1);
    m_impl->queuedViews.resize(1);
    m_impl->queuedViews.front().boxes.clear();
    m_impl->invalidate();
}

void Renderer::endFrameStats() {
    m_drawCallsLastFrame = m_drawCalls;
    m_drawCalls = 0;
}

void Renderer::render() {
    Impl& d = *m_impl;
    if (d.commands.empty()) return;
    // Textures, canvases and other code bind things between renders.
    d.invalidateBindings();
    d.ensureBuffers();
    d.upload(d.quads);
    if (!d.fixedStateKnown) {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        d.fixedStateKnown = true;
    }
    glDisable(GL_SCISSOR_TEST);
    d.scissorOn = 0;
    d.enableBlend();
    // Scissor boxes belong to the render that pushed them (a nested render
    // starts unclipped); what this one leaves pushed is dropped at its end.
    const size_t scissorEntry = d.scissors.size(), baseEntry = d.scissorBase.size();
    d.scissorBase.push_back(scissorEntry);

    // Commands queued by the work below (a custom command that draws a
    // canvas) wait for the next render(); take the current list out first.
    std::vector<Impl::Command> commands;
    commands.swap(d.commands);
    std::vector<Quad> quads;
    quads.swap(d.quads);
    // The boxes queued so far end with this render, as the scissor's do.
    for (Impl::QueuedView& v : d.queuedViews) v.boxes.clear();

    const bool outerCanvasPending = d.canvasPending, outerScreenStarted = d.screenStarted;
    d.canvasPending = false;
    d.screenStarted = false;
    for (Impl::Command& c : commands) {
        switch (c.kind) {
            case Impl::Kind::Quads:
                d.beforeDrawing();
                m_drawCalls += d.drawQuads(c);
                break;
            case Impl::Kind::Custom: {
                const unsigned long before = d.uploads;
                // Custom work draws into the current target, blending on,
                // texture unit 0 active, clipped as the queue is.
                d.bindTarget(d.targets.back());
                d.enableBlend();
                d.activateUnitZero();
                d.applyScissor();
                c.work();
                d.invalidate();
                // A render() inside the work replaced the vertex buffer.
                if (d.uploads != before) d.upload(quads);
                glBindBuffer(GL_ARRAY_BUFFER, d.vbo);
                d.enableBlend();
                d.applyScissor();
                break;
            }
            case Impl::Kind::Push:
                d.targets.push_back(c.target);
                d.scissorBase.push_back(d.scissors.size());  // a new target starts unclipped
                d.applyScissor();
                break;
            case Impl::Kind::Pop:
                if (d.targets.size() > 1) {
                    d.targets.pop_back();
                } else {
                    log("Renderer: popTarget without a matching pushTarget");
                }
                // Boxes left pushed inside the target go with it.
                if (d.scissorBase.size() > baseEntry + 1) {
                    d.scissors.resize(d.scissorBase.back());
                    d.scissorBase.pop_back();
                }
                d.applyScissor();
                break;
            case Impl::Kind::Clear:
                d.beforeDrawing();
                d.bindTarget(d.targets.back());
                glClearColor(c.color.r, c.color.g, c.color.b, c.color.a);
                glClear(GL_COLOR_BUFFER_BIT);
                break;
            case Impl::Kind::ScissorPush: {
                Impl::PixelBox box = d.toPixels(c.rect, d.targets.back());
                if (d.scissors.size() > d.scissorBase.back()) box = Impl::intersect(box, d.scissors.back());
                d.scissors.push_back(box);
                d.applyScissor();
                break;
            }
            case Impl::Kind::ScissorPop:
                if (d.scissors.size() > d.scissorBase.back()) d.scissors.pop_back();
                d.applyScissor();
                break;
        }
    }
    // A render inside custom work leaves the outer one's account as it was.
    d.canvasPending = outerCanvasPending;
    d.screenStarted = outerScreenStarted;
    d.scissors.resize(scissorEntry);
    d.scissorBase.resize(baseEntry);
    if (d.scissorOn != 0) glDisable(GL_SCISSOR_TEST);
    d.scissorOn = 0;
    d.activateUnitZero();
    // Whoever draws next finds blending on, as before any command ran.
    d.enableBlend();
    for (Impl::Command& c : commands) {
        ENG_SAFE_RELEASE(c.texture);
        if (c.program) c.program->recycle(std::move(c.uniforms));
        ENG_SAFE_RELEASE(c.program);
    }
    // Keep the command and vertex storage for the next frame (unless the
    // work above queued commands of its own, which wait there).
    if (d.commands.empty()) {
        commands.clear();
        d.commands.swap(commands);
    }
    if (d.quads.empty()) {
        quads.clear();
        d.quads.swap(quads);
    }
}

}  // namespace eng
