// Action timing on the virtual clock, composites and the instant actions.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "CoreTestSupport.h"
#include "engine/actions/Actions.h"

using namespace eng;
using coretest::CoreTest;

namespace {

// Runs actions on nodes against a clock that moves in fixed frame steps, so that durations can be
// checked to the frame. A test puts a node on a running scene, starts actions on it, advances time
// with step or stepFrames and then reads the node's state. The scene has to be running first,
// because actions of a node off stage do not advance. Callbacks write to local variables of the
// test, which outlive the steps that run them.
class ActionTest : public CoreTest {
protected:
    // stage() has already stepped one frame when the node is added, so the first step a test takes
    // afterwards is frame 1 for the node's actions.
    Node* onStage() {
        Scene* scene = stage();
        Node* n = Node::create();
        scene->addChild(n);
        return n;
    }
};

// Holds a factory and not an action, because each case runs once per frame length and needs a new
// action in a new context each time.
struct TimingCase {
    const char* name;
    std::function<FiniteTimeAction*()> make;
    std::function<bool(Node*)> atEnd;  // the end state
};

}  // namespace

// Every 0.3 s action, however it is built, is still running after frame 17
// and has reached its exact end state on frame 18.
TEST_F(ActionTest, ThreeTenthsOfASecondEndsOnFrame18) {
    // The composites reach 0.3 s in different ways: a sequence adds its parts, a spawn lasts as
    // long as its longest child, and a repeat multiplies, 3 x 0.1. Repeat gets a tolerance because
    // its position is the sum of three moves.
    const TimingCase cases[] = {
        {"MoveTo", [] { return MoveTo::create(0.3f, Vec2(30, 60)); },
         [](Node* n) { return n->getPosition() == Vec2(30, 60); }},
        {"MoveBy", [] { return MoveBy::create(0.3f, Vec2(-9, 3)); },
         [](Node* n) { return n->getPosition() == Vec2(-9, 3); }},
        {"ScaleTo", [] { return ScaleTo::create(0.3f, 2.5f); }, [](Node* n) { return n->getScaleX() == 2.5f; }},
        {"RotateBy", [] { return RotateBy::create(0.3f, 90.f); }, [](Node* n) { return n->getRotation() == 90.f; }},
        {"FadeOut", [] { return FadeOut::create(0.3f); }, [](Node* n) { return n->getOpacity() == 0; }},
        {"BezierBy", [] { return BezierBy::create(0.3f, BezierConfig{{0, 100}, {50, 100}, {50, 0}}); },
         [](Node* n) { return n->getPosition() == Vec2(50, 0); }},
        {"EaseOut(MoveTo)", [] { return EaseOut::create(MoveTo::create(0.3f, Vec2(5, 5)), 2.f); },
         [](Node* n) { return n->getPosition() == Vec2(5, 5); }},
        {"Sequence 0.1+0.2", [] { return Sequence::create(DelayTime::create(0.1f), MoveTo::create(0.2f, Vec2(1, 2))); },
         [](Node* n) { return n->getPosition() == Vec2(1, 2); }},
        {"Spawn", [] { return Spawn::create(DelayTime::create(0.1f), ScaleTo::create(0.3f, 3.f)); },
         [](Node* n) { return n->getScaleX() == 3.f; }},
        {"Repeat 3x0.1", [] { return Repeat::create(MoveBy::create(0.1f, Vec2(1, 0)), 3); },
         [](Node* n) { return std::fabs(n->getPositionX() - 3.f) < 1e-5f; }},
    };
    // The float nearest 1/60 and the one just below it (a host whose clock
    // rounds down): 18 of the latter sum to a hair under 0.3 s.
    const float dts[] = {1.f / 60.f, std::nextafter(1.f / 60.f, 0.f)};
    for (float dt : dts) {
        for (const auto& c : cases) {
            // Keeps the scene and actions of the previous case out of this one. The node has to be
            // made after it, since the old context's nodes are gone.
            freshContext();
            Node* n = onStage();
            n->runAction(c.make());
            // 17 frames of 1/60 s are about 0.283 s, so the action must still run. The 18th brings
            // the clock to 0.3 s, or a hair under it with the shorter step, and has to finish the
            // action either way.
            Director::getInstance()->stepFrames(17, dt);
            EXPECT_EQ(n->getNumberOfRunningActions(), 1u) << c.name << " ended early, dt " << dt;
            EXPECT_FALSE(c.atEnd(n)) << c.name << " reached its end state early, dt " << dt;
            Director::getInstance()->stepFrames(1, dt);
            EXPECT_EQ(n->getNumberOfRunningActions(), 0u) << c.name << " did not end on frame 18, dt " << dt;
            EXPECT_TRUE(c.atEnd(n)) << c.name << " end state, dt " << dt;
        }
    }
}

