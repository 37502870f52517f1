// Taking a tool off the spa shelf as a child does it: a drag that starts on
// a tool and leaves the shelf takes that tool at whatever angle it set out,
// a flat swipe that stays on the shelf pages on, and a tap lifts the tool a
// little with its pick sound. On three screen shapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "SpaFixture.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/input/TapTolerance.h"
#include "engine/scene/Sprite.h"

using namespace eng;

namespace {

struct Shape {
    int w, h;
};
const Shape kShapes[] = {{1080, 1920}, {1200, 1200}, {1080, 2520}};

class SpaPickUpTest : public SpaFixture {
protected:
    void start(const Shape& shape) {
        startGameEngine(shape.w, shape.h);
        m_spa = startSpa(1);
        ASSERT_NE(m_spa, nullptr);
        m_shelf = m_spa->getPageControl();
        ASSERT_NE(m_shelf, nullptr);
    }
    float shelfTop() const {
        return m_shelf->convertToWorldSpace(Vec2(0, m_shelf->getContentSize().height)).y;
    }
    float pageX() const { return m_shelf->getPages().at(size_t(m_shelf->getCurPageIndex()))->getPositionX(); }
    bool onScreen(const Vec2& p) const {
        const Vec2 o = Director::getInstance()->getVisibleOrigin();
        const Size s = Director::getInstance()->getVisibleSize();
        return p.x >= o.x && p.x <= o.x + s.width && p.y >= o.y && p.y <= o.y + s.height;
    }
    std::vector<std::string> effects() const { return m_audio->effectsPlayed(); }

    Spa* m_spa = nullptr;
    SpaPageControl* m_shelf = nullptr;
};

// From the middle of a tool, at an angle from the horizontal (degrees,
// counter-clockwise; past 90 the finger heads left), in moves of 6 units
// until it is 40 units above the shelf or leaves the screen.
TEST_F(SpaPickUpTest, ADragThatStartsOnAToolAndLeavesTheShelfTakesItAtAnyAngle) {
    const float angles[] = {10.f, 22.f, 30.f, 45.f, 60.f, 90.f, 120.f, 158.f, 170.f};
    for (const Shape& shape : kShapes) {
        ASSERT_NO_FATAL_FAILURE(start(shape));
        for (float angle : angles) {
            SCOPED_TRACE(testing::Message() << shape.w << "x" << shape.h << " at " << angle << " degrees");
            // Rightwards from the first tool of the page, leftwards from the last.
            const auto& onPage = m_shelf->getPages().at(size_t(m_shelf->getCurPageIndex()))->getChildren();
            auto* tool = dynamic_cast<SpaTool*>(angle < 90.f ? onPage.front() : onPage.back());
            ASSERT_NE(tool, nullptr);
            const Vec2 from = centreOf(tool);
            const float rad = angle * 3.14159265f / 180.f;
            const Vec2 dir(std::cos(rad), std::sin(rad));
            touchDown(from.x, from.y);
            stepFrames(1);
            Vec2 at = from;
            // (Moves come faster than frames, as they do from a quick finger.)
            for (int i = 1; i < 400 && at.y < shelfTop() + 40.f && onScreen(at); ++i) {
                at = from + dir * (6.f * float(i));
                touchMove(at.x, at.y);
                if (i % 8 == 0) stepFrames(1);
            }
            EXPECT_EQ(m_shelf->getDragTool(), tool) << "the tool the finger went down on is in the hand";
            EXPECT_TRUE(tool->getUseSprite()->isVisible());
            // Held still: the pages a swipe had moved slide back and the tool
            // stays under the finger.
            stepSeconds(0.25f);
            EXPECT_NEAR(pageX(), 0.f, 0.5f) << "the shelf is back in place";
            const Vec2 use = tool->getUseSprite()->convertToWorldSpace(
                Vec2(tool->getUseSprite()->getContentSize().width * tool->getDragPoint().x,
                     tool->getUseSprite()->getContentSize().height * tool->getDragPoint().y));
            EXPECT_NEAR(use.x, at.x, 1.f);
            EXPECT_NEAR(use.y, at.y, 1.f);
            touchUp(at.x, at.y);
            stepFrames(1);
            EXPECT_EQ(m_shelf->getDragTool(), nullptr);
            EXPECT_TRUE(tool->getDefaultSprite()->isVisible()) << "back on the shelf";
            EXPECT_EQ(m_shelf->getCurPageIndex(), 0);
            if (m_shelf->getCurPageIndex() != 0) {
                m_shelf->scrollToPage(0);
                stepSeconds(0.3f);
            }
        }
    }
}

TEST_F(SpaPickUpTest, AFlatSwipeThatStaysOnTheShelfPagesOnAndTakesNothing) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(testing::Message() << shape.w << "x" << shape.h);
        ASSERT_NO_FATAL_FAILURE(start(shape));
        const auto& onPage = m_shelf->getPages().at(0)->getChildren();
        const Vec2 from = centreOf(onPage.back());
        touchDown(from.x, from.y);
        stepFrames(1);
        const float width = m_shelf->getContentSize().width;
        for (int i = 1; i <= 20; ++i) {
            touchMove(from.x - width * 0.6f * float(i) / 20.f, from.y + float(i % 3));
            if (i % 5 == 0) stepFrames(1);
        }
        EXPECT_EQ(m_shelf->getDragTool(), nullptr);
        touchUp(from.x - width * 0.6f, from.y);
        stepSeconds(0.3f);
        EXPECT_EQ(m_shelf->getCurPageIndex(), 1) << "the next page";
        EXPECT_TRUE(m_spa->getActiveCanvases().empty());
    }
}

