// The cleansing lather of the spa reads as foam on every girl: laid over her
// own skin colour it is a textured froth (bright bubbles, darker rims, thin
// gaps), not one flat pale tint, and it stands out from the skin; it lies
// on none of the eyes and thins out softly round them instead of stopping at
// a cut edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

#include "EngineFixture.h"
#include "engine/renderer/Image.h"

namespace {

using Rgb = std::tuple<int, int, int>;

// The girl's skin: the commonest fully opaque colour of her spa face picture.
Rgb skinOf(const eng::Image& face) {
    std::map<Rgb, int> counts;
    const uint8_t* p = face.getData();
    for (size_t i = 0; i + 3 < face.getDataLen(); i += 4) {
        if (p[i + 3] == 255) ++counts[Rgb(p[i], p[i + 1], p[i + 2])];
    }
    Rgb best{0, 0, 0};
    int most = 0;
    for (const auto& c : counts) {
        if (c.second > most) {
            most = c.second;
            best = c.first;
        }
    }
    return best;
}

double luminance(double r, double g, double b) { return 0.3 * r + 0.59 * g + 0.11 * b; }

class FoamLookTest : public testsupport::EngineFixture {};

TEST_F(FoamLookTest, TheLatherIsTexturedFrothOnEverySkinTone) {
    eng::Image lather;
    ASSERT_TRUE(lather.initWithImageFile("content/spa/hubble_bubble_brush.png"));
    for (int model = 1; model <= 4; ++model) {
        SCOPED_TRACE(testing::Message() << "model " << model);
        char path[64];
        std::snprintf(path, sizeof path, "content/spa/model_%d/face.png", model);
        eng::Image face;
        ASSERT_TRUE(face.initWithImageFile(path));
        const Rgb skin = skinOf(face);
        const double skinLum = luminance(std::get<0>(skin), std::get<1>(skin), std::get<2>(skin));

        // The lather over the skin, wherever the lather shows at all.
        double sum = 0, sumSq = 0;
        int n = 0;
        const uint8_t* p = lather.getData();
        for (size_t i = 0; i + 3 < lather.getDataLen(); i += 4) {
            const double a = p[i + 3] / 255.0;
            if (a == 0) continue;
            // Over the skin as the engine blends it: the pack's pictures keep
            // their colours multiplied by alpha already.
            const double k = lather.isPremultiplied() ? 1.0 : a;
            const double l = luminance(p[i] * k + std::get<0>(skin) * (1 - a), p[i + 1] * k + std::get<1>(skin) * (1 - a),
                                       p[i + 2] * k + std::get<2>(skin) * (1 - a));
            sum += l;
            sumSq += l * l;
            ++n;
        }
        ASSERT_GT(n, 10000) << "the lather covers the face";
        const double mean = sum / n;
        const double spread = std::sqrt(std::max(0.0, sumSq / n - mean * mean));
        // A flat pale veil with a few bubbles on it spreads by about 12 grey
        // levels on fair skin; froth with rims and gaps by 18 and more.
        EXPECT_GT(spread, 15.0) << "a flat layer, not foam";
        EXPECT_GT(mean, skinLum + 4) << "the foam is lost on the skin";
    }
}

// Face space of the lather picture (380 x 420, the face centre 190, 206 px
// from its top-left, y down) and the eye openings: centres (+-72, -10),
// radii 34 x 40.
TEST_F(FoamLookTest, TheLatherKeepsOffTheEyesAndFadesOutRoundThem) {
    eng::Image lather;
    ASSERT_TRUE(lather.initWithImageFile("content/spa/hubble_bubble_brush.png"));
    ASSERT_EQ(lather.getWidth(), 380);
    ASSERT_EQ(lather.getHeight(), 420);
    struct Ring {
        const char* what;
        float from, to;  // grown from the opening by (px)
        int maxAlpha;
    };
    const Ring rings[] = {
        {"on the eye", -40.f, 0.f, 0},
        {"right at its edge", 0.f, 3.f, 60},
        {"a few pixels out: still fading, no cut edge", 3.f, 6.f, 128},
    };
    const uint8_t* p = lather.getData();
    for (const Ring& ring : rings) {
        SCOPED_TRACE(ring.what);
        int most = 0, n = 0;
        for (int y = 0; y < lather.getHeight(); ++y) {
            for (int x = 0; x < lather.getWidth(); ++x) {
                const float fx = float(x) - 190.f, fy = float(y) - 206.f;
                for (float side : {-1.f, 1.f}) {
                    auto inside = [&](float grow) {
                        const float rx = 34.f + grow, ry = 40.f + grow;
                        if (rx <= 0 || ry <= 0) return false;
                        const float dx = (fx - side * 72.f) / rx, dy = (fy + 10.f) / ry;
                        return dx * dx + dy * dy < 1.f;
                    };
                    if (!inside(ring.to) || inside(ring.from)) continue;
                    most = std::max(most, int(p[(size_t(y) * lather.getWidth() + x) * 4 + 3]));
                    ++n;
                }
            }
        }
        ASSERT_GT(n, 0);
        EXPECT_LE(most, ring.maxAlpha);
    }
}

}  // namespace
