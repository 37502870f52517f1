// Soft stroke edges: a brush's alpha is coverage. A stroke's side ramps
// into what lies beside it instead of cutting the target off in a step,
// passes add up to the target and never past it, overlapping stamps leave
// no seam, and erasing still clears all the stamp touches.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ScribbleCoreFixture.h"

using eng::Color4B;
using eng::Vec2;

namespace {

constexpr int kW = 200, kH = 140;

// A round stamp, opaque out to half its radius and fading smoothly to
// nothing at its rim, like the game's brushes.
Color4B roundStamp(int size, int x, int y) {
    const float r = size / 2.f;
    const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
    const float t = std::clamp((1.f - d) / 0.5f, 0.f, 1.f);
    return Color4B(255, 255, 255, uint8_t(std::lround(255.f * t * t * (3.f - 2.f * t))));
}

// The targets, straight alpha, as the content pictures are: a cheek glow
// (pink fading from the middle to nothing at radius 60), a flat
// translucent wash, and an opaque picture.
Color4B glow(int x, int y) {
    const float d = std::hypot(x + 0.5f - kW / 2.f, y + 0.5f - kH / 2.f) / 60.f;
    const float a = std::clamp(1.f - d, 0.f, 1.f);
    return Color4B(236, 120, 150, uint8_t(std::lround(210.f * a * a)));
}
Color4B wash(int, int) { return Color4B(250, 250, 255, 96); }

// Premultiplied, as the canvas holds it.
Color4B premultiplied(Color4B c) {
    auto m = [&](uint8_t v) { return uint8_t((v * c.a + 127) / 255); };
    return Color4B(m(c.r), m(c.g), m(c.b), c.a);
}

int channel(Color4B c, int i) { return i == 0 ? c.r : i == 1 ? c.g : i == 2 ? c.b : c.a; }

struct TargetCase {
    const char* name;
    scribbletest::PixelFn fn;
};

const TargetCase kTargets[] = {
    {"glow", glow},
    {"wash", wash},
    {"opaque", scribbletest::coded},
};

class SoftEdgeTest : public ScribbleCoreTest {
protected:
    Scribble* ready(int brush, const TargetCase& target) {
        Scribble* s = makeScribble(kW, kH);
        if (!s) return nullptr;
        const std::string tag = std::to_string(brush) + target.name;
        useBrushPicture("b" + tag + ".png", brush, brush, [brush](int x, int y) { return roundStamp(brush, x, y); });
        s->setTarget(makeTarget("t" + tag + ".png", kW, kH, target.fn, kW / 2.f, kH / 2.f));
        return s;
    }
    // The target as the canvas would hold it fully painted, at canvas (x, y).
    static Color4B revealed(const TargetCase& t, int x, int y) { return premultiplied(t.fn(x, kH - 1 - y)); }
    void drop() {
        m_scribble.reset();
        ENG_SAFE_RELEASE_NULL(m_canvas);
    }
};

}  // namespace

// A horizontal stroke whose lower side runs through the glow's outer part
// (and through the middle of the other targets). Down each column, across
// the side, no step between neighbouring pixels may be much more than the
// target's own step there plus a fraction of the target's value: a
// stroke's side that cuts the target off jumps by the whole value.
TEST_F(SoftEdgeTest, AStrokesSideRampsIntoTheTargetWithoutAStep) {
    const int brushes[] = {24, 48, 96};
    for (const TargetCase& target : kTargets)
        for (int brush : brushes) {
            SCOPED_TRACE(testing::Message() << target.name << " target, " << brush << " px brush");
            Scribble* s = ready(brush, target);
            ASSERT_NE(s, nullptr);
            // The stroke's middle 36 px above the glow's centre: its lower
            // side lies about 36 - brush/2 px above the centre.
            const float lineY = kH / 2.f + 36.f;
            s->paint(m_canvas, world(10, lineY), world(kW - 10, lineY));
            const scribbletest::CanvasPixels px = pixels();
            float worst = 0;
            int worstX = 0, worstY = 0, measured = 0;
            for (int x = kW / 2 - 30; x <= kW / 2 + 30; ++x)
                for (int y = 0; y + 1 < kH; ++y)
                    for (int c = 0; c < 4; ++c) {
                        const int t0 = channel(revealed(target, x, y), c), t1 = channel(revealed(target, x, y + 1), c);
                        const int scale = std::max(t0, t1);
                        if (scale < 24) continue;  // too faint to show a step
                        const int step = std::abs(channel(px.at(x, y + 1), c) - channel(px.at(x, y), c));
                        const float excess = float(step - std::abs(t1 - t0)) / float(scale);
                        ++measured;
                        if (excess > worst) {
                            worst = excess;
                            worstX = x;
                            worstY = y;
                        }
                    }
            EXPECT_GT(measured, 0);
            EXPECT_LT(worst, 0.4f) << "a step of " << worst << " of the target's value at " << worstX << ","
                                   << worstY << ": " << px.at(worstX, worstY) << " to "
                                   << px.at(worstX, worstY + 1);
            // The stroke's middle shows the target itself.
            const Color4B want = revealed(target, kW / 2, int(lineY));
            const Color4B got = px.at(kW / 2, int(lineY));
            for (int c = 0; c < 4; ++c) EXPECT_NEAR(channel(got, c), channel(want, c), 1) << "channel " << c;
            drop();
        }
}

