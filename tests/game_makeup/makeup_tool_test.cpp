// The makeup tool on its own: what it claims, where its tip strokes lie,
// and how it goes home when released or cancelled.
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "MakeUpTool.h"
#include "engine/app/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

using namespace eng;

namespace {

class MakeUpToolTest : public testsupport::EngineFixture {
protected:
    // The lipstick picture, placed at (300, 400) inside a plain layer.
    MakeUpTool* makeTool() {
        Scene* scene = Scene::create();
        m_panel = Layer::create();
        scene->addChild(m_panel);
        MakeUpTool* tool = MakeUpTool::create("content/makeup/lipstick.png");
        if (!tool) return nullptr;
        tool->setPosition(Vec2(300, 400));
        tool->m_downCallback = [this](MakeUpTool*, const Vec2& p) { m_downs.push_back(p); };
        tool->m_moveCallback = [this](MakeUpTool*, const Vec2& from, const Vec2& to) {
            m_strokes.push_back({from, to});
        };
        tool->m_upCallback = [this](MakeUpTool*, const Vec2& p) { m_ups.push_back(p); };
        m_panel->addChild(tool);
        runScene(scene);
        return tool;
    }
    // The world point of the tool's local point (its content's lower-left is 0, 0).
    static Vec2 world(MakeUpTool* tool, float x, float y) { return tool->convertToWorldSpace(Vec2(x, y)); }

    Layer* m_panel = nullptr;
    std::vector<Vec2> m_downs, m_ups;
    std::vector<std::pair<Vec2, Vec2>> m_strokes;
};

TEST_F(MakeUpToolTest, RestsShrunkAndGrowsWhenPickedUpEvenOnATransparentCorner) {
    MakeUpTool* tool = makeTool();
    ASSERT_NE(tool, nullptr);
    EXPECT_FLOAT_EQ(tool->getScale(), 0.8f);
    EXPECT_EQ(tool->getResponsePoint(), tool->getAnchorPoint());
    // The corner of the picture is transparent; the hit test is the rectangle.
    const Vec2 corner = world(tool, 1, 1);
    touchDown(corner.x, corner.y);
    stepSeconds(0.4f);
    ASSERT_EQ(m_downs.size(), 1u);
    EXPECT_EQ(m_downs[0], corner);
    EXPECT_FLOAT_EQ(tool->getScale(), 1.0f);
    touchUp(corner.x, corner.y);
    stepSeconds(0.4f);
    EXPECT_FLOAT_EQ(tool->getScale(), 0.8f);
}

TEST_F(MakeUpToolTest, TouchesOffTheToolOrOnAHiddenOneGoOnBelow) {
    MakeUpTool* tool = makeTool();
    ASSERT_NE(tool, nullptr);
    int below = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&below](Touch*, Event*) { ++below; return false; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 5);
    const Vec2 centre = world(tool, tool->getContentSize().width / 2, tool->getContentSize().height / 2);
    const Vec2 outside = world(tool, -3, -3);
    tap(outside.x, outside.y);
    EXPECT_EQ(below, 1);
    tap(centre.x, centre.y);
    EXPECT_EQ(below, 1);
    m_panel->setVisible(false);  // a hidden panel hides its tools from touches
    tap(centre.x, centre.y);
    tool->setVisible(false);
    m_panel->setVisible(true);
    tap(centre.x, centre.y);
    EXPECT_EQ(below, 3);
    EXPECT_EQ(m_downs.size(), 1u);
    Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

// Held at its anchor and grown to full size, the tool strokes the touch
// moved to the tip.
TEST_F(MakeUpToolTest, StrokePointsAreTheTouchMovedToTheTip) {
    struct Case { Vec2 response; Vec2 shift; };
    const Case cases[] = {
        {Vec2(0.5f, 0.5f), Vec2(0, 0)},     // response = anchor: the touch itself
        {Vec2(0.f, 1.f), Vec2(-50, 100)},   // top-left tip of a 100 x 200 tool
        {Vec2(1.f, 0.f), Vec2(50, -100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shift.x);
        m_strokes.clear();
        MakeUpTool* tool = makeTool();
        ASSERT_NE(tool, nullptr);
        tool->setContentSize(Size(100, 200));
        tool->setResponsePoint(c.response);
        const Vec2 start = world(tool, 50, 100);
        touchDown(start.x, start.y);
        stepSeconds(0.35f);  // grown to full size
        touchMove(start.x + 30, start.y + 10);
        stepFrames(1);
        touchMove(start.x + 60, start.y - 5);
        stepFrames(1);
        ASSERT_EQ(m_strokes.size(), 2u);
        EXPECT_EQ(m_strokes[0].first, start + c.shift);
        EXPECT_EQ(m_strokes[0].second, start + Vec2(30, 10) + c.shift);
        EXPECT_EQ(m_strokes[1].first, start + Vec2(30, 10) + c.shift);
        EXPECT_EQ(m_strokes[1].second, start + Vec2(60, -5) + c.shift);
        // The tool follows the finger.
        EXPECT_EQ(tool->getPosition(), Vec2(360, 395));
        touchUp(start.x + 60, start.y - 5);
        stepFrames(1);
    }
}

// Wherever the finger holds the tool, and while it still grows, every stroke
// runs from where the tip was drawn to where it is drawn after the step.
TEST_F(MakeUpToolTest, StrokeRunsUnderTheDrawnTipWhereverTheToolIsHeld) {
    struct Case { Vec2 grip; float settle; };
    const Case cases[] = {
        {Vec2(0.95f, 0.05f), 0.35f},  // the end of the handle, full size
        {Vec2(0.9f, 0.2f), 0.f},      // picked up and moved at once: still growing
        {Vec2(0.5f, 0.5f), 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grip.x + c.settle);
        m_strokes.clear();
        MakeUpTool* tool = makeTool();
        ASSERT_NE(tool, nullptr);
        tool->setResponsePoint(Vec2(0.f, 1.f));
        const Size size = tool->getContentSize();
        // The tip as drawn, from the tool's own transform.
        auto tip = [tool, size]() { return world(tool, 0, size.height); };
        std::vector<Vec2> tipsAtCall;
        tool->m_moveCallback = [&, tip](MakeUpTool*, const Vec2& from, const Vec2& to) {
            m_strokes.push_back({from, to});
            tipsAtCall.push_back(tip());
        };
        const Vec2 grip = world(tool, c.grip.x * size.width, c.grip.y * size.height);
        touchDown(grip.x, grip.y);
        if (c.settle > 0) stepSeconds(c.settle);
        else stepFrames(1);
        const Vec2 steps[] = {Vec2(-40, 25), Vec2(-35, 20), Vec2(-30, 10)};
        Vec2 finger = grip;
        for (const Vec2& step : steps) {
            finger += step;
            touchMove(finger.x, finger.y);
            stepFrames(1);
        }
        ASSERT_EQ(m_strokes.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(m_strokes[i].second.x, tipsAtCall[i].x, 1e-3f);
            EXPECT_NEAR(m_strokes[i].second.y, tipsAtCall[i].y, 1e-3f);
            // The step moved the tool, and its tip, by the finger's step.
            EXPECT_NEAR(m_strokes[i].first.x, m_strokes[i].second.x - steps[i].x, 1e-3f);
            EXPECT_NEAR(m_strokes[i].first.y, m_strokes[i].second.y - steps[i].y, 1e-3f);
        }
        if (c.settle > 0) {
            // Picked up at 0.8 and grown around the anchor: the finger now
            // holds the picture 0.8 x 0.45 of its size right of and below the
            // anchor, and the tip lies far up and left of the finger.
            const float reach = 0.5f + 0.8f * 0.45f;
            const Vec2 held = m_strokes[2].second - finger;
            EXPECT_NEAR(held.x, -reach * size.width, 1e-2f);
            EXPECT_NEAR(held.y, reach * size.height, 1e-2f);
        }
        touchUp(finger.x, finger.y);
        stepSeconds(0.4f);
    }
}

TEST_F(MakeUpToolTest, ReleaseOrCancelGlidesHomeAndTellsTheOwner) {
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel);
        m_ups.clear();
        MakeUpTool* tool = makeTool();
        ASSERT_NE(tool, nullptr);
        const Vec2 start = world(tool, 20, 20);
        touchDown(start.x, start.y);
        stepFrames(1);
        touchMove(start.x + 100, start.y + 80);
        stepFrames(1);
        const Vec2 end(start.x + 100, start.y + 80);
        if (cancel) touchCancel(end.x, end.y);
        else touchUp(end.x, end.y);
        stepFrames(1);
        ASSERT_EQ(m_ups.size(), 1u);
        EXPECT_EQ(m_ups[0], end);
        EXPECT_NE(tool->getPosition(), Vec2(300, 400));  // still on its way
        stepSeconds(0.35f);
        EXPECT_EQ(tool->getPosition(), Vec2(300, 400));
        EXPECT_FLOAT_EQ(tool->getScale(), 0.8f);
    }
}

