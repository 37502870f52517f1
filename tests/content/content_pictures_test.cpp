// Every picture the game can ask for exists and decodes; the loading
// scene's sprite sheets divide into their grids; the makeup colours fit
// their canvases; the whole pack stays small.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ContentPaths.h"
#include "EngineFixture.h"
#include "engine/renderer/Image.h"
#include "engine/storage/FileUtils.h"

using namespace contentcheck;

namespace {

struct Picture {
    bool ok = false;
    int width = 0, height = 0;
    bool alpha = false;
    bool premultiplied = false;
};

Picture decode(const std::string& path) {
    Picture p;
    eng::Image* image = new eng::Image();
    if (image->initWithImageFile(path)) {
        p.ok = true;
        p.width = image->getWidth();
        p.height = image->getHeight();
        p.alpha = image->hasAlpha();
        p.premultiplied = image->isPremultiplied();
    }
    image->release();
    return p;
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

class ContentPictures : public testsupport::EngineFixture {};

// The loading scene's sprite sheets: rows x columns equal cells read row by
// row, the first `frames` of them used.
struct Sheet {
    const char* path;
    int rows, columns, frames;
};
const Sheet kLoadingSheets[] = {
    {"content/loading/eye_animation.png", 3, 6, 18},
    {"content/loading/left.png", 2, 8, 15},
    {"content/loading/right1.png", 2, 8, 15},
    {"content/loading/right2.png", 3, 6, 18},
};

int alphaAt(const eng::Image* image, int x, int y) { return image->getData()[(y * image->getWidth() + x) * 4 + 3]; }

TEST_F(ContentPictures, EveryNamedPictureExistsAndDecodes) {
    std::vector<std::string> broken;
    for (const std::string& path : namedPictures()) {
        Picture p = decode(path);
        if (!p.ok || p.width <= 0 || p.height <= 0) {
            broken.push_back(path);
            continue;
        }
        // PNG pictures are drawn over other things: they must carry alpha,
        // stored premultiplied (and marked so) as the engine draws them.
        if (endsWith(path, ".png") && !p.alpha) broken.push_back(path + " (no alpha channel)");
        if (endsWith(path, ".png") && p.alpha && !p.premultiplied) broken.push_back(path + " (not premultiplied)");
    }
    EXPECT_TRUE(broken.empty()) << broken.size() << " broken, first: " << broken.front();
}

// A sheet is cut into rows x columns equal frames, read row by row; the
// cells after the last frame must be empty, every frame must show something.
TEST_F(ContentPictures, LoadingSheetsDivideIntoTheirGrids) {
    for (const Sheet& s : kLoadingSheets) {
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
                for (int x = c * fw; x < (c + 1) * fw; ++x) opaque += alphaAt(image, x, y) > 16;
            if (cell < s.frames)
                EXPECT_GT(opaque, fw * fh / 50) << "frame " << cell << " is (nearly) empty";
            else
                EXPECT_EQ(opaque, 0) << "cell " << cell << " after the last frame is not empty";
        }
        image->release();
    }
}

// The scene scales the sheets with linear filtering, which samples across a
// frame's border: a frame drawn up to its cell's edge shows a faint line of
// its neighbour's edge pixels, and a shape running over the edge is cut off
// straight. Every frame keeps a fully transparent ring inside its cell.
TEST_F(ContentPictures, LoadingFramesKeepAClearMargin) {
    const int margin = 2;
    for (const Sheet& s : kLoadingSheets) {
        SCOPED_TRACE(s.path);
        eng::Image* image = new eng::Image();
        ASSERT_TRUE(image->initWithImageFile(s.path));
        const int fw = image->getWidth() / s.columns, fh = image->getHeight() / s.rows;
        for (int frame = 0; frame < s.frames; ++frame) {
            const int x0 = frame % s.columns * fw, y0 = frame / s.columns * fh;
            int touching = 0, fx = -1, fy = -1;
            for (int y = 0; y < fh; ++y) {
                for (int x = 0; x < fw; ++x) {
                    const bool inRing = x < margin || y < margin || x >= fw - margin || y >= fh - margin;
                    if (!inRing || alphaAt(image, x0 + x, y0 + y) == 0) continue;
                    if (touching++ == 0) fx = x, fy = y;
                }
            }
            EXPECT_EQ(touching, 0) << "frame " << frame << " has " << touching << " pixels within " << margin
                                   << " of its cell's edge, first at (" << fx << ", " << fy << ") in the cell";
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
// under it, or the bear's face would jump when the animation starts. The
// frame's transparent margin shows the bear itself, so only the pixels it
// draws are compared, and they must cover all of the frame inside it.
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
    int drawn = 0;
    for (int y = 0; y < fh; ++y)
        for (int x = 0; x < fw; ++x) {
            if (alphaAt(sheet, x, y) == 0) continue;
            ++drawn;
            for (int c = 0; c < 4; ++c)
                diff += std::abs(int(sheet->getData()[(y * sheet->getWidth() + x) * 4 + c]) -
                                 int(bear->getData()[((y0 + y) * bear->getWidth() + x0 + x) * 4 + c]));
        }
    ASSERT_GE(drawn, (fw - 4) * (fh - 4)) << "the first blink frame leaves part of the bear's eyes uncovered";
    EXPECT_LT(diff / (drawn * 4), 2.0) << "the first blink frame does not match the bear under it";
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

// Backgrounds are centred on the design box, which the game fits into the
// screen in both directions with the canvas keeping the screen's shape, so
// the box sits in the canvas's middle: a background covers a screen when it
// is at least as large as that screen's canvas. Its margins around the box
// are even, so the box lands on whole pixels of it.
TEST_F(ContentPictures, BackgroundsCoverEveryScreenShape) {
    struct Frame {
        const char* shape;
        int width, height;
    };
    const Frame frames[] = {
        {"2:3", 640, 960},   {"3:4", 1536, 2048}, {"9:16", 1080, 1920}, {"1:2", 720, 1440},
        {"9:20", 1080, 2400}, {"9:21", 1080, 2520}, {"1:1", 1200, 1200}, {"5:6 foldable", 1812, 2176},
        // Turned on their side; a screen wider than 2.13 : 1 has the picture
        // scaled up a little by the scene instead.
        {"4:3 landscape", 2048, 1536}, {"16:9 landscape", 1920, 1080}, {"2:1 landscape", 2160, 1080},
    };
    for (const char* path : {"content/bg/bg_home.jpg", "content/bg/bg_select.jpg", "content/bg/bg_spa.jpg",
                             "content/bg/bg_makeup.jpg", "content/bg/bg_dress.jpg", "content/loading/loading.jpg"}) {
        SCOPED_TRACE(path);
        Picture p = decode(path);
        ASSERT_TRUE(p.ok);
        EXPECT_EQ((p.width - 640) % 2, 0) << p.width;
        EXPECT_EQ((p.height - 960) % 2, 0) << p.height;
        for (const Frame& f : frames) {
            const float scale = std::min(f.width / 640.f, f.height / 960.f);
            const float canvasW = f.width / scale, canvasH = f.height / scale;
            EXPECT_TRUE(p.width >= canvasW && p.height >= canvasH)
                << p.width << "x" << p.height << " does not cover the " << f.shape << " canvas " << canvasW << "x"
                << canvasH;
        }
    }
}

// The backgrounds are drawn 720 wide and widened by mirroring 120 pixels at
// each side, then carried on to 2048 by repeating those mirrored bands; an
// outline that ran along the drawn picture's edge (a hill's or a shelf's
// closed path) would show as a dark vertical line at the seam, in the middle
// of a square or wide screen. No seam column may hold a long outline.
TEST_F(ContentPictures, MirroredMarginsShowNoSeamLine) {
    const int kSide = 120, kDrawn = 720, kFull = 2048;
    const int kExtra = (kFull - kDrawn - 2 * kSide) / 2;
    for (const char* path : {"content/bg/bg_home.jpg", "content/bg/bg_select.jpg", "content/bg/bg_spa.jpg",
                             "content/bg/bg_makeup.jpg", "content/bg/bg_dress.jpg"}) {
        SCOPED_TRACE(path);
        eng::Image* image = new eng::Image();
        ASSERT_TRUE(image->initWithImageFile(path));
        const int width = image->getWidth(), height = image->getHeight();
        const size_t bytes = image->getDataLen() / (size_t(width) * height);
        ASSERT_EQ(width, kFull);
        const unsigned char* px = image->getData();
        auto luma = [&](int x, int y) {
            const unsigned char* c = px + (size_t(y) * width + x) * bytes;
            return (c[0] * 3 + c[1] * 6 + c[2]) / 10;
        };
        // A line pixel is clearly darker than the picture 6 pixels to either
        // side of it: an outline, not a dark area such as a curtain.
        for (int seam : {kExtra + kSide, kExtra + kSide + kDrawn - 1}) {
            for (int x = seam - 2; x <= seam + 2; ++x) {
                int run = 0, longest = 0;
                for (int y = 0; y < height; ++y) {
                    const int here = luma(x, y);
                    const bool line = here + 40 < std::min(luma(x - 6, y), luma(x + 6, y));
                    run = line ? run + 1 : 0;
                    longest = std::max(longest, run);
                }
                EXPECT_LT(longest, 40) << "vertical outline at x " << x;
            }
        }
        image->release();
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
