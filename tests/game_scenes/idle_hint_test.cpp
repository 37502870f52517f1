// The idle hint of the play scenes, on the engine's own clock: after six
// seconds without a touch a hand points at the next thing to try, goes at
// the next touch, and never shows over a dialog, the gate, the settings box
// or while the scene changes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "Dress.h"
#include "GameFixture.h"
#include "GirlReactions.h"
#include "GrownUpGate.h"
#include "MakeUp.h"
#include "PopUpLayer.h"
#include "Spa.h"
#include "SpaPageControl.h"
#include "SpaTool.h"
#include "engine/app/Director.h"
#include "engine/app/HostContract.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "ui/IdleHint.h"

using namespace eng;

namespace {

class IdleHintTest : public testsupport::GameFixture {
protected:
    // Idle time on the engine's clock in coarse frames of 0.1 s: the hint
    // counts the frames' time, and a test idles for long.
    static void idle(float seconds) {
        Director::getInstance()->stepFrames(int(std::lround(seconds * 10.f)), 0.1f);
    }
    // Just short of the idle time, then just past it.
    static void idleUntilJustBefore() { idle(IdleHint::kIdleSeconds - 0.2f); }
    static void idlePast() { idle(0.4f); }
    static IdleHint* hintOf(BaseGameLayer* layer) { return layer ? layer->getIdleHint() : nullptr; }
    static Node* named(Node* root, const std::string& name) {
        auto* widget = dynamic_cast<ui::Widget*>(root);
        return widget ? ui::Helper::seekWidgetByName(widget, name) : nullptr;
    }
    Dress* startSharing() {
        Dress* dress = startLayer<Dress>(1);
        if (!dress) return nullptr;
        stepFrames(1);
        // The child's tap on next: the idle time starts from it.
        tapNode(widget(dress, "public_btn_next"));
        return dress->isSharing() ? dress : nullptr;
    }
};

// Each play scene points at its own next thing, on every screen shape.
TEST_F(IdleHintTest, AfterTheIdleTimeTheHandPointsAtTheNextThingToTry) {
    struct Case {
        const char* scene;
        std::function<BaseGameLayer*()> start;
        std::function<Node*(BaseGameLayer*)> expected;
    };
    const Case cases[] = {
        {"spa: the first shelf tool", [this] { return startLayer<Spa>(1); },
         [](BaseGameLayer* l) -> Node* { return static_cast<Spa*>(l)->getPageControl()->getTools().front(); }},
        {"makeup: the first category", [this] { return startLayer<MakeUp>(1); },
         [](BaseGameLayer* l) -> Node* { return static_cast<MakeUp*>(l)->getCheckBoxes().front(); }},
        {"dress-up: the first category", [this] { return startLayer<Dress>(1); },
         [](BaseGameLayer* l) -> Node* { return static_cast<Dress*>(l)->getCategoryList()->getItems().front(); }},
        {"share screen: the camera", [this] { return startSharing(); },
         [](BaseGameLayer* l) { return named(static_cast<Dress*>(l)->getShareLayout(), "share_btn_photo"); }},
    };
    // Tall, square and very tall screens (the layout follows the shape only).
    const std::pair<int, int> screens[] = {{540, 960}, {600, 600}, {360, 840}};
    for (const auto& [w, h] : screens) {
        startGameEngine(w, h);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.scene) + " at " + std::to_string(w) + "x" + std::to_string(h));
            BaseGameLayer* layer = c.start();
            ASSERT_NE(hintOf(layer), nullptr);
            IdleHint* hint = hintOf(layer);
            idleUntilJustBefore();
            EXPECT_FALSE(hint->isShowing()) << "not before the idle time";
            idlePast();
            ASSERT_TRUE(hint->isShowing());
            EXPECT_EQ(hint->getPointedAt(), c.expected(layer));
            EXPECT_TRUE(IdleHint::isOnScreen(hint->getPointedAt()));
        }
    }
}

