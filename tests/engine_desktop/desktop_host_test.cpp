// Desktop host: SDL events through the host contract. Mouse as finger 0
// (release outside cancels), touch-screen fingers beside it, one back key
// per press of Escape or Backspace, minimise/restore as pause/resume,
// closing asks the app to quit, and a whole run with a screenshot.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/app/EngineContext.h"
#include "engine/app/HostContract.h"
#include "engine/core/NotificationCenter.h"
#include "engine/hosts/desktop/DesktopGLView.h"
#include "engine/hosts/desktop/DesktopHost.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/platform/Application.h"
#include "engine/renderer/Image.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "WrittenPicture.h"

using namespace eng;
using eng::desktop::DesktopGLView;

namespace {

// Filled by the fixture's listeners and by RecordingApp, then compared whole with the expected
// sequence. A cancelled touch adds a name but no point, so touches and points share indexes only
// up to the first cancel.
struct Recorded {
    std::vector<std::string> touches;
    std::vector<Vec2> points;
    std::vector<int> keys;
    std::vector<std::string> life;
};

// Keeps a reference, not a copy: the Recorded passed in must outlive the application. In the
// fixture rec is declared before app and so is destroyed after it.
class RecordingApp : public Application {
public:
    explicit RecordingApp(Recorded& r) : rec(r) {}
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { rec.life.push_back("background"); }
    void applicationWillEnterForeground() override { rec.life.push_back("foreground"); }
    Recorded& rec;
};

// Tests push synthetic SDL events with the helpers below, then call poll(), which hands them
// through the view to the HostContract. What comes out at the listeners and at the application
// lands in rec, so both ends of the path are real and only the input is made up.
class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A driver already chosen in the environment wins. The default has to be in place before
        // the view is created, because SDL picks its video driver when video starts.
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        context = EngineContext::create();
        view = DesktopGLView::create("test", 320, 480);
        // A skip here also skips the test body, but TearDown still runs, with view, host and app
        // null. That is why TearDown checks view before using it.
        if (!view) GTEST_SKIP() << "no SDL GLES 2 window here: " << SDL_GetError();
        // The fixture's own reference keeps the view alive until TearDown gives it back, after the
        // context has gone.
        view->retain();
        // The design box is exactly twice the 320x480 window on both axes, so no part is cropped
        // and a window distance is simply doubled.
        view->setDesignResolutionSize(640, 960, ResolutionPolicy::NO_BORDER);
        app = std::make_unique<RecordingApp>(rec);
        host = std::make_unique<HostContract>(*app);
        ASSERT_TRUE(host->surfaceCreated(view, 320, 480));
        auto* touch = EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [this](Touch* t, Event*) { rec.touches.push_back("began"); rec.points.push_back(t->getLocation()); return true; };
        touch->onTouchMoved = [this](Touch* t, Event*) { rec.touches.push_back("moved"); rec.points.push_back(t->getLocation()); };
        touch->onTouchEnded = [this](Touch* t, Event*) { rec.touches.push_back("ended"); rec.points.push_back(t->getLocation()); };
        touch->onTouchCancelled = [this](Touch*, Event*) { rec.touches.push_back("cancelled"); };
        EventDispatcher::getInstance()->addEventListenerWithFixedPriority(touch, 1);
        auto* keys = EventListenerKeyboard::create();
        // Both, like the game's back-key dispatcher: every event is an answer.
        keys->onKeyPressed = [this](KeyCode c, Event*) { rec.keys.push_back(int(c)); };
        keys->onKeyReleased = [this](KeyCode c, Event*) { rec.keys.push_back(int(c)); };
        EventDispatcher::getInstance()->addEventListenerWithFixedPriority(keys, 1);
    }
    // Tears down from user to used: the host was built on the application, so it goes first. The
    // view is ended and released only after the context is gone, and SDL's video last.
    void TearDown() override {
        host.reset();
        app.reset();
        context.reset();
        if (view) {
            view->end();
            view->release();
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Motion events carry the left-button mask even when no press was pushed before them. A test
    // that moves without pressing therefore shows that the press, not this mask, starts a touch.
    void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        }
        // SDL copies the event into its queue, so the local may go out of scope. Nothing reaches
        // the view before poll(), which lets a test line up a whole gesture first.
        SDL_PushEvent(&e);
    }
    void key(SDL_Keycode sym, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = sym;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }
    // The event's data fields stay zero, so a size event pushed through here brings no size with
    // it.
    void window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    }

    void poll() { view->pollEvents(*host); }
    // x and y are fractions of the window from 0 to 1, as SDL reports fingers, unlike the pixels
    // that mouse() takes.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }

    DesktopGLView* view = nullptr;
    Recorded rec;
    std::unique_ptr<RecordingApp> app;
    std::unique_ptr<EngineContext> context;
    std::unique_ptr<HostContract> host;
};

}  // namespace

