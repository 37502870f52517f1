// Menu and sprite menu items: touches handed to the menu by hand (as the grid
// view does after removing the menu's own listener) press, move between,
// activate and cancel items; the item's pictures follow its state.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

using eng::Menu;
using eng::MenuItemSprite;
using eng::Vec2;

namespace {

// One touch object is reused for whole gestures: a test moves it with at(), then calls the menu's
// handlers itself. Callbacks append the item's tag to m_activated, so both the number and the
// order of activations can be checked. The menu keeps the items; m_items only points at them.
class MenuTest : public uitest::UiFixture {
protected:
    // Two 100×50 items with their top-left corners at (100, 400) and (100, 300).
    void SetUp() override {
        // Must come first: the base fixture provides the stage used below.
        UiFixture::SetUp();
        m_menu = Menu::create();
        ASSERT_NE(m_menu, nullptr);
        for (int i = 0; i < 2; ++i) {
            MenuItemSprite* item = MenuItemSprite::create(eng::Sprite::create("pics/red_100x50.png"),
                                                          eng::Sprite::create("pics/green_100x50.png"),
                                                          eng::Sprite::create("pics/blue_100x50.png"));
            ASSERT_NE(item, nullptr);
            // With this anchor the position is the top-left corner. Item 0 covers x 100..200, y
            // 350..400 and item 1 y 250..300, leaving a gap at y 300..350.
            item->setAnchorPoint(Vec2(0, 1));
            item->setPosition(Vec2(100, 400 - 100 * i));
            item->setTag(i);
            item->setCallback([this](eng::Ref* sender) { m_activated.push_back(static_cast<eng::Node*>(sender)->getTag()); });
            m_menu->addChild(item);
            m_items.push_back(item);
        }
        stage()->addChild(m_menu);
        m_menu->removeTouchListener();
    }
    // Only places the touch; no handler runs until the test calls one. `start` is true for a new
    // touch and false for later moves of it.
    void at(float x, float y, bool start) { m_touch.setTouchInfo(0, Vec2(x, y), start); }

    Menu* m_menu = nullptr;
    std::vector<MenuItemSprite*> m_items;
    std::vector<int> m_activated;
    eng::Touch m_touch;
};

// The press alone swaps the pictures but activates nothing; the callback waits for the end of the
// touch.
TEST_F(MenuTest, BeganPressesTheItemHitAndEndedActivatesIt) {
    at(150, 375, true);
    EXPECT_TRUE(m_menu->onTouchBegan(&m_touch, nullptr));
    EXPECT_TRUE(m_items[0]->isSelected());
    EXPECT_TRUE(m_items[0]->getSelectedImage()->isVisible());
    EXPECT_FALSE(m_items[0]->getNormalImage()->isVisible());
    EXPECT_TRUE(m_activated.empty());
    m_menu->onTouchEnded(&m_touch, nullptr);
    EXPECT_EQ(m_activated, std::vector<int>{0});
    EXPECT_FALSE(m_items[0]->isSelected());
    EXPECT_TRUE(m_items[0]->getNormalImage()->isVisible());
}

// A refused touch leaves no item pressed, so an end that follows it activates nothing.
TEST_F(MenuTest, BeganOffEveryItemIsRefused) {
    at(150, 325, true);  // between the two items
    EXPECT_FALSE(m_menu->onTouchBegan(&m_touch, nullptr));
    m_menu->onTouchEnded(&m_touch, nullptr);
    EXPECT_TRUE(m_activated.empty());
}

TEST_F(MenuTest, CancelledUnpressesWithoutActivating) {
    at(150, 275, true);
    ASSERT_TRUE(m_menu->onTouchBegan(&m_touch, nullptr));
    EXPECT_TRUE(m_items[1]->isSelected());
    m_menu->onTouchCancelled(&m_touch, nullptr);
    EXPECT_FALSE(m_items[1]->isSelected());
    m_menu->onTouchEnded(&m_touch, nullptr);  // a stray end after the cancel
    EXPECT_TRUE(m_activated.empty());
}

TEST_F(MenuTest, MovingTransfersThePressAndOffTheItemsReleasesNothing) {
    at(150, 375, true);
    ASSERT_TRUE(m_menu->onTouchBegan(&m_touch, nullptr));
    at(150, 275, false);
    m_menu->onTouchMoved(&m_touch, nullptr);
    EXPECT_FALSE(m_items[0]->isSelected());
    EXPECT_TRUE(m_items[1]->isSelected());
    // Right of item 1, whose edge is at x 200: the press is dropped, and the end that follows has
    // no item to activate.
    at(400, 275, false);
    m_menu->onTouchMoved(&m_touch, nullptr);
    EXPECT_FALSE(m_items[1]->isSelected());
    m_menu->onTouchEnded(&m_touch, nullptr);
    EXPECT_TRUE(m_activated.empty());
}

TEST_F(MenuTest, DisabledItemsHiddenMenusAndDisabledMenusTakeNoTouch) {
    m_items[0]->setEnabled(false);
    EXPECT_TRUE(m_items[0]->getDisabledImage()->isVisible());
    at(150, 375, true);
    EXPECT_FALSE(m_menu->onTouchBegan(&m_touch, nullptr));
    // Each obstacle is undone before the next is set, so a refusal has just one possible cause.
    m_items[0]->setEnabled(true);

    // Hides the parent, not the menu itself: visibility has to be checked up the tree.
    stage()->setVisible(false);
    EXPECT_FALSE(m_menu->onTouchBegan(&m_touch, nullptr));
    stage()->setVisible(true);
    m_menu->setEnabled(false);
    EXPECT_FALSE(m_menu->onTouchBegan(&m_touch, nullptr));
    m_menu->setEnabled(true);
    // The touch has not moved since the first refusal, so success here shows that position was not
    // the reason.
    EXPECT_TRUE(m_menu->onTouchBegan(&m_touch, nullptr));
    m_menu->onTouchEnded(&m_touch, nullptr);
    EXPECT_EQ(m_activated, std::vector<int>{0});
}

TEST_F(MenuTest, WithItsListenerRemovedRealTouchesDoNothingAndWithItTheyWork) {
    // Over item 0, where a direct call would press it.
    tap(150, 375);
    EXPECT_TRUE(m_activated.empty());

    Menu* own = Menu::create();
    // The selected picture may be null. Tag-free 99 cannot be confused with the fixture items' 0
    // and 1.
    MenuItemSprite* item = MenuItemSprite::create(eng::Sprite::create("pics/red_100x50.png"), nullptr,
                                                  [this](eng::Ref*) { m_activated.push_back(99); });
    item->setPosition(Vec2(400, 600));
    own->addChild(item);
    stage()->addChild(own);
    ASSERT_NE(own->getTouchListener(), nullptr);
    tap(400, 600);
    EXPECT_EQ(m_activated, std::vector<int>{99});
}

TEST_F(MenuTest, UserObjectTravelsWithTheItem) {
    struct Box : eng::Ref {
        int value = 7;
    };
    auto* box = new Box();
    m_items[1]->setUserObject(box);
    // The new object starts with one reference and the item adds its own, so this release leaves
    // the item as sole holder. Releasing before setUserObject would destroy it.
    box->release();  // the item holds it now
    EXPECT_EQ(static_cast<Box*>(m_items[1]->getUserObject())->value, 7);
    EXPECT_EQ(m_items[1]->getContentSize(), eng::Size(100, 50));
}

}  // namespace
