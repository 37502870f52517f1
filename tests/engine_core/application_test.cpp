// The application base: life-cycle callbacks with their notifications, and
// the real-time main loop ending on the director's end or a closed window.
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "FakeView.h"
#include "core/NotificationCenter.h"
#include "platform/Application.h"

using namespace eng;

namespace {
class JournalApp : public Application {
public:
    std::vector<std::string>* journal;
    explicit JournalApp(std::vector<std::string>* j) : journal(j) {}
    bool applicationDidFinishLaunching() override {
        journal->push_back("launched");
        return true;
    }
    void applicationDidEnterBackground() override { journal->push_back("app.background"); }
    void applicationWillEnterForeground() override { journal->push_back("app.foreground"); }
};
}  // namespace

TEST(ApplicationTest, BackgroundAndForegroundPostThenCallTheApp) {
    std::vector<std::string> journal;
    int key;
    NotificationCenter* nc = NotificationCenter::getInstance();
    nc->addObserver(&key, "event_come_to_background", [&](Ref*) { journal.push_back("posted.background"); });
    nc->addObserver(&key, "event_come_to_foreground", [&](Ref*) { journal.push_back("posted.foreground"); });
    {
        JournalApp app(&journal);
        EXPECT_EQ(Application::getInstance(), &app);
        EXPECT_TRUE(app.launch());
        app.enterBackground();
        EXPECT_TRUE(app.isInBackground());
        app.enterBackground();  // already there: nothing again
        app.enterForeground();
        EXPECT_FALSE(app.isInBackground());
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
    nc->removeAllObservers(&key);
    EXPECT_EQ(journal, (std::vector<std::string>{"launched", "posted.background", "app.background",
                                                  "posted.foreground", "app.foreground"}));
}

namespace {
// A window that asks to close after a number of polls.
class ClosingView : public coretest::FakeView {
public:
    int pollsLeft = 1000;
    int polls = 0;
    bool ended = false;
    void pollEvents() override {
        ++polls;
        --pollsLeft;
    }
    bool windowShouldClose() const override { return pollsLeft < 0; }
    void end() override { ended = true; }
};

class LoopApp : public Application {
public:
    std::function<bool()> onLaunch;
    bool applicationDidFinishLaunching() override { return onLaunch(); }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};
}  // namespace

class MainLoopTest : public coretest::CoreTest {};

TEST_F(MainLoopTest, RunEndsWhenTheWindowClosesOrTheDirectorEnds) {
    Director* director = Director::getInstance();
    {
        auto* view = new ClosingView();
        view->pollsLeft = 3;
        director->setOpenGLView(view);
        view->release();
        LoopApp app;
        app.onLaunch = [&] {
            director->runWithScene(Scene::create());
            return true;
        };
        EXPECT_EQ(app.run(), 0);
        EXPECT_TRUE(view->ended);
        EXPECT_EQ(view->polls, 4);
        EXPECT_EQ(director->getTotalFrames(), 4u);
        EXPECT_NE(director->getRunningScene(), nullptr);
    }
    director->reset();
    {
        auto* view = new ClosingView();
        director->setOpenGLView(view);
        view->release();
        LoopApp app;
        app.onLaunch = [&] {
            Scene* s = Scene::create();
            s->scheduleOnce([](float) { Director::getInstance()->end(); }, 0.f, "quit");
            director->runWithScene(s);
            return true;
        };
        EXPECT_EQ(app.run(), 0);
        EXPECT_TRUE(view->ended);
        EXPECT_LT(view->polls, 10);
    }
    director->reset();
    {
        LoopApp app;
        app.onLaunch = [] { return false; };
        EXPECT_NE(app.run(), 0) << "a failed launch does not enter the loop";
    }
    director->setOpenGLView(nullptr);
}
