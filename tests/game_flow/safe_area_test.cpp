// A phone's cutout and system bars: with safe-area insets the game keeps
// every button inside the safe area, in every scene, while the background
// pictures still run to the screen's edges. The insets come from the
// command line at start (as a phone knows its cutout before the first
// frame) or change while a scene shows (a window going edge-to-edge).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "FlowRun.h"

using flow::Box;
using flow::Playthrough;
using flow::RunResult;
using flow::TreeDump;

namespace {

// What a player can press, besides the models' own pictures on the model
// selection (pictures, which run off the screen like the backgrounds).
bool isButton(const std::string& type) {
    return type == "Button" || type == "CheckBox" || type == "MenuItemSprite" || type == "SpaTool" ||
           type == "MakeUpTool";
}

struct Insets {
    float left, top, right, bottom;  // surface pixels
};

class SafeAreaTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = testsupport::makeTempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        ASSERT_FALSE(m_dir.empty());
    }

    // The visible area in world units and the safe part of it.
    static Box screen(const Playthrough& p) {
        return Box{0, 0, float(p.width()) / p.unitScale(), float(p.height()) / p.unitScale()};
    }
    static Box safe(const Playthrough& p, const Insets& in) {
        const float s = p.unitScale();
        const Box all = screen(p);
        return Box{in.left / s, in.bottom / s, all.w - (in.left + in.right) / s, all.h - (in.top + in.bottom) / s};
    }

    // Shown buttons on the screen (the spa shelf keeps pages beside it)
    // that reach outside the safe box, one line each.
    static std::vector<std::string> buttonsOutside(const TreeDump& d, const Box& all, const Box& safeBox) {
        std::vector<std::string> out;
        for (const TreeDump::Entry& e : d.entries()) {
            if (!e.shown || !isButton(e.type) || e.box.w <= 0 || e.box.h <= 0) continue;
            if (e.box.cx() < all.x || e.box.cx() > all.x + all.w) continue;
            if (clippedAway(d, e)) continue;
            const float kSlack = 0.5f;
            if (e.box.x < safeBox.x - kSlack || e.box.y < safeBox.y - kSlack ||
                e.box.x + e.box.w > safeBox.x + safeBox.w + kSlack || e.box.y + e.box.h > safeBox.y + safeBox.h + kSlack) {
                char line[200];
                std::snprintf(line, sizeof line, "%s '%s' at %.0f,%.0f %.0fx%.0f", e.type.c_str(), e.name.c_str(),
                              e.box.x, e.box.y, e.box.w, e.box.h);
                out.push_back(line);
            }
        }
        return out;
    }

    // A list or page view shows only what lies in its rectangle; an item
    // scrolled out of it is not on the screen.
    static bool clippedAway(const TreeDump& d, const TreeDump::Entry& e) {
        for (int a = e.parent; a >= 0; a = d.at(a).parent) {
            const TreeDump::Entry& v = d.at(a);
            if (v.type != "ListView" && v.type != "PageView" && v.type != "ScrollView") continue;
            if (!v.box.contains(e.box.cx(), e.box.cy())) return true;
        }
        return false;
    }

    // The scene's background picture covers the whole screen.
    static bool backgroundCovers(const TreeDump& d, const Box& all) {
        const int i = d.find("screen_background", true);
        if (i < 0) return false;
        const Box& b = d.at(i).box;
        return b.x <= all.x + 0.5f && b.y <= all.y + 0.5f && b.x + b.w >= all.x + all.w - 0.5f &&
               b.y + b.h >= all.y + all.h - 0.5f;
    }

    static void tapShown(Playthrough& p, const RunResult& r, const std::string& name) {
        const int i = r.dump.find(name, true);
        ASSERT_GE(i, 0) << name << " is not shown\n" << r.describe();
        p.tap(r.dump.at(i).box);
    }

    // Every scene once, with a dialog and the dress-up item panel open on
    // the way; `check` sees each of them.
    static void visitEveryScene(Playthrough& p, const std::function<void(const std::string&, const RunResult&)>& check) {
        p.wait(300);
        RunResult r = p.look();
        ASSERT_EQ(r.dump.sceneLayer(), "Home") << r.describe();
        check("home", r);
        ASSERT_NO_FATAL_FAILURE(tapShown(p, r, "home_btn_play"));
        p.wait(120);
        r = p.look();
        ASSERT_EQ(r.dump.sceneLayer(), "Choose") << r.describe();
        check("choose", r);
        std::vector<Box> pictures(4);
        for (int i : r.dump.findType("ShapeButton")) pictures.at(size_t(r.dump.at(i).tag)) = r.dump.at(i).box;
        p.tap(pictures[0].x + 0.5f * pictures[0].w, pictures[0].y + 0.77f * pictures[0].h);
        p.wait(150);
        r = p.look();
        ASSERT_EQ(r.dump.sceneLayer(), "Spa") << r.describe();
        check("spa", r);
        p.backKey();
        p.wait(40);
        r = p.look();
        check("spa dialog", r);
        ASSERT_NO_FATAL_FAILURE(tapShown(p, r, "popup_btn_no"));
        p.wait(30);
        for (int page = 0; page < 4; ++page) {
            r = p.look();
            ASSERT_NO_FATAL_FAILURE(tapShown(p, r, "public_btn_next"));
            p.wait(page == 3 ? 90 : 30);
        }
        r = p.look();
        ASSERT_EQ(r.dump.sceneLayer(), "MakeUp") << r.describe();
        check("makeup", r);
        // Two more shelf pages, then on (the finished makeup is cheered).
        for (int page = 0; page < 3; ++page) {
            ASSERT_NO_FATAL_FAILURE(tapShown(p, r, "public_btn_next"));
            p.wait(page == 2 ? 90 : 40);
            r = p.look();
        }
        ASSERT_EQ(r.dump.sceneLayer(), "Dress") << r.describe();
        check("dress", r);
        ASSERT_NO_FATAL_FAILURE(tapShown(p, r, "top"));
        p.wait(40);
        r = p.look();
        check("dress panel", r);
        const int items = r.dump.find("item_box", true);
        ASSERT_GE(items, 0) << r.describe();
        const std::vector<int> cells = r.dump.findType("MenuItemSprite", items);
        ASSERT_FALSE(cells.empty());
        p.tap(r.dump.at(cells[0]).box);
        p.wait(150);
        r = p.look();
        ASSERT_NO_FATAL_FAILURE(tapShown(p, r, "public_btn_next"));
        p.wait(60);
        r = p.look();
        ASSERT_GE(r.dump.find("share_root", true), 0) << r.describe();
        check("share", r);
    }

    std::string m_dir;
};

