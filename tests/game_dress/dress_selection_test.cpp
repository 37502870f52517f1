// Putting items on in the dress-up scene: the catalogue against the content,
// opening categories into the grid, the icon cache, what each pick does to
// the bones, the stars, the sparkle and the delayed voice line.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "ContentWithout.h"
#include "DressFixture.h"
#include "DressCatalogue.h"
#include "engine/particles/ParticleSystem.h"
#include "ui/DressAdapter.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "ui/ZKGridView.h"

using namespace eng;
using eng::ui::TouchEventType;

namespace {

// Gives every test a running scene in m_dress and small helpers around it. A category is opened
// through the scene's button handler, an item is then picked by its number, and the result is read
// from the bones' display index and picture. The helpers work on m_dress, so a test that starts
// the engine again must either store its new scene there or do without them. The catalogue test
// needs no scene and stands outside the fixture.
class DressSelectionTest : public DressFixture {
protected:
    void SetUp() override {
        DressFixture::SetUp();
        startGameEngine(640, 960);
        m_dress = runDress();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use m_dress
        // without checking it.
        ASSERT_NE(m_dress, nullptr);
    }
    // Opens a category as its button in the list would.
    void open(const std::string& category) {
        ui::Button* b = button(m_dress->getRootWidget(), category);
        ASSERT_NE(b, nullptr) << category;
        m_dress->dressCallback(b, TouchEventType::ENDED);
    }
    // Calls the grid's click handler directly, so numbers without a cell, such as hair 99, can be
    // picked as well.
    void pick(const std::string& category, int index) {
        open(category);
        m_dress->itemClick(0, nullptr, index);
    }
    // Keeps the menu's child order, which follows the item numbers as long as no icon is missing.
    // With a gap, the position in this list is no longer the item number.
    std::vector<MenuItem*> gridItems() const {
        std::vector<MenuItem*> items;
        for (Node* n : m_dress->getItemGrid()->getMenu()->getChildren())
            if (auto* item = dynamic_cast<MenuItem*>(n)) items.push_back(item);
        return items;
    }
    int displayIndex(const std::string& name) const {
        Bone* b = bone(m_dress, name);
        // A missing bone gives -2, which can match neither 0 for shown nor 1 for hidden.
        return b ? b->getDisplayIndex() : -2;
    }
    // Counts against the whole list of lines, so a test need not know which one was chosen.
    size_t voiceLinesPlayed() const { return countEffectsOf(m_dress->getVoiceLines()); }

    Dress* m_dress = nullptr;
};

TEST(DressCatalogue, CountsAndPathPatterns) {
    const std::vector<std::pair<std::string, int>> expected = {
        {"hair", 24}, {"top", 12},  {"buttom", 12},  {"dress", 10},
        {"shoes", 18}, {"glove", 11}, {"headwear", 12}, {"bag", 12},
    };
    ASSERT_EQ(dress::categories().size(), expected.size());
    // Compares by position, so the order of the categories is fixed here as well as their counts.
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(dress::categories()[i], expected[i].first);
        EXPECT_EQ(dress::itemCount(expected[i].first), expected[i].second) << expected[i].first;
    }
    // Names must match exactly: a capital letter or the spelling "bottom" is unknown, and an
    // unknown name has 0 items.
    for (const char* other : {"scarf", "", "Hair", "bottom"}) EXPECT_EQ(dress::itemCount(other), 0) << other;
    EXPECT_EQ(dress::iconPath("glove", 10), "content/dress/glove/icon/10.png");
    EXPECT_EQ(dress::itemPath("buttom", 3), "content/dress/buttom/3.png");
    EXPECT_EQ(dress::dressHalfPath("dress", 3, 0), "content/dress/dress/3_0.png");
    EXPECT_EQ(dress::dressHalfPath("dress", 3, 1), "content/dress/dress/3_1.png");
}

TEST_F(DressSelectionTest, EveryCatalogueItemHasItsIconAndPicturesInTheContent) {
    FileUtils* files = FileUtils::getInstance();
    for (const std::string& c : dress::categories()) {
        for (int i = 0; i < dress::itemCount(c); ++i) {
            EXPECT_TRUE(files->isFileExist(dress::iconPath(c, i))) << c << " " << i;
            // A dress is drawn as two halves on the bones dress1 and dress2, so it has two
            // pictures per item and no bone named after its category. Every other category has one
            // picture and a bone of the same name.
            if (c == dress::kDressCategory) {
                EXPECT_TRUE(files->isFileExist(dress::dressHalfPath(c, i, 0))) << c << " " << i;
                EXPECT_TRUE(files->isFileExist(dress::dressHalfPath(c, i, 1))) << c << " " << i;
            } else {
                EXPECT_TRUE(files->isFileExist(dress::itemPath(c, i))) << c << " " << i;
                EXPECT_NE(bone(m_dress, c), nullptr) << "no bone wears " << c;
            }
        }
    }
}

