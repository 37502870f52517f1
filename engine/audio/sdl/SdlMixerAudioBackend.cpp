// SDL2_mixer backend: sounds decoded from the bytes the asset source reads.
#include "engine/audio/sdl/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/storage/FileUtils.h"

namespace eng {

// Plays music and effects through SDL2_mixer from bytes read by way of FileUtils. Both loaders
// look in a cache keyed by path first; music stays cached until destruction, effects until
// unloadEffect. m_channelOwner links mixer channels to engine ids: playEffect records the id, and
// stopping or querying an effect searches for it. A backend is usable only after open has
// succeeded, which create ensures before handing one out.
std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::create(std::string* error) {
    std::unique_ptr<SdlMixerAudioBackend> backend(new SdlMixerAudioBackend());
    std::string why;
    if (!backend->open(why)) {
        if (error) *error = why;
        else log("audio: %s", why.c_str());
        return nullptr;
    }
    return backend;
}

bool SdlMixerAudioBackend::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio cannot start: ") + SDL_GetError();
        return false;
    }
    // Stereo at 44100 Hz with 1024 sample frames per buffer, so one buffer lasts about 23 ms.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("no audio device: ") + Mix_GetError();
        // Undone here because the destructor does nothing while m_opened is false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    const int wanted = MIX_INIT_MP3 | MIX_INIT_OGG;
    const int got = Mix_Init(wanted);
    if ((got & wanted) != wanted) {
        // Not fatal: the other format may still work.
        log("audio: SDL_mixer lacks%s%s support", (got & MIX_INIT_MP3) ? "" : " MP3",
            (got & MIX_INIT_OGG) ? "" : " OGG");
    }
    // From here on the destructor is responsible for the shutdown.
    m_opened = true;
    // One slot for each channel the mixer reports as allocated, which keeps the vector's indices
    // equal to channel numbers.
    m_channelOwner.assign(size_t(Mix_AllocateChannels(kInitialChannels)), 0u);
    return true;
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    if (!m_opened) return;
    // Playback stops first, then the sounds are freed while the mixer is still open, and the
    // device closes last. The music objects go before m_music is destroyed, because they read from
    // the bytes stored there.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& m : m_music) Mix_FreeMusic(m.second.music);
    for (auto& c : m_chunks) Mix_FreeChunk(c.second);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

