// Scroll view: content offset set at once, animated and over a duration
// (with the delegate told on every frame), stopping the animation and the
// slowing-down, the range and bounce, and touches forwarded by hand.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

using eng::ScrollView;
using eng::Size;
using eng::Vec2;

namespace {

struct RecordingDelegate : eng::ScrollViewDelegate {
    std::vector<Vec2> offsets;
    int zooms = 0;
    void scrollViewDidScroll(ScrollView* view) override { offsets.push_back(view->getContentOffset()); }
    void scrollViewDidZoom(ScrollView*) override { ++zooms; }
};

class ScrollViewTest : public uitest::UiFixture {
protected:
    // A 200×300 view at (100, 100) onto a 200×900 container, vertical.
    void SetUp() override {
        UiFixture::SetUp();
        m_view = ScrollView::create(Size(200, 300));
        ASSERT_NE(m_view, nullptr);
        m_view->getContainer()->setContentSize(Size(200, 900));
        m_view->setDirection(ScrollView::Direction::VERTICAL);
        m_view->setPosition(Vec2(100, 100));
        m_view->setDelegate(&m_delegate);
        stage()->addChild(m_view);
    }
    // Touches handed to the view directly, as an owner that took its listener away does.
    void press(eng::Touch& t, float x, float y) { t.setTouchInfo(0, Vec2(x, y), true); }
    void move(eng::Touch& t, float x, float y) { t.setTouchInfo(0, Vec2(x, y), false); }

