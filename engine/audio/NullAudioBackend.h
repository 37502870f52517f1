// The silent backend: accepts everything and plays nothing. Used when no
// audio device opens, so the game runs the same, only without sound.
#pragma once
#include <set>

#include "engine/audio/AudioBackend.h"

namespace eng {

class NullAudioBackend : public AudioBackend {
public:
    const char* getName() const override { return "null"; }
    void preloadMusic(const std::string&) override {}
    bool playMusic(const std::string&, bool) override;
    void stopMusic() override { m_musicOn = false; m_musicPaused = false; }
    void pauseMusic() override { if (m_musicOn) m_musicPaused = true; }
    void resumeMusic() override { m_musicPaused = false; }
    bool isMusicPlaying() const override { return m_musicOn && !m_musicPaused; }

    void preloadEffect(const std::string&) override {}
    bool playEffect(unsigned id, const std::string&, bool loop, float, float, float) override;
    void stopEffect(unsigned id) override { m_looping.erase(id); }
    void stopAllEffects() override { m_looping.clear(); }
    // A silent one-shot effect is over at once; a looping one lasts until stopped.
    bool isEffectPlaying(unsigned id) const override { return m_looping.count(id) != 0; }
    void unloadEffect(const std::string&) override {}

private:
    bool m_musicOn = false;
    bool m_musicPaused = false;
    std::set<unsigned> m_looping;
};

}  // namespace eng
