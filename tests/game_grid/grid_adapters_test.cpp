// The three grid adapters with the real content pictures: counts, nominal
// sizes, the items they build, and the selection border of ChoiceAdapter.
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "ui/ChoiceAdapter.h"
#include "ui/DressAdapter.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "ui/ZJSimpleAdapter.h"
#include "ui/ZKGridView.h"

using namespace eng;

namespace {

// Each icon is a sprite of its own, since a node can hang under one parent only and the tests
// check that parent per icon. The vector holds plain pointers and keeps no sprite alive.
std::vector<Sprite*> makeIcons(int n) {
    std::vector<Sprite*> icons;
    for (int i = 0; i < n; ++i) icons.push_back(Sprite::create("content/makeup/icon_refresh.png"));
    return icons;
}

// Null when the icon has no child with the border tag, or when that child is not a sprite. The
// icon itself must not be null.
Sprite* borderOf(Sprite* icon) { return dynamic_cast<Sprite*>(icon->getChildByTag(ChoiceAdapter::kBorderTag)); }

using GridAdaptersTest = testsupport::EngineFixture;

TEST_F(GridAdaptersTest, DressAdapterPutsEachIconOnTheFrame) {
    // Read from the picture, so the item checks below follow the artwork, while the nominal cell
    // size is checked separately as a fixed 120.
    const Size frame = Sprite::create("content/item_icon.png")->getContentSize();
    ASSERT_GT(frame.width, 0.f);
    std::vector<Sprite*> icons = makeIcons(12);
    DressAdapter* adapter = DressAdapter::create(icons);
    EXPECT_EQ(adapter->getCount(), 12);
    EXPECT_FALSE(adapter->isEmpty());
    EXPECT_EQ(adapter->getItemWidth(), 120.f);
    EXPECT_EQ(adapter->getItemHeight(), 120.f);
    MenuItem* item = adapter->getView(4, nullptr, nullptr);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), frame);
    EXPECT_EQ(icons[4]->getParent(), item);
    EXPECT_EQ(icons[4]->getPosition(), Vec2(frame.width / 2, frame.height / 2));
    // The adapter reports the new list at once, with no grid or refresh involved.
    adapter->setData({});
    EXPECT_TRUE(adapter->isEmpty());
}

