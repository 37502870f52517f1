// Armature nodes: the bone chain, display switching and replacing, display
// life cycle, and where displays are drawn versus what their own transform
// says (the mapping that canvases hung on bones rely on).
#include "EngineFixture.h"
#include "engine/app/Director.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/Bone.h"
#include "engine/canvas/RenderTexture.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"

using namespace eng;

namespace {

const char* const kRig = "armature/rig.ExportJson";

void expectNear(const Vec2& actual, const Vec2& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
}

bool isRed(const Color4B& c) { return c.r > 200 && c.g < 60 && c.b < 60; }
bool isGreen(const Color4B& c) { return c.g > 200 && c.r < 60 && c.b < 60; }
bool isBlue(const Color4B& c) { return c.b > 200 && c.r < 60 && c.g < 60; }

class ArmatureNodeTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        FileUtils::getInstance()->addSearchPath(SALON_TEST_DATA_DIR);
        ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo(kRig));
    }
    void TearDown() override {
        ArmatureDataManager::getInstance()->removeAll();
        EngineFixture::TearDown();
    }
    // The rig at position p, on stage in a fresh scene.
    Armature* rigOnStage(const Vec2& p) {
        Scene* scene = Scene::create();
        Armature* rig = Armature::create("TestRig");
        rig->setAnchorPoint(Vec2(0.5f, 0.5f));  // as the scenes do; must not move the bones
        rig->setPosition(p);
        scene->addChild(rig);
        runScene(scene);
        return rig;
    }
};

}  // namespace

TEST_F(ArmatureNodeTest, BoneChainComposesPositionRotationAndScale) {
    Armature* rig = Armature::create("TestRig");
    ASSERT_NE(rig, nullptr);
    Bone* body = rig->getBone("body");
    Bone* arm = rig->getBone("arm");
    Bone* hand = rig->getBone("hand");
    EXPECT_EQ(hand->getParentBone(), arm);
    EXPECT_EQ(arm->getParentBone(), body);
    EXPECT_EQ(rig->getBone("slot")->getParentBone(), nullptr);

    // arm: at (100, 0), turned 90 degrees clockwise, x scaled by 2; the hand
    // sits 10 along the arm's x axis, which now points down.
    expectNear(hand->getArmatureTransform().apply(Vec2::ZERO), Vec2(100, -20));
    arm->setRotation(0);
    expectNear(hand->getArmatureTransform().apply(Vec2::ZERO), Vec2(120, 0));
    arm->setScale(1, 1);
    arm->setRotation(-90);  // counter-clockwise: the arm points up
    expectNear(hand->getArmatureTransform().apply(Vec2::ZERO), Vec2(100, 10));
    body->setPosition(Vec2(5, 7));
    expectNear(hand->getArmatureTransform().apply(Vec2::ZERO), Vec2(105, 17));

    rig->setPosition(Vec2(200, 300));
    expectNear(hand->getWorldTransform().apply(Vec2::ZERO), Vec2(305, 317));
}

TEST_F(ArmatureNodeTest, DisplayNodeHasNoParentAndOnlyTheBoneTransform) {
    Armature* rig = rigOnStage(Vec2(200, 300));
    Node* display = rig->getBone("arm")->getDisplayRenderNode();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->getParent(), nullptr);
    // The centre of the 8 x 8 picture is the bone's origin in armature
    // space, wherever the armature stands.
    expectNear(display->convertToWorldSpace(Vec2(4, 4)), Vec2(100, 0));
    rig->setPosition(Vec2(-30, 45));
    expectNear(display->convertToWorldSpace(Vec2(4, 4)), Vec2(100, 0));
    // ... and follows the bone.
    rig->getBone("body")->setPosition(Vec2(0, 10));
    expectNear(display->convertToWorldSpace(Vec2(4, 4)), Vec2(100, 10));
}

