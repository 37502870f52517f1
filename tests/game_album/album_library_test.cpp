// The album read back: which files are the game's photos and in what
// order, the folder library's reads and removals, and the pictures made
// from the photos off the frame thread.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "AlbumPhotoFiles.h"
#include "AlbumPhotos.h"
#include "ContextFixture.h"
#include "EngineFixture.h"
#include "FolderPhotoLibrary.h"
#include "PhotoThumbnails.h"
#include "engine/renderer/Image.h"

using albumtest::photoName;

namespace {

// Exercises the album's reading side at three levels: the ordering of plain file names, a folder
// library working on real files in a temporary folder, and pictures made from those files on other
// threads. The fixtures stack: one supplies the folder m_dir, the next adds a loop that collects
// finished pictures. A request goes into PhotoThumbnails with a ticket, the library reads the
// bytes, and collect() hands back that ticket with an image, or null when the photo was
// unreadable. The tests release the images they get from fit() and collect().
TEST(AlbumPhotos, OnlyTheGamesPhotosNewestFirst) {
    struct Case {
        const char* what;
        std::vector<std::string> names;
        std::vector<std::string> listed;
    };
    // A listed name is decimal digits followed by a lower-case ".jpg". The 23-digit name is
    // dropped too: its number is beyond 64 bits. 07.jpg and 7.jpg share the stamp 7, and both must
    // stay listed.
    const Case cases[] = {
        {"none", {}, {}},
        {"one", {"1767225600000.jpg"}, {"1767225600000.jpg"}},
        // By the stamp's value, not as text: 999 is older than 1000.
        {"by value", {"999.jpg", "1000.jpg", "1767225600000.jpg"}, {"1767225600000.jpg", "1000.jpg", "999.jpg"}},
        {"not the game's",
         {".1767225600001.42.jpg.tmp", ".photo.tmp.a1B2c3", "1767225600000.jpg", "notes.txt", "a1.jpg", "12.png", ".jpg", "12.jpg.tmp",
          "1767225600002.JPG", "12345678901234567890123.jpg"},
         {"1767225600000.jpg"}},
        {"same stamp", {"07.jpg", "7.jpg"}, {"07.jpg", "7.jpg"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> listed;
        for (const AlbumPhoto& p : newestAlbumPhotosFirst(c.names)) listed.push_back(p.name);
        EXPECT_EQ(listed, c.listed) << c.what;
    }
}

class FolderLibrary : public testsupport::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        m_dir = testsupport::makeTempDir("album");
    }
    std::string m_dir;
};

TEST_F(FolderLibrary, ListsReadsAndRemovesOnlyEntriesOfItsFolder) {
    ASSERT_TRUE(albumtest::writePhoto(m_dir + "/1000.jpg", 1));
    ASSERT_TRUE(albumtest::writePhoto(m_dir + "/.1001.7.jpg.tmp", 2));
    ::mkdir((m_dir + "/2000.jpg").c_str(), 0755);  // a folder under a photo's name
    // Creates a file of zero bytes. It is listed but cannot be read, so callers must cope with a
    // listed name whose read fails.
    std::ofstream(m_dir + "/empty.jpg").flush();
    const std::string outside = testsupport::makeTempDir("outside") + "/3000.jpg";
    ASSERT_TRUE(albumtest::writePhoto(outside, 3));

    std::vector<std::string> removed;
    FolderPhotoLibrary library(m_dir, [&removed](const std::string& path) { removed.push_back(path); });
    const std::vector<std::string> names = library.names();
    // Compared as a set because the library promises no order here; sorting belongs to
    // newestAlbumPhotosFirst. So does the stamp rule: empty.jpg has no stamp and is listed all the
    // same.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), (std::set<std::string>{"1000.jpg", "empty.jpg"}));

    std::vector<uint8_t> bytes;
    EXPECT_TRUE(library.read("1000.jpg", bytes));
    EXPECT_GT(bytes.size(), 100u);
    // On the first pass bytes still holds the photo read above, so the emptiness check proves that
    // a failed read clears the caller's buffer.
    for (const char* unreadable : {"empty.jpg", "missing.jpg", "2000.jpg", ".1001.7.jpg.tmp"}) {
        EXPECT_FALSE(library.read(unreadable, bytes)) << unreadable;
        EXPECT_TRUE(bytes.empty()) << unreadable;
    }
    // A name never reaches out of the folder.
    const std::string escape = "../" + outside.substr(outside.rfind('/', outside.rfind('/') - 1) + 1);
    // The inner rfind finds the slash before the file name, the outer one the slash before its
    // folder: /tmp/outsideX/3000.jpg gives ../outsideX/3000.jpg. The file exists, so a refusal
    // cannot be put down to a missing target.
    EXPECT_FALSE(library.read(escape, bytes));
    EXPECT_FALSE(library.remove(escape));
    EXPECT_TRUE(albumtest::exists(outside));

    EXPECT_TRUE(library.remove("1000.jpg"));
    EXPECT_FALSE(albumtest::exists(m_dir + "/1000.jpg"));
    EXPECT_EQ(removed, std::vector<std::string>{m_dir + "/1000.jpg"});
    // Removing the same name again fails, and the callback stays silent: it reports real removals
    // only.
    EXPECT_FALSE(library.remove("1000.jpg"));
    EXPECT_EQ(removed.size(), 1u);
}

TEST(AlbumPictureFit, ShrinksToFitKeepingTheShapeAndAveragesWhatItCovers) {
    struct Case {
        int w, h, maxW, maxH, fitW, fitH;
    };
    // The smaller of the two ratios scales both sides. For 1080 x 2520 in 148 x 182 that is 182 /
    // 2520, about 0.072, which makes the width 78. For 5 x 1 in 2 x 2 it is 0.4, and the height of
    // 0.4 is raised to 1.
    const Case cases[] = {
        {100, 200, 50, 50, 25, 50},    // tall: the height decides
        {200, 100, 50, 50, 50, 25},    // wide: the width decides
        {30, 40, 300, 400, 30, 40},    // small already: never enlarged
        {1080, 2520, 148, 182, 78, 182},
        {5, 1, 2, 2, 2, 1},            // never below one pixel
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> rgba(size_t(c.w) * size_t(c.h) * 4, 128);
        eng::Image source;
        ASSERT_TRUE(source.initWithRawData(rgba.data(), c.w, c.h));
        eng::Image* fitted = PhotoThumbnails::fit(source, c.maxW, c.maxH);
        ASSERT_NE(fitted, nullptr);
        EXPECT_EQ(fitted->getWidth(), c.fitW) << c.w << "x" << c.h;
        EXPECT_EQ(fitted->getHeight(), c.fitH) << c.w << "x" << c.h;
        fitted->release();
    }
    // A 4 x 2 picture, left half black and right half white, one row red:
    // at 2 x 1 each pixel is the mean of its own 2 x 2 block.
    const uint8_t k[4] = {0, 0, 0, 255}, w[4] = {255, 255, 255, 255}, r[4] = {255, 0, 0, 255};
    std::vector<uint8_t> rgba;
    for (const uint8_t* p : {k, k, w, r, k, k, w, w}) rgba.insert(rgba.end(), p, p + 4);
    eng::Image source;
    ASSERT_TRUE(source.initWithRawData(rgba.data(), 4, 2));
    eng::Image* fitted = PhotoThumbnails::fit(source, 2, 2);
    ASSERT_NE(fitted, nullptr);
    ASSERT_EQ(fitted->getWidth(), 2);
    ASSERT_EQ(fitted->getHeight(), 1);
    const uint8_t* d = fitted->getData();
    // The right block holds three white pixels and one red: red stays 255, while green and blue
    // are 765 / 4 = 191.25, cut to 191. Ints make a failure print as numbers.
    EXPECT_EQ(std::vector<int>(d, d + 8), (std::vector<int>{0, 0, 0, 255, 255, 191, 191, 255}));
    fitted->release();
}

// A library whose reads say which thread made them.
class WatchedLibrary : public FolderPhotoLibrary {
public:
    using FolderPhotoLibrary::FolderPhotoLibrary;
    // Runs on whichever thread asks for the bytes. The lock covers only the note of the thread id
    // and is gone before the file is read, so readers do not wait for each other's disk work.
    bool read(const std::string& name, std::vector<uint8_t>& bytes) override {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_readers.insert(std::this_thread::get_id());
        }
        return FolderPhotoLibrary::read(name, bytes);
    }
    // Returns a copy made under the lock, so the caller can look through it while reads go on.
    std::set<std::thread::id> readers() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_readers;
    }

