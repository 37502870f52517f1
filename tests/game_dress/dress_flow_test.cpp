// The way into the dress-up scene: the makeup scene's next button on its
// last page saves the makeup and slides the dress-up scene in, which then
// wears that makeup on the face.
#include <gtest/gtest.h>

#include "DressFixture.h"
#include "MakeUp.h"
#include "scene/Transition.h"

using namespace eng;

namespace {

TEST_F(DressFixture, MakeupSceneHandsItsSavedMakeupToTheDressUpScene) {
    startGameEngine(640, 960);
    SingleTon<GameController>::getInstance()->setModelID(2);
    Scene* makeupScene = MakeUp::createScene();
    ASSERT_NE(makeupScene, nullptr);
    runScene(makeupScene);
    auto* makeup = dynamic_cast<MakeUp*>(makeupScene->getChildren().front());
    ASSERT_NE(makeup, nullptr);
    ui::Button* next = button(makeup->getRootWidget(), "public_btn_next");
    ASSERT_NE(next, nullptr);

    // Next turns the shelf's pages, then leaves from the last one.
    Dress* dress = nullptr;
    for (int press = 0; press < 8 && !dress; ++press) {
        makeup->clickCallback(next, ui::TouchEventType::ENDED);
        stepSeconds(0.5f);
        dress = runningDress();
    }
    ASSERT_NE(dress, nullptr) << "the makeup scene never moved on";
    RenderTexture* canvas = SingleTon<GameController>::getInstance()->makeUpCanvas;
    ASSERT_NE(canvas, nullptr) << "the makeup was not saved";
    EXPECT_EQ(boneTexture(dress, "make"), canvas->getTexture());
    EXPECT_EQ(bonePicture(dress, "hair"), "content/dress/hair/2.png");
}

}  // namespace
