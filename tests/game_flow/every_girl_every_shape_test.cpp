// Each of the four girls played from home to the saved photo on a tall
// phone, a square tablet and a 9:21 phone, in one run of the program each:
// every spa tool taken from the shelf (by a flat drag, and by a tap), every
// makeup tool used with earrings and a necklace put on, a dress, hair and
// headwear in dress-up, the share screen and the photo. Along the way the
// run checks what a child and a parent meet: a wobbly tap in a scrolling
// list still taps, the back key does what the screen's back arrow does, the
// jewellery box marks what is worn, and the earrings and necklace are still
// on in dress-up, on the share screen and in the saved photo. The jewellery
// is told apart by a second round of the same play without it, in the same
// run: the two rounds differ only by what the girl wears at her ears and
// neck. Checks look at faults, not at exact pixels of the art.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "EngineFixture.h"
#include "FlowRun.h"
#include "engine/renderer/Image.h"

using flow::Box;
using flow::Playthrough;
using flow::RunResult;
using flow::TreeDump;

namespace {

struct Shape {
    int width, height;
};

struct Tour {
    int girl;
    Shape shape;
};

std::string tourName(const ::testing::TestParamInfo<Tour>& info) {
    return "Girl" + std::to_string(info.param.girl) + "At" + std::to_string(info.param.shape.width) + "x" +
           std::to_string(info.param.shape.height);
}

// Earring and necklace items put on (picture 0 of each is "none").
constexpr int kEarring = 4, kNecklace = 3;
// How far a wobbly finger moves on a tap, in design units: well inside the
// tap tolerance of every touch target, past the old list tolerance.
constexpr float kWobble = 24.f;
// Frame pixels the earrings and necklace cover at the least, on the
// smallest framing of the girl (dress-up on a 1080-wide screen).
constexpr long kJewelleryPixels = 12;

// The frame's pixels for a shot (RGBA, row 0 at the top).
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    bool load(const std::string& path) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        if (!f) return false;
        std::vector<uint8_t> bytes;
        uint8_t buf[65536];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.insert(bytes.end(), buf, buf + n);
        std::fclose(f);
        auto* image = new eng::Image();
        const bool ok = !bytes.empty() && image->initWithImageData(bytes.data(), bytes.size());
        if (ok) {
            width = image->getWidth();
            height = image->getHeight();
            rgba.assign(image->getData(), image->getData() + size_t(width) * size_t(height) * 4);
        }
        image->release();
        return ok;
    }
};

// Pixels inside a frame-pixel rectangle (x0, top row r0, x1, r1) that differ
// by more than the tolerance in some channel, and the rectangle they span.
struct Difference {
    long pixels = -1;
    int x0 = 1 << 30, r0 = 1 << 30, x1 = -1, r1 = -1;
};
Difference differing(const Picture& a, const Picture& b, int x0, int r0, int x1, int r1, int tolerance) {
    Difference out;
    if (a.width != b.width || a.height != b.height || a.rgba.empty()) return out;
    x0 = std::max(0, x0), r0 = std::max(0, r0), x1 = std::min(a.width, x1), r1 = std::min(a.height, r1);
    long& n = out.pixels;
    n = 0;
    for (int r = r0; r < r1; ++r)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = &a.rgba[(size_t(r) * size_t(a.width) + size_t(x)) * 4];
            const uint8_t* q = &b.rgba[(size_t(r) * size_t(a.width) + size_t(x)) * 4];
            int d = 0;
            for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(p[c]) - int(q[c])));
            if (d <= tolerance) continue;
            ++n;
            out.x0 = std::min(out.x0, x), out.x1 = std::max(out.x1, x);
            out.r0 = std::min(out.r0, r), out.r1 = std::max(out.r1, r);
        }
    return out;
}

// What one round leaves to compare with the other.
struct Round {
    std::string dress, share, photo;
};

class EveryGirlEveryShape : public ::testing::TestWithParam<Tour> {
protected:
    void SetUp() override {
        const Tour& t = GetParam();
        m_dir = testsupport::makeTempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        ASSERT_FALSE(m_dir.empty());
        m_play = std::make_unique<Playthrough>(t.shape.width, t.shape.height, m_dir);
    }
    void TearDown() override {
        const RunResult r = m_play->finish();
        EXPECT_EQ(r.exitCode, 0) << r.describe();
    }

