// Every picture the game can ask for exists and decodes; the loading
// scene's sprite sheets divide into their grids; the makeup colours fit
// their canvases; the whole pack stays small.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ContentPaths.h"
#include "EngineFixture.h"
#include "renderer/Image.h"
#include "storage/FileUtils.h"

using namespace contentcheck;

namespace {

struct Picture {
    bool ok = false;
    int width = 0, height = 0;
    bool alpha = false;
};

Picture decode(const std::string& path) {
    Picture p;
    eng::Image* image = new eng::Image();
    if (image->initWithImageFile(path)) {
        p.ok = true;
        p.width = image->getWidth();
        p.height = image->getHeight();
        p.alpha = image->hasAlpha();
    }
    image->release();
    return p;
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

class ContentPictures : public testsupport::EngineFixture {};

TEST_F(ContentPictures, EveryNamedPictureExistsAndDecodes) {
    std::vector<std::string> broken;
    for (const std::string& path : namedPictures()) {
        Picture p = decode(path);
        if (!p.ok || p.width <= 0 || p.height <= 0) {
            broken.push_back(path);
            continue;
        }
        // PNG pictures are drawn over other things: they must carry alpha.
        if (endsWith(path, ".png") && !p.alpha) broken.push_back(path + " (no alpha channel)");
    }
    EXPECT_TRUE(broken.empty()) << broken.size() << " broken, first: " << broken.front();
}

// A sheet is cut into rows x columns equal frames, read row by row; the
// cells after the last frame must be empty, every frame must show something.
TEST_F(ContentPictures, LoadingSheetsDivideIntoTheirGrids) {
    struct Sheet {
        const char* path;
        int rows, columns, frames;
    };
    const Sheet sheets[] = {
        {"content/loading/eye_animation.png", 3, 6, 18},
        {"content/loading/left.png", 2, 8, 15},
        {"content/loading/right1.png", 2, 8, 15},
        {"content/loading/right2.png", 3, 6, 18},
    };
    for (const Sheet& s : sheets) {
        SCOPED_TRACE(s.path);
        eng::Image* image = new eng::Image();
        ASSERT_TRUE(image->initWithImageFile(s.path));
        const int w = image->getWidth(), h = image->getHeight();
        EXPECT_EQ(w % s.columns, 0) << "width " << w;
        EXPECT_EQ(h % s.rows, 0) << "height " << h;
        const int fw = w / s.columns, fh = h / s.rows;
        for (int cell = 0; cell < s.rows * s.columns; ++cell) {
            const int r = cell / s.columns, c = cell % s.columns;
            int opaque = 0;
            for (int y = r * fh; y < (r + 1) * fh; ++y)
                for (int x = c * fw; x < (c + 1) * fw; ++x) opaque += image->getData()[(y * w + x) * 4 + 3] > 16;
            if (cell < s.frames)
                EXPECT_GT(opaque, fw * fh / 50) << "frame " << cell << " is (nearly) empty";
            else
                EXPECT_EQ(opaque, 0) << "cell " << cell << " after the last frame is not empty";
        }
        image->release();
    }
}

// A painted category's canvas takes the size of colour 0 and every other
// colour is revealed through it, so all colours must have that size; the
// five canvases share one centre, so they share one size too.
TEST_F(ContentPictures, MakeupColoursHaveTheirCanvasSize) {
    std::map<std::string, std::pair<int, int>> canvas;
    for (const Category& c : makeupCategories()) {
        bool painted = false;
        for (const std::string& p : paintedCategories()) painted |= p == c.name;
        if (!painted) continue;
        Picture first = decode(format("content/makeup/%s/%d.png", c.name, 0));
        ASSERT_TRUE(first.ok) << c.name;
        canvas[c.name] = {first.width, first.height};
        for (int i = 1; i < c.count; ++i) {
            Picture p = decode(format("content/makeup/%s/%d.png", c.name, i));
            EXPECT_TRUE(p.ok && p.width == first.width && p.height == first.height)
                << c.name << " colour " << i << " is " << p.width << "x" << p.height << ", colour 0 is "
                << first.width << "x" << first.height;
        }
    }
    for (const auto& [name, size] : canvas) EXPECT_EQ(size, canvas.begin()->second) << name;
}

// The bear is centred on the design box and the eye animation plays over
// it at (310, 570); its first frame (eyes open) must show exactly the bear
// under it, or the bear's face would jump when the animation starts.
TEST_F(ContentPictures, BlinkFramesLineUpWithTheBear) {
    eng::Image* bear = new eng::Image();
    eng::Image* sheet = new eng::Image();
    ASSERT_TRUE(bear->initWithImageFile("content/loading/bear.png"));
    ASSERT_TRUE(sheet->initWithImageFile("content/loading/eye_animation.png"));
    const int fw = sheet->getWidth() / 6, fh = sheet->getHeight() / 3;
    // Design point (x, y) lies at bear pixel (x - 320 + bw/2, 480 + bh/2 - y).
    const int x0 = 310 - fw / 2 - 320 + bear->getWidth() / 2;
    const int y0 = 480 + bear->getHeight() / 2 - (570 + fh / 2);
    ASSERT_TRUE(x0 >= 0 && y0 >= 0 && x0 + fw <= bear->getWidth() && y0 + fh <= bear->getHeight());
    double diff = 0;
    for (int y = 0; y < fh; ++y)
        for (int x = 0; x < fw; ++x)
            for (int c = 0; c < 4; ++c)
                diff += std::abs(int(sheet->getData()[(y * sheet->getWidth() + x) * 4 + c]) -
                                 int(bear->getData()[((y0 + y) * bear->getWidth() + x0 + x) * 4 + c]));
    EXPECT_LT(diff / (fw * fh * 4), 2.0) << "the first blink frame does not match the bear under it";
    bear->release();
    sheet->release();
}

// The four model pictures overlap (model 1 in front, model 4 at the back)
// and pass touches on their transparent parts to the one behind: every girl
// must keep a good area of the screen where she is the front-most picture.
TEST_F(ContentPictures, EveryModelCanBeTappedInTheGroup) {
    const float positions[4][2] = {{320, -30}, {160, 53}, {480, 53}, {320, 195}};
    std::vector<eng::Image*> pictures;
    for (int n = 1; n <= 4; ++n) {
        eng::Image* image = new eng::Image();
        ASSERT_TRUE(image->initWithImageFile(format("content/select/select_%d.png", n)));
        pictures.push_back(image);
        // Fully transparent around the girl: the top corners are empty.
        const int w = image->getWidth();
        EXPECT_EQ(image->getData()[3], 0) << "model " << n;
        EXPECT_EQ(image->getData()[(w - 1) * 4 + 3], 0) << "model " << n;
    }
    int front[4] = {0, 0, 0, 0};
    const int step = 4;
    for (int y = 0; y < 960; y += step) {
        for (int x = 0; x < 640; x += step) {
            for (int i = 0; i < 4; ++i) {  // front to back
                const eng::Image* p = pictures[i];
                const int px = int(x - (positions[i][0] - p->getWidth() / 2.f));
                const int py = int((positions[i][1] + p->getHeight() / 2.f) - y);
                if (px < 0 || py < 0 || px >= p->getWidth() || py >= p->getHeight()) continue;
                if (p->getData()[(py * p->getWidth() + px) * 4 + 3] == 0) continue;
                ++front[i];
                break;
            }
        }
    }
    for (int i = 0; i < 4; ++i) EXPECT_GT(front[i] * step * step, 15000) << "model " << i + 1 << " is hidden";
    for (eng::Image* p : pictures) p->release();
}

// Backgrounds are centred on the design box and must cover the wider and
// taller screens the game adapts to (3:4 gives 720 x 960, 9:16 640 x 1138).
TEST_F(ContentPictures, BackgroundsCoverEveryScreenShape) {
    for (const char* path : {"content/bg/bg_home.jpg", "content/bg/bg_select.jpg", "content/bg/bg_spa.jpg",
                             "content/bg/bg_makeup.jpg", "content/bg/bg_dress.jpg", "content/loading/loading.jpg"}) {
        Picture p = decode(path);
        ASSERT_TRUE(p.ok) << path;
        EXPECT_GE(p.width, 720) << path;
        EXPECT_GE(p.height, 1138) << path;
    }
}

TEST_F(ContentPictures, PackStaysSmall) {
    std::uintmax_t total = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(testsupport::contentRoot()))
        if (entry.is_regular_file()) total += entry.file_size();
    std::printf("content pack: %.1f MB\n", total / 1e6);
    EXPECT_LT(total, 40u * 1000 * 1000);
}

}  // namespace
