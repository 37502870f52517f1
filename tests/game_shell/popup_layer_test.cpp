// The yes/no dialog with the game's own layout: when it reacts, what it
// hides, and what setText writes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "EngineFixture.h"
#include "PopUpLayer.h"
#include "shell/Game.h"
#include "engine/app/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"

using namespace eng;

namespace {

// Searches below each direct child that is a widget, in child order, and returns the first match.
// Null means that no widget has the name, and callers have to check for it.
ui::Widget* findWidget(Node* dialog, const std::string& name) {
    for (Node* child : dialog->getChildren()) {
        if (auto* w = dynamic_cast<ui::Widget*>(child)) {
            if (ui::Widget* found = ui::Helper::seekWidgetByName(w, name)) return found;
        }
    }
    return nullptr;
}

class PopUpLayerTest : public testsupport::EngineFixture {
protected:
    Game m_game;  // the back key's dispatcher the dialogs register with
    // Puts the dialog on stage but leaves it hidden; a test shows it with pop() or
    // setVisible(true). A layout that cannot be loaded gives null before any scene is changed. A
    // second call runs a new scene, while m_events keeps what it already holds.
    PopUpLayer* makeDialog(const std::string& layout = "studio/ui/popup.json") {
        PopUpLayer* dialog = PopUpLayer::create(layout);
        if (!dialog) return nullptr;
        dialog->setClickCall(
            [this, dialog]() {
                // Records whether the dialog was still showing when the action ran. A plain "yes"
                // therefore proves that hiding came first.
                m_events.push_back(dialog->isVisible() ? "yes while visible" : "yes");
            },
            [this, dialog]() { m_events.push_back(dialog->isVisible() ? "no while visible" : "no"); });
        Scene* scene = Scene::create();
        scene->addChild(dialog);
        runScene(scene);
        return dialog;
    }
    Vec2 centreOf(PopUpLayer* dialog, const std::string& name) {
        ui::Widget* w = findWidget(dialog, name);
        // A point far off the screen, so a tap meant for a missing widget hits nothing and the
        // test fails on its expectations rather than on a null pointer.
        if (!w) return Vec2(-1000, -1000);
        const Size s = w->getContentSize();
        return w->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
    }
    std::vector<std::string> m_events;
};

TEST_F(PopUpLayerTest, BuiltHiddenAndEitherButtonHidesBeforeItsAction) {
    PopUpLayer* dialog = makeDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->isVisible());
    dialog->pop();
    // The bounce of pop() is over after 0.4 seconds. Waiting 0.5 lets the scale settle at 1 before
    // the button's position is worked out and tapped.
    stepSeconds(0.5f);
    const Vec2 yes = centreOf(dialog, "popup_btn_yes");
    tap(yes.x, yes.y);
    EXPECT_EQ(m_events, (std::vector<std::string>{"yes"}));
    EXPECT_FALSE(dialog->isVisible());

    // A dialog hidden by a button can be popped again. m_events is not cleared, so the second
    // answer is added after the first.
    dialog->pop();
    stepSeconds(0.5f);
    const Vec2 no = centreOf(dialog, "popup_btn_no");
    tap(no.x, no.y);
    EXPECT_EQ(m_events, (std::vector<std::string>{"yes", "no"}));
}