    Playthrough& play() { return *m_play; }
    float worldWidth() const { return float(m_play->width()) / m_play->unitScale(); }
    float worldHeight() const { return float(m_play->height()) / m_play->unitScale(); }

    RunResult look() { return m_last = m_play->look(); }
    // A screenshot named for the round it belongs to.
    std::string shot(const std::string& name) { return m_play->shot(m_round + name); }

    int shown(const std::string& name, int under = -1) const { return m_last.dump.find(name, true, under); }
    Box boxOf(int index) const { return m_last.dump.at(index).box; }

    // Taps the shown widget of that name; false (and a failure) when it is
    // not on screen.
    bool tapShown(const std::string& name, int under = -1) {
        const int i = shown(name, under);
        EXPECT_GE(i, 0) << name << " is not shown in " << m_last.dump.sceneLayer() << "\n" << m_last.describe();
        if (i < 0) return false;
        m_play->tap(boxOf(i));
        return true;
    }
    // A child's tap: the finger lands, wanders a little sideways and lifts.
    void wobblyTap(const Box& b) {
        Playthrough& p = *m_play;
        p.finger(1, "down", b.cx(), b.cy());
        p.wait(1);
        p.finger(1, "move", b.cx() + kWobble * 0.5f, b.cy() + 2);
        p.wait(1);
        p.finger(1, "move", b.cx() + kWobble, b.cy() + 4);
        p.wait(1);
        p.finger(1, "up", b.cx() + kWobble, b.cy() + 4);
        p.wait(2);
    }
    // One finger along a polyline, a frame per step.
    void stroke(const std::vector<std::pair<float, float>>& points, int stepsPerLeg) {
        Playthrough& p = *m_play;
        p.finger(1, "down", points[0].first, points[0].second);
        p.wait(1);
        for (size_t i = 1; i < points.size(); ++i)
            for (int s = 1; s <= stepsPerLeg; ++s) {
                const float f = float(s) / float(stepsPerLeg);
                p.finger(1, "move", points[i - 1].first + f * (points[i].first - points[i - 1].first),
                         points[i - 1].second + f * (points[i].second - points[i - 1].second));
                p.wait(1);
            }
        p.finger(1, "up", points.back().first, points.back().second);
        p.wait(2);
    }
    // A world box as the frame's pixels, for the shot comparisons.
    Box inPixels(const Box& b) const {
        const float s = m_play->unitScale();
        return Box{b.x * s, b.y * s, b.w * s, b.h * s};
    }
    float changed(const std::string& a, const std::string& b, const Box& world) const {
        return flow::changedFraction(a, b, inPixels(world), m_play->height());
    }
    // Tools taken up so far: every spa tool (and the eye drops, which share
    // the makeup eye's sound) plays its pick-up sound when taken.
    size_t picks() const {
        size_t n = 0;
        for (const std::string& e : m_last.events)
            n += e.rfind("effect start Sound/Game/", 0) == 0 && e.find("_pick.mp3") != std::string::npos;
        return n;
    }
    Box armature() const {
        for (int i : m_last.dump.findType("Armature"))
            if (m_last.dump.at(i).shown) return boxOf(i);
        return Box{};
    }
    // Where the girl's armature stands (its node's position).
    std::pair<float, float> girlAt() const {
        const Box a = armature();
        return {a.x, a.y};
    }

