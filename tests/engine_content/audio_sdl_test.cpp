// The SDL2_mixer backend on SDL's dummy audio driver: real decoding of the
// tiny OGG and MP3 files in tests/data/audio, channels and ids.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ContextFixture.h"
#include "LogCapture.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/sdl/SdlMixerAudioBackend.h"
#include "engine/storage/FileUtils.h"

using eng::SdlMixerAudioBackend;

class SdlMixerTest : public contenttest::LogCapture {
protected:
    void SetUp() override {
        LogCapture::SetUp();
        // The dummy driver mixes in real time without a sound card.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        m_savedPaths = eng::FileUtils::getInstance()->getSearchPaths();
        eng::FileUtils::getInstance()->setSearchPaths({std::string(SALON_TEST_DATA_DIR) + "/"});
        m_backend = SdlMixerAudioBackend::create();
        ASSERT_NE(nullptr, m_backend) << "SDL_mixer did not open the dummy device";
    }
    void TearDown() override {
        m_backend.reset();
        eng::FileUtils::getInstance()->setSearchPaths(m_savedPaths);
        LogCapture::TearDown();
    }
    std::unique_ptr<SdlMixerAudioBackend> m_backend;
    std::vector<std::string> m_savedPaths;
};

TEST_F(SdlMixerTest, MusicInBothFormatsPlaysPausesAndStops) {
    for (const char* path : {"audio/tone.ogg", "audio/tone.mp3"}) {
        SCOPED_TRACE(path);
        m_backend->preloadMusic(path);
        ASSERT_TRUE(m_backend->playMusic(path, true));
        EXPECT_TRUE(m_backend->isMusicPlaying());
        m_backend->pauseMusic();
        EXPECT_FALSE(m_backend->isMusicPlaying());
        m_backend->resumeMusic();
        EXPECT_TRUE(m_backend->isMusicPlaying());
        m_backend->stopMusic();
        EXPECT_FALSE(m_backend->isMusicPlaying());
    }
    EXPECT_FALSE(m_backend->playMusic("audio/none.ogg", true));
    EXPECT_TRUE(logContains("audio/none.ogg"));
}

TEST_F(SdlMixerTest, ManyLoopingEffectsDoNotCutEachOtherOff) {
    // More loops than the initial channels: the backend adds channels.
    const unsigned count = SdlMixerAudioBackend::kInitialChannels + 8;
    for (unsigned id = 1; id <= count; ++id) {
        ASSERT_TRUE(m_backend->playEffect(id, id % 2 ? "audio/tone.ogg" : "audio/tone.mp3", true, 1.f, 0.f, 1.f))
            << id;
    }
    EXPECT_GE(m_backend->getChannelCount(), int(count));
    for (unsigned id = 1; id <= count; ++id) EXPECT_TRUE(m_backend->isEffectPlaying(id)) << id;

    m_backend->stopEffect(5);
    EXPECT_FALSE(m_backend->isEffectPlaying(5));
    EXPECT_TRUE(m_backend->isEffectPlaying(6));
    // Ids that were never played, and the invalid one, touch nothing.
    m_backend->stopEffect(0);
    m_backend->stopEffect(eng::AudioEngine::kInvalidSoundId);
    m_backend->stopEffect(9999);
    EXPECT_TRUE(m_backend->isEffectPlaying(1));
    EXPECT_TRUE(m_backend->isEffectPlaying(count));

    // A new sound reusing channel 5's slot does not answer to the old id.
    ASSERT_TRUE(m_backend->playEffect(100, "audio/tone.ogg", true, 1.f, 1.f, 0.5f));
    m_backend->stopEffect(5);
    EXPECT_TRUE(m_backend->isEffectPlaying(100));

    m_backend->stopAllEffects();
    for (unsigned id : {1u, 6u, count, 100u}) EXPECT_FALSE(m_backend->isEffectPlaying(id)) << id;
    EXPECT_FALSE(m_backend->playEffect(200, "audio/none.mp3", false, 1.f, 0.f, 1.f));
}

