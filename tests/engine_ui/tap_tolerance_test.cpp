// One tap tolerance for every touch target: a finger that wobbles on a
// button, on an item of a scroll list or on a check box of a page view
// still taps it as long as it stays within the tolerance, and the list or
// the pages do not move; past it the list or the pages follow the finger and
// the item does not act. On three screen shapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "UiTestSupport.h"
#include "engine/input/TapTolerance.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"

using eng::Size;
using eng::Vec2;
using namespace eng::ui;

namespace {

struct Shape {
    int w, h;
};
const Shape kShapes[] = {{1080, 1920}, {1200, 1200}, {1080, 2520}};

// Wobbles along the target's scroll axis (a plain button's too), as a
// child's finger makes them: out by `by`, in steps of a few units, and
// lifted there.
struct Wobble {
    float by;
    bool taps;
};
const Wobble kWobbles[] = {
    {0.f, true}, {11.f, true}, {-19.f, true}, {25.f, true}, {-33.f, true}, {eng::kTapTolerance - 1.f, true},
    {eng::kTapTolerance + 6.f, false}, {-80.f, false},
};

class TapToleranceTest : public uitest::UiFixture {
protected:
    // Down at p, out along the axis in steps of at most 4 units, up there;
    // `held` is called just before the finger lifts.
    void wobble(const Vec2& p, const Vec2& axis, float by, const std::function<void()>& held = {}) {
        touchDown(p.x, p.y);
        stepFrames(1);
        const int steps = std::max(1, int(std::fabs(by) / 4.f));
        for (int i = 1; i <= steps; ++i) {
            const Vec2 q = p + axis * (by * float(i) / float(steps));
            touchMove(q.x, q.y);
            stepFrames(1);
        }
        if (held) held();
        const Vec2 end = p + axis * by;
        touchUp(end.x, end.y);
        stepFrames(1);
    }
    // Lower-left corner of the visible area plus a margin, in world units.
    static Vec2 corner() {
        eng::Director* d = eng::Director::getInstance();
        return d->getVisibleOrigin() + Vec2(60, 60);
    }
};

TEST_F(TapToleranceTest, AListItemTapsWithinTheToleranceAndTheListScrollsOnlyPastIt) {
    for (const Shape& shape : kShapes) {
        for (const Wobble& w : kWobbles) {
            SCOPED_TRACE(testing::Message() << shape.w << "x" << shape.h << " wobble " << w.by);
            restart(shape.w, shape.h, 640, 960);
            ListView* list = ListView::create();
            list->setContentSize(Size(100, 300));
            list->setPosition(corner());
            for (int i = 0; i < 10; ++i) {
                Button* b = Button::create("pics/red_100x50.png");
                b->setName("item" + std::to_string(i));
                b->setPositionX(50);
                list->pushBackCustomItem(b);
            }
            stage()->addChild(list);
            stepFrames(1);
            uitest::TouchLog log;
            log.attach(list->getItem(2));
            const float before = list->getScrollOffset();
            float held = before;
            // Item 2 shows 100..150 below the list's top edge.
            wobble(corner() + Vec2(50, 300 - 125), Vec2(0, 1), w.by, [&] { held = list->getScrollOffset(); });
            stepSeconds(1.f);
            EXPECT_EQ(log.has("item2:ended"), w.taps);
            if (w.taps) {
                EXPECT_FLOAT_EQ(held, before) << "the list moved under a tap";
            } else {
                EXPECT_TRUE(log.has("item2:canceled"));
                EXPECT_NE(held, before) << "the list did not follow the finger";
            }
        }
    }
}

TEST_F(TapToleranceTest, ACheckBoxOnAPageTogglesWithinTheToleranceAndThePagesMoveOnlyPastIt) {
    for (const Shape& shape : kShapes) {
        for (const Wobble& w : kWobbles) {
            SCOPED_TRACE(testing::Message() << shape.w << "x" << shape.h << " wobble " << w.by);
            restart(shape.w, shape.h, 640, 960);
            PageView* pages = PageView::create();
            pages->setContentSize(Size(400, 200));
            pages->setPosition(corner());
            for (int i = 0; i < 3; ++i) {
                Layout* page = Layout::create();
                page->setContentSize(Size(400, 200));
                pages->addPage(page);
            }
            CheckBox* box = CheckBox::create("pics/box_60.png", "pics/cross_60.png");
            box->setPosition(Vec2(200, 100));
            pages->getPage(0)->addChild(box);
            stage()->addChild(pages);
            stepFrames(1);
            bool moved = false;
            pages->addTouchEventListener([&](eng::Ref*, TouchEventType t) { moved |= t == TouchEventType::MOVED; });
            wobble(corner() + Vec2(200, 100), Vec2(1, 0), w.by);
            EXPECT_EQ(box->isSelected(), w.taps);
            EXPECT_EQ(moved, !w.taps) << "the pages follow the finger only past the tolerance";
        }
    }
}

TEST_F(TapToleranceTest, APlainButtonTapsWithinTheToleranceOfWhereTheFingerWentDown) {
    for (const Shape& shape : kShapes) {
        for (const Wobble& w : kWobbles) {
            SCOPED_TRACE(testing::Message() << shape.w << "x" << shape.h << " wobble " << w.by);
            restart(shape.w, shape.h, 640, 960);
            // Touched near its top edge, so every wobble upwards leaves it.
            Button* b = Button::create("pics/red_100x50.png");
            b->setName("b");
            b->setPosition(corner() + Vec2(50, 25));
            stage()->addChild(b);
            uitest::TouchLog log;
            log.attach(b);
            wobble(corner() + Vec2(50, 49), Vec2(0, w.by < 0 ? -1.f : 1.f), std::fabs(w.by));
            const bool staysOn = w.by < 0 && -w.by < 49;
            EXPECT_EQ(log.has("b:ended"), w.taps || staysOn);
        }
    }
}

}  // namespace
