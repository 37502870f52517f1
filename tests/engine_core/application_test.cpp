// The application base: life-cycle callbacks with their notifications (the
// loop that drives it is the host contract's, tested with real GL).
#include <gtest/gtest.h>

#include "ContextFixture.h"
#include "CoreTestSupport.h"
#include "FakeView.h"
#include "engine/core/NotificationCenter.h"
#include "engine/platform/Application.h"

using namespace eng;

namespace {
// Takes an application object through launch, background and foreground by hand, and writes its
// callbacks and the posted notifications into one journal, so that their order can be compared as
// a whole. The journal belongs to the test and must outlive the app, which only points to it.
// Observers have to be added before the app changes state, or they would miss the posts.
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

class ApplicationTest : public testsupport::ContextTest {};

TEST_F(ApplicationTest, BackgroundAndForegroundPostThenCallTheApp) {
    std::vector<std::string> journal;
    // Only its address matters: it identifies both observers, so one call can remove them
    // together.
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
    // The app's block has ended, and with it the registration of the current instance.
    EXPECT_EQ(Application::getInstance(), nullptr);
    // The handlers capture the journal by reference, so they have to go before it does.
    nc->removeAllObservers(&key);
    EXPECT_EQ(journal, (std::vector<std::string>{"launched", "posted.background", "app.background",
                                                  "posted.foreground", "app.foreground"}));
}
