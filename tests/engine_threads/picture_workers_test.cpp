// Pictures decoded on the worker threads while the GL thread asks for them,
// uploads them and drops them: every picture ends up drawn or refused as a
// load at once would, whatever the interleaving. Under ThreadSanitizer
// (scripts/tsan.sh) the same cases check that the hand-over between the
// threads is free of data races.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/PictureDecoder.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"

using namespace eng;

namespace {

std::vector<uint8_t> noise(int w, int h, uint32_t seed) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (auto& b : px) b = uint8_t((seed = seed * 1103515245u + 12345u) >> 24);
    return px;
}

class PictureWorkersTest : public testsupport::EngineFixture {
protected:
    // A content folder of the test's own pictures: no pack is needed.
    void SetUp() override {
        EngineFixture::SetUp();  // the log is kept from here on
        m_dir = testsupport::makeTempDir("workers");
        ASSERT_FALSE(m_dir.empty());
        for (int i = 0; i < kPictures; ++i) {
            const int w = 40 + 7 * i, h = 30 + 5 * i;
            const std::vector<uint8_t> px = noise(w, h, uint32_t(i + 1));
            Image image;
            ASSERT_TRUE(image.initWithRawData(px.data(), w, h));
            ASSERT_TRUE(image.saveToFile(m_dir + name(i)));
        }
        // Cut short: its header is sound, its data is not.
        std::ifstream in(m_dir + name(0), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_GT(bytes.size(), 100u);
        std::ofstream(m_dir + "cut.png", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
        startEngine(64, 64, -1, -1, m_dir);
        runScene(Scene::create());
    }
    static constexpr int kPictures = 24;
    static std::string name(int i) { return std::to_string(i) + (i % 3 == 2 ? ".jpg" : ".png"); }
    std::string m_dir;
};

}  // namespace

TEST_F(PictureWorkersTest, TheFrameAndTheWorkersShareTheLoadsAndEveryPictureArrivesWhole) {
    TextureCache* cache = TextureCache::getInstance();
    std::vector<Texture2D*> textures;
    Texture2D* cut = nullptr;
    {
        TextureCache::DeferredLoads deferred;
        for (int i = 0; i < kPictures; ++i) {
            Texture2D* t = cache->addImage(name(i));
            ASSERT_NE(t, nullptr) << name(i);
            t->retain();
            textures.push_back(t);
        }
        cut = cache->addImage("cut.png");
        ASSERT_NE(cut, nullptr);
        cut->retain();
    }
    // Some are needed at once (the GL thread finishes them, taking a queued
    // job itself or waiting for a worker); the frames upload the rest.
    for (size_t i = 0; i < textures.size(); i += 5) textures[i]->finishPending();
    for (int frame = 0; frame < 600 && cache->getPendingCount() > 0; ++frame) {
        cache->uploadDecodedPictures(0.5);
        stepFrames(1);
    }
    cache->finishPendingPictures();
    for (int i = 0; i < kPictures; ++i) {
        SCOPED_TRACE(name(i));
        EXPECT_FALSE(textures[size_t(i)]->hasFailedToLoad());
        EXPECT_EQ(textures[size_t(i)]->getPixelsWide(), 40 + 7 * i);
        EXPECT_EQ(textures[size_t(i)]->getPixelsHigh(), 30 + 5 * i);
        textures[size_t(i)]->release();
    }
    EXPECT_TRUE(cut->hasFailedToLoad());
    EXPECT_TRUE(logContains("cannot decode picture: " + m_dir + "cut.png"));
    cut->release();
}

// Jobs asked for, finished from this thread while the workers run others,
// and a decoder dropped with jobs still queued and running, under a pixel
// budget small enough that the workers wait for each other.
TEST_F(PictureWorkersTest, ADecoderUnderATightBudgetFinishesOrDropsEveryJobCleanly) {
    std::vector<std::vector<uint8_t>> files;
    for (int i = 0; i < kPictures; ++i) files.push_back(FileUtils::getInstance()->getDataFromFile(name(i)));
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        auto decoder = std::make_unique<PictureDecoder>(3, 6000);
        std::vector<std::shared_ptr<PictureJob>> jobs;
        for (const auto& f : files) jobs.push_back(decoder->decode(f, Image::kDefaultMaxSide));
        // Finished here in the opposite order to the queue's.
        const size_t finished = round == 3 ? jobs.size() : size_t(4 * round);
        for (size_t k = 0; k < finished; ++k) {
            PictureJob& job = *jobs[jobs.size() - 1 - k];
            decoder->finish(job);
            ASSERT_TRUE(decoder->isDone(job));
            ASSERT_NE(job.image, nullptr);
        }
        decoder.reset();  // waits for the running jobs, drops the queued ones
    }
}
