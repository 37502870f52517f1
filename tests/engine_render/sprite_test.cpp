// Sprites: tint, opacity and blend pixels, empty and missing pictures,
// texture rectangles, and texture-cache lifetime.
#include <gtest/gtest.h>

#include <fstream>

#include "EngineFixture.h"
#include "RenderHelpers.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/app/Transition.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

using namespace eng;
using rendertest::drawInto;
using rendertest::renderer;
using rendertest::solidTexture;
using testsupport::EngineFixture;

namespace {

// Writes a w by h picture of one colour and returns its full path. The directory and name are
// joined as they are, so dir has to end with a separator. A failed save is recorded with EXPECT,
// so the path still comes back and the calling test goes on.
std::string writePng(const std::string& dir, const std::string& name, int w, int h, Color4B c) {
    std::vector<uint8_t> px = rendertest::solid(w, h, c);
    Image image;
    image.initWithRawData(px.data(), w, h);
    const std::string path = dir + name;
    EXPECT_TRUE(image.saveToPng(path));
    return path;
}

}  // namespace

class SpriteTest : public EngineFixture {};

TEST_F(SpriteTest, TintOpacityAndBlendGiveTheExpectedPixels) {
    struct Case {
        const char* what;
        Color4B texel;        // straight alpha
        bool premultiply;     // upload premultiplied (the default for pictures with alpha)
        Color3B tint;
        uint8_t opacity;
        // When false, blend is ignored and the sprite keeps the blend it takes from its texture;
        // such rows leave blend as {}.
        bool setBlend;
        BlendFunc blend;
        Color4F canvasClear;
        Color4B expected;
    };
    // Worked numbers: premultiplied half red (128, 0, 0, 128) over opaque blue keeps 255 * (1 -
    // 128/255) = 127 of the blue, and alpha is 128 + 127 = 255. With straight alpha at opacity
    // 128, SRC_ALPHA scales alpha by itself, 128 * 128 / 255 = 64, while the colour becomes 128.
    // The DISABLE row writes the source unblended, which exposes the stored texel. Zero/zero
    // multiplies both source and canvas by nothing, so even the opaque canvas ends up fully clear.
    const Case cases[] = {
        {"red tint on white", {255, 255, 255, 255}, true, {255, 0, 0}, 255, false, {}, {0, 0, 0, 0},
         {255, 0, 0, 255}},
        {"half opacity, premultiplied vertex colour", {255, 255, 255, 255}, true, {255, 255, 255}, 128, false, {},
         {0, 0, 0, 0}, {128, 128, 128, 128}},
        {"half-alpha picture is premultiplied", {255, 0, 0, 128}, true, {255, 255, 255}, 255, true,
         BlendFunc::DISABLE, {0, 0, 1, 1}, {128, 0, 0, 128}},
        {"premultiplied over opaque blue", {255, 0, 0, 128}, true, {255, 255, 255}, 255, false, {}, {0, 0, 1, 1},
         {128, 0, 127, 255}},
        {"straight alpha uses SRC_ALPHA", {255, 255, 255, 255}, false, {255, 255, 255}, 128, false, {},
         {0, 0, 0, 0}, {128, 128, 128, 64}},
        {"additive", {0, 255, 0, 255}, true, {255, 255, 255}, 255, true, BlendFunc::ADDITIVE, {1, 0, 0, 1},
         {255, 255, 0, 255}},
        {"erase-like zero/zero", {0, 255, 0, 255}, true, {255, 255, 255}, 255, true, {GL_ZERO, GL_ZERO},
         {1, 0, 0, 1}, {0, 0, 0, 0}},
    };
    RenderTexture* canvas = RenderTexture::create(4, 4);
    ASSERT_NE(canvas, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sprite* s = Sprite::createWithTexture(solidTexture(4, 4, c.texel, c.premultiply));
        // The sprite is as large as the canvas and is placed by its centre, so (2, 2) makes it
        // cover all 4x4 pixels.
        s->setPosition(2, 2);
        s->setColor(c.tint);
        s->setOpacity(c.opacity);
        if (c.setBlend) s->setBlendFunc(c.blend);
        // One canvas serves every row, so this clear both removes the previous row's result and
        // sets the destination colour that the blend works on.
        canvas->clear(c.canvasClear.r, c.canvasClear.g, c.canvasClear.b, c.canvasClear.a);
        drawInto(canvas, s);
        const Color4B got = canvasPixel(canvas, 1, 1);
        // Compared with a tolerance, since scaling 8-bit channels by alpha and opacity involves
        // rounding.
        EXPECT_TRUE(rendertest::near(got, c.expected)) << ::testing::PrintToString(got);
    }
}