// Stroked again and again, every pixel the stroke reaches climbs towards
// the target and never beyond it (no darker seam where stamps overlap, a
// translucent target stays translucent), and the pixels well inside the
// stroke's side reach the target.
TEST_F(SoftEdgeTest, PassesAddUpToTheTargetAndNeverPastIt) {
    for (const TargetCase& target : kTargets) {
        SCOPED_TRACE(target.name);
        Scribble* s = ready(48, target);
        ASSERT_NE(s, nullptr);
        const float lineY = kH / 2.f + 20.f;
        scribbletest::CanvasPixels before = pixels();
        for (int pass = 0; pass < 24; ++pass) {
            // Back and forth, each stroke starting somewhere else, so the
            // stamps of different passes overlap at different places.
            const float shift = float(pass % 5) * 3.f;
            if (pass % 2 == 0)
                s->paint(m_canvas, world(10 + shift, lineY), world(kW - 10, lineY));
            else
                s->paint(m_canvas, world(kW - 10 - shift, lineY), world(10, lineY));
            const scribbletest::CanvasPixels now = pixels();
            int over = 0, backwards = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x)
                    for (int c = 0; c < 4; ++c) {
                        over += channel(now.at(x, y), c) > channel(revealed(target, x, y), c) + 1;
                        backwards += channel(now.at(x, y), c) + 1 < channel(before.at(x, y), c);
                    }
            EXPECT_EQ(over, 0) << "pixels beyond the target after pass " << pass;
            EXPECT_EQ(backwards, 0) << "pixels that fell back after pass " << pass;
            before = now;
        }
        // Up to 14 px from the stroke's line (of a 24 px radius) a pass
        // covers at least about a third; by now that has reached the target.
        for (int x = 40; x < kW - 40; x += 7)
            for (int dy = -14; dy <= 14; dy += 2) {
                const int y = int(lineY) + dy;
                const Color4B want = revealed(target, x, y), got = before.at(x, y);
                for (int c = 0; c < 4; ++c)
                    EXPECT_NEAR(channel(got, c), channel(want, c), 3) << x << "," << y << " channel " << c;
            }
        drop();
    }
}

// Painting one colour over another blends at the stroke's side with no
// lighter ring between them: the canvas keeps at least the alpha both
// colours share; erasing with the same soft stamp clears every pixel it
// touches at once.
TEST_F(SoftEdgeTest, ANewColourBlendsIntoTheOldOneAndEraseClearsTheWholeStamp) {
    Scribble* s = makeScribble(kW, kH);
    ASSERT_NE(s, nullptr);
    useBrushPicture("b.png", 48, 48, [](int x, int y) { return roundStamp(48, x, y); });
    s->setTarget(makeTarget("red.png", kW, kH, [](int, int) { return Color4B(220, 30, 40, 160); }, kW / 2.f, kH / 2.f));
    const float lineY = kH / 2.f;
    for (int pass = 0; pass < 3; ++pass) s->paint(m_canvas, world(0, lineY), world(kW, lineY));
    s->setTarget(makeTarget("blue.png", kW, kH, [](int, int) { return Color4B(30, 40, 220, 200); }, kW / 2.f, kH / 2.f));
    s->paint(m_canvas, world(0, lineY + 12), world(kW, lineY + 12));
    const scribbletest::CanvasPixels px = pixels();
    for (int y = int(lineY) - 10; y <= int(lineY) + 12; ++y) {
        EXPECT_GE(int(px.at(kW / 2, y).a), 159) << "row " << y;
        EXPECT_LE(int(px.at(kW / 2, y).a), 201) << "row " << y;
    }
    EXPECT_EQ(px.at(kW / 2, int(lineY) + 12), premultiplied(Color4B(30, 40, 220, 200))) << "the new colour's middle";

    s->setBrushType(Scribble::Erase);
    s->paint(m_canvas, world(kW / 2.f, lineY));
    const scribbletest::CanvasPixels erased = pixels();
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            if (roundStamp(48, x, y).a == 0) continue;
            const int cx = kW / 2 - 24 + x, cy = int(lineY) + 23 - y;
            EXPECT_EQ(erased.at(cx, cy), Color4B(0, 0, 0, 0)) << "erased pixel " << cx << "," << cy;
        }
}
