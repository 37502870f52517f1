// AppDelegate: configures the engine at launch and pauses and resumes with the device.
#include "shell/AppDelegate.h"

#include <chrono>
#include <cstdlib>
#include <random>

#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/platform/GLView.h"
#include "shell/AdapterScreen.h"
#include "shell/Advertising.h"
#include "shell/AudioUtil.h"
#include "shell/SceneFlow.h"
#include "shell/ScreenRefit.h"

using namespace eng;

bool AppDelegate::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    // The Android glue has made the view already; other hosts may not have.
    if (!director->getOpenGLView()) {
        GLView* view = createGLView("My Game");
        if (!view) {
            log("AppDelegate: no render view, nothing to start");
            return false;
        }
        director->setOpenGLView(view);
    }
    // Before any scene: the texts and fonts of the device's language.
    m_game.chooseLanguage(getPreferredLanguages());
    // Before any scene: all placement reads the offset computed here.
    m_game.screen().setUpScreenAdapter(640, 960);
    // ... and again whenever the screen changes shape or its safe area.
    ScreenRefit::listen();
    director->setDisplayStats(false);
    director->setAnimationInterval(0.016666666666666666);
    if (Scene* first = SceneFlow::firstScene(m_game)) director->runWithScene(first);
    // The common close sound; the first use of the audio service, which
    // reads the persisted switches. Seeded once, so that each launch plays
    // its own voice lines.
    m_game.audio().preloadEffect("Sound/UI/button_close.mp3");
    m_game.audio().seedRandom(launchSeed());
    Advertising::preloadAll();
    return true;
}

unsigned AppDelegate::launchSeed() {
    if (const char* pinned = std::getenv("SALON_SEED")) {
        char* end = nullptr;
        const unsigned long seed = std::strtoul(pinned, &end, 10);
        if (end != pinned && *end == '\0') return static_cast<unsigned>(seed);
        log("AppDelegate: SALON_SEED is not a number, ignored");
    }
    // The clock as well, in case the system's random device is a fixed one.
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return std::random_device()() ^ static_cast<unsigned>(ticks);
}

void AppDelegate::applicationDidEnterBackground() {
    Director::getInstance()->stopAnimation();
    AudioEngine::getInstance()->pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground() {
    Director::getInstance()->startAnimation();
    Advertising::showLoadingScreen();
    // A track that sound-off stopped is not paused, so it does not resume.
    AudioEngine::getInstance()->resumeBackgroundMusic();
}
