// A canvas hung on a bone of a positioned armature paints where the
// armature draws it: the world point handed to armaturePaint is the screen
// pixel that shows the stamp.
#include <fstream>

#include "ScribbleTestSupport.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/Bone.h"
#include "base/scribble/ScribbleArmatureNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"

using eng::Color4B;
using eng::Vec2;

namespace {

// Bones without pictures of their own, one straight and one turned and
// stretched, under a root bone that is moved.
const char* const kExport = R"({
  "format": "salon-armature", "version": 1,
  "armatures": [ { "name": "Face", "bones": [
    { "name": "root", "position": [10, -20] },
    { "name": "lips", "parent": "root", "position": [-50, 50], "displays": [], "displayIndex": -1 },
    { "name": "cheek", "parent": "root", "position": [60, -40], "rotation": 90, "scale": [1.5, 1],
      "displays": [], "displayIndex": -1 }
  ] } ]
})";

class ArmatureCanvasTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        m_dir = testsupport::makeTempDir("armature-canvas");
        eng::FileUtils::getInstance()->addSearchPath(m_dir);  // its files are content
        std::ofstream(m_dir + "face.ExportJson") << kExport;
        ASSERT_TRUE(eng::ArmatureDataManager::getInstance()->addArmatureFileInfo(m_dir + "face.ExportJson"));
    }
    void TearDown() override {
        eng::ArmatureDataManager::getInstance()->removeAll();
        EngineFixture::TearDown();
    }
    std::string m_dir;
};

}  // namespace

TEST_F(ArmatureCanvasTest, AStrokeOnABoneCanvasShowsUpUnderTheWorldPointsGiven) {
    const Vec2 armaturePos(300, 400);
    eng::Scene* scene = eng::Scene::create();
    eng::Armature* face = eng::Armature::create("Face");
    ASSERT_NE(face, nullptr);
    face->setPosition(armaturePos);
    scene->addChild(face);
    runScene(scene);

    const std::string target = scribbletest::writePicture(m_dir, "colours.png", 40, 30, scribbletest::coded);
    const std::string brush = scribbletest::solidPicture(m_dir, "brush.png", 4, 4, Color4B(255, 255, 255, 255));
    struct Case {
        const char* bone;
        Vec2 point;  // screen point, inside the canvas as drawn
    } cases[] = {{"lips", {255, 440}}, {"lips", {275, 420}}, {"cheek", {380, 350}}, {"cheek", {360, 330}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bone << " at " << c.point.x << "," << c.point.y);
        ScribbleArmatureNode* canvas = ScribbleArmatureNode::create(40, 30);
        ASSERT_NE(canvas, nullptr);
        canvas->useTarget(target);
        canvas->useBrush(brush, Scribble::Paint);
        canvas->disable();
        canvas->setArmaturePosition(face->getPosition());
        eng::Bone* bone = face->getBone(c.bone);
        ASSERT_NE(bone, nullptr);
        ASSERT_TRUE(bone->addDisplay(canvas, 0));
        bone->changeDisplayWithIndex(0, false);

        canvas->armaturePaint(c.point, c.point + Vec2(1, 0));  // one stamp, at the first point
        const scribbletest::CanvasPixels px = scribbletest::readCanvas(canvas->getCanvas());
        EXPECT_EQ(px.countWhere([](Color4B p) { return p.a != 0; }), 16u) << "one 4 x 4 stamp";

        // The screen shows the stamp under the point, and nothing a few pixels away.
        const Color4B under = screenPixel(int(c.point.x), int(c.point.y));
        EXPECT_EQ(under.a, 255);
        EXPECT_GT(int(under.r) + under.g, 0) << "a target colour, not the black background";
        const Vec2 p = canvas->getCanvas()->getSprite()->convertToNodeSpace(c.point + Vec2(0.5f, 0.5f) - armaturePos);
        EXPECT_EQ(under, px.at(int(p.x), int(p.y))) << "the canvas pixel drawn at the point is the one painted";
        for (const Vec2& away : {Vec2(8, 0), Vec2(-8, 0), Vec2(0, 9), Vec2(0, -9)}) {
            EXPECT_EQ(screenPixel(int(c.point.x + away.x), int(c.point.y + away.y)), Color4B(0, 0, 0, 255))
                << "offset " << away.x << "," << away.y;
        }
        bone->changeDisplayWithIndex(-1, false);
        bone->removeDisplay(0);
    }
}
