// Widget touch handling through the real event dispatcher: hit rectangles,
// the end-of-touch rule, check-box events, hidden ancestors, disabled
// widgets, the button's pressed look and lookup by name.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/app/Transition.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

using eng::Vec2;
using namespace eng::ui;
using uitest::TouchLog;

namespace {

// Drives widgets with simulated fingers and checks which listener hears what. Each test puts
// widgets on the fixture's stage, attaches a log or a lambda, sends touches down, moving and up,
// steps a frame and compares the recorded events in order. Later siblings lie in front, so a
// widget behind shows whether a touch was swallowed or let through. A touch that began on a widget
// closes with exactly one ended or canceled, and the log is cleared between scenarios so that each
// list stands alone.
class WidgetTouchTest : public uitest::UiFixture {};

// One probe of the hit rectangle: the button's scale and rotation in degrees, a point in stage
// coordinates, and whether that point should count as on the button.
struct HitCase {
    const char* what;
    float scale;
    float rotation;
    Vec2 point;
    bool inside;
};

// A 100×50 button centred on (200, 300): x 150..250, y 275..325 unscaled.
const HitCase kHitCases[] = {
    {"centre", 1, 0, {200, 300}, true},
    {"left edge", 1, 0, {150, 300}, true},
    {"right edge", 1, 0, {250, 300}, true},
    {"bottom edge", 1, 0, {200, 275}, true},
    {"top edge", 1, 0, {200, 325}, true},
    {"corner", 1, 0, {250, 325}, true},
    {"just left", 1, 0, {149.5f, 300}, false},
    {"just right", 1, 0, {250.5f, 300}, false},
    {"just below", 1, 0, {200, 274.5f}, false},
    {"just above", 1, 0, {200, 325.5f}, false},
    {"scaled 2x: inside grown area", 2, 0, {290, 340}, true},
    {"scaled 2x: outside", 2, 0, {301, 300}, false},
    {"rotated 90: tall now", 1, 90, {200, 345}, true},
    {"rotated 90: narrow now", 1, 90, {240, 300}, false},
};

TEST_F(WidgetTouchTest, HitTestFollowsTheWidgetsOwnRectangle) {
    for (const HitCase& c : kHitCases) {
        SCOPED_TRACE(c.what);
        Button* b = Button::create("pics/red_100x50.png");
        ASSERT_NE(b, nullptr);
        b->setName("b");
        b->setPosition(Vec2(200, 300));
        b->setScale(c.scale);
        b->setRotation(c.rotation);
        stage()->addChild(b);
        TouchLog log;
        log.attach(b);
        // The rectangle follows the transform. At scale 2 it spans x 100..300 and y 250..350, so x
        // 301 misses; turned by 90 it spans x 175..225 and y 250..350, so (200, 345) hits and
        // (240, 300) misses. The touches below must agree with this direct query.
        EXPECT_EQ(b->hitTest(c.point), c.inside);
        touchDown(c.point.x, c.point.y);
        stepFrames(1);
        EXPECT_EQ(log.has("b:began"), c.inside);
        touchUp(c.point.x, c.point.y);
        stepFrames(1);
        EXPECT_EQ(log.has("b:ended"), c.inside);
        // Taken off before the next case, or the old button would stay on the stage and could
        // still answer touches meant for the new one.
        b->removeFromParent();
    }
}

TEST_F(WidgetTouchTest, EndedOnlyWhenReleasedOverTheWidget) {
    Button* b = Button::create("pics/red_100x50.png");
    b->setName("b");
    b->setPosition(Vec2(200, 300));
    stage()->addChild(b);
    TouchLog log;
    log.attach(b);

    // Out and back in: still ended.
    touchDown(200, 300);
    touchMove(400, 300);
    touchMove(210, 305);
    touchUp(210, 305);
    stepFrames(1);
    // Both moves are reported, including the one at x 400, well off the button: once a touch has
    // begun here, the widget keeps hearing about it until it closes. Only the place of the release
    // chooses between ended and canceled.
    EXPECT_EQ(log.events, (std::vector<std::string>{"b:began", "b:moved", "b:moved", "b:ended"}));

    // Released elsewhere: canceled, never ended.
    log.clear();
    touchDown(200, 300);
    touchMove(400, 300);
    touchUp(400, 300);
    stepFrames(1);
    EXPECT_EQ(log.events, (std::vector<std::string>{"b:began", "b:moved", "b:canceled"}));

    // A cancelled touch never ends.
    log.clear();
    touchDown(200, 300);
    touchCancel(200, 300);
    stepFrames(1);
    EXPECT_EQ(log.events, (std::vector<std::string>{"b:began", "b:canceled"}));
}

// A child's tap wobbles: a touch that began on the button and ends a little
// off it, near where it touched down, still taps; farther is a cancel.
TEST_F(WidgetTouchTest, AWobblingTapStillTapsWithinTheSlop) {
    // The travel from press to release decides. The corner case moves (27, 28), about 38.9 units,
    // and still taps, while 60 units does not, so these cases place the limit somewhere between
    // the two without fixing its exact value.
    const struct {
        const char* what;
        Vec2 down, up;
        bool taps;
    } cases[] = {
        {"ends 10 past the right edge", {245, 300}, {260, 300}, true},
        {"ends 30 below, touched near the bottom", {200, 280}, {200, 250}, true},
        {"slides 39 out from the corner", {248, 323}, {275, 351}, true},
        {"slides 60 off the edge", {245, 300}, {305, 300}, false},
        {"dragged far away", {200, 300}, {400, 300}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Button* b = Button::create("pics/red_100x50.png");
        ASSERT_NE(b, nullptr);
        b->setName("b");
        b->setPosition(Vec2(200, 300));
        stage()->addChild(b);
        CheckBox* box = CheckBox::create("pics/red_100x50.png", "pics/green_100x50.png");
        ASSERT_NE(box, nullptr);
        box->setName("box");
        box->setPosition(Vec2(200, 600));
        stage()->addChild(box);
        TouchLog log;
        log.attach(b);
        // The same gesture is played on both widgets. The shift carries it from the button's
        // centre to the widget's own: for the box it is (0, 300), so a release at (260, 300)
        // becomes (260, 600). The casts give the braced list one common element type, without
        // which it would not compile.
        for (Widget* w : {static_cast<Widget*>(b), static_cast<Widget*>(box)}) {
            const Vec2 shift = w->getPosition() - Vec2(200, 300);
            touchDown(c.down.x + shift.x, c.down.y + shift.y);
            touchMove((c.down.x + c.up.x) / 2 + shift.x, (c.down.y + c.up.y) / 2 + shift.y);
            touchMove(c.up.x + shift.x, c.up.y + shift.y);
            touchUp(c.up.x + shift.x, c.up.y + shift.y);
            stepFrames(1);
        }
        EXPECT_EQ(log.has("b:ended"), c.taps);
        EXPECT_EQ(log.has("b:canceled"), !c.taps);
        // One tap on an unselected box leaves it selected, so the state equals c.taps only because
        // every case starts with a new box.
        EXPECT_EQ(box->isSelected(), c.taps) << "the check box changes only on a tap";
        b->removeFromParent();
        box->removeFromParent();
    }
}

TEST_F(WidgetTouchTest, TheFrontWidgetSwallowsTheTouch) {
    Button* back = Button::create("pics/red_100x50.png");
    Button* front = Button::create("pics/green_100x50.png");
    back->setName("back");
    front->setName("front");
    back->setPosition(Vec2(200, 300));
    // The front button covers x 180..280 and the back one 150..250. They overlap in 180..250, so x
    // 210 lies on both and x 160 on the back one alone. Being added to the stage later is what
    // puts the front one on top.
    front->setPosition(Vec2(230, 300));
    stage()->addChild(back);
    stage()->addChild(front);
    TouchLog log;
    log.attach(back);
    log.attach(front);
    tap(210, 300);  // both cover it
    EXPECT_EQ(log.events, (std::vector<std::string>{"front:began", "front:ended"}));
    log.clear();
    tap(160, 300);  // only the back one
    EXPECT_EQ(log.events, (std::vector<std::string>{"back:began", "back:ended"}));
}

TEST_F(WidgetTouchTest, CheckBoxTapTogglesAndReportsButSetSelectedIsSilent) {
    CheckBox* box = CheckBox::create("pics/box_60.png", "pics/cross_60.png");
    ASSERT_NE(box, nullptr);
    box->setPosition(Vec2(100, 100));
    stage()->addChild(box);
    std::vector<CheckBoxEventType> events;
    box->addEventListener([&](eng::Ref* sender, CheckBoxEventType t) {
        EXPECT_EQ(sender, box);
        events.push_back(t);
    });

    // Set and then unset, so both directions are shown to be silent and the box is unselected
    // again, which makes the first tap below report SELECTED.
    box->setSelected(true);
    box->setSelected(false);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(box->getCrossPicture()->isVisible());

    tap(100, 100);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], CheckBoxEventType::SELECTED);
    EXPECT_TRUE(box->isSelected());
    EXPECT_TRUE(box->getCrossPicture()->isVisible());

