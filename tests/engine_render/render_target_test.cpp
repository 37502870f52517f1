// Offscreen render targets: pixels in and out by box, the handles that name
// them to the renderer, and the GL-free blend factor values.
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "engine/renderer/BlendFunc.h"
#include "engine/renderer/RenderTarget.h"
#include "engine/renderer/Texture2D.h"

using namespace eng;
using testsupport::EngineFixture;

namespace {

// Checks offscreen targets by comparing bytes read back from the GPU with boxes cut from the same
// source array on the CPU. A test makes a texture, hands it to build() with pixels or null, then
// looks at readPixels(), the handle and the built state. The blend factor test at the end stands
// apart: it uses no fixture and only asks about numbers. Width and height differ so that swapped
// dimensions cannot pass.
constexpr int kW = 5, kH = 3;

// Every byte different, so a box read from the wrong place or with its
// rows or channels mixed up cannot match by chance.
std::vector<uint8_t> numberedPixels() {
    // 5 * 3 * 4 gives 60 bytes holding 1 to 60, so nothing wraps and no byte is 0, the value a
    // target built without pixels reads back.
    std::vector<uint8_t> px(size_t(kW) * kH * 4);
    for (size_t i = 0; i < px.size(); ++i) px[i] = uint8_t(i + 1);
    return px;
}

// Computes the expected answer without GL, packing the chosen rows tightly. For the inner box (1,
// 1, 3, 2) the first byte copied is at (1 * 5 + 1) * 4 = 24, which holds 25. The box must lie
// inside the kW by kH picture, as nothing is clamped here.
std::vector<uint8_t> box(const std::vector<uint8_t>& px, int x, int y, int w, int h) {
    std::vector<uint8_t> out;
    for (int row = y; row < y + h; ++row)
        for (int col = x; col < x + w; ++col)
            for (int c = 0; c < 4; ++c) out.push_back(px[(size_t(row) * kW + col) * 4 + c]);
    return out;
}

}  // namespace

class RenderTargetTest : public EngineFixture {};

TEST_F(RenderTargetTest, ReadsBackTheBoxesItWasFilledWith) {
    const std::vector<uint8_t> source = numberedPixels();
    Texture2D* texture = new Texture2D();
    RenderTarget target;
    ASSERT_TRUE(target.build(kW, kH, source.data(), texture));
    EXPECT_EQ(texture->getPixelsWide(), kW);
    EXPECT_TRUE(texture->isFlippedY()) << "a target's texture is stored bottom row first";

    // Row 0 of the source is the bottom row, so y counts upwards in these boxes.
    struct Case {
        const char* what;
        int x, y, w, h;
    } cases[] = {
        {"whole target", 0, 0, kW, kH},
        {"bottom-left pixel", 0, 0, 1, 1},
        {"top-right pixel", kW - 1, kH - 1, 1, 1},
        {"inner box", 1, 1, 3, 2},
        {"one row", 0, 2, kW, 1},
        {"one column", 3, 0, 1, kH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(target.readPixels(c.x, c.y, c.w, c.h), box(source, c.x, c.y, c.w, c.h));
    }
    EXPECT_EQ(target.readPixels(), source);
    EXPECT_TRUE(target.readPixels(0, 0, 0, 1).empty()) << "an empty box reads nothing";
    texture->release();
}

TEST_F(RenderTargetTest, NewTargetsStartTransparentAndEachHasItsOwnHandle) {
    Texture2D* ta = new Texture2D();
    Texture2D* tb = new Texture2D();
    RenderTarget a, b;
    ASSERT_TRUE(a.build(2, 2, nullptr, ta));
    ASSERT_TRUE(b.build(2, 2, nullptr, tb));
    // Null pixels still give defined contents: 2 * 2 * 4 = 16 zero bytes.
    EXPECT_EQ(a.readPixels(), std::vector<uint8_t>(2 * 2 * 4, 0));
    EXPECT_NE(a.getHandle(), b.getHandle());
    EXPECT_NE(a.getHandle(), RenderTargetHandle()) << "a built target is not the default framebuffer";
    EXPECT_TRUE(a.isCurrent());

    // Forgotten (as after a lost context): nothing to read, no handle of its own.
    a.forget();
    EXPECT_FALSE(a.isBuilt());
    EXPECT_EQ(a.getHandle(), RenderTargetHandle());
    EXPECT_TRUE(a.readPixels().empty());
    ta->release();
    tb->release();
}

TEST_F(RenderTargetTest, RefusesToBuildWithoutATextureOrASize) {
    Texture2D* texture = new Texture2D();
    RenderTarget target;
    // One target takes all three refusals, so the isBuilt() check afterwards shows that none of
    // them left it half made.
    EXPECT_FALSE(target.build(4, 4, nullptr, nullptr));
    EXPECT_FALSE(target.build(0, 4, nullptr, texture));
    EXPECT_FALSE(target.build(4, -1, nullptr, texture));
    EXPECT_FALSE(target.isBuilt());
    EXPECT_GT(RenderTarget::maxSize(), 0);
    texture->release();
}

// The refused values sit right beside accepted ranges: 2 follows one, 0x02FF and 0x0309 enclose
// 0x0300 to 0x0308, and 0x8000 and 0x8005 enclose the constant factors 0x8001 to 0x8004. A range
// check that is off by one fails here.
TEST(BlendFactorTest, KnowsEveryFactorOfGlesTwoAndNothingElse) {
    struct Case {
        unsigned int value;
        bool factor;
    } cases[] = {
        {kBlendZero, true},          {kBlendOne, true},
        {kBlendSrcColor, true},      {kBlendOneMinusSrcColor, true},
        {kBlendSrcAlpha, true},      {kBlendOneMinusSrcAlpha, true},
        {kBlendDstAlpha, true},      {kBlendOneMinusDstAlpha, true},
        {kBlendDstColor, true},      {kBlendOneMinusDstColor, true},
        {kBlendSrcAlphaSaturate, true},
        {kBlendConstantColor, true}, {kBlendOneMinusConstantColor, true},
        {kBlendConstantAlpha, true}, {kBlendOneMinusConstantAlpha, true},
        {2, false},                  {0x02FF, false},
        {0x0309, false},             {0x8000, false},
        {0x8005, false},             {0xFFFFFFFFu, false},
    };
    for (const Case& c : cases) EXPECT_EQ(isBlendFactor(c.value), c.factor) << std::hex << c.value;
}