    // Drags the open colour box's grid, as a finger inside it would, until
    // the cell lies wholly within the grid's visible area (the box shows a
    // few cells at a time). Leaves m_last looking at the result and returns
    // the cell's index in the dump, -1 when it cannot be brought into view.
    int dragIntoView(size_t cell) {
        for (int attempt = 0; attempt < 6; ++attempt) {
            const int items = shown("makeup_box");
            if (items < 0) return -1;
            const std::vector<int> cells = m_last.dump.findType("MenuItemSprite", items);
            const std::vector<int> views = m_last.dump.findType("ScrollView", items);
            if (cell >= cells.size() || views.empty()) return -1;
            const Box view = boxOf(views.front()), c = boxOf(cells[cell]);
            if (c.y >= view.y && c.y + c.h <= view.y + view.h) return cells[cell];
            // Aimed at the view's middle: the first part of a drag only
            // tells it from a tap, and the grid stops at its last cell.
            const float shift = view.cy() - c.cy();
            std::printf("[tour] cell %zu at y %.0f..%.0f, out of the grid's view y %.0f..%.0f: dragged %.0f\n", cell,
                        c.y, c.y + c.h, view.y, view.y + view.h, shift);
            // A slow drag, held still before the finger lifts, so the grid
            // does not fling on.
            const float step = std::clamp(shift, -view.h * 0.6f, view.h * 0.6f);
            const float x = view.cx(), y0 = view.cy() - step / 2;
            Playthrough& p = *m_play;
            p.finger(1, "down", x, y0);
            p.wait(1);
            for (int s = 1; s <= 8; ++s) {
                p.finger(1, "move", x, y0 + step * float(s) / 8.f);
                p.wait(1);
            }
            p.wait(6);
            p.finger(1, "up", x, y0 + step);
            p.wait(30);
            look();
        }
        return -1;
    }

    void home();
    void chooseGirl();
    void spa(bool everyTool);
    void makeUp(bool jewellery);
    void dressUp(Round& round);
    void share(Round& round, int photosBefore);

    std::string m_dir;
    std::unique_ptr<Playthrough> m_play;
    RunResult m_last;
    std::string m_round = "worn_";
};

void EveryGirlEveryShape::home() {
    look();
    ASSERT_EQ(m_last.dump.sceneLayer(), "Home") << m_last.describe();
    ASSERT_TRUE(tapShown("home_btn_play"));
    play().wait(120);
    look();
    ASSERT_EQ(m_last.dump.sceneLayer(), "Choose") << m_last.describe();
}

void EveryGirlEveryShape::chooseGirl() {
    const int girl = GetParam().girl;
    // The back key on the model selection is its back arrow: home, and a
    // second press of play brings the selection back.
    play().backKey();
    play().wait(120);
    look();
    EXPECT_EQ(m_last.dump.sceneLayer(), "Home") << "the back key on the model selection";
    if (m_last.dump.sceneLayer() == "Home") {
        ASSERT_NO_FATAL_FAILURE(home());
    }

    std::vector<Box> pictures(4);
    for (int i : m_last.dump.findType("ShapeButton")) pictures.at(size_t(m_last.dump.at(i).tag)) = boxOf(i);
    const Box& mine = pictures[size_t(girl - 1)];
    // Her face or hair, high on her picture where no girl in front reaches
    // (the girls stand in order, the first in front).
    float x = -1, y = -1;
    for (float fy : {0.77f, 0.8f, 0.83f, 0.86f, 0.74f})
        for (float fx : {0.5f, 0.35f, 0.65f}) {
            const float px = mine.x + fx * mine.w, py = mine.y + fy * mine.h;
            bool covered = false;
            for (int front = 0; front < girl - 1; ++front) covered |= pictures[size_t(front)].contains(px, py);
            if (!covered && x < 0) x = px, y = py;
        }
    ASSERT_GE(x, 0.f) << "the girls in front cover her";
    play().tap(x, y);
    play().wait(150);
    look();
    ASSERT_EQ(m_last.dump.sceneLayer(), "Spa") << m_last.describe();
}

// Entries of a type shown on the screen, in drawing order.
std::vector<Box> shownOnScreen(const TreeDump& d, const std::string& type, float worldWidth) {
    std::vector<Box> out;
    for (int i : d.findType(type)) {
        const TreeDump::Entry& e = d.at(i);
        if (e.shown && e.box.cx() >= 0 && e.box.cx() <= worldWidth) out.push_back(e.box);
    }
    return out;
}

// Index of the marked shelf dot (tag 1001 on the spa shelf), -1 for none.
int markedShelfDot(const TreeDump& d) {
    std::vector<const TreeDump::Entry*> marks;
    for (int i : d.findType("Sprite"))
        if (d.at(i).tag == 1001) marks.push_back(&d.at(i));
    std::sort(marks.begin(), marks.end(), [](auto* a, auto* b) { return a->box.x < b->box.x; });
    for (size_t i = 0; i < marks.size(); ++i)
        if (marks[i]->shown) return int(i);
    return -1;
}

