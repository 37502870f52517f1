// Desktop host: mouse as one touch (release outside cancels), Escape and
// Backspace as the back key, minimise/restore as background/foreground,
// closing ends the loop, and a whole run with a screenshot.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/Director.h"
#include "hosts/desktop/DesktopGLView.h"
#include "hosts/desktop/DesktopHost.h"
#include "input/EventDispatcher.h"
#include "input/Touch.h"
#include "platform/Application.h"
#include "renderer/Image.h"
#include "scene/Layer.h"
#include "scene/Scene.h"

using namespace eng;
using eng::desktop::DesktopGLView;

namespace {

struct Recorded {
    std::vector<std::string> touches;
    std::vector<Vec2> points;
    std::vector<int> keys;
};

class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        view = DesktopGLView::create("test", 320, 480);
        if (!view) GTEST_SKIP() << "no SDL GLES 2 window here: " << SDL_GetError();
        view->retain();
        view->setDesignResolutionSize(640, 960, ResolutionPolicy::NO_BORDER);
        Director::getInstance()->setOpenGLView(view);
        auto* touch = EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [this](Touch* t, Event*) { rec.touches.push_back("began"); rec.points.push_back(t->getLocation()); return true; };
        touch->onTouchMoved = [this](Touch* t, Event*) { rec.touches.push_back("moved"); rec.points.push_back(t->getLocation()); };
        touch->onTouchEnded = [this](Touch* t, Event*) { rec.touches.push_back("ended"); rec.points.push_back(t->getLocation()); };
        touch->onTouchCancelled = [this](Touch*, Event*) { rec.touches.push_back("cancelled"); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(touch, 1);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [this](KeyCode c, Event*) { rec.keys.push_back(int(c)); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(keys, 1);
    }
    void TearDown() override {
        Director::getInstance()->reset();
        Director::getInstance()->setOpenGLView(nullptr);
        if (view) {
            view->end();
            view->release();
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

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
        SDL_PushEvent(&e);
    }
    void key(SDL_Keycode sym, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = sym;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }
    void window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    }

    DesktopGLView* view = nullptr;
    Recorded rec;
};

}  // namespace

TEST_F(DesktopHostTest, MouseIsOneTouchAndAReleaseOutsideCancels) {
    mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    mouse(SDL_MOUSEMOTION, 100, 200);
    mouse(SDL_MOUSEBUTTONUP, 100, 200);
    view->pollEvents();
    ASSERT_EQ(rec.touches, (std::vector<std::string>{"began", "moved", "ended"}));
    // Half-size window: (10, 20) from the top-left is design (20, 920).
    EXPECT_NEAR(rec.points[0].x, 20.f, 0.01f);
    EXPECT_NEAR(rec.points[0].y, 920.f, 0.01f);

    rec.touches.clear();
    mouse(SDL_MOUSEMOTION, 50, 50);  // no button held: not a touch
    mouse(SDL_MOUSEBUTTONDOWN, 50, 50);
    mouse(SDL_MOUSEBUTTONUP, 400, 50);  // outside the 320-wide window
    view->pollEvents();
    EXPECT_EQ(rec.touches, (std::vector<std::string>{"began", "cancelled"}));
}

TEST_F(DesktopHostTest, EscapeAndBackspaceAreTheBackKey) {
    key(SDLK_ESCAPE, true);
    key(SDLK_ESCAPE, false);
    key(SDLK_BACKSPACE, true);
    key(SDLK_a, true);  // not mapped
    view->pollEvents();
    EXPECT_EQ(rec.keys, (std::vector<int>{6, 6}));
}

TEST_F(DesktopHostTest, F3SwitchesTheFrameStatisticsAndIsNoGameKey) {
    Director* director = Director::getInstance();
    ASSERT_FALSE(director->isDisplayStats());
    key(SDLK_F3, true);
    key(SDLK_F3, false);
    view->pollEvents();
    EXPECT_TRUE(director->isDisplayStats());
    key(SDLK_F3, true);
    view->pollEvents();
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_TRUE(rec.keys.empty());
}

TEST_F(DesktopHostTest, MinimiseRestoreAndClose) {
    std::vector<bool> calls;
    view->setBackgroundCallback([&calls](bool bg) { calls.push_back(bg); });
    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_MINIMIZED);  // reported once
    window(SDL_WINDOWEVENT_RESTORED);
    view->pollEvents();
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
    EXPECT_FALSE(view->windowShouldClose());
    window(SDL_WINDOWEVENT_CLOSE);
    view->pollEvents();
    EXPECT_TRUE(view->windowShouldClose());
}

namespace {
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
    char dir[] = "/tmp/salon-desktop-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const std::string shot = std::string(dir) + "/frame" + std::to_string(run) + ".png";
        std::string a0 = "salon", a1 = "--device", a2 = "tablet", a3 = "--frames", a4 = "4", a5 = "--shot",
                    a6 = "3:" + shot;
        char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), a4.data(), a5.data(), a6.data(), nullptr};
        GreenApp app;
        const int rc = desktop::runHost(7, argv, app);
        if (rc == 1) GTEST_SKIP() << "no SDL GLES 2 window here";
        EXPECT_EQ(rc, 0);
        Image image;
        ASSERT_TRUE(image.initWithImageFile(shot));
        EXPECT_EQ(image.getWidth(), 576);
        EXPECT_EQ(image.getHeight(), 768);
        const uint8_t* p = image.getData() + (384 * 576 + 288) * 4;
        EXPECT_EQ(p[0], 0);
        EXPECT_EQ(p[1], 200);
        unlink(shot.c_str());
    }
    rmdir(dir);
}
