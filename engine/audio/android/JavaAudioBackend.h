// The audio backend of the Android host: every call goes to the Java
// AudioPlayer (a SoundPool for effects, a MediaPlayer for the track), on the
// GL thread. Names are the resolved content names.
#pragma once
#include <jni.h>

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace eng {
namespace android_host {

class JavaAudioBackend : public AudioBackend {
public:
    // Null (with a log line) when player lacks one of the methods.
    static std::unique_ptr<JavaAudioBackend> create(JNIEnv* env, jobject player);
    ~JavaAudioBackend() override;

    const char* getName() const override { return "android"; }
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
    JavaAudioBackend() = default;
    bool init(JNIEnv* env, jobject player);
    void callWithName(jmethodID method, const std::string& path, const char* what) const;
    void call(jmethodID method, const char* what) const;
    bool ask(jmethodID method, const char* what) const;

    jobject m_player = nullptr;  // global reference
    jmethodID m_preloadMusic = nullptr;
    jmethodID m_playMusic = nullptr;
    jmethodID m_stopMusic = nullptr;
    jmethodID m_pauseMusic = nullptr;
    jmethodID m_resumeMusic = nullptr;
    jmethodID m_isMusicPlaying = nullptr;
    jmethodID m_preloadEffect = nullptr;
    jmethodID m_playEffect = nullptr;
    jmethodID m_stopEffect = nullptr;
    jmethodID m_stopAllEffects = nullptr;
    jmethodID m_isEffectPlaying = nullptr;
    jmethodID m_unloadEffect = nullptr;
};

}  // namespace android_host
}  // namespace eng