TEST_F(DesktopHostTest, MouseIsOneTouchAndAReleaseOutsideCancels) {
    mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    mouse(SDL_MOUSEMOTION, 100, 200);
    mouse(SDL_MOUSEBUTTONUP, 100, 200);
    poll();
    ASSERT_EQ(rec.touches, (std::vector<std::string>{"began", "moved", "ended"}));
    // Half-size window: (10, 20) from the top-left is design (20, 920).
    EXPECT_NEAR(rec.points[0].x, 20.f, 0.01f);
    // The design's y runs upwards from the bottom: 960 - 20 * 2 = 920.
    EXPECT_NEAR(rec.points[0].y, 920.f, 0.01f);

    rec.touches.clear();
    mouse(SDL_MOUSEMOTION, 50, 50);  // no button held: not a touch
    mouse(SDL_MOUSEBUTTONDOWN, 50, 50);
    mouse(SDL_MOUSEBUTTONUP, 400, 50);  // outside the 320-wide window
    poll();
    EXPECT_EQ(rec.touches, (std::vector<std::string>{"began", "cancelled"}));
}

TEST_F(DesktopHostTest, EachPressOfEscapeOrBackspaceIsOneBackKey) {
    key(SDLK_ESCAPE, true);
    key(SDLK_ESCAPE, false);
    key(SDLK_BACKSPACE, true);
    key(SDLK_BACKSPACE, false);
    key(SDLK_a, true);  // not mapped
    poll();
    // Four events go in for the two mapped keys, and the fixture records presses and releases
    // alike. Forwarding both halves of a keystroke would give four entries here.
    EXPECT_EQ(rec.keys, (std::vector<int>{6, 6})) << "two presses, two answers";
    rec.keys.clear();
    SDL_Event held{};
    held.type = SDL_KEYDOWN;
    held.key.keysym.sym = SDLK_ESCAPE;
    held.key.repeat = 1;  // the key held down repeats: no new press
    SDL_PushEvent(&held);
    poll();
    EXPECT_TRUE(rec.keys.empty());
}

TEST_F(DesktopHostTest, TouchScreenFingersBesideTheMouse) {
    mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
    finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f);
    mouse(SDL_MOUSEMOTION, 30, 20);
    finger(SDL_FINGERUP, 7, 0.25f, 0.5f);
    mouse(SDL_MOUSEBUTTONUP, 30, 20);
    poll();
    // The names don't say which touch they belong to; the points do. Index 0 is the mouse's press,
    // 1 and 2 are the finger's, 3 is the mouse's move.
    ASSERT_EQ(rec.touches, (std::vector<std::string>{"began", "began", "moved", "moved", "ended", "ended"}));
    // The finger's (0.5, 0.5) of the window is the design box's centre.
    EXPECT_NEAR(rec.points[1].x, 320.f, 0.01f);
    EXPECT_NEAR(rec.points[1].y, 480.f, 0.01f);
    // A quarter of the window's width is 0.25 * 640 = 160 in the design.
    EXPECT_NEAR(rec.points[2].x, 160.f, 0.01f);
}

TEST_F(DesktopHostTest, F3SwitchesTheFrameStatisticsAndIsNoGameKey) {
    Director* director = Director::getInstance();
    ASSERT_FALSE(director->isDisplayStats());
    key(SDLK_F3, true);
    key(SDLK_F3, false);
    poll();
    // The release was polled too, so this also shows that only the press switches; a release that
    // toggled would have turned the display off again.
    EXPECT_TRUE(director->isDisplayStats());
    key(SDLK_F3, true);
    poll();
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_TRUE(rec.keys.empty());
}

TEST_F(DesktopHostTest, MinimiseRestoreAndClose) {
    mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_MINIMIZED);  // reported once
    window(SDL_WINDOWEVENT_RESTORED);
    poll();
    EXPECT_EQ(rec.life, (std::vector<std::string>{"background", "foreground"}));
    EXPECT_EQ(rec.touches, (std::vector<std::string>{"began", "cancelled"})) << "the held button is let go";
    // Minimising and restoring must not count as closing, so both flags are checked before the
    // close event is sent.
    EXPECT_FALSE(view->windowShouldClose());
    EXPECT_FALSE(host->isEnded());
    window(SDL_WINDOWEVENT_CLOSE);
    poll();
    EXPECT_TRUE(view->windowShouldClose());
    EXPECT_TRUE(host->isEnded()) << "closing the window asks the app to quit";
    EXPECT_FALSE(host->frame(1.0 / 60));
}

