// The Android host: what the GLSurfaceView's renderer and the activity
// report, turned into calls of the host contract. One instance per process,
// used only on the GL thread (nativeSetContext comes first, from the
// activity's thread, before the GL thread starts).
//
// The first setContext creates the engine context with the asset source,
// the writable path, the FreeType font backend and the Java audio backend;
// a later one (a new activity in the same process) hands the context the
// new activity's. The first surface then creates
// the render view, calls the game's eng_android_app_init (which creates the
// application object) and launches through the contract. Every later
// surface creation means the EGL context was lost.
#pragma once
#include <jni.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/app/EngineContext.h"
#include "engine/app/HostContract.h"

namespace eng {
namespace android_host {

class AndroidGLView;

class AndroidHost {
public:
    static AndroidHost* getInstance();

    // assets: the Java AssetManager (on Android) or, in the desktop JVM
    // test build, a Java string naming the content directory.
    void setContext(JNIEnv* env, jobject activity, jobject assets, const std::string& filesDir, jobject audio);
    void surfaceCreated(JNIEnv* env, int width, int height);
    void surfaceChanged(int width, int height);
    // The window's insets (display cutout and system bars) in surface
    // pixels. May come before the first surface: kept, and handed to the
    // contract once it exists.
    void safeAreaChanged(float left, float top, float right, float bottom);
    // The locale list of the device (comma-separated BCP 47 tags, best
    // first). May come before the first surface: kept, and handed to the
    // contract once it exists.
    void languagesChanged(const std::string& tags);
    // False once the application has ended: the activity then finishes.
    bool drawFrame();
    // When the next frame is worth drawing (HostContract::secondsToNextFrame):
    // the view renders only when asked, and asks by this after every frame.
    double secondsToNextFrame() const;
    void pause();
    void resume();
    // One motion event: Android's masked action, the index of the pointer
    // it is about, and every pointer's id and position in surface pixels.
    void touches(int action, int actionIndex, const int* ids, const float* xs, const float* ys, int count);
    void keyDown(int keyCode);
    void quit();

    HostContract* getContract() const { return m_contract.get(); }

private:
    AndroidHost() = default;
    double nextFrameDelta();

    std::unique_ptr<EngineContext> m_context;
    std::unique_ptr<HostContract> m_contract;
    AndroidGLView* m_pView = nullptr;
    jobject m_activity = nullptr;  // global reference
    jobject m_assets = nullptr;    // global reference: keeps the asset manager alive
    float m_safeArea[4] = {0, 0, 0, 0};
    std::vector<std::string> m_languages;
    std::chrono::steady_clock::time_point m_lastFrame;
    bool m_haveLastFrame = false;
};

}  // namespace android_host
}  // namespace eng
