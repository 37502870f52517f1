// AudioUtil: the game's sound door — the engine's audio behind three stored on/off switches.
#include "shell/AudioUtil.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/storage/UserDefault.h"

namespace {
// Puts the audio engine behind a master switch and one switch each for music and effects; a part
// is heard only while the master and its own switch are both on. The play calls test the switches,
// while the stop and preload calls go straight to the engine. getInstance loads the switches when
// it creates the instance, and the methods that change them write all three back. m_curMusic holds
// the last requested track, which lets music restart after a silent spell.
const char* const kKeyAllAudio = "AllAudio";
const char* const kKeyBgMusic = "BgMusic";
const char* const kKeyEffectMusic = "EffectMusic";
}  // namespace

// The audio engine is looked up on every use, never kept: it belongs to the
// engine context, which may end before this service does.
AudioUtil::AudioUtil() = default;

void AudioUtil::preloadBackgroundMusic(const char* path) { eng::AudioEngine::getInstance()->preloadBackgroundMusic(path ? path : ""); }

void AudioUtil::preloadEffect(const char* path) { eng::AudioEngine::getInstance()->preloadEffect(path ? path : ""); }

void AudioUtil::playBackGroundMusic(const std::string& path) {
    // The next scene asking for the track that already plays: it keeps
    // playing instead of starting over.
    const bool alreadyPlaying =
        path == eng::AudioEngine::getInstance()->getCurrentMusic() && eng::AudioEngine::getInstance()->isBackgroundMusicPlaying();
    // Remembered even while sound is off, so that switching on knows the track.
    m_curMusic = path;
    // An empty path clears the remembered track but does not stop the one playing.
    if (!m_bAllAudio || !m_bBgMusic || m_curMusic.empty() || alreadyPlaying) return;
    eng::AudioEngine::getInstance()->stopBackgroundMusic();
    eng::AudioEngine::getInstance()->playBackgroundMusic(m_curMusic, true);
}

void AudioUtil::stopBackGroundMusic() { eng::AudioEngine::getInstance()->stopBackgroundMusic(); }

unsigned AudioUtil::playEffect(const char* path, bool loop) {
    if (!effectsOn() || !path) return kNoSound;
    return eng::AudioEngine::getInstance()->playEffect(path, loop, 1.f, 0.f, 1.f);
}

unsigned AudioUtil::playEffectWithStop(const char* path, bool loop, unsigned soundIdToStop) {
    // With effects off, the old sound is not stopped here either. With effects on and a null path,
    // the old sound stops and kNoSound comes back.
    if (!effectsOn()) return kNoSound;
    eng::AudioEngine::getInstance()->stopEffect(soundIdToStop);
    return playEffect(path, loop);
}

void AudioUtil::stopEffectBySoundId(unsigned soundId) { eng::AudioEngine::getInstance()->stopEffect(soundId); }

void AudioUtil::stopAllEffect() { eng::AudioEngine::getInstance()->stopAllEffects(); }

void AudioUtil::playRandomEffect(const std::vector<std::string>& paths) {
    if (paths.empty()) {
        eng::log("AudioUtil: no voice lines to choose from");
        return;
    }
    const unsigned index = unsigned(m_random()) % unsigned(paths.size());
    eng::log("================>index:%d", int(index));
    // The path goes on as it is: a voice line allocates nothing on its frame.
    if (effectsOn()) eng::AudioEngine::getInstance()->playEffect(paths[index], false, 1.f, 0.f, 1.f);
}

void AudioUtil::loadAudioConfig() {
    eng::UserDefault* store = eng::UserDefault::getInstance();
    // The second argument is the default, so sound is on until a switch has been stored.
    m_bAllAudio = store->getBoolForKey(kKeyAllAudio, true);
    m_bBgMusic = store->getBoolForKey(kKeyBgMusic, true);
    m_bEffectMusic = store->getBoolForKey(kKeyEffectMusic, true);
}

void AudioUtil::saveAudioConfig() {
    eng::UserDefault* store = eng::UserDefault::getInstance();
    store->setBoolForKey(kKeyAllAudio, m_bAllAudio);
    store->setBoolForKey(kKeyBgMusic, m_bBgMusic);
    store->setBoolForKey(kKeyEffectMusic, m_bEffectMusic);
    if (!store->flush()) eng::log("AudioUtil: the sound switches could not be saved");
}

