// Play-throughs in pairs: two runs of the program fed the same input in
// step, and the way through the game (launch, spa, makeup, dress-up, share
// screen) that the pair takes, each tap planned from the scene dump.
#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "FlowRun.h"

namespace flow {

constexpr int kWidth = 640, kHeight = 960;

// Two runs fed the same input in step. The first may get more (a lost
// context, a second finger); the screens of the two are then compared.
class Twin {
public:
    explicit Twin(const std::string& name)
        : m_first(kWidth, kHeight, testsupport::makeTempDir(name + "-first")),
          m_second(kWidth, kHeight, testsupport::makeTempDir(name + "-second")) {}

    // The first run alone, for input the second does not get.
    Playthrough& first() { return m_first; }

    void wait(int frames) { both([&](Playthrough& p) { p.wait(frames); }); }
    void tap(const Box& b) { both([&](Playthrough& p) { p.tap(b); }); }
    void drag(float x0, float y0, float x1, float y1, int steps) {
        both([&](Playthrough& p) { p.drag(x0, y0, x1, y1, steps); });
    }
    void finger(const char* phase, float x, float y) { finger(0, phase, x, y); }
    void finger(int id, const char* phase, float x, float y) {
        both([&](Playthrough& p) { p.finger(id, phase, x, y); });
    }
    void backgroundAndBack(int frames) { both([&](Playthrough& p) { p.backgroundAndBack(frames); }); }
    // The first run loses its GL context without warning.
    void loseContext() { m_first.loseContext(); }
    // A finger's stroke from one point to another, one move a frame, with a
    // loss after the given move (-1: none).
    void stroke(float x0, float y0, float x1, float y1, int moves, int loseAfter = -1) {
        finger("down", x0, y0);
        wait(1);
        for (int i = 1; i <= moves; ++i) {
            finger("move", x0 + (x1 - x0) * float(i) / float(moves), y0 + (y1 - y0) * float(i) / float(moves));
            wait(1);
            if (i == loseAfter) loseContext();
        }
        finger("up", x1, y1);
        wait(1);
    }

