// Frame budget of every scene: the whole game played by a fixed script
// (home, model selection, the spa with a tool in use and then still, makeup
// painting and then still, dress-up, the share screen) on the headless host,
// each frame finished with glFinish. Per scene it prints p50/p99/max frame
// time, blended and opaque screens drawn, draw calls, GL calls and state
// queries per frame
// (counted by the benchmark's own GL wrapper), heap allocations per frame
// (its counting allocator), and the raw-fill yardstick: a plain GL program
// filling the same number of full screens, blended and not, timed after
// every scene frame in the same run so that the machine's drift cancels in
// the ratio. Per scene change: the longest frame from the tap that starts it
// (its handler included) to the end of the transition, and the textures
// alive afterwards. Figures only; nothing here fails on timing.
//
//   bench_scenes [--size WxH] [--frames N] [--shots DIR]
//
// Without --size it runs 640x960, 720x1280, 1080x1920 and 2048x2732, each
// in a process of its own (the game's singletons live for one process). --shots writes a
// screenshot of the last frame of every scene into DIR (the yardstick then
// draws after the shot, so the pictures are the game's alone).
// BENCH_TRACE_WAITS=1 prints every draw call over 2 ms (its target and the
// textures it samples) and every framebuffer bind; BENCH_TRACE_CALLS=1
// prints the name of every other GL call.
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "AllocCounter.h"
#include "GLCounter.h"
#include "RunConditions.h"
#include "engine/app/EngineContext.h"
#include "engine/app/Director.h"
#include "engine/canvas/RenderTexture.h"
#include "engine/core/LiveSet.h"
#include "engine/core/Log.h"
#include "engine/hosts/headless/HeadlessGLView.h"
#include "engine/math/AffineTransform.h"
#include "engine/platform/Application.h"
#include "engine/renderer/GL.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "shell/AppDelegate.h"
#include "engine/storage/FileUtils.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// ---- the scene tree, flattened in drawing order ---------------------------

struct Entry {
    eng::Node* node = nullptr;
    std::string type, name;
    int tag = 0;
    bool shown = false;
    eng::Rect box;  // world, design units
    int parent = -1;
};

void flatten(eng::Node* node, int parent, bool shown, std::vector<Entry>& out) {
    Entry e;
    e.node = node;
    e.type = node->getTypeName();
    e.name = node->getName();
    e.tag = node->getTag();
    e.shown = shown && node->isVisible();
    const eng::Size& cs = node->getContentSize();
    e.box = eng::rectApplyTransform(eng::Rect(0, 0, cs.width, cs.height), node->getNodeToWorldTransform());
    e.parent = parent;
    const int self = int(out.size());
    out.push_back(e);
    std::vector<eng::Node*> children = node->getChildren();
    std::stable_sort(children.begin(), children.end(), [](const eng::Node* a, const eng::Node* b) {
        if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
        return a->getOrderOfArrival() < b->getOrderOfArrival();
    });
    for (eng::Node* child : children) flatten(child, self, out[size_t(self)].shown, out);
}

struct Tree {
    std::vector<Entry> entries;
    explicit Tree(eng::Node* root) {
        if (root) flatten(root, -1, true, entries);
    }
    std::string sceneLayer() const {
        for (const Entry& e : entries)
            if (e.parent == 0) return e.name;
        return "";
    }
    bool isUnder(int i, int ancestor) const {
        if (ancestor < 0) return true;
        for (int p = entries[size_t(i)].parent; p >= 0; p = entries[size_t(p)].parent)
            if (p == ancestor) return true;
        return false;
    }
    int find(const std::string& name, bool shownOnly = true, int under = -1) const {
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].name == name && (!shownOnly || entries[i].shown) && isUnder(int(i), under)) return int(i);
        return -1;
    }
    std::vector<int> findType(const std::string& type, int under = -1) const {
        std::vector<int> out;
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].type == type && isUnder(int(i), under)) out.push_back(int(i));
        return out;
    }
};

// ---- the raw-fill yardstick -----------------------------------------------

