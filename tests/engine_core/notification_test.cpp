// Notification centre and the application's background/foreground path.
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "core/NotificationCenter.h"
#include "platform/Application.h"

using namespace eng;

TEST(NotificationTest, ObserversGetTheirNotificationAndCanBeRemovedWhilePosting) {
    NotificationCenter* nc = NotificationCenter::getInstance();
    int a = 0, b = 0, c = 0;
    int ka, kb, kc;
    nc->addObserver(&ka, "ping", [&](Ref*) {
        ++a;
        nc->removeObserver(&kb, "ping");  // later observer, removed mid-post
    });
    nc->addObserver(&kb, "ping", [&](Ref*) { ++b; });
    nc->addObserver(&kc, "other", [&](Ref*) { ++c; });
    nc->addObserver(&ka, "ping", [&](Ref*) { a += 100; });  // same pair again: ignored
    nc->postNotification("ping");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 0);
    EXPECT_FALSE(nc->hasObserver(&kb, "ping"));
    nc->removeAllObservers(&ka);
    nc->postNotification("ping");
    EXPECT_EQ(a, 1);
    nc->postNotification("other");
    EXPECT_EQ(c, 1);
    nc->removeAllObservers(&kc);
}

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
