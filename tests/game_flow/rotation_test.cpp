// The phone turned while the game runs: in every scene, with paint on the
// face, the surface goes from portrait to landscape and back. Each time the
// screen must be the one a game started at that size shows at the same
// moment of the same play: the same nodes at the same places, the same
// pixels where nothing moves by itself, the paint still there.
//
// Three runs of the program play the same input: one started in portrait,
// one started in landscape and one that starts in portrait and turns at each
// checkpoint. Input is planned from each run's own scene dumps (a button
// sits elsewhere on another shape), and paint strokes go to the same points
// of the model, so all three paint the same.
//
// What may differ after a turn, and why:
// - The rectangles of the plain containers a scene is built of (the
//   scene's layer, its background, content and interface sub-layers, the
//   menus holding the colour buttons): each keeps the canvas it was built
//   for, and the turned one is moved as a whole onto the new design box.
//   They draw nothing; what they hold must match.
// - Particle systems' own boxes (they take their particles' extent).
//   Particles in flight move with their emitters, so the pixels must match.
// - The edges of paint, by a few pixels: touches arrive in whole pixels of
//   the frame, so the same stroke painted on a portrait frame (the turning
//   run) and on a landscape one (the fresh run) lands up to a unit apart
//   (about 0.01 % of the screen's pixels).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "FlowRun.h"

using flow::Box;
using flow::Playthrough;
using flow::RunResult;
using flow::TreeDump;

namespace {

// A 9:20 phone at half its pixels, and the same phone on its side.
constexpr int kPortraitW = 540, kPortraitH = 1200;
constexpr int kLandscapeW = 1200, kLandscapeH = 540;
// Frames between a turn and the look at it.
constexpr int kSettle = 4;

struct Look {
    RunResult result;
    std::string shot;
    int width = 0, height = 0;
};

// One run of the program and the looks taken at its checkpoints.
class ShapeRun {
public:
    enum class Kind { Portrait, Landscape, Turning };

    ShapeRun(Kind kind, const std::string& dir)
        : m_kind(kind),
          m_play(kind == Kind::Landscape ? kLandscapeW : kPortraitW, kind == Kind::Landscape ? kLandscapeH : kPortraitH,
                 dir) {}

    Playthrough& play() { return m_play; }
    Kind kind() const { return m_kind; }

    // Two looks kSettle frames apart: the turning run is in landscape for
    // the first ("turned") and back in portrait for the second ("back").
    // The other runs report their own size again at the same frames (as
    // hosts repeat themselves): a reported size wakes the frame pacing, so
    // all three draw their frames, and step their animations, at the same
    // ticks.
    void checkpoint(const std::string& name) {
        if (m_kind == Kind::Turning) m_play.resize(kLandscapeW, kLandscapeH);
        else m_play.resize(m_play.width(), m_play.height());
        m_play.wait(kSettle);
        m_looks[name + " turned"] = take(name + "_turned");
        if (m_kind == Kind::Turning) m_play.resize(kPortraitW, kPortraitH);
        else m_play.resize(m_play.width(), m_play.height());
        m_play.wait(kSettle);
        m_looks[name + " back"] = take(name + "_back");
    }

    const Look* look(const std::string& key) const {
        auto it = m_looks.find(key);
        return it == m_looks.end() ? nullptr : &it->second;
    }
    const RunResult& last() const { return m_last; }
    RunResult lookNow() { return m_last = m_play.look(); }

private:
    Look take(const std::string& name) {
        Look l;
        l.shot = m_play.shot(name);
        l.width = m_play.width();
        l.height = m_play.height();
        l.result = m_last = m_play.look();
        return l;
    }

