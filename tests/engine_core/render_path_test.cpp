// The core's drawing path on real GL (headless): coloured layers, the two
// transitions as they look on screen, sprite-sheet animation.
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/app/Transition.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

using namespace eng;

namespace {

// Builds small scenes, advances the engine by a counted number of frames and compares single
// screen pixels with expected colours. Scenes from colourScene have one colour, so during a
// transition a pixel tells which scene covers it and how strongly. Reading a pixel with
// screenPixel also draws a frame, so tests that count frames must add the readings to their
// stepFrames calls.
class RenderPathTest : public testsupport::EngineFixture {
protected:
    Scene* colourScene(const Color4B& c, const std::string& name) {
        Scene* s = Scene::create();
        LayerColor* layer = LayerColor::create(c);
        layer->setName(name);
        s->addChild(layer);
        return s;
    }
};

::testing::AssertionResult pixelIs(const Color4B& got, const Color4B& want, int tol = 6) {
    // Alpha is left out of the comparison. The tolerance applies to each channel by itself and
    // absorbs rounding in blending.
    if (std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol && std::abs(got.b - want.b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << int(got.r) << "," << int(got.g) << "," << int(got.b)
                                         << ") want (" << int(want.r) << "," << int(want.g) << "," << int(want.b)
                                         << ")";
}

const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kWhite(255, 255, 255, 255), kBlack(0, 0, 0, 255);

}  // namespace

TEST_F(RenderPathTest, LayerColorFillsItsRectangleAndCascadesOpacity) {
    Scene* s = Scene::create();
    LayerColor* box = LayerColor::create(kRed, 200, 100);
    box->setPosition(100, 100);
    s->addChild(box);
    LayerColor* faded = LayerColor::create(kGreen, 100, 100);
    faded->setPosition(400, 400);
    faded->setOpacity(0);
    faded->addChild(LayerColor::create(kWhite, 50, 50));  // inherits opacity 0
    s->addChild(faded);
    runScene(s);
    EXPECT_TRUE(pixelIs(screenPixel(150, 150), kRed));
    // The box spans x 100 to 299 and y 100 to 199, so this is its far corner pixel.
    EXPECT_TRUE(pixelIs(screenPixel(299, 199), kRed));
    EXPECT_TRUE(pixelIs(screenPixel(50, 50), kBlack));
    EXPECT_TRUE(pixelIs(screenPixel(310, 150), kBlack));
    EXPECT_TRUE(pixelIs(screenPixel(420, 420), kBlack)) << "a child of a transparent layer is transparent";
}

TEST_F(RenderPathTest, FadeGoesThroughBlackToTheNewScene) {
    runScene(colourScene(kWhite, "Old"));
    EXPECT_TRUE(pixelIs(screenPixel(320, 480), kWhite));
    Director::getInstance()->replaceScene(TransitionFade::create(1.f, colourScene(kGreen, "New")));
    // screenPixel() draws one more frame itself: each reading below is of
    // frame 15, 30, 45 and 61 after the change was asked for.
    stepFrames(14);
    // Black reaches full cover at 0.5 s, so at 15/60 s it covers half the white: 255 * 0.5 is
    // about 128. One frame shifts the level by 255/30 = 8.5, so a tolerance of 12 allows one frame
    // of drift but not two.
    EXPECT_TRUE(pixelIs(screenPixel(320, 480), Color4B(128, 128, 128, 255), 12)) << "a quarter in: half covered";
    stepFrames(14);
    EXPECT_TRUE(pixelIs(screenPixel(320, 480), kBlack, 12)) << "halfway: black";
    stepFrames(14);
    EXPECT_TRUE(pixelIs(screenPixel(320, 480), Color4B(0, 128, 0, 255), 12)) << "green coming through";
    stepFrames(15);
    EXPECT_TRUE(pixelIs(screenPixel(320, 480), kGreen));
    EXPECT_FALSE(Director::getInstance()->isInTransition());
}

TEST_F(RenderPathTest, SlideInCoversFromTheRight) {
    runScene(colourScene(kWhite, "Old"));
    Director::getInstance()->replaceScene(TransitionSlideInR::create(0.3f, colourScene(kRed, "New")));
    stepFrames(8);  // the reading is of frame 9, halfway
    EXPECT_TRUE(pixelIs(screenPixel(100, 480), kWhite));
    EXPECT_TRUE(pixelIs(screenPixel(540, 480), kRed));
    // Nine frames are drawn so far; eight steps and the next reading make 18, which is 0.3 s at 60
    // fps, the end of the slide.
    stepFrames(8);
    EXPECT_TRUE(pixelIs(screenPixel(100, 480), kRed));
}

TEST_F(RenderPathTest, AnimateShowsEachFrameInTurnAndKeepsTheLast) {
    // A 40x10 strip of four 10x10 cells: red, green, blue, white.
    const Color4B cells[4] = {kRed, kGreen, Color4B(0, 0, 255, 255), kWhite};
    std::vector<uint8_t> rgba(40 * 10 * 4);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 40; ++x) {
            const Color4B& c = cells[x / 10];
            // Four bytes per pixel, rows of 40: x = 25, y = 1 lies in cell 2 (blue) and starts at
            // byte (40 + 25) * 4 = 260.
            uint8_t* p = &rgba[(y * 40 + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    auto* texture = new Texture2D();
    ASSERT_TRUE(texture->initWithData(rgba.data(), 40, 10));
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < 4; ++i) frames.push_back(SpriteFrame::create(texture, Rect(i * 10.f, 0, 10, 10)));
    texture->release();

    // The animation holds the frames across the frames stepped below.
    Animation* animation = Animation::create(frames, 0.1f);
    animation->retain();

    Scene* s = Scene::create();
    Sprite* sprite = Sprite::createWithSpriteFrame(frames[0]);
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(320, 480);
    sprite->setScale(10.f);
    s->addChild(sprite);
    runScene(s);
    sprite->runAction(Animate::create(animation));
    // Frame i is shown from i*0.1 s on: 6 frames each at 60 fps. The pixel
    // is read one frame later (screenPixel draws a frame), still the same cell.
    const int checkpoints[] = {1, 6, 12, 18, 30};
    // Four cells last 24 frames, so checkpoint 30 lies past the end and shows that the last cell
    // stays and the first does not come back.
    const int expectedCell[] = {0, 1, 2, 3, 3};
    int stepped = 0;
    for (int k = 0; k < 5; ++k) {
        stepFrames(checkpoints[k] - stepped);
        // Checked before the pixel, because that reading moves the animation on by a frame.
        EXPECT_TRUE(sprite->isFrameDisplayed(animation->getFrames().at(expectedCell[k])))
            << "after frame " << checkpoints[k];
        EXPECT_TRUE(pixelIs(screenPixel(320, 480), cells[expectedCell[k]])) << "after frame " << checkpoints[k];
        // The extra one is the frame drawn by screenPixel. After checkpoint 6 the count is 7, so
        // 12 - 7 = 5 steps follow; without it the checks would drift a further frame each round.
        stepped = checkpoints[k] + 1;
    }
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    animation->release();
}