TEST_F(SpriteTest, DefaultBlendFollowsTheTextureUnlessSet) {
    Sprite* s = Sprite::createWithTexture(solidTexture(2, 2, Color4B(1, 2, 3, 4), true));
    EXPECT_EQ(s->getBlendFunc(), BlendFunc::ALPHA_PREMULTIPLIED);
    s->setTexture(solidTexture(2, 2, Color4B(1, 2, 3, 4), false));
    EXPECT_EQ(s->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    // ADDITIVE differs from both texture defaults, so if the next setTexture reset the blend to
    // ALPHA_PREMULTIPLIED, the last check would notice.
    s->setBlendFunc(BlendFunc::ADDITIVE);
    s->setTexture(solidTexture(2, 2, Color4B(1, 2, 3, 4), true));
    EXPECT_EQ(s->getBlendFunc(), BlendFunc::ADDITIVE) << "an explicit blend survives a texture change";
}

TEST_F(SpriteTest, EmptySpriteQueuesAndDrawsNothing) {
    Sprite* empty = Sprite::create();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getTexture(), nullptr);
    RenderTexture* canvas = RenderTexture::create(4, 4);
    canvas->clear(0, 0, 1, 1);
    // Flushes what is queued so far, the clear included, before commands are counted.
    renderer()->render();
    canvas->begin();
    // Taken after begin(), so anything begin() queues is already in the count and a difference can
    // come only from visiting the sprite.
    const size_t before = renderer()->getQueuedCommandCount();
    empty->visit(renderer());
    EXPECT_EQ(renderer()->getQueuedCommandCount(), before);
    canvas->end();
    renderer()->render();
    EXPECT_EQ(canvasPixel(canvas, 2, 2), Color4B(0, 0, 255, 255));
}

TEST_F(SpriteTest, MissingOrUndecodablePictureIsLoggedAndGivesAnEmptySprite) {
    Sprite* missing = Sprite::create("content/nowhere/missing_picture.png");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getTexture(), nullptr);
    EXPECT_TRUE(logContains("content/nowhere/missing_picture.png"));

    const std::string bad = writableDir() + "broken.png";
    // The file opens with the PNG signature but holds no valid chunks, so it looks like a PNG and
    // fails in decoding. The temporary stream closes at the end of this statement, which puts the
    // bytes on disk before Sprite::create reads them.
    std::ofstream(bad) << "\x89PNG\r\n\x1a\nthis is not a png";
    Sprite* broken = Sprite::create(bad);
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->getTexture(), nullptr);
    EXPECT_TRUE(logContains("cannot decode picture: " + bad));
    // A failed load must leave no entry behind under its path.
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey(bad), nullptr);

    // Replacing the picture with a missing one keeps the old picture.
    Texture2D* tex = solidTexture(3, 3, Color4B(9, 9, 9, 255));
    Sprite* s = Sprite::createWithTexture(tex);
    s->setTexture("content/nowhere/other.png");
    EXPECT_EQ(s->getTexture(), tex);
    EXPECT_TRUE(logContains("content/nowhere/other.png"));
}

