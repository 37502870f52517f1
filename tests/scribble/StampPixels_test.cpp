// What one stamp leaves on the canvas: the target's own colours through the
// brush's alpha, replacement and erasing, the two alpha tests, the soft law,
// and where target pixels land for off-centre targets and oblong brushes.
#include <cmath>

#include "ScribbleCoreFixture.h"
#include "engine/core/NotificationCenter.h"
#include "engine/renderer/GLProgram.h"

using eng::Color4B;
using eng::Vec2;

namespace {

// Paints stamps from small generated pictures and checks the canvas pixel by pixel, then checks
// shader ownership and the canvas helpers. The painting tests take a Scribble from makeScribble,
// give it a brush picture and, except in the test about a missing target, a target sprite, then
// paint onto m_canvas at a canvas position. A target's sprite position fixes which of its pixels
// lies under each canvas pixel, with rows flipped because pictures start at the top and the canvas
// at the bottom. Several tests first fill the canvas with opaque blue, so that an untouched pixel
// can be told from one painted transparent.
const Color4B kBlue(0, 0, 255, 255);
const Color4B kWhite(255, 255, 255, 255);
const Color4B kClear(0, 0, 0, 0);

// A brush that is opaque except for a transparent top-left quarter.
Color4B notchedBrush(int x, int y) { return (x < 2 && y < 2) ? kClear : kWhite; }

}  // namespace

TEST_F(ScribbleCoreTest, AStampRevealsTheTargetsOwnColoursThroughTheBrushAlpha) {
    Scribble* s = makeScribble(16, 16);
    ASSERT_NE(s, nullptr);
    m_canvas->clear(0, 0, 1, 1);
    useBrushPicture("notched.png", 4, 4, notchedBrush);
    // A 16 x 16 target over the whole canvas: canvas pixel (x, y) lies under
    // target pixel (x, 15 - y).
    s->setTarget(makeTarget("coded.png", 16, 16, scribbletest::coded, 8, 8));
    s->paint(m_canvas, world(8, 8));  // covers canvas pixels 6..9 x 6..9

    const scribbletest::CanvasPixels px = pixels();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool underBrush = x >= 6 && x <= 9 && y >= 6 && y <= 9;
            // Brush pixel (bx, by) from its top-left.
            const int bx = x - 6, by = 9 - y;
            // Canvas pixel (6, 9) is brush pixel (0, 0), inside the transparent notch, and must
            // stay blue. Canvas pixel (8, 9) is brush pixel (2, 0), which is opaque, and must show
            // coded(8, 6), or (82, 86, 77, 255).
            const Color4B expected = underBrush && notchedBrush(bx, by).a ? scribbletest::coded(x, 15 - y) : kBlue;
            EXPECT_EQ(px.at(x, y), expected) << "canvas pixel " << x << "," << y;
        }
}

TEST_F(ScribbleCoreTest, BrushColourAndOpacityTintTheRevealedColour) {
    Scribble* s = makeScribble(8, 8);
    ASSERT_NE(s, nullptr);
    useBrushPicture("solid.png", 4, 4, [](int, int) { return kWhite; });
    s->setTarget(makeTarget("grey.png", 8, 8, [](int, int) { return Color4B(200, 200, 200, 255); }, 4, 4));
    // The tint multiplies each channel: 200 x 255 / 255 = 200, 200 x 0 = 0, and 200 x 128 / 255 =
    // 100.4, which is why blue is given a tolerance of 1.
    s->getBrush()->setColor(eng::Color3B(255, 0, 128));
    s->paint(m_canvas, world(4, 4));
    const Color4B c = pixel(4, 4);
    EXPECT_EQ(c.r, 200);
    EXPECT_EQ(c.g, 0);
    EXPECT_NEAR(c.b, 100, 1);
    EXPECT_EQ(c.a, 255);
}

