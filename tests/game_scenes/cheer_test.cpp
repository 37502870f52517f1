// The cheer at the end of each play scene's step: sparkles and warm praise
// that varies when the child did something, a gentle word and no sparkles
// when the step was moved past untouched, and never a line a child could
// hear as "could be better".
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "Dress.h"
#include "GameFixture.h"
#include "MakeUp.h"
#include "MakeUpTool.h"
#include "Spa.h"
#include "SpaPageControl.h"
#include "SpaTool.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Helper.h"
#include "engine/ui/PageView.h"

using namespace eng;

namespace {

// Plays the spa, makeup and dress-up scenes through their handlers and listens to the recorded
// effects when each one finishes. Each scene is described by closures for starting it, doing
// something in it and finishing it, so the tests can run the same checks on all three. The
// recording is cleared between the doing and the finishing, so only the finish is judged. After
// each finish the celebration has to run out and the stage settle before another scene starts. The
// two paths here are the lines that must not turn up in any of the voice lists checked.
const char* const kNotPraise[] = {"Sound/Model/female_vemi_notbad_ovalo.mp3",
                                  "Sound/Model/female_vemi_trymore_ovalo.mp3"};

class CheerTest : public testsupport::GameFixture {
protected:
    struct Scene {
        const char* name;
        std::function<BaseGameLayer*()> start;
        std::function<void(BaseGameLayer*)> doStep;  // what a child does in it
        std::function<void(BaseGameLayer*)> finish;  // the next button that ends it
    };
    // Returns fresh closures bound to this fixture. No scene is started until its start is called.
    std::vector<Scene> scenes() {
        return {
            {"spa", [this] { return startLayer<Spa>(1); },
             [](BaseGameLayer* layer) {
                 auto* spa = static_cast<Spa*>(layer);
                 SpaTool* tool = spa->getPageControl()->getTools().front();
                 // One short stroke, from (320, 600) to (340, 620), given straight to the tool
                 // handlers in the order a finger would cause: down, move, up.
                 spa->spaToolDown(tool, Vec2(320, 600));
                 spa->spaToolMove(tool, Vec2(320, 600), Vec2(340, 620));
                 spa->spaToolUp(tool, Vec2(340, 620));
             },
             [](BaseGameLayer* layer) {
                 SpaPageControl* shelf = static_cast<Spa*>(layer)->getPageControl();
                 // The step ends the scene only from the last page, so the shelf is moved there
                 // first.
                 shelf->scrollToPage(shelf->getPageCount() - 1);
                 layer->nextStep();
             }},
            {"makeup", [this] { return startLayer<MakeUp>(1); },
             [](BaseGameLayer* layer) {
                 auto* makeup = static_cast<MakeUp*>(layer);
                 auto* lipstick =
                     dynamic_cast<ui::CheckBox*>(ui::Helper::seekWidgetByName(makeup->getPageView(), "lipstick"));
                 // Null covers both a missing widget and one of another type. The assertion leaves
                 // only this closure.
                 ASSERT_NE(lipstick, nullptr);
                 // The lipstick is selected before its tool is fetched and moved, as a child would
                 // pick it before drawing.
                 makeup->toolClick(lipstick, ui::CheckBoxEventType::SELECTED);
                 MakeUpTool* tool = makeup->getTool("lipstick");
                 makeup->makeUpToolMove(tool, Vec2(300, 500), Vec2(340, 500));
             },
             [](BaseGameLayer* layer) {
                 ui::PageView* shelf = static_cast<MakeUp*>(layer)->getPageView();
                 // The count is made signed before 1 is taken off, so an empty shelf would give -1
                 // and not a huge index.
                 shelf->setCurrentPageIndex(int(shelf->getPageCount()) - 1);
                 layer->nextStep();
             }},
            {"dress-up", [this] { return startLayer<Dress>(1); },
             [](BaseGameLayer* layer) {
                 auto* dress = static_cast<Dress*>(layer);
                 auto* top = dynamic_cast<ui::Button*>(ui::Helper::seekWidgetByName(dress->getRootWidget(), "top"));
                 ASSERT_NE(top, nullptr);
                 dress->dressCallback(top, ui::TouchEventType::ENDED);
                 dress->itemClick(0, nullptr, 1);
             },
             [](BaseGameLayer* layer) { layer->nextStep(); }},
        };
    }
    // The praise and gentle lines heard since the last clear.
    size_t heard(const std::vector<std::string>& lines) const { return countEffectsOf(lines); }
    // The child pointer turns into true when a node of that name exists and false when it is null.
    static bool sparkling(BaseGameLayer* layer) { return layer->getUILayer()->getChildByName("celebration"); }
};

TEST_F(CheerTest, ADoneStepIsCheeredAndASkippedOneGetsAGentleWord) {
    for (const Scene& scene : scenes()) {
        // A new layer is started for both values, so what was done in one run can't count in the
        // next: three scenes give six runs.
        for (bool done : {true, false}) {
            SCOPED_TRACE(std::string(scene.name) + (done ? ", step done" : ", step skipped"));
            BaseGameLayer* layer = scene.start();
            ASSERT_NE(layer, nullptr);
            stepFrames(1);
            if (done) scene.doStep(layer);
            // Drops the sounds made while doing the step, which would otherwise be counted with
            // the finish.
            m_audio->clear();
            scene.finish(layer);
            EXPECT_EQ(sparkling(layer), done);
            // Exactly one line from one list and none from the other: a done step gives 1 and 0, a
            // skipped one 0 and 1.
            EXPECT_EQ(heard(BaseGameLayer::praiseVoices()), done ? 1u : 0u);
            EXPECT_EQ(heard(BaseGameLayer::gentleVoices()), done ? 0u : 1u);
            EXPECT_EQ(countEffects("Sound/Game/Dressup/the stars flash.mp3"), done ? 1u : 0u)
                << "no fanfare for a step not taken";
            // Waits a little past the celebration, then lets the scene change that follows it end,
            // so that it can't run into the next start.
            stepSeconds(BaseGameLayer::kCelebrationTime + 0.1f);
            settle();
        }
    }
}

// Praise varies from one finish to the next and is warm: neither the
// finish nor the lines the model says at each pick include "not bad" or
// "try more".
TEST_F(CheerTest, PraiseVariesAmongWarmLines) {
    std::set<std::string> cheers;
    for (int i = 0; i < 12; ++i) {
        // Goes round the three scenes, so each finishes four times in twelve. The entry is copied,
        // since the vector it comes from is gone after this statement.
        const Scene scene = scenes()[size_t(i) % 3];
        BaseGameLayer* layer = scene.start();
        ASSERT_NE(layer, nullptr);
        stepFrames(1);
        scene.doStep(layer);
        m_audio->clear();
        scene.finish(layer);
        // Other effects, such as the fanfare, are passed over; the set keeps each praise line
        // once, however often it was heard.
        for (const std::string& played : m_audio->effectsPlayed())
            if (std::count(BaseGameLayer::praiseVoices().begin(), BaseGameLayer::praiseVoices().end(), played))
                cheers.insert(played);
        stepSeconds(BaseGameLayer::kCelebrationTime + 0.1f);
        settle();
    }
    EXPECT_GE(cheers.size(), 3u) << "twelve finishes, the same few words";

    MakeUp* makeup = startLayer<MakeUp>(1);
    ASSERT_NE(makeup, nullptr);
    // Copied, because starting the next scene replaces the one that owns the list.
    const std::vector<std::string> makeupLines = makeup->getVoices();
    Dress* dress = startLayer<Dress>(1);
    ASSERT_NE(dress, nullptr);
    const struct {
        const char* what;
        std::vector<std::string> lines;
    } lists[] = {{"the finish", BaseGameLayer::praiseVoices()},
                 {"a makeup pick", makeupLines},
                 {"a dress-up pick", dress->getVoiceLines()}};
    for (const auto& list : lists) {
        // An empty list would pass the search below without proving anything.
        EXPECT_FALSE(list.lines.empty()) << list.what;
        for (const char* line : kNotPraise)
            EXPECT_EQ(std::count(list.lines.begin(), list.lines.end(), line), 0) << list.what << ": " << line;
    }
}

}  // namespace
