// List view: items stacked from the top, jump and timed scrolls to either
// end with and without easing, dragging (also from an item, which is then
// cancelled), the glide after a release while moving, and the spring back
// from past an end.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"

using eng::Size;
using eng::Vec2;
using namespace eng::ui;

namespace {

class ListViewTest : public uitest::UiFixture {
protected:
    // A 100×300 list at (300, 100) with ten 50-high buttons: 500 of content,
    // so the top shows at offset −200 and the bottom at 0.
    void SetUp() override {
        UiFixture::SetUp();
        m_list = ListView::create();
        m_list->setContentSize(Size(100, 300));
        m_list->setPosition(Vec2(300, 100));
        for (int i = 0; i < 10; ++i) {
            Button* b = Button::create("pics/red_100x50.png");
            b->setName("item" + std::to_string(i));
            b->setPositionX(50);
            m_list->pushBackCustomItem(b);
        }
        stage()->addChild(m_list);
    }
    ListView* m_list = nullptr;
};

TEST_F(ListViewTest, ItemsStackFromTheTopAndTheListStartsAtTheTop) {
    EXPECT_FLOAT_EQ(m_list->getTopOffset(), -200.f);
    EXPECT_FLOAT_EQ(m_list->getScrollOffset(), -200.f);
    // Item 0's top touches the list's top edge (world y 400).
    Vec2 top0 = m_list->getItem(0)->convertToWorldSpace(Vec2(0, 50));
    EXPECT_FLOAT_EQ(top0.y, 400.f);
    m_list->setItemsMargin(10);
    EXPECT_FLOAT_EQ(m_list->getTopOffset(), -290.f);
    EXPECT_FLOAT_EQ(m_list->getItem(1)->getPositionY() + 25 + 10, m_list->getItem(0)->getPositionY() - 25);
}

struct ScrollCase {
    const char* what;
    bool toBottom;
    bool attenuated;
    float atHalfTime;  // expected offset after half of the 0.3 s
};

const ScrollCase kScrolls[] = {
    {"to bottom, eased out: three quarters done at half time", true, true, -50.f},
    {"to bottom, linear: half done at half time", true, false, -100.f},
    {"to top, eased out", false, true, -150.f},
};

TEST_F(ListViewTest, TimedScrollsReachTheEndOnTimeWithTheirEasing) {
    for (const ScrollCase& c : kScrolls) {
        SCOPED_TRACE(c.what);
        if (c.toBottom) {
            m_list->jumpToTop();
            m_list->scrollToBottom(0.3f, c.attenuated);
        } else {
            m_list->jumpToBottom();
            m_list->scrollToTop(0.3f, c.attenuated);
        }
        stepFrames(9);
        EXPECT_NEAR(m_list->getScrollOffset(), c.atHalfTime, 1.0);
        EXPECT_TRUE(m_list->isScrolling());
        stepFrames(9);
        EXPECT_FLOAT_EQ(m_list->getScrollOffset(), c.toBottom ? 0.f : -200.f);
        EXPECT_FALSE(m_list->isScrolling());
    }
}

TEST_F(ListViewTest, DragFromAnItemScrollsAndCancelsTheItem) {
    uitest::TouchLog log;
    log.attach(m_list->getItem(2));
    // Item 2 is shown at world y 250..300. The finger rests before it lifts,
    // so the list does not glide on.
    touchDown(350, 275);
    stepFrames(1);
    for (int i = 1; i <= 4; ++i) {
        touchMove(350, 275 + 20 * i);
        stepFrames(1);
    }
    stepFrames(10);
    touchUp(350, 355);
    stepFrames(1);
    EXPECT_NEAR(m_list->getScrollOffset(), -120.f, 0.01);
    EXPECT_TRUE(log.has("item2:canceled"));
    EXPECT_FALSE(log.has("item2:ended"));

    // A plain tap on an item is a tap.
    log.clear();
    uitest::TouchLog log5;
    log5.attach(m_list->getItem(5));
    // Scrolled by 80, item 5 (world y 100..150 at the top) now shows at 180..230.
    tap(350, 205);
    EXPECT_TRUE(log5.has("item5:ended"));
}

TEST_F(ListViewTest, DraggedPastTheEndItSpringsBack) {
    m_list->jumpToBottom();
    // Items can be dragged 100 further at half speed.
    drag(Vec2(350, 200), Vec2(350, 300), 5);
    const float stretched = m_list->getScrollOffset();
    EXPECT_GT(stretched, 0.f);
    EXPECT_LE(stretched, 90.f);  // at most 0.3 × height
    stepSeconds(0.4f);
    EXPECT_FLOAT_EQ(m_list->getScrollOffset(), 0.f);

    m_list->setBounceEnabled(false);
    drag(Vec2(350, 200), Vec2(350, 300), 5);
    EXPECT_FLOAT_EQ(m_list->getScrollOffset(), 0.f);
}

// A finger lifted while moving leaves the list gliding on, slower and
// slower; one that rests first, or a list without inertia, stops at once.
TEST_F(ListViewTest, ReleasedWhileMovingItGlidesAndSlowsDown) {
    struct Case {
        const char* what;
        bool inertia;
        int restFrames;  // still frames between the last move and the lift
        bool glides;
    };
    const Case cases[] = {
        {"lifted while moving", true, 0, true},
        {"rested before lifting", true, 10, false},
        {"inertia off", false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_list->setInertiaEnabled(c.inertia);
        m_list->jumpToTop();
        // Up by 10 a frame (600 units a second) from −200 to −140: the list
        // follows once the finger is past the tap tolerance.
        touchDown(350, 200);
        stepFrames(1);
        for (int i = 1; i <= 6; ++i) {
            touchMove(350, 200 + 10 * i);
            stepFrames(1);
        }
        stepFrames(c.restFrames);
        touchUp(350, 260);
        const float released = m_list->getScrollOffset();
        ASSERT_NEAR(released, -140.f, 0.01);
        stepFrames(1);
        const float step1 = m_list->getScrollOffset() - released;
        stepFrames(1);
        const float step2 = m_list->getScrollOffset() - released - step1;
        if (!c.glides) {
            EXPECT_FLOAT_EQ(step1, 0.f);
            EXPECT_FALSE(m_list->isScrolling());
            continue;
        }
        EXPECT_GT(step1, 3.f) << "goes on in the direction of the drag";
        EXPECT_GT(step2, 0.f);
        EXPECT_LT(step2, step1) << "slows down";
        stepSeconds(2.f);
        EXPECT_FALSE(m_list->isScrolling()) << "comes to rest";
        const float rest = m_list->getScrollOffset();
        EXPECT_GT(rest, released + 20.f);
        EXPECT_LT(rest, 0.f) << "stopped inside the range, short of the bottom";
    }
}

// Gliding into an end springs back to it; a new touch stops the glide where
// it is.
TEST_F(ListViewTest, AGlideEndsAtTheEndOrUnderANewTouch) {
    m_list->jumpToTop();
    drag(Vec2(350, 120), Vec2(350, 300), 6);  // 30 a frame: a strong fling
    stepSeconds(1.f);
    EXPECT_FLOAT_EQ(m_list->getScrollOffset(), 0.f) << "sprung back to the bottom end";
    EXPECT_FALSE(m_list->isScrolling());

    m_list->jumpToTop();
    drag(Vec2(350, 120), Vec2(350, 180), 6);  // 10 a frame, from −200 to −140
    ASSERT_TRUE(m_list->isScrolling());
    touchDown(350, 200);
    const float held = m_list->getScrollOffset();
    stepFrames(5);
    EXPECT_FLOAT_EQ(m_list->getScrollOffset(), held);
    EXPECT_FALSE(m_list->isScrolling());
    touchUp(350, 200);
    stepFrames(5);
    EXPECT_FLOAT_EQ(m_list->getScrollOffset(), held) << "a tap is no fling";
}

TEST_F(ListViewTest, ItemsScrolledOutOfTheListTakeNoTouch) {
    uitest::TouchLog log;
    log.attach(m_list->getItem(8));
    // At the top, item 8 sits below the list's bottom edge (world y 100).
    Vec2 at = m_list->getItem(8)->convertToWorldSpaceAR(Vec2());
    ASSERT_LT(at.y, 100.f);
    tap(at.x, at.y);
    EXPECT_TRUE(log.events.empty());
    m_list->jumpToBottom();
    at = m_list->getItem(8)->convertToWorldSpaceAR(Vec2());
    tap(at.x, at.y);
    EXPECT_TRUE(log.has("item8:ended"));
}

}  // namespace