const char* const kFillVert = R"(
attribute vec2 a_position;
varying vec2 v_uv;
void main() {
    v_uv = a_position * 0.5 + 0.5;
    gl_Position = vec4(a_position, 0.0, 1.0);
}
)";
const char* const kFillFrag = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_uv;
void main() { gl_FragColor = texture2D(u_texture, v_uv); }
)";

// Full screens of a textured quad, blended (premultiplied) and not: the
// cost of the pixels alone, with none of the engine's work around them.
class RawFill {
public:
    bool init() {
        auto compile = [](GLenum kind, const char* src) {
            GLuint s = glCreateShader(kind);
            glShaderSource(s, 1, &src, nullptr);
            glCompileShader(s);
            return s;
        };
        m_program = glCreateProgram();
        glAttachShader(m_program, compile(GL_VERTEX_SHADER, kFillVert));
        glAttachShader(m_program, compile(GL_FRAGMENT_SHADER, kFillFrag));
        glBindAttribLocation(m_program, 0, "a_position");
        glLinkProgram(m_program);
        GLint linked = 0;
        glGetProgramiv(m_program, GL_LINK_STATUS, &linked);
        if (!linked) return false;
        m_sampler = glGetUniformLocation(m_program, "u_texture");
        // A 1024 x 1024 picture with soft alpha, premultiplied.
        const int n = 1024;
        std::vector<uint8_t> px(size_t(n) * n * 4);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                uint8_t* p = &px[(size_t(y) * n + x) * 4];
                const uint8_t a = uint8_t(128 + 127 * std::sin(x * 0.05f) * std::cos(y * 0.03f));
                p[0] = uint8_t(a * (x & 255) / 255);
                p[1] = uint8_t(a * (y & 255) / 255);
                p[2] = uint8_t(a / 2);
                p[3] = a;
            }
        glGenTextures(1, &m_texture);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, n, n, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        glcount::leaveOutTexture(m_texture);
        glGenBuffers(1, &m_vbo);
        return true;
    }

    // Milliseconds to clear and fill that many screens, finished.
    double run(GLuint framebuffer, int w, int h, double blendedScreens, double opaqueScreens) {
        const Clock::time_point t0 = Clock::now();
        std::vector<float> v;
        auto quads = [&v](double screens) {
            for (; screens > 1e-6; screens -= 1.0) {
                const float top = float(-1.0 + 2.0 * std::min(1.0, screens));
                const float q[12] = {-1, -1, 1, -1, -1, top, 1, -1, 1, top, -1, top};
                v.insert(v.end(), q, q + 12);
            }
        };
        quads(opaqueScreens);
        const GLsizei opaqueVerts = GLsizei(v.size() / 2);
        quads(blendedScreens);
        const GLsizei allVerts = GLsizei(v.size() / 2);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, w, h);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(m_program);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glUniform1i(m_sampler, 0);
        glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STREAM_DRAW);
        glDisableVertexAttribArray(1);
        glDisableVertexAttribArray(2);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glDisable(GL_BLEND);
        if (opaqueVerts > 0) glDrawArrays(GL_TRIANGLES, 0, opaqueVerts);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        if (allVerts > opaqueVerts) glDrawArrays(GL_TRIANGLES, opaqueVerts, allVerts - opaqueVerts);
        glFinish();
        const double ms = msSince(t0);
        // The game's next frame must not trust what the renderer last set.
        eng::Renderer::getInstance()->invalidateStateCache();
        return ms;
    }

private:
    GLuint m_program = 0, m_texture = 0, m_vbo = 0;
    GLint m_sampler = -1;
};

// ---- one run ---------------------------------------------------------------

struct Sample {
    double ms = 0, fillMs = 0, quadMs = 0;  // quadMs: one full-screen blended quad
    glcount::FrameCounts counts;
    unsigned long allocations = 0;
};

struct SceneFigures {
    std::string name;
    std::vector<Sample> samples;
};

struct ChangeFigures {
    std::string name;
    double handlerMs = 0, longestMs = 0;
    int frames = 0, longestAt = 0;  // longestAt: 0 is the tap's frame
    size_t cached = 0, glTextures = 0;
    double textureMiB = 0;
    bool reached = false;
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = size_t(std::min(double(v.size() - 1), std::ceil(p * double(v.size())) - 1));
    return v[i];
}

