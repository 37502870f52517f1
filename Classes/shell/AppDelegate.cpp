#include "shell/AppDelegate.h"

#include "Loading.h"
#include "audio/AudioEngine.h"
#include "core/Director.h"
#include "core/Log.h"
#include "platform/GLView.h"
#include "shell/AdapterScreen.h"
#include "shell/Advertising.h"
#include "shell/AudioUtil.h"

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
    // Before any scene: all placement reads the offset computed here.
    AdapterScreen::getInstance()->setUpScreenAdapter(640, 960);
    director->setDisplayStats(false);
    director->setAnimationInterval(0.016666666666666666);
    if (Scene* loading = Loading::createScene()) director->runWithScene(loading);
    // The common close sound; the first use of the audio service, which
    // reads the persisted switches.
    AudioUtil::getInstance()->preloadEffect("Sound/UI/button_close.mp3");
    Advertising::preloadAll();
    return true;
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
