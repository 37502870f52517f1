// Screenshots of the dress-up scene on three screen shapes, for looking at
// by eye: set SALON_SHOT_DIR to a folder to have them written.
#include <cstdlib>

#include "DressFixture.h"
#include "DressSelection.h"
#include "ui/ListView.h"

using namespace eng;

TEST_F(DressFixture, ScreenshotsOnThreeScreens) {
    const char* dir = std::getenv("SALON_SHOT_DIR");
    if (!dir) GTEST_SKIP() << "SALON_SHOT_DIR not set";
    const int sizes[3][2] = {{640, 960}, {1080, 1920}, {1536, 2048}};
    for (const auto& s : sizes) {
        startGameEngine(s[0], s[1]);
        Dress* dress = runDress(2);
        ASSERT_NE(dress, nullptr);
        stepSeconds(0.5f);
        const std::string tag = std::string(dir) + "/dress_" + std::to_string(s[0]) + "x" + std::to_string(s[1]);
        saveScreenshot(tag + "_start.png");
        tapNode(button(dress->getRootWidget(), "hair"));
        stepSeconds(0.5f);
        saveScreenshot(tag + "_panel.png");
        dress->itemClick(0, nullptr, 5);
        dress->setClothesShow(true);
        stepSeconds(0.3f);
        saveScreenshot(tag + "_dressed.png");
        tapNode(button(dress->getRootWidget(), "public_btn_next"));
        stepSeconds(1.5f);
        saveScreenshot(tag + "_share.png");
    }
}