TEST_F(SpriteTest, TextureRectAndFrameSelectPartOfTheTexture) {
    // 4x2 picture: left half red, right half green (row 0 is the top).
    std::vector<uint8_t> px = rendertest::solid(4, 2, Color4B(255, 0, 0, 255));
    for (int y = 0; y < 2; ++y)
        for (int x = 2; x < 4; ++x) {
            // Four bytes per pixel and four pixels per row: x = 2, y = 1 gives byte (1 * 4 + 2) *
            // 4 = 24. Only red and green are changed; blue stays 0 and alpha 255.
            uint8_t* p = &px[(y * 4 + x) * 4];
            p[0] = 0;
            p[1] = 255;
        }
    Image* image = new Image();
    image->initWithRawData(px.data(), 4, 2);
    Texture2D* tex = new Texture2D();
    ASSERT_TRUE(tex->initWithImage(image));
    // Nearest filtering keeps samples near the border between the halves from mixing red and
    // green.
    tex->setAliasTexParameters();
    // The image is needed only for the upload. The texture's own reference is held until the end
    // of the test.
    image->release();

    RenderTexture* canvas = RenderTexture::create(4, 4);
    // The rectangle starts at texel column 2, so it covers just the green half, and the content
    // size follows the rectangle rather than the 4x2 texture.
    Sprite* s = Sprite::createWithTexture(tex, Rect(2, 0, 2, 2));
    EXPECT_EQ(s->getContentSize(), Size(2, 2));
    s->setPosition(2, 2);
    drawInto(canvas, s);
    EXPECT_EQ(canvasPixel(canvas, 2, 2), Color4B(0, 255, 0, 255));

    SpriteFrame* left = SpriteFrame::create(tex, Rect(0, 0, 2, 2));
    s->setSpriteFrame(left);
    EXPECT_TRUE(s->isFrameDisplayed(left));
    // Removes the green left by the first draw, so the red read below has to come from the new
    // frame.
    canvas->clear(0, 0, 0, 0);
    drawInto(canvas, s);
    EXPECT_EQ(canvasPixel(canvas, 2, 2), Color4B(255, 0, 0, 255));

    s->setFlippedX(true);  // still the left half, mirrored: same solid colour
    canvas->clear(0, 0, 0, 0);
    drawInto(canvas, s);
    EXPECT_EQ(canvasPixel(canvas, 1, 1), Color4B(255, 0, 0, 255));
    tex->release();
}

TEST_F(SpriteTest, DroppedTextureStaysAliveWhileASpriteShowsIt) {
    const std::string path = writePng(writableDir(), "lifetime.png", 4, 4, Color4B(0, 0, 255, 255));
    TextureCache* cache = TextureCache::getInstance();
    Sprite* s = Sprite::create(path);
    ASSERT_NE(s->getTexture(), nullptr);
    // The sprite has no parent, so without this reference it would go when stepFrames drains the
    // pool, and take its hold on the texture with it.
    s->retain();
    Texture2D* tex = s->getTexture();
    EXPECT_EQ(cache->addImage(path), tex) << "the cache hands out one texture per path";

    cache->removeAllTextures();
    EXPECT_EQ(cache->getTextureCount(), 0u);
    EXPECT_EQ(cache->getTextureForKey(path), nullptr);
    stepFrames(2);  // drain the auto-release pool
    ASSERT_EQ(s->getTexture(), tex);
    // Checks the GL object as well as the pointer: the texture name must still be live on the GL
    // side.
    EXPECT_TRUE(glIsTexture(tex->getName()));

    RenderTexture* canvas = RenderTexture::create(4, 4);
    s->setPosition(2, 2);
    drawInto(canvas, s);
    EXPECT_EQ(canvasPixel(canvas, 2, 2), Color4B(0, 0, 255, 255));

    // Loading again makes a fresh entry; dropping one entry by key works too.
    Texture2D* again = cache->addImage(path);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(cache->getTextureCount(), 1u);
    cache->removeTextureForKey(path);
    EXPECT_EQ(cache->getTextureCount(), 0u);
    // Balances the retain() above.
    s->release();
}