TEST_F(ArmatureNodeTest, SwitchingDisplays) {
    Armature* rig = Armature::create("TestRig");
    Bone* arm = rig->getBone("arm");
    ASSERT_EQ(arm->getDisplayCount(), 2);
    EXPECT_EQ(arm->getDisplayIndex(), 0);
    Node* first = arm->getDisplay(0);
    Node* second = arm->getDisplay(1);
    ASSERT_NE(dynamic_cast<Sprite*>(first), nullptr) << "export displays are sprites, so pictures can be swapped";
    EXPECT_EQ(arm->getDisplayRenderNode(), first);

    arm->changeDisplayWithIndex(1, false);
    EXPECT_EQ(arm->getDisplayRenderNode(), second);
    arm->changeDisplayWithIndex(1, true);
    EXPECT_EQ(arm->getDisplayRenderNode(), second);
    arm->changeDisplayWithIndex(2, false);  // no such display: ignored
    EXPECT_EQ(arm->getDisplayRenderNode(), second);
    EXPECT_TRUE(logContains("bone arm: no display 2"));
    arm->changeDisplayWithIndex(-1, false);
    EXPECT_EQ(arm->getDisplayRenderNode(), nullptr);
    EXPECT_EQ(arm->getDisplayIndex(), -1);

    Bone* slot = rig->getBone("slot");
    EXPECT_EQ(slot->getDisplayRenderNode(), nullptr) << "a bone without displays shows nothing";
    slot->changeDisplayWithIndex(0, false);
    EXPECT_EQ(slot->getDisplayIndex(), -1);
}

TEST_F(ArmatureNodeTest, AddingDisplaysReplacesOrAppends) {
    Armature* rig = Armature::create("TestRig");
    Bone* arm = rig->getBone("arm");
    Node* old = arm->getDisplay(0);
    old->retain();
    const unsigned int heldBefore = old->getReferenceCount();

    Node* placeholder = Node::create();
    ASSERT_TRUE(arm->addDisplay(placeholder, 0));
    EXPECT_EQ(arm->getDisplayCount(), 2);
    EXPECT_EQ(arm->getDisplay(0), placeholder);
    EXPECT_EQ(arm->getDisplayRenderNode(), placeholder) << "replacing the shown display shows the new one";
    EXPECT_EQ(old->getReferenceCount(), heldBefore - 1) << "the bone let go of the old display";
    // Outside the bone the old node is an ordinary node again.
    expectNear(old->convertToWorldSpace(Vec2(4, 4)), Vec2::ZERO);
    old->release();

    Node* extra = Node::create();
    ASSERT_TRUE(arm->addDisplay(extra, 9));
    EXPECT_EQ(arm->getDisplayCount(), 3);
    EXPECT_EQ(arm->getDisplay(2), extra);
    ASSERT_TRUE(arm->addDisplay(Node::create(), -1));
    EXPECT_EQ(arm->getDisplayCount(), 4);
    EXPECT_FALSE(arm->addDisplay(nullptr, 0));

    // The new display is placed by the bone from the start.
    expectNear(extra->convertToWorldSpace(Vec2::ZERO), Vec2(100, 0));

    arm->changeDisplayWithIndex(2, false);
    ASSERT_TRUE(arm->removeDisplay(0));
    EXPECT_EQ(arm->getDisplayIndex(), 1) << "the shown display keeps being shown";
    EXPECT_EQ(arm->getDisplayRenderNode(), extra);
    ASSERT_TRUE(arm->removeDisplay(1));
    EXPECT_EQ(arm->getDisplayRenderNode(), nullptr);
    EXPECT_FALSE(arm->removeDisplay(5));
}

TEST_F(ArmatureNodeTest, DisplaysEnterAndExitWithTheArmature) {
    Scene* scene = Scene::create();
    Armature* rig = Armature::create("TestRig");
    Node* early = Node::create();
    rig->getBone("slot")->addDisplay(early, 0);
    int ticks = 0;
    early->schedule([&](float) { ++ticks; }, 0, "tick");
    scene->addChild(rig);
    EXPECT_FALSE(early->isRunning());

    runScene(scene);
    EXPECT_TRUE(early->isRunning()) << "a hidden display (index -1) is on stage too";
    const int ticksAfterStart = ticks;
    stepFrames(3);
    EXPECT_GE(ticks, ticksAfterStart + 3) << "its schedules run";

    Node* late = Node::create();
    rig->getBone("hand")->addDisplay(late, 0);
    EXPECT_TRUE(late->isRunning()) << "added while the armature is on stage";

    late->retain();
    rig->getBone("hand")->addDisplay(Node::create(), 0);
    EXPECT_FALSE(late->isRunning()) << "a replaced display leaves the stage";
    late->release();

    early->retain();
    rig->removeFromParent();
    EXPECT_FALSE(early->isRunning());
    const int ticksAfterExit = ticks;
    stepFrames(3);
    EXPECT_EQ(ticks, ticksAfterExit);
    early->release();
}

