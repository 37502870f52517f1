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
#include "shell/AdapterScreen.h"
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
                scrollIntoView(scene, child);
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
    // Which screen pixels change when the node is hidden.
    std::vector<bool> maskOf(Node* picture) {
        Image* with = captureScreen();
        picture->setVisible(false);
        Image* without = captureScreen();
        picture->setVisible(true);
        std::vector<bool> mask;
        if (with && without && with->getDataLen() == without->getDataLen()) {
            const uint8_t* a = with->getData();
            const uint8_t* b = without->getData();
            mask.resize(size_t(with->getWidth()) * with->getHeight());
            for (size_t i = 0; i < mask.size(); ++i) {
                const uint8_t* p = a + i * 4;
                const uint8_t* q = b + i * 4;
                mask[i] = std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 24;
            }
        }
        if (with) with->release();
        if (without) without->release();
        return mask;
    }
    static int overlap(const std::vector<bool>& a, const std::vector<bool>& b) {
        int n = 0;
        for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) n += a[i] && b[i];
        return n;
    }
    static int count(const std::vector<bool>& a) { return int(std::count(a.begin(), a.end(), true)); }
};

// On the three screen shapes a phone or a foldable gives, for each girl:
// no resting tool lies on her face or her earrings, from the brows down
// (eyes, cheeks, nose, lips, chin, ears), and the open colour box leaves
// both earrings in view.
TEST_F(MakeUpViewTest, RestingToolsAndTheColourBoxKeepOffTheFaceAndEarrings) {
    struct Case { int width, height, model; };
    const Case cases[] = {{1080, 1920, 1}, {1200, 1200, 2}, {1080, 2520, 3}, {1200, 1200, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " model " << c.model);
        startGameEngine(c.width, c.height);
        MakeUp* scene = startMakeUp(c.model);
        ASSERT_NE(scene, nullptr);
        pickCategory(scene, "earring");
        tapCell(scene, 2);  // hoops: the widest pair
        Bone* earring = armature(scene)->getBone("earring");
        ASSERT_NE(earring, nullptr);
        stepSeconds(0.3f);
        // The face from the brows down and the ears with their earrings, in
        // face pixels from its centre (y up): a wide oval round the lower face.
        // (on the design box, as pixelsOf gives its points)
        const Vec2 centre = scene->getModel()->getPosition() - AdapterScreen::getInstance()->m_designOffset;
        auto onFace = [centre](const Vec2& p) {
            const Vec2 d = p - centre;
            if (d.y > 40 || d.y < -210) return false;
            const float dx = d.x / 215.f, dy = (d.y + 60.f) / 150.f;
            return dx * dx + dy * dy <= 1.f;
        };
        // The box is open over the earrings' side of the screen.
        scene->getMakeupBox()->setVisible(false);
        const std::vector<bool> earrings = maskOf(earring->getDisplayRenderNode());
        scene->getMakeupBox()->setVisible(true);
        ASSERT_GT(count(earrings), 400) << "the earrings draw nothing";
        EXPECT_LE(overlap(earrings, maskOf(scene->getMakeupBox())), count(earrings) / 50)
            << "the colour box hides an earring";

        for (const char* name : {"eye_shadow", "eyeliner", "eyelash", "blusher", "lipstick"}) {
            SCOPED_TRACE(name);
            pickCategory(scene, name);
            tapCell(scene, 2);
            stepSeconds(0.5f);
            MakeUpTool* tool = scene->getTool(name);
            ASSERT_TRUE(tool && tool->isVisible());
            ASSERT_EQ(tool->getPosition(), tool->getHomePosition()) << "at rest";
            ASSERT_GT(pixelsOf(tool), 2000) << "the tool shows";
            EXPECT_LE(pixelsOf(tool, onFace), 10) << "the resting tool lies on the face";
            EXPECT_LE(overlap(earrings, maskOf(tool)), 10) << "the resting tool lies on an earring";
            // Wholly on the screen.
            const Size size = tool->getContentSize();
            const Vec2 a = tool->convertToWorldSpace(Vec2(0, 0)), b = tool->convertToWorldSpace(Vec2(size.width, size.height));
            const Vec2 origin = Director::getInstance()->getVisibleOrigin();
            const Size visible = Director::getInstance()->getVisibleSize();
            EXPECT_GE(std::min(a.x, b.x), origin.x);
            EXPECT_LE(std::max(a.x, b.x), origin.x + visible.width);
        }
    }
}

TEST_F(MakeUpViewTest, TheNecklaceShowsInFullOnEveryShelfPage) {
    struct Screen { int width, height; };
    const Screen screens[] = {{640, 960}, {1080, 1920}, {1200, 1200}, {1080, 2520}};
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
