// Canvas nodes: canvas size and centre, target table and positions, brush
// choice and its failures, resetting, touch painting and its claiming of
// touches, and the armature node's offset and switch.
#include <memory>

#include "ScribbleTestSupport.h"
#include "base/scribble/ScribbleArmatureNode.h"
#include "base/scribble/ScribbleNode.h"
#include "base/scribble/ScribbleTouchNode.h"
#include "engine/app/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"

using eng::Color4B;
using eng::Size;
using eng::Vec2;

namespace {

// Writes small generated pictures, hands them to canvas nodes as brushes and targets, paints by
// direct calls or simulated touches, and reads the canvas back. Checks are on exact pixels: a
// solid brush makes a stamp countable by its area, and the marker brush turns each stamp's
// position into a column number. The fixture sets up the picture directory and a running scene
// first, and the tests then place their nodes by position alone, without adding them to that
// scene.
const Color4B kWhite(255, 255, 255, 255);
const Color4B kClear(0, 0, 0, 0);

// A 40 x 1 brush with only column 20 opaque: a stamp centred on canvas
// pixel (x, y + 0.5) paints exactly pixel (x, y); strokes step 10 pixels.
Color4B marker(int x, int) { return x == 20 ? kWhite : kClear; }

class ScribbleNodeTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        m_dir = testsupport::makeTempDir("nodes");
        eng::FileUtils::getInstance()->addSearchPath(m_dir);  // its pictures are content
        runScene(eng::Scene::create());
    }
    std::string picture(const std::string& name, int w, int h, const scribbletest::PixelFn& fn) {
        return scribbletest::writePicture(m_dir, name, w, h, fn);
    }
    // The size is part of the name, so asking twice for one size gives the same path. Tests rely
    // on this when they register a target with one call and look it up with another.
    std::string white(int w, int h) {
        return scribbletest::solidPicture(m_dir, "white" + std::to_string(w) + "x" + std::to_string(h) + ".png", w, h, kWhite);
    }
    std::string markerBrush() { return picture("marker.png", 40, 1, marker); }
    // World point of canvas pixel (x, y) for a node at the origin, not on a bone.
    static Vec2 world(const ScribbleNode* node, float x, float y) {
        return node->convertToWorldSpace(Vec2(x - node->getCanvas()->getPixelWidth() / 2.f,
                                              y - node->getCanvas()->getPixelHeight() / 2.f));
    }
    // Painted pixels of canvas row y.
    static std::vector<int> paintedColumns(ScribbleNode* node, int y) {
        // Columns come out in ascending order and once each, whatever the order of the stamps or
        // their overlap, so a list shows where paint is but not when or how often it was laid.
        const scribbletest::CanvasPixels px = scribbletest::readCanvas(node->getCanvas());
        std::vector<int> out;
        for (int x = 0; x < px.w; ++x)
            if (px.at(x, y).a) out.push_back(x);
        return out;
    }
    static size_t paintedCount(ScribbleNode* node) {
        return scribbletest::readCanvas(node->getCanvas()).countWhere([](Color4B c) { return c.a != 0; });
    }
    std::string m_dir;
};

// Counts the touches that reach a listener below the canvas nodes.
struct Below {
    eng::EventListenerTouchOneByOne* listener = eng::EventListenerTouchOneByOne::create();
    int began = 0;
    Below() {
        // The comma counts the touch and then returns true, which claims it.
        listener->onTouchBegan = [this](eng::Touch*, eng::Event*) { return ++began, true; };
        // Lower fixed priorities are asked first, so at 2 this listener sees only what a canvas
        // node at 1 has not swallowed.
        eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 2);
    }
    // The callback holds a pointer to this object, so the listener must leave the dispatcher
    // before the object goes.
    ~Below() { eng::Director::getInstance()->getEventDispatcher()->removeEventListener(listener); }
};

}  // namespace

