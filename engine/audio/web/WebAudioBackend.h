// Sound in the browser through Web Audio: each file is read through the
// asset interface, decoded by the browser (MP3 included) and played from
// its buffer. Browsers start an audio context suspended until the page is
// touched; the first touch, click or key resumes it, and music asked for
// before that starts then.
#pragma once
#include "engine/audio/AudioBackend.h"

namespace eng {
namespace web {

class WebAudioBackend : public AudioBackend {
public:
    const char* getName() const override { return "webaudio"; }
    void preloadMusic(const std::string& path) override;
    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void preloadEffect(const std::string& path) override;
    bool playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    bool isEffectPlaying(unsigned id) const override;
    void unloadEffect(const std::string& path) override;

private:
    // Hands the file's bytes to the page's decoder once; false when missing.
    bool load(const std::string& path) const;
};

}  // namespace web
}  // namespace eng
