// The audio engine: id bookkeeping, music state and event lines over a backend.
#include "engine/audio/AudioEngine.h"

#include <cstdio>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/CurrentInstance.h"
#include "engine/core/Log.h"

namespace eng {

// Turns the game's sound calls into backend calls, while the music state and the effect ids are
// kept here. Each use of the backend goes through getBackend(), which fills an empty slot with the
// silent one, so no method needs a null check. Starting, pausing, resuming or stopping the track
// calls the backend first, then moves m_musicState and sends the event line. Effects carry no
// state here beyond their number: nextId() hands it out, and isIssued() screens it before a stop
// or a query goes further.
AudioEngine* AudioEngine::getInstance() { return CurrentInstance<AudioEngine>::get("AudioEngine"); }

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    m_backend.reset();  // close the old device before a new one opens
    m_backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    // No "music stop" line is sent here. The id counter runs on, so the new backend does not start
    // again at 1.
    m_musicState = MusicState::Stopped;
}

AudioBackend* AudioEngine::getBackend() {
    // Silent until the host installs a backend.
    if (!m_backend) m_backend = std::make_unique<NullAudioBackend>();
    return m_backend.get();
}

void AudioEngine::end() {
    m_backend.reset();
    m_musicState = MusicState::Stopped;
}

void AudioEngine::preloadBackgroundMusic(const std::string& path) {
    if (path.empty()) return;
    getBackend()->preloadMusic(path);
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    if (path.empty()) {
        log("audio: playBackgroundMusic without a path ignored");
        return;
    }
    // Stopping first puts "music stop" ahead of "music start". If the new track then fails, the
    // old one is already silent, the state stays Stopped and m_musicPath keeps the earlier name.
    stopBackgroundMusic();
    if (!getBackend()->playMusic(path, loop)) return;  // the backend logged why
    m_musicPath = path;
    m_musicState = MusicState::Playing;
    emitEvent("music", "start " + path);
}

void AudioEngine::stopBackgroundMusic() {
    if (m_musicState == MusicState::Stopped) return;
    getBackend()->stopMusic();
    m_musicState = MusicState::Stopped;
    emitEvent("music", "stop");
}

void AudioEngine::pauseBackgroundMusic() {
    if (m_musicState != MusicState::Playing) return;
    getBackend()->pauseMusic();
    m_musicState = MusicState::Paused;
    emitEvent("music", "pause");
}

void AudioEngine::resumeBackgroundMusic() {
    if (m_musicState != MusicState::Paused) return;
    getBackend()->resumeMusic();
    m_musicState = MusicState::Playing;
    emitEvent("music", "resume");
}

bool AudioEngine::isBackgroundMusicPlaying() {
    // The backend knows when a one-shot track has run out.
    return m_musicState == MusicState::Playing && getBackend()->isMusicPlaying();
}

void AudioEngine::preloadEffect(const std::string& path) {
    if (path.empty()) return;
    getBackend()->preloadEffect(path);
}

// Counts up and skips the reserved values: after 0xFFFFFFFE the increment gives kInvalidSoundId,
// so 1 is returned and m_idsWrapped is set.
unsigned AudioEngine::nextId() {
    ++m_lastId;
    // 0 is never an id and all bits set means "nothing played".
    if (m_lastId == kInvalidSoundId || m_lastId == 0) {
        m_lastId = 1;
        m_idsWrapped = true;
    }
    return m_lastId;
}

// With m_lastId at 3, id 4 is refused. After a wrap the counter is small again and proves nothing,
// so any unreserved id passes.
bool AudioEngine::isIssued(unsigned id) const {
    if (id == 0 || id == kInvalidSoundId) return false;
    return m_idsWrapped || id <= m_lastId;
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    if (path.empty()) return kInvalidSoundId;
    AudioBackend* backend = getBackend();
    // The number is used up even when the backend refuses: if 5 fails, the next effect gets 6.
    const unsigned id = nextId();
    if (!backend->playEffect(id, path, loop, pitch, pan, gain)) return kInvalidSoundId;
    static const std::string kEffect = "effect";
    // The longest text is a space, ten digits and the terminator, 12 bytes.
    char number[16];
    std::snprintf(number, sizeof number, " %u", id);
    m_eventText.assign("start ");
    m_eventText += path;
    m_eventText += number;
    emitEvent(kEffect, m_eventText);
    return id;
}

void AudioEngine::stopEffect(unsigned soundId) {
    if (!isIssued(soundId)) return;
    getBackend()->stopEffect(soundId);
    emitEvent("effect", "stop " + std::to_string(soundId));
}

void AudioEngine::stopAllEffects() {
    getBackend()->stopAllEffects();
    emitEvent("effect", "stopall");
}

bool AudioEngine::isEffectPlaying(unsigned soundId) {
    return isIssued(soundId) && getBackend()->isEffectPlaying(soundId);
}

void AudioEngine::unloadEffect(const std::string& path) {
    if (path.empty()) return;
    getBackend()->unloadEffect(path);
}

}  // namespace eng
