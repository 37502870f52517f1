// The entry points the counting wrapper follows closely: buffers, the
// position attribute, programs and their u_MVPMatrix, blend, viewport and
// scissor state for the pixels of each draw, and texture images for the
// bytes resident. Everything else is generated from gl2.h.
#include "GLCounter.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace glcount {

namespace {

// Running totals since the last resetCounts, written by countCall, measureDraw, noteDrawTarget and
// timedDraw.
FrameCounts g_counts;
// Nesting depth of DriverScope on this thread. It is a count and not a flag because timedDraw
// opens a scope inside the one its caller already holds, and the inner one closing must not end
// the outer.
thread_local int t_inDriver = 0;

// The arguments of the last glVertexAttribPointer for attribute 0, plus the array buffer bound at
// that moment. The defaults are GL's own initial values.
struct Attrib {
    GLuint buffer = 0;
    GLint size = 4;
    GLenum type = GL_FLOAT;
    GLsizei stride = 0;
    const void* pointer = nullptr;
};

// The matrix starts as the identity, so a program whose u_MVPMatrix has not been set measures its
// vertices as if they were already in clip space.
struct ProgramInfo {
    GLint mvpLocation = -1;
    float mvp[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

// A mirror of the GL state that the measurements need. It is kept up only by the wrappers below
// and is not read back from GL, so a state change has to pass through a wrapper to be seen here.
struct State {
    // Copies of the buffer contents by name, because GLES2 offers no way to read a buffer back
    // when a draw's vertices and indices have to be looked at.
    std::unordered_map<GLuint, std::vector<uint8_t>> buffers;
    GLuint arrayBuffer = 0, elementBuffer = 0;
    Attrib position;
    std::unordered_map<GLuint, ProgramInfo> programs;
    GLuint program = 0;
    bool blend = false, scissorTest = false;
    GLint viewport[4] = {0, 0, 0, 0};
    GLint scissor[4] = {0, 0, 0, 0};
    GLenum activeUnit = GL_TEXTURE0;
    // Ordered by unit, so the wait trace lists the textures in unit order.
    std::map<GLenum, GLuint> boundTexture;  // by unit
    GLuint framebuffer = 0, screenFramebuffer = 0;
    std::unordered_map<GLuint, GLuint> framebufferTexture;  // colour attachment by framebuffer
    std::unordered_map<GLuint, bool> drawnInto;             // textures drawn into since the reset
    bool screenDrawn = false;
    // An entry appears with a texture's first glTexImage2D and goes with glDeleteTextures, so a
    // name that has no image yet is not counted as resident.
    std::unordered_map<GLuint, std::map<GLint, size_t>> textureLevels;  // bytes by level
    // What the run has drawn with so far: program, blending and screen or
    // canvas (one key), and the textures sampled.
    std::set<std::tuple<GLuint, bool, bool>> drawStates;
    // Like drawStates this survives resetCounts: "first" means first in the run, not first in the
    // frame.
    std::set<GLuint> sampledTextures;
};

State& state() {
    static State* s = new State();  // lives to the end, past static destructors
    return *s;
}

// Opens the GLES library once and keeps the handle. If neither name loads, the null is kept too
// and there is no second try.
void* driver() {
    static void* handle = [] {
        void* h = dlopen("libGLESv2.so.2", RTLD_NOW | RTLD_GLOBAL);
        if (!h) h = dlopen("libGLESv2.so", RTLD_NOW | RTLD_GLOBAL);
        return h;
    }();
    return handle;
}

// Bytes of one pixel as uploaded. The packed 16-bit types are tested first because there the type
// decides the size: GL_RGBA takes 4 bytes with GL_UNSIGNED_BYTE but 2 with
// GL_UNSIGNED_SHORT_4_4_4_4.
size_t bytesPerPixel(GLenum format, GLenum type) {
    if (type == GL_UNSIGNED_SHORT_4_4_4_4 || type == GL_UNSIGNED_SHORT_5_5_5_1 || type == GL_UNSIGNED_SHORT_5_6_5)
        return 2;
    switch (format) {
        case GL_ALPHA:
        case GL_LUMINANCE: return 1;
        case GL_LUMINANCE_ALPHA: return 2;
        case GL_RGB: return 3;
        default: return 4;
    }
}

struct P {
    double x, y;
};

// Area of a triangle inside the rectangle [x0,x1] x [y0,y1] (window pixels).
double clippedArea(P a, P b, P c, double x0, double y0, double x1, double y1) {
    // The triangle is cut by the four sides in turn (Sutherland-Hodgman), each pass feeding the
    // next. With (0,0), (10,0), (0,10) and the box [0,5] x [0,5], the cut at x <= 5 leaves (0,0),
    // (5,0), (5,5), (0,10), and the cut at y <= 5 leaves the 5 by 5 square, area 25.
    std::vector<P> poly{a, b, c}, next;
    // Walks the edges s to e and emits the points that survive one side: the crossing when the
    // edge changes sides, and e when it is inside. A polygon wholly outside becomes empty, and the
    // later passes and the area sum then do nothing.
    auto clip = [&](auto inside, auto cross) {
        next.clear();
        for (size_t i = 0; i < poly.size(); ++i) {
            const P& s = poly[i];
            const P& e = poly[(i + 1) % poly.size()];
            const bool si = inside(s), ei = inside(e);
            if (ei) {
                if (!si) next.push_back(cross(s, e));
                next.push_back(e);
            } else if (si) {
                next.push_back(cross(s, e));
            }
        }
        poly.swap(next);
    };
    auto atX = [](double x) {
        // The division cannot be by zero: a crossing is asked for only when one end is inside and
        // the other is not, so their x values differ. The same holds for y in atY.
        return [x](const P& s, const P& e) { return P{x, s.y + (e.y - s.y) * (x - s.x) / (e.x - s.x)}; };
    };
    auto atY = [](double y) {
        return [y](const P& s, const P& e) { return P{s.x + (e.x - s.x) * (y - s.y) / (e.y - s.y), y}; };
    };
    clip([&](const P& p) { return p.x >= x0; }, atX(x0));
    clip([&](const P& p) { return p.x <= x1; }, atX(x1));
    clip([&](const P& p) { return p.y >= y0; }, atY(y0));
    clip([&](const P& p) { return p.y <= y1; }, atY(y1));
    // Shoelace formula. The sign depends on the winding, so the absolute value is returned, and
    // the alternating winding of a triangle strip needs no special care.
    double area = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const P& s = poly[i];
        const P& e = poly[(i + 1) % poly.size()];
        area += s.x * e.y - e.x * s.y;
    }
    return std::abs(area) / 2;
}

// Window position of vertex `index` through the current program's matrix.
bool windowPosition(GLuint index, P& out) {
    State& s = state();
    const Attrib& a = s.position;
    // Positions are decoded as floats only. A false return makes measureDraw skip the whole
    // triangle that uses this vertex.
    if (a.type != GL_FLOAT) return false;
    const uint8_t* base = nullptr;
    size_t limit = SIZE_MAX;
    if (a.buffer) {
        auto it = s.buffers.find(a.buffer);
        if (it == s.buffers.end()) return false;
        base = it->second.data() + reinterpret_cast<uintptr_t>(a.pointer);
        // Bytes left in the copy after the attribute's offset. The min keeps the unsigned
        // subtraction from wrapping when the offset lies past the end; the limit is then 0 and the
        // check below refuses the vertex.
        limit = it->second.size() - std::min(it->second.size(), size_t(reinterpret_cast<uintptr_t>(a.pointer)));
    } else {
        // With no buffer bound the pointer is the program's own memory of unknown length, so the
        // limit stays at SIZE_MAX.
        base = static_cast<const uint8_t*>(a.pointer);
    }
    if (!base) return false;
    // A stride of 0 means tightly packed in GL. With size 3 that is 12 bytes, so vertex 5 starts
    // at byte 60.
    const size_t stride = a.stride ? size_t(a.stride) : size_t(a.size) * sizeof(float);
    const size_t at = size_t(index) * stride;
    if (at + size_t(a.size) * sizeof(float) > limit) return false;
    // Components that the attribute does not supply read as 0, 0, 0, 1, as GL fills them in. A
    // two-component position thus gets z = 0 and w = 1.
    float v[4] = {0, 0, 0, 1};
    std::memcpy(v, base + at, size_t(std::min(a.size, 4)) * sizeof(float));
    const float* m = s.programs[s.program].mvp;  // column-major
    double clip[4];
    for (int r = 0; r < 4; ++r) clip[r] = m[r] * v[0] + m[4 + r] * v[1] + m[8 + r] * v[2] + m[12 + r] * v[3];
    // A w of zero has no window position, and the perspective division below would fail on it.
    if (clip[3] == 0) return false;
    const double nx = clip[0] / clip[3], ny = clip[1] / clip[3];
    // Maps -1..1 onto the viewport: with x = 0 and width 400, nx = 0 gives 200 and nx = 1 gives
    // 400.
    out.x = s.viewport[0] + (nx + 1) / 2 * s.viewport[2];
    out.y = s.viewport[1] + (ny + 1) / 2 * s.viewport[3];
    return true;
}

// Adds the area a draw covers to the blended or opaque pixel count. indexAt turns a position in
// the draw, 0 to count - 1, into a vertex index, which lets indexed and plain draws share this
// code. Triangles are summed one by one, so where they overlap the pixels count once for each.
template <class IndexAt>
void measureDraw(GLenum mode, GLsizei count, IndexAt indexAt) {
    State& s = state();
    // The box that can receive pixels: the viewport, cut down by the scissor rectangle if that
    // test is on. A viewport 0..400 wide with a scissor at x = 100, width 50 leaves 100..150.
    double x0 = s.viewport[0], y0 = s.viewport[1];
    double x1 = x0 + s.viewport[2], y1 = y0 + s.viewport[3];
    if (s.scissorTest) {
        x0 = std::max(x0, double(s.scissor[0]));
        y0 = std::max(y0, double(s.scissor[1]));
        x1 = std::min(x1, double(s.scissor[0] + s.scissor[2]));
        y1 = std::min(y1, double(s.scissor[1] + s.scissor[3]));
    }
    // An empty box can receive no pixels, so the vertices need not be looked at.
    if (x1 <= x0 || y1 <= y0) {
        ++g_counts.zeroCoverageDraws;
        return;
    }
    double pixels = 0;
    auto triangle = [&](GLsizei i, GLsizei j, GLsizei k) {
        P a, b, c;
        if (windowPosition(indexAt(i), a) && windowPosition(indexAt(j), b) && windowPosition(indexAt(k), c))
            pixels += clippedArea(a, b, c, x0, y0, x1, y1);
    };
    if (mode == GL_TRIANGLES) {
        // The bound i + 2 < count drops an incomplete last triangle, as GL does: 7 vertices make
        // two triangles.
        for (GLsizei i = 0; i + 2 < count; i += 3) triangle(i, i + 1, i + 2);
    } else if (mode == GL_TRIANGLE_STRIP) {
        // Each vertex after the second closes a triangle with the two before it: 4 vertices give 0
        // 1 2 and 1 2 3.
        for (GLsizei i = 0; i + 2 < count; ++i) triangle(i, i + 1, i + 2);
    } else if (mode == GL_TRIANGLE_FAN) {
        // The triangles share vertex 0: 4 vertices give 0 1 2 and 0 2 3.
        for (GLsizei i = 1; i + 1 < count; ++i) triangle(0, i, i + 1);
    }
    (s.blend ? g_counts.blendedPixels : g_counts.opaquePixels) += pixels;
    if (pixels <= 0) ++g_counts.zeroCoverageDraws;
}

// Before a draw: which target it draws into, and whether it samples a
// texture drawn into this frame. Returns the latter.
bool noteDrawTarget() {
    State& s = state();
    if (s.framebuffer == s.screenFramebuffer) {
        s.screenDrawn = true;
    } else {
        // Counts draws into another framebuffer once the screen has been drawn into since the last
        // reset, that is, each return from the screen to a canvas and every draw made there.
        if (s.screenDrawn) ++g_counts.canvasDrawsAfterScreen;
        auto it = s.framebufferTexture.find(s.framebuffer);
        if (it != s.framebufferTexture.end()) s.drawnInto[it->second] = true;
    }
    // The target's own texture is left out of the search below. It has just been marked as drawn
    // into, so if it were still bound to a unit the draw would otherwise seem to sample a canvas.
    const GLuint own = s.framebufferTexture.count(s.framebuffer) ? s.framebufferTexture[s.framebuffer] : 0;
    // Goes by what is bound to the units, not by which samplers the shader reads.
    for (const auto& unit : s.boundTexture)
        if (unit.second && unit.second != own && s.drawnInto.count(unit.second)) return true;
    return false;
}

// Times the driver's draw call and files it under the draw's kind.
template <class Draw>
void timedDraw(bool samplesCanvas, Draw draw) {
    State& st = state();
    DriverScope bookkeeping;  // the counter's own sets are not the game's allocations
    // insert reports whether the key is new, so one call both records the combination and tells
    // whether this is its first draw.
    const bool firstState =
        st.drawStates.insert(std::make_tuple(st.program, st.blend, st.framebuffer == st.screenFramebuffer)).second;
    bool firstTexture = false;
    // The insert stands left of the || on purpose. The other way round, the first new texture
    // would short-circuit the rest, and they would be taken for new at a later draw.
    for (const auto& unit : st.boundTexture)
        if (unit.second) firstTexture = st.sampledTextures.insert(unit.second).second || firstTexture;
    // The clock starts after the set lookups, so only the driver's call is timed. It is the time
    // the call holds up the caller, not the time the GPU takes to finish the draw.
    const auto t0 = std::chrono::steady_clock::now();
    draw();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    g_counts.longestDrawMs = std::max(g_counts.longestDrawMs, ms);
    if (firstState) g_counts.firstStateDrawMs = std::max(g_counts.firstStateDrawMs, ms);
    if (firstTexture) g_counts.firstTextureDrawMs = std::max(g_counts.firstTextureDrawMs, ms);
    // The environment is read once, at the first draw, so setting the variable later in the run
    // has no effect.
    static const bool trace = std::getenv("BENCH_TRACE_WAITS") != nullptr;
    if (trace && ms > 2.0) {
        State& s = state();
        std::fprintf(stderr, "draw %.2f ms: fb %u program %u blend %d draw#%lu%s%s textures", ms, s.framebuffer,
                     s.program, int(s.blend), g_counts.draws, firstState ? " (first with this state)" : "",
                     firstTexture ? " (first sample of a texture)" : "");
        for (const auto& unit : s.boundTexture) {
            // A bound texture is called a canvas if it is the colour attachment of any framebuffer
            // known so far.
            bool canvas = false;
            for (const auto& f : s.framebufferTexture) canvas = canvas || f.second == unit.second;
            std::fprintf(stderr, " [%u:%u%s%s]", unit.first - GL_TEXTURE0, unit.second, canvas ? " canvas" : "",
                         s.drawnInto.count(unit.second) ? " drawn this frame" : "");
        }
        std::fprintf(stderr, "\n");
    }
    // The caller found this out through noteDrawTarget before the draw. The longest such call is
    // kept, not the sum.
    if (samplesCanvas) {
        ++g_counts.canvasSamplingDraws;
        g_counts.canvasSamplingWaitMs = std::max(g_counts.canvasSamplingWaitMs, ms);
    }
}

template <class Fn>
Fn real(const char* name) {
    return reinterpret_cast<Fn>(realProc(name));
}

}  // namespace

// Looks the name up through the library's handle. The wrappers here bear the same names as the
// driver's functions, so a lookup through the program's global scope could find the wrapper
// itself.
void* realProc(const char* name) {
    void* h = driver();
    return h ? dlsym(h, name) : nullptr;
}

// Must run before the draw is measured or timed, since the trace prints g_counts.draws as the
// number of the current draw. A query or a draw also counts as a call: two binds and then a draw
// give callsAtFirstDraw = 3.
void countCall(Kind kind) {
    ++g_counts.calls;
    if (kind == Kind::kQuery) ++g_counts.queries;
    if (kind == Kind::kDraw) {
        if (g_counts.draws == 0) g_counts.callsAtFirstDraw = g_counts.calls;
        g_counts.callsAtLastDraw = g_counts.calls;
        ++g_counts.draws;
    }
}

void traceCall(const char* name) {
    static const bool trace = std::getenv("BENCH_TRACE_CALLS") != nullptr;
    if (trace) std::fprintf(stderr, "call %s\n", name);
}

// Refers to the live totals, so a caller who wants to keep a frame's figures must copy them before
// resetCounts.
const FrameCounts& counts() { return g_counts; }
// Starts a new frame's figures. Only the per-frame marks go; bindings, buffer copies and texture
// sizes stay, because the GL state they mirror goes on too.
void resetCounts() {
    g_counts = FrameCounts();
    state().drawnInto.clear();
    state().screenDrawn = false;
}
// Draws into this framebuffer count as screen draws and all others as canvas draws. It is 0 until
// set.
void setScreenFramebuffer(GLuint name) { state().screenFramebuffer = name; }

namespace {
GLuint g_leftOut = 0;
}  // namespace

// Holds one name at a time: a second call replaces the first, whose texture is then counted again.
void leaveOutTexture(GLuint name) { g_leftOut = name; }
// count gives 0 or 1, so nothing is subtracted when the left-out texture has no image.
size_t textureCount() { return state().textureLevels.size() - state().textureLevels.count(g_leftOut); }
size_t textureBytes() {
    size_t total = 0;
    for (const auto& t : state().textureLevels)
        if (t.first != g_leftOut)
            for (const auto& level : t.second) total += level.second;
    return total;
}

// While a scope is open on a thread, operator new in AllocCounter.cpp does not count that thread's
// allocations. The wrappers use it for the driver and for their own bookkeeping alike.
DriverScope::DriverScope() { ++t_inDriver; }
DriverScope::~DriverScope() { --t_inDriver; }
bool inDriver() { return t_inDriver > 0; }

}  // namespace glcount

