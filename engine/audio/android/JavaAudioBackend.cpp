// Audio through the Java AudioPlayer, one JNI call per backend call. A Java
// exception is logged and cleared and counts as "not played".
#include "engine/audio/android/JavaAudioBackend.h"

#include "engine/platform/android/AndroidJni.h"
#include "engine/platform/android/JniStrings.h"
#include "engine/core/Log.h"
#include "engine/storage/FileUtils.h"

namespace eng {
namespace android_host {

namespace {
// The player opens names as the asset source knows them: package-relative
// names on Android, absolute paths for files under the writable path.
std::string resolve(const std::string& path) { return FileUtils::getInstance()->fullPathForFilename(path); }
}  // namespace

// The constructor is private, so std::make_unique cannot reach it and plain new is used. When
// init() fails, the half-built object is destroyed here, which works because the destructor checks
// m_player for null.
std::unique_ptr<JavaAudioBackend> JavaAudioBackend::create(JNIEnv* env, jobject player) {
    std::unique_ptr<JavaAudioBackend> backend(new JavaAudioBackend());
    if (!backend->init(env, player)) return nullptr;
    return backend;
}

// Looks up all the Java methods before taking hold of the player, so a failure part way leaves no
// global reference behind. Each row pairs a member with a Java name and a JNI signature that must
// match exactly: "(ILjava/lang/String;ZFFF)Z" takes an int, a String, a boolean and three floats
// and returns a boolean. A new call needs a member, a row here and a matching Java method.
bool JavaAudioBackend::init(JNIEnv* env, jobject player) {
    if (!env || !player) return false;
    static const struct {
        // A pointer to member lets the loop below fill the right field of this object from a
        // static table.
        jmethodID JavaAudioBackend::*field;
        const char* name;
        const char* signature;
    } kMethods[] = {
        {&JavaAudioBackend::m_preloadMusic, "preloadMusic", "(Ljava/lang/String;)V"},
        {&JavaAudioBackend::m_playMusic, "playMusic", "(Ljava/lang/String;Z)Z"},
        {&JavaAudioBackend::m_stopMusic, "stopMusic", "()V"},
        {&JavaAudioBackend::m_pauseMusic, "pauseMusic", "()V"},
        {&JavaAudioBackend::m_resumeMusic, "resumeMusic", "()V"},
        {&JavaAudioBackend::m_isMusicPlaying, "isMusicPlaying", "()Z"},
        {&JavaAudioBackend::m_preloadEffect, "preloadEffect", "(Ljava/lang/String;)V"},
        {&JavaAudioBackend::m_playEffect, "playEffect", "(ILjava/lang/String;ZFFF)Z"},
        {&JavaAudioBackend::m_stopEffect, "stopEffect", "(I)V"},
        {&JavaAudioBackend::m_stopAllEffects, "stopAllEffects", "()V"},
        {&JavaAudioBackend::m_isEffectPlaying, "isEffectPlaying", "(I)Z"},
        {&JavaAudioBackend::m_unloadEffect, "unloadEffect", "(Ljava/lang/String;)V"},
    };
    jclass cls = env->GetObjectClass(player);
    if (!cls) return false;
    for (const auto& m : kMethods) {
        jmethodID id = env->GetMethodID(cls, m.name, m.signature);
        if (!id) {
            // A failed lookup leaves a Java exception pending, and most JNI calls are not allowed
            // until it is cleared.
            env->ExceptionClear();
            env->DeleteLocalRef(cls);
            eng::log("audio player lacks %s%s", m.name, m.signature);
            return false;
        }
        this->*m.field = id;
    }
    env->DeleteLocalRef(cls);
    // The reference passed in may be a local one that ends with the native call that supplied it.
    // The global one keeps the player, and with it the class behind the method ids, alive until
    // the destructor.
    m_player = env->NewGlobalRef(player);
    return m_player != nullptr;
}

JavaAudioBackend::~JavaAudioBackend() {
    JNIEnv* env = currentEnv();
    if (env && m_player) env->DeleteGlobalRef(m_player);
}

// Shared by the calls that take a name and return nothing. A name that resolves to an empty string
// ends here without a Java call, and so does a failure to make the Java string.
void JavaAudioBackend::callWithName(jmethodID method, const std::string& path, const char* what) const {
    JNIEnv* env = currentEnv();
    const std::string full = resolve(path);
    if (!env || full.empty()) return;
    jstring name = newJavaString(env, full.c_str());
    if (!name) return;
    env->CallVoidMethod(m_player, method, name);
    clearJavaException(env, what);
    // Freed at once, because local references otherwise pile up until control returns to Java.
    env->DeleteLocalRef(name);
}

void JavaAudioBackend::call(jmethodID method, const char* what) const {
    JNIEnv* env = currentEnv();
    if (!env) return;
    env->CallVoidMethod(m_player, method);
    clearJavaException(env, what);
}

// Asks a yes/no question without arguments; a missing env or an exception reads as no.
bool JavaAudioBackend::ask(jmethodID method, const char* what) const {
    JNIEnv* env = currentEnv();
    if (!env) return false;
    jboolean r = env->CallBooleanMethod(m_player, method);
    // The exception check stands first so that it runs whatever r holds; after a throw r means
    // nothing.
    return !clearJavaException(env, what) && r == JNI_TRUE;
}

void JavaAudioBackend::preloadMusic(const std::string& path) { callWithName(m_preloadMusic, path, "preloadMusic"); }

// Cannot use ask(), which passes no arguments. False from here makes AudioEngine leave its music
// state at Stopped and send no start line.
bool JavaAudioBackend::playMusic(const std::string& path, bool loop) {
    JNIEnv* env = currentEnv();
    const std::string full = resolve(path);
    if (!env || full.empty()) return false;
    jstring name = newJavaString(env, full.c_str());
    if (!name) return false;
    jboolean r = env->CallBooleanMethod(m_player, m_playMusic, name, loop ? JNI_TRUE : JNI_FALSE);
    // Kept in a variable so that the exception is cleared and the name released before the result
    // is put together.
    const bool threw = clearJavaException(env, "playMusic");
    env->DeleteLocalRef(name);
    return !threw && r == JNI_TRUE;
}

void JavaAudioBackend::stopMusic() { call(m_stopMusic, "stopMusic"); }
void JavaAudioBackend::pauseMusic() { call(m_pauseMusic, "pauseMusic"); }
void JavaAudioBackend::resumeMusic() { call(m_resumeMusic, "resumeMusic"); }
bool JavaAudioBackend::isMusicPlaying() const { return ask(m_isMusicPlaying, "isMusicPlaying"); }
void JavaAudioBackend::preloadEffect(const std::string& path) { callWithName(m_preloadEffect, path, "preloadEffect"); }

bool JavaAudioBackend::playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan,
                                  float gain) {
    JNIEnv* env = currentEnv();
    const std::string full = resolve(path);
    if (!env || full.empty()) return false;
    jstring name = newJavaString(env, full.c_str());
    if (!name) return false;
    // Java has no unsigned int, so ids from 0x80000000 up arrive as negative numbers. stopEffect()
    // and isEffectPlaying() cast the same way, so the player still sees one matching key per
    // effect.
    jboolean r = env->CallBooleanMethod(m_player, m_playEffect, static_cast<jint>(id), name,
                                        loop ? JNI_TRUE : JNI_FALSE, pitch, pan, gain);
    const bool threw = clearJavaException(env, "playEffect");
    env->DeleteLocalRef(name);
    return !threw && r == JNI_TRUE;
}

void JavaAudioBackend::stopEffect(unsigned id) {
    JNIEnv* env = currentEnv();
    if (!env) return;
    env->CallVoidMethod(m_player, m_stopEffect, static_cast<jint>(id));
    clearJavaException(env, "stopEffect");
}

void JavaAudioBackend::stopAllEffects() { call(m_stopAllEffects, "stopAllEffects"); }

// Like ask(), but with the id as argument.
bool JavaAudioBackend::isEffectPlaying(unsigned id) const {
    JNIEnv* env = currentEnv();
    if (!env) return false;
    jboolean r = env->CallBooleanMethod(m_player, m_isEffectPlaying, static_cast<jint>(id));
    return !clearJavaException(env, "isEffectPlaying") && r == JNI_TRUE;
}

void JavaAudioBackend::unloadEffect(const std::string& path) { callWithName(m_unloadEffect, path, "unloadEffect"); }

}  // namespace android_host
}  // namespace eng
