// Sound through SDL2_mixer: the track as mixer music (MP3 and OGG), each
// effect on a mixer channel, both decoded from the bytes the asset source
// reads (never opened by path). Its own library (engine_audio_sdl), which
// the desktop host installs. 32 channels are allocated at start and more
// are added when all are busy, so looping tool sounds and taps never cut
// each other off.
#pragma once
#include <map>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace eng {

class SdlMixerAudioBackend : public AudioBackend {
public:
    static constexpr int kInitialChannels = 32;
    static constexpr int kMaxChannels = 256;
    // No sound file of the game comes near this.
    static constexpr size_t kMaxSoundBytes = size_t(64) << 20;

    // Opens the audio device; null when it cannot be opened. Why goes to
    // *error when given, else to the log.
    static std::unique_ptr<SdlMixerAudioBackend> create(std::string* error = nullptr);
    ~SdlMixerAudioBackend() override;

    const char* getName() const override { return "sdl_mixer"; }
    void preloadMusic(const std::string& path) override;
    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;

    void preloadEffect(const std::string& path) override;
    bool playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan,
                    float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    bool isEffectPlaying(unsigned id) const override;
    void unloadEffect(const std::string& path) override;

    int getChannelCount() const { return int(m_channelOwner.size()); }

private:
    SdlMixerAudioBackend() = default;
    bool open(std::string& error);
    _Mix_Music* loadMusic(const std::string& path);
    Mix_Chunk* loadEffect(const std::string& path);
    static std::vector<uint8_t> readSound(const std::string& path, const char* what);
    int channelOf(unsigned id) const;

    bool m_opened = false;
    struct Music {
        std::vector<uint8_t> bytes;
        _Mix_Music* music = nullptr;
    };
    std::map<std::string, Music> m_music;
    std::map<std::string, Mix_Chunk*> m_chunks;
    // Which effect id each channel was last started for; a channel is
    // reused once its sound ends, so an old id must not stop the new sound.
    std::vector<unsigned> m_channelOwner;
};

}  // namespace eng
