// The host contract on a real headless view: launch once, a later surface is
// a new context, pause cancels fingers and stops the frames, one key press
// is one key event, quit ends the frames, the safe-area insets reach the
// view, and the real-time loop on top.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/app/HostContract.h"
#include "engine/core/NotificationCenter.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Scene.h"

using namespace eng;

namespace {

class JournalApp : public Application {
public:
    std::vector<std::string> journal;
    bool launchResult = true;
    bool applicationDidFinishLaunching() override {
        journal.push_back("launch");
        if (launchResult) Director::getInstance()->runWithScene(Scene::create());
        return launchResult;
    }
    void applicationDidEnterBackground() override {
        journal.push_back("background");
        Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        journal.push_back("foreground");
        Director::getInstance()->startAnimation();
    }
};

class HostContractTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        view = Director::getInstance()->getOpenGLView();
        auto* touch = EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [this](Touch* t, Event*) { return note("began", t); };
        touch->onTouchMoved = [this](Touch* t, Event*) { note("moved", t); };
        touch->onTouchEnded = [this](Touch* t, Event*) { note("ended", t); };
        touch->onTouchCancelled = [this](Touch* t, Event*) { note("cancelled", t); };
        EventDispatcher::getInstance()->addEventListenerWithFixedPriority(touch, 1);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [this](KeyCode c, Event*) { events.push_back("pressed " + std::to_string(int(c))); };
        keys->onKeyReleased = [this](KeyCode c, Event*) { events.push_back("released " + std::to_string(int(c))); };
        EventDispatcher::getInstance()->addEventListenerWithFixedPriority(keys, 1);
    }
    bool note(const char* what, Touch* t) {
        events.push_back(std::string(what) + " " + std::to_string(t->getId()));
        return true;
    }
    GLView* view = nullptr;
    std::vector<std::string> events;
};

}  // namespace

TEST_F(HostContractTest, LifeCycleInTheOrderAHostCallsIt) {
    JournalApp app;
    HostContract host(app);
    host.touch(TouchPhase::Began, 0, 10, 10);  // before launch: nobody to tell
    host.key(KeyCode::BACK);
    EXPECT_TRUE(events.empty());

    ASSERT_TRUE(host.surfaceCreated(view, 640, 960));
    EXPECT_TRUE(host.isLaunched());
    EXPECT_EQ(host.getContextGeneration(), 0);
    EXPECT_EQ(createGLView("My Game"), view) << "the game's own view request gets the host's view";
    EXPECT_TRUE(host.frame(1.0 / 60));

    // Two fingers, then the app leaves: both are cancelled, newest first,
    // before the application hears of it; frames stop.
    host.touch(TouchPhase::Began, 3, 100, 100);
    host.touch(TouchPhase::Began, 5, 200, 200);
    host.touch(TouchPhase::Moved, 5, 210, 200);
    host.pause();
    host.pause();  // once
    EXPECT_TRUE(host.isPaused());
    EXPECT_EQ(events, (std::vector<std::string>{"began 3", "began 5", "moved 5", "cancelled 5", "cancelled 3"}));
    EXPECT_EQ(app.journal, (std::vector<std::string>{"launch", "background"}));
    const unsigned long frames = Director::getInstance()->getTotalFrames();
    EXPECT_TRUE(host.frame(1.0 / 60));
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), frames) << "no frame runs in the background";
    events.clear();
    host.touch(TouchPhase::Ended, 5, 210, 200);  // the platform's late end reaches nobody
    EXPECT_TRUE(events.empty());

    // A new context: recovered, not launched again.
    ASSERT_TRUE(host.surfaceCreated(view, 640, 960));
    EXPECT_EQ(host.getContextGeneration(), 1);
    host.resume();
    EXPECT_EQ(app.journal, (std::vector<std::string>{"launch", "background", "foreground"}));
    EXPECT_TRUE(host.frame(1.0 / 60));
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), frames + 1);

    // One key press is one key event, a release (as Android reports it).
    host.key(KeyCode::BACK);
    EXPECT_EQ(events, (std::vector<std::string>{"released 6"}));

    host.surfaceChanged(320, 480);
    EXPECT_EQ(view->getFrameSize().width, 320);
    host.cancelAllTouches();  // nothing down: nothing sent
    EXPECT_EQ(events.size(), 1u);

    host.quitRequested();
    EXPECT_TRUE(host.isEnded());
    EXPECT_FALSE(host.frame(1.0 / 60));
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), frames + 1) << "no frame after the end";
}