private:
    std::mutex m_mutex;
    std::set<std::thread::id> m_readers;
};

class AlbumPictures : public FolderLibrary {
protected:
    // Collects until nothing is pending (the workers take a moment).
    std::vector<PhotoThumbnails::Picture> collectAll(PhotoThumbnails& maker) {
        // The loop gives up after 2000 rounds of at least 2 ms, about four seconds, so a stuck
        // request shows up as a missing ticket instead of a hang. The collect after the loop picks
        // up what became ready since the last round. The caller must release the images.
        std::vector<PhotoThumbnails::Picture> all;
        for (int i = 0; i < 2000 && maker.pending() > 0; ++i) {
            for (const PhotoThumbnails::Picture& p : maker.collect()) all.push_back(p);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        for (const PhotoThumbnails::Picture& p : maker.collect()) all.push_back(p);
        return all;
    }
};

TEST_F(AlbumPictures, EveryPhotoComesBackUnderItsTicketMadeOffTheCallingThread) {
    // Photos, a damaged one, an empty one, one that is missing and one
    // whose header claims a huge picture.
    const int kPhotos = 12;
    for (int k = 0; k < kPhotos; ++k) ASSERT_TRUE(albumtest::writePhoto(m_dir + "/" + photoName(1000 + k), k));
    ASSERT_TRUE(albumtest::writeDamagedPhoto(m_dir + "/" + photoName(2000)));
    std::ofstream(m_dir + "/" + photoName(2001)).flush();
    // A picture whose header claims far more than its bytes hold.
    {
        std::ifstream claim(std::string(SALON_TEST_DATA_DIR) + "/album/claims_8192_square.png",
                            std::ios::binary);
        ASSERT_TRUE(claim.good());
        std::ofstream(m_dir + "/" + photoName(2003), std::ios::binary) << claim.rdbuf();
    }
    auto library = std::make_shared<WatchedLibrary>(m_dir);
    PhotoThumbnails maker(library);
    // Tickets 0 to 11 equal the number each photo was written with, so the expected colour can be
    // looked up from the ticket alone. Tickets from 100 on are the photos that must yield no
    // image; 2002 was never written.
    for (int k = 0; k < kPhotos; ++k) maker.request(k, photoName(1000 + k), 9, 16);
    maker.request(100, photoName(2000), 9, 16);
    maker.request(101, photoName(2001), 9, 16);
    maker.request(102, photoName(2002), 9, 16);
    maker.request(103, photoName(2003), 9, 16);

    std::set<int> seen;
    for (const PhotoThumbnails::Picture& p : collectAll(maker)) {
        EXPECT_TRUE(seen.insert(p.ticket).second) << "ticket " << p.ticket << " twice";
        if (p.ticket >= 100) {
            EXPECT_EQ(p.image, nullptr) << "unreadable photo " << p.ticket << " made a picture";
        } else if (p.image) {
            EXPECT_EQ(p.image->getWidth(), 9);
            EXPECT_EQ(p.image->getHeight(), 16);
            uint8_t rgb[3];
            albumtest::photoColour(p.ticket, rgb);
            // Column 4 of row 8, the middle of a 9 x 16 picture: (8 * 9 + 4) * 4 = byte 304.
            const uint8_t* px = p.image->getData() + (8 * 9 + 4) * 4;
            for (int c = 0; c < 3; ++c) EXPECT_NEAR(px[c], rgb[c], 6) << "ticket " << p.ticket << " channel " << c;
        } else {
            ADD_FAILURE() << "photo " << p.ticket << " came back unreadable";
        }
        if (p.image) p.image->release();
    }
    // Together with the duplicate check above, 16 distinct tickets mean that failed photos are
    // reported as well, not silently dropped.
    EXPECT_EQ(seen.size(), size_t(kPhotos + 4));
    EXPECT_EQ(maker.decodesOnOwnerThread(), 0);
    // Reading the file, not just decoding it, must stay off the calling thread.
    EXPECT_EQ(library->readers().count(std::this_thread::get_id()), 0u);
}

TEST_F(AlbumPictures, CancelledRequestsNeverComeBack) {
    for (int k = 0; k < 30; ++k) ASSERT_TRUE(albumtest::writePhoto(m_dir + "/" + photoName(1000 + k), k, 360, 640));
    PhotoThumbnails maker(std::make_shared<FolderPhotoLibrary>(m_dir), 1);
    for (int k = 0; k < 30; ++k) maker.request(k, photoName(1000 + k), 20, 20);
    // Cancelling brings pending() to zero at once, though thirty requests were just queued and one
    // may already be under way.
    maker.cancelAll();
    EXPECT_EQ(maker.pending(), 0);
    // Asks for the same photo as cancelled ticket 0, so a cancel must apply to the earlier
    // requests and not to the photo's name.
    maker.request(500, photoName(1000), 20, 20);
    const std::vector<PhotoThumbnails::Picture> all = collectAll(maker);
    // Must stop the test on a mismatch, since all[0] is read next.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].ticket, 500);
    EXPECT_NE(all[0].image, nullptr);
    for (const PhotoThumbnails::Picture& p : all)
        if (p.image) p.image->release();
}

}  // namespace