TEST_F(ArmatureNodeTest, DrawsDisplaysWithTheArmaturePositionAndBoneOrder) {
    const Vec2 p(200, 300);
    Armature* rig = rigOnStage(p);
    // body: 20 x 10 red, centred on p.
    EXPECT_TRUE(isRed(screenPixel(208, 303)));
    EXPECT_FALSE(isRed(screenPixel(213, 300)));
    // arm: 8 x 8, left half red, right half blue, turned 90 degrees
    // clockwise and stretched to 16 along its x axis: red above the bone's
    // origin (p + (100, 0)), blue below.
    EXPECT_TRUE(isRed(screenPixel(300, 305)));
    EXPECT_TRUE(isBlue(screenPixel(300, 294)));
    EXPECT_FALSE(isRed(screenPixel(300, 310)));
    EXPECT_FALSE(isBlue(screenPixel(306, 294)));

    // Bring the arm over the body: z 2 draws above z 0 ...
    rig->getBone("arm")->setPosition(Vec2::ZERO);
    EXPECT_TRUE(isBlue(screenPixel(200, 297)));
    // ... until its z goes below.
    rig->getBone("arm")->setLocalZOrder(-1);
    EXPECT_TRUE(isRed(screenPixel(200, 297)));

    // The shown display's picture can be swapped in place.
    auto* bodySprite = dynamic_cast<Sprite*>(rig->getBone("body")->getDisplayRenderNode());
    ASSERT_NE(bodySprite, nullptr);
    bodySprite->setTexture("armature/green_8x8.png");
    EXPECT_TRUE(isGreen(screenPixel(201, 301)));
    EXPECT_FALSE(isGreen(screenPixel(208, 303))) << "the new picture is 8 x 8";

    rig->getBone("body")->setVisible(false);
    EXPECT_FALSE(isGreen(screenPixel(201, 301)));
}

TEST_F(ArmatureNodeTest, CanvasOnABoneIsDrawnWhereItsNodeSpaceSaysOnceTheArmatureIsSubtracted) {
    const Vec2 p(200, 300);
    Armature* rig = rigOnStage(p);
    RenderTexture* canvas = RenderTexture::create(20, 20);
    ASSERT_NE(canvas, nullptr);
    canvas->clear(0, 1, 0, 1);
    // A red 4 x 4 patch centred on canvas pixel (4, 14): upper left.
    RenderTexture* patch = RenderTexture::create(4, 4);
    patch->clear(1, 0, 0, 1);
    patch->setPosition(Vec2(4, 14));
    canvas->begin();
    patch->visit(Renderer::getInstance());
    canvas->end();
    Renderer::getInstance()->render();
    ASSERT_TRUE(isRed(canvasPixel(canvas, 4, 14)));
    ASSERT_TRUE(isGreen(canvasPixel(canvas, 4, 5)));

    Bone* slot = rig->getBone("slot");  // at (-50, 50), a root bone
    slot->addDisplay(canvas, 0);
    slot->changeDisplayWithIndex(0, false);
    EXPECT_EQ(canvas->getParent(), nullptr);

    // Screen point w over the patch: the canvas is centred on p + (-50, 50).
    const Vec2 w = p + Vec2(-50, 50) + Vec2(4 - 10, 14 - 10);
    EXPECT_TRUE(isRed(screenPixel(static_cast<int>(w.x), static_cast<int>(w.y))));
    const Vec2 below = p + Vec2(-50, 50) + Vec2(4 - 10, 5 - 10);
    EXPECT_TRUE(isGreen(screenPixel(static_cast<int>(below.x), static_cast<int>(below.y))));

    // What painting computes: the canvas picture's node space of (w - p)
    // is the canvas pixel drawn at w.
    expectNear(canvas->getSprite()->convertToNodeSpace(w - p), Vec2(4, 14), 0.01f);
    expectNear(canvas->getSprite()->convertToNodeSpace(below - p), Vec2(4, 5), 0.01f);
    expectNear(canvas->convertToNodeSpace(w - p), Vec2(-6, 4), 0.01f);

    // A turned bone as well: hang the canvas on the arm instead.
    Bone* arm = rig->getBone("arm");
    canvas->retain();  // the slot is its only owner
    slot->removeDisplay(0);
    arm->addDisplay(canvas, 0);
    canvas->release();
    arm->setScale(1, 1);
    // arm turned 90 degrees clockwise: canvas +y points to screen +x, and
    // canvas +x to screen -y. Patch offset (-6, +4) lands at (+4, +6).
    const Vec2 turned = p + Vec2(100, 0) + Vec2(4, 6);
    EXPECT_TRUE(isRed(screenPixel(static_cast<int>(turned.x), static_cast<int>(turned.y))));
    expectNear(canvas->getSprite()->convertToNodeSpace(turned - p), Vec2(4, 14), 0.01f);
}
