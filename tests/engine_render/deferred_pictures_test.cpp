// Pictures loaded while the texture cache defers its loads: decoded on
// worker threads, uploaded when first needed or by the frame. They must draw
// exactly what a load at once draws, fail as loudly, and never draw unready.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <thread>

#include "EngineFixture.h"
#include "RenderHelpers.h"
#include "engine/renderer/PictureDecoder.h"
#include "engine/renderer/PictureWorkers.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Sprite.h"

using namespace eng;
using rendertest::drawInto;
using testsupport::EngineFixture;

namespace {

// Soft alpha over a corner-to-corner colour ramp, a transparent border and
// (when holes) a transparent middle: premultiplying, trimming and the
// opaque test all have something to get wrong.
std::vector<uint8_t> rampPixels(int w, int h, bool soft, bool holes) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * w + x) * 4];
            p[0] = uint8_t(255 * x / (w - 1));
            p[1] = uint8_t(255 * y / (h - 1));
            p[2] = uint8_t(90 + (x * y) % 120);
            const bool border = x < 3 || y < 2 || x >= w - 4 || y >= h - 5;
            const bool hole = holes && std::abs(x - w / 2) < 4 && std::abs(y - h / 2) < 4;
            p[3] = !soft ? 255 : (border || hole) ? 0 : uint8_t(40 + (x * 7 + y * 3) % 216);
        }
    return px;
}

std::vector<uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class DeferredPicturesTest : public EngineFixture {
protected:
    TextureCache* cache() const { return TextureCache::getInstance(); }

    std::string save(const std::string& name, const std::vector<uint8_t>& px, int w, int h) {
        Image image;
        image.initWithRawData(px.data(), w, h);
        const std::string path = writableDir() + name;
        EXPECT_TRUE(image.saveToFile(path));
        return path;
    }

    // The picture drawn once into a canvas of its size, read back.
    std::vector<uint8_t> drawn(Texture2D* texture) {
        RenderTexture* canvas = RenderTexture::create(texture->getPixelsWide(), texture->getPixelsHigh());
        canvas->clear(0.2f, 0.4f, 0.6f, 1.f);
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setAnchorPoint(Vec2(0, 0));
        drawInto(canvas, sprite);
        Image* image = canvas->newImage();
        std::vector<uint8_t> px(image->getData(), image->getData() + image->getDataLen());
        image->release();
        return px;
    }

    Texture2D* addDeferred(const std::string& path) {
        TextureCache::DeferredLoads deferred;
        return cache()->addImage(path);
    }
};

TEST_F(DeferredPicturesTest, ADeferredPictureDrawsWhatALoadAtOnceDraws) {
    struct Case {
        const char* name;
        const char* ext;
        bool soft, holes;
    };
    const Case cases[] = {
        {"soft alpha with a hole", "png", true, true},
        {"soft alpha", "png", true, false},
        {"opaque PNG", "png", false, false},
        {"JPEG", "jpg", false, false},
    };
    const int w = 37, h = 29;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> px = rampPixels(w, h, c.soft, c.holes);
        const std::string now = save(std::string("now_") + c.name + "." + c.ext, px, w, h);
        const std::string later = save(std::string("later_") + c.name + "." + c.ext, px, w, h);

        Texture2D* atOnce = cache()->addImage(now);
        ASSERT_NE(atOnce, nullptr);
        Texture2D* deferred = addDeferred(later);
        ASSERT_NE(deferred, nullptr);
        EXPECT_TRUE(deferred->isPending());
        // Known from the header, before any pixel has arrived.
        EXPECT_EQ(deferred->getPixelsWide(), w);
        EXPECT_EQ(deferred->getPixelsHigh(), h);
        EXPECT_EQ(deferred->hasPremultipliedAlpha(), atOnce->hasPremultipliedAlpha());
        EXPECT_EQ(cache()->addImage(later), deferred) << "one texture per picture, pending or not";

        EXPECT_EQ(drawn(deferred), drawn(atOnce));
        EXPECT_FALSE(deferred->isPending()) << "drawing it uploaded it";
        EXPECT_EQ(deferred->isOpaque(), atOnce->isOpaque());
        EXPECT_EQ(deferred->isOpaque(), !c.soft);
        // Asking for its GL name alone (a sampler a program binds) uploads it too.
        Texture2D* named = addDeferred(save(std::string("named_") + c.name + "." + c.ext, px, w, h));
        ASSERT_NE(named, nullptr);
        ASSERT_TRUE(named->isPending());
        EXPECT_TRUE(glIsTexture(named->getName()));
        EXPECT_FALSE(named->isPending());
        Rect a, b;
        ASSERT_TRUE(atOnce->getAlphaBounds(a));
        ASSERT_TRUE(deferred->getAlphaBounds(b));
        EXPECT_EQ(a, b);
    }
}