void EveryGirlEveryShape::spa(bool everyTool) {
    const int next = shown("public_btn_next");
    ASSERT_GE(next, 0);
    const Box nextBox = boxOf(next);
    if (!everyTool) {
        for (int page = 0; page < 4; ++page) {
            play().tap(nextBox);
            play().wait(page == 3 ? 90 : 30);
        }
        look();
        ASSERT_EQ(m_last.dump.sceneLayer(), "MakeUp") << m_last.describe();
        return;
    }
    const auto [gx, gy] = girlAt();
    const std::string clean = shot("spa_start");
    int tools = 0;
    for (int page = 0; page < 4; ++page) {
        look();
        const std::vector<Box> onShelf = shownOnScreen(m_last.dump, "SpaTool", worldWidth());
        ASSERT_GE(onShelf.size(), 3u) << "page " << page << "\n" << m_last.describe();
        for (size_t i = 0; i < onShelf.size(); ++i, ++tools) {
            const Box& t = onShelf[i];
            SCOPED_TRACE(testing::Message() << "spa page " << page << " tool " << i);
            const size_t picked = picks();
            if (i == 0) {
                // A plain tap lifts the tool with its sound and turns no page.
                play().tap(t);
                play().wait(10);
                look();
                EXPECT_GT(picks(), picked) << "a tap on a tool is silent";
                EXPECT_EQ(markedShelfDot(m_last.dump), page) << "a tap on a tool turned the shelf";
            }
            // Taken by a drag that starts on the tool at about 20 degrees,
            // flatter than a child aims, and leaves the shelf; then worked
            // across her face.
            const float side = t.cx() < worldWidth() / 2 ? 1.f : -1.f;
            const float rise = 110.f;
            const float run = rise / std::tan(20.f * 3.14159265f / 180.f);
            const float offX = t.cx() + side * std::min(run, worldWidth() * 0.45f);
            const float offY = t.cy() + rise * std::min(1.f, worldWidth() * 0.45f / run);
            const size_t before = picks();
            stroke({{t.cx(), t.cy()}, {offX, offY}, {gx - 110, gy + 40}, {gx + 110, gy - 20}, {gx - 60, gy - 120}}, 5);
            play().wait(8);
            look();
            EXPECT_EQ(m_last.dump.sceneLayer(), "Spa");
            EXPECT_GT(picks(), before)
                << "a flat drag from a tool off the shelf did not take it\n"
                << m_last.describe();
            EXPECT_EQ(markedShelfDot(m_last.dump), page) << "a drag from a tool turned the shelf";
        }
        if (page < 3) {
            play().tap(nextBox);
            play().wait(30);
        }
    }
    EXPECT_EQ(tools, 13) << "every tool of the four shelf pages";
    const std::string worked = shot("spa_end");
    look();
    const Box face{gx - 150, gy - 200, 300, 300};
    EXPECT_GT(changed(clean, worked, face), 0.05f)
        << "the tools changed nothing on her face";
    play().tap(nextBox);
    play().wait(90);  // the cheer, then the slide
    look();
    ASSERT_EQ(m_last.dump.sceneLayer(), "MakeUp") << m_last.describe();
}

// The cell of an open choice box whose border shows (tag 10 on the icon),
// -1 for none, -2 for more than one.
int markedCell(const TreeDump& d, int box) {
    const std::vector<int> cells = d.findType("MenuItemSprite", box);
    int marked = -1;
    for (size_t c = 0; c < cells.size(); ++c)
        for (int i : d.findType("Sprite", cells[c]))
            if (d.at(i).tag == 10 && d.at(i).shown) {
                if (marked >= 0 && marked != int(c)) return -2;
                marked = int(c);
            }
    return marked;
}