// A touch sends the hand away at once, and the idle time starts again
// from the finger's lift: holding a finger down is not idling.
TEST_F(IdleHintTest, ATouchSendsTheHandAwayAndTheIdleTimeStartsAgain) {
    Spa* spa = startLayer<Spa>(1);
    ASSERT_NE(spa, nullptr);
    IdleHint* hint = hintOf(spa);
    idle(IdleHint::kIdleSeconds + 0.2f);
    ASSERT_TRUE(hint->isShowing());
    // A finger down on the background, away from every control.
    touchDown(320, 900);
    stepFrames(1);
    EXPECT_FALSE(hint->isShowing()) << "the next touch sends it away";
    idle(IdleHint::kIdleSeconds + 1.f);
    EXPECT_FALSE(hint->isShowing()) << "a finger held down is not idle";
    touchUp(320, 900);
    idleUntilJustBefore();
    EXPECT_FALSE(hint->isShowing());
    idlePast();
    EXPECT_TRUE(hint->isShowing()) << "six seconds after the lift";
}

// The hint moves on: a tool used, the next tool; every category chosen,
// the next button.
TEST_F(IdleHintTest, TheHandMovesOnToWhatWasNotTriedYet) {
    Spa* spa = startLayer<Spa>(1);
    ASSERT_NE(spa, nullptr);
    const auto& tools = spa->getPageControl()->getTools();
    ASSERT_GE(tools.size(), 2u);
    spa->spaToolDown(tools.at(0), Vec2(320, 600));
    spa->spaToolUp(tools.at(0), Vec2(320, 600));
    idle(IdleHint::kIdleSeconds + 0.2f);
    EXPECT_EQ(hintOf(spa)->getPointedAt(), tools.at(1));

    MakeUp* makeup = startLayer<MakeUp>(1);
    ASSERT_NE(makeup, nullptr);
    for (ui::CheckBox* box : makeup->getCheckBoxes()) makeup->toolClick(box, ui::CheckBoxEventType::SELECTED);
    makeup->toolClick(makeup->getCheckBoxes().back(), ui::CheckBoxEventType::UNSELECTED);
    idle(IdleHint::kIdleSeconds + 0.2f);
    ASSERT_TRUE(hintOf(makeup)->isShowing());
    EXPECT_EQ(hintOf(makeup)->getPointedAt(), named(makeup->getRootWidget(), "public_btn_next"));
}

