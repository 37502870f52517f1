// The album page in the game: opened from home and from the share screen,
// its pages of frames over 0, 1 and 200 photos and a damaged one, a photo
// opened large, the back key, and deleting behind the grown-up gate.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "AlbumPage.h"
#include "AlbumPhotoFiles.h"
#include "AlbumTexts.h"
#include "Dress.h"
#include "GameFixture.h"
#include "GrownUpGate.h"
#include "Home.h"
#include "PopUpLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using namespace eng;
using albumtest::photoName;

namespace {

const int64_t kFirstStamp = 1767225600000;

class AlbumPageTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        startGameEngine(1080, 1920);
        FileUtils::getInstance()->setPicturesPath(writableDir() + "Pictures");
        m_album = writableDir() + "Pictures/Beauty Salon/default";
        for (const std::string& dir : {writableDir() + "Pictures", writableDir() + "Pictures/Beauty Salon", m_album})
            ::mkdir(dir.c_str(), 0755);
    }

    // Photos k = 0..count-1, a minute apart: the last one is the newest.
    void addPhotos(int count) {
        for (int k = 0; k < count; ++k) ASSERT_TRUE(albumtest::writePhoto(photoPath(k), k));
    }
    std::string photoPath(int k) const { return m_album + "/" + photoName(kFirstStamp + k * 60000); }

    static Node* findNamed(Node* under, const std::string& name) {
        if (!under) return nullptr;
        if (under->getName() == name) return under;
        for (Node* child : under->getChildren())
            if (Node* found = findNamed(child, name)) return found;
        return nullptr;
    }
    // Taps the visible widget of that name under the node.
    void tapNamed(Node* under, const std::string& name) {
        Node* node = findNamed(under, name);
        ASSERT_NE(node, nullptr) << "no " << name;
        tapNode(node);
    }

    AlbumPage* openFromHome() {
        Home* home = startLayer<Home>(1);
        if (!home) return nullptr;
        settle();
        tapNamed(home, "home_btn_album");
        return AlbumPage::openOn(home);
    }
    // Steps frames until every asked picture is in place (the workers run
    // on real time, the frames on the virtual clock).
    void waitForPictures(AlbumPage* page) {
        for (int i = 0; i < 2000 && page->getPending() > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            stepFrames(1);
        }
        stepFrames(1);
        ASSERT_EQ(page->getPending(), 0) << "pictures never arrived";
    }
    static bool framed(ui::Button* frame) { return frame->getChildByName(AlbumPage::kPictureName) != nullptr; }
    static bool shown(Node* node) {
        for (; node; node = node->getParent())
            if (!node->isVisible()) return false;
        return true;
    }
    // The gate open on the album page, or null.
    static GrownUpGate* gateOf(AlbumPage* page) {
        for (Node* child : page->getUILayer()->getChildren())
            if (auto* gate = dynamic_cast<GrownUpGate*>(child)) return gate->isOpen() ? gate : nullptr;
        return nullptr;
    }
    static void answer(GrownUpGate* gate, bool right) {
        const std::string digits = std::to_string(gate->getAnswer() + (right ? 0 : 1));
        for (char d : digits) gate->pressDigit(d - '0');
    }
    // The yes of the page's question.
    void sayYes(AlbumPage* page) {
        PopUpLayer* question = page->getQuestion();
        ASSERT_NE(question, nullptr);
        tapNamed(question, "popup_btn_yes");
    }
    static size_t quitDialogs(Home* home) {
        size_t n = 0;
        for (Node* child : home->getUILayer()->getChildren())
            if (dynamic_cast<PopUpLayer*>(child) && child->isVisible()) ++n;
        return n;
    }

    std::string m_album;
};

