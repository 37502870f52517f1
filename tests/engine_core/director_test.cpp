// Director: scene stack, when scene changes apply, the scene event line,
// transitions (enter/exit order, no input while one runs), the pool.
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "FakeView.h"
#include "engine/actions/Actions.h"
#include "engine/app/Transition.h"
#include "engine/core/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Layer.h"

using namespace eng;
using coretest::CoreTest;
using coretest::JournalNode;

namespace {

// Drives the Director frame by frame with step() and compares what it did with two logs:
// m_journal, which the JournalNode inside each scene fills with enter, exit and cleanup calls, and
// m_events, which gathers the "scene X" lines. A test asks for a scene change, steps, then
// compares; both logs keep growing until cleared, so a test clears them just before the part it
// wants to see alone. Frames last 1/60 s, which is how durations turn into step counts. Tests that
// need sizes or raw input set a FakeView on the Director and take it away again at the end.
class DirectorTest : public CoreTest {
protected:
    Director* director() { return Director::getInstance(); }

    // A scene whose content is a journalled layer named `name`.
    Scene* makeScene(const std::string& name) {
        Scene* s = Scene::create();
        // All scenes of a test write into the same list, so the order of calls between two scenes
        // can be checked, not just the order within one.
        s->addChild(JournalNode::create(name, &m_journal));
        return s;
    }
    std::vector<std::string> m_journal;
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(DirectorTest, SceneChangesApplyAtTheStartOfTheNextFrame) {
    Scene* a = makeScene("A");
    director()->runWithScene(a);
    // Nothing has run yet: the request only queues the scene, and the step below puts it on stage.
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    step(1);
    EXPECT_EQ(director()->getRunningScene(), a);
    EXPECT_EQ(m_events, Lines{"scene A"});

    Scene* b = makeScene("B");
    director()->replaceScene(b);
    EXPECT_EQ(director()->getRunningScene(), a);
    m_journal.clear();
    step(1);
    EXPECT_EQ(director()->getRunningScene(), b);
    // Without a transition the old scene is exited and cleaned up completely before the new one
    // enters, so the two are never on stage together.
    EXPECT_EQ(m_journal, (Lines{"A.exit", "A.cleanup", "B.enter", "B.enterDone"}));
    EXPECT_EQ(m_events, (Lines{"scene A", "scene B"}));
    // Replacing swaps the top of the stack, so the depth stays 1 where a push would have made it
    // 2.
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
}

TEST_F(DirectorTest, PushPopAndPopToRoot) {
    Scene* root = makeScene("Root");
    director()->runWithScene(root);
    step(1);
    director()->pushScene(makeScene("P1"));
    step(1);
    // Drops the calls made for Root and P1, so the next comparison sees only the push of P2.
    m_journal.clear();
    director()->pushScene(makeScene("P2"));
    step(1);
    EXPECT_EQ(director()->getSceneStackSize(), 3u);
    EXPECT_EQ(m_journal, (Lines{"P1.exit", "P2.enter", "P2.enterDone"})) << "a pushed-over scene is not cleaned up";

    m_journal.clear();
    director()->popScene();
    step(1);
    // The popped scene is cleaned up because it won't come back, while P1, which was only exited,
    // enters a second time.
    EXPECT_EQ(m_journal, (Lines{"P2.exit", "P2.cleanup", "P1.enter", "P1.enterDone"}));

    director()->pushScene(makeScene("P3"));
    step(1);
    m_journal.clear();
    director()->popToRootScene();
    step(1);
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
    EXPECT_EQ(director()->getRunningScene(), root);
    // The stack was Root, P1, P3. P1 was already off stage, so it gets a cleanup but no second
    // exit; P3 was running and gets both. Root enters only after both are gone.
    EXPECT_EQ(m_journal, (Lines{"P1.cleanup", "P3.exit", "P3.cleanup", "Root.enter", "Root.enterDone"}));
    // A line is written whenever a scene becomes the running one, whether by push or pop, so P1
    // and Root each appear twice.
    EXPECT_EQ(m_events, (Lines{"scene Root", "scene P1", "scene P2", "scene P1", "scene P3", "scene Root"}));

    // Popping the last scene ends the main loop.
    EXPECT_FALSE(director()->isEnded());
    director()->popScene();
    // Unlike a scene change, ending takes effect at once, without a step.
    EXPECT_TRUE(director()->isEnded());
}

TEST_F(DirectorTest, SceneEventNameFallsBackToTheSceneAndItsType) {
    struct Case { std::string childName, sceneName, expected; };
    // The rows go down the order of choice: the child's name wins over the scene's, the scene's is
    // used when the child has none, and the type name is left when both are empty.
    const Case cases[] = {{"HomeLayer", "ignored", "HomeLayer"}, {"", "Named", "Named"}, {"", "", "Scene"}};
    for (const auto& c : cases) {
        Scene* s = Scene::create();
        Node* child = Node::create();
        child->setName(c.childName);
        s->addChild(child);
        s->setName(c.sceneName);
        m_events.clear();
        director()->replaceScene(s);
        step(1);
        EXPECT_EQ(m_events, Lines{"scene " + c.expected});
    }
}

TEST_F(DirectorTest, FadeTransitionEntersTheNewSceneFirstAndReportsItWhenDone) {
    director()->runWithScene(makeScene("Old"));
    step(1);
    m_journal.clear();
    m_events.clear();
    Scene* next = makeScene("New");
    auto* fade = TransitionFade::create(1.f, next);
    ASSERT_NE(fade, nullptr);
    // The transition is itself a scene on the stack: it runs in place of the old scene and later
    // gives way to the one it carries.
    director()->replaceScene(fade);
    EXPECT_TRUE(director()->isInTransition()) << "input stops as soon as the transition is asked for";
    step(1);
    EXPECT_TRUE(director()->isInTransition());
    // New is on stage but has no enterDone yet, and Old has not exited: both are needed while the
    // fade runs.
    EXPECT_EQ(m_journal, (Lines{"New.enter"}));
    EXPECT_TRUE(m_events.empty()) << "a transition is not reported as a scene";
    // With the step above this makes 60 frames, the full 1 s of the fade, and the transition is
    // still the running scene.
    step(59);
    EXPECT_NE(director()->getRunningScene(), next);
    step(1);  // the fade ends on frame 60 and hands over on the next one
    EXPECT_EQ(director()->getRunningScene(), next);
    EXPECT_FALSE(director()->isInTransition());
    // At the hand-over Old leaves the stage before New is told that its entry is done, and Old's
    // cleanup comes last. This differs from a plain replace, where the old scene is cleaned up
    // before the new one enters.
    EXPECT_EQ(m_journal, (Lines{"New.enter", "Old.exit", "New.enterDone", "Old.cleanup"}));
    EXPECT_EQ(m_events, Lines{"scene New"});
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
    // The outgoing scene is gone once the pool drains.
    step(1);
}

TEST_F(DirectorTest, SlideInMovesTheNewSceneInFromTheRight) {
    auto* view = coretest::FakeView::create(640, 960, 640, 960);
    director()->setOpenGLView(view);
    director()->runWithScene(makeScene("Old"));
    step(1);
    Scene* next = makeScene("New");
    // 0.3 s is 18 frames, covered by the steps of 1, 8 and 9 below; one more step hands over to
    // the new scene.
    director()->replaceScene(TransitionSlideInR::create(0.3f, next));
    step(1);
    EXPECT_LT(next->getPositionX(), 640.f);
    EXPECT_GT(next->getPositionX(), 500.f);
    step(8);
    EXPECT_GT(next->getPositionX(), 0.f);
    step(9);
    // Compared exactly on purpose: the slide has to end at 0 itself, since a small remainder would
    // leave the scene shifted.
    EXPECT_EQ(next->getPositionX(), 0.f);
    step(1);
    EXPECT_EQ(director()->getRunningScene(), next);
    director()->setOpenGLView(nullptr);
}

TEST_F(DirectorTest, NoTouchOrKeyReachesListenersDuringATransition) {
    auto* view = coretest::FakeView::create(640, 960, 640, 960);
    director()->setOpenGLView(view);
    director()->runWithScene(makeScene("Old"));
    step(1);
    Scene* next = makeScene("New");
    int touches = 0, keys = 0;
    auto* tl = EventListenerTouchOneByOne::create();
    tl->onTouchBegan = [&](Touch*, Event*) {
        ++touches;
        return true;
    };
    auto* kl = EventListenerKeyboard::create();
    kl->onKeyReleased = [&](KeyCode, Event*) { ++keys; };
    // On the incoming scene, so it is on stage during the whole transition.
    next->getChildren().front()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        tl, next->getChildren().front());
    // A fixed priority ties this listener to no node, so its silence during the fade can't be
    // explained by a node being off stage.
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(kl, 1);

