// Screen adaptation on screens of several shapes and placement against the
// design box and the screen's edges.
#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixture.h"
#include "engine/app/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "shell/AdapterScreen.h"
#include "shell/Game.h"

using namespace eng;

namespace {

// One screen: its frame size in pixels, then the canvas and design offset expected for a 640x960
// design box. The canvas is the frame divided by the smaller of width/640 and height/960, and the
// offset is half of what it has beyond the box. For 1080x1920 the smaller ratio is 1.6875, which
// gives 640 x 1137.7778 and a vertical offset of (1137.7778 - 960) / 2 = 88.8889.
struct ScreenCase {
    int width, height;
    float canvasW, canvasH;
    float offsetX, offsetY;
};

const ScreenCase kScreens[] = {
    {640, 960, 640, 960, 0, 0},                    // exactly 2:3
    {1280, 1920, 640, 960, 0, 0},                  // 2:3, twice the size
    {1080, 1920, 640, 1137.7778f, 0, 88.8889f},    // 9:16: taller, vertical offset
    {1536, 2048, 720, 960, 40, 0},                 // 3:4: wider, horizontal offset
    {1080, 2400, 640, 1422.2222f, 0, 231.1111f},   // 9:20
};

// Each TEST_P below runs once for every row of kScreens, on a fixture object of its own, so no
// adapter setting made for one row is meant to serve another.
class AdapterScreenTest : public testsupport::EngineFixture, public ::testing::WithParamInterface<ScreenCase> {
protected:
    // A member, so it is built before SetUp and destroyed after TearDown, and a Game exists for
    // the whole test.
    Game m_game;

