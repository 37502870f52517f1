// Touch and key dispatch: order, claiming and swallowing, listeners of
// nodes that are off stage or cleaned up, changes from inside callbacks.
#include <gtest/gtest.h>

#include <functional>

#include "CoreTestSupport.h"
#include "FakeView.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"

using namespace eng;
using coretest::CoreTest;

namespace {

class DispatchTest : public CoreTest {
protected:
    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    // A listener that journals every call under its label.
    EventListenerTouchOneByOne* listener(const std::string& label, bool claim, bool swallow) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [this, label, claim](Touch*, Event*) {
            m_calls.push_back(label + ".began");
            return claim;
        };
        l->onTouchMoved = [this, label](Touch*, Event*) { m_calls.push_back(label + ".moved"); };
        l->onTouchEnded = [this, label](Touch*, Event*) { m_calls.push_back(label + ".ended"); };
        l->onTouchCancelled = [this, label](Touch*, Event*) { m_calls.push_back(label + ".cancelled"); };
        return l;
    }

    void touch(EventTouch::EventCode code, float x = 10, float y = 10, int id = 0) {
        m_touch.setTouchInfo(id, Vec2(x, y), code == EventTouch::EventCode::BEGAN);
        dispatcher()->dispatchTouch(code, &m_touch);
    }
    void tap() {
        touch(EventTouch::EventCode::BEGAN);
        touch(EventTouch::EventCode::MOVED);
        touch(EventTouch::EventCode::ENDED);
    }

    Touch m_touch;
    std::vector<std::string> m_calls;
};

using Calls = std::vector<std::string>;
constexpr auto BEGAN = EventTouch::EventCode::BEGAN;

}  // namespace

TEST_F(DispatchTest, SceneGraphFrontToBackThenFixedByPriority) {
    Scene* scene = stage();
    Node* back = Node::create();
    Node* front = Node::create();
    Node* frontChild = Node::create();
    Node* behindParent = Node::create();
    scene->addChild(front, 5);
    scene->addChild(back, 1);
    front->addChild(frontChild);
    front->addChild(behindParent, -1);  // drawn before front itself
    dispatcher()->addEventListenerWithFixedPriority(listener("fixed2", false, false), 2);
    dispatcher()->addEventListenerWithFixedPriority(listener("fixed-1", false, false), -1);
    dispatcher()->addEventListenerWithSceneGraphPriority(listener("back", false, false), back);
    dispatcher()->addEventListenerWithSceneGraphPriority(listener("behind", false, false), behindParent);
    dispatcher()->addEventListenerWithSceneGraphPriority(listener("front", false, false), front);
    dispatcher()->addEventListenerWithSceneGraphPriority(listener("frontChild", false, false), frontChild);
    touch(BEGAN);
    EXPECT_EQ(m_calls, (Calls{"frontChild.began", "front.began", "behind.began", "back.began", "fixed-1.began",
                              "fixed2.began"}));

    // Reordering the tree changes who is asked first.
    m_calls.clear();
    back->setLocalZOrder(10);
    touch(BEGAN);
    EXPECT_EQ(m_calls.front(), "back.began");
}