class Run {
public:
    Run(int w, int h, int frames, std::string shots) : m_w(w), m_h(h), m_frames(frames), m_shots(std::move(shots)) {}

    bool start(AppDelegate& app) {
        using namespace eng;
        m_view = headless::HeadlessGLView::create("bench", m_w, m_h);
        if (!m_view) {
            std::printf("headless EGL did not start\n");
            return false;
        }
        m_view->retain();
        setGLViewFactory([this](const char*) -> GLView* { return m_view; });
        m_director = Director::getInstance();
        m_director->setOpenGLView(m_view);
        glcount::setScreenFramebuffer(m_view->getDefaultFramebuffer());
        if (!m_fill.init()) {
            std::printf("the yardstick's program did not link\n");
            return false;
        }
        return app.launch();
    }

    void finish() {
        eng::setGLViewFactory(nullptr);
        m_view->end();
        m_view->release();
    }

    // One frame: input (timed with it), the frame, glFinish.
    Sample frame(const std::function<void()>& input = nullptr) {
        Sample s;
        glcount::resetCounts();
        alloccount::reset();
        const Clock::time_point t0 = Clock::now();
        if (input) input();
        m_director->drawFrame(1.f / 60.f);
        s.counts = glcount::counts();
        s.allocations = alloccount::allocations();
        glFinish();
        s.ms = msSince(t0);
        return s;
    }

    // A measured frame followed by the yardstick for the same pixels.
    Sample measured(const std::function<void()>& input = nullptr) {
        Sample s = frame(input);
        alloccount::setTracing(false);  // the yardstick's own allocations are not the frame's
        const double screen = double(m_w) * m_h;
        s.fillMs = m_fill.run(m_view->getDefaultFramebuffer(), m_w, m_h, s.counts.blendedPixels / screen,
                              s.counts.opaquePixels / screen);
        s.quadMs = m_fill.run(m_view->getDefaultFramebuffer(), m_w, m_h, 1.0, 0.0);
        return s;
    }