TEST_F(GridAdaptersTest, ChoiceAdapterShowsExactlyOneBorder) {
    std::vector<Sprite*> icons = makeIcons(5);
    ChoiceAdapter* adapter = ChoiceAdapter::create(icons);
    // The views come first: the visibility checks further down dereference each border without a
    // null test.
    for (int i = 0; i < 5; ++i) {
        MenuItem* item = adapter->getView(i, nullptr, nullptr);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(icons[i]->getParent(), item);  // the icon is the item's picture
        ASSERT_NE(borderOf(icons[i]), nullptr);
        EXPECT_TRUE(borderOf(icons[i])->isVisible());  // new borders start visible
    }
    struct Case { int chosen; int shown; };
    // The order moves the choice back and forth, so a border left on from the previous choice is
    // caught. With 5, one past the last icon, shown is -1; i runs from 0 to 4 and never equals it,
    // so all five borders must be hidden, as for -1.
    const Case cases[] = {{2, 2}, {0, 0}, {4, 4}, {-1, -1}, {5, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        adapter->setChoose(c.chosen);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(borderOf(icons[i])->isVisible(), i == c.shown) << i;
    }
    const Size icon = icons[0]->getContentSize();
    EXPECT_EQ(borderOf(icons[0])->getPosition(), Vec2(icon.width / 2, icon.height / 2));
}

TEST_F(GridAdaptersTest, ChoiceAdapterInAGridRebuildsWithFreshIcons) {
    ZKGridView* grid = ZKGridView::create(Size(130, 480));
    Scene* scene = Scene::create();
    scene->addChild(grid);
    // Running the scene drains the autorelease pool, so the adapter and its icons are created
    // after this call; made earlier, they could be gone before the grid takes them.
    runScene(scene);
    grid->m_ColumnCount = 1;
    ChoiceAdapter* adapter = ChoiceAdapter::create(makeIcons(3));
    grid->setAdapter(adapter);
    EXPECT_EQ(grid->getMenu()->getChildrenCount(), 3u);
    // New sprites are needed because the first three already sit inside the grid's current items.
    std::vector<Sprite*> fresh = makeIcons(6);
    adapter->setData(fresh);
    grid->refresh();
    stepFrames(2);
    EXPECT_EQ(grid->getMenu()->getChildrenCount(), 6u);
    // Chosen after the refresh, when the six new items and their borders exist.
    adapter->setChoose(1);
    for (int i = 0; i < 6; ++i) {
        ASSERT_EQ(fresh[i]->getChildrenCount(), 1u) << i;  // one border per icon
        EXPECT_EQ(borderOf(fresh[i])->isVisible(), i == 1);
    }
}

// An icon without a picture stands for a missing one: no item, and in a
// grid its cell stays empty while later items keep their own cells.
TEST_F(GridAdaptersTest, AnIconWithoutAPictureLeavesItsCellEmpty) {
    for (bool choice : {false, true}) {
        SCOPED_TRACE(choice ? "ChoiceAdapter" : "DressAdapter");
        ZKGridView* grid = ZKGridView::create(Size(130, 480));
        Scene* scene = Scene::create();
        scene->addChild(grid);
        runScene(scene);
        grid->m_ColumnCount = 1;
        std::vector<Sprite*> icons = makeIcons(3);
        // The sprite object exists, so the count stays 3 and index 1 remains a valid position.
        icons[1] = Sprite::create();  // no picture
        ZKAdapter* adapter = choice ? static_cast<ZKAdapter*>(ChoiceAdapter::create(icons))
                                    : static_cast<ZKAdapter*>(DressAdapter::create(icons));
        EXPECT_EQ(adapter->getCount(), 3);
        EXPECT_EQ(adapter->getView(1, nullptr, nullptr), nullptr);
        grid->setAdapter(adapter);
        std::vector<int> indices;
        std::vector<float> ys;
        for (Node* child : grid->getMenu()->getChildren()) {
            // The item's user object carries its adapter index, which shows which entry is absent
            // rather than just how many items were built.
            indices.push_back(dynamic_cast<ZKIndexText*>(child->getUserObject())->intValue());
            ys.push_back(child->getPositionY());
        }
        // Stops here on a mismatch, because ys[0] and ys[1] are read below and need two items.
        ASSERT_EQ(indices, (std::vector<int>{0, 2}));
        // No vertical spacing is set here, so one item height serves as the row pitch. Y grows
        // upwards: items 0 and 2 lie two pitches apart, and a gap of one would mean item 2 had
        // moved into the empty cell.
        const float pitch = grid->getMenu()->getChildren().front()->getBoundingBox().size.height;
        EXPECT_FLOAT_EQ(ys[0] - ys[1], 2 * pitch) << "item 2 in the third row";
    }
}

TEST_F(GridAdaptersTest, SimpleAdapterSizesByTheFirstItem) {
    ZJSimpleAdapter* empty = ZJSimpleAdapter::create({});
    EXPECT_EQ(empty->getCount(), 0);
    EXPECT_TRUE(empty->isEmpty());
    EXPECT_EQ(empty->getItemWidth(), 0.f);
    EXPECT_EQ(empty->getItemHeight(), 0.f);

    Sprite* picture = Sprite::create("content/item_icon.png");
    Node* plain = Node::create();
    // The sprite is first and therefore sets the nominal size; the plain node behind it has no
    // influence on it.
    ZJSimpleAdapter* adapter = ZJSimpleAdapter::create({picture, plain});
    EXPECT_EQ(adapter->getItemWidth(), picture->getContentSize().width);
    EXPECT_EQ(adapter->getItemHeight(), picture->getContentSize().height);
    MenuItem* item = adapter->getView(0, nullptr, nullptr);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(picture->getParent(), item);
    EXPECT_EQ(adapter->getView(1, nullptr, nullptr), nullptr);  // not a sprite

    // An entry that is not a node has no content size to offer, so the width falls back to 0, as
    // with an empty list.
    ZJSimpleAdapter* notNodes = ZJSimpleAdapter::create({ZKIndexText::create("3")});
    EXPECT_EQ(notNodes->getItemWidth(), 0.f);
}

}  // namespace
