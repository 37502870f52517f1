// The application's start-up on the headless engine: the view it uses, the
// engine settings it makes and the first scene and sound it starts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "engine/app/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Scene.h"
#include "shell/AdapterScreen.h"
#include "shell/AppDelegate.h"

using namespace eng;
using Kind = RecordingAudioBackend::CallKind;

namespace {

// Based on the audio fixture because start-up is also judged by the calls that reach the recording
// audio backend.
class AppDelegateTest : public AudioFixture {};

TEST_F(AppDelegateTest, ReusesTheViewAdaptsAndStartsTheLoadingScene) {
    startEngine(1536, 2048);
    GLView* view = Director::getInstance()->getOpenGLView();
    int factoryCalls = 0;
    // Hands back the same view, so a needless request would go unnoticed in the view checks; the
    // counter is what reveals it.
    setGLViewFactory([&](const char*) -> GLView* {
        ++factoryCalls;
        return view;
    });
    // Both settings start at values that launching must replace, so the checks below can't pass on
    // what was there before.
    Director::getInstance()->setDisplayStats(true);
    Director::getInstance()->setAnimationInterval(0.5);
    AppDelegate app;
    ASSERT_TRUE(app.launch());
    EXPECT_EQ(factoryCalls, 0) << "an existing view is reused";
    EXPECT_EQ(Director::getInstance()->getOpenGLView(), view);
    EXPECT_FALSE(Director::getInstance()->isDisplayStats());
    EXPECT_EQ(Director::getInstance()->getAnimationInterval(), 0.016666666666666666);
    // These numbers come from the 640x960 design box on a 3:4 frame: 1536 / (2048 / 960) = 720,
    // and (720 - 640) / 2 = 40. They show that launch itself ran the screen adaptation.
    EXPECT_NEAR(Director::getInstance()->getWinSize().width, 720.f, 0.01f);
    EXPECT_NEAR(AdapterScreen::getInstance()->m_designOffset.x, 40.f, 0.01f);
    EXPECT_EQ(Director::getInstance()->getWinSize().height, 960.f);
    const auto preloads = m_audio->callsOf(Kind::PreloadEffect);
    ASSERT_EQ(preloads.size(), 1u);
    EXPECT_EQ(preloads[0].path, "Sound/UI/button_close.mp3");
    // The switches were read at launch (the preload is the audio service's
    // first use): a change to the store afterwards is not seen.
    UserDefault::getInstance()->setBoolForKey("AllAudio", false);
    EXPECT_TRUE(app.game().audio().m_bAllAudio);
    EXPECT_EQ(AudioUtil::getInstance(), &app.game().audio()) << "the app's Game is the current one";
    stepFrames(1);
    Scene* running = Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    ASSERT_FALSE(running->getChildren().empty());
    // The scene is recognised by its first child's name. The emptiness check has to come before
    // this, since front() on an empty container is undefined.
    EXPECT_EQ(running->getChildren().front()->getName(), "Loading");
    EXPECT_TRUE(m_audio->callsOf(Kind::PlayMusic).empty()) << "the loading scene has no music";
}

// The voice lines a launch picks: the start of a new process (the C
// library's generator in its first state, a new audio service), start-up,
// then twenty random picks from thirteen lines.
std::vector<std::string> launchAndPick(RecordingAudioBackend* audio) {
    // Puts the C library's generator in the same state for each call, so that this generator's
    // starting point can't be what makes two launches differ.
    std::srand(1);
    AppDelegate app;
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and doesn't compile
    // in a function that returns one.
    EXPECT_TRUE(app.launch());
    // Drops the calls made during start-up, so the result holds the twenty picks alone.
    audio->clear();
    std::vector<std::string> lines;
    for (int i = 0; i < 13; ++i) lines.push_back("line" + std::to_string(i) + ".mp3");
    for (int i = 0; i < 20; ++i) AudioUtil::getInstance()->playRandomEffect(lines);
    return audio->effectsPlayed();
}

// Runs four launches, each on a newly started engine: two without the variable, whose picks must
// differ, and two with the same pinned value, whose picks must match.
TEST_F(AppDelegateTest, EachLaunchPicksItsOwnVoiceLinesUnlessTheSeedIsPinned) {
    const char* pinned = std::getenv("SALON_SEED");
    // Copied at once, because the pointer from getenv may no longer be valid after the environment
    // is changed.
    const std::string saved = pinned ? pinned : "";
    unsetenv("SALON_SEED");
    startEngine(640, 960);
    const std::vector<std::string> first = launchAndPick(m_audio);
    startEngine(640, 960);
    const std::vector<std::string> second = launchAndPick(m_audio);
    ASSERT_EQ(first.size(), 20u);
    // Whole lists are compared, since single picks often coincide. With 13 evenly likely lines,
    // two independent lists of twenty agree about once in 10^22 tries.
    EXPECT_NE(first, second) << "two launches picked the same twenty lines";

    setenv("SALON_SEED", "77", 1);
    EXPECT_EQ(AppDelegate::launchSeed(), 77u);
    startEngine(640, 960);
    const std::vector<std::string> pinnedFirst = launchAndPick(m_audio);
    startEngine(640, 960);
    EXPECT_EQ(launchAndPick(m_audio), pinnedFirst) << "a pinned seed replays the launch";
    // The environment belongs to the whole process, so the variable goes back to what was found,
    // and an absent one becomes absent again rather than empty.
    if (pinned) setenv("SALON_SEED", saved.c_str(), 1);
    else unsetenv("SALON_SEED");
}

TEST_F(AppDelegateTest, AHostWithoutAViewIsAskedForOneNamedMyGame) {
    GLView* view = Director::getInstance()->getOpenGLView();
    // Holds the view while the director has let go of it, so the factory still has a live object
    // to return. The release below balances this once the director has the view again.
    view->retain();
    Director::getInstance()->setOpenGLView(nullptr);
    std::vector<std::string> names;
    setGLViewFactory([&](const char* name) -> GLView* {
        // Building a std::string from a null pointer is undefined, so a null name is recorded as
        // an empty one.
        names.push_back(name ? name : "");
        return view;
    });
    AppDelegate app;
    EXPECT_TRUE(app.launch());
    // Comparing the whole list checks the count as well: the factory was asked exactly once.
    EXPECT_EQ(names, (std::vector<std::string>{"My Game"}));
    EXPECT_EQ(Director::getInstance()->getOpenGLView(), view);
    view->release();

    // And without any view at all, launching fails instead of running blind.
    Director::getInstance()->setOpenGLView(nullptr);
    setGLViewFactory([](const char*) -> GLView* { return nullptr; });
    AppDelegate blind;
    EXPECT_FALSE(blind.launch());
}

// Checks the pair of calls in sequence: one background call gives one pause and a stopped loop,
// and one foreground call gives one resume and a running loop.
TEST_F(AppDelegateTest, BackgroundStopsTheLoopAndPausesTheMusicForegroundResumes) {
    AppDelegate app;
    ASSERT_TRUE(app.launch());
    // The loading scene starts no music, so a track is started here to give the pause and the
    // resume something to act on.
    AudioUtil::getInstance()->playBackGroundMusic("Sound/BG/two-times-better.mp3");
    app.enterBackground();
    EXPECT_TRUE(Director::getInstance()->isAnimationStopped());
    EXPECT_EQ(m_audio->callsOf(Kind::PauseMusic).size(), 1u);
    app.enterForeground();
    EXPECT_FALSE(Director::getInstance()->isAnimationStopped());
    EXPECT_EQ(m_audio->callsOf(Kind::ResumeMusic).size(), 1u);
}

}  // namespace
