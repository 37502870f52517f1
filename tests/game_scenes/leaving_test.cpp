// Leaving a screen: each button that replaces the running screen marks it as
// leaving only once the next screen is built, so a next screen that cannot
// be built leaves the current one answering its buttons.
#include <gtest/gtest.h>

#include <functional>

#include "Choose.h"
#include "Dress.h"
#include "GameFixture.h"
#include "Home.h"
#include "MakeUp.h"
#include "PopUpLayer.h"
#include "Spa.h"
#include "flow/GameFlow.h"
#include "engine/ui/Button.h"

using namespace eng;
using eng::ui::TouchEventType;

namespace {

// The first button with the name anywhere under a node.
ui::Button* findButton(Node* node, const std::string& name) {
    // Searches depth first, the node itself before its children, and accepts a null node, giving
    // null back.
    if (!node) return nullptr;
    if (auto* b = dynamic_cast<ui::Button*>(node)) {
        if (b->getName() == name) return b;
    }
    for (Node* child : node->getChildren()) {
        if (ui::Button* found = findButton(child, name)) return found;
    }
    return nullptr;
}

class LeavingTest : public testsupport::GameFixture {
protected:
    // The game's scenes come from a factory that fails, as the engine may,
    // to build the scene of `refused` while it is set; every other scene is
    // built by the flow table's own factories.
    void refuseToBuild(const SceneId* refused) {
        if (!refused) {
            game().setSceneBuilder(nullptr);
            return;
        }
        const SceneId id = *refused;
        game().setSceneBuilder([id](Game& game, SceneId to, SceneId from, FlowStep step) -> Scene* {
            return to == id ? nullptr : GameFlow::build(game, to, from, step);
        });
    }
};

TEST_F(LeavingTest, AScreenWhoseNextScreenCannotBeBuiltStaysUsable) {
    struct Case {
        const char* what;
        std::function<QZLayer*()> start;
        std::function<void(QZLayer*)> leave;  // the press that replaces the screen
        SceneId next;  // the scene the press leaves for
        const char* nextName;
    };
    auto press = [](const char* name) {
        return [name](QZLayer* layer) {
            ui::Button* b = findButton(layer, name);
            ASSERT_NE(b, nullptr) << name;
            if (auto* home = dynamic_cast<Home*>(layer)) home->clickCallback(b, TouchEventType::ENDED);
            if (auto* choose = dynamic_cast<Choose*>(layer)) choose->clickCallback(b, TouchEventType::ENDED);
            if (auto* makeup = dynamic_cast<MakeUp*>(layer)) makeup->clickCallback(b, TouchEventType::ENDED);
        };
    };
    const Case cases[] = {
        {"home play", [this]() -> QZLayer* { return startLayer<Home>(1); }, press("home_btn_play"),
         SceneId::kChoose, "Choose"},
        {"model selection back", [this]() -> QZLayer* { return startLayer<Choose>(1); },
         press("public_btn_back"), SceneId::kHome, "Home"},
        {"makeup next",
         [this]() -> QZLayer* {
             MakeUp* makeup = startLayer<MakeUp>(2);
             if (makeup) makeup->getPageView()->setCurrentPageIndex(int(makeup->getPageView()->getPageCount()) - 1);
             return makeup;
         },
         press("public_btn_next"), SceneId::kDress, "Dress"},
        {"spa reset", [this]() -> QZLayer* { return startLayer<Spa>(3); },
         [](QZLayer* layer) {
             auto* spa = dynamic_cast<Spa*>(layer);
             spa->showDialog(BaseGameLayer::kDialogReset);
             spa->getResetDialog()->dialogYesClick(nullptr, TouchEventType::ENDED);
         },
         SceneId::kSpa, "Spa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QZLayer* screen = c.start();
        ASSERT_NE(screen, nullptr);
        stepSeconds(0.5f);
        auto leaving = [screen]() {
            if (auto* l = dynamic_cast<Home*>(screen)) return l->isLeaving();
            if (auto* l = dynamic_cast<Choose*>(screen)) return l->isLeaving();
            if (auto* l = dynamic_cast<MakeUp*>(screen)) return l->isLeaving();
            if (auto* l = dynamic_cast<Spa*>(screen)) return l->isLeaving();
            return true;
        };
        refuseToBuild(&c.next);
        c.leave(screen);
        stepFrames(2);
        EXPECT_FALSE(leaving()) << "nothing to go to: the screen stays usable";
        EXPECT_EQ(runningLayer(), screen);
        // The same press works once the next screen can be built.
        refuseToBuild(nullptr);
        screen->retain();
        c.leave(screen);
        EXPECT_TRUE(leaving());
        screen->release();
        stepSeconds(1.f);  // a finished makeup is cheered before dress-up comes
        settle();
        EXPECT_EQ(runningName(), c.nextName);
    }
}

}  // namespace
