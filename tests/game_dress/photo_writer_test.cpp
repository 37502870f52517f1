// The photo writer's plain result: the name each photo got, two photos of
// one millisecond under two names, and a failed write naming the photo it
// would have been.
#include <gtest/gtest.h>

#include <fstream>

#include "ContextFixture.h"
#include "EngineFixture.h"
#include "PhotoWriter.h"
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
    const std::string pictures = testsupport::makeTempDir("photo_writer");
    // Photos are read back from the photo folder.
    eng::FileUtils::getInstance()->setPicturesPath(pictures);
    const std::string album = pictures + "/default";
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
    EXPECT_TRUE(back.initWithImageFile(second.path));
    EXPECT_EQ(back.getWidth(), 8);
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
