// The GL context lost without warning (no pause saves anything first: a GPU
// reset, a context lost at a swap, every loss in a browser) in each painting
// scene. Two runs of the program get the same input in step, one of them
// losing its context; once the stroke in progress has ended, both screens
// (and both photos) must be the same to the pixel.
#include "TwinRun.h"

using flow::Box;
using flow::RunResult;
using flow::shownOnScreen;

namespace {

class SuddenLoss : public flow::TwinFlowTest {};

// The cleansing milk's stroke lost half-way: the canvases come back with
// their dirt and what was wiped, and the rest of the stroke lands on them.
TEST_F(SuddenLoss, SpaDuringAStroke) {
    RunResult r = reachSpa();
    const std::vector<Box> tools = shownOnScreen(r, "SpaTool");
    ASSERT_EQ(tools.size(), 4u);
    m_twin->stroke(tools[0].cx(), tools[0].cy(), 320, 450, 20, 12);
    m_twin->wait(8);
    expectSame("spa, during a stroke");
}

// Three strokes of milk three frames apart, the loss just after the last,
// and a second loss a few frames later.
TEST_F(SuddenLoss, SpaAfterQuickStrokesAndTwoLosses) {
    RunResult r = reachSpa();
    const std::vector<Box> tools = shownOnScreen(r, "SpaTool");
    ASSERT_EQ(tools.size(), 4u);
    for (auto [x, y] : {std::pair{200.f, 610.f}, {440.f, 560.f}, {320.f, 380.f}}) {
        m_twin->stroke(tools[0].cx(), tools[0].cy(), x, y, 12);
        m_twin->wait(3);
    }
    m_twin->loseContext();
    m_twin->wait(4);
    m_twin->loseContext();
    m_twin->wait(4);
    expectSame("spa, after three quick strokes, two losses");
}

// Paused with the context kept (everything copied then), painted on, then
// lost without warning: the paint after the pause is there.
TEST_F(SuddenLoss, SpaPaintedAfterAPause) {
    RunResult r = reachSpa();
    const std::vector<Box> tools = shownOnScreen(r, "SpaTool");
    ASSERT_EQ(tools.size(), 4u);
    m_twin->stroke(tools[0].cx(), tools[0].cy(), 200, 610, 12);
    m_twin->backgroundAndBack(6);
    m_twin->wait(2);
    m_twin->stroke(tools[1].cx(), tools[1].cy(), 300, 500, 12);
    m_twin->wait(2);
    m_twin->loseContext();
    m_twin->wait(2);
    expectSame("spa, paint after a pause");
}

TEST_F(SuddenLoss, MakeUpAfterThreeCategories) {
    RunResult r = paintThreeCategories(spaToMakeUp(reachSpa()));
    m_twin->loseContext();
    m_twin->wait(2);
    expectSame("makeup, after three categories");
}

// Lost during the lipstick's stroke, twice a few frames apart.
TEST_F(SuddenLoss, MakeUpDuringAStrokeTwice) {
    RunResult r = spaToMakeUp(reachSpa());
    r = paintMakeUp(r, "lipstick", true, Box{290, 421, 60, 0}, 14);
    m_twin->loseContext();
    m_twin->wait(3);
    m_twin->loseContext();
    m_twin->wait(2);
    expectSame("makeup, lost during a stroke and after it");
}

TEST_F(SuddenLoss, DressUpAndShareScreenAndPhoto) {
    RunResult r = dressAnItem(makeUpToDress(paintThreeCategories(spaToMakeUp(reachSpa()))));
    m_twin->loseContext();
    m_twin->wait(2);
    expectSame("dress-up");
    r = dressToShare(r);
    m_twin->loseContext();
    m_twin->wait(2);
    expectSame("share screen");
    m_twin->loseContext();  // between the last stroke and the camera
    takePhoto(r);
    const long photo = m_twin->photosDiffer();
    std::printf("[sudden loss] %-40s %ld differing pixels\n", "photo", photo);
    EXPECT_EQ(photo, 0);
}

// Lost while the makeup fades into dress-up: the face makeup is there, on
// the screen and in the photo.
TEST_F(SuddenLoss, DuringTheFadeToDressUp) {
    RunResult r = makeUpToDress(paintThreeCategories(spaToMakeUp(reachSpa())), 60);
    m_twin->wait(2);
    expectSame("dress-up, lost during the fade");
    r = dressToShare(r);
    takePhoto(r);
    const long photo = m_twin->photosDiffer();
    std::printf("[sudden loss] %-40s %ld differing pixels\n", "photo after a loss in the fade", photo);
    EXPECT_EQ(photo, 0);
}

}  // namespace
