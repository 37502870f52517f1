// Shape-clipped painting: the shape's alpha gates every stamp, picture and
// flat-colour modes switch back and forth, stamps composite (so half-
// transparent paint builds up), erasing still clears, and the target is
// laid out from the shape's top-left corner.
#include "ScribbleTestSupport.h"
#include "base/scribble/ScribbleShapeNode.h"
#include "engine/renderer/GL.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"

using eng::Color4B;
using eng::Color4F;
using eng::Vec2;

namespace {

// Stamps shape-clipped paint onto small canvases and compares the pixels read back with values
// worked out by hand. A test creates its own node, sets a brush, a shape and then a picture or
// flat colour, paints at a canvas point turned into world space, and takes a fresh copy of the
// canvas. Picture functions count y down from the top while canvas pixels count y up from the
// bottom, so picture rows are flipped before comparing. The last test paints nothing and checks
// only the state left by the setters.
const Color4B kWhite(255, 255, 255, 255);
const Color4B kClear(0, 0, 0, 0);

class ScribbleShapeTest : public testsupport::EngineFixture {
protected:
    // Picture names are joined to m_dir without a separator, so the path from makeTempDir has to
    // end in one for the files to land inside the directory.
    void SetUp() override {
        EngineFixture::SetUp();
        m_dir = testsupport::makeTempDir("shape");
        eng::FileUtils::getInstance()->addSearchPath(m_dir);  // its pictures are content
    }
    std::string picture(const std::string& name, int w, int h, const scribbletest::PixelFn& fn) {
        return scribbletest::writePicture(m_dir, name, w, h, fn);
    }
    std::string solid(const std::string& name, int w, int h) { return picture(name, w, h, [](int, int) { return kWhite; }); }
    // A node at the origin: canvas pixel (x, y) is world (x - w/2, y - h/2).
    static Vec2 world(ScribbleShapeNode* node, float x, float y) {
        // Dividing by a float keeps the half pixel of an odd canvas size. On an 8 x 4 canvas,
        // pixel position (4, 2) becomes world (0, 0).
        return Vec2(x - node->getCanvas()->getPixelWidth() / 2.f, y - node->getCanvas()->getPixelHeight() / 2.f);
    }
    static scribbletest::CanvasPixels pixels(ScribbleShapeNode* node) { return scribbletest::readCanvas(node->getCanvas()); }
    std::string m_dir;
};

}  // namespace

TEST_F(ScribbleShapeTest, AShapeTexelOfAlphaOneOver255PaintsAndAlphaZeroDoesNot) {
    ScribbleShapeNode* node = ScribbleShapeNode::create(8, 4);
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(node->useBrush(solid("brush.png", 8, 4), Scribble::Paint));
    ASSERT_TRUE(node->useTargetColor(Color4F(1, 0, 0, 1)));
    node->paint(world(node, 4, 2));
    EXPECT_EQ(pixels(node).countWhere([](Color4B c) { return c.a != 0; }), 0u) << "no shape yet: nothing painted";

    // Even columns get alpha 1, the smallest step above zero, and odd columns get 0. The even ones
    // are expected to come out as full red with alpha 255, so the shape's alpha decides only
    // whether a pixel is painted; used as a factor it would leave about 1.
    ASSERT_TRUE(node->setShape(picture("stripes.png", 8, 4, [](int x, int) {
        return Color4B(255, 255, 255, x % 2 ? 0 : 1);
    })));
    node->paint(world(node, 4, 2));
    const scribbletest::CanvasPixels px = pixels(node);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(px.at(x, y), x % 2 ? kClear : Color4B(255, 0, 0, 255)) << "column " << x << " row " << y;
}

