// The tool shelf: tool drag against swipe on the first movement, page
// snapping and its limits, the indicator dots.
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "SpaPageControl.h"
#include "SpaTool.h"
#include "engine/app/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace eng;

namespace {

const char* const kTool = "content/spa/tool/shampoo_default.png";
const char* const kDot = "content/page_default.png";
const char* const kMark = "content/page_active.png";
// The width of one page and of the whole shelf, so a page at x 0 fills the view and its right
// neighbour waits at 640.
const float W = 640.f;

// Drives a real shelf in a running scene through simulated touches. The tests read page positions,
// the current page index and the dots' marks to see what a gesture did, and m_downs to see whether
// it picked up a tool.
class SpaPageControlTest : public testsupport::EngineFixture {
protected:
    // A shelf of the given pages with one tool in the middle of each, centred
    // at (320, 200), laid out by one drawn frame.
    SpaPageControl* makeShelf(int pages, const char* dot = kDot) {
        Scene* scene = Scene::create();
        Layer* layer = Layer::create();
        scene->addChild(layer);
        SpaPageControl* shelf = SpaPageControl::create(170);
        shelf->setPosition(320, 200);
        shelf->setIndicate(dot, kMark);
        for (int i = 0; i < pages; ++i) {
            SpaTool* tool = SpaTool::create(kTool, "", kTool);
            // Records each pickup instead of acting on it. Only tools made here have this
            // callback; the ones a test adds itself leave m_downs alone.
            tool->m_toolDownCall = [this](SpaTool* t, const Vec2&) { m_downs.push_back(t); };
            shelf->addTool(tool, i);
        }
        layer->addChild(shelf);
        runScene(scene);
        return shelf;
    }
    static float pageX(SpaPageControl* shelf, int i) { return shelf->getPages().at(i)->getPositionX(); }
    // A horizontal swipe on empty shelf space by dx: a wobble within the tap
    // tolerance moves nothing, the flat move past it is a swipe and the
    // pages catch up with the finger.
    void swipeBy(float dx, float y = 140) {
        // Starts 80 to the right of the tool's centre and low on the strip, which reaches from y
        // 115 to 285. The finger is still down on return, so the caller has to send the touchUp
        // that triggers the snap.
        touchDown(400, y);
        touchMove(399, y);
        touchMove(400 + dx, y);
    }
    // The active mark is a child of its dot under tag 1001, and is shown or hidden with the
    // current page. This needs a dot for page i, so it can't be used on a shelf without an
    // indicator.
    static bool marked(SpaPageControl* shelf, int i) {
        return shelf->getDots().at(i)->getChildByTag(1001)->isVisible();
    }

