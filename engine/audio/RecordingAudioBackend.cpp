// The recording backend.
#include "engine/audio/RecordingAudioBackend.h"

namespace eng {

// Logs each preload, play, pause, resume, stop and unload in m_calls, and separately models what
// would still be sounding in the music flags and m_loopingIds. Plays are logged before
// m_unplayable is consulted, so refused ones appear in the log too. Clearing the log leaves the
// modelled playback state alone.
void RecordingAudioBackend::preloadMusic(const std::string& path) {
    m_calls.push_back({CallKind::PreloadMusic, path});
}

bool RecordingAudioBackend::playMusic(const std::string& path, bool loop) {
    Call c{CallKind::PlayMusic, path};
    c.loop = loop;
    m_calls.push_back(c);
    // A refused play changes neither m_music nor the flags, so a track that was already on stays
    // on.
    if (m_unplayable.count(path)) return false;
    m_music = path;
    m_musicOn = true;
    m_musicPaused = false;
    return true;
}

void RecordingAudioBackend::stopMusic() {
    m_calls.push_back({CallKind::StopMusic, ""});
    m_musicOn = false;
    m_musicPaused = false;
}

void RecordingAudioBackend::pauseMusic() {
    m_calls.push_back({CallKind::PauseMusic, ""});
    if (m_musicOn) m_musicPaused = true;
}

void RecordingAudioBackend::resumeMusic() {
    m_calls.push_back({CallKind::ResumeMusic, ""});
    m_musicPaused = false;
}

void RecordingAudioBackend::preloadEffect(const std::string& path) {
    m_calls.push_back({CallKind::PreloadEffect, path});
}

bool RecordingAudioBackend::playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan,
                                       float gain) {
    Call c{CallKind::PlayEffect, path};
    c.loop = loop;
    c.id = id;
    c.pitch = pitch;
    c.pan = pan;
    c.gain = gain;
    m_calls.push_back(c);
    if (m_unplayable.count(path)) return false;
    // One-shots are not stored, which is why isEffectPlaying reports them as over immediately.
    if (loop) m_loopingIds.insert(id);
    return true;
}

void RecordingAudioBackend::stopEffect(unsigned id) {
    Call c{CallKind::StopEffect, ""};
    c.id = id;
    m_calls.push_back(c);
    // Erasing an id that is not in the set has no effect, so one-shot and unknown ids need no
    // check.
    m_loopingIds.erase(id);
}

void RecordingAudioBackend::stopAllEffects() {
    m_calls.push_back({CallKind::StopAllEffects, ""});
    m_loopingIds.clear();
}

void RecordingAudioBackend::unloadEffect(const std::string& path) {
    m_calls.push_back({CallKind::UnloadEffect, path});
}

std::vector<RecordingAudioBackend::Call> RecordingAudioBackend::callsOf(CallKind kind) const {
    std::vector<Call> out;
    for (const Call& c : m_calls) {
        if (c.kind == kind) out.push_back(c);
    }
    return out;
}

std::vector<std::string> RecordingAudioBackend::effectsPlayed() const {
    std::vector<std::string> out;
    for (const Call& c : m_calls) {
        // A logged call holds no result, so refused plays are recognised by looking their path up
        // in m_unplayable as it stands now.
        if (c.kind == CallKind::PlayEffect && !m_unplayable.count(c.path)) out.push_back(c.path);
    }
    return out;
}

}  // namespace eng
