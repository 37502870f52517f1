// The draw-command queue and its execution.
//
// Quads go into one vertex array; a quad command names a run of it. A new
// quad command that matches the last queued one (texture, program, blend,
// uniform snapshot) just extends that run, which is how consecutive sprites
// become one draw call. render() uploads the vertices once and walks the
// commands, caching program/texture/blend state only within one render().
#include "renderer/Renderer.h"

#include <algorithm>
#include <cstddef>

#include "core/Log.h"
#include "renderer/GLProgram.h"
#include "renderer/Texture2D.h"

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
    enum class Kind { Quads, Custom, Push, Pop, Clear };
    struct Command {
        Kind kind;
        // Quads
        Texture2D* texture = nullptr;  // retained while queued
        GLProgram* program = nullptr;  // retained while queued
        BlendFunc blend;
        std::shared_ptr<const UniformSnapshot> uniforms;
        size_t first = 0, count = 0;
        // Custom
        std::function<void()> work;
        // Push / Clear
        Target target;
        Color4F color;
    };

    std::vector<Command> commands;
    std::vector<Quad> quads;
    std::vector<Target> targets{Target()};  // [0] is the default target

    GLuint vbo = 0, ibo = 0;
    // State cache, valid within one render() only.
    GLuint boundProgram = 0;
    GLuint boundTexture = ~0u;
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
            ENG_SAFE_RELEASE(c.program);
        }
        commands.clear();
        quads.clear();
    }

    void invalidate() {
        boundProgram = 0;
        boundTexture = ~0u;
        blendKnown = false;
        layoutKnown = false;
        layoutFirst = ~size_t(0);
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
    // GL is not bound to them already: a change of framebuffer makes some
    // drivers finish the work queued for the old one, which would cost a
    // flush per brush stamp when painting returns to the screen target.
    GLuint boundFbo = 0;
    GLint viewport[4] = {0, 0, 0, 0};

    void readBoundTarget() {
        GLint fbo = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
        boundFbo = GLuint(fbo);
        glGetIntegerv(GL_VIEWPORT, viewport);
    }

    void bindTarget(const Target& t) {
        if (boundFbo != t.framebuffer) {
            glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
            boundFbo = t.framebuffer;
        }
        if (viewport[0] != t.x || viewport[1] != t.y || viewport[2] != t.w || viewport[3] != t.h) {
            glViewport(t.x, t.y, t.w, t.h);
            viewport[0] = t.x;
            viewport[1] = t.y;
            viewport[2] = t.w;
            viewport[3] = t.h;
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

    unsigned int drawQuads(const Command& c) {
        if (!c.program || !c.program->getProgram()) return 0;
        GLuint prog = c.program->getProgram();
        if (boundProgram != prog) {
            glUseProgram(prog);
            boundProgram = prog;
        }
        const Target& t = targets.back();
        bindTarget(t);
        GLint mvp = c.program->getMVPLocation();
        if (mvp >= 0) glUniformMatrix4fv(mvp, 1, GL_FALSE, t.projection.m);
        GLint sampler = c.program->getTextureLocation();
        if (c.texture) {
            if (boundTexture != c.texture->getName()) {
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D, c.texture->getName());
                boundTexture = c.texture->getName();
            }
            if (sampler >= 0) glUniform1i(sampler, 0);
        }
        if (c.uniforms) {
            GLProgram::applySnapshot(*c.uniforms);
        }
        if (!blendKnown || blend != c.blend) {
            glBlendFunc(c.blend.src, c.blend.dst);
            blend = c.blend;
            blendKnown = true;
        }
        unsigned int calls = 0;
        for (size_t done = 0; done < c.count; done += kMaxQuadsPerDraw) {
            const size_t n = std::min(kMaxQuadsPerDraw, c.count - done);
            setLayout(c.first + done);
            glDrawElements(GL_TRIANGLES, GLsizei(n * 6), GL_UNSIGNED_SHORT, nullptr);
            ++calls;
        }
        return calls;
    }
};

Renderer::Renderer() : m_impl(new Impl()) {}

Renderer::~Renderer() {
    m_impl->releaseCommands();
    // GL names are left to the context: the renderer may outlive it at exit.
}

void Renderer::addQuads(Texture2D* texture, GLProgram* program, const BlendFunc& blend, const Quad* quads,
                        size_t count) {
    if (!quads || count == 0 || !program) return;
    auto uniforms = program->snapshot();
    Impl& d = *m_impl;
    if (!d.commands.empty()) {
        Impl::Command& last = d.commands.back();
        if (last.kind == Impl::Kind::Quads && last.texture == texture && last.program == program &&
            last.blend == blend && last.uniforms == uniforms && last.first + last.count == d.quads.size()) {
            d.quads.insert(d.quads.end(), quads, quads + count);
            last.count += count;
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
    c.first = d.quads.size();
    c.count = count;
    d.quads.insert(d.quads.end(), quads, quads + count);
    d.commands.push_back(std::move(c));
}

void Renderer::addCustom(std::function<void()> work) {
    if (!work) return;
    Impl::Command c;
    c.kind = Impl::Kind::Custom;
    c.work = std::move(work);
    m_impl->commands.push_back(std::move(c));
}

void Renderer::pushTarget(GLuint framebuffer, int viewportWidth, int viewportHeight, const Mat4& projection) {
    Impl::Command c;
    c.kind = Impl::Kind::Push;
    c.target.framebuffer = framebuffer;
    c.target.w = viewportWidth;
    c.target.h = viewportHeight;
    c.target.projection = projection;
    m_impl->commands.push_back(std::move(c));
}

void Renderer::popTarget() {
    Impl::Command c;
    c.kind = Impl::Kind::Pop;
    m_impl->commands.push_back(std::move(c));
}

void Renderer::addClear(const Color4F& color) {
    Impl::Command c;
    c.kind = Impl::Kind::Clear;
    c.color = color;
    m_impl->commands.push_back(std::move(c));
}

void Renderer::setDefaultTarget(GLuint framebuffer, int viewportX, int viewportY, int viewportWidth,
                                int viewportHeight, const Mat4& projection) {
    Target& t = m_impl->targets.front();
    t.framebuffer = framebuffer;
    t.x = viewportX;
    t.y = viewportY;
    t.w = viewportWidth;
    t.h = viewportHeight;
    t.projection = projection;
}

size_t Renderer::getQueuedCommandCount() const { return m_impl->commands.size(); }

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
    d.invalidate();
    d.ensureBuffers();
    d.upload(d.quads);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    d.readBoundTarget();

    // Commands queued by the work below (a custom command that draws a
    // canvas) wait for the next render(); take the current list out first.
    std::vector<Impl::Command> commands;
    commands.swap(d.commands);
    std::vector<Quad> quads;
    quads.swap(d.quads);

    for (Impl::Command& c : commands) {
        switch (c.kind) {
            case Impl::Kind::Quads: m_drawCalls += d.drawQuads(c); break;
            case Impl::Kind::Custom: {
                const unsigned long before = d.uploads;
                // Custom work draws into the current target.
                d.bindTarget(d.targets.back());
                c.work();
                d.invalidate();
                // A render() inside the work replaced the vertex buffer.
                if (d.uploads != before) d.upload(quads);
                glBindBuffer(GL_ARRAY_BUFFER, d.vbo);
                glEnable(GL_BLEND);
                d.readBoundTarget();
                break;
            }
            case Impl::Kind::Push: d.targets.push_back(c.target); break;
            case Impl::Kind::Pop:
                if (d.targets.size() > 1) {
                    d.targets.pop_back();
                } else {
                    log("Renderer: popTarget without a matching pushTarget");
                }
                break;
            case Impl::Kind::Clear:
                d.bindTarget(d.targets.back());
                glClearColor(c.color.r, c.color.g, c.color.b, c.color.a);
                glClear(GL_COLOR_BUFFER_BIT);
                break;
        }
    }
    for (Impl::Command& c : commands) {
        ENG_SAFE_RELEASE(c.texture);
        ENG_SAFE_RELEASE(c.program);
    }
    // Keep the vertex storage for the next frame.
    if (d.quads.empty()) {
        quads.clear();
        d.quads.swap(quads);
    }
}

}  // namespace eng