    // Shared by every shelf a test makes, so the pickups add up over a whole test.
    std::vector<SpaTool*> m_downs;
};

// The tangent of thirty degrees is about 0.577: (10, 6) lies at about 31 degrees and drags, (10,
// 5) at about 26.6 and swipes. The direction's signs do not matter, and a move of zero length is
// no drag.
TEST(SpaPageControlAngle, MoreThanThirtyDegreesFromTheHorizontalDragsATool) {
    struct Case {
        Vec2 move;
        bool drag;
    } cases[] = {
        {Vec2(10, 6), true},   {Vec2(10, 5), false},  {Vec2(-10, -6), true}, {Vec2(-10, 5), false},
        {Vec2(0, 3), true},    {Vec2(0, -3), true},   {Vec2(0, 0), false},   {Vec2(7, 0), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpaPageControl::canDragTool(c.move), c.drag) << c.move.x << "," << c.move.y;
    }
}

TEST_F(SpaPageControlTest, PagesLieSideBySideWithToolsSpreadEvenly) {
    SpaPageControl* shelf = makeShelf(3);
    EXPECT_EQ(shelf->getContentSize().width, W);
    EXPECT_EQ(shelf->getContentSize().height, 170.f);
    ASSERT_EQ(shelf->getPageCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pageX(shelf, i), i * W);
    // Two more tools on page 1 and one on a page that does not exist yet.
    shelf->addTool(SpaTool::create(kTool, "", ""), 1);
    shelf->addTool(SpaTool::create(kTool, "", ""), 1);
    // An index past the end adds just one page: 9 on a shelf of three gives page 3, not seven new
    // pages.
    shelf->addTool(SpaTool::create(kTool, "", ""), 9);
    shelf->addTool(SpaTool::create(kTool, "", ""), -4);
    // The new page and the added tools get their places in a frame, so one has to pass before
    // positions are read.
    stepFrames(1);
    EXPECT_EQ(shelf->getPageCount(), 4);
    EXPECT_EQ(pageX(shelf, 3), 3 * W);
    const auto& onPage1 = shelf->getPages().at(1)->getChildren();
    ASSERT_EQ(onPage1.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Three tools split the width into four equal parts, which puts them at 160, 320 and 480,
        // at half the strip's height of 170.
        EXPECT_FLOAT_EQ(onPage1[i]->getPositionX(), (i + 1) * W / 4);
        EXPECT_FLOAT_EQ(onPage1[i]->getPositionY(), 85.f);
    }
    EXPECT_EQ(shelf->getPages().at(0)->getChildrenCount(), 2u) << "a negative index means page 0";
    // Three from makeShelf and four added here; the dots follow the four pages instead.
    EXPECT_EQ(shelf->getTools().size(), 7u);
    EXPECT_EQ(shelf->getDots().size(), 4u);
}

TEST_F(SpaPageControlTest, ReleasedSwipeSnapsToTheNearestPage) {
    struct Case {
        float dx;
        int page;
    } cases[] = {
        {-W / 2, 1},      // exactly half a page: the next page
        {-W / 2 + 1, 0},  // just short of it: back to the same page
        {W / 2, 0},       // rightwards on the first page: clamped, back at once
    };
    for (const Case& c : cases) {
        // A new shelf for each case, so that no page index or offset carries over from the swipe
        // before.
        SpaPageControl* shelf = makeShelf(3);
        swipeBy(c.dx);
        touchUp(400 + c.dx, 140);
        EXPECT_EQ(shelf->getCurPageIndex(), c.page) << c.dx;
        stepFrames(13);  // 0.2 s and a frame
        EXPECT_FALSE(shelf->isAutoScrolling());
        EXPECT_NEAR(pageX(shelf, c.page), 0.f, 1e-3) << c.dx;
        EXPECT_TRUE(marked(shelf, c.page));
        // The cases end on page 0 or 1, so 1 - c.page is the other of the two: the old mark must
        // go out when the new one lights.
        EXPECT_FALSE(marked(shelf, 1 - c.page));
        EXPECT_TRUE(m_downs.empty());
    }
}

TEST_F(SpaPageControlTest, TheSnapTakesAFifthOfASecond) {
    SpaPageControl* shelf = makeShelf(2);
    shelf->scrollToPage(1);
    stepFrames(6);  // half way
    // Six frames are 0.1 s, half of the snap. Page 1 has gone from 640 to 320, which also shows
    // that the speed is even.
    EXPECT_NEAR(pageX(shelf, 1), W / 2, 1.f);
    EXPECT_TRUE(shelf->isAutoScrolling());
    EXPECT_FALSE(marked(shelf, 1)) << "the dot changes when the snap ends";
    stepFrames(7);
    EXPECT_NEAR(pageX(shelf, 1), 0.f, 1e-3);
    EXPECT_TRUE(marked(shelf, 1));
    // Pages 5 and -1 do not exist on a shelf of two. Such calls are ignored rather than clamped:
    // no scroll starts and page 1 stays current.
    shelf->scrollToPage(5);
    shelf->scrollToPage(-1);
    EXPECT_FALSE(shelf->isAutoScrolling());
    EXPECT_EQ(shelf->getCurPageIndex(), 1);
}

TEST_F(SpaPageControlTest, TheLastPageStopsAtHalfAPageAndComesBack) {
    SpaPageControl* shelf = makeShelf(2);
    shelf->scrollToPage(1);
    stepFrames(13);
    // The finger ends 500 to the left, but page 1 stops at -320 because no page follows it.
    swipeBy(-500);
    EXPECT_NEAR(pageX(shelf, 1), -W / 2, 1e-3) << "pulled left by at most half a page";
    touchUp(-101, 140);
    EXPECT_NEAR(pageX(shelf, 1), 0.f, 1e-3) << "released there: back at once";
    EXPECT_FALSE(shelf->isAutoScrolling());

    // Only 100 of the 320 allowed, so the release starts an ordinary timed snap instead of the
    // jump above.
    swipeBy(-100);
    touchUp(299, 140);
    EXPECT_EQ(shelf->getCurPageIndex(), 1);
    EXPECT_TRUE(shelf->isAutoScrolling()) << "released before the limit: slides back";
    stepFrames(13);
    EXPECT_NEAR(pageX(shelf, 1), 0.f, 1e-3);
}

TEST_F(SpaPageControlTest, ASteepFirstMoveOverAToolPicksItUp) {
    SpaPageControl* shelf = makeShelf(2);
    SpaTool* tool = shelf->getTools().at(0);
    // A point 20 above the tool's bottom edge, in world coordinates as the touches need.
    const Vec2 c = tool->convertToWorldSpace(Vec2(tool->getContentSize().width / 2, 20));
    touchDown(c.x, c.y);
    touchMove(c.x + 3, c.y + 10);
    EXPECT_TRUE(m_downs.empty()) << "within the tap tolerance nothing is decided";
    // About 75 degrees from the horizontal and past the tolerance, so this is the move that
    // decides between drag and swipe.
    touchMove(c.x + 12, c.y + 45);
    ASSERT_EQ(m_downs.size(), 1u);
    EXPECT_EQ(shelf->getDragTool(), tool);
    touchMove(c.x - 200, c.y + 300);
    EXPECT_EQ(pageX(shelf, 0), 0.f) << "a dragged tool does not move the pages";
    EXPECT_TRUE(tool->getUseSprite()->isVisible());
    touchUp(c.x - 200, c.y + 300);
    EXPECT_EQ(shelf->getDragTool(), nullptr);
    EXPECT_TRUE(tool->getDefaultSprite()->isVisible());
    EXPECT_FALSE(shelf->isAutoScrolling());

    // Steep over empty space: no tool, and the movements after it swipe.
    touchDown(40, 120);
    touchMove(42, 165);
    EXPECT_EQ(m_downs.size(), 1u);
    // Taken after the deciding move, since that move may already have shifted the page. The next
    // one goes from x 42 to -58, which must add exactly -100.
    const float afterDecision = pageX(shelf, 0);
    touchMove(-58, 165);
    EXPECT_EQ(pageX(shelf, 0), afterDecision - 100.f);
    touchUp(-58, 165);
}

TEST_F(SpaPageControlTest, TheStripIsClearButWhatLiesOnItShows) {
    SpaPageControl* shelf = makeShelf(1);
    // The strip's own opacity of 0 must not pass on to its children, which is why the pixels of
    // the tool and the dot are checked as well.
    EXPECT_EQ(shelf->getOpacity(), 0);
    // Black where the strip is empty; the tool and the dot are drawn.
    EXPECT_EQ(screenPixel(20, 230).r, 0);
    EXPECT_EQ(screenPixel(20, 230).b, 0);
    const Vec2 tool = shelf->getTools().at(0)->convertToWorldSpace(
        Vec2(shelf->getTools().at(0)->getContentSize().width / 2, shelf->getTools().at(0)->getContentSize().height / 2));
    const Color4B toolPixel = screenPixel(int(tool.x), int(tool.y));
    EXPECT_GT(toolPixel.r + toolPixel.g + toolPixel.b, 100);
    const Vec2 dot = shelf->getDots().at(0)->convertToWorldSpace(
        Vec2(shelf->getDots().at(0)->getContentSize().width / 2, shelf->getDots().at(0)->getContentSize().height / 2));
    const Color4B dotPixel = screenPixel(int(dot.x), int(dot.y));
    EXPECT_GT(dotPixel.r + dotPixel.g + dotPixel.b, 100);
}

TEST_F(SpaPageControlTest, DotsAreCentredOnTheBottomEdge) {
    SpaPageControl* one = makeShelf(1);
    ASSERT_EQ(one->getDots().size(), 1u);
    const Sprite* dot = one->getDots().at(0);
    EXPECT_FLOAT_EQ(dot->getPositionX(), W / 2);
    EXPECT_FLOAT_EQ(dot->getPositionY(), dot->getContentSize().height / 2);
    EXPECT_TRUE(marked(one, 0));

    SpaPageControl* three = makeShelf(3);
    const float w = three->getDots().at(0)->getContentSize().width;
    // Three dots with two gaps of 20 make a row of 3w + 40, centred on the shelf. Half a dot is
    // added because positions are dot centres. With w at 20 the row would be 100 wide and the
    // first dot at 280.
    EXPECT_FLOAT_EQ(three->getDots().at(0)->getPositionX(), (W - (3 * w + 40)) / 2 + w / 2);
    EXPECT_FLOAT_EQ(three->getDots().at(2)->getPositionX() - three->getDots().at(1)->getPositionX(), w + 20);

    // A snap of distance 0 ends in the next frame and marks the dot again.
    three->getDots().at(0)->getChildByTag(1001)->setVisible(false);
    three->scrollToPage(0);
    stepFrames(1);
    EXPECT_FALSE(three->isAutoScrolling());
    EXPECT_TRUE(marked(three, 0));
}

TEST_F(SpaPageControlTest, AMissingDotPictureLeavesNoIndicatorButAWorkingShelf) {
    SpaPageControl* shelf = makeShelf(2, "content/no_such_dot.png");
    EXPECT_TRUE(logContains("not found img:content/no_such_dot.png"));
    EXPECT_TRUE(shelf->getDots().empty());
    // Paging must not depend on the dots: the half-page swipe still moves on to page 1 though
    // there is no mark to change.
    swipeBy(-W / 2);
    touchUp(79, 140);
    stepFrames(13);
    EXPECT_EQ(shelf->getCurPageIndex(), 1);
    EXPECT_NEAR(pageX(shelf, 1), 0.f, 1e-3);
}

}  // namespace