// The content generator stores pictures with alpha premultiplied and says
// so in a text chunk: only that exact mark, before the picture data, is
// trusted; such a picture draws what its straight original draws, loaded at
// once or deferred, without being multiplied again.
TEST_F(DeferredPicturesTest, APictureMarkedPremultipliedIsTakenAsStoredAndDrawsLikeItsStraightOriginal) {
    const int w = 31, h = 23;
    const std::vector<uint8_t> straight = rampPixels(w, h, true, true);
    const std::string original = save("original.png", straight, w, h);
    Texture2D* reference = cache()->addImage(original);
    ASSERT_NE(reference, nullptr);
    const std::vector<uint8_t> expected = drawn(reference);
    struct Case {
        const char* what;
        const char* key;
        const char* value;
        bool premultiplied, beforeData, trusted;
    };
    const Case cases[] = {
        {"marked", "salon-alpha", "premultiplied", true, true, true},
        {"another key", "alpha", "premultiplied", false, true, false},
        {"another value", "salon-alpha", "straight", false, true, false},
        {"mark after the picture data", "salon-alpha", "premultiplied", false, false, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> png = rendertest::pngWithText(straight, w, h, c.key, c.value, c.premultiplied,
                                                                 c.beforeData, writableDir() + "scratch.png");
        Image image;
        ASSERT_TRUE(image.initWithImageData(png.data(), png.size()));
        EXPECT_EQ(image.isPremultiplied(), c.trusted);
        for (bool deferred : {false, true}) {
            const std::string path = writableDir() + "marked_" + std::to_string(n++) + ".png";
            std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                         std::streamsize(png.size()));
            Texture2D* texture = deferred ? addDeferred(path) : cache()->addImage(path);
            ASSERT_NE(texture, nullptr);
            EXPECT_TRUE(texture->hasPremultipliedAlpha());
            EXPECT_EQ(drawn(texture), expected) << (deferred ? "deferred" : "at once");
        }
    }
    // A JPEG never is, whatever it holds.
    Image jpeg;
    ASSERT_TRUE(jpeg.initWithImageFile(save("plain.jpg", straight, w, h)));
    EXPECT_FALSE(jpeg.isPremultiplied());
}

