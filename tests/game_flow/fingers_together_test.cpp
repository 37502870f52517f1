// Fingers pressed together do one thing: while one control (a button, a
// check box, a tool, a grid of items) is held, a press on another is not
// taken, so the first pressed wins. Played through the headless host; the
// cases that paint run in pairs, the second run without the extra finger,
// and the two screens must be the same.
#include "TwinRun.h"

using flow::Box;
using flow::RunResult;
using flow::shownOnScreen;

namespace {

// The shown dialog layers of the running scene.
int shownDialogs(const RunResult& r) {
    int n = 0;
    for (int i : r.dump.findType("Layer")) n += r.dump.at(i).name == "PopUpLayer" && r.dump.at(i).shown;
    return n;
}

// Index of the visible shelf page among the spa shelf's dot marks (tag
// 1001), or -1.
int markedShelfDot(const RunResult& r) {
    std::vector<const flow::TreeDump::Entry*> marks;
    for (int i : r.dump.findType("Sprite"))
        if (r.dump.at(i).tag == 1001) marks.push_back(&r.dump.at(i));
    std::sort(marks.begin(), marks.end(), [](auto* a, auto* b) { return a->box.x < b->box.x; });
    for (size_t i = 0; i < marks.size(); ++i)
        if (marks[i]->shown) return int(i);
    return -1;
}

class FingersTogether : public flow::TwinFlowTest {
protected:
    // Two fingers on two controls, the second a frame after the first, both
    // lifted together.
    void pressTogether(const Box& first, const Box& second) {
        flow::Twin& t = *m_twin;
        t.finger(1, "down", first.cx(), first.cy());
        t.wait(1);
        t.finger(2, "down", second.cx(), second.cy());
        t.wait(1);
        t.finger(1, "up", first.cx(), first.cy());
        t.finger(2, "up", second.cx(), second.cy());
        t.wait(40);
    }
    Box m_colour;
};

// Back and next together in the spa: the one pressed first acts, alone.
TEST_F(FingersTogether, BackAndNextInTheSpa) {
    RunResult r = reachSpa();
    const Box back = shown(r, "public_btn_back"), next = shown(r, "public_btn_next");
    pressTogether(back, next);
    r = m_twin->look();
    EXPECT_EQ(shownDialogs(r), 1) << "back, pressed first, opens its dialog\n" << r.describe();
    EXPECT_EQ(markedShelfDot(r), 0) << "next does not advance the step under it";
    m_twin->tap(shown(r, "popup_btn_no"));
    m_twin->wait(40);
    r = m_twin->look();
    ASSERT_EQ(shownDialogs(r), 0);
    pressTogether(next, back);
    r = m_twin->look();
    EXPECT_EQ(markedShelfDot(r), 1) << "next, pressed first, advances the step";
    EXPECT_EQ(shownDialogs(r), 0) << "back does not open its dialog over it";
}

// A dress-up category and next together: the category opens its box and
// the scene stays; no share screen under the open box.
TEST_F(FingersTogether, ADressUpCategoryAndNext) {
    RunResult r = spaToMakeUp(reachSpa());
    r = makeUpToDress(paintMakeUp(r, "lipstick", true, Box{290, 421, 60, 0}));
    pressTogether(shown(r, "top"), shown(r, "public_btn_next"));
    r = m_twin->look();
    EXPECT_GE(r.dump.find("item_box", true), 0) << "the category, pressed first, opens its items\n" << r.describe();
    EXPECT_LT(r.dump.find("share_root", true), 0) << "next does not open the share screen";
}

// A second finger during a lipstick stroke, on another category and on a
// colour: neither is taken. The stroke keeps its colour and its paint, and
// the screen is the one of a run without the second finger.
TEST_F(FingersTogether, ASecondFingerDuringAMakeUpStroke) {
    RunResult r = spaToMakeUp(reachSpa());
    r = paintMakeUp(r, "eye_shadow", false, Box{222, 512, 60, 4});
    const Box eyeShadow = shown(r, "eye_shadow");
    RunResult atLips;
    r = paintMakeUp(r, "lipstick", true, Box{290, 421, 60, 0}, [&](int move) {
        // A second finger (id 1; the stroke is finger 0) in the first run only.
        flow::Playthrough& extra = m_twin->first();
        if (move == 14) extra.finger(1, "down", eyeShadow.cx(), eyeShadow.cy());  // the other category
        if (move == 15) extra.finger(1, "up", eyeShadow.cx(), eyeShadow.cy());
        if (move == 17) {
            // The first colour of the open box.
            atLips = extra.look();
            const int box = atLips.dump.find("makeup_box", true);
            const std::vector<int> colours = box >= 0 ? atLips.dump.findType("MenuItemSprite", box) : std::vector<int>();
            if (colours.size() > 1) m_colour = atLips.dump.at(colours[1]).box;
            extra.finger(1, "down", m_colour.cx(), m_colour.cy());
        }
        if (move == 18) extra.finger(1, "up", m_colour.cx(), m_colour.cy());
    });
    expectSame("makeup, a second finger during a stroke");
}

// A spa tool held over the face and next pressed meanwhile: the shelf stays
// on its page and the stroke paints on as without the press.
TEST_F(FingersTogether, NextWhileASpaToolIsHeld) {
    RunResult r = reachSpa();
    const std::vector<Box> tools = shownOnScreen(r, "SpaTool");
    ASSERT_EQ(tools.size(), 4u);
    const Box next = shown(r, "public_btn_next");
    flow::Twin& t = *m_twin;
    t.finger("down", tools[0].cx(), tools[0].cy());
    t.wait(1);
    for (int i = 1; i <= 20; ++i) {
        t.finger("move", tools[0].cx() + (320 - tools[0].cx()) * float(i) / 20, tools[0].cy() + (450 - tools[0].cy()) * float(i) / 20);
        t.wait(1);
        // A second finger (id 1) in the first run only.
        if (i == 8) t.first().finger(1, "down", next.cx(), next.cy());
        if (i == 9) t.first().finger(1, "up", next.cx(), next.cy());
    }
    t.finger("up", 320, 450);
    t.wait(40);
    r = t.look();
    EXPECT_EQ(markedShelfDot(r), 0) << "the shelf stays on its page";
    expectSame("spa, next while a tool is held");
}

}  // namespace
