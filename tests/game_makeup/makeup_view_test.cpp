// What a player sees of the makeup scene in a real render: the chosen
// necklace is not hidden behind the category shelf, whichever shelf page is
// showing and whatever the screen's shape.
#include <gtest/gtest.h>

#include <cstdlib>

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
    // Pixels that change when the bone's picture is hidden.
    int pixelsOf(Bone* bone) {
        Node* picture = bone->getDisplayRenderNode();
        Image* with = captureScreen();
        picture->setVisible(false);
        Image* without = captureScreen();
        picture->setVisible(true);
        int changed = 0;
        if (with && without && with->getDataLen() == without->getDataLen()) {
            const uint8_t* a = with->getData();
            const uint8_t* b = without->getData();
            for (size_t i = 0; i < with->getDataLen(); i += 4) {
                const int d = std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]);
                changed += d > 24;
            }
        }
        if (with) with->release();
        if (without) without->release();
        return changed;
    }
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

}  // namespace
