// Scheduler: one-shot callbacks and their rescheduling, repeating timers,
// per-frame updates, pausing with the node and with the frame loop.
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/core/Scheduler.h"

using namespace eng;
using coretest::CoreTest;

namespace {

// Checks on which frame scheduled callbacks fire, by stepping the engine one frame at a time and
// comparing recorded frame numbers with expected lists. Tests put a node on the stage, hand it a
// callback from recorder(), and advance with run(), which numbers each frame before stepping it.
// Delays turn into frames at 60 per second, so 0.3 s is frame 18. The update-order test drives the
// scheduler directly instead, and the last one counts calls.
class SchedulerTest : public CoreTest {
protected:
    // Frame numbers (1-based, counted from the call) on which fn fired.
    std::vector<int> m_fired;
    // Carries on across run() calls and is not reset with m_fired, so later expectations are
    // totals since the test began.
    int m_frame = 0;
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Counted before the step, so a callback firing inside it records its own frame,
            // starting at 1.
            ++m_frame;
            step(1);
        }
    }
    std::function<void(float)> recorder() {
        return [this](float) { m_fired.push_back(m_frame); };
    }
};

}  // namespace

TEST_F(SchedulerTest, OnceFiresOnceAfterItsDelay) {
    Scene* scene = stage();
    Node* n = Node::create();
    scene->addChild(n);
    n->scheduleOnce(recorder(), 0.3f, "voice");
    EXPECT_TRUE(n->isScheduled("voice"));
    run(40);
    EXPECT_EQ(m_fired, std::vector<int>{18});
    EXPECT_FALSE(n->isScheduled("voice"));
}

TEST_F(SchedulerTest, ReschedulingAPendingOnceOnlyUpdatesIt) {
    Scene* scene = stage();
    Node* n = Node::create();
    scene->addChild(n);
    int firstCalls = 0;
    n->scheduleOnce([&](float) { ++firstCalls; }, 0.5f, "voice");
    run(10);
    // Same key while pending: the time already waited counts, the new
    // callback replaces the old one, and it still fires only once.
    n->scheduleOnce(recorder(), 0.5f, "voice");
    // The 10 frames already waited count towards the 30 that 0.5 s takes; a restarted wait would
    // fire at 40.
    run(40);
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(m_fired, std::vector<int>{30});

    // Once it has fired, the same key schedules afresh.
    m_fired.clear();
    n->scheduleOnce(recorder(), 0.1f, "voice");
    run(10);
    // 50 frames have run by now, and 0.1 s adds 6.
    EXPECT_EQ(m_fired, std::vector<int>{56});
}

TEST_F(SchedulerTest, OnceCanRescheduleItselfFromItsCallback) {
    Scene* scene = stage();
    Node* n = Node::create();
    scene->addChild(n);
    std::function<void(float)> again = [&](float) {
        m_fired.push_back(m_frame);
        // The push comes first, so the third firing sees a size of 3 and stops the chain;
        // otherwise a fourth would land on frame 12, within the 20 run.
        if (m_fired.size() < 3) n->scheduleOnce(again, 0.05f, "loop");
    };
    n->scheduleOnce(again, 0.05f, "loop");
    run(20);
    EXPECT_EQ(m_fired, (std::vector<int>{3, 6, 9}));
}

TEST_F(SchedulerTest, IntervalTimerAndUnscheduleFromInsideItsCallback) {
    Scene* scene = stage();
    Node* n = Node::create();
    scene->addChild(n);
    n->schedule(
        [&](float) {
            m_fired.push_back(m_frame);
            if (m_fired.size() == 3) n->unschedule("tick");
        },
        0.1f, "tick");
    run(60);
    EXPECT_EQ(m_fired, (std::vector<int>{6, 12, 18}));
}

TEST_F(SchedulerTest, UpdatesRunByPriorityAndPauseWithTheirTarget) {
    Scheduler* s = Scheduler::getInstance();
    std::vector<std::string> order;
    // Only the addresses matter, as the keys that tell the three targets apart.
    int a = 0, b = 0, c = 0;
    s->scheduleUpdate([&](float) { order.push_back("late"); }, &a, 5, false);
    s->scheduleUpdate([&](float) { order.push_back("early"); }, &b, -5, false);
    s->scheduleUpdate([&](float) { order.push_back("middle"); }, &c, 0, false);
    s->update(1 / 60.f);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "middle", "late"}));
    order.clear();
    s->pauseTarget(&b);
    s->update(1 / 60.f);
    EXPECT_EQ(order, (std::vector<std::string>{"middle", "late"}));
    order.clear();
    s->resumeTarget(&b);
    s->unscheduleUpdate(&c);
    s->update(1 / 60.f);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "late"}));
    // The callbacks hold references to this test's locals, so none may stay scheduled after it
    // returns.
    s->unscheduleAllForTarget(&a);
    s->unscheduleAllForTarget(&b);
}

TEST_F(SchedulerTest, NodeSchedulesWaitOffStageAndStopAtCleanup) {
    Scene* scene = stage();
    Node* n = Node::create();
    // Keeps the node alive while no parent holds it, both before it is added and between removals;
    // the release at the end balances this.
    n->retain();
    n->schedule(recorder(), 0.f, "every");
    run(3);
    EXPECT_TRUE(m_fired.empty()) << "not on stage yet";
    scene->addChild(n);
    run(2);
    EXPECT_EQ(m_fired, (std::vector<int>{4, 5}));
    n->removeFromParentAndCleanup(false);
    run(2);
    EXPECT_EQ(m_fired.size(), 2u) << "off stage";
    scene->addChild(n);
    run(1);
    EXPECT_EQ(m_fired.size(), 3u) << "back on stage";
    n->removeFromParentAndCleanup(true);
    scene->addChild(n);
    run(2);
    EXPECT_EQ(m_fired.size(), 3u) << "cleanup drops the timer";
    n->release();
}

TEST_F(SchedulerTest, NothingRunsWhileTheFrameLoopIsStopped) {
    Scene* scene = stage();
    Node* n = Node::create();
    scene->addChild(n);
    n->scheduleOnce(recorder(), 0.1f, "t");
    run(3);
    Director::getInstance()->stopAnimation();
    run(30);
    EXPECT_TRUE(m_fired.empty());
    Director::getInstance()->startAnimation();
    run(3);
    // 3 frames waited, 30 stopped ones that m_frame counts but the timer does not, then the 3
    // still owed: 36.
    EXPECT_EQ(m_fired, std::vector<int>{36});
}

TEST_F(SchedulerTest, PerformInNextFrameRunsOnceAtTheNextUpdate) {
    int calls = 0;
    Scheduler::getInstance()->performInNextFrame([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    step(1);
    EXPECT_EQ(calls, 1);
    step(1);
    EXPECT_EQ(calls, 1);
}
