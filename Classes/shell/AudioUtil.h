// AudioUtil: the one door through which the game plays sound. Wraps the
// engine's audio engine, keeps three on/off switches in the key-value store
// ("AllAudio", "BgMusic", "EffectMusic") and remembers the track the current
// scene wants, so that switching sound back on restarts the right one. One
// per Game (shell/Game.h), built on the Game's first use of it.
#pragma once
#include <random>
#include <string>
#include <vector>

class AudioUtil {
public:
    // Returned by the effect calls when nothing was played.
    static constexpr unsigned kNoSound = 0xFFFFFFFFu;

    virtual ~AudioUtil() = default;
    // The current Game's audio service (a thin accessor over it); null,
    // reported, when no Game is alive.
    static AudioUtil* getInstance();

    void preloadBackgroundMusic(const char* path);
    void preloadEffect(const char* path);
    void playBackGroundMusic(const std::string& path);
    void stopBackGroundMusic();
    unsigned playEffect(const char* path, bool loop = false);
    unsigned playEffectWithStop(const char* path, bool loop, unsigned soundIdToStop);
    void stopEffectBySoundId(unsigned soundId);
    void stopAllEffect();
    // Plays one of the paths at random; an empty list plays nothing.
    void playRandomEffect(const std::vector<std::string>& paths);
    // Seeds the random choices; start-up does it once. Until then (as in
    // tests that never start the game) the choices follow a fixed seed.
    void seedRandom(unsigned seed) { m_random.seed(seed); }

    void loadAudioConfig();
    void saveAudioConfig();
    void closeAllAudio();
    void closeBgMusic();
    void closeAllEffect();
    void openAllAudio();
    void openBgMusic();
    void openAllEffect();
    void switchAllAudio();
    // The settings box's two switches: what is heard is the master switch
    // and the part's own. Switching a part on while everything was off
    // brings back that part only; switching off the last part heard turns
    // the master switch off (both parts ready again for when it comes on).
    // Each change is saved.
    bool isMusicHeard() const { return m_bAllAudio && m_bBgMusic; }
    bool isEffectsHeard() const { return effectsOn(); }
    void setMusicHeard(bool heard);
    void setEffectsHeard(bool heard);
    // The music buttons (home's, and the settings box's music switch): they
    // show whether the music is heard and a tap flips that, so every music
    // button agrees with the others whichever of them was used last.
    void switchMusic() { setMusicHeard(!isMusicHeard()); }
    void exitStopAndSaveConfig();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();

    // The stored switches; the buttons show what they mean through
    // isMusicHeard / isEffectsHeard.
    std::string m_curMusic;
    bool m_bAllAudio = true;
    bool m_bBgMusic = true;
    bool m_bEffectMusic = true;

private:
    friend class Game;
    AudioUtil();
    bool effectsOn() const { return m_bAllAudio && m_bEffectMusic; }
    void settleWhenSilent();
    // Sets what is heard of one part (the other part given too); false when
    // nothing changes.
    bool setPartHeard(bool& part, bool& other, bool heard);

    std::mt19937 m_random;
};