TEST_F(ScribbleCoreTest, PaintReplacesEraseClearsAndASecondPassChangesNothing) {
    Scribble* s = makeScribble(12, 12);
    ASSERT_NE(s, nullptr);
    m_canvas->clear(0, 0, 1, 1);
    useBrushPicture("solid.png", 4, 4, [](int, int) { return kWhite; });
    // The target's left half is fully transparent.
    s->setTarget(makeTarget("half.png", 12, 12, [](int x, int) { return x < 6 ? kClear : Color4B(255, 0, 0, 255); }, 6, 6));
    // The stamp straddles the middle of the target: columns 4 and 5 lie over its transparent half,
    // columns 6 and 7 over the red one.
    s->paint(m_canvas, world(6, 6));  // pixels 4..7
    EXPECT_EQ(pixel(4, 5), kClear) << "a transparent target pixel clears the canvas (replacement)";
    EXPECT_EQ(pixel(5, 6), kClear);
    EXPECT_EQ(pixel(6, 5), Color4B(255, 0, 0, 255));
    EXPECT_EQ(pixel(3, 5), kBlue) << "outside the brush";
    const scribbletest::CanvasPixels once = pixels();
    s->paint(m_canvas, world(6, 6));
    EXPECT_EQ(pixels(), once) << "painting the same spot again";

    s->setBrushType(Scribble::Erase);
    // The eraser overlaps the earlier stamp only in pixels 6..7 x 6..7. Pixel (7, 7) was red and
    // (9, 9) still blue, so clearing is checked over painted and unpainted canvas alike.
    s->paint(m_canvas, world(8, 8));  // pixels 6..9
    EXPECT_EQ(pixel(7, 7), kClear);
    EXPECT_EQ(pixel(9, 9), kClear);
    EXPECT_EQ(pixel(5, 5), kClear) << "untouched by the eraser (painted clear before)";
    EXPECT_EQ(pixel(10, 10), kBlue) << "outside the eraser";
    EXPECT_EQ(pixel(6, 4), Color4B(255, 0, 0, 255)) << "painted, outside the eraser";
    EXPECT_EQ(s->getBrushType(), Scribble::Erase);
    EXPECT_EQ(s->getBrush()->getBlendFunc(), (eng::BlendFunc{GL_ZERO, GL_ZERO}));
    s->setBrushType(Scribble::BrushType(7));  // unknown: stored, blending kept
    EXPECT_EQ(s->getBrushType(), 7);
    EXPECT_EQ(s->getBrush()->getBlendFunc(), (eng::BlendFunc{GL_ZERO, GL_ZERO}));
    s->setBrushType(Scribble::Paint);
    EXPECT_EQ(s->getBrush()->getBlendFunc(), (eng::BlendFunc{GL_ONE, GL_ONE}));
}