    RunResult look() {
        m_second.look();
        return m_first.look();
    }
    // Screens of this frame compared; the number of differing pixels.
    long screensDiffer(const std::string& name) {
        std::string file;
        for (char c : name) file += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        const std::string a = m_first.shot(file), b = m_second.shot(file);
        wait(1);
        look();
        return flow::differingPixels(a, b);
    }
    // The photos saved so far compared; -1 unless each run saved one.
    long photosDiffer() {
        const auto a = flow::filesEndingWith(m_first.picturesDir(), ".jpg");
        const auto b = flow::filesEndingWith(m_second.picturesDir(), ".jpg");
        if (a.size() != 1 || b.size() != 1) return -1;
        return flow::differingPixels(a[0], b[0]);
    }
    RunResult finish() {
        m_second.finish();
        return m_first.finish();
    }

private:
    template <class F>
    void both(F f) {
        f(m_first);
        f(m_second);
    }
    Playthrough m_first, m_second;
};

inline std::vector<Box> shownOnScreen(const RunResult& r, const std::string& type) {
    std::vector<Box> out;
    for (int i : r.dump.findType(type)) {
        const TreeDump::Entry& e = r.dump.at(i);
        if (e.shown && e.box.cx() >= 0 && e.box.cx() <= kWidth) out.push_back(e.box);
    }
    return out;
}

// A pair of runs for each test, and the steps through the game.
class TwinFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_twin = std::make_unique<Twin>(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override {
        const RunResult r = m_twin->finish();
        EXPECT_EQ(r.exitCode, 0) << r.describe();
    }

    Box shown(const RunResult& r, const std::string& name) {
        const int i = r.dump.find(name, true);
        EXPECT_GE(i, 0) << name << " is not shown\n" << r.describe();
        return i >= 0 ? r.dump.at(i).box : Box{};
    }

    // Launch to the spa of the second model.
    RunResult reachSpa() {
        Twin& t = *m_twin;
        t.wait(300);
        RunResult r = t.look();
        t.tap(shown(r, "home_btn_play"));
        t.wait(120);
        r = t.look();
        std::vector<Box> pictures(4);
        for (int i : r.dump.findType("ShapeButton")) pictures.at(size_t(r.dump.at(i).tag)) = r.dump.at(i).box;
        const Box& mine = pictures[1];
        t.tap(Box{mine.x + 0.35f * mine.w, mine.y + 0.77f * mine.h, 0, 0});
        t.wait(150);
        r = t.look();
        EXPECT_EQ(r.dump.sceneLayer(), "Spa") << r.describe();
        return r;
    }

    // From the spa on to the makeup scene.
    RunResult spaToMakeUp(const RunResult& atSpa) {
        Twin& t = *m_twin;
        const Box next = shown(atSpa, "public_btn_next");
        for (int page = 0; page < 4; ++page) {
            t.tap(next);
            t.wait(page == 3 ? 90 : 30);
        }
        RunResult r = t.look();
        EXPECT_EQ(r.dump.sceneLayer(), "MakeUp") << r.describe();
        return r;
    }

    // Picks a category (turning the shelf to its page first when asked) and
    // its third colour, then drags its tool so that the tip runs along the
    // box (from its lower left to its upper right); loseAfter as in
    // Twin::stroke.
    RunResult paintMakeUp(RunResult r, const std::string& category, bool turnShelf, Box tip, int loseAfter = -1) {
        return paintMakeUp(r, category, turnShelf, tip, [&](int move) {
            if (move == loseAfter) m_twin->loseContext();
        });
    }
    // The same, with something done after each move of the stroke.
    RunResult paintMakeUp(RunResult r, const std::string& category, bool turnShelf, Box tip,
                          const std::function<void(int)>& afterMove) {
        Twin& t = *m_twin;
        if (turnShelf) {
            t.tap(shown(r, "public_btn_next"));
            t.wait(40);
            r = t.look();
        }
        t.tap(shown(r, category));
        t.wait(40);
        r = t.look();
        const int box = r.dump.find("makeup_box", true);
        EXPECT_GE(box, 0) << r.describe();
        const std::vector<int> colours = r.dump.findType("MenuItemSprite", box);
        EXPECT_GE(colours.size(), 3u);
        if (colours.size() >= 3) t.tap(r.dump.at(colours[2]).box);
        t.wait(20);
        const Box tool = shown(r, category);
        // The tip is the picture's top-left corner; held by its centre it
        // lies half the unscaled picture left of and above the finger.
        const float halfW = tool.w / 0.8f / 2, halfH = tool.h / 0.8f / 2;
        t.finger("down", tool.cx(), tool.cy());
        t.wait(1);
        const int moves = 24;
        for (int i = 1; i <= moves; ++i) {
            const float f = float(i) / float(moves);
            // The first half carries the tool to the start, the second paints.
            const float x = i <= moves / 2 ? tool.cx() + (tip.x + halfW - tool.cx()) * f * 2
                                           : tip.x + halfW + tip.w * (f - 0.5f) * 2;
            const float y = i <= moves / 2 ? tool.cy() + (tip.y - halfH - tool.cy()) * f * 2
                                           : tip.y - halfH + tip.h * (f - 0.5f) * 2;
            t.finger("move", x, y);
            t.wait(1);
            afterMove(i);
        }
        t.finger("up", tip.x + tip.w + halfW, tip.y + tip.h - halfH);
        t.wait(40);  // the tool glides home
        return t.look();
    }

    // Eye shadow, blush and lipstick, as a child paints them.
    RunResult paintThreeCategories(RunResult r) {
        r = paintMakeUp(r, "eye_shadow", false, Box{222, 562, 60, 4});
        r = paintMakeUp(r, "blusher", false, Box{200, 482, 50, 0});
        return paintMakeUp(r, "lipstick", true, Box{290, 421, 60, 0});
    }

    // From the makeup on to dress-up, with a loss that many frames into
    // the fade (-1: none).
    RunResult makeUpToDress(const RunResult& r, int loseAfter = -1) {
        Twin& t = *m_twin;
        t.tap(shown(r, "public_btn_next"));
        t.wait(40);
        t.tap(shown(t.look(), "public_btn_next"));
        if (loseAfter >= 0) {
            t.wait(loseAfter);
            t.loseContext();
            t.wait(90 - loseAfter);
        } else {
            t.wait(90);
        }
        RunResult d = t.look();
        EXPECT_EQ(d.dump.sceneLayer(), "Dress") << d.describe();
        return d;
    }

    RunResult dressAnItem(RunResult r) {
        Twin& t = *m_twin;
        t.tap(shown(r, "top"));
        t.wait(40);
        r = t.look();
        const int items = r.dump.find("item_box", true);
        EXPECT_GE(items, 0) << r.describe();
        const std::vector<int> cells = r.dump.findType("MenuItemSprite", items);
        if (!cells.empty()) t.tap(r.dump.at(cells[0]).box);
        t.wait(40);
        return t.look();
    }

    RunResult dressToShare(const RunResult& r) {
        Twin& t = *m_twin;
        t.tap(shown(r, "public_btn_next"));
        t.wait(60);
        RunResult s = t.look();
        EXPECT_GE(s.dump.find("share_root", true), 0) << s.describe();
        return s;
    }

    void takePhoto(const RunResult& r) {
        m_twin->tap(shown(r, "share_btn_photo"));
        m_twin->wait(30);
        m_twin->look();
    }

    void expectSame(const std::string& what) {
        const long n = m_twin->screensDiffer(what);
        std::printf("[twin runs] %-42s %ld differing pixels\n", what.c_str(), n);
        EXPECT_EQ(n, 0) << what;
    }

    std::unique_ptr<Twin> m_twin;
};

}  // namespace flow
