// The frame-statistics overlay: drawn in the visible lower-left corner only
// while the switch is on, showing the scene's own draw calls.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "EngineFixture.h"
#include "RenderHelpers.h"
#include "engine/app/StatsOverlay.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

using namespace eng;
using rendertest::renderer;
using testsupport::EngineFixture;

namespace {

const Color4B kGreen(0, 255, 0, 255);
const Color4B kWhite(255, 255, 255, 255);

bool isWhite(const Color4B& c) { return c.r > 240 && c.g > 240 && c.b > 240; }

class StatsOverlayTest : public EngineFixture {};

}  // namespace

TEST(StatsOverlayText, FrameTimeHasOneDecimalAndBadValuesShowZero) {
    struct Case {
        float ms;
        const char* text;
    };
    const Case cases[] = {
        {1000.f / 60.f, "16.7"},
        {0.f, "0.0"},
        {-3.f, "0.0"},
        {std::numeric_limits<float>::quiet_NaN(), "0.0"},
        {1e9f, "99999.0"},
    };
    for (const Case& c : cases) EXPECT_EQ(stats::frameTimeText(c.ms), c.text) << c.ms;
    EXPECT_EQ(stats::drawCallsText(12), "12");
}

TEST(StatsOverlayText, QuadsStayInTheCornerAndGrowWithTheText) {
    const auto small = stats::buildQuads(Vec2(10, 20), 960, "1", "16.7");
    const auto wide = stats::buildQuads(Vec2(10, 20), 960, "123456", "16.7");
    ASSERT_FALSE(small.empty());
    // The backing comes first and holds every digit.
    const Quad& back = small.front();
    EXPECT_FLOAT_EQ(back.bl.x, 10.f);
    EXPECT_FLOAT_EQ(back.bl.y, 20.f);
    for (const Quad& q : small) {
        EXPECT_GE(q.bl.x, back.bl.x);
        EXPECT_GE(q.bl.y, back.bl.y);
        EXPECT_LE(q.tr.x, back.tr.x);
        EXPECT_LE(q.tr.y, back.tr.y);
    }
    EXPECT_LT(back.tr.x - back.bl.x, 120.f) << "a corner, not a banner";
    EXPECT_GT(wide.front().tr.x, back.tr.x);
    EXPECT_GT(wide.size(), small.size());
}

// 640×960 frame: lines are 24 high with a 6 margin. The lower line starts
// at (6, 6), the upper at (6, 36); a '1' is the right-hand strokes of its
// cell (x 16.8..20.4), a '2' would also light the lower-left stroke.
TEST_F(StatsOverlayTest, DrawnInTheCornerOnlyWhileSwitchedOn) {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(kGreen));
    runScene(scene);
    stepFrames(1);
    EXPECT_EQ(renderer()->getDrawCallsLastFrame(), 1u);
    EXPECT_EQ(screenPixel(18, 10), kGreen);

    Director::getInstance()->setDisplayStats(true);
    stepFrames(2);
    EXPECT_EQ(renderer()->getDrawCallsLastFrame(), 2u) << "the scene and the overlay";
    EXPECT_TRUE(isWhite(screenPixel(18, 10))) << "the '1' of 16.7";
    EXPECT_TRUE(isWhite(screenPixel(18, 50))) << "the '1' draw call of the scene";
    const Color4B backing = screenPixel(8, 40);
    EXPECT_FALSE(isWhite(backing)) << "shows the scene's one call, not two with its own";
    EXPECT_LT(backing.g, 120) << "dark backing over the green";
    EXPECT_EQ(screenPixel(320, 480), kGreen);
    EXPECT_EQ(screenPixel(200, 10), kGreen) << "only the corner";

    Director::getInstance()->setDisplayStats(false);
    EXPECT_EQ(screenPixel(18, 10), kGreen);
    EXPECT_EQ(screenPixel(18, 50), kGreen);
}

// Under the no-border policy the corner is the visible one, not the design
// rectangle's, which is partly cropped.
TEST_F(StatsOverlayTest, SitsInTheVisibleCornerWhenTheDesignIsCropped) {
    // A 640×960 design on a 640×1280 frame: the sides are cropped, 80 design
    // units each (scale 4/3).
    startEngine(640, 1280, 640, 960);
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(kGreen));
    runScene(scene);
    Director::getInstance()->setDisplayStats(true);
    const Vec2 origin = Director::getInstance()->getVisibleOrigin();
    ASSERT_GT(origin.x, 50.f);
    // The backing starts at the frame's own corner.
    const Color4B corner = screenPixel(2, 2);
    EXPECT_LT(corner.g, 120);
    EXPECT_NE(corner, kWhite);
}