// The dispatch order is kept between touches; every kind of change to the
// tree or the listeners after a touch must still show on the next one.
TEST_F(DispatchTest, OrderKeptBetweenTouchesFollowsEveryLaterChange) {
    struct Case {
        const char* what;
        std::function<void(Scene*, Node* a, Node* b, EventDispatcher*)> change;
        const char* first;
    };
    const Case cases[] = {
        {"nothing changed", [](Scene*, Node*, Node*, EventDispatcher*) {}, "a.began"},
        {"z order", [](Scene*, Node*, Node* b, EventDispatcher*) { b->setLocalZOrder(10); }, "b.began"},
        {"moved under a node in front",
         [](Scene*, Node* a, Node* b, EventDispatcher*) {
             b->retain();
             b->removeFromParentAndCleanup(false);
             a->addChild(b);
             b->release();
         },
         "b.began"},
        {"a later sibling in front", [](Scene* s, Node*, Node* b, EventDispatcher*) {
             b->retain();
             b->removeFromParentAndCleanup(false);
             s->addChild(b);
             b->release();
         },
         "b.began"},
        {"a new listener in front", [this](Scene* s, Node*, Node*, EventDispatcher* d) {
             Node* c = Node::create();
             s->addChild(c, 20);
             d->addEventListenerWithSceneGraphPriority(listener("c", false, false), c);
         },
         "c.began"},
        {"the front listener removed", [](Scene*, Node* a, Node*, EventDispatcher* d) {
             d->removeEventListenersForTarget(a);
         },
         "b.began"},
    };
    Scene* scene = stage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dispatcher()->removeAllEventListeners();
        scene->removeAllChildren();
        Node* a = Node::create();
        Node* b = Node::create();
        scene->addChild(b);
        scene->addChild(a);  // a is in front
        dispatcher()->addEventListenerWithSceneGraphPriority(listener("a", false, false), a);
        dispatcher()->addEventListenerWithSceneGraphPriority(listener("b", false, false), b);
        touch(BEGAN);
        m_calls.clear();
        c.change(scene, a, b, dispatcher());
        touch(BEGAN);
        ASSERT_FALSE(m_calls.empty());
        EXPECT_EQ(m_calls.front(), c.first);
        m_calls.clear();
    }
}

TEST_F(DispatchTest, ClaimingAndSwallowing) {
    Scene* scene = stage();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    scene->addChild(c);
    scene->addChild(b);
    scene->addChild(a);  // a is in front
    dispatcher()->addEventListenerWithSceneGraphPriority(listener("a", true, false), a);   // claims, lets through
    dispatcher()->addEventListenerWithSceneGraphPriority(listener("b", false, true), b);   // declines
    dispatcher()->addEventListenerWithSceneGraphPriority(listener("c", true, true), c);    // claims, swallows
    dispatcher()->addEventListenerWithFixedPriority(listener("fixed", true, false), 1);
    tap();
    EXPECT_EQ(m_calls, (Calls{"a.began", "b.began", "c.began", "a.moved", "c.moved", "a.ended", "c.ended"}));
}

TEST_F(DispatchTest, ListenersOfNodesOffStageArePausedAndGoAwayAtCleanup) {
    Scene* scene = stage();
    Node* n = Node::create();
    n->retain();
    dispatcher()->addEventListenerWithSceneGraphPriority(listener("n", true, true), n);
    touch(BEGAN);
    EXPECT_TRUE(m_calls.empty()) << "never added to the stage";
    scene->addChild(n);
    touch(BEGAN);
    EXPECT_EQ(m_calls, Calls{"n.began"});
    n->removeFromParentAndCleanup(false);
    touch(BEGAN);
    EXPECT_EQ(m_calls.size(), 1u) << "removed without cleanup: paused";
    scene->addChild(n);
    touch(BEGAN);
    EXPECT_EQ(m_calls.size(), 2u) << "back on stage";
    n->pause();
    touch(BEGAN);
    EXPECT_EQ(m_calls.size(), 2u) << "paused node";
    n->resume();
    const size_t before = dispatcher()->getListenerCount();
    n->removeFromParent();  // with cleanup
    EXPECT_EQ(dispatcher()->getListenerCount(), before - 1);
    scene->addChild(n);
    touch(BEGAN);
    EXPECT_EQ(m_calls.size(), 2u);
    n->release();
}

TEST_F(DispatchTest, NodeDestroyedWithItsListener) {
    Scene* scene = stage();
    Node* n = Node::create();
    scene->addChild(n);
    dispatcher()->addEventListenerWithSceneGraphPriority(listener("n", true, true), n);
    EXPECT_EQ(dispatcher()->getListenerCount(), 1u);
    scene->removeChild(n, false);  // no cleanup, but the node dies at the end of the frame
    step(1);
    EXPECT_EQ(dispatcher()->getListenerCount(), 0u);
    touch(BEGAN);
    EXPECT_TRUE(m_calls.empty());
}

