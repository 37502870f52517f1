// The shelf tool: which touches it takes, where it reports its working
// point, and which of its pictures shows while held.
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "SpaTool.h"
#include "engine/app/Director.h"
#include "engine/input/Touch.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace eng;

namespace {

const char* const kDefault = "content/spa/tool/shampoo_default.png";
const char* const kSelect = "content/spa/tool/shampoo_select.png";
// A key in the texture cache, not a picture on disk. SetUp puts the texture there before a tool
// asks for it.
const char* const kUse100x40 = "test/use_100x40.png";

class SpaToolTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        testsupport::EngineFixture::SetUp();
        // A use picture of a known size, cached under a path of its own.
        std::vector<uint8_t> pixels(100 * 40 * 4, 255);
        Image* image = new Image();
        ASSERT_TRUE(image->initWithRawData(pixels.data(), 100, 40));
        // Tools created later find the picture under this path. Its fixed size of 100 by 40 is
        // what the expected working points are calculated from. The test gives up its own
        // reference to the image afterwards.
        ASSERT_NE(Director::getInstance()->getTextureCache()->addImage(image, kUse100x40), nullptr);
        image->release();
        Scene* scene = Scene::create();
        m_layer = Layer::create();
        scene->addChild(m_layer);
        runScene(scene);
    }
    // A tool on stage with its lower-left corner at (100, 100).
    SpaTool* placeTool(const std::string& select = kSelect, const std::string& use = kUse100x40) {
        SpaTool* tool = SpaTool::create(kDefault, select, use);
        if (!tool) return nullptr;
        const Size s = tool->getContentSize();
        // The position is that of the tool's centre, so half the size is added to bring the
        // lower-left corner to (100, 100).
        tool->setPosition(100 + s.width / 2, 100 + s.height / 2);
        m_layer->addChild(tool);
        tool->m_toolDownCall = [this](SpaTool*, const Vec2& p) { m_downs.push_back(p); };
        // Each move stores two points, first where it came from and then where it went, so one
        // move leaves two entries in m_moves.
        tool->m_toolMoveCall = [this](SpaTool*, const Vec2& a, const Vec2& b) {
            m_moves.push_back(a);
            m_moves.push_back(b);
        };
        tool->m_toolUpCall = [this](SpaTool*, const Vec2& p) { m_ups.push_back(p); };
        return tool;
    }
    // Fills the caller's Touch and returns it, so one object can go through begin, move and end.
    // Pass true for start on the first point and false for later ones, which lets the touch keep
    // its previous point for the move callback.
    static Touch* touchAt(const Vec2& p, bool start, Touch* touch) {
        touch->setTouchInfo(0, p, start);
        return touch;
    }

    Layer* m_layer = nullptr;
    std::vector<Vec2> m_downs, m_moves, m_ups;
};