    tap(129, 129);  // near the corner, still on the box
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1], CheckBoxEventType::UNSELECTED);
    EXPECT_FALSE(box->isSelected());

    // Pressed on the box but released off it: no change, no event.
    touchDown(100, 100);
    // No move is sent before this release, so the release point itself must be tested; remembering
    // the last move would not be enough.
    touchUp(300, 300);
    stepFrames(1);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_FALSE(box->isSelected());
    // The numeric values are pinned as well. SELECTED is 0, so code that treats the event as a
    // truth value reads it backwards.
    EXPECT_EQ(int(CheckBoxEventType::SELECTED), 0);
    EXPECT_EQ(int(CheckBoxEventType::UNSELECTED), 1);
}

TEST_F(WidgetTouchTest, WidgetsInsideHiddenAncestorsTakeNoTouch) {
    // scene > outer > inner > button; hiding any ancestor blocks the button,
    // and the touch falls through to the widget behind.
    Button* behind = Button::create("pics/blue_100x50.png");
    behind->setName("behind");
    behind->setPosition(Vec2(200, 300));
    stage()->addChild(behind);
    Layout* outer = Layout::create();
    Layout* inner = Layout::create();
    Button* b = Button::create("pics/red_100x50.png");
    b->setName("b");
    b->setPosition(Vec2(200, 300));
    inner->addChild(b);
    outer->addChild(inner);
    stage()->addChild(outer);
    TouchLog log;
    log.attach(b);
    log.attach(behind);

    for (eng::Node* hidden : {static_cast<eng::Node*>(outer), static_cast<eng::Node*>(inner),
                              static_cast<eng::Node*>(b)}) {
        hidden->setVisible(false);
        log.clear();
        tap(200, 300);
        EXPECT_FALSE(log.has("b:began"));
        EXPECT_TRUE(log.has("behind:ended"));
        // Shown again before the next round, so that each round has a single hidden node and
        // proves that this one alone blocks the button.
        hidden->setVisible(true);
    }
    // With everything visible the button takes the tap and the widget behind hears nothing, which
    // shows that the misses above came from hiding and not from the nesting.
    log.clear();
    tap(200, 300);
    EXPECT_EQ(log.events, (std::vector<std::string>{"b:began", "b:ended"}));

    // Hidden while the finger is down: the release does not count as a tap.
    log.clear();
    touchDown(200, 300);
    // The button has already heard began, so hiding it must still close the touch with canceled.
    // The widget behind gets nothing, because the touch never began on it.
    outer->setVisible(false);
    touchUp(200, 300);
    stepFrames(1);
    EXPECT_EQ(log.events, (std::vector<std::string>{"b:began", "b:canceled"}));
}