void EveryGirlEveryShape::makeUp(bool jewellery) {
    const int next = shown("public_btn_next");
    ASSERT_GE(next, 0);
    const Box nextBox = boxOf(next);
    const auto [gx, gy] = girlAt();
    // Where each tool's tip goes, around her face's centre (design units).
    struct Use {
        const char* category;
        int page;
        std::vector<std::pair<float, float>> tip;
    };
    const std::vector<Use> uses = {
        {"eye", 0, {}},
        {"eye_shadow", 0, {{-110, 30}, {-50, 30}, {50, 30}, {110, 30}}},
        {"eyeliner", 0, {{-110, 10}, {-50, 10}, {50, 10}, {110, 10}}},
        {"eyelash", 1, {{-110, 20}, {-50, 20}, {50, 20}, {110, 20}}},
        {"blusher", 1, {{-120, -60}, {-80, -70}, {80, -70}, {120, -60}}},
        {"lipstick", 1, {{-40, -115}, {40, -115}, {40, -110}, {-40, -110}}},
    };
    int page = 0;
    for (const Use& u : uses) {
        SCOPED_TRACE(u.category);
        while (page < u.page) {
            play().tap(nextBox);
            play().wait(40);
            ++page;
        }
        look();
        const int box = shown(u.category);
        ASSERT_GE(box, 0) << m_last.describe();
        wobblyTap(boxOf(box));
        play().wait(30);
        look();
        const int colours = shown("makeup_box");
        ASSERT_GE(colours, 0) << "a wobbly tap on the shelf opened no colour box";
        const std::vector<int> cells = m_last.dump.findType("MenuItemSprite", colours);
        ASSERT_GE(cells.size(), 3u);
        const size_t voices = m_last.count("effect start Sound/Model/");
        wobblyTap(boxOf(cells[2]));
        play().wait(20);
        const std::string use = "effect start Sound/Game/Makeup/";
        const size_t uses0 = m_last.count(use);
        if (u.tip.empty()) {
            look();
            EXPECT_GT(m_last.count("effect start Sound/Model/"), voices) << "a wobbly tap on a cell chose nothing";
            continue;
        }
        int toolIndex = -1;
        for (size_t i = 0; i < m_last.dump.entries().size(); ++i)
            if (m_last.dump.at(int(i)).name == u.category && m_last.dump.at(int(i)).type == "MakeUpTool")
                toolIndex = int(i);
        ASSERT_GE(toolIndex, 0) << m_last.describe();
        // Held by its centre, the tip (the picture's top-left corner) lies
        // half the unscaled picture left of and above the finger; at rest it
        // is shown at 0.8.
        const Box t = boxOf(toolIndex);
        const float halfW = t.w / 0.8f / 2, halfH = t.h / 0.8f / 2;
        std::vector<std::pair<float, float>> path{{t.cx(), t.cy()}};
        for (auto [dx, dy] : u.tip) path.push_back({gx + dx + halfW, gy + dy - halfH});
        stroke(path, 5);
        play().wait(24);  // the tool glides home
        look();
        EXPECT_GT(m_last.count(use), uses0) << "the tool was not used on her face\n" << m_last.describe();
    }
    if (jewellery) {
        play().tap(nextBox);
        play().wait(40);
        for (auto [category, item] : {std::pair{"earring", kEarring}, {"necklace", kNecklace}}) {
            SCOPED_TRACE(category);
            look();
            const int box = shown(category);
            ASSERT_GE(box, 0) << m_last.describe();
            wobblyTap(boxOf(box));
            play().wait(30);
            look();
            const int items = shown("makeup_box");
            ASSERT_GE(items, 0);
            const std::vector<int> cells = m_last.dump.findType("MenuItemSprite", items);
            ASSERT_GT(cells.size(), size_t(item));
            EXPECT_EQ(markedCell(m_last.dump, items), -1) << "the box marks an item while none is worn";
            const int cell = dragIntoView(size_t(item));
            ASSERT_GE(cell, 0) << "item " << item << " cannot be scrolled into the box\n" << m_last.describe();
            const std::string bare = shot(std::string("makeup_no_") + category);
            wobblyTap(boxOf(cell));
            play().wait(20);
            const std::string worn = shot(std::string("makeup_") + category);
            look();
            const Box girl{gx - 250, gy - 350, 500, 500};
            EXPECT_GT(changed(bare, worn, girl), 0.f) << "nothing put on";
        }
        // The earrings' box, opened again, marks the pair she wears.
        wobblyTap(boxOf(shown("earring")));
        play().wait(30);
        look();
        const int items = shown("makeup_box");
        ASSERT_GE(items, 0) << m_last.describe();
        EXPECT_EQ(markedCell(m_last.dump, items), kEarring) << "the jewellery box marks what is not worn";
    }
    // On to dress-up: the last page's next leaves.
    for (int press = 0; press < 3; ++press) {
        look();
        if (m_last.dump.sceneLayer() != "MakeUp") break;
        play().tap(nextBox);
        play().wait(press == 2 ? 90 : 40);
    }
    play().wait(60);
    look();
    ASSERT_EQ(m_last.dump.sceneLayer(), "Dress") << m_last.describe();
}