TEST_F(DressSelectionTest, OpeningACategoryFillsTheGridInRowsOfFour) {
    struct Case {
        const char* category;
        size_t icons;
        size_t rows;
        size_t lastRow;
    };
    // Eleven gloves fill two rows of four and leave 3, ten dresses leave 2, and 24 hairs fill six
    // rows exactly. Hair comes first, so cells left over from it would show in the smaller counts
    // that follow.
    const Case cases[] = {{"hair", 24, 6, 4}, {"glove", 11, 3, 3}, {"dress", 10, 3, 2}};
    DressAdapter* first = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        open(c.category);
        EXPECT_TRUE(m_dress->getItemPanel()->isVisible());
        EXPECT_EQ(m_dress->getCurrentCategory(), c.category);
        EXPECT_TRUE(logContains(std::string("name = ") + c.category));
        ASSERT_NE(m_dress->getItemAdapter(), nullptr);
        if (!first) first = m_dress->getItemAdapter();
        EXPECT_EQ(m_dress->getItemAdapter(), first) << "one adapter for the life of the scene";
        EXPECT_EQ(m_dress->getItemGrid()->getAdapter(), first);

        const auto items = gridItems();
        ASSERT_EQ(items.size(), c.icons);
        // The map is sorted by height and y grows upwards, so begin() is the lowest row. Items of
        // a row must have exactly equal y values to be counted together.
        std::map<float, size_t> perRow;
        for (MenuItem* item : items) ++perRow[item->getPositionY()];
        EXPECT_EQ(perRow.size(), c.rows);
        EXPECT_EQ(perRow.begin()->second, c.lastRow) << "the lowest row";
        // Rows 145 apart: item size 120 plus the spacing of 25.
        EXPECT_FLOAT_EQ(items[0]->getPositionY() - items[4]->getPositionY(), 145.f);
        // The grid starts at its first row.
        EXPECT_FLOAT_EQ(m_dress->getItemGrid()->getScrollView()->getContentOffset().y,
                        m_dress->getItemGrid()->getMinOffsetY());
    }
    EXPECT_EQ(countEffectsOf(m_dress->getSelectSounds()), 3u) << "one select sound per opening";
}

TEST_F(DressSelectionTest, ACategoryLoadsItsIconsOnceAndShowsTheSameObjectsAgain) {
    EXPECT_FALSE(m_dress->isIconLoaded("shoes"));
    open("shoes");
    ASSERT_TRUE(m_dress->isIconLoaded("shoes"));
    // Holds the sprite pointers in a vector of its own, so the later comparisons fail if the icons
    // are loaded again, even from the same files.
    const std::vector<Sprite*> firstIcons = m_dress->getItemAdapter()->getIcons().data();
    ASSERT_EQ(firstIcons.size(), 18u);
    // Puts another category into the grid in between, so the shoes have to come back from the
    // cache.
    open("bag");
    open("shoes");
    EXPECT_EQ(m_dress->getItemAdapter()->getIcons().data(), firstIcons);
    EXPECT_EQ(m_dress->getIconDataInMap("shoes").data(), firstIcons);
    // Each icon sits on one frame of the current layout.
    for (Sprite* icon : firstIcons) ASSERT_NE(dynamic_cast<MenuItem*>(icon->getParent()), nullptr);
    // Has to come before the next check, because it is this request that puts the empty entry into
    // the cache.
    EXPECT_TRUE(m_dress->getIconData("nothing").empty());
    EXPECT_TRUE(m_dress->isIconLoaded("nothing")) << "an unknown name is cached as empty";
}

TEST_F(DressSelectionTest, TappingAnIconClosesThePanelAndPutsThatItemOn) {
    tapNode(button(m_dress->getRootWidget(), "hair"));
    ASSERT_TRUE(m_dress->getItemPanel()->isVisible());
    stepFrames(2);
    const auto items = gridItems();
    ASSERT_EQ(items.size(), 24u);
    // Cell 6 is the third of the second row (6 / 4 = 1, remainder 2), so a mix-up of rows and
    // columns would put on another hair.
    tapNode(items[6]);
    EXPECT_FALSE(m_dress->getItemPanel()->isVisible());
    EXPECT_EQ(bonePicture(m_dress, "hair"), "content/dress/hair/6.png");
}