    // The order matters: the engine must first have a frame of the case's size, because the
    // adapter works out the canvas from that frame.
    void adapt(const ScreenCase& s) {
        startEngine(s.width, s.height);
        AdapterScreen::getInstance()->setUpScreenAdapter(640, 960);
    }
    // Uses a fresh node for each call, so a coordinate that is left unchanged can't be a leftover
    // of an earlier case. The borders come in as int because a combination such as kBorderDesign |
    // kBorderRight has no enumerator of its own and needs the cast.
    static Vec2 place(float x, float y, int bx, int by) {
        Node* node = Node::create();
        _G_SetPositon(node, x, y, BorderType(bx), BorderType(by));
        return node->getPosition();
    }
};

TEST_P(AdapterScreenTest, CanvasKeepsTheScreenShapeAndCentresTheDesignBox) {
    const ScreenCase s = GetParam();
    adapt(s);
    const Size win = Director::getInstance()->getWinSize();
    // The table's fractions are rounded to four decimals, hence a tolerance here and not exact
    // equality.
    EXPECT_NEAR(win.width, s.canvasW, 0.01f);
    EXPECT_NEAR(win.height, s.canvasH, 0.01f);
    // Nothing cropped: the whole canvas is what is visible.
    const Size visible = Director::getInstance()->getVisibleSize();
    EXPECT_NEAR(visible.width, win.width, 0.01f);
    EXPECT_NEAR(visible.height, win.height, 0.01f);
    // On 1536x2048 the canvas is 720 wide, 80 more than the design box, so 40 lies on either side
    // of it.
    const Vec2 offset = AdapterScreen::getInstance()->m_designOffset;
    EXPECT_NEAR(offset.x, s.offsetX, 0.01f);
    EXPECT_NEAR(offset.y, s.offsetY, 0.01f);
    // One side is exactly the design side, so one offset component is 0.
    EXPECT_TRUE(offset.x == 0.f || offset.y == 0.f);
}

// Each coordinate has its own border argument. For x the design bit is tested first, then left,
// then right; for y it is design, bottom, top. The rows with two bits set pin that order, so
// reordering the tests in the adapter fails here.
TEST_P(AdapterScreenTest, BorderPairsReadEachCoordinate) {
    const ScreenCase s = GetParam();
    adapt(s);
    const float w = s.canvasW, h = s.canvasH, ox = s.offsetX, oy = s.offsetY;
    struct Case {
        float x, y;
        int bx, by;
        float ex, ey;
        const char* what;
    };
    // The expected values are built from the current screen, so the same rows hold for every
    // shape. On 1536x2048 the design centre gives 320 + 40 = 360, half of 720, and (70, 70) from
    // the top right gives (650, 890).
    const Case cases[] = {
        {320, 480, kBorderDesign, kBorderDesign, w / 2, h / 2, "design centre is the screen centre"},
        {320, 1136, kBorderDesign, kBorderDesign, 320 + ox, 1136 + oy, "above the design box"},
        {0, 0, kBorderRight, kBorderTop, w, h, "top-right corner"},
        {70, 70, kBorderRight, kBorderTop, w - 70, h - 70, "in from the top-right"},
        {70, 70, kBorderLeft, kBorderBottom, 70, 70, "in from the bottom-left"},
        {320, 200, kBorderDesign, kBorderAbsolute, 320 + ox, 200, "shelf: design x, absolute y"},
        {5, 7, kBorderAbsolute, kBorderAbsolute, 5, 7, "absolute stays"},
        {5, 7, 0, 0, 5, 7, "no tested bit leaves both unchanged"},
        {5, 7, kBorderTop, kBorderLeft, 5, 7, "y-only bit on x and x-only bit on y do nothing"},
        {10, 10, kBorderDesign | kBorderRight, kBorderDesign | kBorderTop, 10 + ox, 10 + oy, "design bit wins"},
        {10, 10, kBorderLeft | kBorderRight, kBorderBottom | kBorderTop, 10, 10, "left before right, bottom before top"},
    };
    for (const Case& c : cases) {
        const Vec2 p = place(c.x, c.y, c.bx, c.by);
        EXPECT_NEAR(p.x, c.ex, 0.01f) << c.what;
        EXPECT_NEAR(p.y, c.ey, 0.01f) << c.what;
    }
}

TEST_P(AdapterScreenTest, CornerPatchesLandOnTheScreenCorners) {
    // Drawn, not computed: a patch placed against each edge pair covers the
    // frame pixel in that corner, and a full-canvas layer leaves no bars.
    const ScreenCase s = GetParam();
    adapt(s);
    Scene* scene = Scene::create();
    const Size win = Director::getInstance()->getWinSize();
    // Fills the canvas behind both patches. The top-left and bottom-right corners have no patch,
    // so they must show this blue.
    scene->addChild(LayerColor::create(Color4B(0, 0, 255, 255), win.width, win.height));
    LayerColor* topRight = LayerColor::create(Color4B(255, 0, 0, 255), 8, 8);
    // An inset of 0 would put the patch's lower-left corner on the screen corner and all of the
    // patch outside the screen; an inset equal to its size makes its far corner meet the screen's.
    _G_SetPositon(topRight, 8, 8, kBorderRight, kBorderTop);  // lower-left corner 8 in from the corner
    scene->addChild(topRight, 1);
    LayerColor* bottomLeft = LayerColor::create(Color4B(0, 255, 0, 255), 8, 8);
    _G_SetPositon(bottomLeft, 0, 0, kBorderLeft, kBorderBottom);
    scene->addChild(bottomLeft, 1);
    runScene(scene);
    // The coordinates are frame pixels, not canvas units, and count from the bottom left. On
    // 1080x1920 a patch of 8 units covers 13.5 pixels, so the corner pixel lies well inside it.
    const Color4B tr = screenPixel(s.width - 1, s.height - 1);
    const Color4B bl = screenPixel(0, 0);
    const Color4B tl = screenPixel(0, s.height - 1);
    const Color4B br = screenPixel(s.width - 1, 0);
    // Each layer colour uses a single channel, so one channel is enough to tell which layer was
    // drawn there.
    EXPECT_EQ(tr.r, 255);
    EXPECT_EQ(bl.g, 255);
    EXPECT_EQ(tl.b, 255);
    EXPECT_EQ(br.b, 255);
}

INSTANTIATE_TEST_SUITE_P(Screens, AdapterScreenTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             // The name becomes part of the test's name, for example 1080x1920.
                             // GoogleTest accepts only letters, digits and underscores here and
                             // wants unique names, so two rows can't share a frame size.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

class AdapterPlacementTest : public testsupport::EngineFixture {
protected:
    Game m_game;
};

// On this 9:16 screen the adaptation would add 88.8889 to y, so an unchanged 480 shows that the
// offset is still zero after the engine alone has started.
TEST_F(AdapterPlacementTest, NoOffsetBeforeTheAdaptationRuns) {
    startEngine(1080, 1920);
    Node* node = Node::create();
    _G_SetPositon(node, 320, 480, kBorderDesign, kBorderDesign);
    EXPECT_EQ(node->getPosition().x, 320.f);
    EXPECT_EQ(node->getPosition().y, 480.f);
}

TEST_F(AdapterPlacementTest, ExactPositionSetsTheAnchorFirst) {
    startEngine(1536, 2048);
    AdapterScreen* adapter = AdapterScreen::getInstance();
    adapter->setUpScreenAdapter(640, 960);
    Node* node = Node::create();
    // A distance of 0 from the right and top edges is the canvas corner itself, (720, 960) on this
    // screen, and the anchor (1, 1) puts the node's own top-right corner there.
    adapter->setExactPosition(node, 0, 0, Vec2(1, 1), kBorderRight, kBorderTop);
    EXPECT_EQ(node->getAnchorPoint().x, 1.f);
    EXPECT_EQ(node->getAnchorPoint().y, 1.f);
    EXPECT_NEAR(node->getPosition().x, 720.f, 0.01f);
    EXPECT_NEAR(node->getPosition().y, 960.f, 0.01f);
}

// The reference spans 250 to 350 in x and 180 to 220 in y. Only the axis of the chosen direction
// accounts for sizes and anchors; the other coordinate is copied from the reference's position.
TEST_F(AdapterPlacementTest, PositionByNodeLeavesTheGapBetweenFacingEdges) {
    AdapterScreen* adapter = AdapterScreen::getInstance();
    Node* reference = Node::create();
    reference->setContentSize(Size(100, 40));
    reference->setAnchorPoint(Vec2(0.5f, 0.5f));
    reference->setPosition(300, 200);
    Node* node = Node::create();
    node->setContentSize(Size(20, 10));
    // A lopsided anchor, so that mixing up the node's sides shows: its right edge is 20 from its
    // position and its left edge 0, its bottom edge 10 and its top edge 0.
    node->setAnchorPoint(Vec2(0.f, 1.f));
    struct Case {
        int type;
        float ex, ey;
    };
    // For the first row x is 225, so the node ends at 245, 5 short of the reference's edge at 250.
    // The last two types match no direction and give (0, 0).
    const Case cases[] = {
        {kRelativeLeft, 300 - 50 - 20 - 5, 200},    // right edge of node 5 left of reference's left edge
        {kRelativeTop, 300, 200 + 20 + 10 + 5},     // node's bottom edge 5 above reference's top
        {kRelativeRight, 300 + 50 + 0 + 5, 200},
        {kRelativeBottom, 300, 200 - 20 - 0 - 5},
        {kRelativeTop | kRelativeLeft, 300 - 50 - 20 - 5, 200},  // first bit (1) decides
        {0, 0, 0},
        {16, 0, 0},
    };
    for (const Case& c : cases) {
        // Moves the node off every expected position, so the (0, 0) cases pass only if the call
        // really writes the position.
        node->setPosition(-1, -1);
        const Vec2 p = adapter->setPositionByNode(node, reference, 5, kRelativeLocationType(c.type));
        EXPECT_FLOAT_EQ(p.x, c.ex) << "type " << c.type;
        EXPECT_FLOAT_EQ(p.y, c.ey) << "type " << c.type;
        EXPECT_FLOAT_EQ(node->getPosition().x, c.ex) << "type " << c.type;
        EXPECT_FLOAT_EQ(node->getPosition().y, c.ey) << "type " << c.type;
    }
    // The result is in the reference's own space and leaves out its position (300, 200): 100 / 2 +
    // 3 = 53 and 40 / 2 - 4 = 16.
    const Vec2 centre = adapter->getCenterFromNode(reference, 3, -4);
    EXPECT_FLOAT_EQ(centre.x, 53.f);
    EXPECT_FLOAT_EQ(centre.y, 16.f);
}

}  // namespace