void EveryGirlEveryShape::dressUp(Round& round) {
    // A dress, hair and headwear, each category opened by a wobbly tap in
    // the category list and the item chosen by one in the grid.
    for (const char* category : {"dress", "hair", "headwear"}) {
        SCOPED_TRACE(category);
        look();
        // The list shows part of its categories; its arrow scrolls it on.
        auto inList = [this](const std::string& name) {
            const int list = shown("dressup_list"), i = shown(name, list);
            return list >= 0 && i >= 0 && boxOf(list).contains(boxOf(i).cx(), boxOf(i).cy()) ? i : -1;
        };
        int entry = inList(category);
        for (int press = 0; press < 4 && entry < 0; ++press) {
            ASSERT_TRUE(tapShown("page_btn_next"));
            play().wait(40);
            look();
            entry = inList(category);
        }
        ASSERT_GE(entry, 0) << m_last.describe();
        wobblyTap(boxOf(entry));
        play().wait(40);
        look();
        const int items = shown("item_box");
        ASSERT_GE(items, 0) << "a wobbly tap on the category list opened no items\n" << m_last.describe();
        const std::vector<int> cells = m_last.dump.findType("MenuItemSprite", items);
        ASSERT_GE(cells.size(), 2u);
        const std::string before = shot(std::string("dress_before_") + category);
        wobblyTap(boxOf(cells[1]));
        play().wait(40);
        const std::string after = shot(std::string("dress_") + category);
        look();
        EXPECT_GT(changed(before, after, armature()), 0.005f)
            << "a wobbly tap in the item grid put nothing on";
    }
    play().wait(150);  // the stars of the last item have faded
    round.dress = shot("dress_done");
    look();
}

void EveryGirlEveryShape::share(Round& round, int photosBefore) {
    ASSERT_TRUE(tapShown("public_btn_next"));
    play().wait(60);
    look();
    ASSERT_GE(shown("share_root"), 0) << m_last.describe();
    // The back key on the share screen is its back arrow: dressing again.
    play().backKey();
    play().wait(40);
    look();
    EXPECT_LT(shown("share_root"), 0) << "the back key left the share screen open";
    EXPECT_GE(shown("dressup_root"), 0) << "the back key on the share screen did not return to dressing";
    EXPECT_TRUE(m_last.dump.find("PopUpLayer", true) < 0) << "the back key asked a question";
    if (shown("dressup_root") >= 0) {
        ASSERT_TRUE(tapShown("public_btn_next"));
        play().wait(60);
        look();
    }
    ASSERT_GE(shown("share_root"), 0) << m_last.describe();
    play().wait(240);  // the petals have fallen
    round.share = shot("share");
    look();
    ASSERT_TRUE(tapShown("share_btn_photo"));
    play().wait(30);
    look();
    const std::vector<std::string> photos = flow::filesEndingWith(play().picturesDir(), ".jpg");
    ASSERT_EQ(photos.size(), size_t(photosBefore + 1)) << m_last.describe();
    std::vector<std::string> sorted = photos;
    std::sort(sorted.begin(), sorted.end());
    round.photo = sorted.back();
}

