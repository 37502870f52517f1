// The loading scene in whole-app runs: the chain's timing, where the
// animations sit on screens of three shapes, the frames cut from the sheets,
// and a pause in the background.
#include <gtest/gtest.h>

#include <cstdio>

#include "AppRunFixture.h"
#include "engine/app/Director.h"
#include "engine/scene/Sprite.h"
#include "shell/AdapterScreen.h"
#include "ui/QZLayer.h"

using namespace eng;

namespace {

// 15 + 15 + 18 frames of 0.08 s is 3.84 s, 230.4 frames at 60 fps; the
// slide of 0.3 s is 18 frames.
const long kChainFrames = 231;
const long kSlideFrames = 18;

class LoadingSceneTest : public AppRunFixture {
protected:
    // The content layer's sprites: the bear first, then the animations in
    // the order they started.
    std::vector<Sprite*> contentSprites() const {
        std::vector<Sprite*> out;
        QZLayer* layer = sceneLayer();
        if (!layer) return out;
        for (Node* n : layer->getContentLayer()->getChildren())
            if (auto* s = dynamic_cast<Sprite*>(n)) out.push_back(s);
        return out;
    }
    Sprite* background() const {
        QZLayer* layer = sceneLayer();
        if (!layer || layer->getBgLayer()->getChildren().empty()) return nullptr;
        return dynamic_cast<Sprite*>(layer->getBgLayer()->getChildren().front());
    }
};

TEST_F(LoadingSceneTest, ChainEndsInTheHomeSceneAfterItsLengthPlusTheSlide) {
    launch(640, 960);
    stepFrames(1);
    EXPECT_EQ(sceneName(), "Loading");
    ASSERT_TRUE(runUntilScene("Home", 400));
    const long home = frameOf("scene", "Home");
    ASSERT_GT(home, 0);
    // Each of the three links may end up to one frame late (the next link
    // starts on the frame after), and the slide is applied on the frame after
    // it is asked for.
    EXPECT_GE(home, kChainFrames + kSlideFrames);
    EXPECT_LE(home, kChainFrames + kSlideFrames + 4);
    EXPECT_EQ(frameOf("scene", "Loading"), 0);
    EXPECT_EQ(countEvents("scene", "Home"), 1u);
}

TEST_F(LoadingSceneTest, AnimationsKeepTheirPlaceOnTheBackgroundOnEveryScreenShape) {
    struct Screen {
        int w, h;
    };
    // Design-box positions of the eye, left, right 1 and right 2 sheets.
    const Vec2 expected[4] = {Vec2(310, 570), Vec2(66, 446), Vec2(545, 585), Vec2(510, 441)};
    for (const Screen s : {Screen{640, 960}, Screen{1080, 1920}, Screen{1536, 2048}}) {
        launch(s.w, s.h);
        stepSeconds(3.0f);  // all four animations have started
        Sprite* bg = background();
        ASSERT_NE(bg, nullptr);
        const auto sprites = contentSprites();
        ASSERT_EQ(sprites.size(), 5u) << s.w << "x" << s.h;
        const Vec2 bgPos = bg->convertToWorldSpaceAR(Vec2::ZERO);
        const Vec2 bearPos = sprites[0]->convertToWorldSpaceAR(Vec2::ZERO);
        EXPECT_NEAR(bearPos.x, bgPos.x, 0.01f);
        EXPECT_NEAR(bearPos.y, bgPos.y, 0.01f);
        // The background is centred on the screen and covers it.
        const Size win = Director::getInstance()->getWinSize();
        EXPECT_NEAR(bgPos.x, win.width / 2, 0.01f);
        EXPECT_NEAR(bgPos.y, win.height / 2, 0.01f);
        EXPECT_GE(bg->getContentSize().width, win.width);
        EXPECT_GE(bg->getContentSize().height, win.height);
        for (int i = 0; i < 4; ++i) {
            const Vec2 p = sprites[i + 1]->convertToWorldSpaceAR(Vec2::ZERO) - bgPos;
            EXPECT_NEAR(p.x, expected[i].x - 320, 0.01f) << s.w << "x" << s.h << " animation " << i;
            EXPECT_NEAR(p.y, expected[i].y - 480, 0.01f) << s.w << "x" << s.h << " animation " << i;
        }
    }
}

TEST_F(LoadingSceneTest, SheetsAreCutRowByRowAndShortLastRowsStopAtTheFrameCount) {
    launch(640, 960);
    stepSeconds(3.5f);  // eye (2.16 s) and left (1.2 s) have ended
    const auto sprites = contentSprites();
    ASSERT_GE(sprites.size(), 3u);
    // Eye: 3 x 6 frames of 160 x 64, every cell used; the last is row 2, column 5.
    const Rect eye = sprites[1]->getTextureRect();
    EXPECT_FLOAT_EQ(eye.origin.x, 800);
    EXPECT_FLOAT_EQ(eye.origin.y, 128);
    EXPECT_FLOAT_EQ(eye.size.width, 160);
    EXPECT_FLOAT_EQ(eye.size.height, 64);
    // Left: 2 x 8 cells of 120 x 200 but 15 frames: it ends on row 1, column 6,
    // not on the empty last cell.
    const Rect left = sprites[2]->getTextureRect();
    EXPECT_FLOAT_EQ(left.origin.x, 720);
    EXPECT_FLOAT_EQ(left.origin.y, 200);
    EXPECT_FLOAT_EQ(left.size.width, 120);
    EXPECT_FLOAT_EQ(left.size.height, 200);
}

TEST_F(LoadingSceneTest, ABackgroundPauseHoldsTheChainAndItStillEndsAtHome) {
    launch(640, 960);
    stepFrames(100);
    m_app->enterBackground();
    EXPECT_TRUE(Director::getInstance()->isAnimationStopped());
    stepFrames(600);
    EXPECT_EQ(sceneName(), "Loading");
    EXPECT_EQ(frameOf("scene", "Home"), -1);
    const size_t before = m_events.size();
    m_app->enterForeground();
    ASSERT_GT(m_events.size(), before);
    EXPECT_EQ(m_events[before].kind + " " + m_events[before].detail, "ads loading")
        << "the foreground asks for the loading screen";
    ASSERT_TRUE(runUntilScene("Home", 400));
    // Frames are only counted while the loop runs: the pause cost none.
    const long home = frameOf("scene", "Home");
    EXPECT_GE(home, kChainFrames + kSlideFrames);
    EXPECT_LE(home, kChainFrames + kSlideFrames + 4);
}

TEST_F(LoadingSceneTest, TheBackKeyIsIgnoredHere) {
    launch(640, 960);
    stepFrames(10);
    backKey();
    backKey();
    stepFrames(1);
    EXPECT_EQ(sceneName(), "Loading");
    EXPECT_FALSE(Director::getInstance()->isEnded());
}

}  // namespace
