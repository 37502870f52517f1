// Test fixture: the engine started headless (EGL on Mesa, no display) at a
// chosen frame size and content root, in an engine context of its own (made
// afresh for every start, ended after the test), stepped on the virtual
// clock, with touches and keys injected and pixels read back.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace eng {
class EngineContext;
class Image;
class RenderTexture;
class Scene;
}  // namespace eng

namespace testsupport {

// Absolute path of the generated content pack (the build's resource root).
std::string contentRoot();
// A fresh empty directory for one test (removed at the end of the run).
std::string makeTempDir(const std::string& tag);

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture();
    ~EngineFixture() override;
    void SetUp() override;     // startEngine(640, 960) with the content root
    void TearDown() override;  // ends the engine context; the next test starts clean

    // (Re)starts the engine in a new context: frame size in pixels, design
    // resolution (defaults to the frame size, no-border policy), resource
    // root, writable dir.
    void startEngine(int frameWidth, int frameHeight, float designWidth = -1, float designHeight = -1,
                     const std::string& resourceRoot = contentRoot());
    // Ends the context and starts the engine again as the last start did, on
    // the same writable directory: what a new process on the same store sees.
    void restartContext();
    // Called in every new context, once the host's part is installed (a
    // fixture installs its own backends here).
    virtual void contextStarted() {}
    eng::EngineContext* context() const { return m_context.get(); }

    // Runs the given scene (wrapped in nothing) and steps one frame.
    void runScene(eng::Scene* scene);
    void stepFrames(int n);
    void stepSeconds(float seconds);  // rounds up to whole 1/60 s frames

    // Input, in design units (world coordinates, y up).
    void touchDown(float x, float y, int id = 0);
    void touchMove(float x, float y, int id = 0);
    void touchUp(float x, float y, int id = 0);
    void touchCancel(float x, float y, int id = 0);
    void tap(float x, float y);  // down, one frame, up, one frame
    void drag(const eng::Vec2& from, const eng::Vec2& to, int steps);
    void pressKey(eng::KeyCode code);  // one press as every host reports it, one frame

    // Pixels: draws the running scene (one frame) and reads the screen.
    // Frame pixel coordinates, origin at the bottom-left.
    eng::Color4B screenPixel(int x, int y);
    // Caller owns the image (release it). Row 0 is the top row.
    eng::Image* captureScreen();
    bool saveScreenshot(const std::string& path);
    // Canvas pixel, origin at the canvas's bottom-left.
    static eng::Color4B canvasPixel(eng::RenderTexture* canvas, int x, int y);

    // Log lines written while the test ran (eng::log and assertReport).
    const std::vector<std::string>& logLines() const { return m_log; }
    bool logContains(const std::string& text) const;
    std::string writableDir() const { return m_writable; }

private:
    void startContext(int frameWidth, int frameHeight, float designWidth, float designHeight,
                      const std::string& resourceRoot);
    std::unique_ptr<eng::EngineContext> m_context;
    std::vector<std::string> m_log;
    std::string m_writable;
    struct StartArgs {
        int frameWidth = 0, frameHeight = 0;
        float designWidth = -1, designHeight = -1;
        std::string resourceRoot;
    } m_start;
};

}  // namespace testsupport