TEST_F(ScribbleNodeTest, CanvasIsTruncatedToWholePixelsAndTheCentreUsesTheGivenSize) {
    ScribbleNode* node = ScribbleNode::create(100.7f, 50.2f);
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->getCanvas(), nullptr);
    EXPECT_EQ(node->getCanvas()->getPixelWidth(), 100);
    EXPECT_EQ(node->getCanvas()->getPixelHeight(), 50);
    EXPECT_EQ(node->getCanvasSize(), Size(100.7f, 50.2f));
    ASSERT_EQ(node->getChildrenCount(), 1u);
    EXPECT_EQ(node->getChildren()[0], node->getCanvas());
    EXPECT_FALSE(node->getCanvas()->getTexture()->isAntiAlias()) << "pixel-exact filtering";
    EXPECT_EQ(paintedCount(node), 0u) << "starts fully transparent";

    ASSERT_TRUE(node->addTarget(white(8, 8)));
    eng::Sprite* target = node->getTarget(white(8, 8));
    ASSERT_NE(target, nullptr);
    // Half of 100.7 and half of 50.2: the centre comes from the size as given, where the truncated
    // canvas would put it at (50, 25).
    EXPECT_FLOAT_EQ(target->getPositionX(), 50.35f);
    EXPECT_FLOAT_EQ(target->getPositionY(), 25.1f);

    // Sizes that give no canvas give no node.
    EXPECT_EQ(ScribbleNode::create(0.f, 10.f), nullptr);
    // A height of 0.9 is positive but truncates to no pixels, so it is refused like zero.
    EXPECT_EQ(ScribbleTouchNode::create(10.f, 0.9f), nullptr);
    EXPECT_EQ(ScribbleArmatureNode::create(-5.f, 10.f), nullptr);
}

TEST_F(ScribbleNodeTest, UseTargetByPathKeepsAKnownPositionAndWithAPositionMovesIt) {
    ScribbleNode* node = ScribbleNode::create(60, 40);
    ASSERT_NE(node, nullptr);
    const std::string a = white(8, 8), b = picture("b.png", 4, 4, scribbletest::coded);
    ASSERT_TRUE(node->addTarget(a, Vec2(10, 12)));
    // Adding a known path succeeds without moving it, while using it with a position, further
    // down, does move it.
    EXPECT_TRUE(node->addTarget(a, Vec2(20, 20)));
    EXPECT_EQ(node->getTarget(a)->getPosition(), Vec2(10, 12)) << "a registered path is left untouched";
    EXPECT_TRUE(node->useTarget(a));
    EXPECT_EQ(node->getScribble()->getTarget(), node->getTarget(a));
    EXPECT_EQ(node->getTarget(a)->getPosition(), Vec2(10, 12));
    EXPECT_TRUE(node->useTarget(a, Vec2(30, 5)));
    EXPECT_EQ(node->getTarget(a)->getPosition(), Vec2(30, 5));
    EXPECT_TRUE(node->useTarget(b));
    EXPECT_EQ(node->getScribble()->getTarget(), node->getTarget(b));
    EXPECT_EQ(node->getTarget(b)->getPosition(), Vec2(30, 20)) << "a new path lands at the centre";

    // A sprite handed in directly is not registered; without a position it is not moved.
    eng::Sprite* loose = eng::Sprite::create(white(2, 2));
    loose->setPosition(Vec2(1, 2));
    EXPECT_TRUE(node->useTarget(loose));
    EXPECT_EQ(node->getScribble()->getTarget(), loose);
    EXPECT_EQ(loose->getPosition(), Vec2(1, 2));
    EXPECT_TRUE(node->useTarget(loose, Vec2(7, 8)));
    EXPECT_EQ(loose->getPosition(), Vec2(7, 8));

    // A picture that cannot be loaded registers nothing and keeps the target.
    EXPECT_FALSE(node->addTarget(m_dir + "missing.png"));
    EXPECT_EQ(node->getTarget(m_dir + "missing.png"), nullptr);
    // The failure must come before anything is switched: the loose sprite stays the target even
    // though a position was passed as well.
    EXPECT_FALSE(node->useTarget(m_dir + "missing.png", Vec2(1, 1)));
    EXPECT_EQ(node->getScribble()->getTarget(), loose);
}