TEST_F(MakeUpToolTest, OnlyTheFirstPlacementBecomesHomeUnlessSaved) {
    MakeUpTool* tool = makeTool();
    ASSERT_NE(tool, nullptr);
    tool->setPosition(Vec2(100, 100));
    EXPECT_EQ(tool->getHomePosition(), Vec2(300, 400));
    tool->savePosition();
    EXPECT_EQ(tool->getHomePosition(), Vec2(100, 100));
    tool->setDefaultScale(0.5f);
    EXPECT_FLOAT_EQ(tool->getScale(), 0.5f);
    // A pick-up during the glide home stops it where it is and grows again.
    const Vec2 p = world(tool, 10, 10);
    touchDown(p.x, p.y);
    stepFrames(1);
    touchMove(p.x + 200, p.y);
    stepFrames(1);
    touchUp(p.x + 200, p.y);
    stepSeconds(0.1f);
    const Vec2 midway = tool->getPosition();
    const Vec2 q = world(tool, 10, 10);
    touchDown(q.x, q.y);
    stepSeconds(0.4f);
    EXPECT_EQ(tool->getPosition(), midway);
    EXPECT_FLOAT_EQ(tool->getScale(), 1.0f);
    touchUp(q.x, q.y);
    stepSeconds(0.4f);
    EXPECT_EQ(tool->getPosition(), Vec2(100, 100));
    EXPECT_FLOAT_EQ(tool->getScale(), 0.5f);
}

}  // namespace