using glcount::countCall;
using glcount::DriverScope;
using glcount::Kind;
using glcount::state;

// The driver's function of the same name, looked up once.
#define GLCOUNT_REAL(name) static const auto realFn = glcount::real<decltype(&::name)>(#name)

extern "C" {

void GL_APIENTRY glBindBuffer(GLenum target, GLuint buffer) {
    GLCOUNT_REAL(glBindBuffer);
    countCall(Kind::kOther);
    if (target == GL_ARRAY_BUFFER) state().arrayBuffer = buffer;
    if (target == GL_ELEMENT_ARRAY_BUFFER) state().elementBuffer = buffer;
    DriverScope d;
    realFn(target, buffer);
}

void GL_APIENTRY glBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage) {
    GLCOUNT_REAL(glBufferData);
    countCall(Kind::kOther);
    // Opened before the copy is made, since growing the map and the vector allocates.
    DriverScope d;
    const GLuint name = target == GL_ARRAY_BUFFER ? state().arrayBuffer : state().elementBuffer;
    std::vector<uint8_t>& copy = state().buffers[name];
    copy.resize(size_t(size));
    if (data && size > 0) std::memcpy(copy.data(), data, size_t(size));
    realFn(target, size, data, usage);
}

void GL_APIENTRY glBufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data) {
    GLCOUNT_REAL(glBufferSubData);
    countCall(Kind::kOther);
    DriverScope d;
    const GLuint name = target == GL_ARRAY_BUFFER ? state().arrayBuffer : state().elementBuffer;
    std::vector<uint8_t>& copy = state().buffers[name];
    // Grown first so that the memcpy stays inside the copy: offset 96 with size 32 needs 128
    // bytes.
    if (size_t(offset + size) > copy.size()) copy.resize(size_t(offset + size));
    if (data && size > 0) std::memcpy(copy.data() + offset, data, size_t(size));
    realFn(target, offset, size, data);
}