// A fragment is dropped when the brush alpha is less than or equal to its threshold, or when the
// target alpha is strictly less than its own. With both thresholds at 0, a transparent brush pixel
// therefore paints nothing, while a transparent target pixel still gets through.
TEST_F(ScribbleCoreTest, BrushThresholdIsLessOrEqualTargetThresholdIsLess) {
    // Brush columns have alpha 0, 128, 255; target columns have alpha 0, 128,
    // 255 (in the other direction, by row). The canvas starts blue, so a
    // fragment that is discarded leaves blue.
    const uint8_t levels[3] = {0, 128, 255};
    struct Case {
        float brushThreshold, targetThreshold;
        bool painted[3][3];  // [brush level][target level]
        // True for thresholds outside 0 to 1. Such values still give a defined result: 1.5 paints
        // the same pixels as 1 in this table, and -0.5 the same as 0.
        bool reported;
    } cases[] = {
        {0, 0, {{false, false, false}, {true, true, true}, {true, true, true}}, false},
        {128 / 255.f, 0, {{false, false, false}, {false, false, false}, {true, true, true}}, false},
        {1, 0, {{false, false, false}, {false, false, false}, {false, false, false}}, false},
        {1.5f, 0, {{false, false, false}, {false, false, false}, {false, false, false}}, true},
        {0, 1, {{false, false, false}, {false, false, true}, {false, false, true}}, false},
        {0, 0.25f, {{false, false, false}, {false, true, true}, {false, true, true}}, false},
        {0, -0.5f, {{false, false, false}, {true, true, true}, {true, true, true}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "brush threshold " << c.brushThreshold << ", target " << c.targetThreshold);
        Scribble* s = makeScribble(3, 3);
        ASSERT_NE(s, nullptr);
        m_canvas->clear(0, 0, 1, 1);
        useBrushPicture("levels.png", 3, 3, [&](int x, int) { return Color4B(255, 255, 255, levels[x]); });
        // Nearest filtering keeps the three alpha levels from mixing with their neighbours, which
        // matters where a threshold equals a level exactly.
        s->getBrush()->getTexture()->setAliasTexParameters();
        // Target rows from the top: alpha 0, 128, 255 (straight red).
        s->setTarget(makeTarget("t.png", 3, 3, [&](int, int y) { return Color4B(255, 0, 0, levels[y]); }, 1.5f, 1.5f));
        // The log keeps growing from case to case, so only lines added after this point may count
        // for the current thresholds.
        const size_t logBefore = logLines().size();
        s->setBrushAlphaTestValue(c.brushThreshold);
        s->setTargetAlphaTestValue(c.targetThreshold);
        bool reported = false;
        for (size_t i = logBefore; i < logLines().size(); ++i)
            reported |= logLines()[i].find("Apha value must in [0.0,1.0]") != std::string::npos &&
                        logLines()[i].find("Classes/base/scribble/Scribble") != std::string::npos;
        EXPECT_EQ(reported, c.reported);
        s->paint(m_canvas, world(1.5f, 1.5f));
        const scribbletest::CanvasPixels px = pixels();
        for (int b = 0; b < 3; ++b)
            for (int t = 0; t < 3; ++t) {
                // Brush column b; target row t from the top is canvas row 2 - t.
                const Color4B got = px.at(b, 2 - t);
                // Painted means any change from blue. A transparent target pixel that passes both
                // tests counts as painted too, although it brings no colour of its own.
                EXPECT_EQ(got != kBlue, c.painted[b][t]) << "brush alpha " << int(levels[b]) << ", target alpha "
                                                         << int(levels[t]) << ": " << got;
            }
        // Both go before the next round, so that makeScribble starts without a scribble or canvas
        // left from this case.
        m_scribble.reset();
        ENG_SAFE_RELEASE_NULL(m_canvas);
    }
}

TEST_F(ScribbleCoreTest, SoftLawScalesAlphaByDistanceFromTheBrushTopLeft) {
    Scribble* s = makeScribble(16, 16);
    ASSERT_NE(s, nullptr);
    useBrushPicture("solid.png", 16, 16, [](int, int) { return kWhite; });
    s->setTarget(makeTarget("white.png", 16, 16, [](int, int) { return kWhite; }, 8, 8));
    s->setTargetSolid(false);
    s->paint(m_canvas, world(8, 8));
    const scribbletest::CanvasPixels px = pixels();
    for (int y = 0; y < 16; y += 3)
        for (int x = 0; x < 16; x += 3) {
            // Brush texture coordinate of canvas pixel (x, y): top-left origin.
            const float u = (x + 0.5f) / 16.f, v = (15 - y + 0.5f) / 16.f;
            // The distance from the brush's top-left corner, halved, is the factor on alpha. At
            // pixel (0, 15) u and v are 0.5 / 16, giving a rate of 0.022 and alpha of about 6; at
            // (15, 0) they are 15.5 / 16, giving 0.685 and about 175. The two bounds after the
            // loop sit just beyond these values.
            const float rate = std::sqrt(u * u + v * v) / 2.f;
            const Color4B c = px.at(x, y);
            EXPECT_NEAR(c.a, rate * 255.f, 1.5f) << x << "," << y;
            EXPECT_EQ(c.r, 255) << "only alpha is scaled";
        }
    EXPECT_LT(int(px.at(0, 15).a), 10) << "near the top-left corner";
    EXPECT_GT(int(px.at(15, 0).a), 170) << "near the bottom-right corner (towards sqrt(2)/2)";
    // Pixel (0, 15) had the lowest alpha under the soft law, so it shows most clearly that a solid
    // stamp brings back full coverage.
    s->setTargetSolid(true);
    s->paint(m_canvas, world(8, 8));
    EXPECT_EQ(pixel(0, 15), kWhite);
}

TEST_F(ScribbleCoreTest, TargetPixelLandsUnderTheRightCanvasPixelForOffCentreTargetsAndOblongBrushes) {
    struct Case {
        int tw, th;
        Vec2 targetPos;  // canvas pixels, the target's centre
        int bw, bh;
        Vec2 stamp;      // canvas pixels, the brush's centre
    } cases[] = {
        {20, 12, {30, 17}, 6, 4, {33, 15}},
        {20, 12, {30, 17}, 6, 4, {22, 21}},        // the brush hangs over the target's top-left edge
        {21, 13, {30.5f, 17.5f}, 3, 5, {40.5f, 20.5f}},  // odd sizes: centres on half pixels
        {8, 30, {10, 20}, 10, 2, {11, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "target " << c.tw << "x" << c.th << " at " << c.targetPos.x << ","
                                        << c.targetPos.y << ", brush " << c.bw << "x" << c.bh << " at " << c.stamp.x
                                        << "," << c.stamp.y);
        Scribble* s = makeScribble(48, 40);
        ASSERT_NE(s, nullptr);
        // The case's index in the array goes into the file names, so pictures of different sizes
        // never share a name.
        const std::string tag = std::to_string(&c - cases);
        useBrushPicture("b" + tag + ".png", c.bw, c.bh, [](int, int) { return kWhite; });
        s->setTarget(makeTarget("t" + tag + ".png", c.tw, c.th, scribbletest::coded, c.targetPos.x, c.targetPos.y));
        s->paint(m_canvas, world(c.stamp.x, c.stamp.y));
        const scribbletest::CanvasPixels px = pixels();
        // The cases are chosen so that these edges fall on whole pixels and the casts drop
        // nothing, even for odd sizes: 30.5 - 21 / 2 = 20. In the first case left is 20 and top is
        // 23, so canvas pixel (30, 13) must show target pixel (10, 9).
        const int left = int(c.targetPos.x - c.tw / 2.f), top = int(c.targetPos.y + c.th / 2.f);
        const int bl = int(c.stamp.x - c.bw / 2.f), bb = int(c.stamp.y - c.bh / 2.f);
        int checked = 0;
        for (int y = 0; y < px.h; ++y)
            for (int x = 0; x < px.w; ++x) {
                const bool underBrush = x >= bl && x < bl + c.bw && y >= bb && y < bb + c.bh;
                const int u = x - left, v = top - 1 - y;  // target pixel, from its top-left
                const bool onTarget = u >= 0 && u < c.tw && v >= 0 && v < c.th;
                // Pixels under the brush but off the target are left unchecked. In the second case
                // that is column 19, one to the left of the target's edge at 20.
                if (!underBrush) {
                    EXPECT_EQ(px.at(x, y), kClear) << x << "," << y;
                } else if (onTarget) {
                    EXPECT_EQ(px.at(x, y), scribbletest::coded(u, v)) << "canvas " << x << "," << y;
                    ++checked;
                }
            }
        // Guards against a case whose brush misses the target, which would otherwise pass without
        // comparing one colour.
        EXPECT_GT(checked, 0);
        m_scribble.reset();
        ENG_SAFE_RELEASE_NULL(m_canvas);
    }
}

TEST_F(ScribbleCoreTest, ATargetSharingTheCurrentTextureKeepsTheOldSpriteAndPosition) {
    Scribble* s = makeScribble(20, 20);
    ASSERT_NE(s, nullptr);
    useBrushPicture("solid.png", 2, 2, [](int, int) { return kWhite; });
    eng::Sprite* first = makeTarget("coded.png", 20, 20, scribbletest::coded, 10, 10);
    s->setTarget(first);
    // A different sprite on the same texture: setTarget goes by the texture, so it keeps the first
    // sprite and the position given here is lost. To move a target, the sprite already set has to
    // be moved.
    eng::Sprite* second = eng::Sprite::createWithTexture(first->getTexture());
    second->setPosition(Vec2(3, 3));
    s->setTarget(second);
    EXPECT_EQ(s->getTarget(), first);
    EXPECT_EQ(s->getTarget()->getPosition(), Vec2(10, 10));
    s->paint(m_canvas, world(5, 5));
    // Around (10, 10) the picture's top edge is at 20, so canvas row 5 is picture row 14. Laid out
    // around (3, 3), the same pixel would show coded(12, 7) instead.
    EXPECT_EQ(pixel(5, 5), scribbletest::coded(5, 14)) << "laid out from the first sprite's position";

    eng::Sprite* other = makeTarget("white.png", 20, 20, [](int, int) { return kWhite; }, 10, 10);
    s->setTarget(other);
    EXPECT_EQ(s->getTarget(), other);
    s->paint(m_canvas, world(5, 5));
    EXPECT_EQ(pixel(5, 5), kWhite);
}

TEST_F(ScribbleCoreTest, PaintingBeforeATargetIsSetChangesNothing) {
    Scribble* s = makeScribble(10, 10);
    ASSERT_NE(s, nullptr);
    m_canvas->clear(0, 0, 1, 1);
    useBrushPicture("solid.png", 4, 4, [](int, int) { return kWhite; });
    // A single stamp, a stroke and an eraser stamp are all tried. The blue fill makes the eraser
    // count, since on an empty canvas its work could not be seen.
    s->paint(m_canvas, world(5, 5));
    s->paint(m_canvas, world(1, 1), world(9, 9));
    s->setBrushType(Scribble::Erase);
    s->paint(m_canvas, world(5, 5));
    const scribbletest::CanvasPixels px = pixels();
    EXPECT_EQ(px.countWhere([](Color4B c) { return c == kBlue; }), 100u);
    EXPECT_EQ(s->getTarget(), nullptr);
}

TEST_F(ScribbleCoreTest, ShaderProgramIsOwnedPerScribbleAndRegisteredUnderTheSharedKey) {
    Scribble* s = makeScribble(4, 4);
    ASSERT_NE(s, nullptr);
    eng::GLProgram* mine = s->getBrush()->getGLProgram();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(eng::GLProgramCache::getInstance()->getGLProgram("kScribbleShaderName"), mine);
    Scribble other(eng::Sprite::create());
    // Registering again under the same key replaces the cache entry, so the cache names only the
    // latest program. A scribble has to reach its uniforms through its own brush, not through the
    // cache.
    other.setBrushShader();
    EXPECT_NE(other.getBrush()->getGLProgram(), mine) << "every scribble has its own uniform store";
    EXPECT_EQ(eng::GLProgramCache::getInstance()->getGLProgram("kScribbleShaderName"), other.getBrush()->getGLProgram());

    // A source that does not build gives null and leaves the brush alone.
    EXPECT_EQ(s->loadShader("void main() { this is not glsl; }", "kScribbleShaderName"), nullptr);
    EXPECT_EQ(s->getBrush()->getGLProgram(), mine);

    // The program reaches every node below the one it is given.
    eng::Node* root = eng::Node::create();
    eng::Node* child = eng::Node::create();
    eng::Node* grandchild = eng::Node::create();
    root->addChild(child);
    child->addChild(grandchild);
    // The grandchild is the telling check, as it is reached only if the call goes down more than
    // one level.
    setShaderPrograms(root, mine);
    EXPECT_EQ(root->getGLProgram(), mine);
    EXPECT_EQ(grandchild->getGLProgram(), mine);
}

TEST_F(ScribbleCoreTest, CanvasUtilitiesSwitchFilteringAndDropTheForegroundObservers) {
    ASSERT_NE(makeScribble(4, 4), nullptr);
    Scribble::antiAliasing(m_canvas);
    EXPECT_TRUE(m_canvas->getTexture()->isAntiAlias());
    Scribble::disAntiAliasing(m_canvas);
    EXPECT_FALSE(m_canvas->getTexture()->isAntiAlias());
    eng::NotificationCenter* centre = eng::NotificationCenter::getInstance();
    // Checked before the removal, so that its absence afterwards shows that the call took the
    // observer away.
    ASSERT_TRUE(centre->hasObserver(m_canvas, "event_come_to_background"));
    Scribble::removeTargetObserver(m_canvas);
    EXPECT_FALSE(centre->hasObserver(m_canvas, "event_come_to_background"));
    EXPECT_FALSE(centre->hasObserver(m_canvas, "event_come_to_foreground"));
}
