// Stroke sampling: where the stamps of a stroke land (the sampler's points,
// the quarter-brush spacing, and the stamps they leave on a canvas).
#include <cmath>

#include "ScribbleCoreFixture.h"

using eng::Color4B;
using eng::Vec2;

namespace {

// A "marker" brush: w x 1 pixels with only column w/2 opaque, so that a
// stamp centred on canvas pixel (x, y + 0.5) paints exactly pixel (x, y).
scribbletest::PixelFn marker(int w) {
    return [w](int x, int) { return x == w / 2 ? Color4B(255, 255, 255, 255) : Color4B(0, 0, 0, 0); };
}

std::vector<int> paintedColumns(const scribbletest::CanvasPixels& px, int row) {
    std::vector<int> out;
    for (int x = 0; x < px.w; ++x)
        if (px.at(x, row).a != 0) out.push_back(x);
    return out;
}

}  // namespace

TEST_F(ScribbleCoreTest, InterpolateStartsAtTheStartAndStopsShortOfTheWholePixelLength) {
    Scribble* s = makeScribble(8, 8);
    ASSERT_NE(s, nullptr);
    struct Case {
        Vec2 from, to;
        float step;
        std::vector<float> distances;  // along the segment
    } cases[] = {
        {{0, 0}, {0.9f, 0}, 10, {}},                 // under one pixel: nothing
        {{5, 5}, {5, 5}, 10, {}},                    // no length at all
        {{0, 0}, {1, 0}, 10, {0}},                   // exactly one pixel: the start only
        {{0, 0}, {30, 0}, 10, {0, 10, 20}},          // the end point is never included
        {{0, 0}, {30.9f, 0}, 10, {0, 10, 20}},       // whole length 30: 30 itself is not below it
        {{0, 0}, {35, 0}, 10, {0, 10, 20, 30}},
        {{10, 20}, {40, 60}, 10, {0, 10, 20, 30, 40}},  // length 50 on a slant
        {{0, 0}, {0, -7}, 3, {0, 3, 6}},
        {{0, 0}, {5, 0}, 2.5f, {0, 2, 4}},           // i = trunc(i + step)
        {{0, 0}, {4, 0}, 0.5f, {0, 1, 2, 3}},        // a step that cannot advance moves one pixel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.from.x << "," << c.from.y << ")->(" << c.to.x << "," << c.to.y
                                        << ") step " << c.step);
        const std::vector<Vec2> points = s->interpolate(c.from, c.to, c.step);
        ASSERT_EQ(points.size(), c.distances.size());
        const Vec2 dir = (c.to - c.from) / c.from.distance(c.to);
        for (size_t i = 0; i < points.size(); ++i) {
            const Vec2 expected = c.from + dir * c.distances[i];
            EXPECT_NEAR(points[i].x, expected.x, 1e-4f) << "point " << i;
            EXPECT_NEAR(points[i].y, expected.y, 1e-4f) << "point " << i;
        }
        if (!points.empty()) {
            EXPECT_EQ(points.front(), c.from) << "starts exactly at the start point";
        }
    }
}

TEST_F(ScribbleCoreTest, SpacingIsAQuarterOfTheBrushWidthAtItsScaleTruncated) {
    Scribble* s = makeScribble(8, 8);
    ASSERT_NE(s, nullptr);
    struct Case {
        int width;
        float scaleX, scaleY;
        int spacing;
    } cases[] = {
        {40, 1, 1, 10}, {42, 1, 1, 10},  // 10.5 truncated
        {40, 2, 1, 20}, {42, 0.5f, 1, 5},  // 5.25
        {40, 1, 3, 10},                   // only the horizontal scale counts
        {44, 1, 1, 11}, {4, 1, 1, 1},
        {3, 1, 1, 1}, {40, 0.05f, 1, 1},  // under 4 pixels at scale: at least 1, never 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " px at scale " << c.scaleX);
        useBrushPicture("brush" + std::to_string(c.width) + ".png", c.width, 2, marker(c.width));
        s->getBrush()->setScale(c.scaleX, c.scaleY);
        EXPECT_EQ(s->getStrokeSpacing(), c.spacing);
    }
}

TEST_F(ScribbleCoreTest, AStrokeStampsEverySpacingFromAAndNeverStampsB) {
    struct Case {
        int brushWidth;
        float scale;
        float fromX, toX;  // canvas columns, row 2
        std::vector<int> stamps;
    } cases[] = {
        {40, 1, 10, 52, {10, 20, 30, 40, 50}},  // B = 52 is not stamped
        {40, 1, 10, 50, {10, 20, 30, 40}},      // B on the grid: still not stamped
        {42, 1, 100, 69, {100, 90, 80, 70}},    // backwards, spacing 10 for 42 too
        {40, 1, 30, 30.8f, {}},                 // under 1 pixel: nothing at all
        {40, 1, 30, 31, {30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.brushWidth << " px brush, " << c.fromX << " -> " << c.toX);
        Scribble* s = makeScribble(160, 5);
        ASSERT_NE(s, nullptr);
        useBrushPicture("m" + std::to_string(c.brushWidth) + ".png", c.brushWidth, 1, marker(c.brushWidth));
        s->getBrush()->setScale(c.scale);
        s->setTarget(makeTarget("white.png", 160, 5, [](int, int) { return Color4B(255, 255, 255, 255); }, 80, 2.5f));
        s->paint(m_canvas, world(c.fromX, 2.5f), world(c.toX, 2.5f));
        std::vector<int> expected = c.stamps;
        std::sort(expected.begin(), expected.end());
        const scribbletest::CanvasPixels px = pixels();
        EXPECT_EQ(paintedColumns(px, 2), expected);
        EXPECT_EQ(px.countWhere([](Color4B p) { return p.a != 0; }), expected.size()) << "only the stamp pixels";
        m_scribble.reset();
        ENG_SAFE_RELEASE_NULL(m_canvas);
    }
}

TEST_F(ScribbleCoreTest, BrushScaleWidensTheSpacing) {
    Scribble* s = makeScribble(160, 5);
    ASSERT_NE(s, nullptr);
    useBrushPicture("m40.png", 40, 1, marker(40));
    s->setTarget(makeTarget("white.png", 160, 5, [](int, int) { return Color4B(255, 255, 255, 255); }, 80, 2.5f));
    // Spacing 20; the doubled marker covers two columns (sampled pixel-exact,
    // so that no smoothing widens it further).
    s->getBrush()->getTexture()->setAliasTexParameters();
    s->getBrush()->setScaleX(2);
    s->paint(m_canvas, world(10, 2.5f), world(75, 2.5f));
    EXPECT_EQ(paintedColumns(pixels(), 2), (std::vector<int>{10, 11, 30, 31, 50, 51, 70, 71}));
}