    director()->replaceScene(TransitionFade::create(0.5f, next));
    // 0.5 s is 30 frames and the hand-over comes on the 31st. Input is sent before each step, so
    // even the last round still falls inside the transition.
    for (int i = 0; i < 31; ++i) {
        view->handleTouchBegin(0, 100, 100);
        view->handleTouchEnd(0, 100, 100);
        view->handleKey(KeyCode::BACK, true);
        view->handleKey(KeyCode::BACK, false);
        // Straight into the dispatcher too: it is switched off meanwhile.
        director()->getEventDispatcher()->dispatchKey(KeyCode::BACK, false);
        step(1);
    }
    EXPECT_EQ(touches, 0);
    EXPECT_EQ(keys, 0);
    step(1);
    ASSERT_EQ(director()->getRunningScene(), next);
    // The same input as in the loop, now after the hand-over, proves that the listeners work and
    // were only kept from hearing it.
    view->handleTouchBegin(0, 100, 100);
    view->handleTouchEnd(0, 100, 100);
    view->handleKey(KeyCode::BACK, false);
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(keys, 1);
    director()->setOpenGLView(nullptr);
}

// A finger that is down when the scene changes must not leave its listener
// waiting for an end that never comes (a button would stay pressed).
TEST_F(DirectorTest, ATouchHeldWhenTheSceneChangesIsCancelled) {
    struct Case {
        const char* label;
        bool transition;  // fade, else a plain push
    };
    for (const Case& c : {Case{"fade", true}, Case{"push", false}}) {
        SCOPED_TRACE(c.label);
        freshContext();
        auto* view = coretest::FakeView::create(640, 960, 640, 960);
        director()->setOpenGLView(view);
        Scene* old = makeScene("Old");
        director()->runWithScene(old);
        step(1);
        // The listener's callbacks hold this list by reference and it lives for one pass of the
        // loop, so each pass needs its own listener.
        Lines calls;
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [&](Touch*, Event*) {
            calls.push_back("began");
            return true;
        };
        l->onTouchMoved = [&](Touch*, Event*) { calls.push_back("moved"); };
        l->onTouchEnded = [&](Touch*, Event*) { calls.push_back("ended"); };
        l->onTouchCancelled = [&](Touch*, Event*) { calls.push_back("cancelled"); };
        Node* button = old->getChildren().front();
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, button);
        view->handleTouchBegin(0, 100, 100);
        // Stops here on failure, because the rest makes sense only if the listener holds the
        // touch.
        ASSERT_EQ(calls, Lines{"began"});

        Scene* next = makeScene("New");
        if (c.transition) {
            director()->replaceScene(TransitionFade::create(0.2f, next));
            EXPECT_EQ(calls, (Lines{"began", "cancelled"})) << "cancelled as soon as the transition is asked for";
            // The finger still moves while the fade is on; the final comparison shows that this
            // adds no "moved" after the cancel.
            view->handleTouchMove(0, 120, 120);
        } else {
            director()->pushScene(next);
        }
        // Enough for both cases: the 0.2 s fade takes 12 frames plus one for the hand-over, the
        // push a single frame.
        step(20);
        ASSERT_EQ(director()->getRunningScene(), next);
        view->handleTouchMove(0, 130, 130);
        view->handleTouchEnd(0, 130, 130);
        // A claimed touch finishes exactly once: after the cancel neither the late move nor the
        // real lift of the finger reaches the listener.
        EXPECT_EQ(calls, (Lines{"began", "cancelled"}));
        // Only the push keeps the old scene on the stack, so only there can it come back with its
        // listener.
        if (!c.transition) {
            // Back on stage, the next touch is an ordinary one.
            director()->popScene();
            step(1);
            calls.clear();
            view->handleTouchBegin(0, 100, 100);
            view->handleTouchEnd(0, 100, 100);
            EXPECT_EQ(calls, (Lines{"began", "ended"}));
        }
        director()->setOpenGLView(nullptr);
    }
}