// A tap, with the wobble of a child's finger, on a resting tool: it hops up
// a little and settles, with its pick sound and nothing else.
TEST_F(SpaPickUpTest, ATapLiftsTheToolALittleWithItsPickSound) {
    struct Tap {
        const char* what;
        Vec2 wobble;
    };
    const Tap taps[] = {
        {"still", Vec2(0, 0)},
        {"11 units up", Vec2(0, 11)},
        {"25 units sideways", Vec2(-25, 0)},
        {"diagonal, just within the tolerance", Vec2(27, 27)},
    };
    for (const Shape& shape : kShapes) {
        ASSERT_NO_FATAL_FAILURE(start(shape));
        for (const Tap& t : taps) {
            SCOPED_TRACE(testing::Message() << shape.w << "x" << shape.h << " " << t.what);
            SpaTool* milk = toolWith(m_spa, "cleansingmilk");
            ASSERT_NE(milk, nullptr);
            const float rest = milk->getDefaultSprite()->getPositionY();
            const Vec2 at = centreOf(milk);
            m_audio->clear();
            touchDown(at.x, at.y);
            stepFrames(1);
            for (int i = 1; i <= 4; ++i) {
                touchMove(at.x + t.wobble.x * float(i) / 4.f, at.y + t.wobble.y * float(i) / 4.f);
                stepFrames(1);
            }
            touchUp(at.x + t.wobble.x, at.y + t.wobble.y);
            stepSeconds(SpaTool::kLiftUpTime);
            EXPECT_GT(milk->getDefaultSprite()->getPositionY(), rest + SpaTool::kLiftHeight * 0.7f) << "lifted";
            EXPECT_TRUE(milk->getDefaultSprite()->isVisible());
            EXPECT_FALSE(milk->getUseSprite()->isVisible()) << "not taken";
            EXPECT_EQ(effects(), std::vector<std::string>{"Sound/Game/SPA/cleansingmilk_pick.mp3"});
            EXPECT_TRUE(m_spa->getActiveCanvases().empty());
            EXPECT_EQ(m_shelf->getDragTool(), nullptr);
            stepSeconds(SpaTool::kLiftDownTime + 0.05f);
            EXPECT_FLOAT_EQ(milk->getDefaultSprite()->getPositionY(), rest) << "settled back";
            EXPECT_FLOAT_EQ(pageX(), 0.f) << "the shelf did not move";
        }
    }
}

TEST_F(SpaPickUpTest, ACancelledTouchOrAMovePastTheToleranceIsNoTap) {
    ASSERT_NO_FATAL_FAILURE(start(kShapes[0]));
    SpaTool* milk = toolWith(m_spa, "cleansingmilk");
    ASSERT_NE(milk, nullptr);
    const float rest = milk->getDefaultSprite()->getPositionY();
    const Vec2 at = centreOf(milk);
    m_audio->clear();
    touchDown(at.x, at.y);
    stepFrames(1);
    touchCancel(at.x, at.y);
    stepSeconds(SpaTool::kLiftUpTime);
    EXPECT_FLOAT_EQ(milk->getDefaultSprite()->getPositionY(), rest);
    EXPECT_TRUE(effects().empty());

    // Out past the tolerance along the shelf and back: a swipe that came
    // back, not a tap.
    touchDown(at.x, at.y);
    stepFrames(1);
    touchMove(at.x - kTapTolerance - 5.f, at.y);
    stepFrames(1);
    touchMove(at.x, at.y);
    stepFrames(1);
    touchUp(at.x, at.y);
    stepSeconds(SpaTool::kLiftUpTime);
    EXPECT_FLOAT_EQ(milk->getDefaultSprite()->getPositionY(), rest);
    EXPECT_TRUE(effects().empty());
}

}  // namespace
