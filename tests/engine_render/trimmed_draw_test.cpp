// Sprites drawn the short way (quad trimmed to the picture's visible texels,
// opaque pictures unblended) give the pixels of the full, blended draw: the
// same sprite with a program equal to the standard one but not it, which the
// sprite draws in full, is the reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "EngineFixture.h"
#include "RenderHelpers.h"
#include "engine/renderer/GLProgram.h"
#include "engine/scene/Sprite.h"

using namespace eng;
using testsupport::EngineFixture;

namespace {

// Holds the largest sprite whole: 40x30 at scale 1.6 turned by 21 degrees is about 77 wide, and at
// scale 1.7 it is 68.
constexpr int kCanvas = 96;

// A soft blob on a transparent field, off centre, with coloured texels.
Texture2D* blobTexture(bool opaque) {
    const int w = 40, h = 30;
    std::vector<uint8_t> px(size_t(w) * h * 4, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * w + x) * 4];
            // Distance from the blob's centre (24, 13), measured at texel centres and scaled so
            // that the ellipse with radii 9 and 7 lies at d = 1.
            const float dx = (x + 0.5f - 24.f) / 9.f, dy = (y + 0.5f - 13.f) / 7.f;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Colour is written even where alpha will be 0. Red stays within 40 to 235 and green
            // within 26 to 200, while the blue product can pass 255 and is wrapped by the mask.
            p[0] = uint8_t(40 + x * 5);
            p[1] = uint8_t(200 - y * 6);
            p[2] = uint8_t((x * y) & 255);
            // Alpha is full up to d of about 0.56 and reaches 0 at 1.2, so the blob spans roughly
            // x 13 to 35 and y 4 to 22. The clamp must come before the cast, because converting an
            // out-of-range float to uint8_t is undefined.
            p[3] = opaque ? 255 : uint8_t(std::clamp((1.2f - d) * 400.f, 0.f, 255.f));
        }
    Image* image = new Image();
    image->initWithRawData(px.data(), w, h);
    Texture2D* t = new Texture2D();
    const bool ok = t->initWithImage(image);
    image->release();
    if (!ok) {
        delete t;
        return nullptr;
    }
    // The pool now owns the texture, so the caller must retain it to keep it past a drain; null
    // means the upload failed.
    t->autorelease();
    return t;
}

std::vector<uint8_t> canvasPixels(RenderTexture* canvas) {
    // Queued draws have to run before the canvas is read back.
    rendertest::renderer()->render();
    Image* image = canvas->newImage();
    // Copies the bytes out, because the image that owns them is released on the next line.
    std::vector<uint8_t> px(image->getData(), image->getData() + image->getDataLen());
    image->release();
    return px;
}

}  // namespace

class TrimmedDrawTest : public EngineFixture {};

TEST_F(TrimmedDrawTest, TrimmedAndUnblendedDrawsGiveThePixelsOfTheFullDraw) {
    GLProgram* full = GLProgram::createWithByteArrays(kPositionTextureColorVert, kPositionTextureColorFrag);
    ASSERT_NE(full, nullptr);
    full->retain();  // past the frames that drain the pool
    struct Case {
        const char* what;
        bool opaque;
        float scale, rotation;
        bool flipX, flipY, linear;
        Rect rect;  // empty: the whole picture
        uint8_t opacity;
        Color3B tint;
    };
    // The transparent part covers x 0 to 8, left of the blob, so it has no visible texels at all.
    // The other rectangle starts at x = 14 and cuts the blob's faint left edge, so trimming has to
    // respect the rectangle too.
    const Case cases[] = {
        {"as it is", false, 1.f, 0.f, false, false, false, Rect(), 255, Color3B(255, 255, 255)},
        {"scaled, linear", false, 1.7f, 0.f, false, false, true, Rect(), 255, Color3B(255, 255, 255)},
        {"shrunk, linear", false, 0.6f, 0.f, false, false, true, Rect(), 255, Color3B(255, 255, 255)},
        {"turned", false, 1.3f, 33.f, false, false, true, Rect(), 255, Color3B(255, 255, 255)},
        {"mirrored both ways", false, 1.4f, 0.f, true, true, true, Rect(), 255, Color3B(255, 255, 255)},
        {"part of the picture", false, 1.5f, 0.f, false, true, true, Rect(14, 4, 22, 20), 255, Color3B(255, 255, 255)},
        {"a transparent part", false, 2.f, 0.f, false, false, true, Rect(0, 0, 8, 30), 255, Color3B(255, 255, 255)},
        {"faded and tinted", false, 1.2f, 10.f, false, false, true, Rect(), 140, Color3B(255, 120, 60)},
        {"opaque", true, 1.1f, 0.f, false, false, true, Rect(), 255, Color3B(255, 255, 255)},
        {"opaque, tinted, turned", true, 1.6f, 21.f, true, false, true, Rect(), 255, Color3B(90, 200, 255)},
        {"opaque, faded", true, 1.f, 0.f, false, false, false, Rect(), 100, Color3B(255, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Texture2D* texture = blobTexture(c.opaque);
        ASSERT_NE(texture, nullptr);
        // Set on the texture before both passes, which share it, so the two pictures differ in the
        // program alone.
        if (c.linear) texture->setAntiAliasTexParameters();
        else texture->setAliasTexParameters();
        std::vector<uint8_t> pictures[2];
        for (int pass = 0; pass < 2; ++pass) {
            Sprite* s = Sprite::createWithTexture(texture);
            if (c.rect.size.width > 0) s->setTextureRect(c.rect);
            // The fractions keep the quad off the pixel grid: at scale 1 the 40 wide sprite runs
            // from 28.3 to 68.3, not between whole pixels.
            s->setPosition(kCanvas / 2.f + 0.3f, kCanvas / 2.f - 0.2f);
            s->setScale(c.scale);
            s->setRotation(c.rotation);
            s->setFlippedX(c.flipX);
            s->setFlippedY(c.flipY);
            s->setOpacity(c.opacity);
            s->setColor(c.tint);
            if (pass == 1) s->setGLProgram(full);  // the full draw
            RenderTexture* canvas = RenderTexture::create(kCanvas, kCanvas);
            canvas->clear(0.3f, 0.5f, 0.7f, 1.f);  // blending on it shows
            rendertest::drawInto(canvas, s);
            pictures[pass] = canvasPixels(canvas);
        }
        // The loop below indexes both pictures by the size of the first, so unequal sizes must
        // stop the test here.
        ASSERT_EQ(pictures[0].size(), pictures[1].size());
        int worst = 0;
        size_t differing = 0;
        for (size_t i = 0; i < pictures[0].size(); ++i) {
            const int d = std::abs(int(pictures[0][i]) - int(pictures[1][i]));
            worst = std::max(worst, d);
            differing += d > 0;
        }
        // Texture coordinates interpolated over a smaller quad may round a
        // level differently; nothing more.
        EXPECT_LE(worst, 1);
        // Counts channel bytes, not pixels: at four bytes a pixel the canvas has 96 * 96 * 4 =
        // 36864, so up to 368 may be off by one level.
        EXPECT_LE(differing, pictures[0].size() / 100);
    }
    full->release();
}
