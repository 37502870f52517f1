// The cleansing lather of the spa reads as foam on every girl: laid over her
// own skin colour it is a textured froth (bright bubbles, darker rims, thin
// gaps), not one flat pale tint, and it stands out from the skin.
#include <gtest/gtest.h>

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

}  // namespace