void GL_APIENTRY glDeleteBuffers(GLsizei n, const GLuint* buffers) {
    GLCOUNT_REAL(glDeleteBuffers);
    countCall(Kind::kOther);
    DriverScope d;
    for (GLsizei i = 0; i < n; ++i) state().buffers.erase(buffers[i]);
    realFn(n, buffers);
}

void GL_APIENTRY glVertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                                       const void* pointer) {
    GLCOUNT_REAL(glVertexAttribPointer);
    countCall(Kind::kOther);
    // Attribute 0 is taken as the position. The array buffer is stored with it because GL fixes
    // that link at this call; binding another buffer later does not change where the attribute
    // reads.
    if (index == 0) state().position = {state().arrayBuffer, size, type, stride, pointer};
    DriverScope d;
    realFn(index, size, type, normalized, stride, pointer);
}

void GL_APIENTRY glUseProgram(GLuint program) {
    GLCOUNT_REAL(glUseProgram);
    countCall(Kind::kOther);
    state().program = program;
    DriverScope d;
    realFn(program);
}

GLint GL_APIENTRY glGetUniformLocation(GLuint program, const GLchar* name) {
    GLCOUNT_REAL(glGetUniformLocation);
    countCall(Kind::kQuery);
    DriverScope d;
    const GLint location = realFn(program, name);
    // This is how the wrapper learns where the matrix lives, so the program has to ask for the
    // location before its uploads can be recognised.
    if (std::strcmp(name, "u_MVPMatrix") == 0) state().programs[program].mvpLocation = location;
    return location;
}