// The window can be resized; each new size reaches the engine once as the
// new surface (frame size and touch conversion follow, the application is
// told), and the same size reported again changes nothing.
TEST_F(DesktopHostTest, AResizedWindowIsANewSurface) {
    ASSERT_TRUE(SDL_GetWindowFlags(view->getWindow()) & SDL_WINDOW_RESIZABLE);
    int changes = 0;
    // The counter's address serves as the observer's identity. The lambda refers to this local, so
    // the removal at the end of the test must use the same address.
    NotificationCenter::getInstance()->addObserver(&changes, kEventSurfaceChanged, [&](Ref*) { ++changes; });
    // SDL queues the window events for this change itself, so none is pushed by hand before
    // poll().
    SDL_SetWindowSize(view->getWindow(), 480, 320);
    poll();
    int dw = 0, dh = 0;
    // The frame size is compared with the drawable's pixels, which can differ from the window's
    // size on dense displays.
    SDL_GL_GetDrawableSize(view->getWindow(), &dw, &dh);
    ASSERT_EQ(dw, 480) << "the offscreen driver did not resize the window";
    EXPECT_EQ(view->getFrameSize().width, float(dw));
    EXPECT_EQ(view->getFrameSize().height, float(dh));
    EXPECT_EQ(changes, 1);
    window(SDL_WINDOWEVENT_SIZE_CHANGED);  // the platform repeats itself
    poll();
    EXPECT_EQ(changes, 1);
    // A click in the window's lower-right corner is the frame's.
    mouse(SDL_MOUSEBUTTONDOWN, 479, 319);
    mouse(SDL_MOUSEBUTTONUP, 479, 319);
    poll();
    ASSERT_FALSE(rec.points.empty());
    // The window no longer has the design's proportions, so plain doubling does not apply and the
    // view's own conversion gives the expected point. x = 479 would lie outside the old 320-wide
    // window.
    const Vec2 expected = view->frameToDesign(479.f, 319.f);
    EXPECT_NEAR(rec.points.front().x, expected.x, 0.01f);
    EXPECT_NEAR(rec.points.front().y, expected.y, 0.01f);
    NotificationCenter::getInstance()->removeAllObservers(&changes);
}

namespace {
// Fills the scene with one flat colour, so that a single pixel of the screenshot is enough to tell
// whether it was drawn.
class GreenApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        Director::getInstance()->getOpenGLView()->setDesignResolutionSize(640, 960, ResolutionPolicy::NO_BORDER);
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(0, 200, 0, 255)));
        Director::getInstance()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};
}  // namespace

TEST(DesktopRun, RunsFramesAndWritesAScreenshotInEachOfTwoWindows) {
    // The second run opens a new window and GL context: the engine's GL
    // objects from the first must not leak into it.
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Reads the shots between runs; each run has a context of its own.
    std::unique_ptr<EngineContext> context = EngineContext::create();
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char dir[] = "/tmp/salon-desktop-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const std::string shot = std::string(dir) + "/frame" + std::to_string(run) + ".png";
        std::string a0 = "salon", a1 = "--device", a2 = "tablet", a3 = "--frames", a4 = "4", a5 = "--shot",
                    a6 = "3:" + shot;
        // argv wants writable char pointers, hence the named strings, which must stay alive during
        // the run. The count of 7 leaves out the closing null.
        char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), a4.data(), a5.data(), a6.data(), nullptr};
        GreenApp app;
        const int rc = desktop::runHost(7, argv, app);
        if (rc == 1) GTEST_SKIP() << "no SDL GLES 2 window here";
        EXPECT_EQ(rc, 0);
        Image image;
        ASSERT_TRUE(testsupport::readWrittenPicture(shot, image));
        EXPECT_EQ(image.getWidth(), 576);
        EXPECT_EQ(image.getHeight(), 768);
        // The centre pixel of the 576x768 picture: row 384, column 288, four bytes each, so byte
        // offset 885888.
        const uint8_t* p = image.getData() + (384 * 576 + 288) * 4;
        EXPECT_EQ(p[0], 0);
        EXPECT_EQ(p[1], 200);
        // rmdir removes only an empty directory, so each run deletes its picture once it has been
        // checked.
        unlink(shot.c_str());
    }
    rmdir(dir);
}