TEST_F(WidgetTouchTest, DisabledAndTouchDisabledWidgetsLetTheTouchThrough) {
    Button* behind = Button::create("pics/blue_100x50.png");
    behind->setName("behind");
    behind->setPosition(Vec2(200, 300));
    stage()->addChild(behind);
    Button* b = Button::create("pics/red_100x50.png", "", "pics/green_100x50.png");
    b->setName("b");
    b->setPosition(Vec2(200, 300));
    stage()->addChild(b);
    TouchLog log;
    log.attach(b);
    log.attach(behind);

    b->setEnabled(false);
    // The button's picture and the sprite made here are different objects, so their textures are
    // compared; this relies on the same path giving the same texture.
    EXPECT_EQ(b->getShownPicture()->getTexture(),
              eng::Sprite::create("pics/green_100x50.png")->getTexture());  // the disabled picture
    tap(200, 300);
    EXPECT_EQ(log.events, (std::vector<std::string>{"behind:began", "behind:ended"}));

    // Enabled again first, so that the touch flag is the only thing left that can turn the tap
    // away.
    b->setEnabled(true);
    b->setTouchEnabled(false);
    log.clear();
    tap(200, 300);
    EXPECT_EQ(log.events, (std::vector<std::string>{"behind:began", "behind:ended"}));

    b->setTouchEnabled(true);
    log.clear();
    tap(200, 300);
    EXPECT_EQ(log.events, (std::vector<std::string>{"b:began", "b:ended"}));
}