// Never over what is opened over the scene, nor while it changes.
TEST_F(IdleHintTest, NoHandOverADialogTheGateTheSettingsBoxOrAChangeOfScene) {
    struct Case {
        const char* what;
        std::function<void(BaseGameLayer*)> open;
    };
    const Case cases[] = {
        {"the back dialog", [](BaseGameLayer* l) { l->showDialog(BaseGameLayer::kDialogBack); }},
        {"the reset dialog", [](BaseGameLayer* l) { l->showDialog(BaseGameLayer::kDialogReset); }},
        {"the grown-up gate", [](BaseGameLayer* l) { GrownUpGate::ask(l->game(), l, [] {}); }},
        {"the settings box", [](BaseGameLayer* l) { l->switchSettings(); }},
        {"the scene starting again", [](BaseGameLayer* l) { l->yesToRest(); }},
        {"the cheer before the next scene",
         [](BaseGameLayer* l) {
             SpaPageControl* shelf = static_cast<Spa*>(l)->getPageControl();
             shelf->scrollToPage(shelf->getPageCount() - 1);
             l->nextStep();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Spa* spa = startLayer<Spa>(1);
        ASSERT_NE(spa, nullptr);
        spa->retain();  // the case may replace the scene
        IdleHint* hint = hintOf(spa);
        idle(IdleHint::kIdleSeconds - 1.f);
        c.open(spa);
        for (int second = 0; second < 8; ++second) {
            idle(1.f);
            EXPECT_FALSE(hint->isShowing()) << "after " << second + 1 << " s";
        }
        spa->release();
        settle();
    }
    // A dialog shown and answered: the idle time starts after it.
    Spa* spa = startLayer<Spa>(1);
    spa->showDialog(BaseGameLayer::kDialogBack);
    idle(IdleHint::kIdleSeconds + 1.f);
    spa->getBackDialog()->setVisible(false);
    idleUntilJustBefore();
    EXPECT_FALSE(hintOf(spa)->isShowing()) << "the whole idle time again after the dialog";
    idlePast();
    EXPECT_TRUE(hintOf(spa)->isShowing());
}

// On the host's clock, ticks of 1/60 s that draw only when the frame would
// change something: a makeup screen whose girl keeps still draws nothing
// while the idle time runs, the hand appears on the tick it did when every
// tick was drawn, taps kTaps times at the capped ambient rate and then
// rests, and the screen sleeps again; a touch draws its own tick and sends
// the hand away.
TEST_F(IdleHintTest, AStillScreenSleepsWhileWaitingAndAfterTheHandHasShownTheWay) {
    constexpr double kTick = 1.0 / 60;
    MakeUp* makeup = startLayer<MakeUp>(1);
    ASSERT_NE(makeup, nullptr);
    IdleHint* hint = hintOf(makeup);
    ASSERT_NE(hint, nullptr);
    // The girl's blinking is ambient animation of its own: stopped here, the
    // hint is all that could draw.
    ASSERT_NE(makeup->getGirl(), nullptr);
    makeup->getGirl()->unscheduleUpdate();
    testsupport::StoppingApp app;
    HostContract host(app);
    ASSERT_TRUE(host.surfaceCreated(Director::getInstance()->getOpenGLView(), 640, 960));
    // The scene's opening settles; then a tap on the wall beside her starts
    // the idle time on a known tick.
    for (int i = 0; i < 120; ++i) ASSERT_TRUE(host.frame(kTick));
    ASSERT_FALSE(hint->isShowing());
    const Vec2 wall(600, 300);
    host.touch(TouchPhase::Began, 0, wall.x, wall.y);
    host.touch(TouchPhase::Ended, 0, wall.x, wall.y);
    ASSERT_TRUE(host.frame(kTick));
    ASSERT_TRUE(host.wasDrawn()) << "the touch's tick draws";

    std::vector<long> draws;
    long shownAt = -1;
    for (long tick = 1; tick <= 60 * 15; ++tick) {
        ASSERT_TRUE(host.frame(kTick));
        if (host.wasDrawn()) draws.push_back(tick);
        if (shownAt < 0 && hint->isShowing()) shownAt = tick;
    }
    // Six seconds of 1/60 s ticks after the touch's tick, as when every tick
    // was drawn.
    EXPECT_EQ(shownAt, 359);
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws.front(), shownAt) << "nothing drawn while the idle time ran";
    for (size_t i = 1; i < draws.size(); ++i)
        ASSERT_GE(draws[i] - draws[i - 1], 2) << "taps at 30 frames a second at most, at tick " << draws[i];
    // The fade-in runs alongside the taps: kTaps glides, presses and rests.
    const long taps = std::lround(IdleHint::kTaps * (0.45 + 0.12 + 0.12 + 0.7) * 60);
    EXPECT_LE(draws.back(), shownAt + taps + 2) << "still once the hand has shown the way";
    EXPECT_GE(draws.back(), shownAt + taps - 2) << "all its taps shown";
    EXPECT_TRUE(hint->isShowing()) << "resting on its target until the next touch";
    EXPECT_FALSE(hint->isMoving());

    host.touch(TouchPhase::Began, 0, wall.x, wall.y);
    ASSERT_TRUE(host.frame(kTick));
    EXPECT_TRUE(host.wasDrawn()) << "a touch wakes the screen on its tick";
    EXPECT_FALSE(hint->isShowing());
    host.touch(TouchPhase::Ended, 0, wall.x, wall.y);
}

}  // namespace