    ScrollView* m_view = nullptr;
    RecordingDelegate m_delegate;
};

TEST_F(ScrollViewTest, OffsetIsTheContainersLowerLeftAndTheDelegateHearsOfIt) {
    m_view->setContentOffset(Vec2(0, -250));
    EXPECT_EQ(m_view->getContentOffset(), Vec2(0, -250));
    EXPECT_EQ(m_view->getContainer()->getPosition(), Vec2(0, -250));
    EXPECT_EQ(m_delegate.offsets.back(), Vec2(0, -250));
    EXPECT_EQ(m_view->minContainerOffset(), Vec2(0, -600));
    EXPECT_EQ(m_view->maxContainerOffset(), Vec2(0, 0));
    // World position of the container's lower-left corner.
    EXPECT_EQ(m_view->getContainer()->convertToWorldSpace(Vec2()), Vec2(100, -150));
}

TEST_F(ScrollViewTest, ZoomScalesTheContainerAndItsRange) {
    m_view->setZoomScale(0.5f);
    EXPECT_EQ(m_delegate.zooms, 1);
    EXPECT_FLOAT_EQ(m_view->getZoomScale(), 0.5f);
    EXPECT_EQ(m_view->minContainerOffset(), Vec2(0, -150));  // 300 − 900 × 0.5
    m_view->setZoomScale(0.5f);  // unchanged: no news
    m_view->setZoomScale(0.f);   // refused
    EXPECT_EQ(m_delegate.zooms, 1);
}

TEST_F(ScrollViewTest, OffsetOverADurationArrivesOnTimeAndReportsEveryFrame) {
    m_view->setContentOffsetInDuration(Vec2(0, -300), 0.5f);
    stepFrames(15);  // 0.25 s: half way (linear)
    EXPECT_NEAR(m_view->getContentOffset().y, -150.f, 1.0);
    EXPECT_TRUE(m_view->isAnimatingContentOffset());
    stepFrames(15);
    EXPECT_EQ(m_view->getContentOffset(), Vec2(0, -300));
    EXPECT_GE(m_delegate.offsets.size(), 29u);
    EXPECT_EQ(m_delegate.offsets.back(), Vec2(0, -300));
    stepFrames(2);
    EXPECT_FALSE(m_view->isAnimatingContentOffset());

    m_view->setContentOffset(Vec2(0, -100), true);  // animated: short slide
    EXPECT_EQ(m_view->getContentOffset(), Vec2(0, -300));
    stepSeconds(0.2f);
    EXPECT_EQ(m_view->getContentOffset(), Vec2(0, -100));
}

TEST_F(ScrollViewTest, ADelayOfTheSameDurationSeesTheFinalOffset) {
    // An owner animates the offset and, on another node, waits as long and
    // then reads the offset: it must read the target, not one frame short.
    for (float seconds : {0.1f, 0.25f, 0.5f}) {
        SCOPED_TRACE(seconds);
        m_view->setContentOffset(Vec2(0, -600));
        Vec2 seen(1, 1);
        m_view->setContentOffsetInDuration(Vec2(0, -145), seconds);
        stage()->runAction(eng::Sequence::create(eng::DelayTime::create(seconds),
                                                 eng::CallFunc::create([&] { seen = m_view->getContentOffset(); })));
        stepSeconds(seconds + 0.05f);
        EXPECT_EQ(seen, Vec2(0, -145));
    }
}

TEST_F(ScrollViewTest, StoppingTheAnimationLeavesTheOffsetWhereItIs) {
    m_view->setContentOffsetInDuration(Vec2(0, -300), 0.5f);
    stepFrames(10);
    m_view->stopAnimatedContentOffset();
    const Vec2 stopped = m_view->getContentOffset();
    stepSeconds(0.6f);
    EXPECT_EQ(m_view->getContentOffset(), stopped);

    // Setting an offset at once also ends a running slide.
    m_view->setContentOffsetInDuration(Vec2(0, -500), 0.5f);
    stepFrames(5);
    m_view->setContentOffset(Vec2(0, -50));
    stepSeconds(0.6f);
    EXPECT_EQ(m_view->getContentOffset(), Vec2(0, -50));
}

TEST_F(ScrollViewTest, AfterAFlingItSlowsDownUnlessTheDecelerationIsStopped) {
    eng::Touch t;
    m_view->setContentOffset(Vec2(0, -300));
    press(t, 200, 200);
    ASSERT_TRUE(m_view->onTouchBegan(&t, nullptr));
    move(t, 210, 220);  // vertical only: x is ignored
    m_view->onTouchMoved(&t, nullptr);
    EXPECT_EQ(m_view->getContentOffset(), Vec2(0, -280));
    m_view->onTouchEnded(&t, nullptr);
    EXPECT_TRUE(m_view->isDecelerating());
    stepFrames(3);
    const float coasting = m_view->getContentOffset().y;
    EXPECT_GT(coasting, -250.f);  // kept moving: 20, then 19, 18.05, ...
    m_view->stopDeceleration();
    stepFrames(30);
    EXPECT_FLOAT_EQ(m_view->getContentOffset().y, coasting);

    // Unscheduling everything the view has scheduled stops it too.
    press(t, 200, 200);
    m_view->onTouchBegan(&t, nullptr);
    move(t, 200, 230);
    m_view->onTouchMoved(&t, nullptr);
    m_view->onTouchEnded(&t, nullptr);
    stepFrames(1);
    m_view->unscheduleAllCallbacks();
    const float held = m_view->getContentOffset().y;
    stepFrames(10);
    EXPECT_FLOAT_EQ(m_view->getContentOffset().y, held);
    EXPECT_FALSE(m_view->isDecelerating());

    // Left alone, it comes to rest by itself.
    press(t, 200, 200);
    m_view->onTouchBegan(&t, nullptr);
    move(t, 200, 205);
    m_view->onTouchMoved(&t, nullptr);
    m_view->onTouchEnded(&t, nullptr);
    stepSeconds(2.f);
    EXPECT_FALSE(m_view->isDecelerating());
}

// A finger that rests before it lifts has stopped the content: no glide.
TEST_F(ScrollViewTest, ReleasedAfterRestingItDoesNotGlide) {
    eng::Touch t;
    m_view->setContentOffset(Vec2(0, -300));
    press(t, 200, 200);
    ASSERT_TRUE(m_view->onTouchBegan(&t, nullptr));
    move(t, 200, 230);
    m_view->onTouchMoved(&t, nullptr);
    stepFrames(10);  // held still
    m_view->onTouchEnded(&t, nullptr);
    EXPECT_FALSE(m_view->isDecelerating());
    stepFrames(20);
    EXPECT_FLOAT_EQ(m_view->getContentOffset().y, -270.f);
}

TEST_F(ScrollViewTest, ReleasedPastAnEndItBouncesBackIntoRange) {
    eng::Touch t;
    m_view->setContentOffset(Vec2(0, -20));
    press(t, 200, 200);
    ASSERT_TRUE(m_view->onTouchBegan(&t, nullptr));
    move(t, 200, 300);
    m_view->onTouchMoved(&t, nullptr);
    EXPECT_EQ(m_view->getContentOffset(), Vec2(0, 80));  // bounce lets it go past 0
    m_view->onTouchEnded(&t, nullptr);
    stepSeconds(0.5f);
    EXPECT_EQ(m_view->getContentOffset(), Vec2(0, 0));

    m_view->setBounceable(false);
    press(t, 200, 200);
    m_view->onTouchBegan(&t, nullptr);
    move(t, 200, 300);
    m_view->onTouchMoved(&t, nullptr);
    EXPECT_EQ(m_view->getContentOffset(), Vec2(0, 0));
    m_view->onTouchCancelled(&t, nullptr);
}

TEST_F(ScrollViewTest, AContainerShorterThanTheViewStaysAtTheTop) {
    m_view->getContainer()->setContentSize(Size(200, 100));
    EXPECT_EQ(m_view->minContainerOffset(), Vec2(0, 200));
    m_view->setContentOffset(Vec2(0, 200));
    eng::Touch t;
    press(t, 200, 200);
    m_view->onTouchBegan(&t, nullptr);
    move(t, 200, 150);
    m_view->onTouchMoved(&t, nullptr);
    m_view->onTouchEnded(&t, nullptr);
    stepSeconds(1.f);
    EXPECT_EQ(m_view->getContentOffset(), Vec2(0, 200));
}

TEST_F(ScrollViewTest, TouchesOutsideTheViewOrWhileHiddenAreRefused) {
    eng::Touch t;
    press(t, 99, 200);
    EXPECT_FALSE(m_view->onTouchBegan(&t, nullptr));
    press(t, 300, 400);  // top-right corner: inside
    EXPECT_TRUE(m_view->onTouchBegan(&t, nullptr));
    m_view->onTouchCancelled(&t, nullptr);
    stage()->setVisible(false);
    EXPECT_FALSE(m_view->onTouchBegan(&t, nullptr));
}

TEST_F(ScrollViewTest, ItsOwnListenerDragsUntilRemoved) {
    m_view->setContentOffset(Vec2(0, -300));
    ASSERT_NE(m_view->getTouchListener(), nullptr);
    drag(Vec2(200, 200), Vec2(200, 260), 3);
    EXPECT_GT(m_view->getContentOffset().y, -300.f);
    m_view->stopDeceleration();

    m_view->setContentOffset(Vec2(0, -300));
    m_view->removeTouchListener();
    EXPECT_EQ(m_view->getTouchListener(), nullptr);
    drag(Vec2(200, 200), Vec2(200, 260), 3);
    stepFrames(5);
    EXPECT_EQ(m_view->getContentOffset(), Vec2(0, -300));
}

TEST_F(ScrollViewTest, WidgetsScrolledOutOfTheViewTakeNoTouch) {
    eng::ui::Button* b = eng::ui::Button::create("pics/red_100x50.png");
    b->setPosition(Vec2(100, 800));  // container y 775..825
    m_view->getContainer()->addChild(b);
    int ended = 0;
    b->addTouchEventListener([&](eng::Ref*, eng::ui::TouchEventType t) { ended += t == eng::ui::TouchEventType::ENDED; });
    m_view->removeTouchListener();
    m_view->setContentOffset(Vec2(0, -300));  // the button is at world y 600, above the view
    tap(200, 600);
    EXPECT_EQ(ended, 0);
    m_view->setContentOffset(Vec2(0, -600));  // now at world y 300
    tap(200, 300);
    EXPECT_EQ(ended, 1);
}

TEST_F(ScrollViewTest, ContentIsClippedToTheView) {
    auto* fill = eng::LayerColor::create(eng::Color4B(255, 0, 0, 255), 200, 900);
    m_view->getContainer()->addChild(fill);
    m_view->setContentOffset(Vec2(0, -300));
    // Inside the view (frame pixels equal design units here) red, outside not.
    EXPECT_EQ(screenPixel(200, 250), eng::Color4B(255, 0, 0, 255));
    EXPECT_NE(screenPixel(200, 450), eng::Color4B(255, 0, 0, 255));
    EXPECT_NE(screenPixel(200, 50), eng::Color4B(255, 0, 0, 255));
}

}  // namespace