// Clears both part switches as well as the master, whereas switchAllAudio leaves the parts as they
// were.
void AudioUtil::closeAllAudio() {
    closeBgMusic();
    closeAllEffect();
    m_bAllAudio = false;
    saveAudioConfig();
}

void AudioUtil::closeBgMusic() {
    eng::AudioEngine::getInstance()->stopBackgroundMusic();
    m_bBgMusic = false;
    saveAudioConfig();
}

void AudioUtil::closeAllEffect() {
    eng::AudioEngine::getInstance()->stopAllEffects();
    m_bEffectMusic = false;
    saveAudioConfig();
}

// Sets the switches without starting a track; switchAllAudio and setMusicHeard are the ones that
// replay m_curMusic.
void AudioUtil::openAllAudio() {
    m_bAllAudio = true;
    openBgMusic();
    openAllEffect();
    saveAudioConfig();
}

void AudioUtil::openBgMusic() {
    m_bBgMusic = true;
    saveAudioConfig();
}

void AudioUtil::openAllEffect() {
    m_bEffectMusic = true;
    saveAudioConfig();
}

void AudioUtil::switchAllAudio() {
    m_bAllAudio = !m_bAllAudio;
    if (m_bAllAudio) {
        // The master is already on here, as playBackGroundMusic requires; it still starts nothing
        // while m_bBgMusic is false.
        playBackGroundMusic(m_curMusic);
    } else {
        eng::AudioEngine::getInstance()->stopBackgroundMusic();
        eng::AudioEngine::getInstance()->stopAllEffects();
    }
    saveAudioConfig();
}

void AudioUtil::setMusicHeard(bool heard) {
    // The switches must change first, because playBackGroundMusic tests them before it starts the
    // track.
    if (!setPartHeard(m_bBgMusic, m_bEffectMusic, heard)) return;
    if (heard) playBackGroundMusic(m_curMusic);
    else eng::AudioEngine::getInstance()->stopBackgroundMusic();
}

void AudioUtil::setEffectsHeard(bool heard) {
    if (setPartHeard(m_bEffectMusic, m_bBgMusic, heard) && !heard) eng::AudioEngine::getInstance()->stopAllEffects();
}

bool AudioUtil::setPartHeard(bool& part, bool& other, bool heard) {
    // Compares with what is heard, not with the stored part: with the master off and the part on,
    // a request for on goes ahead, while a request for off changes and saves nothing.
    if (heard == (m_bAllAudio && part)) return false;
    if (heard) {
        // Sound was off altogether: only this part comes back.
        if (!m_bAllAudio) {
            m_bAllAudio = true;
            // settleWhenSilent leaves both parts on under a master that is off, so without this
            // line switching effects on would let music through too.
            other = false;
        }
        part = true;
        saveAudioConfig();
    } else {
        // part refers to the member itself, so settleWhenSilent sees the new value.
        part = false;
        settleWhenSilent();
    }
    return true;
}

void AudioUtil::settleWhenSilent() {
    // Nothing heard any more is the master switch off, with both parts ready
    // to come back together when it is switched on again.
    if (!m_bBgMusic && !m_bEffectMusic) {
        // Example: with music already off, switching effects off takes master, music and effects
        // from on, off, off to off, on, on.
        m_bAllAudio = false;
        m_bBgMusic = true;
        m_bEffectMusic = true;
    }
    saveAudioConfig();
}

void AudioUtil::exitStopAndSaveConfig() {
    eng::AudioEngine::getInstance()->stopAllEffects();
    eng::AudioEngine::getInstance()->stopBackgroundMusic();
    saveAudioConfig();
}

void AudioUtil::pauseBackgroundMusic() { eng::AudioEngine::getInstance()->pauseBackgroundMusic(); }

void AudioUtil::resumeBackgroundMusic() {
    // Without this test, a track paused before music was switched off could be resumed against the
    // switch.
    if (m_bAllAudio && m_bBgMusic) eng::AudioEngine::getInstance()->resumeBackgroundMusic();
}