TEST_F(ScribbleNodeTest, UseBrushRefusesEmptyAndUnloadablePicturesAndKeepsThePreviousBrush) {
    ScribbleNode* node = ScribbleNode::create(20, 20);
    ASSERT_NE(node, nullptr);
    Scribble* s = node->getScribble();
    // Starting from Erase makes a refused call visible, since the failing calls below all ask for
    // Paint.
    ASSERT_TRUE(node->useBrush(white(6, 4), Scribble::Erase));
    EXPECT_EQ(s->getBrush()->getContentSize(), Size(6, 4));
    EXPECT_EQ(s->getBrushType(), Scribble::Erase);
    // Zero for both factors wipes whatever the stamp covers. The brush picture and the type are
    // set in one call, and the new picture must not bring its own blending with it.
    EXPECT_EQ(s->getBrush()->getBlendFunc(), (eng::BlendFunc{GL_ZERO, GL_ZERO})) << "the type's blending stays in force";
    eng::Texture2D* texture = s->getBrush()->getTexture();

    EXPECT_FALSE(node->useBrush("", Scribble::Paint));
    // This has to be checked before the missing picture is tried, because that attempt writes the
    // very message looked for here.
    EXPECT_FALSE(logContains("brush is null")) << "an empty path is no load failure";
    EXPECT_FALSE(node->useBrush(m_dir + "missing.png", Scribble::Paint));
    EXPECT_TRUE(logContains("brush is null"));
    EXPECT_TRUE(logContains("Classes/base/scribble/ScribbleNode"));
    EXPECT_EQ(s->getBrush()->getTexture(), texture);
    EXPECT_EQ(s->getBrushType(), Scribble::Erase);

    // Passing a type alone changes the painting mode and leaves the picture as it is.
    EXPECT_TRUE(node->useBrush(Scribble::Paint));
    EXPECT_EQ(s->getBrushType(), Scribble::Paint);
    EXPECT_EQ(s->getBrush()->getTexture(), texture);

    // The kept brush still paints: 6 x 4 pixels.
    ASSERT_TRUE(node->useTarget(white(20, 20)));
    node->paint(world(node, 10, 10));
    EXPECT_EQ(paintedCount(node), 24u);
}

TEST_F(ScribbleNodeTest, OneStampAtTheOriginFillsAFreshCanvasWithAPictureUsedAsBrushAndTarget) {
    // As the spa fills its pre-painted canvases; odd sizes put the centre on
    // half pixels.
    const auto fn = [](int x, int y) { return (x + y) % 5 == 0 ? kClear : scribbletest::coded(x, y); };
    // Every fifth diagonal is transparent, so the check also covers holes that must stay
    // unpainted.
    const std::string p = picture("fill.png", 13, 9, fn);
    ScribbleArmatureNode* node = ScribbleArmatureNode::create(13, 9);
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(node->useTarget(p));
    ASSERT_TRUE(node->useBrush(p, Scribble::Paint));
    // The node sits at the origin, so this point is canvas position (6.5, 4.5). A 13 x 9 brush
    // centred there covers exactly 0 to 13 by 0 to 9, and a centre rounded to whole pixels would
    // leave an edge bare.
    node->paint(Vec2(0, 0));
    const scribbletest::CanvasPixels px = scribbletest::readCanvas(node->getCanvas());
    // Picture rows count from the top and canvas rows from the bottom, so picture row 0 is
    // compared with canvas row 8.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 13; ++x) EXPECT_EQ(px.at(x, 8 - y), fn(x, y)) << "picture pixel " << x << "," << y;
}