    void idle(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    Tree tree() const { return Tree(m_director->getRunningScene()); }

    // Design units to frame pixels (top-left origin).
    void toPixels(float x, float y, float& px, float& py) const {
        const eng::Vec2 o = m_view->frameToDesign(0, 0), one = m_view->frameToDesign(1, 1);
        px = (x - o.x) / (one.x - o.x);
        py = (y - o.y) / (one.y - o.y);
    }
    void down(float x, float y) {
        float px, py;
        toPixels(x, y, px, py);
        m_view->handleTouchBegin(0, px, py);
    }
    void move(float x, float y) {
        float px, py;
        toPixels(x, y, px, py);
        m_view->handleTouchMove(0, px, py);
    }
    void up(float x, float y) {
        float px, py;
        toPixels(x, y, px, py);
        m_view->handleTouchEnd(0, px, py);
    }
    // A second finger resting on the screen (down) or lifted.
    void secondFinger(bool down, float x, float y) {
        float px, py;
        toPixels(x, y, px, py);
        if (down) m_view->handleTouchBegin(1, px, py);
        else m_view->handleTouchEnd(1, px, py);
    }

    // A tap: down on one frame, up (where buttons act) on the next.
    void tap(float x, float y, int settle = 0) {
        frame([&] { down(x, y); });
        frame([&] { up(x, y); });
        idle(settle);
    }
    bool tapNamed(const std::string& name, int settle, int under = -1) {
        const Tree t = tree();
        const int i = t.find(name, true, under);
        if (i < 0) {
            std::printf("  (%s is not shown; the script cannot go on)\n", name.c_str());
            return false;
        }
        const eng::Rect& b = t.entries[size_t(i)].box;
        tap(b.getMidX(), b.getMidY(), settle);
        return true;
    }

    // The tap whose lift starts a scene change, then frames until `layer`
    // runs with no transition left.
    ChangeFigures change(const std::string& label, float x, float y, const std::string& layer) {
        ChangeFigures c;
        c.name = label;
        frame([&] { down(x, y); });
        const Clock::time_point t0 = Clock::now();
        Sample first = frame([&] {
            up(x, y);
            c.handlerMs = msSince(t0);
        });
        c.longestMs = first.ms;
        c.frames = 1;
        untilRunning(c, layer, 400);
        return c;
    }
    ChangeFigures changeNamed(const std::string& label, const std::string& name, const std::string& layer) {
        const Tree t = tree();
        const int i = t.find(name);
        if (i < 0) {
            ChangeFigures c;
            c.name = label + " (" + name + " not shown)";
            return c;
        }
        const eng::Rect& b = t.entries[size_t(i)].box;
        return change(label, b.getMidX(), b.getMidY(), layer);
    }

    // Frames until `layer` runs with no transition (the start-up chain).
    ChangeFigures waitFor(const std::string& label, const std::string& layer, int limit) {
        ChangeFigures c;
        c.name = label;
        untilRunning(c, layer, limit);
        return c;
    }

    // Frames (up to limit in all) until `layer` runs with no transition left.
    void untilRunning(ChangeFigures& c, const std::string& layer, int limit) {
        for (; c.frames < limit; ++c.frames) {
            if (tree().sceneLayer() == layer && !m_director->isInTransition()) {
                c.reached = true;
                break;
            }
            note(c, frame().ms);
        }
        residency(c);
    }

    // n more frames of a change that plays on within one scene.
    void settle(ChangeFigures& c, int n) {
        for (int i = 0; i < n; ++i, ++c.frames) note(c, frame().ms);
        residency(c);
    }

    static void note(ChangeFigures& c, double ms) {
        if (ms <= c.longestMs) return;
        c.longestMs = ms;
        c.longestAt = c.frames;
    }

    void residency(ChangeFigures& c) const {
        c.cached = m_director->getTextureCache()->getTextureCount();
        c.glTextures = glcount::textureCount();
        c.textureMiB = double(glcount::textureBytes()) / (1024.0 * 1024.0);
    }

    // m_frames measured frames; input(i) runs before frame i.
    SceneFigures scene(const std::string& name, const std::function<void(int)>& input = nullptr) {
        SceneFigures f;
        f.name = name;
        for (int i = 0; i < m_frames; ++i) {
            if (!m_shots.empty() && i == m_frames - 1) {
                f.samples.push_back(frame([&] {
                    if (input) input(i);
                }));
                shot(name);
                break;
            }
            // BENCH_TRACE_ALLOCS=<scene name>: the call stacks of one steady
            // frame's allocations, to find them; <scene name>@all: of every
            // frame of the scene.
            const char* trace = std::getenv("BENCH_TRACE_ALLOCS");
            const bool tracing = trace && ((name == trace && i == m_frames / 2) || name + "@all" == trace);
            alloccount::setTracing(tracing);
            f.samples.push_back(measured([&] {
                if (input) input(i);
            }));
            alloccount::setTracing(false);
        }
        return f;
    }

    void shot(const std::string& name) {
        std::string file = name;
        for (char& ch : file)
            if (ch == ' ' || ch == ',') ch = '_';
        eng::Image* image = m_view->newFrameImage();
        const std::string path = m_shots + "/" + file + "_" + std::to_string(m_w) + "x" + std::to_string(m_h) + ".png";
        if (!image || !image->saveToFile(path)) std::printf("  (shot %s failed)\n", path.c_str());
        ENG_SAFE_RELEASE(image);
    }

    int width() const { return m_w; }
    int height() const { return m_h; }
    int frames() const { return m_frames; }

private:
    int m_w, m_h, m_frames;
    std::string m_shots;
    eng::headless::HeadlessGLView* m_view = nullptr;
    eng::Director* m_director = nullptr;
    RawFill m_fill;
};

void printScene(const SceneFigures& f, int w, int h) {
    if (f.samples.empty()) {
        std::printf("%-22s not reached\n", f.name.c_str());
        return;
    }
    std::vector<double> ms, ratio, quads, blended, opaque;
    double draws = 0, calls = 0, queries = 0, allocs = 0, innerCalls = 0, innerDraws = 0;
    double zeroDraws = 0, splitDraws = 0, canvasWait = 0, longestDraw = 0;
    unsigned long minDraws = ~0ul, maxDraws = 0, maxAllocs = 0;
    const double screen = double(w) * h;
    for (const Sample& s : f.samples) {
        ms.push_back(s.ms);
        if (s.fillMs > 0) ratio.push_back(s.ms / s.fillMs);
        if (s.quadMs > 0) quads.push_back(s.ms / s.quadMs);
        zeroDraws += double(s.counts.zeroCoverageDraws);
        splitDraws += double(s.counts.canvasDrawsAfterScreen);
        canvasWait = std::max(canvasWait, s.counts.canvasSamplingWaitMs);
        longestDraw = std::max(longestDraw, s.counts.longestDrawMs);
        blended.push_back(s.counts.blendedPixels / screen);
        opaque.push_back(s.counts.opaquePixels / screen);
        draws += double(s.counts.draws);
        if (s.counts.draws > 1) {
            innerCalls += double(s.counts.callsAtLastDraw - s.counts.callsAtFirstDraw);
            innerDraws += double(s.counts.draws - 1);
        }
        calls += double(s.counts.calls);
        queries += double(s.counts.queries);
        allocs += double(s.allocations);
        minDraws = std::min(minDraws, s.counts.draws);
        maxDraws = std::max(maxDraws, s.counts.draws);
        maxAllocs = std::max(maxAllocs, s.allocations);
    }
    const double n = double(f.samples.size());
    std::printf("%-22s %6.1f %6.1f %6.1f   %5.2f %5.2f   %3lu-%-3lu  %6.1f  %5.2f %5.2f  %5.1f   %6.1f/%-4lu  %5.2f "
                "%6.2f   %5.1f %5.1f %6.2f %6.2f\n",
                f.name.c_str(), percentile(ms, 0.5), percentile(ms, 0.99), percentile(ms, 1.0),
                percentile(blended, 0.5), percentile(opaque, 0.5), minDraws, maxDraws, calls / n,
                draws > 0 ? calls / draws : 0.0, innerDraws > 0 ? innerCalls / innerDraws : 0.0, queries / n,
                allocs / n, maxAllocs, ratio.empty() ? 0.0 : percentile(ratio, 0.5),
                quads.empty() ? 0.0 : percentile(quads, 0.5), zeroDraws / n, splitDraws / n, canvasWait, longestDraw);
}

// Where a scene's longest draw calls come from: the first sample's longest
// draw against the rest's, and the longest draws that were the first of the
// run with their program and blending on their target, or the first to
// sample a texture (a driver builds code or lays a picture out there).
void printFirstDraws(const SceneFigures& f) {
    if (f.samples.empty()) return;
    double rest = 0, firstState = 0, firstTexture = 0;
    for (size_t i = 0; i < f.samples.size(); ++i) {
        const glcount::FrameCounts& c = f.samples[i].counts;
        if (i > 0) rest = std::max(rest, c.longestDrawMs);
        firstState = std::max(firstState, c.firstStateDrawMs);
        firstTexture = std::max(firstTexture, c.firstTextureDrawMs);
    }
    std::printf("%-22s %8.2f %8.2f   %8.2f %8.2f\n", f.name.c_str(), f.samples[0].counts.longestDrawMs, rest,
                firstState, firstTexture);
}

void printChange(const ChangeFigures& c) {
    std::printf("%-30s %s  handler %6.1f ms  longest frame %6.1f ms (frame %3d of %3d)   textures: %zu cached, %zu in "
                "GL (%.1f MiB)\n",
                c.name.c_str(), c.reached ? "  " : "!!", c.handlerMs, c.longestMs, c.longestAt, c.frames, c.cached,
                c.glTextures, c.textureMiB);
}

// A drag that keeps moving: a circle of radius r around (cx, cy), one turn
// every `period` frames, pressed on frame 0 and lifted on the last.
std::function<void(int)> circling(Run& run, float fromX, float fromY, float cx, float cy, float r, int period) {
    return [&run, fromX, fromY, cx, cy, r, period](int i) {
        if (i == 0) {
            run.down(fromX, fromY);
            return;
        }
        const float a = 6.2831853f * float(i) / float(period);
        const float x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == run.frames() - 1) run.up(x, y);
        else run.move(x, y);
    };
}