TEST_F(ActionTest, SequenceEndsWithItsCallbackOnTheSameFrame) {
    Node* n = onStage();
    int calledOnFrame = -1;
    int frame = 0;
    n->runAction(Sequence::create(MoveTo::create(0.3f, Vec2(1, 1)), CallFunc::create([&] { calledOnFrame = frame; })));
    // The callback captures the outer frame by reference, so this loop must count with that
    // variable and not declare its own.
    for (frame = 1; frame <= 20; ++frame) step(1);
    EXPECT_EQ(calledOnFrame, 18);
}

// The delay of 0.05 s is 3 frames. The first frame runs a, Show and b and also counts towards the
// delay, so c comes on frame 3 and not on frame 4.
TEST_F(ActionTest, LeadingInstantActionsRunTogetherInTheFirstFrame) {
    Node* n = onStage();
    std::vector<std::string> calls;
    n->setVisible(false);
    n->runAction(Sequence::create(CallFunc::create([&] { calls.push_back("a"); }), Show::create(),
                                  CallFunc::create([&] { calls.push_back("b"); }), DelayTime::create(0.05f),
                                  CallFunc::create([&] { calls.push_back("c"); })));
    step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(n->isVisible());
    // Instants take no time: the delay counts from the first frame on.
    step(1);
    EXPECT_EQ(calls.size(), 2u);
    step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
}

// Covers three callback forms: no argument, the node, and the node with a pointer that is handed
// back unchanged. The explicit std::function settles which overload takes the one-argument lambda.
TEST_F(ActionTest, CallFuncFormsPassTheNodeAndTheDataWord) {
    Node* n = onStage();
    int plain = 0;
    Node* seen = nullptr;
    Node* seen2 = nullptr;
    void* data = nullptr;
    int word = 42;
    n->runAction(Spawn::create(CallFunc::create([&] { ++plain; }),
                               CallFunc::create(std::function<void(Node*)>([&](Node* who) { seen = who; })),
                               CallFunc::create(
                                   [&](Node* who, void* d) {
                                       seen2 = who;
                                       data = d;
                                   },
                                   &word)));
    step(1);
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(seen, n);
    EXPECT_EQ(seen2, n);
    EXPECT_EQ(data, &word);
    step(3);
    EXPECT_EQ(plain, 1);  // instants run once
}

// 0.05 s is 3 frames: after two the node still has its parent, and the third runs Hide and
// RemoveSelf together.
TEST_F(ActionTest, RemoveSelfAndHideActOnTheirNode) {
    Scene* scene = stage();
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(Sequence::create(DelayTime::create(0.05f), Hide::create(), RemoveSelf::create()));
    // Keeps the node alive for the checks made after RemoveSelf has taken it out of the scene;
    // released at the end.
    n->retain();
    step(2);
    EXPECT_EQ(n->getParent(), scene);
    step(1);
    EXPECT_EQ(n->getParent(), nullptr);
    EXPECT_FALSE(n->isVisible());
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    n->release();
}

