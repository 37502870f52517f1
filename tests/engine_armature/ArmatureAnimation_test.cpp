// Animation playback on the virtual clock: keyframe interpolation, display
// switches at their keyframe, loop versus once (last frame kept), speed,
// and going to a frame and pausing there.
#include "EngineFixture.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/Bone.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"

using namespace eng;

namespace {

const char* const kRig = "armature/rig.ExportJson";

// Each test starts with the rig on a running scene, so stepFrames drives the animation and every
// movement event is logged in m_events as "kind:name". Comparing the whole list checks the order
// and the number of events at once.
class ArmatureAnimationTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // kRig is a relative path, so the search path has to be in place before the armature file
        // is loaded.
        FileUtils::getInstance()->addSearchPath(SALON_TEST_DATA_DIR);
        ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo(kRig));
        Scene* scene = Scene::create();
        m_rig = Armature::create("TestRig");
        // AnimatedOpacityReachesThePicture reads a fixed screen pixel 8 right of and 3 above this
        // point, so moving the rig means moving that probe too.
        m_rig->setPosition(Vec2(200, 300));
        scene->addChild(m_rig);
        runScene(scene);
        m_anim = m_rig->getAnimation();
        // Set before any play call, so the start event is caught as well. Any type other than
        // START or COMPLETE is recorded as "loop".
        m_anim->setMovementEventCallFunc([this](Armature*, MovementEventType type, const std::string& name) {
            const char* kind = type == MovementEventType::START ? "start" :
                               type == MovementEventType::COMPLETE ? "complete" : "loop";
            m_events.push_back(std::string(kind) + ":" + name);
        });
    }
    void TearDown() override {
        ArmatureDataManager::getInstance()->removeAll();
        EngineFixture::TearDown();
    }
    // The offset is what the animation adds to the bone's rest pose: 15 here means an arm that
    // rests at 90 degrees stands at 105.
    float rotationOffset(const char* bone) { return m_rig->getBone(bone)->getAnimationOffset().rotation; }

    // The fixture takes no reference of its own; a test that removes the rig from the scene must
    // retain it first.
    Armature* m_rig = nullptr;
    ArmatureAnimation* m_anim = nullptr;
    std::vector<std::string> m_events;
};

}  // namespace

TEST_F(ArmatureAnimationTest, PlaysOnceAndKeepsTheLastFrame) {
    m_anim->play("wave");  // 60 fps, 20 frames, no loop
    EXPECT_TRUE(m_anim->isPlaying());
    EXPECT_EQ(m_anim->getCurrentMovementID(), "wave");
    EXPECT_FLOAT_EQ(m_anim->getCurrentFrame(), 0.f);

    // One engine frame at 1/60 s is one animation frame.
    stepFrames(5);
    EXPECT_NEAR(m_anim->getCurrentFrame(), 5.f, 1e-3);
    EXPECT_NEAR(rotationOffset("arm"), 15.f, 1e-2);
    // The offsets reach the bone chain: the arm turns 90 + 15 degrees,
    // and the body's keyframes move the arm's origin.
    const Vec2 body = m_rig->getBone("body")->getAnimationOffset().position;
    EXPECT_NEAR(body.x, 10.f, 1e-2);
    EXPECT_NEAR(body.y, -5.f, 1e-2);
    // The hand sits 20 along the arm, whose origin is 100 along the body. The arm's turn comes
    // first, then the body's scale, then its offset: x = 10 + 1.25 * (100 - 5.18) = 128.5 and y =
    // -5 - 0.875 * 19.32 = -21.9. The sine is negative because positive rotation runs clockwise
    // with y up.
    const Vec2 hand = m_rig->getBone("hand")->getArmatureTransform().apply(Vec2::ZERO);
    const float bodyScaleX = 1.25f, bodyScaleY = 0.875f;
    const float a = 105.f * static_cast<float>(M_PI) / 180.f;
    EXPECT_NEAR(hand.x, 10.f + bodyScaleX * (100.f + 20.f * std::cos(a)), 1e-2);
    EXPECT_NEAR(hand.y, -5.f + bodyScaleY * (-20.f * std::sin(a)), 1e-2);

    // The display switches at its keyframe (10).
    stepFrames(4);
    EXPECT_EQ(m_rig->getBone("arm")->getDisplayIndex(), 0);
    stepFrames(2);
    EXPECT_EQ(m_rig->getBone("arm")->getDisplayIndex(), 1);

    // 11 + 15 would be frame 26, but a movement played once stops at 20.
    stepFrames(15);  // past the end
    EXPECT_FALSE(m_anim->isPlaying());
    EXPECT_TRUE(m_anim->isComplete());
    EXPECT_FLOAT_EQ(m_anim->getCurrentFrame(), 20.f);
    EXPECT_NEAR(m_rig->getBone("body")->getAnimationOffset().position.x, 40.f, 1e-4);
    EXPECT_NEAR(m_rig->getBone("arm")->getAnimationOffset().opacity, 0.f, 1e-4);
    stepFrames(10);
    EXPECT_NEAR(m_rig->getBone("body")->getAnimationOffset().scale.x, 2.f, 1e-4) << "the last frame stays";
    // The ten extra frames after the end must not report completion again.
    EXPECT_EQ(m_events, (std::vector<std::string>{"start:wave", "complete:wave"}));
}