TEST_F(AlbumPageTest, ShowsThePhotosNewestFirstAndADamagedOneAsABlankFrame) {
    struct Case {
        const char* what;
        int photos;
        bool damagedNewest;
    };
    const Case cases[] = {
        {"no photos", 0, false},
        {"one photo", 1, false},
        {"200 photos", 200, false},
        {"a damaged photo", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh game and album for each case.
        TearDown();
        SetUp();
        addPhotos(c.photos);
        const int listed = c.photos + (c.damagedNewest ? 1 : 0);
        if (c.damagedNewest) {
            ASSERT_TRUE(albumtest::writeDamagedPhoto(photoPath(c.photos)));
        }
        // The writer's leftovers are not photos.
        std::ofstream(m_album + "/.1767225600001.99.jpg.tmp") << "half";

        AlbumPage* page = openFromHome();
        ASSERT_NE(page, nullptr);
        waitForPictures(page);
        ASSERT_EQ(int(page->getPhotos().size()), listed);
        for (size_t i = 1; i < page->getPhotos().size(); ++i)
            EXPECT_GT(page->getPhotos()[i - 1].stamp, page->getPhotos()[i].stamp) << "not newest first at " << i;
        EXPECT_EQ(page->getPageCount(), std::max(1, (listed + 8) / 9));
        const std::vector<ui::Button*>& frames = page->getFrames();
        ASSERT_EQ(int(frames.size()), std::min(listed, 9));
        for (size_t i = 0; i < frames.size(); ++i)
            EXPECT_EQ(framed(frames[i]), !(c.damagedNewest && i == 0)) << "frame " << i;
        EXPECT_EQ(shown(findNamed(page, "album_empty")), listed == 0);
        EXPECT_EQ(shown(findNamed(page, "album_btn_delete_all")), listed > 0);
        EXPECT_EQ(shown(findNamed(page, "album_btn_next")), listed > 9);
        if (c.damagedNewest) {
            // Opened large, it stays an empty view, and the page goes on.
            tapNode(frames[0]);
            waitForPictures(page);
            EXPECT_TRUE(page->isPhotoOpen());
            EXPECT_EQ(page->getLargePicture(), nullptr);
        }
        if (listed > 9) {
            // The last page holds what is left: 200 = 22 x 9 + 2.
            while (shown(findNamed(page, "album_btn_next"))) tapNamed(page, "album_btn_next");
            waitForPictures(page);
            EXPECT_EQ(page->getPage(), page->getPageCount() - 1);
            EXPECT_EQ(int(page->getFrames().size()), listed - 9 * (page->getPageCount() - 1));
            for (ui::Button* frame : page->getFrames()) EXPECT_TRUE(framed(frame));
            EXPECT_EQ(page->getPhotos().back().stamp, kFirstStamp);
            EXPECT_TRUE(shown(findNamed(page, "album_btn_prev")));
        }
        // The frame thread never decoded a photo.
        ASSERT_NE(page->getThumbnails(), nullptr);
        EXPECT_EQ(page->getThumbnails()->decodesOnOwnerThread(), 0);
    }
}

TEST_F(AlbumPageTest, APhotoOpensLargeAndTheBackKeyDoesWhatTheBackButtonsDo) {
    addPhotos(3);
    AlbumPage* page = openFromHome();
    ASSERT_NE(page, nullptr);
    // Held here, so that it can be asked after it left its parent.
    RefOwner<AlbumPage> held(page);
    page->retain();
    auto* home = dynamic_cast<Home*>(runningLayer());
    waitForPictures(page);
    ASSERT_EQ(page->getFrames().size(), 3u);

    // The second frame is the second newest photo.
    tapNode(page->getFrames()[1]);
    waitForPictures(page);
    EXPECT_EQ(page->getOpenPhoto(), 1);
    ASSERT_NE(page->getLargePicture(), nullptr);
    EXPECT_GT(page->getLargePicture()->getBoundingBox().size.height, 500.f) << "not large";

    // Back: the large photo closes, the page stays, home asks nothing.
    pressKey(KeyCode::BACK);
    EXPECT_FALSE(page->isPhotoOpen());
    EXPECT_FALSE(page->isClosed());
    EXPECT_EQ(quitDialogs(home), 0u);
    // Back again: the page closes.
    pressKey(KeyCode::BACK);
    EXPECT_TRUE(page->isClosed());
    EXPECT_EQ(quitDialogs(home), 0u);
    stepFrames(2);
    EXPECT_EQ(AlbumPage::openOn(home), nullptr);
    // Then the key is home's again.
    pressKey(KeyCode::BACK);
    EXPECT_EQ(quitDialogs(home), 1u);

    // The buttons lead the same way.
    home->noBtn();
    stepFrames(2);
    tapNamed(home, "home_btn_album");
    page = AlbumPage::openOn(home);
    ASSERT_NE(page, nullptr);
    RefOwner<AlbumPage> heldAgain(page);
    page->retain();
    waitForPictures(page);
    tapNode(page->getFrames()[0]);
    tapNamed(page, "album_view_btn_back");
    EXPECT_FALSE(page->isPhotoOpen());
    EXPECT_FALSE(page->isClosed());
    tapNamed(page, "album_btn_back");
    EXPECT_TRUE(page->isClosed());
}

TEST_F(AlbumPageTest, DeletingAPhotoOrAllOfThemWaitsForAGrownUp) {
    addPhotos(4);
    AlbumPage* page = openFromHome();
    ASSERT_NE(page, nullptr);
    waitForPictures(page);

    // One photo: the question, then the gate; a wrong answer keeps it.
    tapNode(page->getFrames()[0]);
    tapNamed(page, "album_view_btn_delete");
    ASSERT_NE(page->getQuestion(), nullptr);
    sayYes(page);
    GrownUpGate* gate = gateOf(page);
    ASSERT_NE(gate, nullptr) << "no grown-up gate before deleting";
    EXPECT_TRUE(albumtest::exists(photoPath(3)));
    answer(gate, false);
    EXPECT_TRUE(albumtest::exists(photoPath(3)));
    EXPECT_EQ(page->getPhotos().size(), 4u);
    // Again, answered right: the newest photo goes, the others stay.
    tapNamed(page, "album_view_btn_delete");
    stepFrames(1);
    sayYes(page);
    ASSERT_NE(gateOf(page), nullptr);
    answer(gateOf(page), true);
    EXPECT_FALSE(albumtest::exists(photoPath(3)));
    EXPECT_TRUE(albumtest::exists(photoPath(2)));
    EXPECT_FALSE(page->isPhotoOpen());
    EXPECT_EQ(page->getPhotos().size(), 3u);
    waitForPictures(page);
    EXPECT_EQ(page->getFrames().size(), 3u);

    // All of them: "no" to the question asks no grown-up and keeps them.
    tapNamed(page, "album_btn_delete_all");
    ASSERT_NE(page->getQuestion(), nullptr);
    tapNamed(page->getQuestion(), "popup_btn_no");
    stepFrames(1);
    EXPECT_EQ(gateOf(page), nullptr);
    EXPECT_EQ(page->getPhotos().size(), 3u);
    tapNamed(page, "album_btn_delete_all");
    stepFrames(1);
    sayYes(page);
    ASSERT_NE(gateOf(page), nullptr);
    answer(gateOf(page), true);
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(albumtest::exists(photoPath(k))) << k;
    EXPECT_TRUE(page->getPhotos().empty());
    EXPECT_TRUE(page->getFrames().empty());
    EXPECT_TRUE(shown(findNamed(page, "album_empty")));
}

TEST_F(AlbumPageTest, TheShareScreenOpensItAndItsBackKeyClosesOnlyThePage) {
    addPhotos(2);
    Dress* dress = startLayer<Dress>(1);
    ASSERT_NE(dress, nullptr);
    settle();
    ASSERT_TRUE(dress->nextStep());
    stepFrames(2);
    tapNamed(dress, "share_btn_album");
    AlbumPage* page = AlbumPage::openOn(dress);
    ASSERT_NE(page, nullptr);
    RefOwner<AlbumPage> held(page);
    page->retain();
    waitForPictures(page);
    EXPECT_EQ(page->getPhotos().size(), 2u);
    pressKey(KeyCode::BACK);
    EXPECT_TRUE(page->isClosed());
    // The dress-up scene's own back question did not come.
    for (Node* child : dress->getUILayer()->getChildren())
        if (auto* dialog = dynamic_cast<PopUpLayer*>(child)) {
            EXPECT_FALSE(dialog->isVisible());
        }
}

}  // namespace