// After a scene change the cache keeps only what the new scene shows: the
// outgoing scene's pictures and pictures nobody shows go once the change
// completes (not while the transition still shows both scenes).
TEST_F(SpriteTest, SceneChangeDropsTheCachedPicturesNobodyShows) {
    TextureCache* cache = TextureCache::getInstance();
    // The counts below are absolute, so the cache has to start out empty.
    cache->removeAllTextures();
    auto picture = [&](const char* name, Color4B c) { return writePng(writableDir(), name, 4, 4, c); };
    const std::string old = picture("old.png", Color4B(255, 0, 0, 255));
    const std::string shared = picture("shared.png", Color4B(0, 255, 0, 255));
    const std::string fresh = picture("fresh.png", Color4B(0, 0, 255, 255));
    const std::string spare = picture("spare.png", Color4B(9, 9, 9, 255));
    Director* director = Director::getInstance();

    Scene* first = Scene::create();
    first->addChild(Sprite::create(old));
    first->addChild(Sprite::create(shared));
    director->runWithScene(first);
    stepFrames(2);
    ASSERT_NE(cache->addImage(spare), nullptr);  // cached, shown by nobody
    stepFrames(2);
    // The three are old, shared and spare; fresh exists only as a file until the second scene is
    // built.
    EXPECT_EQ(cache->getTextureCount(), 3u) << "no scene change yet: nothing is dropped";

    Scene* second = Scene::create();
    second->addChild(Sprite::create(shared));
    second->addChild(Sprite::create(fresh));
    director->replaceScene(TransitionFade::create(0.5f, second));
    // The frame counts depend on the fade time: these ten must end inside the 0.5 second fade, and
    // the forty after them must carry it past its end.
    stepFrames(10);
    EXPECT_NE(cache->getTextureForKey(old), nullptr) << "the outgoing scene still shows it";
    stepFrames(40);
    // While the fade runs, the running scene is not yet second, so this confirms that the change
    // has completed before the cache is examined.
    ASSERT_EQ(director->getRunningScene(), second);
    EXPECT_EQ(cache->getTextureForKey(old), nullptr);
    EXPECT_EQ(cache->getTextureForKey(spare), nullptr);
    ASSERT_NE(cache->getTextureForKey(shared), nullptr);
    ASSERT_NE(cache->getTextureForKey(fresh), nullptr);
    EXPECT_EQ(cache->getTextureCount(), 2u);
    // What stays is what the scene shows: the same textures as its sprites.
    for (Node* child : second->getChildren()) {
        // The cast holds because only sprites were added to this scene.
        Texture2D* shown = static_cast<Sprite*>(child)->getTexture();
        EXPECT_TRUE(shown == cache->getTextureForKey(shared) || shown == cache->getTextureForKey(fresh));
        EXPECT_TRUE(glIsTexture(shown->getName()));
    }
}

TEST_F(SpriteTest, FilteringSwitchesBetweenNearestAndLinear) {
    // A black and a white texel stretched over 8 canvas pixels.
    const uint8_t px[8] = {0, 0, 0, 255, 255, 255, 255, 255};
    Image* image = new Image();
    image->initWithRawData(px, 2, 1);
    Texture2D* tex = new Texture2D();
    ASSERT_TRUE(tex->initWithImage(image));
    image->release();
    RenderTexture* canvas = RenderTexture::create(8, 1);
    Sprite* s = Sprite::createWithTexture(tex);
    // Two texels times 4 give 8 pixels, and centring at (4, 0.5) lines the sprite up exactly with
    // the 8x1 canvas.
    s->setScale(4.f, 1.f);
    s->setPosition(4, 0.5f);

    tex->setAliasTexParameters();
    EXPECT_FALSE(tex->isAntiAlias());
    drawInto(canvas, s);
    // Pixel 3 has its centre at 3.5 / 4 = 0.875 texels, inside the black texel; pixel 4 is at
    // 1.125, inside the white one.
    EXPECT_EQ(canvasPixel(canvas, 3, 0), Color4B(0, 0, 0, 255));
    EXPECT_EQ(canvasPixel(canvas, 4, 0), Color4B(255, 255, 255, 255));

    tex->setAntiAliasTexParameters();
    EXPECT_TRUE(tex->isAntiAlias());
    // No clear is needed, as the opaque sprite covers the whole canvas again.
    drawInto(canvas, s);
    const Color4B mid = canvasPixel(canvas, 3, 0);
    // Texel centres lie at 0.5 and 1.5, so 0.875 is 0.375 of the way to white, about 96. The wide
    // bounds allow for differences in filter precision while still ruling out pure black or white.
    EXPECT_GT(mid.r, 60);
    EXPECT_LT(mid.r, 200);
    tex->release();
}