    Kind m_kind;
    Playthrough m_play;
    std::map<std::string, Look> m_looks;
    RunResult m_last;
};

// Containers that draw nothing and take the canvas's size when made: the
// scene, its layers and the menus of the colour boxes.
// Containers draw nothing of their own, so where they sit is no difference
// a player sees: layers, scenes, menus, and bare nodes of no size (such as
// the idle hint's holder at its screen's origin).
bool isPlainContainer(const TreeDump::Entry& e) {
    return e.type == "Layer" || e.type == "Scene" || e.type == "Menu" ||
           (e.type == "Node" && e.box.w == 0.f && e.box.h == 0.f);
}

// Differences between the turned run's dump and the fresh run's, one line
// each; empty when the screens agree.
std::vector<std::string> treeDifferences(const TreeDump& turned, const TreeDump& fresh) {
    std::vector<std::string> out;
    const auto& a = turned.entries();
    const auto& b = fresh.entries();
    if (a.size() != b.size()) {
        out.push_back("node counts differ: " + std::to_string(a.size()) + " turned, " + std::to_string(b.size()) +
                      " fresh");
        return out;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        const TreeDump::Entry& x = a[i];
        const TreeDump::Entry& y = b[i];
        const std::string what = "#" + std::to_string(i) + " " + y.type + " '" + y.name + "'";
        if (x.type != y.type || x.name != y.name || x.parent != y.parent) {
            out.push_back(what + ": another node (" + x.type + " '" + x.name + "')");
            continue;
        }
        if (x.shown != y.shown) out.push_back(what + ": shown differs");
        if (!y.shown || isPlainContainer(y) || y.type == "ParticleSystem") continue;
        const float kSlack = 0.75f;
        if (std::fabs(x.box.x - y.box.x) > kSlack || std::fabs(x.box.y - y.box.y) > kSlack ||
            std::fabs(x.box.w - y.box.w) > kSlack || std::fabs(x.box.h - y.box.h) > kSlack) {
            char line[256];
            std::snprintf(line, sizeof line, ": at %.1f,%.1f %.1fx%.1f, fresh %.1f,%.1f %.1fx%.1f", x.box.x, x.box.y,
                          x.box.w, x.box.h, y.box.x, y.box.y, y.box.w, y.box.h);
            out.push_back(what + line);
        }
    }
    return out;
}

// Fraction of the screen's pixels that differ by more than the tolerance
// between two shots of one frame size.
float pixelDifference(const Look& a, const Look& b, int tolerance) {
    return flow::changedFraction(a.shot, b.shot, tolerance);
}

class RotationTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string base =
            testsupport::makeTempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        ASSERT_FALSE(base.empty());
        for (ShapeRun::Kind k : {ShapeRun::Kind::Portrait, ShapeRun::Kind::Landscape, ShapeRun::Kind::Turning}) {
            const char* name = k == ShapeRun::Kind::Portrait ? "/portrait" : k == ShapeRun::Kind::Landscape ? "/landscape"
                                                                                                    : "/turning";
            std::filesystem::create_directories(base + name);
            m_runs.push_back(std::make_unique<ShapeRun>(k, base + name));
        }
    }

    void TearDown() override {
        for (auto& run : m_runs) {
            const RunResult r = run->play().finish();
            EXPECT_EQ(r.exitCode, 0) << r.describe();
        }
    }

    // A point of the design box on the run's current screen, in world units.
    static std::pair<float, float> design(const Playthrough& p, float x, float y) {
        const float s = p.unitScale();
        return {x + (float(p.width()) / s - 640.f) / 2.f, y + (float(p.height()) / s - 960.f) / 2.f};
    }

    // A tool taken off its shelf and carried through points of the design
    // box: first straight up (the spa shelf takes a sideways start as a
    // scroll, and on a wide screen the face lies sideways of the tools),
    // then from one point to the next. The shelf sits elsewhere on each
    // shape, so only the path after the first point, which all runs share,
    // may cross the paint.
    static void carry(Playthrough& p, const Box& tool, const std::vector<std::pair<float, float>>& points) {
        p.finger(0, "down", tool.cx(), tool.cy());
        p.wait(1);
        for (int i = 1; i <= 6; ++i) {
            p.finger(0, "move", tool.cx(), tool.cy() + 10.f * float(i));
            p.wait(1);
        }
        float x0 = tool.cx(), y0 = tool.cy() + 60.f;
        for (auto [dx, dy] : points) {
            const auto [x, y] = design(p, dx, dy);
            for (int i = 1; i <= 20; ++i) {
                p.finger(0, "move", x0 + (x - x0) * float(i) / 20.f, y0 + (y - y0) * float(i) / 20.f);
                p.wait(1);
            }
            x0 = x;
            y0 = y;
        }
        p.finger(0, "up", x0, y0);
        p.wait(1);
    }

    // Taps the first shown widget of that name; fails when it is not shown.
    static void tapShown(ShapeRun& run, const std::string& name, int under = -1) {
        const RunResult& r = run.last();
        const int i = r.dump.find(name, true, under);
        ASSERT_GE(i, 0) << name << " is not shown\n" << r.describe();
        run.play().tap(r.dump.at(i).box);
    }

    // The same play in each run: home, the model selection, the spa with
    // lather on the face, makeup with painted lips and its back dialog open,
    // dress-up with the item panel open and an item on, the share screen.
    static void playAndTurn(ShapeRun& run) {
        Playthrough& p = run.play();
        p.wait(300);
        RunResult r = run.lookNow();
        ASSERT_EQ(r.dump.sceneLayer(), "Home") << r.describe();
        run.checkpoint("home");
        ASSERT_NO_FATAL_FAILURE(tapShown(run, "home_btn_play"));
        p.wait(120);
        r = run.lookNow();
        ASSERT_EQ(r.dump.sceneLayer(), "Choose") << r.describe();
        run.checkpoint("choose");

        // The second model, by a point of her face that the first does not cover.
        r = run.last();
        std::vector<Box> pictures(4);
        for (int i : r.dump.findType("ShapeButton")) pictures.at(size_t(r.dump.at(i).tag)) = r.dump.at(i).box;
        p.tap(pictures[1].x + 0.35f * pictures[1].w, pictures[1].y + 0.77f * pictures[1].h);
        p.wait(150);
        r = run.lookNow();
        ASSERT_EQ(r.dump.sceneLayer(), "Spa") << r.describe();

        // The cleansing milk over the face (the shelf keeps its other pages
        // beside the screen).
        const float screenW = float(p.width()) / p.unitScale();
        std::vector<Box> tools;
        for (int i : r.dump.findType("SpaTool"))
            if (r.dump.at(i).shown && r.dump.at(i).box.cx() >= 0 && r.dump.at(i).box.cx() <= screenW)
                tools.push_back(r.dump.at(i).box);
        ASSERT_FALSE(tools.empty()) << r.describe();
        // Left of and below the face, then onto it.
        for (auto [x, y] : {std::pair{200.f, 610.f}, {320.f, 380.f}}) {
            carry(p, tools[0], {{100.f, 300.f}, {x, y}});
            p.wait(8);
        }
        r = run.lookNow();
        run.checkpoint("spa");

        // On to makeup; the lips painted with a lipstick colour.
        r = run.last();
        const int spaNext = r.dump.find("public_btn_next", true);
        ASSERT_GE(spaNext, 0) << r.describe();
        for (int page = 0; page < 4; ++page) {
            r = run.lookNow();
            ASSERT_NO_FATAL_FAILURE(tapShown(run, "public_btn_next"));
            p.wait(page == 3 ? 90 : 30);
        }
        r = run.lookNow();
        ASSERT_EQ(r.dump.sceneLayer(), "MakeUp") << r.describe();
        ASSERT_NO_FATAL_FAILURE(tapShown(run, "public_btn_next"));
        p.wait(40);
        r = run.lookNow();
        ASSERT_NO_FATAL_FAILURE(tapShown(run, "lipstick"));
        p.wait(40);
        r = run.lookNow();
        const int box = r.dump.find("makeup_box", true);
        ASSERT_GE(box, 0) << r.describe();
        const std::vector<int> colours = r.dump.findType("MenuItemSprite", box);
        ASSERT_GE(colours.size(), 3u);
        p.tap(r.dump.at(colours[2]).box);
        p.wait(20);
        const Box lipstick = r.dump.at(r.dump.find("lipstick", true)).box;
        const float halfW = lipstick.w / 0.8f / 2, halfH = lipstick.h / 0.8f / 2;
        // The lips lie at design x 282..358, y 408..434: the tip comes up
        // from below them.
        for (float tipX : {282.f + 8, 358.f - 4}) {
            carry(p, lipstick, {{tipX + halfW, 350.f - halfH}, {tipX + halfW, 421.f - halfH}});
            p.wait(30);
        }
        r = run.lookNow();
        run.checkpoint("makeup");
        // The back dialog open across the turn.
        p.backKey();
        p.wait(40);
        r = run.lookNow();
        run.checkpoint("makeup_dialog");
        ASSERT_NO_FATAL_FAILURE(tapShown(run, "popup_btn_no"));
        p.wait(30);
        r = run.lookNow();
        ASSERT_NO_FATAL_FAILURE(tapShown(run, "public_btn_next"));
        p.wait(40);
        r = run.lookNow();
        ASSERT_NO_FATAL_FAILURE(tapShown(run, "public_btn_next"));
        p.wait(90);
        r = run.lookNow();
        ASSERT_EQ(r.dump.sceneLayer(), "Dress") << r.describe();

        // Dress-up: the item panel open across the turn, then an item on.
        ASSERT_NO_FATAL_FAILURE(tapShown(run, "top"));
        p.wait(40);
        r = run.lookNow();
        run.checkpoint("dress_panel");
        r = run.last();
        const int items = r.dump.find("item_box", true);
        ASSERT_GE(items, 0) << r.describe();
        const std::vector<int> cells = r.dump.findType("MenuItemSprite", items);
        ASSERT_FALSE(cells.empty());
        p.tap(r.dump.at(cells[0]).box);
        p.wait(150);
        r = run.lookNow();
        run.checkpoint("dress");

        // The share screen.
        ASSERT_NO_FATAL_FAILURE(tapShown(run, "public_btn_next"));
        p.wait(60);
        r = run.lookNow();
        ASSERT_GE(r.dump.find("share_root", true), 0) << r.describe();
        run.checkpoint("share");
    }

    std::vector<std::unique_ptr<ShapeRun>> m_runs;
};