// From 350 to 10 degrees the short way is +20 through 360, not -340. The turn takes 6 frames, so 3
// frames give 360.
TEST_F(ActionTest, RotateToTurnsTheShortWayAndFadesRound) {
    Node* n = onStage();
    n->setRotation(350.f);
    n->runAction(RotateTo::create(0.1f, 10.f));
    step(3);
    EXPECT_NEAR(n->getRotation(), 360.f, 1e-3f);  // halfway of a 20 degree turn
    step(3);
    // The turn may end at 370 without being wrapped, so the angle is compared modulo 360.
    EXPECT_NEAR(std::fmod(n->getRotation(), 360.f), 10.f, 1e-3f);

    n->setOpacity(0);
    n->runAction(FadeTo::create(0.1f, 200));
    step(3);
    EXPECT_EQ(n->getOpacity(), 100);
    step(3);
    EXPECT_EQ(n->getOpacity(), 200);
}

// 60 frames are 1 s, or ten rounds of 0.1 s. The tenth call falls on the last frame, so time lost
// between rounds would leave only 9.
TEST_F(ActionTest, RepeatForeverKeepsGoingAndStopsWithTheNode) {
    Node* n = onStage();
    int calls = 0;
    n->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; }))));
    step(60);
    EXPECT_EQ(calls, 10);
    n->stopAllActions();
    step(60);
    EXPECT_EQ(calls, 10);
}

// The move covers 60 units in 6 frames, 10 per frame. Frames spent off stage or with the loop
// stopped must not count, so the node stands at 30 after its first 3 staged frames and at 60 after
// 3 more.
TEST_F(ActionTest, ActionsWaitWhileTheNodeIsOffStageOrTheLoopIsStopped) {
    Scene* scene = stage();
    Node* n = Node::create();
    n->retain();  // outlives the frames it spends off stage
    n->runAction(MoveBy::create(0.1f, Vec2(60, 0)));
    step(3);
    EXPECT_EQ(n->getPositionX(), 0.f) << "a node that is not on stage does not move";
    scene->addChild(n);
    step(3);
    EXPECT_NEAR(n->getPositionX(), 30.f, 1e-3f);

    Director::getInstance()->stopAnimation();
    const unsigned long frames = Director::getInstance()->getTotalFrames();
    step(10);
    EXPECT_NEAR(n->getPositionX(), 30.f, 1e-3f);
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), frames);
    Director::getInstance()->startAnimation();
    step(3);
    EXPECT_NEAR(n->getPositionX(), 60.f, 1e-3f);
    n->release();
}

// The tagged action is stopped before any frame runs, so x stays 0, while the scale action beside
// it carries on.
TEST_F(ActionTest, StopByTagAndActionLookup) {
    Node* n = onStage();
    Action* a = MoveBy::create(1.f, Vec2(100, 0));
    a->setTag(5);
    n->runAction(a);
    n->runAction(ScaleTo::create(1.f, 2.f));
    EXPECT_EQ(n->getActionByTag(5), a);
    n->stopActionByTag(5);
    EXPECT_EQ(n->getActionByTag(5), nullptr);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    step(6);
    EXPECT_EQ(n->getPositionX(), 0.f);
    EXPECT_GT(n->getScaleX(), 1.f);
}

// The node leaves the scene from inside its own running sequence. The test holds no reference to
// it, so the checks afterwards look only at the scene and the flag.
TEST_F(ActionTest, CallbackThatRemovesItsNodeIsSafe) {
    Scene* scene = stage();
    Node* n = Node::create();
    scene->addChild(n);
    bool after = false;
    n->runAction(Sequence::create(CallFunc::create([n] { n->removeFromParent(); }), DelayTime::create(0.1f),
                                  CallFunc::create([&] { after = true; })));
    step(10);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_FALSE(after) << "a cleaned-up node's actions stop";
}