TEST_F(SdlMixerTest, TheEngineRunsOverTheMixer) {
    eng::AudioEngine* audio = eng::AudioEngine::getInstance();
    audio->setBackend(std::move(m_backend));
    audio->playBackgroundMusic("audio/tone.ogg");
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    const unsigned id = audio->playEffect("audio/tone.mp3", true);
    EXPECT_NE(eng::AudioEngine::kInvalidSoundId, id);
    EXPECT_TRUE(audio->isEffectPlaying(id));
    audio->stopEffect(id);
    EXPECT_FALSE(audio->isEffectPlaying(id));
    EXPECT_EQ(eng::AudioEngine::kInvalidSoundId, audio->playEffect("audio/none.mp3"));
    audio->setBackend(nullptr);  // closes the device
}

class AudioFallbackTest : public testsupport::ContextTest {};

// The engine opens no device of its own: silent until a host installs a
// backend. The SDL backend without a device says why and gives nothing, so
// the desktop host runs silent.
TEST_F(AudioFallbackTest, NoBackendMeansSilentAndNoDeviceMeansNoBackend) {
    std::vector<std::string> lines;
    eng::setLogSink([&lines](const std::string& l) { lines.push_back(l); });
    const char* old = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);

    std::string why;
    EXPECT_EQ(SdlMixerAudioBackend::create(&why), nullptr);
    EXPECT_FALSE(why.empty());

    eng::AudioEngine* audio = eng::AudioEngine::getInstance();
    audio->end();
    EXPECT_STREQ("null", audio->getBackend()->getName());
    // The game carries on: sounds get ids, music reports playing.
    EXPECT_NE(eng::AudioEngine::kInvalidSoundId, audio->playEffect("audio/tone.ogg"));
    audio->playBackgroundMusic("audio/tone.ogg");
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    for (const std::string& l : lines) EXPECT_NE(l.rfind("audio:", 0), 0u) << "no device was tried: " << l;

    if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
    audio->setBackend(nullptr);
    eng::setLogSink(nullptr);
}

namespace {
// Sound files served from memory under package-relative names, as an asset
// manager would: nothing of them exists on disk under those names.
class PackageSource : public eng::AssetSource {
public:
    std::map<std::string, std::vector<uint8_t>> files;

protected:
    bool fileExists(const std::string& n) const override { return files.count(n) != 0; }
    long long fileSize(const std::string& n) const override {
        return files.count(n) ? static_cast<long long>(files.at(n).size()) : -1;
    }
    bool readFile(const std::string& n, std::vector<uint8_t>& out, size_t cap) const override {
        out.clear();
        if (!files.count(n) || files.at(n).size() > cap) return false;
        out = files.at(n);
        return true;
    }
};
}  // namespace

TEST_F(SdlMixerTest, SoundsAreDecodedFromTheBytesOfTheInstalledSource) {
    eng::FileUtils* files = eng::FileUtils::getInstance();
    auto source = std::make_unique<PackageSource>();
    for (const char* name : {"tone.ogg", "tone.mp3"})
        source->files[std::string("Sound/") + name] = files->getDataFromFile(std::string("audio/") + name);
    ASSERT_FALSE(source->files["Sound/tone.ogg"].empty());
    files->setAssetSource(std::move(source));
    files->setSearchPaths({});
    EXPECT_TRUE(m_backend->playMusic("Sound/tone.ogg", true));
    EXPECT_TRUE(m_backend->isMusicPlaying());
    EXPECT_TRUE(m_backend->playEffect(1, "Sound/tone.mp3", true, 1, 0, 1));
    EXPECT_TRUE(m_backend->isEffectPlaying(1));
    EXPECT_FALSE(m_backend->playEffect(2, "audio/tone.mp3", false, 1, 0, 1)) << "the disk is not the package";
    m_backend->stopMusic();
    m_backend->stopAllEffects();
    files->setAssetSource(nullptr);
}
