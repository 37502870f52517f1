// The plain GL stamping loop shared by the painting benchmarks.
#include "PlainStamper.h"

#include <cstddef>
#include <cstring>

#include "engine/app/Director.h"
#include "engine/math/Mat4.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/Renderer.h"

namespace bench {

// Paints brush-sized quads straight through GL into an offscreen texture and times them. The
// constructor creates the GL objects and leaves the program, framebuffer, vertex buffer and
// attributes bound. stamp() relies on that state and changes only the offset uniform and the
// vertex data, so GL work done between stamps must leave those bindings as they were. timeStamps()
// runs stamp() over a list of points, and pixels() reads the result back.
double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

std::vector<uint8_t> gradientPicture(int w, int h) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * w + x) * 4];
            // The remainders keep both channels inside a byte: red runs from 200 to 249 and green
            // from 40 to 139. The pixel at x 120, y 230 gets red 220 and green 70.
            p[0] = uint8_t(200 + x % 50);
            p[1] = uint8_t(40 + y % 100);
            p[2] = 90;
            p[3] = 255;
        }
    return px;
}

PlainStamper::PlainStamper(int canvasW, int canvasH, int brushSize, const char* fragmentSource,
                           const char* offsetUniform, const char* vertexSource)
    : m_width(canvasW), m_height(canvasH), m_brush(brushSize) {
    using namespace eng;
    m_program =
        GLProgram::createWithByteArrays(vertexSource ? vertexSource : kPositionTextureColorVert, fragmentSource);
    // On failure the GL names stay 0 and ok() is false; the destructor, uniform() and pixels()
    // test the same pointer, while stamp() expects a working program.
    if (!m_program) return;
    m_program->retain();
    // The canvas is only drawn into, never sampled: its filtering does not
    // matter, clamping keeps a non-power-of-two texture complete.
    glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    // A null pointer only reserves storage with undefined contents, which is why the canvas is
    // cleared once it is attached.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, m_width, m_height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
    glViewport(0, 0, m_width, m_height);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glGenBuffers(1, &m_buffer);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    // Room for one quad, allocated once; stamp() overwrites it in place.
    glBufferData(GL_ARRAY_BUFFER, sizeof(V2F_C4B_T2F) * 4, nullptr, GL_STREAM_DRAW);

    const GLuint prog = m_program->getProgram();
    glUseProgram(prog);
    const Mat4 proj = Mat4::orthographic(0, float(m_width), 0, float(m_height));
    glUniformMatrix4fv(glGetUniformLocation(prog, "u_MVPMatrix"), 1, GL_FALSE, proj.m);
    m_offset = glGetUniformLocation(prog, offsetUniform);
    glEnable(GL_BLEND);
    // Source times one plus destination times zero: a later stamp overwrites an earlier one
    // although blending is enabled.
    glBlendFunc(GL_ONE, GL_ZERO);
    const GLsizei stride = sizeof(V2F_C4B_T2F);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    // The pointer arguments are byte offsets into the buffer bound at this moment, so m_buffer has
    // to be bound first.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(V2F_C4B_T2F, x)));
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(V2F_C4B_T2F, r)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(V2F_C4B_T2F, u)));
}

PlainStamper::~PlainStamper() {
    if (!m_program) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteBuffers(1, &m_buffer);
    glDeleteFramebuffers(1, &m_framebuffer);
    glDeleteTextures(1, &m_texture);
    m_program->release();
    eng::Renderer::getInstance()->invalidateStateCache();
}

GLint PlainStamper::uniform(const char* name) const {
    return m_program ? glGetUniformLocation(m_program->getProgram(), name) : -1;
}

void PlainStamper::stamp(const eng::Vec2& centre) {
    const float half = m_brush / 2.f;
    const float l = centre.x - half, r = centre.x + half, b = centre.y - half, t = centre.y + half;
    // Strip order: bottom-left, bottom-right, top-left, top-right; the
    // brush picture's first row at the top.
    const eng::V2F_C4B_T2F v[4] = {{l, b, 255, 255, 255, 255, 0, 1},
                                   {r, b, 255, 255, 255, 255, 1, 1},
                                   {l, t, 255, 255, 255, 255, 0, 0},
                                   {r, t, 255, 255, 255, 255, 1, 0}};
    // The shader gets the top-left corner with y counted downwards. With a brush of 32, a canvas
    // height of 200 and a centre at (100, 50), l is 84 and t is 66, so the offset is (84, 134).
    glUniform2f(m_offset, l, m_height - t);
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof v, v);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

// Acts on the framebuffer bound at the time, with the clear colour then in force; the constructor
// leaves the canvas and transparent black.
void PlainStamper::clear() { glClear(GL_COLOR_BUFFER_BIT); }

double PlainStamper::timeStamps(const std::vector<eng::Vec2>& centres) {
    // Drains work queued earlier, so that it is not charged to these stamps.
    glFinish();
    const auto t0 = std::chrono::steady_clock::now();
    for (const eng::Vec2& c : centres) stamp(c);
    glFinish();  // the benchmark, not the loop, waits for the GPU
    return seconds(std::chrono::steady_clock::now() - t0);
}

std::vector<uint8_t> PlainStamper::pixels(bool topRowFirst) const {
    std::vector<uint8_t> px(size_t(m_width) * m_height * 4);
    if (!m_program) return px;
    // Binds the canvas again in case another framebuffer was bound since; it stays bound
    // afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    if (!topRowFirst) return px;
    std::vector<uint8_t> flipped(px.size());
    const size_t rowBytes = size_t(m_width) * 4;
    // GL returns the bottom row first: with a height of 4, output row 0 comes from row 3.
    for (int y = 0; y < m_height; ++y)
        std::memcpy(&flipped[size_t(y) * rowBytes], &px[size_t(m_height - 1 - y) * rowBytes], rowBytes);
    return flipped;
}

}  // namespace bench
