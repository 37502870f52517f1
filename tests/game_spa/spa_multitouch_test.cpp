// Several fingers in the spa scene: a tool dragged from the shelf while a
// second finger taps the back button (not taken: the tool was pressed
// first), or while the app leaves; two fingers
// on the shelf (one swipe, one snap; the second finger takes nothing).
#include <gtest/gtest.h>

#include "PopUpLayer.h"
#include "SpaFixture.h"
#include "base/scribble/ScribbleArmatureNode.h"
#include "engine/app/HostContract.h"
#include "engine/renderer/Image.h"
#include "engine/canvas/RenderTexture.h"

using namespace eng;

namespace {

class SpaMultiTouchTest : public SpaFixture {
protected:
    void SetUp() override {
        SpaFixture::SetUp();
        m_spa = startSpa(1);
        ASSERT_NE(m_spa, nullptr);
        m_shelf = m_spa->getPageControl();
        m_milk = toolWith(m_spa, "cleansingmilk");
        ASSERT_NE(m_milk, nullptr);
        ASSERT_EQ(m_milk->getParent(), m_shelf->getPages().at(size_t(m_shelf->getCurPageIndex())))
            << "the milk is on the shown page";
    }
    // Finger 0 lifts the milk off the shelf (a steep first move past the tap
    // tolerance) and strokes it once over the face.
    void takeMilkToTheFace() {
        const Vec2 at = centreOf(m_milk);
        touchDown(at.x, at.y, 0);
        stepFrames(1);
        touchMove(at.x, at.y + 50, 0);
        stepFrames(1);
        ASSERT_EQ(m_shelf->getDragTool(), m_milk);
        stroke(250, 330, 0);
    }
    void stroke(float x0, float x1, int finger) {
        for (int i = 0; i <= 8; ++i) {
            touchMove(x0 + (x1 - x0) * float(i) / 8.f, 470, finger);
            stepFrames(1);
        }
    }
    Image* canvasNow() { return m_spa->getEraseCanvas("hubble_bubble")->getCanvas()->newImage(); }
    // The tool is back on the shelf: not dragged, its shelf picture shown.
    void expectMilkHome() {
        EXPECT_EQ(m_shelf->getDragTool(), nullptr);
        EXPECT_TRUE(m_spa->getActiveCanvases().empty());
        EXPECT_TRUE(m_milk->getChildren().at(0)->isVisible()) << "its shelf picture";
        EXPECT_FALSE(m_milk->getChildren().at(2)->isVisible()) << "no tool in the hand";
    }
    // Finger 0 goes on over the face and lifts: the canvas stays as it was.
    void strokeAndLiftPaintingNothing(const char* why) {
        Image* before = canvasNow();
        stroke(330, 400, 0);
        touchUp(400, 470, 0);
        stepFrames(1);
        Image* after = canvasNow();
        EXPECT_EQ(changedPixels(before, after), 0) << why;
        before->release();
        after->release();
        expectMilkHome();
    }
    float pageX(int i) const { return m_shelf->getPages().at(size_t(i))->getPositionX(); }
    Vec2 emptyShelfPoint(float dx = 0) const {
        // Between the shelf's tools, low on the shelf.
        const Vec2 centre = m_shelf->convertToWorldSpace(
            Vec2(m_shelf->getContentSize().width / 2, m_shelf->getContentSize().height * 0.1f));
        return centre + Vec2(dx, 0);
    }

    Spa* m_spa = nullptr;
    SpaPageControl* m_shelf = nullptr;
    SpaTool* m_milk = nullptr;
};

}  // namespace

TEST_F(SpaMultiTouchTest, SecondFingerOnTheBackButtonWhileAToolIsHeldIsNotTaken) {
    ASSERT_NO_FATAL_FAILURE(takeMilkToTheFace());
    const Vec2 back = centreOf(widget(m_spa, "public_btn_back"));
    touchDown(back.x, back.y, 1);
    stepFrames(1);
    touchUp(back.x, back.y, 1);
    stepFrames(1);
    EXPECT_FALSE(m_spa->getBackDialog()->isVisible()) << "the tool, pressed first, wins";
    EXPECT_EQ(m_shelf->getDragTool(), m_milk) << "still in the hand";
    Image* before = canvasNow();
    stroke(330, 400, 0);
    Image* after = canvasNow();
    EXPECT_GT(changedPixels(before, after), 0) << "the stroke paints on";
    before->release();
    after->release();
    touchUp(400, 470, 0);
    stepFrames(1);
    expectMilkHome();
}