void GL_APIENTRY glUniformMatrix4fv(GLint location, GLsizei count, GLboolean transpose, const GLfloat* value) {
    GLCOUNT_REAL(glUniformMatrix4fv);
    countCall(Kind::kOther);
    DriverScope d;
    glcount::ProgramInfo& p = state().programs[state().program];
    // The test for location >= 0 matters: mvpLocation is -1 until it is known, and an upload to
    // -1, which GL ignores, would otherwise match and overwrite the matrix.
    if (location >= 0 && location == p.mvpLocation && count >= 1) std::memcpy(p.mvp, value, sizeof p.mvp);
    realFn(location, count, transpose, value);
}

void GL_APIENTRY glEnable(GLenum cap) {
    GLCOUNT_REAL(glEnable);
    countCall(Kind::kOther);
    if (cap == GL_BLEND) state().blend = true;
    if (cap == GL_SCISSOR_TEST) state().scissorTest = true;
    DriverScope d;
    realFn(cap);
}

void GL_APIENTRY glDisable(GLenum cap) {
    GLCOUNT_REAL(glDisable);
    countCall(Kind::kOther);
    if (cap == GL_BLEND) state().blend = false;
    if (cap == GL_SCISSOR_TEST) state().scissorTest = false;
    DriverScope d;
    realFn(cap);
}






