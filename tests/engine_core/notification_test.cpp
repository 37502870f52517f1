// Notification centre: delivery and removal of observers.
#include <gtest/gtest.h>

#include "ContextFixture.h"
#include "CoreTestSupport.h"
#include "engine/core/NotificationCenter.h"

using namespace eng;

// Posts notifications to observers registered under a key address and a name, and tells from
// counters which callbacks ran. One callback removes another observer in the middle of a post, and
// the removal must already hold within that same post.
class NotificationTest : public testsupport::ContextTest {};

TEST_F(NotificationTest, ObserversGetTheirNotificationAndCanBeRemovedWhilePosting) {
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
    // The callbacks capture locals by reference, so none may stay registered past the test.
    nc->removeAllObservers(&kc);
}

