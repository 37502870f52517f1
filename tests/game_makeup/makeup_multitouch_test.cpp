// Several fingers in the makeup scene: the lipstick held by one finger while
// another taps the back button (not taken: the tool was pressed first),
// presses back, or the app leaves; and two fingers on one tool. Whatever
// takes the touches away, the tool goes home and paints nothing more.
#include <gtest/gtest.h>

#include "MakeUpFixture.h"
#include "PopUpLayer.h"
#include "base/scribble/ScribbleArmatureNode.h"
#include "engine/app/HostContract.h"
#include "engine/canvas/RenderTexture.h"

using namespace eng;

namespace {

const Vec2 kFace(320, 550);
const Vec2 kLips(0, -120);

class MakeUpMultiTouchTest : public MakeUpFixture {
protected:
    void SetUp() override {
        MakeUpFixture::SetUp();
        m_scene = startMakeUp(1);
        ASSERT_NE(m_scene, nullptr);
        pickCategory(m_scene, "lipstick");
        m_tool = m_scene->getTool("lipstick");
        ASSERT_NE(m_tool, nullptr);
    }
    // Finger 0 takes the lipstick, waits until it has grown to full size (the
    // stroke follows the tip as drawn), and sweeps its tip over the left half
    // of the lips.
    void holdAndPaintLeftHalf() {
        const Vec2 grab = m_tool->getPosition();
        touchDown(grab.x, grab.y, 0);
        stepSeconds(0.35f);
        const Size size = m_tool->getContentSize();
        const Vec2 response = m_tool->getResponsePoint();
        m_tipShift = m_tool->convertToWorldSpace(Vec2(response.x * size.width, response.y * size.height)) - grab;
        for (int i = 0; i <= 6; ++i) moveTip(Vec2(-30.f + 5.f * i, 0));
    }
    void moveTip(const Vec2& lipsOffset, int finger = 0) {
        const Vec2 at = kFace + kLips + lipsOffset - m_tipShift;
        touchMove(at.x, at.y, finger);
        stepFrames(1);
    }
    // Finger 0 goes on over the right half; then lifts.
    void sweepRightHalfAndLift() {
        for (int i = 1; i <= 6; ++i) moveTip(Vec2(5.f * i, 0));
        const Vec2 at = kFace + kLips + Vec2(30, 0) - m_tipShift;
        touchUp(at.x, at.y, 0);
        stepSeconds(0.4f);
    }
    int alphaAt(const Vec2& lipsOffset) {
        ScribbleArmatureNode* canvas = m_scene->getScribble("lipstick");
        const Size s = canvas->getCanvasSize();
        return canvasPixel(canvas->getCanvas(), int(s.width / 2 + kLips.x + lipsOffset.x),
                           int(s.height / 2 + kLips.y + lipsOffset.y))
            .a;
    }
    // The tool is back on its shelf spot and no use sound is left looping.
    void expectToolHomeAndQuiet() {
        EXPECT_NEAR(m_tool->getPosition().x, m_tool->getHomePosition().x, 0.5f);
        EXPECT_NEAR(m_tool->getPosition().y, m_tool->getHomePosition().y, 0.5f);
        EXPECT_TRUE(m_audio->getLoopingIds().empty());
    }

    MakeUp* m_scene = nullptr;
    MakeUpTool* m_tool = nullptr;
    Vec2 m_tipShift;
};

}  // namespace

TEST_F(MakeUpMultiTouchTest, SecondFingerOnTheBackButtonWhileAToolIsHeldIsNotTaken) {
    holdAndPaintLeftHalf();
    ASSERT_GT(alphaAt(Vec2(-20, 0)), 200) << "the first finger paints";
    const Vec2 back = centreOf(widget(m_scene, "public_btn_back"));
    touchDown(back.x, back.y, 1);
    stepFrames(1);
    moveTip(Vec2(0, 0));  // both fingers down: the stroke goes on meanwhile
    touchUp(back.x, back.y, 1);
    stepFrames(1);
    EXPECT_FALSE(m_scene->getBackDialog()->isVisible()) << "the tool, pressed first, wins";

    sweepRightHalfAndLift();
    EXPECT_GT(alphaAt(Vec2(20, 0)), 200) << "the stroke paints on to its end";
    expectToolHomeAndQuiet();
    EXPECT_FALSE(m_scene->getBackDialog()->isVisible());
}

TEST_F(MakeUpMultiTouchTest, TheBackKeyWhileATipPaintsEndsTheStroke) {
    holdAndPaintLeftHalf();
    ASSERT_GT(alphaAt(Vec2(-20, 0)), 200);
    pressKey(KeyCode::BACK);
    ASSERT_TRUE(m_scene->getBackDialog()->isVisible());
    sweepRightHalfAndLift();
    EXPECT_EQ(alphaAt(Vec2(20, 0)), 0) << "the finger lost its tool";
    expectToolHomeAndQuiet();
}

TEST_F(MakeUpMultiTouchTest, GoingToTheBackgroundWhileATipPaintsEndsTheStroke) {
    testsupport::StoppingApp app;
    HostContract host(app);
    ASSERT_TRUE(host.surfaceCreated(Director::getInstance()->getOpenGLView(), 640, 960));
    holdAndPaintLeftHalf();
    ASSERT_GT(alphaAt(Vec2(-20, 0)), 200);
    host.pause();
    host.resume();
    sweepRightHalfAndLift();
    EXPECT_EQ(alphaAt(Vec2(20, 0)), 0) << "the finger lost its tool";
    expectToolHomeAndQuiet();
}

TEST_F(MakeUpMultiTouchTest, ASecondFingerOnTheHeldToolDoesNotMoveIt) {
    holdAndPaintLeftHalf();
    const Vec2 before = m_tool->getPosition();
    const Vec2 second = before + Vec2(0, 10);
    touchDown(second.x, second.y, 1);
    stepFrames(1);
    touchMove(second.x + 200, second.y + 200, 1);
    stepFrames(1);
    EXPECT_NEAR(m_tool->getPosition().x, before.x, 0.5f) << "only the holding finger moves the tool";
    touchUp(second.x + 200, second.y + 200, 1);
    stepFrames(1);
    EXPECT_NEAR(m_tool->getPosition().x, before.x, 0.5f) << "nor does its lift send the tool home";
    moveTip(Vec2(5, 0));
    EXPECT_GT(alphaAt(Vec2(5, 0)), 200) << "the first finger still paints";
    sweepRightHalfAndLift();
    expectToolHomeAndQuiet();
}