TEST_F(HostContractTest, AFailedLaunchInstallsNothing) {
    JournalApp app;
    app.launchResult = false;
    {
        HostContract host(app);
        EXPECT_FALSE(host.surfaceCreated(view, 640, 960));
        EXPECT_FALSE(host.isLaunched());
        EXPECT_FALSE(host.frame(1.0 / 60));
        EXPECT_EQ(createGLView("My Game"), nullptr);
        EXPECT_FALSE(host.surfaceCreated(nullptr, 640, 960));
    }
    EXPECT_EQ(app.journal, (std::vector<std::string>{"launch"}));
}

TEST_F(HostContractTest, RealTimeLoopStopsOnItsCallerOrOnTheEnd) {
    {
        JournalApp app;
        HostContract host(app);
        ASSERT_TRUE(host.surfaceCreated(view, 640, 960));
        const unsigned long before = Director::getInstance()->getTotalFrames();
        std::vector<long> numbers;
        std::vector<double> waits;
        // A still scene: the launch's frame is drawn, then every tick waits
        // for input with no time limit.
        EXPECT_EQ(runLoop(
                      host,
                      [&](long n) {
                          numbers.push_back(n);
                          return n <= 3;
                      },
                      [&](double seconds) { waits.push_back(seconds); }),
                  0);
        EXPECT_EQ(numbers, (std::vector<long>{1, 2, 3, 4}));
        EXPECT_EQ(Director::getInstance()->getTotalFrames(), before + 1);
        ASSERT_EQ(waits.size(), 3u);
        for (double w : waits) EXPECT_LT(w, 0);

        // Something moving: every tick draws and nothing waits.
        Director::getInstance()->getRunningScene()->runAction(MoveBy::create(10.f, Vec2(100, 0)));
        waits.clear();
        runLoop(
            host, [&](long n) { return n <= 3; }, [&](double seconds) { waits.push_back(seconds); });
        EXPECT_EQ(Director::getInstance()->getTotalFrames(), before + 4);
        EXPECT_TRUE(waits.empty());
    }
    restartContext();
    view = Director::getInstance()->getOpenGLView();
    {
        JournalApp app;
        HostContract host(app);
        ASSERT_TRUE(host.surfaceCreated(view, 640, 960));
        // The application ends itself a frame later (the quit dialog's yes).
        ASSERT_TRUE(host.frame(1.0 / 60));
        Director::getInstance()->getRunningScene()->scheduleOnce([](float) { Director::getInstance()->end(); },
                                                                 0.01f, "quit");
        long polls = 0;
        runLoop(host, [&](long) { return ++polls < 100; });
        EXPECT_TRUE(host.isEnded());
        EXPECT_LE(polls, 3);
    }
}

// A new surface size after launch is announced once per real change (the
// game fits its screens to it); before launch there is nothing to fit, and
// hosts that repeat a size, or report a zero one, announce nothing.
TEST_F(HostContractTest, ANewSurfaceSizeAfterLaunchIsAnnouncedOnce) {
    JournalApp app;
    HostContract host(app);
    int posted = 0;
    NotificationCenter::getInstance()->addObserver(this, kEventSurfaceChanged, [&](Ref*) { ++posted; });
    host.surfaceChanged(800, 600);  // no view yet: ignored
    ASSERT_TRUE(host.surfaceCreated(view, 1080, 2400));
    EXPECT_EQ(posted, 0);
    struct Case { int w, h; float frameW, frameH; int posts; };
    const Case cases[] = {
        {2400, 1080, 2400, 1080, 1},  // turned
        {2400, 1080, 2400, 1080, 0},  // the same again
        {0, 1080, 2400, 1080, 0},     // nonsense: kept as it was
        {1080, 2400, 1080, 2400, 1},  // back
    };
    for (const Case& c : cases) {
        const int before = posted;
        host.surfaceChanged(c.w, c.h);
        EXPECT_EQ(view->getFrameSize().width, c.frameW) << c.w << "x" << c.h;
        EXPECT_EQ(view->getFrameSize().height, c.frameH) << c.w << "x" << c.h;
        EXPECT_EQ(posted - before, c.posts) << c.w << "x" << c.h;
    }
    // A host that sizes the view itself before it reports the size (the
    // browser sizes its canvas first) still has the change announced.
    view->setFrameSize(2048, 1536);
    host.surfaceChanged(2048, 1536);
    EXPECT_EQ(posted, 3);
    NotificationCenter::getInstance()->removeAllObservers(this);
}

