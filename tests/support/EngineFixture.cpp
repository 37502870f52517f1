// The headless engine fixture shared by every test binary.
#include "EngineFixture.h"

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/app/Director.h"
#include "engine/app/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/fonts/freetype/FreeTypeFontBackend.h"
#include "engine/hosts/headless/HeadlessGLView.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"
#include "engine/renderer/GL.h"
#include "engine/renderer/Image.h"
#include "engine/canvas/RenderTexture.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/storage/AssetSource.h"

namespace testsupport {

namespace {

// Empty until the first makeTempDir call succeeds. That call touches this static before it
// registers removeTempRoot, so at exit the handler runs while the string still exists.
std::string& tempRoot() {
    static std::string root;
    return root;
}

// A non-zero result from remove stops the nftw walk, so the first entry that can't be deleted
// leaves the rest in place.
int removeEntry(const char* path, const struct stat*, int, struct FTW*) { return ::remove(path); }

void removeTempRoot() {
    // FTW_DEPTH visits a directory after its contents, since remove only takes empty directories.
    // FTW_PHYS keeps links from being followed: the trees of contentWithout link into the real
    // content pack, and only the links may go.
    if (!tempRoot().empty()) nftw(tempRoot().c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

}  // namespace

std::string contentRoot() { return SALON_TEST_CONTENT_DIR; }

// The result ends in a slash, so callers can append file names directly. It is empty when the
// shared root can't be made, and the next call then tries again.
std::string makeTempDir(const std::string& tag) {
    if (tempRoot().empty()) {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/salon-test-XXXXXX";
        // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated buffer.
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        // mkdtemp makes the directory private to this user (0700).
        if (!mkdtemp(buf.data())) return "";
        tempRoot() = buf.data();
        std::atexit(removeTempRoot);
    }
    // Keeps directories apart when a tag repeats: "a/b" asked for twice from the start gives 1-a_b
    // and 2-a_b.
    static int counter = 0;
    std::string safe;
    for (char c : tag) safe += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
    std::string dir = tempRoot() + "/" + std::to_string(++counter) + "-" + safe;
    // Plain mkdir: this may run before any engine context exists.
    ::mkdir(dir.c_str(), 0700);
    return dir + "/";
}

EngineFixture::EngineFixture() = default;
EngineFixture::~EngineFixture() = default;

void EngineFixture::SetUp() {
    m_log.clear();
    // The sink captures this, so TearDown has to remove it before the fixture dies.
    eng::setLogSink([this](const std::string& line) { m_log.push_back(line); });
    startEngine(640, 960);
}

void EngineFixture::TearDown() {
    // Ending the context also drops whatever a test left queued (or a
    // canvas left begun), so none of it reaches the next test.
    m_context.reset();
    eng::setGLViewFactory(nullptr);
    eng::setEventSink(nullptr);
    // Removed only after the context has ended, so lines logged during its shutdown still reach
    // m_log and the dump below.
    eng::setLogSink(nullptr);
    // Failed tests show what the engine logged.
    if (HasFailure()) {
        for (const std::string& line : m_log) std::fprintf(stderr, "[log] %s\n", line.c_str());
    }
}

void EngineFixture::startEngine(int frameWidth, int frameHeight, float designWidth, float designHeight,
                                const std::string& resourceRoot) {
    // Each startEngine gets a new, empty writable directory, while restartContext skips this step
    // and keeps the files already written. Outside a running test there is no test info, hence the
    // fallback name.
    m_writable = makeTempDir(::testing::UnitTest::GetInstance()->current_test_info()
                                 ? ::testing::UnitTest::GetInstance()->current_test_info()->name()
                                 : "engine");
    startContext(frameWidth, frameHeight, designWidth, designHeight, resourceRoot);
}

void EngineFixture::restartContext() {
    startContext(m_start.frameWidth, m_start.frameHeight, m_start.designWidth, m_start.designHeight,
                 m_start.resourceRoot);
}

void EngineFixture::startContext(int frameWidth, int frameHeight, float designWidth, float designHeight,
                                 const std::string& resourceRoot) {
    // On a restart resourceRoot refers to m_start.resourceRoot itself. The temporary copies it
    // before the assignment, so it still holds the same path when searchPaths reads it below.
    m_start = StartArgs{frameWidth, frameHeight, designWidth, designHeight, resourceRoot};
    // The old context must be gone before the next is created; assigning over it would keep both
    // alive during create.
    m_context.reset();
    // What the headless host hands its context: plain files, FreeType glyphs.
    eng::EngineDesc desc;
    desc.makeAssetSource = [] { return eng::makeDirectoryAssetSource(); };
    desc.searchPaths = {resourceRoot};
    desc.writablePath = m_writable;
    desc.makeFontBackend = [] { return eng::makeFreeTypeFontBackend(); };
    m_context = eng::EngineContext::create(desc);
    // A failed ASSERT only leaves this function: contextStarted isn't called, but the caller
    // carries on.
    ASSERT_TRUE(m_context != nullptr);
    eng::Director* director = eng::Director::getInstance();
    eng::headless::HeadlessGLView* view =
        eng::headless::HeadlessGLView::create("test", frameWidth, frameHeight);
    ASSERT_NE(view, nullptr) << "headless EGL/GLES 2 did not start";
    if (designWidth > 0 && designHeight > 0) {
        view->setDesignResolutionSize(designWidth, designHeight, eng::ResolutionPolicy::NO_BORDER);
    }
    director->setOpenGLView(view);
    // Whatever name is asked for, the factory hands back this one view. It holds a bare pointer,
    // so every start replaces it and TearDown clears it.
    eng::setGLViewFactory([view](const char*) -> eng::GLView* { return view; });
    contextStarted();
}

void EngineFixture::runScene(eng::Scene* scene) {
    eng::Director* director = eng::Director::getInstance();
    if (director->getRunningScene()) director->replaceScene(scene);
    else director->runWithScene(scene);
    stepFrames(1);
}

void EngineFixture::stepFrames(int n) { eng::Director::getInstance()->stepFrames(n, 1.f / 60.f); }

void EngineFixture::stepSeconds(float seconds) {
    // A small tolerance so that 0.3 s is 18 frames, not 19.
    int frames = int(std::ceil(seconds * 60.f - 1e-3f));
    // Zero, negative or tiny durations step nothing; 0.31 s is 18.6 frames and steps 19.
    if (frames > 0) stepFrames(frames);
}

namespace {

eng::GLView* view() { return eng::Director::getInstance()->getOpenGLView(); }

// Design units (y up) to frame pixels (top-left origin): the inverse of the
// view's own affine frameToDesign mapping.
void designToFrame(float x, float y, float& fx, float& fy) {
    eng::GLView* v = view();
    // Three probes recover the mapping: where the frame origin lands, and how far one pixel along
    // each frame axis moves in design units.
    const eng::Vec2 o = v->frameToDesign(0, 0);
    const eng::Vec2 ex = v->frameToDesign(1, 0) - o;
    const eng::Vec2 ey = v->frameToDesign(0, 1) - o;
    // Cramer's rule on those two axes. With o = (0, 480), ex = (0.5, 0) and ey = (0, -0.5), det is
    // -0.25 and design point (100, 380) becomes pixel (200, 200). A zero det has no inverse, so
    // the plain offset is used instead of dividing.
    const float det = ex.x * ey.y - ey.x * ex.y;
    const float dx = x - o.x, dy = y - o.y;
    if (det == 0.f) {
        fx = dx;
        fy = dy;
        return;
    }
    fx = (dx * ey.y - ey.x * dy) / det;
    fy = (ex.x * dy - dx * ex.y) / det;
}

// Hands a touch at a design point to the view as the host would: in frame
// pixels.
void touchAt(void (eng::GLView::*handle)(int, float, float), float x, float y, int id) {
    float fx, fy;
    designToFrame(x, y, fx, fy);
    (view()->*handle)(id, fx, fy);
}

}  // namespace

void EngineFixture::touchDown(float x, float y, int id) { touchAt(&eng::GLView::handleTouchBegin, x, y, id); }
void EngineFixture::touchMove(float x, float y, int id) { touchAt(&eng::GLView::handleTouchMove, x, y, id); }
void EngineFixture::touchUp(float x, float y, int id) { touchAt(&eng::GLView::handleTouchEnd, x, y, id); }
void EngineFixture::touchCancel(float x, float y, int id) { touchAt(&eng::GLView::handleTouchCancel, x, y, id); }

void EngineFixture::tap(float x, float y) {
    touchDown(x, y);
    // Puts the press and the release in separate frames.
    stepFrames(1);
    touchUp(x, y);
    stepFrames(1);
}

void EngineFixture::drag(const eng::Vec2& from, const eng::Vec2& to, int steps) {
    if (steps < 1) steps = 1;
    touchDown(from.x, from.y);
    stepFrames(1);
    for (int i = 1; i <= steps; ++i) {
        // t ends at exactly 1, so the last move is already at the end point before the release.
        // From 0 to 100 in 4 steps, the moves land on 25, 50, 75 and 100.
        const float t = float(i) / float(steps);
        touchMove(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
        stepFrames(1);
    }
    touchUp(to.x, to.y);
    stepFrames(1);
}

void EngineFixture::pressKey(eng::KeyCode code) {
    view()->handleKeyPress(code);
    stepFrames(1);
}

eng::Color4B EngineFixture::screenPixel(int x, int y) {
    stepFrames(1);
    eng::Director::getInstance()->getRenderer()->render();
    uint8_t px[4] = {0, 0, 0, 0};
    // The current framebuffer binding is put back after the read, so taking a pixel doesn't
    // redirect later drawing.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, view()->getDefaultFramebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    return eng::Color4B(px[0], px[1], px[2], px[3]);
}

eng::Image* EngineFixture::captureScreen() {
    stepFrames(1);
    auto* v = dynamic_cast<eng::headless::HeadlessGLView*>(view());
    // Null when the view isn't the headless one; saveScreenshot turns that into false.
    return v ? v->newFrameImage() : nullptr;
}

bool EngineFixture::saveScreenshot(const std::string& path) {
    eng::Image* image = captureScreen();
    if (!image) return false;
    bool ok = image->saveToFile(path);
    image->release();
    return ok;
}

eng::Color4B EngineFixture::canvasPixel(eng::RenderTexture* canvas, int x, int y) {
    // A null canvas or a failed read looks the same as a fully transparent black pixel. Unlike
    // screenPixel, this steps no frame.
    if (!canvas) return eng::Color4B(0, 0, 0, 0);
    eng::Director::getInstance()->getRenderer()->render();
    const std::vector<uint8_t> px = canvas->getRenderTarget().readPixels(x, y, 1, 1);
    if (px.size() != 4) return eng::Color4B(0, 0, 0, 0);
    return eng::Color4B(px[0], px[1], px[2], px[3]);
}

// Case-sensitive, and the text must lie within a single logged line.
bool EngineFixture::logContains(const std::string& text) const {
    for (const std::string& line : m_log)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace testsupport