TEST_F(ScribbleNodeTest, ResetCanvasClearsPixelsAndTintButKeepsSizeTargetsAndBrush) {
    // The half pixel lets the test tell the two sizes apart after the reset: 30 pixels of canvas,
    // but still 30.5 as the size given.
    ScribbleNode* node = ScribbleNode::create(30.5f, 20);
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(node->useTarget(white(30, 20)));
    ASSERT_TRUE(node->useBrush(white(4, 4), Scribble::Paint));
    node->paint(world(node, 10, 10), world(node, 20, 10));
    ASSERT_GT(paintedCount(node), 0u);
    // The tint is set on the canvas's own sprite and read back through the same pointer, so the
    // test counts on the reset keeping that sprite object.
    eng::Sprite* picture = node->getCanvas()->getSprite();
    picture->setOpacity(40);
    picture->setColor(eng::Color3B(255, 0, 0));

    EXPECT_TRUE(node->resetCanvas());
    EXPECT_EQ(paintedCount(node), 0u);
    EXPECT_EQ(picture->getOpacity(), 255);
    EXPECT_EQ(picture->getColor(), eng::Color3B::WHITE);
    EXPECT_EQ(node->getCanvas()->getPixelWidth(), 30);
    EXPECT_EQ(node->getCanvasSize(), Size(30.5f, 20));
    EXPECT_NE(node->getTarget(white(30, 20)), nullptr);
    node->paint(world(node, 10, 10));
    // One 4 x 4 stamp and nothing else, so the earlier stroke is gone as well.
    EXPECT_EQ(paintedCount(node), 16u) << "brush and target still in use";
}

TEST_F(ScribbleNodeTest, AnEnabledTouchNodeSwallowsEveryTouchADisabledOneLetsThemThrough) {
    ScribbleTouchNode* node = ScribbleTouchNode::create(20, 20);
    ASSERT_NE(node, nullptr);
    node->retain();
    EXPECT_TRUE(node->isEnabled());
    EXPECT_EQ(node->getTouchListener()->getFixedPriority(), 1);
    Below below;
    tap(600, 900);  // far from the canvas: no hit test
    EXPECT_EQ(below.began, 0);
    node->disable();
    EXPECT_FALSE(node->isEnabled());
    tap(600, 900);
    tap(5, 5);
    // The second tap lies on the canvas, which spans -10 to 10 around the origin, so a disabled
    // node lets touches through even there.
    EXPECT_EQ(below.began, 2);
    node->release();
    // Once the node is gone its listener is too.
    stepFrames(1);
    tap(5, 5);
    EXPECT_EQ(below.began, 3);
}

TEST_F(ScribbleNodeTest, TouchPaintingStampsDownMovesAndUp) {
    ScribbleTouchNode* node = ScribbleTouchNode::create(200, 5);
    ASSERT_NE(node, nullptr);
    node->retain();
    node->setPosition(Vec2(320, 480));  // canvas pixel (x, y) is world (220 + x, 477.5 + y)
    ASSERT_TRUE(node->useTarget(white(200, 5)));
    ASSERT_TRUE(node->useBrush(markerBrush(), Scribble::Paint));
    // Canvas height 2.5 is the middle of row 2, where the one-pixel-high marker brush fills that
    // row alone.
    const float row = 477.5f + 2.5f;
    touchDown(220 + 30, row);
    EXPECT_EQ(paintedColumns(node, 2), (std::vector<int>{30}));
    touchMove(220 + 72, row);  // from 72 back towards 30: 72, 62, ..., 32
    // The move runs 42 pixels in steps of 10 and ends 2 short of the previous point; column 30 is
    // there from the touch down.
    EXPECT_EQ(paintedColumns(node, 2), (std::vector<int>{30, 32, 42, 52, 62, 72}));
    touchUp(220 + 75, row);
    EXPECT_EQ(paintedColumns(node, 2), (std::vector<int>{30, 32, 42, 52, 62, 72, 75}));
    node->release();
}

TEST_F(ScribbleNodeTest, DownAndUpOnOneSpotGivesTheSamePixelsAsOneStamp) {
    const std::string target = picture("coded.png", 40, 40, scribbletest::coded);
    const std::string brush = picture("round.png", 9, 9, [](int x, int y) {
        // A disc of radius 4 around the middle pixel, which holds 49 pixels.
        return (x - 4) * (x - 4) + (y - 4) * (y - 4) <= 16 ? kWhite : kClear;
    });
    auto make = [&](float x) {
        ScribbleTouchNode* n = ScribbleTouchNode::create(40, 40);
        // Each node is painted 3.5 right of and 2.5 below its own centre, which is canvas position
        // (23.5, 17.5) for both. The 9-pixel brush then covers whole pixels, columns 19 to 27.
        n->setPosition(Vec2(x, 300));
        n->useTarget(target);
        n->useBrush(brush, Scribble::Paint);
        n->retain();
        return n;
    };
    ScribbleTouchNode* tapped = make(100);
    tap(103.5f, 297.5f);
    tapped->disable();  // so that the reference stamp below does not reach it
    // Made only after the tap, because a touch node starts enabled and would have taken part in
    // it.
    ScribbleTouchNode* stamped = make(400);
    stamped->disable();
    stamped->paint(Vec2(403.5f, 297.5f));
    const scribbletest::CanvasPixels a = scribbletest::readCanvas(tapped->getCanvas());
    EXPECT_EQ(a, scribbletest::readCanvas(stamped->getCanvas()));
    // A second stamp on the same spot adds no pixels: the count is still that of one disc.
    EXPECT_EQ(a.countWhere([](Color4B c) { return c.a != 0; }), 49u);
    tapped->release();
    stamped->release();
}

