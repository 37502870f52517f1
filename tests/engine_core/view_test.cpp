// Resolution policies of the render view.
#include <gtest/gtest.h>

#include "ContextFixture.h"
#include "FakeView.h"

using namespace eng;
using coretest::FakeView;

// Checks how a view fits a 640 x 960 design area into frames of other shapes. Each table row makes
// a view with one policy and compares its visible area, its viewport in frame pixels and the
// design position of the frame's corners.
class ViewTest : public testsupport::ContextTest {};

TEST_F(ViewTest, PoliciesGiveVisibleAreaViewportAndTouchMapping) {
    struct Case {
        const char* name;
        float fw, fh;
        ResolutionPolicy policy;
        Size visible;
        Vec2 origin;
        int vx, vy, vw, vh;
        Vec2 topLeftInDesign;  // where frame pixel (0, 0) lands
    };
    // For the phone, NO_BORDER takes the larger of 1080/640 and 1920/960, which is 2: the viewport
    // is 1280 wide, starts at (1080 - 1280) / 2 = -100, and 540 design units stay visible from x =
    // 50. SHOW_ALL takes the smaller, 1.6875, leaving bars of 150 pixels, so the frame's top edge
    // lies above the design area at 1770 / 1.6875 = 1048.889.
    const Case cases[] = {
        {"phone, no border: crops the sides", 1080, 1920, ResolutionPolicy::NO_BORDER, {540, 960}, {50, 0}, -100, 0,
         1280, 1920, {50, 960}},
        {"tablet, no border: crops top and bottom", 1536, 2048, ResolutionPolicy::NO_BORDER, {640, 853.333f},
         {0, 53.333f}, 0, -128, 1536, 2304, {0, 906.667f}},
        {"design size frame", 640, 960, ResolutionPolicy::NO_BORDER, {640, 960}, {0, 0}, 0, 0, 640, 960, {0, 960}},
        {"show all letterboxes", 1080, 1920, ResolutionPolicy::SHOW_ALL, {640, 960}, {0, 0}, 0, 150, 1080, 1620,
         {0, 1048.889f}},
        {"exact fit stretches", 1280, 960, ResolutionPolicy::EXACT_FIT, {640, 960}, {0, 0}, 0, 0, 1280, 960,
         {0, 960}},
    };
    for (const auto& c : cases) {
        FakeView* v = FakeView::create(c.fw, c.fh, 640, 960, c.policy);
        EXPECT_NEAR(v->getVisibleSize().width, c.visible.width, 1e-2f) << c.name;
        EXPECT_NEAR(v->getVisibleSize().height, c.visible.height, 1e-2f) << c.name;
        EXPECT_NEAR(v->getVisibleOrigin().x, c.origin.x, 1e-2f) << c.name;
        EXPECT_NEAR(v->getVisibleOrigin().y, c.origin.y, 1e-2f) << c.name;
        int x, y, w, h;
        v->getViewport(x, y, w, h);
        EXPECT_EQ(x, c.vx) << c.name;
        EXPECT_EQ(y, c.vy) << c.name;
        EXPECT_EQ(w, c.vw) << c.name;
        EXPECT_EQ(h, c.vh) << c.name;
        Vec2 tl = v->frameToDesign(0, 0);
        EXPECT_NEAR(tl.x, c.topLeftInDesign.x, 1e-2f) << c.name;
        EXPECT_NEAR(tl.y, c.topLeftInDesign.y, 1e-2f) << c.name;
        // The visible area's far corner is the frame's bottom-right pixel edge.
        Vec2 br = v->frameToDesign(c.fw, c.fh);
        // Under SHOW_ALL the frame's corner falls inside a bar, below the visible area, so this
        // equality does not hold there.
        if (c.policy == ResolutionPolicy::NO_BORDER) {
            EXPECT_NEAR(br.x, c.origin.x + c.visible.width, 1e-2f) << c.name;
            EXPECT_NEAR(br.y, c.origin.y, 1e-2f) << c.name;
        }
    }
}