TEST_F(SpaMultiTouchTest, GoingToTheBackgroundPutsTheDraggedToolBack) {
    testsupport::StoppingApp app;
    HostContract host(app);
    ASSERT_TRUE(host.surfaceCreated(Director::getInstance()->getOpenGLView(), 640, 960));
    ASSERT_NO_FATAL_FAILURE(takeMilkToTheFace());
    host.pause();
    expectMilkHome();
    host.resume();
    strokeAndLiftPaintingNothing("the finger lost its tool");
}

TEST_F(SpaMultiTouchTest, ASecondFingerOnTheShelfDoesNotStealTheDraggedTool) {
    ASSERT_NO_FATAL_FAILURE(takeMilkToTheFace());
    const float page0 = pageX(0);
    const Vec2 p = emptyShelfPoint();
    touchDown(p.x, p.y, 1);
    stepFrames(1);
    touchMove(p.x + 1, p.y + 60, 1);  // steep: would pick up a tool
    stepFrames(1);
    touchMove(p.x - 150, p.y + 60, 1);
    stepFrames(1);
    EXPECT_EQ(m_shelf->getDragTool(), m_milk) << "the first finger keeps its tool";
    EXPECT_EQ(pageX(0), page0) << "the shelf does not move under the second finger";
    touchUp(p.x - 150, p.y + 60, 1);
    stepFrames(1);
    EXPECT_EQ(m_shelf->getDragTool(), m_milk) << "its lift does not drop the first finger's tool";
    EXPECT_FALSE(m_shelf->isAutoScrolling());

    Image* before = canvasNow();
    stroke(330, 400, 0);
    Image* after = canvasNow();
    EXPECT_GT(changedPixels(before, after), 200) << "the first finger still paints";
    before->release();
    after->release();
    touchUp(400, 470, 0);
    stepFrames(1);
    expectMilkHome();
}

TEST_F(SpaMultiTouchTest, TwoFingersSwipingTheShelfMoveItOnceAndSnapOnce) {
    ASSERT_GE(m_shelf->getPageCount(), 2);
    const int page = m_shelf->getCurPageIndex();
    const Vec2 a = emptyShelfPoint(-40), b = emptyShelfPoint(40);
    const float start = pageX(page);
    touchDown(a.x, a.y, 0);
    touchDown(b.x, b.y, 1);
    stepFrames(1);
    // Flat first moves past the tap tolerance: swipes, the shelf catching up
    // with the finger. Both fingers go 60 to the left.
    touchMove(a.x - 1, a.y, 0);
    touchMove(b.x - 1, b.y, 1);
    stepFrames(1);
    touchMove(a.x - 60, a.y, 0);
    touchMove(b.x - 60, b.y, 1);
    stepFrames(1);
    touchMove(a.x - 61, a.y, 0);
    touchMove(b.x - 61, b.y, 1);
    stepFrames(1);
    EXPECT_NEAR(pageX(page), start - 61, 0.5f) << "one finger's way, not both";
    // The second finger lifts: no snap yet, the first still holds the shelf.
    touchUp(b.x - 61, b.y, 1);
    stepFrames(1);
    EXPECT_FALSE(m_shelf->isAutoScrolling());
    touchMove(a.x - 81, a.y, 0);
    stepFrames(1);
    EXPECT_NEAR(pageX(page), start - 81, 0.5f);
    touchUp(a.x - 81, a.y, 0);
    stepSeconds(0.5f);
    EXPECT_EQ(m_shelf->getCurPageIndex(), page) << "a short swipe snaps back, once";
    EXPECT_NEAR(pageX(page), start, 0.5f);
    EXPECT_FALSE(m_shelf->isAutoScrolling());
}
