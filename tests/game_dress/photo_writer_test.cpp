// The photo writer's plain result: the name each photo got, two photos of
// one millisecond under two names (also from threads saving at once), and a
// failed write naming the photo it would have been.
#include <gtest/gtest.h>
#include <dirent.h>

#include <fstream>
#include <set>
#include <thread>

#include "ContextFixture.h"
#include "EngineFixture.h"
#include "PhotoWriter.h"
#include "WrittenPicture.h"
#include "engine/renderer/Image.h"
#include "engine/storage/FileUtils.h"

namespace {

// Reading a photo back goes through the engine's file utilities.
using PhotoWriterTest = testsupport::ContextTest;

eng::Image* smallPicture() {
    std::vector<uint8_t> rgba(8 * 6 * 4, 120);
    auto* image = new eng::Image();
    image->initWithRawData(rgba.data(), 8, 6);
    return image;
}

TEST_F(PhotoWriterTest, EachPhotoOfOneMillisecondGetsANameOfItsOwn) {
    const std::string album = testsupport::makeTempDir("photo_writer") + "/default";
    const PhotoWriter writer([] { return int64_t(1700000000123); });
    eng::Image* image = smallPicture();
    const PhotoWriter::Result first = writer.write(image, album);
    const PhotoWriter::Result second = writer.write(image, album);
    image->release();
    ASSERT_TRUE(first.written);
    ASSERT_TRUE(second.written);
    EXPECT_EQ(first.path, album + "/1700000000123.jpg");
    EXPECT_EQ(second.path, album + "/1700000000124.jpg");
    eng::Image back;
    EXPECT_TRUE(testsupport::readWrittenPicture(second.path, back));
    EXPECT_EQ(back.getWidth(), 8);
}

// Threads of one process saving at once, every save in the same
// millisecond: each save is reported written exactly when its whole photo
// is under its own name. Each thread saves a picture of its own colour, so
// a photo that holds another save's bytes, or half of them, shows.
TEST_F(PhotoWriterTest, ThreadsSavingInOneMillisecondEachGetTheirWholePhoto) {
    const std::string album = testsupport::makeTempDir("photo_writer_threads") + "/default";
    const PhotoWriter writer([] { return int64_t(1700000000000); });
    constexpr int kThreads = 8, kSaves = 12, kSide = 96;
    std::vector<eng::Image*> pictures;
    for (int t = 0; t < kThreads; ++t) {
        std::vector<uint8_t> rgba(kSide * kSide * 4, 255);
        for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = uint8_t(20 + t * 28);
        auto* image = new eng::Image();
        image->initWithRawData(rgba.data(), kSide, kSide);
        pictures.push_back(image);
    }
    std::vector<std::vector<PhotoWriter::Result>> results(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kSaves; ++i) results[t].push_back(writer.write(pictures[t], album));
        });
    for (auto& th : threads) th.join();
    for (eng::Image* image : pictures) image->release();

    std::set<std::string> names;
    for (int t = 0; t < kThreads; ++t) {
        for (const PhotoWriter::Result& r : results[t]) {
            SCOPED_TRACE("thread " + std::to_string(t) + ", " + r.path);
            EXPECT_TRUE(r.written);
            EXPECT_TRUE(names.insert(r.path).second) << "two saves reported under one name";
            eng::Image back;
            ASSERT_TRUE(testsupport::readWrittenPicture(r.path, back));
            ASSERT_EQ(back.getWidth(), kSide);
            ASSERT_EQ(back.getHeight(), kSide);
            const uint8_t* px = back.getData();
            for (size_t i : {size_t(0), size_t(kSide * kSide / 2), size_t(kSide * kSide - 1)})
                EXPECT_NEAR(px[i * 4], 20 + t * 28, 6) << "pixel " << i << " is another save's";
        }
    }
    // Only the photos are left: no temporary of any save.
    size_t files = 0;
    if (DIR* d = opendir(album.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string n = e->d_name;
            if (n == "." || n == "..") continue;
            ++files;
            EXPECT_NE(n.front(), '.') << n << " left behind";
        }
        closedir(d);
    }
    EXPECT_EQ(files, size_t(kThreads * kSaves));
}

TEST_F(PhotoWriterTest, AFailedWriteNamesThePhotoItWouldHaveBeen) {
    const std::string root = testsupport::makeTempDir("photo_writer_blocked");
    std::ofstream(root + "/file") << "not a folder";
    const PhotoWriter writer([] { return int64_t(42); });
    eng::Image* image = smallPicture();
    const PhotoWriter::Result result = writer.write(image, root + "/file/default");
    image->release();
    EXPECT_FALSE(result.written);
    EXPECT_EQ(result.path, root + "/file/default/42.jpg");
}

}  // namespace
