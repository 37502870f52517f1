// The model selection in whole-app runs: picking by the opaque pixels of
// overlapping pictures, the stored model number, back and more.
#include <gtest/gtest.h>

#include <algorithm>

#include "AppRunFixture.h"
#include "GateSupport.h"
#include "Choose.h"
#include "ShapeButton.h"
#include "engine/app/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/renderer/Image.h"
#include "shell/GameController.h"
#include "ui/QZLayer.h"

using namespace eng;

namespace {

// Alpha of a button's snapshot under a world point; -1 outside its box.
int alphaAt(const ShapeButton* button, const Vec2& world) {
    const Image* snap = button->getSnapshot();
    // In the button's own space its box runs from (0, 0) to its content size, wherever the button
    // stands on the screen.
    const Vec2 local = button->convertToNodeSpace(world);
    const Size size = button->getContentSize();
    if (!snap || local.x < 0 || local.y < 0 || local.x >= size.width || local.y >= size.height) return -1;
    // Node y grows upwards but picture rows run down from the top, so y is flipped: at height 100,
    // y 30.5 gives 69.5 and so row 69. At y 0 the row equals the height, one past the last row of
    // a picture that tall, and the next check turns it away.
    const int column = int(local.x), row = int(size.height - local.y);
    if (column >= snap->getWidth() || row >= snap->getHeight()) return -1;
    // Four bytes a pixel with alpha last: at width 200, row 69 and column 10 give (69 * 200 + 10)
    // * 4 + 3 = 55243.
    return snap->getData()[(size_t(row) * snap->getWidth() + column) * 4 + 3];
}

class ChooseSceneTest : public AppRunFixture {
protected:
    // Null when the running scene's layer is of another type, so tests that outlive the scene keep
    // their own pointer to it.
    Choose* choose() const { return dynamic_cast<Choose*>(sceneLayer()); }
    void launchToChoose() {
        launch(640, 960);
        ASSERT_TRUE(runUntilScene("Home"));
        tapWidget("home_btn_play");
        ASSERT_TRUE(runUntilScene("Choose", 120));
        // A known starting number, so a test can tell a pick that stored something from one that
        // did not.
        SingleTon<GameController>::getInstance()->setModelID(1);
    }
    // A point inside model 1's box where model 1 is clear and the given model
    // behind is opaque (and no model between them is opaque).
    bool findFallThrough(int behind, Vec2& out) {
        const auto& buttons = choose()->getModelButtons();
        const Rect box = buttons.at(0)->getBoundingBox();
        // Walks a grid of 6 units, starting 2 units inside the box, from the bottom up and from
        // left to right. The first match is returned.
        for (float y = box.origin.y + 2; y < box.origin.y + box.size.height; y += 6) {
            for (float x = box.origin.x + 2; x < box.origin.x + box.size.width; x += 6) {
                const Vec2 p(x, y);
                bool clearInFront = true;
                // With behind at 2, buttons 0 and 1 must both be clear. A point outside a button's
                // box gives -1 and counts as clear too. Alpha from 51 to 200 is taken neither as
                // clear here nor as opaque below, which keeps the point off soft edges.
                for (int i = 0; i < behind; ++i) clearInFront = clearInFront && alphaAt(buttons.at(i), p) <= 50;
                // Keep clear of the layout's own buttons in the top corners.
                if (clearInFront && alphaAt(buttons.at(behind), p) > 200 && y < 800) {
                    out = p;
                    return true;
                }
            }
        }
        // No grid point fits; the output is left as it was.
        return false;
    }
};

TEST_F(ChooseSceneTest, FourShapeButtonsFrontToBackInPlaceOfThePlaceholders) {
    launchToChoose();
    const auto& buttons = choose()->getModelButtons();
    ASSERT_EQ(buttons.size(), 4u);
    const Vec2 positions[4] = {Vec2(320, -30), Vec2(160, 53), Vec2(480, 53), Vec2(320, 195)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(buttons.at(i)->getTag(), i);
        // The first button is in front with order 4 and the last at the back with order 1. Tags
        // start at 0 while model numbers start at 1.
        EXPECT_EQ(buttons.at(i)->getLocalZOrder(), 4 - i);
        EXPECT_EQ(buttons.at(i)->getParent(), choose());
        EXPECT_FLOAT_EQ(buttons.at(i)->getPositionX(), positions[i].x);
        EXPECT_FLOAT_EQ(buttons.at(i)->getPositionY(), positions[i].y);
        ui::Widget* placeholder = widget("select_" + std::to_string(i + 1));
        ASSERT_NE(placeholder, nullptr);
        // The layout's placeholders must still be found by name, but hidden, so that they don't
        // show beside the shape buttons.
        EXPECT_FALSE(placeholder->isVisible());
    }
    EXPECT_EQ(m_audio->getCurrentMusic(), "Sound/BG/two-times-better.mp3");
    EXPECT_GE(countEvents("ads", "remove 2720"), 1u);
    EXPECT_GE(countEvents("ads", "loading"), 1u) << "opened from play: the loading screen is queued";
}

TEST_F(ChooseSceneTest, ATouchOnAClearPartOfAFrontPictureIsClaimedByTheModelBehind) {
    launchToChoose();
    const auto& buttons = choose()->getModelButtons();
    for (int behind = 1; behind <= 3; ++behind) {
        Vec2 p;
        ASSERT_TRUE(findFallThrough(behind, p)) << "model " << behind + 1;
        // The touch is held for a frame and the claim read before it is released, as the release
        // is what would make a pick.
        touchDown(p.x, p.y);
        stepFrames(1);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(buttons.at(i)->isTouched(), i == behind) << "model " << i + 1 << " at " << p.x << "," << p.y;
        // Let go outside every picture: no pick.
        touchMove(620, 940);
        touchUp(620, 940);
        stepFrames(1);
    }
    // Three touches that ended off the pictures left both the scene and the stored number alone.
    EXPECT_FALSE(choose()->isLeaving());
    EXPECT_EQ(SingleTon<GameController>::getInstance()->getModelID(), 1);
}

TEST_F(ChooseSceneTest, APickStoresTheModelPlaysAVoiceLineBurstsAndFadesToTheSpa) {
    launchToChoose();
    Vec2 p;
    ASSERT_TRUE(findFallThrough(2, p));  // model 3, through model 1's clear part
    Choose* layer = choose();
    // The fade replaces the scene, and the layer is still read after the pick.
    layer->retain();
    m_audio->clear();
    touchDown(p.x, p.y);
    stepFrames(1);
    touchUp(p.x, p.y);
    // No frame has passed since the release: the number is stored and the scene is leaving within
    // the touch handling itself. Button index 2 is model 3.
    EXPECT_EQ(SingleTon<GameController>::getInstance()->getModelID(), 3);
    EXPECT_TRUE(layer->isLeaving());
    const auto played = m_audio->effectsPlayed();
    // The recording was cleared just before the touch, so this one effect is the voice line, with
    // no click sound beside it.
    ASSERT_EQ(played.size(), 1u);
    const std::vector<std::string> lines = {
        "Sound/Model/female_vemi_cool_ovalo.mp3", "Sound/Model/female_vemi_great_ovalo.mp3",
        "Sound/Model/female_vemi_wah_ovalo.mp3", "Sound/Model/female_vemi_wow_ovalo.mp3"};
    EXPECT_NE(std::find(lines.begin(), lines.end(), played[0]), lines.end()) << played[0];
    ParticleSystem* burst = nullptr;
    for (Node* n : layer->getUILayer()->getChildren())
        if (auto* ps = dynamic_cast<ParticleSystem*>(n)) burst = ps;
    // The loop above keeps the last particle system among the interface children; null means that
    // the pick made no burst.
    ASSERT_NE(burst, nullptr);
    const ShapeButton* picked = layer->getModelButtons().at(2);
    EXPECT_EQ(burst->getPosition().x, picked->getPosition().x);
    EXPECT_EQ(burst->getPosition().y, picked->getPosition().y);
    EXPECT_TRUE(burst->isAutoRemoveOnFinish());
    // A second pick during the fade is ignored.
    layer->modelClick(layer->getModelButtons().at(0));
    // The button clicked was model 1's, so an accepted second pick would have left 1 here.
    EXPECT_EQ(SingleTon<GameController>::getInstance()->getModelID(), 3);
    layer->release();
    EXPECT_TRUE(runUntilScene("Spa", 120));
    // A single entry shows that the second pick did not start a transition of its own.
    EXPECT_EQ(countEvents("scene", "Spa"), 1u);
}

TEST_F(ChooseSceneTest, BackFadesHomeOnceAndMoreStays) {
    launchToChoose();
    tapWidget("public_btn_more");
    EXPECT_EQ(countEvents("moregames", ""), 0u) << "a grown-up answers first";
    ASSERT_TRUE(testsupport::answerGate());
    EXPECT_EQ(countEvents("moregames", ""), 1u);
    EXPECT_EQ(sceneName(), "Choose");
    // The gate and the host's page leave the selection usable, so the back button can be tried on
    // the same layer.
    EXPECT_FALSE(choose()->isLeaving());
    m_audio->clear();
    ui::Widget* back = widget("public_btn_back");
    ASSERT_NE(back, nullptr);
    Choose* layer = choose();
    layer->retain();  // the fade that starts next frame replaces the scene
    const Vec2 c = centreOf(back);
    // Down and up come without a frame between them, so the leaving state is seen before the
    // transition has begun.
    touchDown(c.x, c.y);
    touchUp(c.x, c.y);
    EXPECT_TRUE(layer->isLeaving());
    layer->clickCallback(back, ui::TouchEventType::ENDED);  // a second tap is ignored
    layer->release();
    // The sound stands for an accepted back: one for the tap and none for the repeated call.
    EXPECT_EQ(countEffects("Sound/UI/button_previous.mp3"), 1u);
    ASSERT_TRUE(runUntilScene("Home", 120));
}

TEST_F(ChooseSceneTest, TheBackKeyIsTheBackButtonOnce) {
    launchToChoose();
    // Clears what play and the entry sounded, so the count below covers the two key presses alone.
    m_audio->clear();
    backKey();
    backKey();  // during the fade: taken by nothing
    EXPECT_EQ(countEffects("Sound/UI/button_previous.mp3"), 1u);
    ASSERT_TRUE(runUntilScene("Home", 120));
    // Two presses bring the player home and no further: the second was not passed on as a wish to
    // quit.
    EXPECT_FALSE(Director::getInstance()->isEnded());
}

}  // namespace