TEST_F(SpaToolTest, NoToolWithoutADefaultPicture) {
    EXPECT_EQ(SpaTool::create("", kSelect, kUse100x40), nullptr);
    EXPECT_TRUE(logContains("normal image shold not be nullptr!"));
    // Only the default picture is required. Empty select and use paths still give a tool, of type
    // "brush" and with both its drag and response points in the middle.
    SpaTool* tool = SpaTool::create(kDefault, "", "");
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->getType(), "brush");
    EXPECT_EQ(tool->getContentSize().width, tool->getDefaultSprite()->getContentSize().width);
    EXPECT_EQ(tool->getResponsePoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(tool->getUseSprite()->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(SpaToolTest, TakesTouchesOnItsRectangleEdgesIncluded) {
    SpaTool* tool = placeTool();
    ASSERT_NE(tool, nullptr);
    const Size s = tool->getContentSize();
    struct Case {
        Vec2 point;
        bool taken;
    } cases[] = {
        {Vec2(100, 100), true},                         // lower-left corner
        {Vec2(100 + s.width, 100 + s.height), true},    // upper-right corner
        {Vec2(99, 100), false},
        {Vec2(100, 99), false},
        {Vec2(101 + s.width, 150), false},
    };
    for (const Case& c : cases) {
        Touch touch;
        const bool taken = tool->toolTouchBegin(touchAt(c.point, true, &touch), nullptr);
        EXPECT_EQ(taken, c.taken) << c.point.x << "," << c.point.y;
        // A touch that was taken is ended again, so that no case starts with the tool still held.
        if (taken) tool->toolTouchEnd(&touch, nullptr);
    }
    tool->setVisible(false);
    Touch touch;
    EXPECT_FALSE(tool->toolTouchBegin(touchAt(Vec2(120, 120), true, &touch), nullptr));
    tool->setVisible(true);
    // The tool itself is visible again here, but its layer is not. A hidden parent must make it
    // refuse touches just as hiding the tool does.
    m_layer->setVisible(false);
    EXPECT_FALSE(tool->toolTouchBegin(touchAt(Vec2(120, 120), true, &touch), nullptr));
}

TEST_F(SpaToolTest, ReportsTheResponsePointOfTheHangingUsePicture) {
    // The reported point is the finger plus (response - drag) times the size of the use picture,
    // 100 by 40. In the second case x is 300 + (0.1 - 0.9) * 100 = 220; in the third y is 200 + (1
    // - 0) * 40 = 240.
    struct Case {
        Vec2 drag, response, finger, reported;
    } cases[] = {
        {Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f), Vec2(300, 200), Vec2(300, 200)},
        {Vec2(0.9f, 0.5f), Vec2(0.1f, 0.5f), Vec2(300, 200), Vec2(220, 200)},
        {Vec2(0.5f, 0.0f), Vec2(0.5f, 1.0f), Vec2(300, 200), Vec2(300, 240)},
    };
    SpaTool* tool = placeTool();
    ASSERT_NE(tool, nullptr);
    const Vec2 start = tool->convertToWorldSpace(Vec2(5, 5));
    for (const Case& c : cases) {
        m_downs.clear();
        m_moves.clear();
        m_ups.clear();
        tool->setDragPoint(c.drag);
        tool->setResponsePoint(c.response);
        // The drag point becomes the anchor of the use picture, so placing the picture at the
        // finger puts that spot of it under the finger.
        EXPECT_EQ(tool->getUseSprite()->getAnchorPoint(), c.drag);
        Touch touch;
        ASSERT_TRUE(tool->toolTouchBegin(touchAt(start, true, &touch), nullptr));
        tool->toolTouchMove(touchAt(c.finger, false, &touch), nullptr);
        tool->toolTouchEnd(&touch, nullptr);
        // The shift depends on the two points and the picture size, not on where the finger is, so
        // the same offset holds for down, move and up. In the second case it is 80 in x, and a
        // press at 105 is reported at 25.
        const Vec2 offset = c.finger - c.reported;
        ASSERT_EQ(m_downs.size(), 1u);
        ASSERT_EQ(m_moves.size(), 2u);
        ASSERT_EQ(m_ups.size(), 1u);
        EXPECT_NEAR(m_downs[0].x, start.x - offset.x, 1e-3);
        EXPECT_NEAR(m_downs[0].y, start.y - offset.y, 1e-3);
        EXPECT_NEAR(m_moves[0].x, start.x - offset.x, 1e-3);
        EXPECT_NEAR(m_moves[1].x, c.reported.x, 1e-3);
        EXPECT_NEAR(m_moves[1].y, c.reported.y, 1e-3);
        EXPECT_NEAR(m_ups[0].x, c.reported.x, 1e-3);
        EXPECT_NEAR(m_ups[0].y, c.reported.y, 1e-3);
        // The use picture hangs from the finger; the tool itself stays.
        EXPECT_EQ(tool->getUseSprite()->getPosition(), tool->convertToNodeSpace(c.finger));
    }
}

TEST_F(SpaToolTest, HeldShowsSelectAndUsePicturesReleasedOrCancelledShowsDefault) {
    SpaTool* tool = placeTool();
    ASSERT_NE(tool, nullptr);
    const Vec2 home = tool->getPosition();
    const Vec2 c = tool->convertToWorldSpace(Vec2(10, 10));
    // Goes through the engine's touch handling and not the tool's handlers, so the cancel below is
    // tested along the route a real touch takes.
    touchDown(c.x, c.y);
    EXPECT_FALSE(tool->getDefaultSprite()->isVisible());
    EXPECT_TRUE(tool->getSelectSprite()->isVisible());
    EXPECT_TRUE(tool->getUseSprite()->isVisible());
    touchMove(300, 500);
    // Only the use picture follows the finger. The tool keeps its place on the shelf, so nothing
    // has to be moved back after a release.
    EXPECT_EQ(tool->getPosition(), home);
    touchCancel(300, 500);
    EXPECT_EQ(m_downs.size(), 1u);
    EXPECT_EQ(m_ups.size(), 1u) << "a cancelled touch is a release";
    EXPECT_TRUE(tool->getDefaultSprite()->isVisible());
    EXPECT_FALSE(tool->getSelectSprite()->isVisible());
    EXPECT_FALSE(tool->getUseSprite()->isVisible());

    // Without a select picture nothing shows in the tool's place.
    SpaTool* plain = placeTool("", kUse100x40);
    ASSERT_NE(plain, nullptr);
    plain->onPressStateChangedToPressed();
    // The select sprite exists even when no path was given; it just has no texture. Code that
    // switches the pictures can therefore use it without a null check.
    EXPECT_EQ(plain->getSelectSprite()->getTexture(), nullptr);
    EXPECT_NE(plain->getUseSprite()->getTexture(), nullptr);
}

}  // namespace
