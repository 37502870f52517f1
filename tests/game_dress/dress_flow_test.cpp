// The way into the dress-up scene: the makeup scene's next button on its
// last page saves the makeup and slides the dress-up scene in, which then
// wears that makeup on the face.
#include <gtest/gtest.h>

#include "DressFixture.h"
#include "EyeColours.h"
#include "MakeUp.h"
#include "engine/app/Transition.h"
#include "engine/ui/CheckBox.h"

using namespace eng;

namespace {

class DressFlowTest : public DressFixture {
protected:
    // A new engine running the makeup scene for the model.
    MakeUp* startMakeUp(int model) {
        startGameEngine(640, 960);
        SingleTon<GameController>::getInstance()->setModelID(model);
        Scene* scene = MakeUp::createScene(game());
        if (!scene) return nullptr;
        runScene(scene);
        return dynamic_cast<MakeUp*>(scene->getChildren().front());
    }
    // Next turns the shelf's pages, then leaves from the last one; the
    // dress-up scene it leaves for, or null.
    Dress* nextUntilDressUp(MakeUp* makeup) {
        ui::Button* next = button(makeup->getRootWidget(), "public_btn_next");
        if (!next) return nullptr;
        Dress* dress = nullptr;
        for (int press = 0; press < 8 && !dress; ++press) {
            makeup->clickCallback(next, ui::TouchEventType::ENDED);
            stepSeconds(0.5f);
            dress = runningDress();
        }
        return dress;
    }
};

TEST_F(DressFlowTest, MakeupSceneHandsItsSavedMakeupToTheDressUpScene) {
    MakeUp* makeup = startMakeUp(2);
    ASSERT_NE(makeup, nullptr);
    Dress* dress = nextUntilDressUp(makeup);
    ASSERT_NE(dress, nullptr) << "the makeup scene never moved on";
    RenderTexture* canvas = game().controller().makeUpCanvas.get();
    ASSERT_NE(canvas, nullptr) << "the makeup was not saved";
    EXPECT_EQ(boneTexture(dress, "make"), canvas->getTexture());
    EXPECT_EQ(bonePicture(dress, "hair"), "content/dress/hair/2.png");
}

// The dress-up girl shows the eyes she left the makeup scene with: her own
// when none was picked, else the picked colour, on her face as drawn on
// the screen (left iris, below the pupil).
TEST_F(DressFlowTest, TheEyeColourPickedInMakeupShowsInDressUp) {
    struct Case { int model; int picked; int shown; };
    const Case cases[] = {{2, -1, 2}, {2, 3, 3}, {1, 6, 6}, {4, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.model) + " picks " + std::to_string(c.picked));
        MakeUp* makeup = startMakeUp(c.model);
        ASSERT_NE(makeup, nullptr);
        if (c.picked >= 0) {
            ui::CheckBox* eye = nullptr;
            for (ui::CheckBox* box : makeup->getCheckBoxes()) {
                if (box->getName() == "eye") eye = box;
            }
            ASSERT_NE(eye, nullptr);
            makeup->toolClick(eye, ui::CheckBoxEventType::SELECTED);
            makeup->itemClick(0, nullptr, c.picked);
        }
        Dress* dress = nextUntilDressUp(makeup);
        ASSERT_NE(dress, nullptr);
        settle();
        // The face centre is the "make" bone; the close-up's left iris point
        // (-72, 16 below the centre) lands 0.153 times as far from it.
        const AffineTransform face = bone(dress, "make")->getWorldTransform();
        const int x = int(std::lround(face.tx - 72 * 0.153f)), y = int(std::lround(face.ty - 16 * 0.153f));
        EXPECT_EQ(testsupport::nearestEyeColour(screenPixel(x, y)), c.shown);
        EXPECT_EQ(SingleTon<GameController>::getInstance()->getEyeID(), c.shown);
    }
}

}  // namespace