TEST_F(ScribbleShapeTest, ColourAndPictureModesSwitchBackAndForth) {
    ScribbleShapeNode* node = ScribbleShapeNode::create(10, 10);
    ASSERT_NE(node, nullptr);
    const std::string target = picture("coded.png", 10, 10, scribbletest::coded);
    ASSERT_TRUE(node->useBrush(solid("brush.png", 10, 10), Scribble::Paint));
    ASSERT_TRUE(node->setShape(solid("shape.png", 10, 10)));
    // The 10 x 10 brush covers the whole canvas and both kinds of paint are opaque, so each stamp
    // hides the one before it and no clearing is needed between modes.
    auto stampAndCheck = [&](bool picture, const char* what) {
        node->paint(world(node, 5, 5));
        const scribbletest::CanvasPixels px = pixels(node);
        // Canvas row 0 is the picture's bottom row: pixel (0, 0) must show coded(0, 9), which is
        // (10, 119, 77, 255).
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                ASSERT_EQ(px.at(x, y), picture ? scribbletest::coded(x, 9 - y) : Color4B(0, 255, 0, 255))
                    << what << ": pixel " << x << "," << y;
    };
    ASSERT_TRUE(node->useTarget(target));
    stampAndCheck(true, "picture");
    ASSERT_TRUE(node->useTargetColor(Color4F(0, 1, 0, 1)));
    EXPECT_NE(node->getScribble()->getTargetPicture(), nullptr) << "the picture stays set";
    stampAndCheck(false, "colour after picture");
    ASSERT_TRUE(node->useTarget(target));  // the same picture again: still switches back
    stampAndCheck(true, "picture after colour");
    ASSERT_TRUE(node->useTargetColor(Color4F(0, 1, 0, 1)));
    stampAndCheck(false, "colour again");
}

TEST_F(ScribbleShapeTest, HalfTransparentPaintBuildsUpOverPassesAndEraseStillClears) {
    ScribbleShapeNode* node = ScribbleShapeNode::create(6, 6);
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(node->useBrush(solid("brush.png", 6, 6), Scribble::Paint));
    // The shape's right half is transparent.
    ASSERT_TRUE(node->setShape(picture("half.png", 6, 6, [](int x, int) { return x < 3 ? kWhite : kClear; })));
    ASSERT_TRUE(node->useTargetColor(Color4F(0.5f, 0, 0, 0.5f)));  // half red, premultiplied
    // Each pass adds half of full alpha and keeps half of what was there: 127.5, then 127.5 +
    // 63.75 = 191.25, then about 223 and 239. Red is premultiplied and so follows the same
    // numbers. The tolerance of 2 takes up the rounding to 8 bits that piles up with each pass.
    const int expectedAlpha[] = {128, 191, 223, 239};
    for (int pass = 0; pass < 4; ++pass) {
        node->paint(world(node, 3, 3));
        const Color4B c = canvasPixel(node->getCanvas(), 1, 2);
        EXPECT_NEAR(c.a, expectedAlpha[pass], 2) << "pass " << pass + 1;
        EXPECT_NEAR(c.r, expectedAlpha[pass], 2) << "pass " << pass + 1;
        EXPECT_EQ(canvasPixel(node->getCanvas(), 4, 2), kClear) << "outside the shape";
    }
    ASSERT_TRUE(node->useBrush(Scribble::Erase));
    node->paint(world(node, 3, 3));
    EXPECT_EQ(pixels(node).countWhere([](Color4B c) { return c.a != 0; }), 0u);

    // Erasing is clipped by the shape too: paint opaque, then swap in a
    // shape that covers only the left column and erase.
    ASSERT_TRUE(node->useBrush(Scribble::Paint));
    ASSERT_TRUE(node->useTargetColor(Color4F(1, 1, 1, 1)));
    node->paint(world(node, 3, 3));
    ASSERT_TRUE(node->setShape(picture("column.png", 6, 6, [](int x, int) { return x == 0 ? kWhite : kClear; })));
    ASSERT_TRUE(node->useBrush(Scribble::Erase));
    node->paint(world(node, 3, 3));
    const scribbletest::CanvasPixels px = pixels(node);
    // The brush covers all six columns, so columns 1 and 2 show whether the eraser obeys the new
    // shape: without the clipping they would be clear too. Column 3 was already shut out by the
    // first shape when the white was painted.
    for (int y = 0; y < 6; ++y) {
        EXPECT_EQ(px.at(0, y), kClear);
        EXPECT_EQ(px.at(1, y), kWhite);
        EXPECT_EQ(px.at(2, y), kWhite);
        EXPECT_EQ(px.at(3, y), kClear) << "never painted";
    }
}