// A 100-pixel camera notch and a gesture bar on a 1080 x 2400 phone, and
// the same phone on its side with the notch on the left: every button
// clears them, every background still fills the screen. Without the insets
// the top and corner buttons lie where the notch is.
TEST_F(SafeAreaTest, ButtonsClearANotchInEveryScene) {
    struct Case {
        const char* shape;
        int width, height;
        Insets insets;
    };
    const Case cases[] = {
        {"portrait", 1080, 2400, {0, 100, 0, 48}},
        {"landscape", 2400, 1080, {100, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        Playthrough p(c.width, c.height, m_dir + "/" + c.shape);
        char option[96];
        std::snprintf(option, sizeof option, "--safe-area %g,%g,%g,%g", c.insets.left, c.insets.top, c.insets.right,
                      c.insets.bottom);
        p.setHostOptions(option);
        int scenes = 0;
        ASSERT_NO_FATAL_FAILURE(visitEveryScene(p, [&](const std::string& scene, const RunResult& r) {
            SCOPED_TRACE(scene);
            ++scenes;
            for (const std::string& line : buttonsOutside(r.dump, screen(p), safe(p, c.insets)))
                ADD_FAILURE() << "outside the safe area: " << line;
            if (scene.find("dialog") == std::string::npos && scene.find("panel") == std::string::npos) {
                EXPECT_TRUE(backgroundCovers(r.dump, screen(p))) << "the picture leaves the edges bare";
            }
        }));
        EXPECT_EQ(scenes, 8);
        EXPECT_EQ(p.finish().exitCode, 0);
    }
}

// The fault the insets guard against, shown on the same phone without
// them: the home screen's music button and the play scenes' back button
// sit in the notch's strip.
TEST_F(SafeAreaTest, WithoutInsetsTheTopButtonsSitUnderTheNotch) {
    Playthrough p(1080, 2400, m_dir + "/plain");
    p.wait(300);
    RunResult r = p.look();
    ASSERT_EQ(r.dump.sceneLayer(), "Home") << r.describe();
    const std::vector<std::string> outside = buttonsOutside(r.dump, screen(p), safe(p, {0, 100, 0, 48}));
    EXPECT_FALSE(outside.empty()) << "the layout already keeps clear of a notch it was not told of";
    EXPECT_EQ(p.finish().exitCode, 0);
}

// Insets that change while a scene shows (the window went edge-to-edge, the
// phone was turned and the cutout moved) lay the running scene out again:
// the buttons move inside the new safe area and back out when it clears.
TEST_F(SafeAreaTest, InsetsChangedWhileASceneShowsMoveItsButtons) {
    Playthrough p(1080, 2400, m_dir + "/live");
    p.wait(300);
    RunResult r = p.look();
    ASSERT_EQ(r.dump.sceneLayer(), "Home") << r.describe();
    const int music = r.dump.find("home_btn_music", true);
    ASSERT_GE(music, 0);
    const Box plain = r.dump.at(music).box;
    p.safeArea(0, 100, 0, 48);
    p.wait(2);
    r = p.look();
    EXPECT_TRUE(buttonsOutside(r.dump, screen(p), safe(p, {0, 100, 0, 48})).empty());
    const Box notched = r.dump.at(r.dump.find("home_btn_music", true)).box;
    EXPECT_NEAR(plain.y - notched.y, 100.f / p.unitScale(), 0.5f) << "moved down by the notch";
    EXPECT_NEAR(plain.x, notched.x, 0.5f);
    p.safeArea(0, 0, 0, 0);
    p.wait(2);
    r = p.look();
    const Box cleared = r.dump.at(r.dump.find("home_btn_music", true)).box;
    EXPECT_NEAR(cleared.y, plain.y, 0.5f);
    EXPECT_EQ(p.finish().exitCode, 0);
}

}  // namespace