TEST_F(DispatchTest, RemovingListenersFromInsideCallbacksIsSafe) {
    Scene* scene = stage();
    Node* front = Node::create();
    Node* back = Node::create();
    scene->addChild(back);
    scene->addChild(front);
    auto* self = listener("front", true, false);
    auto* other = listener("back", true, false);
    dispatcher()->addEventListenerWithSceneGraphPriority(self, front);
    dispatcher()->addEventListenerWithSceneGraphPriority(other, back);
    // The front listener removes itself and the one behind it while it runs.
    self->onTouchEnded = [&](Touch*, Event*) {
        m_calls.push_back("front.ended");
        dispatcher()->removeEventListener(self);
        dispatcher()->removeEventListener(other);
        m_calls.push_back("front.after-remove");
    };
    tap();
    EXPECT_EQ(m_calls, (Calls{"front.began", "back.began", "front.moved", "back.moved", "front.ended",
                              "front.after-remove"}));
    EXPECT_EQ(dispatcher()->getListenerCount(), 0u);

    // A listener added from a callback joins after that dispatch.
    m_calls.clear();
    auto* adder = listener("adder", false, false);
    adder->onTouchBegan = [&](Touch*, Event*) {
        m_calls.push_back("adder.began");
        dispatcher()->addEventListenerWithFixedPriority(listener("late", false, false), 9);
        return false;
    };
    dispatcher()->addEventListenerWithFixedPriority(adder, 1);
    touch(BEGAN);
    EXPECT_EQ(m_calls, Calls{"adder.began"});
    m_calls.clear();
    adder->onTouchBegan = [&](Touch*, Event*) { return false; };
    touch(BEGAN);
    EXPECT_EQ(m_calls, Calls{"late.began"});
}

// A handler runs without being copied, yet may replace or clear itself, or
// call its own slot, while it runs; what it leaves in its slot is what the
// next touch meets. The closures carry a string, too big to be stored inside
// the function object, so a handler freed while it runs would be caught by
// the sanitizer run.
TEST_F(DispatchTest, HandlersReplacingOrClearingThemselvesWhileTheyRun) {
    Scene* scene = stage();
    Node* node = Node::create();
    scene->addChild(node);
    auto* l = listener("l", true, false);
    dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    const std::string tag = "a label long enough to live on the heap";
    int depth = 0;
    l->onTouchMoved = [&, tag](Touch* t, Event* e) {
        m_calls.push_back("first " + tag.substr(0, 1));
        // Reaching the slot from inside its own call runs this handler again.
        if (depth++ == 0) l->onTouchMoved(t, e);
        l->onTouchMoved = [&, tag](Touch*, Event*) { m_calls.push_back("second " + tag.substr(0, 1)); };
        m_calls.push_back("first still running " + tag.substr(0, 1));
    };
    l->onTouchEnded = [&, tag](Touch*, Event*) {
        m_calls.push_back("ended " + tag.substr(0, 1));
        l->onTouchEnded = nullptr;
    };
    touch(BEGAN);
    touch(EventTouch::EventCode::MOVED);
    touch(EventTouch::EventCode::MOVED);
    touch(EventTouch::EventCode::ENDED);
    EXPECT_EQ(m_calls, (Calls{"l.began", "first a", "first a", "first still running a", "first still running a",
                              "second a", "ended a"}));
    EXPECT_FALSE(l->onTouchEnded) << "a handler that cleared itself stays cleared";
    ASSERT_TRUE(l->onTouchMoved);

    // A handler that leaves its slot alone keeps it.
    m_calls.clear();
    touch(BEGAN);
    touch(EventTouch::EventCode::MOVED);
    touch(EventTouch::EventCode::MOVED);
    EXPECT_EQ(m_calls, (Calls{"l.began", "second a", "second a"}));
}