TEST_F(HostContractTest, LanguagesReportedBeforeLaunchAreReadAtLaunchAndAChangeIsAnnounced) {
    // The launch sees what the platform said before the first surface.
    class LanguageApp : public JournalApp {
    public:
        std::vector<std::string> atLaunch;
        bool applicationDidFinishLaunching() override {
            atLaunch = getPreferredLanguages();
            return JournalApp::applicationDidFinishLaunching();
        }
    } app;
    HostContract host(app);
    int posted = 0;
    NotificationCenter::getInstance()->addObserver(this, kEventLanguagesChanged, [&](Ref*) { ++posted; });
    host.languagesChanged({"pt-BR", "", "en"});
    ASSERT_TRUE(host.surfaceCreated(view, 640, 960));
    EXPECT_EQ(app.atLaunch, (std::vector<std::string>{"pt-BR", "en"})) << "empty tags left out";
    EXPECT_EQ(posted, 0) << "nothing shown yet to change";

    struct Case { std::vector<std::string> tags; int posts; };
    const Case cases[] = {{{"pt-BR", "en"}, 0}, {{"ar"}, 1}, {{"ar", ""}, 0}, {{}, 1}};
    for (const Case& c : cases) {
        const int before = posted;
        host.languagesChanged(c.tags);
        EXPECT_EQ(posted - before, c.posts) << (c.tags.empty() ? "(none)" : c.tags[0]);
    }
    EXPECT_TRUE(app.getPreferredLanguages().empty());
    NotificationCenter::getInstance()->removeAllObservers(this);
}

TEST_F(HostContractTest, SafeAreaReportedBeforeOrAfterLaunchReachesTheView) {
    JournalApp app;
    HostContract host(app);
    int posted = 0;
    NotificationCenter::getInstance()->addObserver(this, kEventSafeAreaChanged, [&](Ref*) { ++posted; });

    host.safeAreaChanged(0, 100, 0, 48);  // an Android window reports insets before its surface
    ASSERT_TRUE(host.surfaceCreated(view, 1080, 2400));
    EXPECT_EQ(view->getSafeAreaInsets(), (SafeAreaInsets{0, 100, 0, 48}));
    EXPECT_EQ(posted, 0) << "nothing to re-lay out before the first scene";

    // Cases: rotated insets, the same report again, values a platform should
    // never send (negative, NaN, larger than the surface) and a clear.
    struct Case { SafeAreaInsets in, out; int posts; };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {{100, 0, 0, 48}, {100, 0, 0, 48}, 1},
        {{100, 0, 0, 48}, {100, 0, 0, 48}, 0},
        {{-5, nan, 5000, 3000}, {0, 0, 1080, 2400}, 1},
        {{0, 0, 0, 0}, {0, 0, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        const int before = posted;
        host.safeAreaChanged(c.in.left, c.in.top, c.in.right, c.in.bottom);
        EXPECT_EQ(view->getSafeAreaInsets(), c.out);
        EXPECT_EQ(posted - before, c.posts);
    }
    // A new context keeps what the platform last said.
    host.safeAreaChanged(0, 80, 0, 0);
    ASSERT_TRUE(host.surfaceCreated(view, 1080, 2400));
    EXPECT_EQ(view->getSafeAreaInsets(), (SafeAreaInsets{0, 80, 0, 0}));
    NotificationCenter::getInstance()->removeAllObservers(this);
}