TEST_F(DressSelectionTest, DressAndSeparatesExcludeEachOtherAndKeepTheirLastPictures) {
    pick("dress", 3);
    EXPECT_FALSE(m_dress->getItemPanel()->isVisible());
    EXPECT_EQ(displayIndex("dress1"), 0);
    EXPECT_EQ(displayIndex("dress2"), 0);
    EXPECT_EQ(displayIndex("top"), 1);
    EXPECT_EQ(displayIndex("buttom"), 1);
    EXPECT_EQ(bonePicture(m_dress, "dress1"), "content/dress/dress/3_0.png");
    EXPECT_EQ(bonePicture(m_dress, "dress2"), "content/dress/dress/3_1.png");

    // A top brings back the exported bottom with it.
    pick("top", 0);
    EXPECT_EQ(displayIndex("top"), 0);
    EXPECT_EQ(displayIndex("buttom"), 0);
    EXPECT_EQ(displayIndex("dress1"), 1);
    EXPECT_EQ(displayIndex("dress2"), 1);
    EXPECT_EQ(bonePicture(m_dress, "top"), "content/dress/top/0.png");
    // No bottom has been picked yet, so this is the picture the bone had from the export.
    EXPECT_EQ(bonePicture(m_dress, "buttom"), "content/dress/buttom/0.png");

    // Bottom 7 is hidden by the dress and shown again by the top, so it must come back as 7 and
    // not as the exported 0.
    pick("buttom", 7);
    pick("dress", 1);
    pick("top", 5);
    EXPECT_EQ(bonePicture(m_dress, "buttom"), "content/dress/buttom/7.png") << "the last bottom chosen";
    EXPECT_EQ(bonePicture(m_dress, "top"), "content/dress/top/5.png");
    // The hidden dress keeps its last picture for the next time it shows.
    m_dress->setDressShow(true);
    EXPECT_EQ(bonePicture(m_dress, "dress1"), "content/dress/dress/1_0.png");
}

TEST_F(DressSelectionTest, AccessoriesChangeOnlyTheirOwnBone) {
    for (const char* c : {"hair", "shoes", "glove", "headwear", "bag"}) {
        SCOPED_TRACE(c);
        pick(c, 4);
        EXPECT_EQ(bonePicture(m_dress, c), dress::itemPath(c, 4));
        // Looks at one bone of each group, as an accessory must not switch between the dress and
        // the separates.
        EXPECT_EQ(displayIndex("dress1"), 0);
        EXPECT_EQ(displayIndex("top"), 1);
    }
    EXPECT_EQ(bonePicture(m_dress, "model"), "content/dress/model_1.png");
}

TEST_F(DressSelectionTest, APictureThatCannotBeLoadedLeavesTheBoneAsItWas) {
    // Gives the bone a known picture first, so the failed pick of 99 can be seen to leave it
    // alone.
    pick("hair", 2);
    pick("hair", 99);
    EXPECT_EQ(bonePicture(m_dress, "hair"), "content/dress/hair/2.png");
    pick("dress", 42);
    // No dress was picked before, so the exported 0_0.png has to remain.
    EXPECT_EQ(bonePicture(m_dress, "dress1"), "content/dress/dress/0_0.png");
    EXPECT_EQ(displayIndex("dress1"), 0);
}

TEST_F(DressSelectionTest, EachPickBurstsStarsAndSparklesButQuickPicksGetOneVoiceLine) {
    pick("hair", 1);
    std::vector<ParticleSystem*> stars;
    for (Node* n : m_dress->getContentLayer()->getChildren())
        if (auto* p = dynamic_cast<ParticleSystem*>(n)) stars.push_back(p);
    // One pick adds one emitter. The list is also indexed just below, so an empty one must stop
    // the test.
    ASSERT_EQ(stars.size(), 1u);
    EXPECT_EQ(stars[0]->getLocalZOrder(), 100);
    EXPECT_TRUE(stars[0]->isAutoRemoveOnFinish());
    EXPECT_FLOAT_EQ(stars[0]->getPositionX(), 320);
    EXPECT_FLOAT_EQ(stars[0]->getPositionY(), 480);
    EXPECT_EQ(countEffects("Sound/Game/Dressup/the stars flash.mp3"), 1u);

    // The second pick comes at 0.5 s, and the checks follow at 0.95 s and 1.05 s. Had it restarted
    // the wait, the line would not come before 1.5 s; had it queued its own, a second line would
    // have played by 2.55 s.
    stepSeconds(0.5f);
    pick("bag", 2);
    EXPECT_EQ(countEffects("Sound/Game/Dressup/the stars flash.mp3"), 2u);
    EXPECT_EQ(voiceLinesPlayed(), 0u);
    stepSeconds(0.45f);
    EXPECT_EQ(voiceLinesPlayed(), 0u);
    stepSeconds(0.1f);
    EXPECT_EQ(voiceLinesPlayed(), 1u) << "1 s after the first pick";
    stepSeconds(1.5f);
    EXPECT_EQ(voiceLinesPlayed(), 1u) << "the second pick did not add a line";
    stepSeconds(5.f);
    size_t left = 0;
    // Each comparison adds 1 for a particle system and 0 for any other child.
    for (Node* n : m_dress->getContentLayer()->getChildren()) left += dynamic_cast<ParticleSystem*>(n) != nullptr;
    EXPECT_EQ(left, 0u) << "the stars remove themselves";
}

