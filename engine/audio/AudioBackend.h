// The contract every audio backend implements (SDL2_mixer, null,
// recording). The AudioEngine hands out sound ids and keeps the music
// state; a backend only makes (or records) the sound.
#pragma once
#include <string>

namespace eng {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* getName() const = 0;

    // --- the background track ---
    virtual void preloadMusic(const std::string& path) = 0;
    // Starts path from the beginning; false when it cannot be played.
    virtual bool playMusic(const std::string& path, bool loop) = 0;
    // Stops without releasing the track's data (a later play is quick).
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // True while the track sounds (not paused, not finished).
    virtual bool isMusicPlaying() const = 0;

    // --- effects, under ids chosen by the engine ---
    virtual void preloadEffect(const std::string& path) = 0;
    // False when the effect cannot be played (missing file, no channel).
    virtual bool playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan,
                            float gain) = 0;
    // Ids that are unknown or already finished are ignored.
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual bool isEffectPlaying(unsigned id) const = 0;
    virtual void unloadEffect(const std::string& path) = 0;
};

}  // namespace eng