// Whether the spa shelf shows its last page: of its dot marks (tag 1001),
// the one shown is the rightmost.
bool onLastShelfPage(const Tree& t) {
    std::vector<const Entry*> marks;
    for (int i : t.findType("Sprite"))
        if (t.entries[size_t(i)].tag == 1001) marks.push_back(&t.entries[size_t(i)]);
    if (marks.empty()) return true;
    std::sort(marks.begin(), marks.end(), [](auto* a, auto* b) { return a->box.origin.x < b->box.origin.x; });
    return marks.back()->shown;
}

// The frame in which a lipstick stroke ends, with the canvas's copy of the
// stroke read back in it (the default) and without (a second finger rests
// on the screen, so the copy waits for it), paired A B A B in one run.
struct StrokeEndFigures {
    std::vector<double> with, without;
    std::vector<double> readBack;  // the copy alone, timed after a frame without it
    int boxW = 0, boxH = 0;
};

// The canvas a stroke has changed and not copied yet.
eng::RenderTexture* unsavedCanvas() {
    for (eng::RenderTexture* c : eng::LiveSet<eng::RenderTexture>::snapshot())
        if (!c->isSaved()) return c;
    return nullptr;
}

StrokeEndFigures measureStrokeEnd(Run& run, float toolX, float toolY, float lipsX, float lipsY) {
    StrokeEndFigures f;
    const float restX = 400, restY = 940;  // nothing there takes a touch
    for (int i = 0; i < 40; ++i) {
        const bool copy = i % 2 == 0;
        if (!copy) run.frame([&] { run.secondFinger(true, restX, restY); });
        run.frame([&] { run.down(toolX, toolY); });
        const int moves = 10;
        for (int m = 1; m <= moves; ++m) {
            const float t = float(m) / float(moves);
            run.frame([&] { run.move(toolX + (lipsX - toolX) * t, toolY + (lipsY - toolY) * t); });
        }
        for (int m = 1; m <= 4; ++m) run.frame([&] { run.move(lipsX + 15.f * float(m), lipsY); });
        eng::RenderTexture* canvas = unsavedCanvas();
        if (canvas && f.boxW == 0) {
            int x, y;
            canvas->getUnsavedBox(x, y, f.boxW, f.boxH);
        }
        const Sample s = run.frame([&] { run.up(lipsX + 60.f, lipsY); });
        (copy ? f.with : f.without).push_back(s.ms);
        if (!copy && canvas && unsavedCanvas() == canvas) {
            const Clock::time_point t0 = Clock::now();
            canvas->saveForContextLoss();
            glFinish();
            f.readBack.push_back(msSince(t0));
        }
        if (!copy) run.frame([&] { run.secondFinger(false, restX, restY); });
        run.idle(25);  // the tool glides home
    }
    return f;
}

