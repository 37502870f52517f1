// The back key on every screen: one press, one effect. The screen answers
// as its own back control does; whatever was opened over it (the grown-up
// gate, a question) is answered first, and only that.
#include <gtest/gtest.h>

#include <functional>

#include "Choose.h"
#include "Dress.h"
#include "GameFixture.h"
#include "GrownUpGate.h"
#include "Home.h"
#include "PopUpLayer.h"
#include "Spa.h"
#include "SpaPageControl.h"

using namespace eng;

namespace {

// Starts each screen directly, optionally covers it with the gate or a question, presses BACK once
// and checks what is left on the stage. The cases sit in a table of closures, so a single loop
// drives them in a fixed order: start, cover, press, settle, expect. The static helpers read the
// result from the layer's interface sub-layer, where gates and dialogs hang as direct children. A
// second test presses the key while the spa is already on its way out.
class BackKeyTest : public testsupport::GameFixture {
protected:
    static GrownUpGate* gateOf(QZLayer* layer) {
        for (Node* child : layer->getUILayer()->getChildren())
            if (auto* gate = dynamic_cast<GrownUpGate*>(child)) return gate;
        return nullptr;
    }
    static bool gateOpen(QZLayer* layer) {
        // A gate that has left the tree and one that is still there but closed both count as not
        // open, so callers needn't know which of the two a closing leaves behind.
        GrownUpGate* gate = gateOf(layer);
        return gate && gate->isOpen();
    }
    // The dialogs of a layer's interface sub-layer that are on screen.
    static int dialogsShown(QZLayer* layer) {
        // Hidden dialogs have to be left out, because a layer can own one before it is asked for:
        // the spa's back dialog exists while invisible. Each visible one adds 1.
        int shown = 0;
        for (Node* child : layer->getUILayer()->getChildren())
            if (auto* dialog = dynamic_cast<PopUpLayer*>(child)) shown += dialog->isVisible();
        return shown;
    }
    // Gives null when either the scene or its step to the share screen fails, which the loop's
    // null check then reports under the case's name.
    Dress* startSharing() {
        Dress* dress = startLayer<Dress>(1);
        if (!dress) return nullptr;
        stepFrames(1);
        if (!dress->nextStep()) return nullptr;
        stepFrames(1);
        return dress;
    }
};

TEST_F(BackKeyTest, OnePressDoesWhatTheScreensOwnBackControlDoes) {
    // The start is a function and not a layer, so that a scene is built only when its turn comes
    // and replaces the one before it.
    struct Case {
        const char* screen;
        std::function<QZLayer*()> start;
        std::function<void(QZLayer*)> before;  // what is opened before the press
        std::function<void(QZLayer*)> expect;  // after one press and a settled stage
    };
    auto nothing = [](QZLayer*) {};
    // The gate's action is empty, so nothing but its closing can change the screen. A failed
    // assertion here leaves only this lambda; the case still runs on.
    auto openGate = [this](QZLayer* layer) { ASSERT_NE(GrownUpGate::ask(game(), layer, [] {}), nullptr); };
    const Case cases[] = {
        {"home", [this] { return startLayer<Home>(1); }, nothing,
         [](QZLayer* layer) {
             EXPECT_EQ(runningName(), "Home");
             EXPECT_NE(static_cast<Home*>(layer)->getQuitDialog(), nullptr) << "the quit question";
         }},
        {"home with the gate open", [this] { return startLayer<Home>(1); }, openGate,
         [](QZLayer* layer) {
             EXPECT_FALSE(gateOpen(layer));
             // The quit dialog is null until Home is asked to quit, so null here proves that the
             // press stopped at the gate.
             EXPECT_EQ(static_cast<Home*>(layer)->getQuitDialog(), nullptr) << "the gate closes, nothing more";
         }},
        {"model selection", [this] { return startLayer<Choose>(1); }, nothing,
         [](QZLayer*) { EXPECT_EQ(runningName(), "Home") << "as its back button"; }},
        {"model selection with the gate open", [this] { return startLayer<Choose>(1); }, openGate,
         [](QZLayer* layer) {
             EXPECT_FALSE(gateOpen(layer));
             EXPECT_EQ(runningName(), "Choose");
         }},
        {"spa", [this] { return startLayer<Spa>(1); }, nothing,
         [](QZLayer* layer) {
             EXPECT_TRUE(static_cast<Spa*>(layer)->getBackDialog()->isVisible());
             // The count catches a second dialog opened by the same press, which the visibility
             // check alone would miss.
             EXPECT_EQ(dialogsShown(layer), 1);
         }},
        {"spa with the gate open", [this] { return startLayer<Spa>(1); }, openGate,
         [](QZLayer* layer) {
             EXPECT_FALSE(gateOpen(layer));
             EXPECT_EQ(dialogsShown(layer), 0);
         }},
        {"dressing", [this] { return startLayer<Dress>(1); }, nothing,
         [](QZLayer* layer) { EXPECT_TRUE(static_cast<Dress*>(layer)->getBackDialog()->isVisible()); }},
        {"share screen", [this] { return startSharing(); }, nothing,
         [](QZLayer* layer) {
             auto* dress = static_cast<Dress*>(layer);
             EXPECT_FALSE(dress->getShareLayout()->isVisible()) << "back to dressing, as the share screen's back arrow";
             EXPECT_TRUE(dress->getRootWidget()->isVisible());
             EXPECT_EQ(dialogsShown(layer), 0) << "no question of choosing another girl";
             EXPECT_EQ(runningName(), "Dress");
         }},
        {"share screen asking to go home", [this] { return startSharing(); },
         [](QZLayer* layer) { static_cast<Dress*>(layer)->showDialog(BaseGameLayer::kDialogHome); },
         [](QZLayer* layer) {
             auto* dress = static_cast<Dress*>(layer);
             EXPECT_EQ(dialogsShown(layer), 0) << "the question answered no";
             EXPECT_TRUE(dress->getShareLayout()->isVisible()) << "and nothing more";
         }},
        {"share screen with the gate open", [this] { return startSharing(); }, openGate,
         [](QZLayer* layer) {
             EXPECT_FALSE(gateOpen(layer));
             EXPECT_TRUE(static_cast<Dress*>(layer)->getShareLayout()->isVisible());
             EXPECT_EQ(dialogsShown(layer), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        QZLayer* layer = c.start();
        ASSERT_NE(layer, nullptr);
        stepFrames(1);
        c.before(layer);
        stepFrames(1);
        layer->retain();  // the press may replace the scene
        pressKey(KeyCode::BACK);
        // The back of the model selection leads to another scene, so the running name can be read
        // only once that change is over.
        settle();
        c.expect(layer);
        // Released only after the expectations, which still read the layer even where its scene
        // has been replaced.
        layer->release();
    }
}

// While a play scene leaves, its back button takes nothing, nor does the key.
TEST_F(BackKeyTest, APlaySceneThatIsLeavingTakesNoBackKey) {
    Spa* spa = startLayer<Spa>(1);
    ASSERT_NE(spa, nullptr);
    stepFrames(1);
    // Next on the last page: the celebration, and makeup after it.
    SpaPageControl* shelf = spa->getPageControl();
    ASSERT_NE(shelf, nullptr);
    // Pages count from 0, so the last of 4 would be index 3. The step leaves the scene only from
    // there.
    shelf->scrollToPage(shelf->getPageCount() - 1);
    spa->nextStep();
    // Both states are asserted first: without them the closed dialog below would say nothing about
    // a scene that is leaving.
    ASSERT_TRUE(spa->isCelebrating());
    ASSERT_TRUE(spa->isLeaving());
    spa->retain();
    pressKey(KeyCode::BACK);
    // Checked with no frame in between, while the celebration still runs. This is the dialog the
    // same key opens on an idle spa.
    EXPECT_FALSE(spa->getBackDialog()->isVisible());
    spa->release();
}

}  // namespace
