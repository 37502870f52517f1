// What a player sees of the makeup scene in a real render: the chosen
// necklace is not hidden behind the category shelf, whichever shelf page is
// showing and whatever the screen's shape, and a tool resting at its home
// leaves the part of the face it paints in view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "MakeUpFixture.h"
#include "engine/renderer/Image.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "ui/ZKGridView.h"

using namespace eng;

namespace {

class MakeUpViewTest : public MakeUpFixture {
protected:
    void tapCell(MakeUp* scene, int index) {
        for (Node* child : scene->getGridView()->getMenu()->getChildren()) {
            auto* text = dynamic_cast<ZKIndexText*>(child->getUserObject());
            if (text && text->intValue() == index) {
                tapNode(child);
                stepFrames(1);
                return;
            }
        }
        ADD_FAILURE() << "no cell " << index;
    }
    // Pixels that change when the node is hidden; only those whose design
    // point (y up) passes the filter, when one is given.
    int pixelsOf(Node* picture, const std::function<bool(const Vec2&)>& where = nullptr) {
        Image* with = captureScreen();
        picture->setVisible(false);
        Image* without = captureScreen();
        picture->setVisible(true);
        int changed = 0;
        if (with && without && with->getDataLen() == without->getDataLen()) {
            const uint8_t* a = with->getData();
            const uint8_t* b = without->getData();
            const int w = with->getWidth(), h = with->getHeight();
            const float scale = std::min(w / 640.f, h / 960.f);
            const Vec2 offset((w / scale - 640) / 2, (h / scale - 960) / 2);
            for (int row = 0; row < h; ++row) {
                for (int col = 0; col < w; ++col) {
                    const size_t i = (size_t(row) * w + col) * 4;
                    const int d = std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]);
                    if (d <= 24) continue;
                    if (where && !where(Vec2((col + 0.5f) / scale, (h - row - 0.5f) / scale) - offset)) continue;
                    ++changed;
                }
            }
        }
        if (with) with->release();
        if (without) without->release();
        return changed;
    }
    int pixelsOf(Bone* bone) { return pixelsOf(bone->getDisplayRenderNode()); }
};

TEST_F(MakeUpViewTest, TheNecklaceShowsInFullOnEveryShelfPage) {
    struct Screen { int width, height; };
    const Screen screens[] = {{640, 960}, {1080, 1920}, {1080, 2520}};
    for (const Screen& s : screens) {
        startGameEngine(s.width, s.height);
        MakeUp* scene = startMakeUp(1);
        ASSERT_NE(scene, nullptr);
        pickCategory(scene, "necklace");
        Bone* necklace = armature(scene)->getBone("necklace");
        ASSERT_NE(necklace, nullptr);
        for (int cell = 1; cell <= 6; ++cell) {
            tapCell(scene, cell);
            // What the necklace would show with nothing in front of it.
            scene->getUILayer()->setVisible(false);
            const int alone = pixelsOf(necklace);
            scene->getUILayer()->setVisible(true);
            ASSERT_GT(alone, 500) << "necklace " << cell << " draws nothing";
            for (size_t page = 0; page < scene->getPageView()->getPageCount(); ++page) {
                SCOPED_TRACE(testing::Message() << s.width << "x" << s.height << " necklace " << cell << " page "
                                                << page);
                scene->getPageView()->setCurrentPageIndex(int(page));
                stepFrames(1);
                // The colour box stays open on every page; only the shelf
                // and the tools could cover the neck.
                EXPECT_GE(pixelsOf(necklace), alone * 97 / 100);
            }
            scene->getPageView()->setCurrentPageIndex(2);
            stepFrames(1);
        }
    }
}

TEST_F(MakeUpViewTest, ARestingToolLeavesWhatItPaintsInView) {
    // Face features on the design box (the face's centre at (320, 500), y up).
    struct Oval { Vec2 centre; float rx, ry; };
    const std::vector<Oval> eyes = {{Vec2(248, 510), 34, 40}, {Vec2(392, 510), 34, 40}};
    const std::vector<Oval> cheeks = {{Vec2(220, 440), 46, 46}, {Vec2(420, 440), 46, 46}};
    const std::vector<Oval> lips = {{Vec2(320, 380), 40, 16}};
    struct Tool { const char* name; const std::vector<Oval>* paints; };
    const Tool tools[] = {{"eye_shadow", &eyes}, {"eyeliner", &eyes}, {"eyelash", &eyes},
                          {"blusher", &cheeks}, {"lipstick", &lips}};
    for (const Tool& t : tools) {
        SCOPED_TRACE(t.name);
        MakeUp* scene = startMakeUp(1);
        ASSERT_NE(scene, nullptr);
        pickCategory(scene, t.name);
        tapCell(scene, 2);
        stepSeconds(0.5f);
        MakeUpTool* tool = scene->getTool(t.name);
        ASSERT_TRUE(tool && tool->isVisible());
        ASSERT_EQ(tool->getPosition(), tool->getHomePosition()) << "at rest";
        const std::vector<Oval>& ovals = *t.paints;
        const int covered = pixelsOf(tool, [&ovals](const Vec2& p) {
            for (const Oval& o : ovals) {
                const float dx = (p.x - o.centre.x) / o.rx, dy = (p.y - o.centre.y) / o.ry;
                if (dx * dx + dy * dy <= 1) return true;
            }
            return false;
        });
        ASSERT_GT(pixelsOf(tool), 2000) << "the tool shows";
        EXPECT_LE(covered, 10) << "the resting tool hides what it paints";
    }
}

}  // namespace

namespace {

// Square and landscape screens see the wall beside the design box: one
// whole mirror behind the girl, and no halves of mirror frames at the sides.
TEST_F(MakeUpViewTest, ScreensWiderThanTheDesignBoxShowNoHalfMirrorsAtTheSides) {
    const Color4B gold(0xf5, 0xc9, 0x5b, 255);
    auto goldish = [&](Color4B c) { return std::abs(c.r - gold.r) + std::abs(c.g - gold.g) + std::abs(c.b - gold.b) < 70; };
    const struct {
        int w, h;
    } shapes[] = {{1200, 1200}, {2400, 1080}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.w) + "x" + std::to_string(shape.h));
        startGameEngine(shape.w, shape.h);
        MakeUp* scene = startMakeUp(2);
        ASSERT_NE(scene, nullptr);
        armature(scene)->setVisible(false);  // the wall alone
        Image* shot = captureScreen();
        ASSERT_NE(shot, nullptr);
        const int w = shot->getWidth(), h = shot->getHeight();
        const float scale = std::min(w / 640.f, h / 960.f);
        const int margin = int((w - 640 * scale) / 2);  // screen pixels beside the design box
        ASSERT_GT(margin, 20);
        int frame = 0, inside = 0;
        for (int row = h / 4; row < h * 3 / 4; ++row) {
            for (int col = 0; col < w; ++col) {
                const uint8_t* p = shot->getData() + (size_t(row) * w + col) * 4;
                if (!goldish(Color4B(p[0], p[1], p[2], 255))) continue;
                if (col < margin - 4 || col >= w - margin + 4) ++frame;
                else ++inside;
            }
        }
        shot->release();
        EXPECT_GT(inside, 0) << "the mirror behind the girl is missing";
        EXPECT_EQ(frame, 0) << "mirror frame pieces beside the design box";
    }
}

}  // namespace
