// The audio engine: one background track and any number of effects, played
// through the AudioBackend the host installs (SDL2_mixer on the desktop, a
// recording one in tests); silent until one is installed.
//
// Effects are identified by ids the engine hands out (1, 2, 3, ...;
// kInvalidSoundId, all bits set, means nothing was played). Stopping an id
// that is unknown, finished or kInvalidSoundId does nothing.
//
// Every change that a listener could hear is also sent as an event line
// (eng::emitEvent): "music start <path>", "music stop", "music pause",
// "music resume", "effect start <path> <id>", "effect stop <id>",
// "effect stopall".
#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace eng {

class AudioEngine {
public:
    static constexpr unsigned kInvalidSoundId = 0xFFFFFFFFu;

    // Made by the engine context; getInstance() is the current context's.
    AudioEngine() = default;
    static AudioEngine* getInstance();

    // Replaces the backend (a null pointer selects the silent one). The old
    // backend is closed; the music state starts over as stopped.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    // The backend in use; the silent one when none was installed.
    AudioBackend* getBackend();
    // Closes the backend (the next use is silent).
    void end();

    // --- background track ---
    void preloadBackgroundMusic(const std::string& path);
    // Stops the current track, then plays path from the beginning.
    void playBackgroundMusic(const std::string& path, bool loop = true);
    // The track's data stays loaded.
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying();
    const std::string& getCurrentMusic() const { return m_musicPath; }

    // --- effects ---
    void preloadEffect(const std::string& path);
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.f, float pan = 0.f,
                        float gain = 1.f);
    void stopEffect(unsigned soundId);
    void stopAllEffects();
    bool isEffectPlaying(unsigned soundId);
    void unloadEffect(const std::string& path);

private:
    enum class MusicState { Stopped, Playing, Paused };
    unsigned nextId();
    bool isIssued(unsigned id) const;

    std::unique_ptr<AudioBackend> m_backend;
    MusicState m_musicState = MusicState::Stopped;
    std::string m_musicPath;
    // The text of an effect's event line, built in place: playing a sound
    // on a steady frame allocates nothing once it has grown.
    std::string m_eventText;
    unsigned m_lastId = 0;
    bool m_idsWrapped = false;
};

}  // namespace eng