TEST_F(WidgetTouchTest, ButtonShowsPressedPictureAndZoomWhileHeld) {
    Button* b = Button::create("pics/red_100x50.png", "pics/green_100x50.png");
    b->setPosition(Vec2(200, 300));
    stage()->addChild(b);
    // Keeps the sprite itself, not its texture: the pressed look shows another sprite, and the
    // checks below compare pointers to see which one is up.
    eng::Sprite* normal = b->getShownPicture();
    EXPECT_FLOAT_EQ(b->getRendererScale(), 1.f);

    touchDown(200, 300);
    stepFrames(1);
    EXPECT_NE(b->getShownPicture(), normal);
    // At 1.1 the drawn picture reaches x 200 + 50 * 1.1 = 255, so the probe at x 252 lies on the
    // picture but beyond the touch area, which ends at 250.
    EXPECT_FLOAT_EQ(b->getRendererScale(), 1.1f);
    // The touch area does not grow with the zoom.
    EXPECT_FALSE(b->hitTest(Vec2(252, 300)));

    touchMove(400, 300);  // off the button: not pressed any more
    // No frame is stepped after the move, so the look has to change while the move is being
    // handled, not on a later update.
    EXPECT_EQ(b->getShownPicture(), normal);
    EXPECT_FLOAT_EQ(b->getRendererScale(), 1.f);
    touchMove(200, 300);
    EXPECT_FLOAT_EQ(b->getRendererScale(), 1.1f);
    touchUp(200, 300);
    stepFrames(1);
    EXPECT_EQ(b->getShownPicture(), normal);
    EXPECT_FLOAT_EQ(b->getRendererScale(), 1.f);
}

// A scene transition that starts while the finger is down unpresses the
// button (it hears a cancel) and the lift after it is no tap.
TEST_F(WidgetTouchTest, ATransitionUnderAHeldButtonCancelsItsTouch) {
    Button* b = Button::create("pics/red_100x50.png", "pics/green_100x50.png");
    b->setName("b");
    b->setPosition(Vec2(200, 300));
    stage()->addChild(b);
    eng::Sprite* normal = b->getShownPicture();
    TouchLog log;
    log.attach(b);
    touchDown(200, 300);
    stepFrames(1);
    ASSERT_NE(b->getShownPicture(), normal);

    // The cancel is expected as soon as this call returns, before a frame runs. The button is read
    // only up to that point; after the frames only the log is examined, so the test does not
    // depend on how long the old scene lives.
    eng::Director::getInstance()->replaceScene(eng::TransitionFade::create(0.2f, eng::Scene::create()));
    EXPECT_EQ(log.events, (std::vector<std::string>{"b:began", "b:canceled"}));
    EXPECT_EQ(b->getShownPicture(), normal);
    EXPECT_FLOAT_EQ(b->getRendererScale(), 1.f);
    stepFrames(3);
    touchUp(200, 300);
    stepFrames(1);
    EXPECT_EQ(log.events, (std::vector<std::string>{"b:began", "b:canceled"}));
}

TEST_F(WidgetTouchTest, CallbackMayRemoveTheWidget) {
    Button* b = Button::create("pics/red_100x50.png");
    b->setPosition(Vec2(200, 300));
    stage()->addChild(b);
    int ended = 0;
    b->addTouchEventListener([&](eng::Ref* sender, TouchEventType t) {
        // The listener also hears began, and removing the widget there would end the touch before
        // the release this test is about.
        if (t != TouchEventType::ENDED) return;
        ++ended;
        // Removal happens while the widget's own callback is still running, so the dispatch has to
        // survive the widget leaving the tree. The test does not use the pointer b after this.
        static_cast<Widget*>(sender)->removeFromParent();
    });
    tap(200, 300);
    EXPECT_EQ(ended, 1);
    tap(200, 300);  // gone: nothing happens
    EXPECT_EQ(ended, 1);
}

TEST_F(WidgetTouchTest, SeekWidgetByNameFindsAnyDepthIncludingTheRoot) {
    Layout* root = Layout::create();
    root->setName("root");
    Layout* mid = Layout::create();
    mid->setName("mid");
    eng::Node* plain = eng::Node::create();  // widgets below plain nodes count too
    ImageView* deep = ImageView::create("pics/box_60.png");
    deep->setName("deep");
    Button* twin1 = Button::create("pics/red_100x50.png");
    Button* twin2 = Button::create("pics/red_100x50.png");
    twin1->setName("twin");
    twin2->setName("twin");
    plain->addChild(deep);
    mid->addChild(plain);
    mid->addChild(twin2);
    root->addChild(twin1);
    root->addChild(mid);

    EXPECT_EQ(Helper::seekWidgetByName(root, "root"), root);
    EXPECT_EQ(Helper::seekWidgetByName(root, "deep"), deep);
    // The first twin is both earlier and shallower than the second, so this result fits a
    // depth-first and a breadth-first search alike.
    EXPECT_EQ(Helper::seekWidgetByName(root, "twin"), twin1);  // the first in child order
    // Starting from mid confines the search to that subtree, which is why the other twin is found.
    EXPECT_EQ(Helper::seekWidgetByName(mid, "twin"), twin2);
    EXPECT_EQ(Helper::seekWidgetByName(root, "missing"), nullptr);
    EXPECT_EQ(Helper::seekWidgetByName(nullptr, "root"), nullptr);
    EXPECT_STREQ(deep->getTypeName(), "ImageView");
    EXPECT_STREQ(twin1->getTypeName(), "Button");
}

}  // namespace
