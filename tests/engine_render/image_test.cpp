// Pictures: PNG and JPEG round trips and refusal of bad input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "EngineFixture.h"
#include "engine/renderer/Image.h"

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

std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes, size_t length) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()), long(length));
}

void putBigEndian(std::vector<uint8_t>& b, size_t at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) b[at + size_t(i)] = uint8_t(value >> (8 * (bytes - 1 - i)));
}

uint32_t crc32(const uint8_t* p, size_t n) {
    uint32_t c = 0xffffffffu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return c ^ 0xffffffffu;
}

// A real picture of the given kind, with noise so that its data is long.
std::string writeNoise(const std::string& path, int w, int h) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    uint32_t r = 12345;
    for (auto& b : px) b = uint8_t((r = r * 1103515245u + 12345u) >> 24);
    Image out;
    out.initWithRawData(px.data(), w, h);
    out.saveToFile(path, 90);
    return path;
}

// The same picture with the width and height of its header changed (the
// IHDR chunk of a PNG with its checksum, the frame header of a JPEG).
std::vector<uint8_t> withDeclaredSize(std::vector<uint8_t> b, bool png, uint32_t w, uint32_t h) {
    if (png) {
        putBigEndian(b, 16, w, 4);
        putBigEndian(b, 20, h, 4);
        putBigEndian(b, 29, crc32(&b[12], 17), 4);
        return b;
    }
    for (size_t i = 2; i + 9 < b.size(); ++i)
        if (b[i] == 0xff && b[i + 1] == 0xc0) {
            putBigEndian(b, i + 5, h, 2);
            putBigEndian(b, i + 7, w, 2);
            break;
        }
    return b;
}

}  // namespace

class ImageTest : public EngineFixture {
protected:
    // Whether a line written after the first `from` lines holds the text.
    bool loggedSince(size_t from, const std::string& text) const {
        for (size_t i = from; i < logLines().size(); ++i)
            if (logLines()[i].find(text) != std::string::npos) return true;
        return false;
    }
};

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

// A picture cut short (an interrupted copy or download) is refused and
// logged with its path, whatever the format; libjpeg would otherwise fill
// the missing rows with grey and carry on.
TEST_F(ImageTest, TruncatedPicturesAreRefusedWithTheirPath) {
    for (const char* ext : {"jpg", "png"}) {
        const std::string whole = writeNoise(writableDir() + "whole." + ext, 64, 64);
        const std::vector<uint8_t> bytes = readBytes(whole);
        ASSERT_GT(bytes.size(), 2000u);
        Image ok;
        ASSERT_TRUE(ok.initWithImageFile(whole)) << whole;
        for (double kept : {0.3, 0.5, 0.75, 0.9, 0.98}) {
            const std::string cut = writableDir() + "cut" + std::to_string(int(kept * 100)) + "." + ext;
            SCOPED_TRACE(cut);
            writeBytes(cut, bytes, size_t(double(bytes.size()) * kept));
            const size_t from = logLines().size();
            Image img;
            EXPECT_FALSE(img.initWithImageFile(cut));
            EXPECT_TRUE(loggedSince(from, "cannot decode picture: " + cut));
        }
    }
}

// A header that declares more than the limit is refused before anything of
// that size is allocated: a small file cannot ask for gigabytes. The texture
// cache passes the GL limit, so the same holds for every sprite.
TEST_F(ImageTest, DeclaredSizeAboveTheLimitIsRefusedFromTheHeader) {
    struct Case { const char* ext; uint32_t w, h; };
    const Case cases[] = {{"jpg", 9000, 16}, {"jpg", 16, 9000}, {"jpg", 8193, 8192},
                          {"png", 9000, 16}, {"png", 16, 9000}, {"png", 8193, 8193}};
    for (const Case& c : cases) {
        const bool png = std::string(c.ext) == "png";
        const std::string path = writableDir() + "huge" + std::to_string(c.w) + "x" + std::to_string(c.h) + "." + c.ext;
        SCOPED_TRACE(path);
        writeNoise(path, 16, 16);
        const std::vector<uint8_t> b = withDeclaredSize(readBytes(path), png, c.w, c.h);
        writeBytes(path, b, b.size());
        const size_t from = logLines().size();
        Image img;
        EXPECT_FALSE(img.initWithImageFile(path));
        EXPECT_TRUE(loggedSince(from, "larger than 8192"));
        EXPECT_TRUE(loggedSince(from, "cannot decode picture: " + path));
        EXPECT_EQ(img.getDataLen(), 0u);
    }
    // A caller's own limit, on both sides of it.
    const std::string small = writeNoise(writableDir() + "small.png", 300, 200);
    Image img;
    EXPECT_FALSE(img.initWithImageFile(small, 299));
    EXPECT_TRUE(img.initWithImageFile(small, 300));
}

// A PNG whose header declares more pixels than its picture data could ever
// inflate to (deflate gives at most 1032 bytes a byte) is refused from the
// header, before its rows are allocated, the decode and the header check
// alike; a real picture that compresses as well as anything can still loads.
TEST_F(ImageTest, APngWhoseDataCannotHoldItsDeclaredSizeIsRefusedFromTheHeader) {
    const std::vector<uint8_t> small = readBytes(writeNoise(writableDir() + "noise16.png", 16, 16));
    struct Case { const char* what; uint32_t w, h; };
    const Case cases[] = {{"the decoder's limit", 8192, 8192}, {"a mere 1024 a side", 1024, 1024},
                          {"one long row", 8192, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> b = withDeclaredSize(small, true, c.w, c.h);
        const size_t from = logLines().size();
        Image img;
        EXPECT_FALSE(img.initWithImageData(b.data(), b.size()));
        EXPECT_TRUE(loggedSince(from, "cannot hold that many pixels"));
        EXPECT_EQ(img.getDataLen(), 0u);
        int w = 0, h = 0;
        bool alpha = false;
        EXPECT_FALSE(Image::readHeader(b.data(), b.size(), Image::kDefaultMaxSide, w, h, alpha));
    }
    // One colour over 4096 x 4096: a few kilobytes that do hold it.
    std::vector<uint8_t> flat(size_t(4096) * 4096 * 4, 200);
    Image big;
    ASSERT_TRUE(big.initWithRawData(flat.data(), 4096, 4096));
    const std::string path = writableDir() + "flat.png";
    ASSERT_TRUE(big.saveToFile(path));
    const std::vector<uint8_t> bytes = readBytes(path);
    ASSERT_LT(bytes.size(), size_t(4096) * 4096 * 4 / 100) << "the fixture must compress well";
    Image back;
    ASSERT_TRUE(back.initWithImageData(bytes.data(), bytes.size()));
    EXPECT_EQ(back.getWidth(), 4096);
    EXPECT_EQ(back.getData()[size_t(4096) * 4096 * 4 - 1], 200);
}