TEST_F(ArmatureAnimationTest, LoopsWithItsOwnFrameRate) {
    m_anim->play("spin");  // 30 fps, 30 frames, loops; hand turns 0 -> 360
    stepFrames(30);        // half a second: frame 15
    EXPECT_NEAR(m_anim->getCurrentFrame(), 15.f, 1e-3);
    EXPECT_NEAR(rotationOffset("hand"), 180.f, 1e-2);
    stepFrames(40);        // 70 engine frames: 35 animation frames, wrapped to 5
    EXPECT_NEAR(m_anim->getCurrentFrame(), 5.f, 1e-3);
    EXPECT_NEAR(rotationOffset("hand"), 60.f, 1e-2);
    EXPECT_TRUE(m_anim->isPlaying());
    EXPECT_FALSE(m_anim->isComplete());
    // Wrapping from frame 30 to 0 reports one loop and never a completion.
    EXPECT_EQ(m_events, (std::vector<std::string>{"start:spin", "loop:spin"}));
}

TEST_F(ArmatureAnimationTest, LoopArgumentOverridesTheFile) {
    struct Case { const char* name; int loop; int frames; bool playing; float frame; };
    const Case cases[] = {
        {"wave", 1, 25, true, 5.f},    // looped although the file says once
        {"spin", 0, 70, false, 30.f},  // once although the file says loop
        {"wave", -1, 25, false, 20.f}, // the file's setting
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " loop " + std::to_string(c.loop));
        // The cases share one rig, and the first is still looping when the second begins, so play
        // has to restart at frame 0. Spin then runs 70 / 2 = 35 frames and is held at 30, while
        // looped wave wraps 25 to 5.
        m_anim->play(c.name, -1, c.loop);
        stepFrames(c.frames);
        EXPECT_EQ(m_anim->isPlaying(), c.playing);
        EXPECT_NEAR(m_anim->getCurrentFrame(), c.frame, 1e-2);
    }
}

TEST_F(ArmatureAnimationTest, GoToFrameAndPause) {
    m_anim->play("wave");
    stepFrames(15);
    EXPECT_EQ(m_rig->getBone("arm")->getDisplayIndex(), 1);

    // The pose is applied inside the call, so the offsets can be checked without stepping a frame.
    m_anim->gotoAndPause(0);
    EXPECT_FLOAT_EQ(m_anim->getCurrentFrame(), 0.f);
    EXPECT_NEAR(rotationOffset("arm"), 0.f, 1e-4);
    EXPECT_NEAR(m_rig->getBone("body")->getAnimationOffset().position.x, 0.f, 1e-4);
    EXPECT_TRUE(m_anim->isPaused());
    stepFrames(10);
    EXPECT_FLOAT_EQ(m_anim->getCurrentFrame(), 0.f) << "paused: the clock does not move it";

    m_anim->gotoAndPause(5);
    EXPECT_NEAR(rotationOffset("arm"), 15.f, 1e-3);
    m_anim->gotoAndPause(500);  // clamped to the last frame
    EXPECT_FLOAT_EQ(m_anim->getCurrentFrame(), 20.f);

    m_anim->gotoAndPause(5);
    // Resuming continues from the frame that was set: 5 + 3 = 8.
    m_anim->resume();
    stepFrames(3);
    EXPECT_NEAR(m_anim->getCurrentFrame(), 8.f, 1e-3);
}

TEST_F(ArmatureAnimationTest, NewAnimationResetsBonesItDoesNotMove) {
    m_anim->play("wave");
    stepFrames(5);
    ASSERT_GT(rotationOffset("arm"), 1.f);
    m_anim->play("spin");
    // The arm is back at rest as soon as play returns, before any frame is stepped; otherwise
    // wave's pose would linger under spin.
    EXPECT_FLOAT_EQ(rotationOffset("arm"), 0.f);
    EXPECT_FLOAT_EQ(m_rig->getBone("body")->getAnimationOffset().position.x, 0.f);
}

TEST_F(ArmatureAnimationTest, UnknownNamesAndNoAnimationAreHarmless) {
    m_anim->play("nope");
    EXPECT_TRUE(logContains("no animation nope"));
    EXPECT_FALSE(m_anim->isPlaying());
    EXPECT_EQ(m_anim->getCurrentMovementID(), "");
    // The failed play left no current movement, so there is no frame to go to and the call only
    // logs.
    m_anim->gotoAndPause(3);
    EXPECT_TRUE(logContains("without an animation"));
    m_anim->playWithIndex(99);
    EXPECT_FALSE(m_anim->isPlaying());
    EXPECT_TRUE(m_anim->hasMovement("spin"));
    EXPECT_EQ(m_anim->getMovementCount(), 3);
    // A rejected play must not send a start event either.
    EXPECT_TRUE(m_events.empty());
}

TEST_F(ArmatureAnimationTest, AnimatedOpacityReachesThePicture) {
    auto bodyIsRed = [this] {
        const Color4B c = screenPixel(208, 303);
        return c.r > 200 && c.g < 60;
    };
    ASSERT_TRUE(bodyIsRed());
    m_anim->play("fade");
    // gotoAndPause works on the current movement, which is why fade is played first.
    m_anim->gotoAndPause(10);  // body opacity 0
    EXPECT_FALSE(bodyIsRed());
    m_anim->gotoAndPause(0);
    EXPECT_TRUE(bodyIsRed());
}

TEST_F(ArmatureAnimationTest, SpeedScaleAndNoClockOffStage) {
    // The scale is set before play and must survive it: 4 engine frames advance 8 animation
    // frames.
    m_anim->setSpeedScale(2.f);
    m_anim->play("wave");
    stepFrames(4);
    EXPECT_NEAR(m_anim->getCurrentFrame(), 8.f, 1e-3);
    // Removal drops the scene's reference, and m_anim is still read afterwards, so the rig is kept
    // alive until the release below.
    m_rig->retain();
    m_rig->removeFromParentAndCleanup(false);
    stepFrames(4);
    EXPECT_NEAR(m_anim->getCurrentFrame(), 8.f, 1e-3) << "an armature off stage is not updated";
    m_rig->release();
}