void GL_APIENTRY glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    GLCOUNT_REAL(glViewport);
    countCall(Kind::kOther);
    GLint* v = state().viewport;
    v[0] = x, v[1] = y, v[2] = width, v[3] = height;
    DriverScope d;
    realFn(x, y, width, height);
}

void GL_APIENTRY glScissor(GLint x, GLint y, GLsizei width, GLsizei height) {
    GLCOUNT_REAL(glScissor);
    countCall(Kind::kOther);
    GLint* v = state().scissor;
    v[0] = x, v[1] = y, v[2] = width, v[3] = height;
    DriverScope d;
    realFn(x, y, width, height);
}

void GL_APIENTRY glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    GLCOUNT_REAL(glDrawElements);
    countCall(Kind::kDraw);
    {
        DriverScope d;  // the measuring's own heap use is left out too
        const uint8_t* base = static_cast<const uint8_t*>(indices);
        size_t limit = SIZE_MAX;
        if (state().elementBuffer) {
            auto it = state().buffers.find(state().elementBuffer);
            // With an element buffer bound, indices is a byte offset into it and not an address.
            const size_t offset = reinterpret_cast<uintptr_t>(indices);
            if (it != state().buffers.end() && offset <= it->second.size()) {
                base = it->second.data() + offset;
                limit = it->second.size() - offset;
            } else {
                base = nullptr;
            }
        }
        const size_t width = type == GL_UNSIGNED_BYTE ? 1 : 2;
        // The indices are read only if the whole range fits: 6 two-byte indices at offset 12 of a
        // 24-byte buffer need 12 bytes and have 12. Otherwise the draw goes unmeasured but is
        // still made.
        if (base && size_t(count) * width <= limit) {
            glcount::measureDraw(mode, count, [&](GLsizei i) -> GLuint {
                if (width == 1) return base[i];
                uint16_t v;
                // Copied bytewise because the index address need not be aligned for a uint16_t.
                std::memcpy(&v, base + size_t(i) * 2, 2);
                return v;
            });
        }
    }
    DriverScope d;
    // Has to come before the draw, while bindings and marks still describe what it will read and
    // write.
    const bool samplesCanvas = glcount::noteDrawTarget();
    glcount::timedDraw(samplesCanvas, [&] { realFn(mode, count, type, indices); });
}