TEST_F(DispatchTest, KeyboardListenersGetPressedAndReleasedCodes) {
    Scene* scene = stage();
    Node* n = Node::create();
    scene->addChild(n);
    std::vector<std::pair<int, bool>> keys;
    auto* kl = EventListenerKeyboard::create();
    kl->onKeyPressed = [&](KeyCode k, Event*) { keys.emplace_back(static_cast<int>(k), true); };
    kl->onKeyReleased = [&](KeyCode k, Event*) { keys.emplace_back(static_cast<int>(k), false); };
    dispatcher()->addEventListenerWithSceneGraphPriority(kl, n);
    auto* fixed = EventListenerKeyboard::create();
    fixed->onKeyReleased = [&](KeyCode k, Event*) { keys.emplace_back(100 + static_cast<int>(k), false); };
    dispatcher()->addEventListenerWithFixedPriority(fixed, 1);
    dispatcher()->dispatchKey(KeyCode::BACK, true);
    dispatcher()->dispatchKey(KeyCode::BACK, false);
    const int back = static_cast<int>(KeyCode::BACK);
    EXPECT_EQ(keys, (std::vector<std::pair<int, bool>>{{back, true}, {back, false}, {100 + back, false}}));
    // Scripts may name keys by number: the numbers are part of the interface.
    EXPECT_EQ(back, 6);
    EXPECT_EQ(static_cast<int>(KeyCode::ESCAPE), 6);
}

TEST_F(DispatchTest, ViewConvertsFramePixelsToDesignUnits) {
    // 1080x1920 frame on a 640x960 design: no-border scales by 2 (height
    // 1920/960) and crops the sides.
    auto* view = coretest::FakeView::create(1080, 1920, 640, 960);
    Director::getInstance()->setOpenGLView(view);
    Scene* scene = stage();
    Node* n = Node::create();
    scene->addChild(n);
    std::vector<Vec2> seen;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        seen.push_back(t->getLocation());
        return true;
    };
    l->onTouchMoved = [&](Touch* t, Event*) {
        seen.push_back(t->getPreviousLocation());
        seen.push_back(t->getDelta());
        seen.push_back(t->getStartLocation());
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    view->handleTouchBegin(3, 540, 960);  // centre of the frame
    view->handleTouchMove(3, 560, 940);
    view->handleTouchEnd(3, 560, 940);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], Vec2(320, 480));
    EXPECT_EQ(seen[1], Vec2(320, 480));
    EXPECT_EQ(seen[2], Vec2(10, 10));
    EXPECT_EQ(seen[3], Vec2(320, 480));
    Director::getInstance()->setOpenGLView(nullptr);
}

// Controls are pressed one at a time: while a control holds a touch, a new
// touch is offered to no control (the first pressed wins) and goes on to the
// listeners that are not controls; once the held touch ends, controls take
// touches again.
TEST_F(DispatchTest, ControlsArePressedOneAtATime) {
    Scene* scene = stage();
    Node* left = Node::create();
    Node* right = Node::create();
    Node* area = Node::create();
    scene->addChild(area);
    scene->addChild(right);
    scene->addChild(left);  // in front
    // A control that claims the touches beginning in its half of the screen.
    auto control = [this](const std::string& label, float from, float to) {
        EventListenerTouchOneByOne* l = listener(label, true, true);
        l->setControl(true);
        l->onTouchBegan = [this, label, from, to](Touch* t, Event*) {
            m_calls.push_back(label + ".began");
            return t->getLocation().x >= from && t->getLocation().x < to;
        };
        return l;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(control("left", 0, 50), left);
    dispatcher()->addEventListenerWithSceneGraphPriority(control("right", 50, 100), right);
    dispatcher()->addEventListenerWithSceneGraphPriority(listener("area", true, false), area);  // not a control
    Touch one, two;
    auto send = [this](Touch& t, EventTouch::EventCode code, int id, float x) {
        t.setTouchInfo(id, Vec2(x, 10), code == BEGAN);
        dispatcher()->dispatchTouch(code, &t);
    };
    send(one, BEGAN, 1, 10);
    send(two, BEGAN, 2, 60);  // the right control, pressed while the left is held
    send(two, EventTouch::EventCode::ENDED, 2, 60);
    send(one, EventTouch::EventCode::ENDED, 1, 10);
    send(two, BEGAN, 2, 60);  // pressed again once nothing is held
    // Ended too: the dispatcher lets go of every touch it holds before the
    // touches on this stack go.
    send(two, EventTouch::EventCode::ENDED, 2, 60);
    EXPECT_EQ(m_calls, (Calls{"left.began", "area.began", "area.ended", "left.ended", "left.began", "right.began",
                              "right.ended"}));
}