void printStrokeEnd(const StrokeEndFigures& f) {
    if (f.with.empty() || f.without.empty()) return;
    const char* threads = std::getenv("LP_NUM_THREADS");
    const double a = percentile(f.with, 0.5), b = percentile(f.without, 0.5);
    std::printf("\nstroke end (lipstick, %zu pairs, A B A B; %u cores, LP_NUM_THREADS=%s):\n", f.with.size(),
                std::thread::hardware_concurrency(), threads ? threads : "unset");
    std::printf("  with the copy p50 %.3f ms (p99 %.3f), without p50 %.3f ms (p99 %.3f): the read-back of a %dx%d box"
                " costs %.3f ms\n",
                a, percentile(f.with, 0.99), b, percentile(f.without, 0.99), f.boxW, f.boxH, a - b);
    if (!f.readBack.empty())
        std::printf("  the read-back alone (timed after the frame without it): p50 %.3f ms, p99 %.3f ms\n",
                    percentile(f.readBack, 0.5), percentile(f.readBack, 0.99));
}

int playThrough(int w, int h, int frames, const std::string& shots) {
    eng::FileUtils::getInstance()->setSearchPaths({SALON_TEST_CONTENT_DIR});
    char dir[] = "/tmp/bench_scenes_XXXXXX";
    if (mkdtemp(dir)) eng::FileUtils::getInstance()->setWritablePath(std::string(dir) + "/");
    eng::setEventSink([](const std::string&, const std::string&) {});
    AppDelegate app;
    Run run(w, h, frames, shots);
    alloccount::countThisThread();
    if (!run.start(app)) return 1;

    std::vector<SceneFigures> scenes;
    std::vector<ChangeFigures> changes;
    StrokeEndFigures strokeEnd;
    auto doneEarly = [&](const char* why) {
        std::printf("  the script stopped: %s\n", why);
    };

    changes.push_back(run.waitFor("loading -> home", "Home", 900));
    run.idle(30);
    scenes.push_back(run.scene("home"));

    changes.push_back(run.changeNamed("home -> model selection", "home_btn_play", "Choose"));
    run.idle(30);
    scenes.push_back(run.scene("model selection"));

    // Model 2, tapped on her face where no picture in front covers it.
    {
        const Tree t = run.tree();
        eng::Rect mine;
        for (int i : t.findType("ShapeButton"))
            if (t.entries[size_t(i)].tag == 1) mine = t.entries[size_t(i)].box;
        changes.push_back(run.change("model selection -> spa", mine.origin.x + 0.35f * mine.size.width,
                                     mine.origin.y + 0.77f * mine.size.height, "Spa"));
    }
    run.idle(30);
    {
        // The first shelf tool, held and circled over the face.
        const Tree t = run.tree();
        std::vector<eng::Rect> tools;
        for (int i : t.findType("SpaTool")) {
            const Entry& e = t.entries[size_t(i)];
            if (e.shown && e.box.getMidX() >= 0 && e.box.getMidX() <= 640) tools.push_back(e.box);
        }
        if (tools.empty()) {
            doneEarly("no spa tool on the shelf");
        } else {
            scenes.push_back(run.scene("spa, tool in use",
                                       circling(run, tools[0].getMidX(), tools[0].getMidY(), 320, 500, 110, 90)));
        }
    }
    run.idle(30);
    scenes.push_back(run.scene("spa, still"));
    // Next pages the shelf on; on its last page it leaves.
    for (int page = 0; page < 8 && !onLastShelfPage(run.tree()); ++page)
        if (!run.tapNamed("public_btn_next", 30)) return 1;
    changes.push_back(run.changeNamed("spa -> makeup", "public_btn_next", "MakeUp"));
    run.idle(30);

    // Lipstick, a colour, and painting over the lips.
    if (!run.tapNamed("public_btn_next", 40) || !run.tapNamed("lipstick", 40)) return 1;
    {
        const Tree t = run.tree();
        const int box = t.find("makeup_box");
        const std::vector<int> colours = box >= 0 ? t.findType("MenuItemSprite", box) : std::vector<int>();
        if (colours.size() < 3) {
            doneEarly("no colour box");
            return 1;
        }
        const eng::Rect& c = t.entries[size_t(colours[2])].box;
        run.tap(c.getMidX(), c.getMidY(), 20);
        const Tree t2 = run.tree();
        const int lip = t2.find("lipstick");
        if (lip < 0) return 1;
        const eng::Rect tool = t2.entries[size_t(lip)].box;
        // The tip is the picture's top-left corner; the finger holds its centre.
        const float halfW = tool.size.width / 0.8f / 2, halfH = tool.size.height / 0.8f / 2;
        scenes.push_back(run.scene("makeup, painting",
                                   circling(run, tool.getMidX(), tool.getMidY(), 320 + halfW, 371 - halfH, 30, 60)));
        run.idle(40);
        strokeEnd = measureStrokeEnd(run, tool.getMidX(), tool.getMidY(), 290 + halfW, 371 - halfH);
    }
    run.idle(40);
    scenes.push_back(run.scene("makeup, still"));
    if (!run.tapNamed("public_btn_next", 40)) return 1;
    changes.push_back(run.changeNamed("makeup -> dress-up", "public_btn_next", "Dress"));
    run.idle(30);

    // A top put on, then the dressed model held still.
    if (!run.tapNamed("top", 40)) return 1;
    {
        const Tree t = run.tree();
        const int items = t.find("item_box");
        const std::vector<int> cells = items >= 0 ? t.findType("MenuItemSprite", items) : std::vector<int>();
        if (cells.empty()) {
            doneEarly("no dress-up items");
            return 1;
        }
        const eng::Rect& c = t.entries[size_t(cells[0])].box;
        run.tap(c.getMidX(), c.getMidY(), 40);
    }
    scenes.push_back(run.scene("dress-up"));
    {
        ChangeFigures share = run.changeNamed("dress-up -> share screen", "public_btn_next", "Dress");
        run.settle(share, 60);
        changes.push_back(share);
    }
    scenes.push_back(run.scene("share"));

    std::printf("\n== %d x %d: %d frames per scene, each finished with glFinish; %s ==\n", w, h, frames,
                bench::runConditions().c_str());
    std::printf("%-22s %6s %6s %6s   %5s %5s   %7s  %6s  %5s %5s  %5s   %11s  %5s %6s   %5s %5s %6s %6s\n", "scene",
                "p50", "p99", "max", "blend", "opaq", "draws", "GL/fr", "GL/dr", "next", "glGet", "allocs/max", "÷fill",
                "÷quad", "0-cov", "split", "cwait", "drawmx");
    std::printf("%-22s %6s %6s %6s   %5s %5s   %7s  %6s  %5s %5s  %5s   %11s  %5s %6s   %5s %5s %6s %6s\n", "", "ms",
                "ms", "ms", "scr", "scr", "/frame", "", "", "draw", "/fr", "per frame", "p50", "p50", "/fr", "/fr",
                "ms", "ms");
    for (const SceneFigures& f : scenes) printScene(f, w, h);
    std::printf("(blend/opaq: full screens of pixels drawn with blending on/off; GL/dr: all GL calls of a frame per\n"
                " draw; next draw: the calls from a frame's first draw to its last, per draw after the first;\n"
                " ÷fill: frame time over the yardstick filling the same screens, median of paired frames;\n"
                " ÷quad: frame time over one full-screen blended quad of the yardstick, median of paired frames;\n"
                " 0-cov: draws covering no pixel; split: canvas draws after the frame's first screen draw;\n"
                " cwait: longest time a draw sampling a texture drawn into in the same frame spent in the\n"
                " driver's draw call; drawmx: the longest draw call of any kind)\n");
    std::printf("\nlongest draw calls, ms: of the first sample, of the others; the longest first draw with a new\n"
                "program/blending/target state, with a texture sampled for the first time\n");
    std::printf("%-22s %8s %8s   %8s %8s\n", "scene", "first", "others", "new state", "new tex");
    for (const SceneFigures& f : scenes) printFirstDraws(f);
    std::printf("\nscene changes (the tap's handler included in the longest frame):\n");
    for (const ChangeFigures& c : changes) printChange(c);
    printStrokeEnd(strokeEnd);
    std::fflush(stdout);
    run.finish();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The engine services for the whole run.
    std::unique_ptr<eng::EngineContext> context = eng::EngineContext::create();
    int w = 0, h = 0, frames = 180;
    std::string shots;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--size" && i + 1 < argc && std::sscanf(argv[i + 1], "%dx%d", &w, &h) == 2) {
            ++i;
        } else if (a == "--frames" && i + 1 < argc && std::atoi(argv[i + 1]) > 1) {
            frames = std::atoi(argv[++i]);
        } else if (a == "--shots" && i + 1 < argc) {
            shots = argv[++i];
        } else {
            std::fprintf(stderr, "usage: bench_scenes [--size WxH] [--frames N] [--shots DIR]\n");
            return 2;
        }
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (w > 0 && h > 0) return playThrough(w, h, frames, shots);

    // Each size in a process of its own.
    int status = 0;
    for (const char* size : {"640x960", "720x1280", "1080x1920", "2048x2732"}) {
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0) {
            const std::string n = std::to_string(frames);
            std::vector<const char*> args{argv[0], "--size", size, "--frames", n.c_str()};
            if (!shots.empty()) {
                args.push_back("--shots");
                args.push_back(shots.c_str());
            }
            args.push_back(nullptr);
            execv("/proc/self/exe", const_cast<char* const*>(args.data()));
            _exit(127);
        }
        int rc = 0;
        if (child < 0 || waitpid(child, &rc, 0) < 0 || !WIFEXITED(rc) || WEXITSTATUS(rc) != 0) status = 1;
    }
    return status;
}
