// The dress-up scene on three screen shapes: the model centred, the item
// grid, the close button and the share buttons on the visible area.
// With SALON_SHOT_DIR set, screenshots of each state are written there for
// looking at by eye.
#include <cstdlib>

#include "DressFixture.h"
#include "DressShare.h"
#include "renderer/Image.h"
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

TEST_F(DressFixture, PanelsAndButtonsStayOnScreenOnThreeScreenShapes) {
    const char* dir = std::getenv("SALON_SHOT_DIR");
    const int sizes[3][2] = {{640, 960}, {1080, 1920}, {1536, 2048}};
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

        tapNode(button(dress->getRootWidget(), "hair"));
        stepSeconds(0.5f);
        if (dir) saveScreenshot(tag + "_panel.png");
        ASSERT_TRUE(dress->getItemPanel()->isVisible());
        EXPECT_TRUE(inside(screen, worldBox(dress->getItemGrid())));
        // The close button sits on the box's corner; on narrow screens the
        // box reaches the left edge and the button may stick out a little on
        // the right, but most of it stays on screen.
        const Rect close = worldBox(dress->getCloseButton());
        const float onScreen = std::min(close.origin.x + close.size.width, visible.width) - std::max(close.origin.x, 0.f);
        EXPECT_GE(onScreen, close.size.width * 0.75f);
        EXPECT_TRUE(inside(screen, Rect(close.origin.x, close.origin.y, 1, close.size.height)));

        dress->itemClick(0, nullptr, 5);
        stepSeconds(0.3f);
        if (dir) saveScreenshot(tag + "_dressed.png");

        tapNode(button(dress->getRootWidget(), "public_btn_next"));
        stepSeconds(1.5f);
        if (dir) {
            saveScreenshot(tag + "_share.png");
            // What the photo button would save.
            RenderTexture* canvas = RenderTexture::create(int(visible.width), int(visible.height));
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
