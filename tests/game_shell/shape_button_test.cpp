// The alpha-tested picture button on a picture made for the test: four
// vertical bands with alpha 255, 0, 50 and 51.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "ShapeButton.h"
#include "engine/renderer/Image.h"
#include "engine/scene/Scene.h"

using namespace eng;

namespace {

const int kWidth = 40, kHeight = 20;

// Band of a column: 0..9 opaque, 10..19 clear, 20..29 alpha 50, 30..39 alpha 51.
uint8_t bandAlpha(int column) {
    static const uint8_t alphas[4] = {255, 0, 50, 51};
    return alphas[column / 10];
}

enum class Picture { Banded, Solid, TopHalf };

std::string writePicture(const std::string& dir, const std::string& name, Picture kind) {
    std::vector<uint8_t> px(size_t(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            uint8_t* p = &px[(size_t(y) * kWidth + x) * 4];
            p[0] = 200;
            p[1] = 40;
            p[2] = 90;
            // Image rows run from the top.
            p[3] = kind == Picture::Banded ? bandAlpha(x) : kind == Picture::TopHalf ? (y < kHeight / 2 ? 255 : 0) : 255;
        }
    }
    Image* image = new Image();
    image->initWithRawData(px.data(), kWidth, kHeight);
    const std::string path = dir + name;
    const bool ok = image->saveToPng(path);
    image->release();
    return ok ? path : "";
}

class ShapeButtonTest : public testsupport::EngineFixture {
protected:
    // A button centred on (100, 100): its box spans x 80..120, y 90..110.
    ShapeButton* addButton(Scene* scene, Picture kind, int z, const std::string& name) {
        ShapeButton* button = ShapeButton::create(writePicture(writableDir(), name + ".png", kind));
        if (!button) return nullptr;
        button->setPosition(100, 100);
        button->setClickCall([this, name](ShapeButton*) { m_clicks.push_back(name); });
        scene->addChild(button, z);
        return button;
    }
    // World x of the middle of a band.
    static float bandX(int band) { return 80.f + band * 10 + 5; }
    std::vector<std::string> m_clicks;
};

TEST_F(ShapeButtonTest, ClaimsOnlyAboveAlphaFifty) {
    Scene* scene = Scene::create();
    ShapeButton* button = addButton(scene, Picture::Banded, 0, "front");
    ASSERT_NE(button, nullptr);
    runScene(scene);
    struct Case {
        int band;
        bool claimed;
    };
    for (const Case c : {Case{0, true}, Case{1, false}, Case{2, false}, Case{3, true}}) {
        m_clicks.clear();
        touchDown(bandX(c.band), 100);
        stepFrames(1);
        EXPECT_EQ(button->isTouched(), c.claimed) << "band " << c.band;
        EXPECT_EQ(button->getSampledColor().a, bandAlpha(c.band * 10)) << "band " << c.band;
        EXPECT_EQ(button->getColor().r, c.claimed ? 166 : 255) << "grey only while claimed";
        touchUp(bandX(c.band), 100);
        stepFrames(1);
        EXPECT_EQ(m_clicks.size(), c.claimed ? 1u : 0u) << "band " << c.band;
        EXPECT_EQ(button->getColor().r, 255);
    }
}

TEST_F(ShapeButtonTest, ATouchOnAClearPixelFallsThroughToTheButtonBehind) {
    Scene* scene = Scene::create();
    ShapeButton* back = addButton(scene, Picture::Solid, 1, "back");
    ShapeButton* front = addButton(scene, Picture::Banded, 2, "front");
    ASSERT_NE(back, nullptr);
    ASSERT_NE(front, nullptr);
    runScene(scene);
    tap(bandX(1), 100);  // clear on the front picture
    EXPECT_EQ(m_clicks, (std::vector<std::string>{"back"}));
    m_clicks.clear();
    tap(bandX(0), 100);  // opaque on the front: never reaches the back one
    EXPECT_EQ(m_clicks, (std::vector<std::string>{"front"}));
}

TEST_F(ShapeButtonTest, ReleaseIsTestedAgainstTheBoxOnly) {
    Scene* scene = Scene::create();
    ShapeButton* button = addButton(scene, Picture::Banded, 0, "front");
    ASSERT_NE(button, nullptr);
    runScene(scene);
    // Pressed on opaque, dragged out of the box, released: no click.
    touchDown(bandX(0), 100);
    stepFrames(1);
    touchMove(300, 300);
    stepFrames(1);
    EXPECT_EQ(button->getColor().r, 166) << "leaving keeps the grey";
    touchUp(300, 300);
    stepFrames(1);
    EXPECT_TRUE(m_clicks.empty());
    EXPECT_EQ(button->getColor().r, 255);
    // Released on a clear pixel still inside the box: a click.
    touchDown(bandX(0), 100);
    stepFrames(1);
    touchUp(bandX(1), 100);
    stepFrames(1);
    EXPECT_EQ(m_clicks.size(), 1u);
    // Cancelled by the system inside the box: a click too.
    touchDown(bandX(0), 100);
    stepFrames(1);
    touchCancel(bandX(0), 100);
    stepFrames(1);
    EXPECT_EQ(m_clicks.size(), 2u);
}

TEST_F(ShapeButtonTest, EdgeTouchesReadTheEdgePixelAndNoCallbackIsFine) {
    Scene* scene = Scene::create();
    ShapeButton* button = addButton(scene, Picture::Banded, 0, "front");
    ASSERT_NE(button, nullptr);
    button->setClickCall(nullptr);
    runScene(scene);
    touchDown(120, 90);  // bottom-right corner of the box: last column, last row
    stepFrames(1);
    EXPECT_EQ(button->getSampledColor().a, 51);
    EXPECT_EQ(button->getColor().r, 166);
    touchUp(120, 90);
    stepFrames(1);
    EXPECT_EQ(button->getColor().r, 255);
}

TEST_F(ShapeButtonTest, TheSnapshotIsTheRightWayUp) {
    Scene* scene = Scene::create();
    ShapeButton* button = addButton(scene, Picture::TopHalf, 0, "top");
    ASSERT_NE(button, nullptr);
    runScene(scene);
    tap(100, 95);  // lower half on screen: clear
    EXPECT_TRUE(m_clicks.empty());
    tap(100, 105);  // upper half: opaque
    EXPECT_EQ(m_clicks.size(), 1u);
}

TEST_F(ShapeButtonTest, AMissingPictureGivesNoButton) {
    EXPECT_EQ(ShapeButton::create("content/select/no_such.png"), nullptr);
}

}  // namespace