TEST_F(RotationTest, EveryScreenTurnedMatchesAGameStartedInThatShape) {
    for (auto& run : m_runs) ASSERT_NO_FATAL_FAILURE(playAndTurn(*run));
    const ShapeRun& portrait = *m_runs[0];
    const ShapeRun& landscape = *m_runs[1];
    const ShapeRun& turning = *m_runs[2];
    for (const char* point : {"home", "choose", "spa", "makeup", "makeup_dialog", "dress_panel", "dress", "share"}) {
        for (const char* phase : {"turned", "back"}) {
            const std::string key = std::string(point) + " " + phase;
            SCOPED_TRACE(key);
            const ShapeRun& fresh = std::string(phase) == "turned" ? landscape : portrait;
            const Look* a = turning.look(key);
            const Look* b = fresh.look(key);
            ASSERT_TRUE(a && b);
            ASSERT_EQ(a->width, b->width);
            for (const std::string& line : treeDifferences(a->result.dump, b->result.dump))
                ADD_FAILURE() << line;
            const float changed = pixelDifference(*a, *b, 24);
            std::printf("[rotation] %-20s pixels changed %.5f\n", key.c_str(), changed);
            EXPECT_GE(changed, 0.f);
            EXPECT_LT(changed, 0.0003f) << a->shot << " vs " << b->shot;
        }
    }
}

}  // namespace
