// The host contract on a real headless view: launch once, a later surface is
// a new context, pause cancels fingers and stops the frames, one key press
// is one key event, quit ends the frames, the safe-area insets reach the
// view, and the real-time loop on top.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/app/HostContract.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Scene.h"

using namespace eng;

namespace {

// Writes down each life cycle call in order, so a test can check both that a call came and that it
// came only once. It also stops and starts the animation, which is what holds the frame count
// still while paused.
class JournalApp : public Application {
public:
    std::vector<std::string> journal;
    // Set to false before the launch to make it fail; no scene is run then.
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
    // Input ahead of the first surface is dropped, not queued: events is still empty here, and the
    // lists checked later hold no trace of it.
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
    // Taken while paused as the base for the later checks: it must stay the same in the
    // background, grow by one after the resume and not move after the quit.
    const unsigned long frames = Director::getInstance()->getTotalFrames();
    // True means the application has not ended, not that a frame was drawn; the count stays where
    // it was.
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
    // 6 is the number behind KeyCode::BACK. No "pressed 6" may come before it.
    EXPECT_EQ(events, (std::vector<std::string>{"released 6"}));

    host.surfaceChanged(320, 480);
    EXPECT_EQ(view->getFrameSize().width, 320);
    host.cancelAllTouches();  // nothing down: nothing sent
    // The one event is still the key release from above.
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
        // The inner scope ends the host before the journal is read, so the single "launch" also
        // covers its destruction.
        HostContract host(app);
        EXPECT_FALSE(host.surfaceCreated(view, 640, 960));
        EXPECT_FALSE(host.isLaunched());
        EXPECT_FALSE(host.frame(1.0 / 60));
        // After a failed launch the host must not answer view requests, so the game's own request
        // gets nothing.
        EXPECT_EQ(createGLView("My Game"), nullptr);
        // A null view is refused too, and the journal shows that it starts no second launch.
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

// A still screen with a timer seconds away draws no frame until the tick
// that reaches it, and that tick fires the timer on the same tick of the
// virtual clock as a host that draws every tick would (script frame numbers
// keep their meaning). A touch in between draws its own tick with that
// tick's dt only: an action it starts does not jump by the idle time.
TEST_F(HostContractTest, AStillScreenWithATimerDrawsNothingUntilTheTimerFallsDue) {
    constexpr double kTick = 1.0 / 60;
    struct Case {
        const char* what;
        float delay, interval;
        unsigned int repeat;
        bool drawEveryTick;
    };
    const Case cases[] = {
        {"once after 5 s, frames on demand", 5.f, 0.f, 0, false},
        {"once after 5 s, every tick drawn", 5.f, 0.f, 0, true},
        {"every 1.25 s after 0.5 s, frames on demand", 0.5f, 1.25f, 3, false},
        {"every 1.25 s after 0.5 s, every tick drawn", 0.5f, 1.25f, 3, true},
    };
    std::vector<std::vector<long>> fired(2), drawn(2);
    int index = 0;
    for (const Case& c : cases) {
        restartContext();
        view = Director::getInstance()->getOpenGLView();
        JournalApp app;
        HostContract host(app);
        ASSERT_TRUE(host.surfaceCreated(view, 640, 960));
        ASSERT_TRUE(host.frame(kTick));  // the launch frame
        long tick = 0;
        std::vector<long> fires, draws, busy;
        Scene* scene = Director::getInstance()->getRunningScene();
        Director::getInstance()->getScheduler()->schedule([&](float) { fires.push_back(tick); }, scene, c.interval,
                                                          c.repeat, c.delay, false, "later");
        for (tick = 1; tick <= 400; ++tick) {
            ASSERT_TRUE(host.frame(kTick, c.drawEveryTick));
            if (host.wasDrawn()) draws.push_back(tick);
            if (!c.drawEveryTick && fires.size() < c.repeat + 1 && !(host.secondsToNextFrame() > 0))
                busy.push_back(tick);
        }
        EXPECT_TRUE(busy.empty()) << c.what << ": ticks a host could not sleep after, from " << busy.front();
        const int pair = index++ % 2;
        if (pair == 0) {
            fired[0] = fires;
            drawn[0] = draws;
        } else {
            EXPECT_EQ(fires, fired[0]) << c.what << ": the same ticks with frames on demand";
        }
    }
    EXPECT_EQ(fired[0], (std::vector<long>{30, 105, 180, 255})) << "0.5 s, then every 1.25 s, at 60 ticks a second";
    EXPECT_EQ(drawn[0], fired[0]) << "only the ticks that fire draw";

    // A touch two seconds in: its tick draws with one tick's dt, the timer
    // keeps its time, and the rest stays still.
    restartContext();
    view = Director::getInstance()->getOpenGLView();
    JournalApp app;
    HostContract host(app);
    ASSERT_TRUE(host.surfaceCreated(view, 640, 960));
    ASSERT_TRUE(host.frame(kTick));
    Scene* scene = Director::getInstance()->getRunningScene();
    long tick = 0;
    std::vector<long> fires, draws;
    scene->scheduleOnce([&](float) { fires.push_back(tick); }, 5.f, "later");
    Node* mover = Node::create();
    scene->addChild(mover);
    for (tick = 1; tick <= 400; ++tick) {
        if (tick == 120) {
            host.touch(TouchPhase::Began, 0, 10, 10);
            mover->runAction(MoveBy::create(1.f, Vec2(60, 0)));
        }
        ASSERT_TRUE(host.frame(kTick));
        if (host.wasDrawn()) draws.push_back(tick);
        if (tick == 120) EXPECT_NEAR(mover->getPositionX(), 1.f, 1e-3f) << "the touch's frame moves one tick's worth";
    }
    EXPECT_EQ(fires, (std::vector<long>{300}));
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws.front(), 120);
    EXPECT_EQ(draws.back(), 300) << "after the move, nothing but the timer's tick";
    EXPECT_EQ(draws.size(), 61u) << "the one-second move from the touch's tick on (60 frames), then the timer's";
}

// The real-time loop sleeps through a timer five seconds away: a couple of
// ticks, no frame in between, and the timer fires once its time has passed.
TEST_F(HostContractTest, RealTimeLoopSleepsUntilATimerFallsDue) {
    JournalApp app;
    HostContract host(app);
    ASSERT_TRUE(host.surfaceCreated(view, 640, 960));
    ASSERT_TRUE(host.frame(1.0 / 60));  // the launch frame
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    double firedAfter = -1;
    Director::getInstance()->getRunningScene()->scheduleOnce(
        [&](float) { firedAfter = std::chrono::duration<double>(Clock::now() - start).count(); }, 5.f, "later");
    const unsigned long before = host.getDrawnFrames();
    long ticks = 0;
    std::vector<double> waits;
    runLoop(
        host, [&](long) { return ++ticks < 1000 && firedAfter < 0; },
        [&](double seconds) {
            waits.push_back(seconds);
            // A platform wait that times out (no event comes).
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds < 0 ? 0.01 : seconds));
        });
    ASSERT_GE(firedAfter, 5.0) << "the timer fired, not before its time";
    EXPECT_LE(ticks, 6) << "a handful of ticks, not one per 60th of a second";
    EXPECT_LE(host.getDrawnFrames() - before, 3u) << "the launch's frame and the timer's";
    ASSERT_FALSE(waits.empty());
    EXPECT_GT(waits.front(), 4.5) << "the first wait reaches for the timer";
    std::printf("timer due at 5 s fired after %.3f s, %ld ticks, %zu waits\n", firedAfter, ticks, waits.size());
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
