// The Android host on top of the host contract.
#include "engine/hosts/android/AndroidHost.h"

#include <algorithm>

#include "engine/hosts/android/AndroidAppHook.h"
#include "engine/hosts/android/detail/AndroidGLView.h"
#include "engine/hosts/android/detail/AndroidInput.h"
#include "engine/platform/android/AndroidJni.h"
#include "engine/audio/android/JavaAudioBackend.h"
#include "engine/platform/android/JniStrings.h"
#include "engine/app/EngineContext.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/fonts/freetype/FreeTypeFontBackend.h"
#include "engine/platform/Application.h"
#include "engine/storage/FileUtils.h"

#ifdef __ANDROID__
#include <android/asset_manager_jni.h>
#include <android/log.h>

#include "engine/hosts/android/detail/AssetManagerSource.h"
#endif

namespace eng {
namespace android_host {

namespace {

constexpr double kFirstFrame = 1.0 / 60.0;
// A longer stall (the app was stopped, the GPU hung) counts as one frame,
// so that the game does not jump ahead.
constexpr double kLongestFrame = 0.25;

AndroidHost* s_pHost = nullptr;

// The content pack: the package's assets/ through the asset manager, under
// package-relative names.
void describeAssets(JNIEnv* env, jobject assets, EngineDesc& desc) {
#ifdef __ANDROID__
    AAssetManager* manager = AAssetManager_fromJava(env, assets);
    desc.makeAssetSource = [manager] { return makeAssetManagerSource(manager); };
    desc.searchPaths = {""};
#else
    // Desktop JVM tests: the content pack's directory stands in for the package.
    desc.makeAssetSource = [] { return makeDirectoryAssetSource(); };
    std::string root = assets ? javaStringToUtf8(env, static_cast<jstring>(assets)) : std::string();
    if (!root.empty() && root.back() != '/') root += '/';
    desc.searchPaths = {root};
#endif
}

}  // namespace

AndroidHost* AndroidHost::getInstance() {
    if (!s_pHost) s_pHost = new AndroidHost();
    return s_pHost;
}

void AndroidHost::setContext(JNIEnv* env, jobject activity, jobject assets, const std::string& filesDir,
                             jobject audio) {
    JavaVM* vm = nullptr;
    if (env->GetJavaVM(&vm) == JNI_OK) setJavaVM(vm);
#ifdef __ANDROID__
    // Engine lines go to the system log, where stderr does not.
    setLogSink([](const std::string& line) { __android_log_write(ANDROID_LOG_DEBUG, "engine", line.c_str()); });
#endif
    if (m_activity) env->DeleteGlobalRef(m_activity);
    if (m_assets) env->DeleteGlobalRef(m_assets);
    m_activity = activity ? env->NewGlobalRef(activity) : nullptr;
    m_assets = assets ? env->NewGlobalRef(assets) : nullptr;
    EngineDesc desc;
    describeAssets(env, m_assets, desc);
    desc.writablePath = filesDir.empty() || filesDir.back() == '/' ? filesDir : filesDir + "/";
    // Glyphs through FreeType from the font's bytes, like every other host.
    desc.makeFontBackend = [] { return makeFreeTypeFontBackend(); };
    desc.makeAudioBackend = [env, audio]() -> std::unique_ptr<AudioBackend> {
        std::unique_ptr<JavaAudioBackend> backend = audio ? JavaAudioBackend::create(env, audio) : nullptr;
        if (audio && !backend) log("android host: the audio player is unusable, sound stays silent");
        return backend;
    };
    if (!m_context) {
        // The engine lives as long as the process: made with the first
        // context the activity hands over, complete before any surface.
        m_context = EngineContext::create(desc);
        if (!m_context) log("android host: the engine context could not be made");
        return;
    }
    // A new activity in the same process: the engine stays, over the new
    // activity's assets, files and audio player.
    FileUtils* files = m_context->getFileUtils();
    files->setAssetSource(desc.makeAssetSource());
    files->setSearchPaths(desc.searchPaths);
    files->setWritablePath(desc.writablePath);
    m_context->getAudioEngine()->setBackend(desc.makeAudioBackend());
}

void AndroidHost::surfaceCreated(JNIEnv* env, int width, int height) {
    m_haveLastFrame = false;
    if (m_contract) {
        // Every creation after the first: the previous context is gone.
        m_contract->surfaceCreated(m_pView, width, height);
        return;
    }
    m_pView = AndroidGLView::create(width, height);
    if (!m_pView) {
        log("android host: no render view for a %dx%d surface", width, height);
        return;
    }
    // The game's hook creates the application object the contract drives.
    eng_android_app_init(env, m_activity);
    Application* app = Application::getInstance();
    if (!app || !m_context) {
        log("android host: the start-up hook created no application");
        return;
    }
    m_context->registerApplication(*app);
    m_contract.reset(new HostContract(*app));
    m_contract->safeAreaChanged(m_safeArea[0], m_safeArea[1], m_safeArea[2], m_safeArea[3]);
    m_contract->languagesChanged(m_languages);
    m_contract->surfaceCreated(m_pView, width, height);
}

void AndroidHost::surfaceChanged(int width, int height) {
    if (m_contract) m_contract->surfaceChanged(width, height);
}

void AndroidHost::languagesChanged(const std::string& tags) {
    m_languages.clear();
    for (size_t p = 0; p <= tags.size();) {
        size_t q = tags.find(',', p);
        if (q == std::string::npos) q = tags.size();
        if (q > p) m_languages.push_back(tags.substr(p, q - p));
        p = q + 1;
    }
    if (m_contract) m_contract->languagesChanged(m_languages);
}

void AndroidHost::safeAreaChanged(float left, float top, float right, float bottom) {
    m_safeArea[0] = left;
    m_safeArea[1] = top;
    m_safeArea[2] = right;
    m_safeArea[3] = bottom;
    if (m_contract) m_contract->safeAreaChanged(left, top, right, bottom);
}

double AndroidHost::nextFrameDelta() {
    const auto now = std::chrono::steady_clock::now();
    double dt = kFirstFrame;
    if (m_haveLastFrame) dt = std::chrono::duration<double>(now - m_lastFrame).count();
    m_lastFrame = now;
    m_haveLastFrame = true;
    return std::max(dt, 0.0);
}

bool AndroidHost::drawFrame() {
    if (!m_contract) return true;
    // The view presents after every call, so every call draws; the calls
    // come only when secondsToNextFrame() or an event asked for one. A long
    // gap (a timer seconds away, a stopped activity) is no animation time:
    // it goes to the waiting timers, if any, and the frame gets one stall.
    const double elapsed = nextFrameDelta();
    const double dt = std::min(elapsed, kLongestFrame);
    if (elapsed > dt) m_contract->idle(elapsed - dt);
    return m_contract->frame(dt, true);
}

double AndroidHost::secondsToNextFrame() const { return m_contract ? m_contract->secondsToNextFrame() : -1; }

void AndroidHost::pause() {
    if (m_contract) m_contract->pause();
}

void AndroidHost::resume() {
    m_haveLastFrame = false;
    if (m_contract) m_contract->resume();
}

void AndroidHost::touches(int action, int actionIndex, const int* ids, const float* xs, const float* ys, int count) {
    if (!m_contract) return;
    const bool indexed = actionIndex >= 0 && actionIndex < count;
    switch (action) {
        case kActionDown:
        case kActionPointerDown:
            if (indexed) m_contract->touch(TouchPhase::Began, ids[actionIndex], xs[actionIndex], ys[actionIndex]);
            break;
        case kActionMove:
            for (int i = 0; i < count; ++i) m_contract->touch(TouchPhase::Moved, ids[i], xs[i], ys[i]);
            break;
        case kActionUp:
        case kActionPointerUp:
            if (indexed) m_contract->touch(TouchPhase::Ended, ids[actionIndex], xs[actionIndex], ys[actionIndex]);
            break;
        case kActionCancel:
            m_contract->cancelAllTouches();
            break;
        default:
            break;  // hover, scroll and the like are not touches
    }
}

void AndroidHost::keyDown(int keyCode) {
    if (m_contract && keyCode == kKeyCodeBack) m_contract->key(KeyCode::BACK);
}

void AndroidHost::quit() {
    if (m_contract) m_contract->quitRequested();
}

}  // namespace android_host
}  // namespace eng
