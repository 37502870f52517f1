// A backend for tests: plays nothing and records every call, so a test can
// assert what the player would have heard (which track, which effects,
// looping or not, under which id, and what was stopped).
#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace eng {

class RecordingAudioBackend : public AudioBackend {
public:
    enum class CallKind {
        PreloadMusic, PlayMusic, StopMusic, PauseMusic, ResumeMusic,
        PreloadEffect, PlayEffect, StopEffect, StopAllEffects, UnloadEffect
    };
    struct Call {
        CallKind kind;
        std::string path;    // "" for calls without a path
        bool loop = false;
        unsigned id = 0;     // effect id for PlayEffect and StopEffect
        float pitch = 1.f, pan = 0.f, gain = 1.f;
    };

    const char* getName() const override { return "recording"; }
    void preloadMusic(const std::string& path) override;
    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return m_musicOn && !m_musicPaused; }

    void preloadEffect(const std::string& path) override;
    bool playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan,
                    float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    // One-shot effects count as over at once, looping ones until stopped.
    bool isEffectPlaying(unsigned id) const override { return m_loopingIds.count(id) != 0; }
    void unloadEffect(const std::string& path) override;

    // Makes the next plays of path fail, as a missing file would.
    void setUnplayable(const std::string& path) { m_unplayable.insert(path); }

    const std::vector<Call>& getCalls() const { return m_calls; }
    void clear() { m_calls.clear(); }
    // The calls of one kind, in order.
    std::vector<Call> callsOf(CallKind kind) const;
    // Paths of the effects started, in order.
    std::vector<std::string> effectsPlayed() const;
    // The track started last ("" if none) and whether it still plays.
    const std::string& getCurrentMusic() const { return m_music; }
    // Looping effects started and not stopped since, by id.
    const std::set<unsigned>& getLoopingIds() const { return m_loopingIds; }

private:
    std::vector<Call> m_calls;
    std::set<std::string> m_unplayable;
    std::set<unsigned> m_loopingIds;
    std::string m_music;
    bool m_musicOn = false;
    bool m_musicPaused = false;
};

}  // namespace eng
