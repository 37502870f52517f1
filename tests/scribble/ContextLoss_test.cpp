// The painting shaders across a lost GL context: a canvas keeps its strokes,
// and strokes painted after the loss (through the relinked brush programs
// with their uniforms and target pictures) land exactly as they would have
// without the loss.
#include <functional>

#include "ScribbleTestSupport.h"
#include "base/scribble/ScribbleNode.h"
#include "base/scribble/ScribbleShapeNode.h"
#include "engine/app/Director.h"
#include "engine/hosts/headless/HeadlessGLView.h"
#include "engine/renderer/ContextLoss.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"

using eng::Color4B;
using eng::Vec2;

namespace {

// Builds each kind of painting node twice from one recipe, so that the second node serves as the
// reference for the first. Both get the same first stroke, and the reference also gets the second
// before the context goes. The pixels of both are then captured, the context is saved, lost and
// recovered, and the first node gets its second stroke. That node must now match the reference
// pixel for pixel, which compares rendering with rendering and needs no expected picture.
struct PaintCase {
    const char* name;
    // Makes a node of 40 x 30 pixels ready to paint, in dir.
    std::function<ScribbleNode*(const std::string& dir)> make;
};

// The canvas is centred on the node's origin, so half its size is taken off before the node's own
// transform applies. On a 40 x 30 canvas, pixel (5, 5) is node point (-15, -10).
Vec2 world(const ScribbleNode* node, float x, float y) {
    return node->convertToWorldSpace(
        Vec2(x - node->getCanvas()->getPixelWidth() / 2.f, y - node->getCanvas()->getPixelHeight() / 2.f));
}

class ScribbleContextLossTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        m_dir = testsupport::makeTempDir("scribble-loss");
        eng::FileUtils::getInstance()->addSearchPath(m_dir);  // its pictures are content
        runScene(eng::Scene::create());
    }
    std::string m_dir;
};

}  // namespace

TEST_F(ScribbleContextLossTest, StrokesSurviveAndLaterStrokesLandAsWithoutTheLoss) {
    // A recipe returns null as soon as a picture, brush or colour is refused, and the assertions
    // after the two calls turn that into a failure of the named case.
    const PaintCase cases[] = {
        {"brush through a picture",
         [](const std::string& dir) -> ScribbleNode* {
             ScribbleNode* n = ScribbleNode::create(40, 30);
             if (!n || !n->useBrush(scribbletest::solidPicture(dir, "brush.png", 6, 6, Color4B(255, 255, 255, 255)),
                                    Scribble::Paint) ||
                 !n->useTarget(scribbletest::writePicture(dir, "target.png", 40, 30, scribbletest::coded)))
                 return nullptr;
             return n;
         }},
        {"shape-clipped colour",
         [](const std::string& dir) -> ScribbleNode* {
             ScribbleShapeNode* n = ScribbleShapeNode::create(40, 30);
             if (!n || !n->useBrush(scribbletest::solidPicture(dir, "brush.png", 6, 6, Color4B(255, 255, 255, 255)),
                                    Scribble::Paint) ||
                 !n->setShape(scribbletest::writePicture(dir, "shape.png", 40, 30, [](int x, int) {
                     return Color4B(255, 255, 255, x % 3 ? 255 : 0);
                 })) ||
                 !n->useTargetColor(eng::Color4F(0.2f, 0.6f, 0.9f, 1.f)))
                 return nullptr;
             return n;
         }},
    };
    auto* view = dynamic_cast<eng::headless::HeadlessGLView*>(eng::Director::getInstance()->getOpenGLView());
    ASSERT_NE(view, nullptr);
    for (const PaintCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScribbleNode* lost = c.make(m_dir);
        ScribbleNode* twin = c.make(m_dir);
        ASSERT_NE(lost, nullptr);
        ASSERT_NE(twin, nullptr);
        // Neither node is given a parent, so these references hold them until the releases at the
        // end of the round.
        lost->retain();
        twin->retain();
        for (ScribbleNode* n : {lost, twin}) n->paint(world(n, 5, 5), world(n, 30, 20));
        twin->paint(world(twin, 8, 25), world(twin, 35, 4));
        const scribbletest::CanvasPixels first = scribbletest::readCanvas(lost->getCanvas());
        const scribbletest::CanvasPixels both = scribbletest::readCanvas(twin->getCanvas());
        // These two checks keep the later comparisons from passing on nothing: the first stroke
        // must have left pixels, and the second must have changed some.
        ASSERT_GT(first.countWhere([](Color4B p) { return p.a != 0; }), 20u);
        ASSERT_FALSE(first == both);

        // Saving comes first because the pixels can only be read while the old context still
        // exists.
        eng::saveForContextLoss();
        ASSERT_TRUE(view->loseContext());
        eng::recoverFromContextLoss();

        EXPECT_TRUE(scribbletest::readCanvas(lost->getCanvas()) == first) << "the saved strokes";
        EXPECT_TRUE(scribbletest::readCanvas(twin->getCanvas()) == both);
        // The end points must stay equal to those of the reference's second stroke above, or the
        // two canvases can't match.
        lost->paint(world(lost, 8, 25), world(lost, 35, 4));
        EXPECT_TRUE(scribbletest::readCanvas(lost->getCanvas()) == both) << "the stroke after the loss";
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        lost->release();
        twin->release();
    }
}