// A transition started from inside a touch callback: the touch being ended
// still ends for everyone who holds it; one being begun is cancelled for
// whoever claimed it, since its end will come while input is off.
TEST_F(DirectorTest, ATransitionStartedFromATouchCallback) {
    struct Case {
        const char* label;
        // Tells which of listener a's callbacks starts the transition: began if true, ended if
        // false.
        bool fromBegan;
        Lines expected;
    };
    const Case cases[] = {
        {"from ended", false, {"a.began", "b.began", "a.ended", "b.ended"}},
        {"from began", true, {"a.began", "b.began", "a.cancelled", "b.cancelled"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        freshContext();
        auto* view = coretest::FakeView::create(640, 960, 640, 960);
        director()->setOpenGLView(view);
        director()->runWithScene(makeScene("Old"));
        step(1);
        Lines calls;
        auto startTransition = [this] {
            director()->replaceScene(TransitionFade::create(0.2f, makeScene("New")));
        };
        for (const char* name : {"a", "b"}) {
            auto* l = EventListenerTouchOneByOne::create();
            const std::string n = name;
            const bool starter = n == "a";
            // The name and the starter flag are copied because they are gone by the time a touch
            // arrives; calls and startTransition outlive the dispatch and are used by reference.
            l->onTouchBegan = [&, n, starter, c](Touch*, Event*) {
                calls.push_back(n + ".began");
                // Starts the transition before returning the claim, so a's touch is not yet
                // claimed when input goes off. It must still be cancelled, and b, asked
                // afterwards, still gets its began and then its cancel.
                if (starter && c.fromBegan) startTransition();
                return true;
            };
            l->onTouchEnded = [&, n, starter, c](Touch*, Event*) {
                calls.push_back(n + ".ended");
                if (starter && !c.fromBegan) startTransition();
            };
            l->onTouchCancelled = [&, n](Touch*, Event*) { calls.push_back(n + ".cancelled"); };
            // The lower number is asked first, so a starts the transition while b's turn in the
            // same dispatch is still to come.
            director()->getEventDispatcher()->addEventListenerWithFixedPriority(l, n == "a" ? 1 : 2);
        }
        view->handleTouchBegin(0, 100, 100);
        // In the "from began" case input is already off here, so this end reaches nobody and the
        // cancel is the only finish.
        view->handleTouchEnd(0, 100, 100);
        step(20);
        EXPECT_EQ(calls, c.expected);
        director()->setOpenGLView(nullptr);
    }
}

// Ending the scenes (the first thing an ending context does) drops the
// commands queued for them, which hold textures and programs.
TEST_F(DirectorTest, EndingTheScenesDropsQueuedRenderCommands) {
    director()->getRenderer()->addCustom([] {});
    director()->getRenderer()->addClear(Color4F(1, 0, 0, 1));
    ASSERT_EQ(director()->getRenderer()->getQueuedCommandCount(), 2u);
    director()->endScenes();
    // No step comes between, so the queue is emptied by endScenes itself and not by a frame being
    // drawn.
    EXPECT_EQ(director()->getRenderer()->getQueuedCommandCount(), 0u);
}

TEST_F(DirectorTest, PoolIsDrainedOncePerFrame) {
    bool destroyed = false;
    // Reports its destruction through an outside flag, since the object can't be asked once it is
    // gone.
    struct Probe : Ref {
        bool* flag;
        explicit Probe(bool* f) : flag(f) {}
        ~Probe() override { *flag = true; }
    };
    (new Probe(&destroyed))->autorelease();
    EXPECT_FALSE(destroyed);
    step(1);
    EXPECT_TRUE(destroyed);
}

TEST_F(DirectorTest, SizesComeFromTheView) {
    EXPECT_EQ(director()->getWinSize(), Size::ZERO);
    auto* view = coretest::FakeView::create(1080, 1920, 640, 960);
    director()->setOpenGLView(view);
    EXPECT_EQ(director()->getWinSize(), Size(640, 960));
    // The larger of 1080/640 = 1.6875 and 1920/960 = 2 is the scale, so the frame shows 1080/2 =
    // 540 by 960 design units. The 100 units cropped from the width are split evenly, which puts
    // the visible origin at x = 50.
    EXPECT_EQ(director()->getVisibleSize(), Size(540, 960));
    EXPECT_EQ(director()->getVisibleOrigin(), Vec2(50, 0));
    Scene* s = Scene::create();
    // Scenes and colour layers take the full design size, not the 540 units that are visible.
    EXPECT_EQ(s->getContentSize(), Size(640, 960));
    LayerColor* lc = LayerColor::create(Color4B(1, 2, 3, 4));
    EXPECT_EQ(lc->getContentSize(), Size(640, 960));
    // The opacity comes from the fourth part of the colour.
    EXPECT_EQ(lc->getOpacity(), 4);
    director()->setOpenGLView(nullptr);
}

// What the next frame would change, by what the scene holds: a still scene
// nothing, a running action, a timer due, an unknown per-frame update, a
// scene change or an explicit request everything; a timer still waiting
// nothing until it falls due; paused targets nothing.
TEST_F(DirectorTest, FrameNeedFollowsWhatCouldMove) {
    Scene* scene = makeScene("A");
    director()->runWithScene(scene);
    EXPECT_EQ(director()->getFrameNeed(), FrameNeed::kFull) << "a scene change is pending";
    step(1);
    EXPECT_EQ(director()->getFrameNeed(), FrameNeed::kNone) << "a still scene";

    Node* mover = Node::create();
    scene->addChild(mover);
    mover->runAction(MoveBy::create(0.05f, Vec2(10, 0)));
    EXPECT_EQ(director()->getFrameNeed(), FrameNeed::kFull) << "an action runs";
    // The action needs 3 frames for its 0.05 s; the others leave room for it to finish and be
    // removed.
    step(6);
    EXPECT_EQ(director()->getFrameNeed(), FrameNeed::kNone) << "the action is done";

    mover->scheduleOnce([](float) {}, 0.05f, "later");
    EXPECT_EQ(director()->getFrameNeed(), FrameNeed::kNone) << "a timer waiting needs no frame before it is due";
    EXPECT_NEAR(director()->secondsToNextTimer(), 0.05, 1e-6);
    step(2);
    EXPECT_NEAR(director()->secondsToNextTimer(), 0.05 - 2.0 / 60, 1e-6);
    director()->getScheduler()->pauseTarget(mover);
    // A negative result means that no timer is waiting, so zero can mean one that is due now.
    EXPECT_LT(director()->secondsToNextTimer(), 0) << "paused with its target";
    director()->getScheduler()->resumeTarget(mover);
    // Moves timer time on without running a frame. About 0.017 s were left, so the timer is now
    // due, but its callback waits for the step below.
    director()->getScheduler()->advanceTimers(0.05);
    EXPECT_EQ(director()->getFrameNeed(), FrameNeed::kFull) << "time passed without frames made it due";
    step(1);
    EXPECT_EQ(director()->getFrameNeed(), FrameNeed::kNone) << "the timer fired";
    EXPECT_LT(director()->secondsToNextTimer(), 0);
    mover->schedule([](float) {}, 0.f, "every frame");
    EXPECT_EQ(director()->getFrameNeed(), FrameNeed::kFull) << "a timer firing every frame";
    // Has to go before the next checks, as a timer with interval 0 would keep the need at full.
    mover->unschedule("every frame");

    mover->scheduleUpdate();
    EXPECT_EQ(director()->getFrameNeed(), FrameNeed::kFull) << "per-frame work of unknown effect";
    mover->unscheduleUpdate();
    EXPECT_EQ(director()->getFrameNeed(), FrameNeed::kNone);

    director()->getScheduler()->performInNextFrame([] {});
    EXPECT_EQ(director()->getFrameNeed(), FrameNeed::kFull) << "a call waits for the next frame";
    // Runs the queued call, so that the next check sees the explicit request alone.
    step(1);
    director()->requestFrame();
    EXPECT_EQ(director()->getFrameNeed(), FrameNeed::kFull) << "asked for";
    step(1);
    EXPECT_EQ(director()->getFrameNeed(), FrameNeed::kNone) << "a request lasts one frame";
    director()->stopAnimation();
    director()->requestFrame();
    // Stopping outranks even an explicit request.
    EXPECT_EQ(director()->getFrameNeed(), FrameNeed::kNone) << "stopped, nothing is drawn";
    director()->startAnimation();
}