TEST_F(DressSelectionTest, AnIconThatCannotBeLoadedKeepsItsPlaceAsAnIconWithoutPicture) {
    // A content root holding only some of the glove icons.
    const std::string root = testsupport::makeTempDir("dress_icons");
    const std::string src = testsupport::contentRoot();
    ASSERT_EQ(std::system(("mkdir -p '" + root + "/content/dress/glove/icon'").c_str()), 0);
    // Leaves a gap at 2 between icons that exist, and nothing from 4 on, so both a hole and a
    // missing tail are covered.
    for (int i : {0, 1, 3}) {
        const std::string rel = dress::iconPath("glove", i);
        std::ifstream in(src + "/" + rel, std::ios::binary);
        std::ofstream out(root + "/" + rel, std::ios::binary);
        out << in.rdbuf();
    }
    startGameEngine(640, 960, root);
    Dress* sparse = runDress();
    ASSERT_NE(sparse, nullptr);
    Dress::IconList icons = sparse->loadIconData("glove");
    ASSERT_EQ(icons.size(), 11u) << "one per glove, found or not";
    for (int i = 0; i < 11; ++i) {
        const bool found = i == 0 || i == 1 || i == 3;
        EXPECT_EQ(icons.at(size_t(i))->getTexture() != nullptr, found) << i;
    }
    // Icon 3 must stay at position 3. If the missing icon 2 were dropped from the list, it would
    // move up to position 2.
    EXPECT_EQ(picturePath(icons.at(3)->getTexture()), dress::iconPath("glove", 3));
    EXPECT_TRUE(sparse->isIconLoaded("glove"));
}

// A missing icon leaves its own cell empty: every other cell stays where its
// item number puts it and puts on that item.
TEST_F(DressSelectionTest, AMissingIconLeavesItsCellEmptyAndTheOthersPutOnTheirOwnItems) {
    startGameEngine(640, 960, testsupport::contentWithout({"content/dress/hair/icon/2.png"}, "no_hair_icon"));
    // Replaces the scene from SetUp, because open and gridItems read m_dress.
    m_dress = runDress();
    ASSERT_NE(m_dress, nullptr);
    open("hair");
    std::map<int, MenuItem*> cells;
    for (MenuItem* item : gridItems()) {
        auto* text = dynamic_cast<ZKIndexText*>(item->getUserObject());
        ASSERT_NE(text, nullptr);
        // Keys the cells by the item number stored on each one, since after the gap the third cell
        // in the list belongs to item 3.
        cells[text->intValue()] = item;
    }
    EXPECT_EQ(cells.size(), 23u);
    EXPECT_EQ(cells.count(2), 0u) << "the missing icon's cell is empty";
    // Checked before the lookups below, because operator[] on a map would add a null entry for a
    // missing number.
    ASSERT_TRUE(cells.count(3) && cells.count(7) && cells.count(1));
    // Item 3 is still the last of the first row, above item 7.
    EXPECT_FLOAT_EQ(cells[3]->getPositionX(), cells[7]->getPositionX());
    // Items 3 and 1 both belong to row 0, and items 3 and 7 both to the last column (remainder 3).
    // A grid that closed the gap would put item 3 in the third column and item 7 in the second
    // row's third, so only the row and number checks together with the tap tell which item a cell
    // stands for.
    EXPECT_FLOAT_EQ(cells[3]->getPositionY(), cells[1]->getPositionY());
    // The cell shows icon 3 and puts on hair 3.
    bool showsIcon3 = false;
    for (Node* child : cells[3]->getChildren()) {
        auto* icon = dynamic_cast<Sprite*>(child);
        if (icon && icon->getTexture() && picturePath(icon->getTexture()) == "content/dress/hair/icon/3.png")
            showsIcon3 = true;
    }
    EXPECT_TRUE(showsIcon3);
    stepSeconds(0.2f);
    tapNode(cells[3]);
    stepFrames(1);
    EXPECT_EQ(bonePicture(m_dress, "hair"), "content/dress/hair/3.png");
}

}  // namespace
