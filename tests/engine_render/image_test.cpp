// Pictures: PNG and JPEG round trips and refusal of bad input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "EngineFixture.h"
#include "renderer/Image.h"

using eng::Image;
using testsupport::EngineFixture;

namespace {

// A small picture with distinct pixels, some translucent.
std::vector<uint8_t> pattern(int w, int h) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * w + x) * 4];
            p[0] = uint8_t(x * 40);
            p[1] = uint8_t(y * 60);
            p[2] = uint8_t(255 - x * 20);
            p[3] = uint8_t(x == 0 ? 0 : 255 - y * 50);
        }
    return px;
}

}  // namespace

class ImageTest : public EngineFixture {};

TEST_F(ImageTest, PngRoundTripKeepsEveryByteAndTheAlpha) {
    const int w = 5, h = 3;
    std::vector<uint8_t> px = pattern(w, h);
    Image out;
    ASSERT_TRUE(out.initWithRawData(px.data(), w, h));
    const std::string path = writableDir() + "round.png";
    ASSERT_TRUE(out.saveToFile(path));

    Image in;
    ASSERT_TRUE(in.initWithImageFile(path));
    EXPECT_EQ(in.getWidth(), w);
    EXPECT_EQ(in.getHeight(), h);
    EXPECT_TRUE(in.hasAlpha());
    ASSERT_EQ(in.getDataLen(), px.size());
    EXPECT_EQ(std::vector<uint8_t>(in.getData(), in.getData() + in.getDataLen()), px);
    EXPECT_EQ(in.getFilePath(), path);
}

TEST_F(ImageTest, JpegRoundTripDropsAlphaAndKeepsColours) {
    // Flat 8x8 blocks so that compression leaves the colours nearly exact.
    const int w = 16, h = 8;
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * w + x) * 4];
            const bool left = x < 8;
            p[0] = left ? 200 : 30;
            p[1] = left ? 40 : 160;
            p[2] = left ? 90 : 220;
            p[3] = left ? 0 : 128;  // alpha must not matter
        }
    Image out;
    ASSERT_TRUE(out.initWithRawData(px.data(), w, h));
    const std::string path = writableDir() + "photo.jpg";
    ASSERT_TRUE(out.saveToFile(path, 95));

    Image in;
    ASSERT_TRUE(in.initWithImageFile(path));
    EXPECT_FALSE(in.hasAlpha());
    ASSERT_EQ(in.getWidth(), w);
    ASSERT_EQ(in.getHeight(), h);
    // Chroma subsampling blurs the colour edge between the blocks; compare
    // the pixels away from it.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (x >= 5 && x <= 10) continue;
            const uint8_t* a = &px[(size_t(y) * w + x) * 4];
            const uint8_t* b = in.getData() + (size_t(y) * w + x) * 4;
            for (int c = 0; c < 3; ++c) ASSERT_NEAR(a[c], b[c], 6) << "x=" << x << " y=" << y << " c=" << c;
            ASSERT_EQ(b[3], 255);
        }
}

TEST_F(ImageTest, BadInputIsRefusedWithALogLine) {
    Image img;
    EXPECT_FALSE(img.initWithImageFile("no/such/picture.png"));
    EXPECT_TRUE(logContains("no/such/picture.png"));

    const std::string junk = writableDir() + "junk.jpg";
    std::ofstream(junk, std::ios::binary) << "\xff\xd8\xff\xe0 truncated";
    EXPECT_FALSE(img.initWithImageFile(junk));
    EXPECT_TRUE(logContains("cannot decode picture: " + junk));

    const uint8_t one[4] = {1, 2, 3, 4};
    EXPECT_FALSE(img.initWithRawData(one, 0, 1));
    ASSERT_TRUE(img.initWithRawData(one, 1, 1));
    EXPECT_FALSE(img.saveToFile(writableDir() + "picture.bmp"));
    EXPECT_FALSE(img.saveToFile(writableDir() + "missing-dir/x.png"));
}