TEST_F(ScribbleShapeTest, TheTargetIsLaidOutFromTheShapesTopLeftCorner) {
    ScribbleShapeNode* node = ScribbleShapeNode::create(30, 30);
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(node->useBrush(solid("brush.png", 4, 6), Scribble::Paint));
    ASSERT_TRUE(node->setShape(solid("shape.png", 20, 20), Vec2(14, 16)));  // top-left at canvas (4, 26)
    // The target sprite's own position plays no part.
    ASSERT_TRUE(node->useTarget(picture("coded.png", 20, 20, scribbletest::coded), Vec2(0, 0)));
    EXPECT_EQ(node->getScribble()->getTarget(), node->getScribble()->getShape());
    node->paint(world(node, 10, 20));  // canvas pixels 8..11 x 17..22
    const scribbletest::CanvasPixels px = pixels(node);
    size_t painted = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            if (x >= 8 && x < 12 && y >= 17 && y < 23) {
                // The shape's left edge is at 4 and its top edge at 26, so canvas pixel (8, 22)
                // shows picture pixel (4, 3), coded as (46, 53, 77, 255).
                EXPECT_EQ(px.at(x, y), scribbletest::coded(x - 4, 26 - 1 - y)) << x << "," << y;
                ++painted;
            } else {
                EXPECT_EQ(px.at(x, y), kClear) << x << "," << y;
            }
        }
    EXPECT_EQ(painted, 24u);
}

TEST_F(ScribbleShapeTest, ShapeSetUpBlendingAndRefusals) {
    ScribbleShapeNode* node = ScribbleShapeNode::create(20, 20);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getCanvas()->getSprite()->getBlendFunc(), eng::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    ScribbleShape* s = node->getScribble();
    EXPECT_EQ(s->getBrush()->getBlendFunc(), eng::BlendFunc::ALPHA_PREMULTIPLIED) << "Paint composites";
    s->setBrushType(Scribble::Erase);
    // Zero factors on both sides make the result (0, 0, 0, 0) whatever the stamp's colour is. Only
    // discarded fragments keep the old pixel, so clipping an eraser has to discard rather than
    // output transparent colour.
    EXPECT_EQ(s->getBrush()->getBlendFunc(), (eng::BlendFunc{GL_ZERO, GL_ZERO}));
    s->setBrushType(Scribble::Paint);
    EXPECT_EQ(s->getBrush()->getBlendFunc(), eng::BlendFunc::ALPHA_PREMULTIPLIED);

    const std::string shape = solid("shape.png", 8, 8);
    ASSERT_TRUE(node->setShape(shape, Vec2(5, 5)));
    eng::Sprite* first = s->getShape();
    // The call still reports success although nothing is replaced, so a true result does not mean
    // that the new position took effect: the shape stays at (5, 5).
    EXPECT_TRUE(node->setShape(shape, Vec2(15, 15)));
    EXPECT_EQ(s->getShape(), first) << "same texture: the old shape sprite stays";
    EXPECT_EQ(s->getShape()->getPosition(), Vec2(5, 5));
    ASSERT_TRUE(node->setShape(solid("other.png", 8, 8)));
    EXPECT_NE(s->getShape(), first);
    EXPECT_EQ(s->getShape()->getPosition(), Vec2(10, 10)) << "the canvas centre";
    eng::Sprite* second = s->getShape();
    EXPECT_FALSE(node->setShape(m_dir + "missing.png"));
    EXPECT_EQ(s->getShape(), second);
    s->setShapeTexture(nullptr);  // ignored
    EXPECT_EQ(s->getShape(), second);
}