void GL_APIENTRY glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    GLCOUNT_REAL(glDrawArrays);
    countCall(Kind::kDraw);
    DriverScope d;
    // measureDraw counts from 0, so the range is shifted here: with first = 4 its vertex 0 is
    // vertex 4 of the arrays.
    glcount::measureDraw(mode, count, [&](GLsizei i) { return GLuint(first + i); });
    const bool samplesCanvas = glcount::noteDrawTarget();
    glcount::timedDraw(samplesCanvas, [&] { realFn(mode, first, count); });
}

void GL_APIENTRY glActiveTexture(GLenum texture) {
    GLCOUNT_REAL(glActiveTexture);
    countCall(Kind::kOther);
    state().activeUnit = texture;
    DriverScope d;
    realFn(texture);
}

void GL_APIENTRY glBindTexture(GLenum target, GLuint texture) {
    GLCOUNT_REAL(glBindTexture);
    countCall(Kind::kOther);
    DriverScope d;
    if (target == GL_TEXTURE_2D) state().boundTexture[state().activeUnit] = texture;
    realFn(target, texture);
}

void GL_APIENTRY glTexImage2D(GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height,
                              GLint border, GLenum format, GLenum type, const void* pixels) {
    GLCOUNT_REAL(glTexImage2D);
    countCall(Kind::kOther);
    DriverScope d;
    if (target == GL_TEXTURE_2D) {
        const GLuint name = state().boundTexture[state().activeUnit];
        // Assigned, not added, so giving a level a new image replaces its old size. A 400x412
        // GL_RGBA image of unsigned bytes is 659200 bytes.
        state().textureLevels[name][level] = size_t(width) * size_t(height) * glcount::bytesPerPixel(format, type);
    }
    realFn(target, level, internalformat, width, height, border, format, type, pixels);
}