TEST_P(EveryGirlEveryShape, FromHomeToTheSavedPhotoWithTheJewelleryKept) {
    Playthrough& p = play();
    p.wait(300);
    ASSERT_NO_FATAL_FAILURE(home());
    ASSERT_NO_FATAL_FAILURE(chooseGirl());
    ASSERT_NO_FATAL_FAILURE(spa(true));
    ASSERT_NO_FATAL_FAILURE(makeUp(true));
    Round worn;
    ASSERT_NO_FATAL_FAILURE(dressUp(worn));
    ASSERT_NO_FATAL_FAILURE(share(worn, 0));

    // The second round: the same girl, the same makeup and clothes, no
    // jewellery. Home from the share screen, then play again.
    ASSERT_TRUE(tapShown("share_btn_home"));
    p.wait(40);
    look();
    ASSERT_TRUE(tapShown("popup_btn_yes"));
    p.wait(120);
    ASSERT_NO_FATAL_FAILURE(home());
    ASSERT_NO_FATAL_FAILURE(chooseGirl());
    m_round = "bare_";
    ASSERT_NO_FATAL_FAILURE(spa(false));
    ASSERT_NO_FATAL_FAILURE(makeUp(false));
    Round bare;
    ASSERT_NO_FATAL_FAILURE(dressUp(bare));
    ASSERT_NO_FATAL_FAILURE(share(bare, 1));

    // What she wears at her ears and neck shows on dress-up and on the share
    // screen: the rounds differ there. (Her blinks come at random moments,
    // so a pair may also differ at her eyes; the jewellery must show on top.)
    Picture dressWorn, dressBare, shareWorn, shareBare, photo;
    ASSERT_TRUE(dressWorn.load(worn.dress) && dressBare.load(bare.dress));
    ASSERT_TRUE(shareWorn.load(worn.share) && shareBare.load(bare.share));
    ASSERT_TRUE(photo.load(worn.photo)) << worn.photo;
    for (auto [where, a, b] : {std::tuple{"dress-up", &dressWorn, &dressBare}, {"share screen", &shareWorn, &shareBare}}) {
        const Difference d = differing(*a, *b, 0, 0, a->width, a->height, 40);
        std::printf("[tour] girl %d %dx%d %-12s jewellery pixels %ld in x %d..%d, rows %d..%d\n", GetParam().girl,
                    p.width(), p.height(), where, d.pixels, d.x0, d.x1, d.r0, d.r1);
        EXPECT_GT(d.pixels, kJewelleryPixels) << "the earrings and necklace are gone on the " << where;
    }
    // The saved photo shows the share screen's girl, pixel for pixel: where
    // the share screens of the two rounds differ (the jewellery), the photo
    // of the first round looks like its own share screen, not like the bare
    // one.
    ASSERT_EQ(photo.width, shareWorn.width);
    ASSERT_EQ(photo.height, shareWorn.height);
    long asWorn = 0, asBare = 0;
    for (size_t i = 0; i + 3 < photo.rgba.size(); i += 4) {
        auto distance = [&](const Picture& q) {
            int d = 0;
            for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(photo.rgba[i + c]) - int(q.rgba[i + c])));
            return d;
        };
        int apart = 0;
        for (int c = 0; c < 3; ++c) apart = std::max(apart, std::abs(int(shareWorn.rgba[i + c]) - int(shareBare.rgba[i + c])));
        if (apart <= 40) continue;
        asWorn += distance(shareWorn) < distance(shareBare);
        asBare += distance(shareBare) < distance(shareWorn);
    }
    std::printf("[tour] girl %d %dx%d saved photo  %ld jewellery pixels as on the share screen, %ld as bare\n",
                GetParam().girl, p.width(), p.height(), asWorn, asBare);
    EXPECT_GT(asWorn, 2 * asBare) << "the earrings and necklace are gone in the saved photo";
    EXPECT_GT(asWorn, kJewelleryPixels / 2) << "the earrings and necklace are gone in the saved photo";
    // Every praise line is warm.
    look();
    EXPECT_EQ(m_last.count("effect start Sound/Model/female_vemi_notbad"), 0u);
    EXPECT_EQ(m_last.count("effect start Sound/Model/female_vemi_trymore"), 0u);
    std::printf("[tour] girl %d %dx%d: %d frames\n", GetParam().girl, p.width(), p.height(), p.frame());
}

std::vector<Tour> tours() {
    std::vector<Tour> out;
    for (Shape s : {Shape{1080, 1920}, Shape{1200, 1200}, Shape{1080, 2520}})
        for (int girl = 1; girl <= 4; ++girl) out.push_back({girl, s});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Tours, EveryGirlEveryShape, ::testing::ValuesIn(tours()), tourName);

}  // namespace
