// The dress-up scene on four screen shapes: the model centred, the item
// grid of every category with its close button, and the share buttons on
// the visible area.
// With SALON_SHOT_DIR set, screenshots of each state are written there for
// looking at by eye.
#include <cstdlib>

#include "DressFixture.h"
#include "DressCatalogue.h"
#include "PhotoShare.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/renderer/Image.h"
#include "ui/ZKGridView.h"

using namespace eng;

namespace {

bool inside(const Rect& outer, const Rect& inner) {
    return inner.origin.x >= outer.origin.x - 0.5f && inner.origin.y >= outer.origin.y - 0.5f &&
           inner.origin.x + inner.size.width <= outer.origin.x + outer.size.width + 0.5f &&
           inner.origin.y + inner.size.height <= outer.origin.y + outer.size.height + 0.5f;
}

// A node's content rectangle in world coordinates.
Rect worldBox(const Node* node) {
    const Size s = node->getContentSize();
    const Vec2 a = node->convertToWorldSpace(Vec2(0, 0));
    const Vec2 b = node->convertToWorldSpace(Vec2(s.width, s.height));
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

std::vector<MenuItem*> gridItems(Dress* dress) {
    std::vector<MenuItem*> items;
    for (Node* n : dress->getItemGrid()->getMenu()->getChildren())
        if (auto* item = dynamic_cast<MenuItem*>(n)) items.push_back(item);
    return items;
}

TEST_F(DressFixture, PanelsAndButtonsStayOnScreenOnFourScreenShapes) {
    const char* dir = std::getenv("SALON_SHOT_DIR");
    // 2:3, a 9:16 phone, a 3:4 tablet and a 9:20 phone.
    const int sizes[4][2] = {{640, 960}, {1080, 1920}, {1536, 2048}, {1080, 2400}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(std::to_string(s[0]) + "x" + std::to_string(s[1]));
        startGameEngine(s[0], s[1]);
        Dress* dress = runDress(2);
        ASSERT_NE(dress, nullptr);
        const Size visible = Director::getInstance()->getVisibleSize();
        const Rect screen(0, 0, visible.width, visible.height);
        const std::string tag = dir ? std::string(dir) + "/dress_" + std::to_string(s[0]) + "x" + std::to_string(s[1]) : "";
        stepSeconds(0.5f);
        if (dir) saveScreenshot(tag + "_start.png");

        const Vec2 model = dress->getDressModel()->convertToWorldSpace(Vec2(0, 0));
        EXPECT_NEAR(model.x, visible.width / 2, 0.5f);
        EXPECT_NEAR(model.y, visible.height / 2, 0.5f);

        for (const std::string& category : dress::categories()) {
            SCOPED_TRACE(category);
            dress->dressCallback(button(dress->getRootWidget(), category), ui::TouchEventType::ENDED);
            stepSeconds(0.2f);
            if (dir) saveScreenshot(tag + "_panel_" + category + ".png");
            ASSERT_TRUE(dress->getItemPanel()->isVisible());
            const Rect grid = worldBox(dress->getItemGrid());
            EXPECT_TRUE(inside(screen, grid));
            EXPECT_TRUE(inside(screen, worldBox(dress->getCloseButton())));
            // The whole first row fits the grid's width, its last icon too,
            // and a tap on that icon puts it on.
            const auto items = gridItems(dress);
            ASSERT_GE(items.size(), 4u);
            EXPECT_TRUE(inside(grid, worldBox(items[3])));
            tapNode(items[3]);
            EXPECT_FALSE(dress->getItemPanel()->isVisible());
            const std::string worn = category == dress::kDressCategory ? bonePicture(dress, dress::kDressBodiceBone)
                                                                       : bonePicture(dress, category);
            EXPECT_EQ(worn, category == dress::kDressCategory ? dress::dressHalfPath(category, 3, 0)
                                                              : dress::itemPath(category, 3));
            stepSeconds(0.3f);
            if (dir) saveScreenshot(tag + "_dressed_" + category + ".png");
        }

        tapNode(button(dress->getRootWidget(), "public_btn_next"));
        stepSeconds(1.5f);
        if (dir) {
            saveScreenshot(tag + "_share.png");
            // What the photo button would save.
            RenderTexture* canvas = RenderTexture::create(dress::canvasSide(visible.width), dress::canvasSide(visible.height));
            Image* photo = dress::capturePicture(canvas, {dress->getBgLayer(), dress->getContentLayer()});
            if (photo) {
                photo->saveToPng(tag + "_photo.png");
                photo->release();
            }
        }
        for (const char* name : {"public_btn_back", "share_btn_home", "share_btn_bg", "share_btn_photo"}) {
            ui::Button* b = button(dress->getShareLayout(), name);
            ASSERT_NE(b, nullptr) << name;
            EXPECT_TRUE(inside(screen, worldBox(b))) << name;
        }
    }
}

}  // namespace