TEST_F(PopUpLayerTest, OnlyATouchThatEndsOnTheButtonCounts) {
    PopUpLayer* dialog = makeDialog();
    ASSERT_NE(dialog, nullptr);
    // Shows the dialog without the bounce, so its buttons are in their final places at once and no
    // wait is needed.
    dialog->setVisible(true);
    const Vec2 yes = centreOf(dialog, "popup_btn_yes");
    touchDown(yes.x, yes.y);
    stepFrames(1);
    // The touch begins on the button but moves to a point outside it before it ends. That must
    // neither run the action nor hide the dialog.
    touchMove(20, 20);
    stepFrames(1);
    touchUp(20, 20);
    stepFrames(1);
    EXPECT_TRUE(m_events.empty());
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(PopUpLayerTest, AHiddenDialogTakesNoTouch) {
    PopUpLayer* dialog = makeDialog();
    ASSERT_NE(dialog, nullptr);
    // The buttons have their places even while the dialog is hidden, so both taps land exactly
    // where a visible dialog would react.
    const Vec2 yes = centreOf(dialog, "popup_btn_yes");
    const Vec2 no = centreOf(dialog, "popup_btn_no");
    tap(yes.x, yes.y);
    tap(no.x, no.y);
    EXPECT_TRUE(m_events.empty());
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(PopUpLayerTest, YesWithoutACallbackOnlyHides) {
    PopUpLayer* dialog = makeDialog();
    ASSERT_NE(dialog, nullptr);
    // Replaces the two actions that makeDialog installed. The tap must still hide the dialog,
    // without calling an empty function.
    dialog->setClickCall(nullptr, nullptr);
    dialog->setVisible(true);
    const Vec2 yes = centreOf(dialog, "popup_btn_yes");
    tap(yes.x, yes.y);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(PopUpLayerTest, PopBouncesAboutTheScreenCentre) {
    PopUpLayer* dialog = makeDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->pop();
    EXPECT_TRUE(dialog->isVisible());
    stepSeconds(0.2f);
    // The scale peaks at 1.1 after 0.2 seconds and is back at 1.0 after 0.4. Other tests choose
    // their wait after pop() from these times.
    EXPECT_NEAR(dialog->getScale(), 1.1f, 1e-4f);
    stepSeconds(0.2f);
    EXPECT_NEAR(dialog->getScale(), 1.0f, 1e-4f);
    // The centre stays put while the dialog scales.
    const Vec2 centre = dialog->convertToWorldSpace(Vec2(320, 480));
    EXPECT_NEAR(centre.x, 320.f, 0.01f);
    EXPECT_NEAR(centre.y, 480.f, 0.01f);
}

TEST_F(PopUpLayerTest, SetTextWritesBothTextsOnlyWhenBothExist) {
    PopUpLayer* dialog = makeDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->setText("Are you sure you want to quit the game?");
    // The cast gives null both when the name is not found and when the widget is not a text, so
    // the asserts below cover both cases.
    auto* text1 = dynamic_cast<ui::Text*>(findWidget(dialog, "text1"));
    auto* text2 = dynamic_cast<ui::Text*>(findWidget(dialog, "text2"));
    ASSERT_NE(text1, nullptr);
    ASSERT_NE(text2, nullptr);
    EXPECT_EQ(text1->getString(), "Are you sure you want to quit the game?");
    EXPECT_EQ(text2->getString(), "Are you sure you want to quit the game?");

    // A layout with only one of the two texts: nothing is written.
    const std::string path = writableDir() + "one_text.json";
    // Has text1 and the yes button, but neither text2 nor popup_btn_no. One dialog thus serves for
    // both the missing text and the missing button.
    const char* layout =
        R"({"format": "salon-layout", "version": 1, "designSize": [640, 960],
            "root": {"type": "Layout", "name": "root", "size": [640, 960], "children": [
              {"type": "Text", "name": "text1", "text": "kept", "fontSize": 20},
              {"type": "Button", "name": "popup_btn_yes", "normal": "content/ui/popup/btn_yes.png",
               "position": [320, 300]}]}})";
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs(layout, f);
    std::fclose(f);
    PopUpLayer* partial = makeDialog(path);
    ASSERT_NE(partial, nullptr);
    partial->setText("changed");
    auto* only = dynamic_cast<ui::Text*>(findWidget(partial, "text1"));
    ASSERT_NE(only, nullptr);
    // setText looks for both texts before it writes to either, so the one that exists keeps the
    // words from the layout.
    EXPECT_EQ(only->getString(), "kept");
    // The missing no button simply has no action; yes still works.
    partial->setVisible(true);
    // The position that the layout above gives the yes button. Nothing was tapped on the first
    // dialog, so this is the only event.
    tap(320, 300);
    EXPECT_EQ(m_events, (std::vector<std::string>{"yes"}));
}

TEST_F(PopUpLayerTest, AMissingLayoutGivesNoDialog) {
    EXPECT_EQ(PopUpLayer::create("studio/ui/no_such_popup.json"), nullptr);
    EXPECT_TRUE(logContains("no_such_popup.json"));
}

}  // namespace
