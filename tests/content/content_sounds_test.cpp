// Every sound the game plays decodes with the audio library the game uses:
// effects and voice lines as short sounds, the three tunes as music.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>
#include <vector>

#include "ContentPaths.h"
#include "EngineFixture.h"
#include "engine/storage/FileUtils.h"

using namespace contentcheck;

namespace {

class ContentSounds : public ::testing::Test {
protected:
    void SetUp() override {
        // The dummy driver needs no sound card; decoding is all we ask for.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
        m_root = testsupport::contentRoot() + "/";
    }
    void TearDown() override {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    std::string m_root;
};

// Seconds of a decoded chunk in the opened output format.
double seconds(const Mix_Chunk* chunk) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    const int bytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    return double(chunk->alen) / bytes / rate;
}

TEST_F(ContentSounds, EffectsAndVoicesDecodeAndStayShort) {
    for (const std::string& path : namedSounds()) {
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile((m_root + path).c_str(), "rb"), 1);
        ASSERT_NE(chunk, nullptr) << path << ": " << Mix_GetError();
        const double s = seconds(chunk);
        EXPECT_GT(s, 0.03) << path;
        EXPECT_LT(s, 4.0) << path << " is too long for an effect";
        Mix_FreeChunk(chunk);
    }
}

TEST_F(ContentSounds, BackgroundTunesDecodeAsMusic) {
    for (const std::string& path : musicTracks()) {
        Mix_Music* music = Mix_LoadMUS((m_root + path).c_str());
        ASSERT_NE(music, nullptr) << path << ": " << Mix_GetError();
        Mix_FreeMusic(music);
        // A loop long enough not to grate, short enough to stay small.
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile((m_root + path).c_str(), "rb"), 1);
        ASSERT_NE(chunk, nullptr) << path;
        EXPECT_GT(seconds(chunk), 8.0) << path;
        EXPECT_LT(seconds(chunk), 60.0) << path;
        Mix_FreeChunk(chunk);
    }
}

}  // namespace