void GL_APIENTRY glBindFramebuffer(GLenum target, GLuint framebuffer) {
    GLCOUNT_REAL(glBindFramebuffer);
    countCall(Kind::kOther);
    state().framebuffer = framebuffer;
    static const bool trace = std::getenv("BENCH_TRACE_WAITS") != nullptr;
    // Prints the draws made since the last reset, so the next draw has the number after it.
    if (trace) std::fprintf(stderr, "bind fb %u at draw#%lu\n", framebuffer, glcount::counts().draws);
    DriverScope d;
    realFn(target, framebuffer);
}

void GL_APIENTRY glFramebufferTexture2D(GLenum target, GLenum attachment, GLenum textarget, GLuint texture,
                                        GLint level) {
    GLCOUNT_REAL(glFramebufferTexture2D);
    countCall(Kind::kOther);
    if (attachment == GL_COLOR_ATTACHMENT0) state().framebufferTexture[state().framebuffer] = texture;
    DriverScope d;
    realFn(target, attachment, textarget, texture, level);
}

void GL_APIENTRY glDeleteTextures(GLsizei n, const GLuint* textures) {
    GLCOUNT_REAL(glDeleteTextures);
    countCall(Kind::kOther);
    DriverScope d;
    // Drops all levels of the texture at once, taking it out of both textureCount and
    // textureBytes.
    for (GLsizei i = 0; i < n; ++i) state().textureLevels.erase(textures[i]);
    realFn(n, textures);
}

}  // extern "C"