TEST_F(ScribbleNodeTest, ArmaturePaintHonoursItsSwitchAndTheArmaturePositionWhilePaintIgnoresBoth) {
    ScribbleArmatureNode* node = ScribbleArmatureNode::create(200, 5);
    ASSERT_NE(node, nullptr);
    // This turns off touch handling only. Painting through armaturePaint has a switch of its own,
    // which is still on.
    node->disable();
    ASSERT_TRUE(node->useTarget(white(200, 5)));
    ASSERT_TRUE(node->useBrush(markerBrush(), Scribble::Paint));
    EXPECT_TRUE(node->isArmaturePaint());
    EXPECT_EQ(node->getArmaturePosition(), Vec2(0, 0));
    node->setArmaturePosition(Vec2(300, 400));
    // World x = 300 + (canvas x - 100); y = 400 + (2.5 - 2.5).
    node->armaturePaint(Vec2(300 - 100 + 10, 400), Vec2(300 - 100 + 31, 400));
    // The stroke is 21 pixels long and starts stamping at its first point, so the end at 31 gets
    // no stamp of its own.
    EXPECT_EQ(paintedColumns(node, 2), (std::vector<int>{10, 20, 30}));
    node->setArmaturePaint(false);
    node->armaturePaint(Vec2(300 - 100 + 50, 400), Vec2(300 - 100 + 81, 400));
    EXPECT_EQ(paintedColumns(node, 2), (std::vector<int>{10, 20, 30})) << "switched off";
    // paint: no switch, no offset.
    node->paint(Vec2(-100 + 150, 0), Vec2(-100 + 171, 0));
    // Had the armature position been subtracted here too, 150 would have landed at canvas x -150
    // and left no paint.
    EXPECT_EQ(paintedColumns(node, 2), (std::vector<int>{10, 20, 30, 150, 160, 170}));
    node->paint(Vec2(-100 + 190, 0));
    EXPECT_EQ(paintedColumns(node, 2), (std::vector<int>{10, 20, 30, 150, 160, 170, 190}));
}

TEST_F(ScribbleNodeTest, ArmatureNodeTouchesSubtractTheArmaturePositionAndLogTheDownPoint) {
    ScribbleArmatureNode* node = ScribbleArmatureNode::create(200, 5);
    ASSERT_NE(node, nullptr);
    node->retain();
    ASSERT_TRUE(node->useTarget(white(200, 5)));
    ASSERT_TRUE(node->useBrush(markerBrush(), Scribble::Paint));
    node->setArmaturePosition(Vec2(320, 500));
    // Canvas pixel x is world 320 - 100 + x, row 2 is world y 500.
    touchDown(220 + 40, 500);
    touchMove(220 + 61, 500);  // back towards 40: 61, 51, 41
    touchUp(220 + 100, 500);
    // Touch up adds a single stamp at 100. A stroke from there back to 61 would also have marked
    // 90, 80 and 70.
    EXPECT_EQ(paintedColumns(node, 2), (std::vector<int>{40, 41, 51, 61, 100}));
    // The logged point is the touch as it came in, 220 + 40, and not the (-60, 0) left after
    // subtracting the armature position.
    EXPECT_TRUE(logContains("lTouchPoint 260.000000 500.000000"));
    node->release();
}