TEST_F(DeferredPicturesTest, TheFrameUploadsWhatTheWorkersHaveDecoded) {
    const std::vector<uint8_t> px = rampPixels(64, 48, true, false);
    std::vector<Texture2D*> textures;
    for (int i = 0; i < 6; ++i) {
        Texture2D* t = addDeferred(save("frame_" + std::to_string(i) + ".png", px, 64, 48));
        ASSERT_NE(t, nullptr);
        t->retain();
        textures.push_back(t);
    }
    EXPECT_EQ(cache()->getPendingCount(), 6u);
    // Frames only: nothing draws these, yet they go up once decoded.
    for (int frame = 0; frame < 600 && cache()->getPendingCount() > 0; ++frame) {
        stepFrames(1);
        if (cache()->getPendingCount() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(cache()->getPendingCount(), 0u);
    for (Texture2D* t : textures) {
        EXPECT_FALSE(t->isPending());
        EXPECT_TRUE(glIsTexture(t->getName()));
        t->release();
    }
}

TEST_F(DeferredPicturesTest, BadPicturesFailAsLoudlyAsLoadsAtOnce) {
    const std::string missing = writableDir() + "nowhere.png";
    const std::string junk = writableDir() + "junk.png";
    std::ofstream(junk, std::ios::binary) << "\x89PNG\r\n\x1a\nthis is not a png";
    // Refused from their header: no texture at all, as today.
    for (const std::string& path : {missing, junk}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(addDeferred(path), nullptr);
        EXPECT_TRUE(logContains(path));
        EXPECT_EQ(cache()->getTextureForKey(path), nullptr);
    }

    // A sound header over damaged data: handed out pending, then drawn as
    // nothing once the decode fails, with the path in the log.
    const std::string whole = save("whole.png", rampPixels(120, 90, true, false), 120, 90);
    std::vector<uint8_t> bytes = fileBytes(whole);
    ASSERT_GT(bytes.size(), 400u);
    bytes.resize(bytes.size() / 2);
    const std::string cut = writableDir() + "cut.png";
    std::ofstream(cut, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    Texture2D* damaged = addDeferred(cut);
    ASSERT_NE(damaged, nullptr);
    damaged->retain();
    const std::vector<uint8_t> shown = drawn(damaged);
    EXPECT_TRUE(damaged->hasFailedToLoad());
    EXPECT_TRUE(damaged->isKnownClear());
    EXPECT_TRUE(logContains("cannot decode picture: " + cut));
    // Nothing was drawn: the canvas keeps its clear colour.
    ASSERT_EQ(shown.size(), size_t(120 * 90 * 4));
    EXPECT_EQ(shown[0], 51);
    EXPECT_EQ(shown[shown.size() / 2 + 2], 153);
    // Asked for again, it is refused as a load at once refuses it.
    EXPECT_EQ(cache()->addImage(cut), nullptr);
    damaged->release();
}

TEST_F(DeferredPicturesTest, WithoutWorkersTheThreadThatFinishesAJobDecodesIt) {
    const std::string path = save("inline.png", rampPixels(20, 10, true, true), 20, 10);
    PictureDecoder decoder(0);
    EXPECT_EQ(decoder.getThreadCount(), 0);
    std::shared_ptr<PictureJob> job = decoder.decode(fileBytes(path), 64);
    EXPECT_FALSE(decoder.isDone(*job));
    decoder.finish(*job);
    ASSERT_TRUE(decoder.isDone(*job));
    ASSERT_NE(job->image, nullptr);
    EXPECT_EQ(job->image->getWidth(), 20);
    EXPECT_FALSE(job->opaque);
    EXPECT_TRUE(job->failure.empty());
    // Too large for the job's limit: refused, the reason kept for the log.
    std::shared_ptr<PictureJob> big = decoder.decode(fileBytes(path), 8);
    decoder.finish(*big);
    EXPECT_EQ(big->image, nullptr);
    ASSERT_FALSE(big->failure.empty());
    EXPECT_NE(big->failure.front().find("larger than 8"), std::string::npos);
}

// The workers never decode more pixels at once than the budget allows,
// however many pictures wait; one picture larger than the whole budget
// still decodes, alone.
TEST_F(DeferredPicturesTest, TheWorkersDecodeNoMorePixelsAtOnceThanTheBudget) {
    const int w = 400, h = 250;  // 100,000 pixels each
    std::vector<uint8_t> noise(size_t(w) * h * 4);
    uint32_t r = 99;
    for (auto& b : noise) b = uint8_t((r = r * 1103515245u + 12345u) >> 24);
    const std::vector<uint8_t> smallFile = fileBytes(save("budget.png", noise, w, h));
    std::vector<uint8_t> wide(size_t(w) * 2 * h * 4);
    for (size_t i = 0; i < wide.size(); ++i) wide[i] = noise[i % noise.size()];
    const std::vector<uint8_t> bigFile = fileBytes(save("budget-big.png", wide, w * 2, h));

    PictureDecoder decoder(4, 250000);  // two small pictures fit, the big one not at all
    std::vector<std::shared_ptr<PictureJob>> jobs;
    for (int i = 0; i < 16; ++i) {
        jobs.push_back(decoder.decode(i == 5 ? bigFile : smallFile, Image::kDefaultMaxSide));
    }
    for (auto& job : jobs) decoder.finish(*job);
    for (size_t i = 0; i < jobs.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(jobs[i]->image, nullptr);
        EXPECT_EQ(jobs[i]->image->getWidth(), i == 5 ? w * 2 : w);
    }
    EXPECT_LE(decoder.getPeakPixelsInFlight(), 250000) << "the big picture must have run alone";
}

// Workers outside the program (a browser's): their answer completes a
// picture; one needed before its answer decodes here and the late answer
// is dropped; workers that refuse a job leave it to be decoded here. Each
// way draws what a load at once draws, and the decoder keeps no job or
// picture once it is done.
TEST_F(DeferredPicturesTest, PicturesDecodedByOutsideWorkersDrawWhatALoadAtOnceDraws) {
    struct Posted {
        unsigned id;
        std::vector<uint8_t> bytes;
        int maxSide;
    };
    struct HeldWorkers : PictureWorkers {
        bool accept = true;
        std::vector<Posted> posted;
        bool post(unsigned id, const std::vector<uint8_t>& bytes, int maxSide) override {
            if (accept) posted.push_back({id, bytes, maxSide});
            return accept;
        }
    };
    // The answer as a worker elsewhere makes it: decoded and prepared, then
    // only the pixels and what was measured cross over.
    auto answer = [](PictureDecoder& decoder, const Posted& p, Image** sent = nullptr) {
        Image decoded;
        ASSERT_TRUE(decoded.initWithImageData(p.bytes.data(), p.bytes.size(), p.maxSide));
        bool opaque = false;
        Rect bounds;
        Texture2D::preparePixels(&decoded, opaque, bounds);
        Image* copy = new Image();
        ASSERT_TRUE(copy->initWithRawData(decoded.getData(), decoded.getWidth(), decoded.getHeight(),
                                          decoded.hasAlpha(), decoded.hasAlpha()));
        if (sent) {
            copy->retain();
            *sent = copy;
        }
        decoder.deliver(p.id, copy, opaque, bounds, {});
    };
    HeldWorkers workers;
    auto decoder = std::make_shared<PictureDecoder>(0, PictureDecoder::kDefaultPixelBudget, &workers);
    cache()->setPictureDecoder(decoder);

    struct Case {
        const char* name;
        const char* ext;
        bool soft, holes;
        enum { kAnswered, kNeededFirst, kRefused } how;
    };
    const Case cases[] = {
        {"soft alpha with a hole, answered", "png", true, true, Case::kAnswered},
        {"opaque PNG, answered", "png", false, false, Case::kAnswered},
        {"JPEG, answered", "jpg", false, false, Case::kAnswered},
        {"soft alpha, needed before the answer", "png", true, false, Case::kNeededFirst},
        {"soft alpha, refused by the workers", "png", true, true, Case::kRefused},
    };
    const int w = 37, h = 29;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> px = rampPixels(w, h, c.soft, c.holes);
        Texture2D* atOnce = cache()->addImage(save(std::string("now_") + c.name + "." + c.ext, px, w, h));
        ASSERT_NE(atOnce, nullptr);
        workers.accept = c.how != Case::kRefused;
        workers.posted.clear();
        Texture2D* later = addDeferred(save(std::string("out_") + c.name + "." + c.ext, px, w, h));
        ASSERT_NE(later, nullptr);
        ASSERT_TRUE(later->isPending());
        EXPECT_EQ(workers.posted.size(), c.how == Case::kRefused ? 0u : 1u);
        EXPECT_EQ(decoder->getPostedCount(), workers.posted.size());
        EXPECT_FALSE(later->isPendingDecoded());

        if (c.how == Case::kAnswered) {
            answer(*decoder, workers.posted.front());
            EXPECT_EQ(decoder->getPostedCount(), 0u);
            EXPECT_TRUE(later->isPendingDecoded()) << "the answer completed it";
            EXPECT_EQ(cache()->uploadDecodedPictures(), 1);
            EXPECT_FALSE(later->isPending());
        }
        EXPECT_EQ(drawn(later), drawn(atOnce));
        EXPECT_EQ(later->isOpaque(), atOnce->isOpaque());
        Rect a, b;
        ASSERT_TRUE(atOnce->getAlphaBounds(a));
        ASSERT_TRUE(later->getAlphaBounds(b));
        EXPECT_EQ(a, b);
        if (c.how == Case::kNeededFirst) {
            EXPECT_EQ(decoder->getPostedCount(), 0u) << "finished here, it is no longer waited for";
            Image* late = nullptr;
            answer(*decoder, workers.posted.front(), &late);
            ASSERT_NE(late, nullptr);
            EXPECT_EQ(late->getReferenceCount(), 1u) << "the late answer was dropped, not kept";
            late->release();
            EXPECT_EQ(drawn(later), drawn(atOnce));
        }
    }
    // Done jobs are held by nothing but their textures (which let go of
    // them when they upload).
    std::shared_ptr<PictureJob> job = decoder->decode(fileBytes(save("alone.png", rampPixels(8, 8, true, false), 8, 8)), 64);
    decoder->finish(*job);
    EXPECT_EQ(job.use_count(), 1);
    cache()->setPictureDecoder(nullptr);
}

}  // namespace
