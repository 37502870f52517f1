// The spa girl fills the screen down to its bottom edge on every shape from
// a 1:1 tablet to a 9:21 phone: her towel runs on behind the shelf instead
// of ending in a straight line with the tiles of the wall below it.
#include <gtest/gtest.h>

#include <vector>

#include "SpaFixture.h"
#include "engine/app/Director.h"
#include "engine/renderer/Image.h"

using namespace eng;

namespace {

struct Shape {
    int w, h;
};
const Shape kShapes[] = {{1080, 1920}, {1200, 1200}, {1080, 2520}};

class SpaFramingTest : public SpaFixture {
protected:
    // The screen's bottom rows at a few places across her, drawn with only
    // the girl on stage (no wall behind her, no shelf, buttons or froth in
    // front): black wherever she does not reach.
    std::vector<Color4B> bottomOfTheGirl(Spa* spa, int w, int h) {
        spa->getBgLayer()->setVisible(false);
        spa->getUILayer()->setVisible(false);
        std::vector<Color4B> out;
        Image* shot = captureScreen();
        if (!shot) return out;
        const int row = h - 3;  // three pixels above the bottom edge (row 0 is the top)
        for (float f : {0.3f, 0.5f, 0.7f}) {
            const int x = int(float(w) * f);
            const unsigned char* p = shot->getData() + (size_t(row) * shot->getWidth() + x) * 4;
            out.push_back(Color4B(p[0], p[1], p[2], p[3]));
        }
        shot->release();
        return out;
    }
};

TEST_F(SpaFramingTest, TheTowelReachesTheBottomOfEveryScreen) {
    for (const Shape& shape : kShapes) {
        for (int model = 1; model <= 4; ++model) {
            SCOPED_TRACE(testing::Message() << shape.w << "x" << shape.h << " model " << model);
            startGameEngine(shape.w, shape.h);
            Spa* spa = startSpa(model);
            ASSERT_NE(spa, nullptr);
            ASSERT_NE(spa->getArmature(), nullptr);
            const std::vector<Color4B> bottom = bottomOfTheGirl(spa, shape.w, shape.h);
            ASSERT_EQ(bottom.size(), 3u);
            for (size_t i = 0; i < bottom.size(); ++i) {
                EXPECT_GT(bottom[i].r + bottom[i].g + bottom[i].b, 200) << "she ends above the bottom, sample " << i;
            }
        }
    }
}

}  // namespace