_Mix_Music* SdlMixerAudioBackend::loadMusic(const std::string& path) {
    auto it = m_music.find(path);
    if (it != m_music.end()) return it->second.music;
    std::vector<uint8_t> bytes = readSound(path, "music");
    // Failures are not cached, so a later request for the same path tries the file again.
    if (bytes.empty()) return nullptr;
    // The mixer streams music from the bytes while it plays: they are kept
    // beside the track (a vector's buffer does not move when the map grows).
    Music entry;
    entry.bytes = std::move(bytes);
    // The RWops only points into entry.bytes. The cast to int fits because readSound asks for at
    // most kMaxSoundBytes, 64 MiB.
    SDL_RWops* rw = SDL_RWFromConstMem(entry.bytes.data(), int(entry.bytes.size()));
    entry.music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (!entry.music) {
        log("audio: cannot load music %s: %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    Mix_Music* music = entry.music;
    // Moving the entry hands over the vector's buffer at the same address, so the mixer's pointer
    // into it stays valid.
    m_music[path] = std::move(entry);
    return music;
}

Mix_Chunk* SdlMixerAudioBackend::loadEffect(const std::string& path) {
    auto it = m_chunks.find(path);
    if (it != m_chunks.end()) return it->second;
    const std::vector<uint8_t> bytes = readSound(path, "effect");
    if (bytes.empty()) return nullptr;
    // An effect is decoded whole; the bytes are not needed afterwards.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        log("audio: cannot load effect %s: %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    m_chunks[path] = chunk;
    return chunk;
}

// An empty result is the one failure signal for both loaders, so a file of zero bytes counts as
// unreadable. The reason is logged here, and what only words the message.
std::vector<uint8_t> SdlMixerAudioBackend::readSound(const std::string& path, const char* what) {
    FileUtils* files = FileUtils::getInstance();
    const std::string full = files->fullPathForFilename(path);
    if (full.empty()) {
        log("audio: %s not found: %s", what, path.c_str());
        return {};
    }
    std::vector<uint8_t> bytes;
    if (!files->getAssetSource().readAll(full, bytes, kMaxSoundBytes) || bytes.empty()) {
        log("audio: cannot read %s %s", what, path.c_str());
        return {};
    }
    return bytes;
}

void SdlMixerAudioBackend::preloadMusic(const std::string& path) { loadMusic(path); }

bool SdlMixerAudioBackend::playMusic(const std::string& path, bool loop) {
    Mix_Music* music = loadMusic(path);
    if (!music) return false;
    // -1 repeats the track until it is stopped, 0 plays it once.
    if (Mix_PlayMusic(music, loop ? -1 : 0) != 0) {
        log("audio: cannot play music %s: %s", path.c_str(), Mix_GetError());
        return false;
    }
    return true;
}

void SdlMixerAudioBackend::stopMusic() { Mix_HaltMusic(); }
void SdlMixerAudioBackend::pauseMusic() { Mix_PauseMusic(); }
void SdlMixerAudioBackend::resumeMusic() { Mix_ResumeMusic(); }

bool SdlMixerAudioBackend::isMusicPlaying() const {
    // The mixer still counts paused music as playing, so the pause has to be checked separately.
    return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void SdlMixerAudioBackend::preloadEffect(const std::string& path) { loadEffect(path); }

bool SdlMixerAudioBackend::playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan,
                                      float gain) {
    Mix_Chunk* chunk = loadEffect(path);
    if (!chunk) return false;
    // Channel -1 asks the mixer for the first free channel, and a negative result means none could
    // be used.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 && int(m_channelOwner.size()) < kMaxChannels) {
        // Every channel is busy: add more rather than drop the sound.
        int more = std::min(kMaxChannels, int(m_channelOwner.size()) + 16);
        // Sized by what the mixer actually allocated. Existing owners keep their slots and new
        // ones start free; growth runs 32, 48, 64 and so on up to 256.
        m_channelOwner.resize(size_t(Mix_AllocateChannels(more)), 0u);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0 || channel >= int(m_channelOwner.size())) {
        log("audio: cannot play effect %s: %s", path.c_str(), Mix_GetError());
        // A sound on a channel without an owner slot could not be stopped by id, so it is halted
        // at once.
        if (channel >= 0) Mix_HaltChannel(channel);
        return false;
    }
    // Replaces the id of the sound that used this channel before, so that older id no longer finds
    // it.
    m_channelOwner[size_t(channel)] = id;
    // The mixer has no pitch control; pitch is accepted and not applied.
    (void)pitch;
    // NaN would pass through std::clamp unchanged, so non-finite values are replaced first. Volume
    // belongs to the channel and outlives a sound, hence it is set on each play; a gain of 0.5
    // gives 64 of 128.
    float g = std::isfinite(gain) ? std::clamp(gain, 0.f, 1.f) : 1.f;
    Mix_Volume(channel, int(std::lround(g * MIX_MAX_VOLUME)));
    float p = std::isfinite(pan) ? std::clamp(pan, -1.f, 1.f) : 0.f;
    // Full volume on both sides at the centre; (255, 255) also removes any
    // panning left on this channel by an earlier sound.
    Uint8 left = Uint8(std::lround(255.f * std::min(1.f, 1.f - p)));
    // Panning only lowers the far side: a pan of 0.5 gives left 128 and right 255.
    Uint8 right = Uint8(std::lround(255.f * std::min(1.f, 1.f + p)));
    Mix_SetPanning(channel, left, right);
    return true;
}

int SdlMixerAudioBackend::channelOf(unsigned id) const {
    // 0 marks a free channel; the engine never hands it out as an id.
    if (id == 0) return -1;
    for (size_t ch = 0; ch < m_channelOwner.size(); ++ch) {
        if (m_channelOwner[ch] == id) return int(ch);
    }
    return -1;
}

void SdlMixerAudioBackend::stopEffect(unsigned id) {
    int ch = channelOf(id);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    // Freeing the slot makes a second stop of the same id do nothing.
    m_channelOwner[size_t(ch)] = 0;
}

void SdlMixerAudioBackend::stopAllEffects() {
    Mix_HaltChannel(-1);
    std::fill(m_channelOwner.begin(), m_channelOwner.end(), 0u);
}

bool SdlMixerAudioBackend::isEffectPlaying(unsigned id) const {
    int ch = channelOf(id);
    // The owner entry remains after a sound ends by itself, so the mixer must confirm that the
    // channel is still active.
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void SdlMixerAudioBackend::unloadEffect(const std::string& path) {
    auto it = m_chunks.find(path);
    if (it == m_chunks.end()) return;
    // A chunk still sounding on a channel must be halted before it is freed.
    for (size_t ch = 0; ch < m_channelOwner.size(); ++ch) {
        // The mixer can still report a channel's last chunk after it has finished, so the channel
        // must also be playing. Other effects keep sounding.
        if (Mix_Playing(int(ch)) && Mix_GetChunk(int(ch)) == it->second) {
            Mix_HaltChannel(int(ch));
            m_channelOwner[ch] = 0;
        }
    }
    Mix_FreeChunk(it->second);
    // Dropping the entry keeps loadEffect from returning the freed chunk; the next play reads the
    // file again.
    m_chunks.erase(it);
}

}  // namespace eng
