// The home scene in whole-app runs: play, more games, the music switch,
// the snow and the quit question.
#include <gtest/gtest.h>

#include "AppRunFixture.h"
#include "GateSupport.h"
#include "Home.h"
#include "PopUpLayer.h"
#include "engine/app/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "shell/AudioUtil.h"
#include "engine/ui/CheckBox.h"
#include "ui/QZLayer.h"
#include "engine/ui/Text.h"
#include "engine/audio/AudioEngine.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/Helper.h"

using namespace eng;
using Kind = RecordingAudioBackend::CallKind;

namespace {

class HomeSceneTest : public AppRunFixture {
protected:
    // Null once another scene's layer is running, which is why dialogs() tests it first.
    Home* home() const { return dynamic_cast<Home*>(sceneLayer()); }
    void launchToHome(int w = 640, int h = 960) {
        launch(w, h);
        ASSERT_TRUE(runUntilScene("Home"));
    }
    // Reads the children of the UI layer afresh on each call, so a dialog counts for as long as it
    // is in the tree, even when it is already hidden.
    std::vector<PopUpLayer*> dialogs() const {
        std::vector<PopUpLayer*> out;
        if (!home()) return out;
        for (Node* n : home()->getUILayer()->getChildren())
            if (auto* d = dynamic_cast<PopUpLayer*>(n)) out.push_back(d);
        return out;
    }
    Vec2 dialogButton(PopUpLayer* dialog, const std::string& name) {
        // The name search needs a widget to start from, so it is run under each direct child of
        // the dialog that is one.
        for (Node* n : dialog->getChildren()) {
            if (auto* w = dynamic_cast<ui::Widget*>(n)) {
                if (ui::Widget* b = ui::Helper::seekWidgetByName(w, name)) return centreOf(b);
            }
        }
        // ADD_FAILURE marks the test as failed but does not leave the function. The point returned
        // is far off the screen, so the caller's touch lands on nothing.
        ADD_FAILURE() << "no " << name << " in the dialog";
        return Vec2(-1000, -1000);
    }
    void tapDialogButton(PopUpLayer* dialog, const std::string& name) {
        const Vec2 c = dialogButton(dialog, name);
        tap(c.x, c.y);
    }
    // Down, a frame, up: the handler has run and no frame has followed.
    void pressDialogButton(PopUpLayer* dialog, const std::string& name) {
        const Vec2 c = dialogButton(dialog, name);
        touchDown(c.x, c.y);
        stepFrames(1);
        touchUp(c.x, c.y);
    }
};

TEST_F(HomeSceneTest, EntersWithItsMusicAndFallingSnow) {
    launchToHome();
    EXPECT_EQ(m_audio->getCurrentMusic(), "Sound/BG/two-times-better.mp3");
    ParticleSystem* snow = nullptr;
    for (Node* n : home()->getUILayer()->getChildren())
        if (auto* p = dynamic_cast<ParticleSystem*>(n)) snow = p;
    ASSERT_NE(snow, nullptr);
    const Size win = Director::getInstance()->getWinSize();
    // The snow hangs at a fixed height of 1136, not one taken from the window; on this 960 high
    // screen that is 176 above the top edge.
    EXPECT_NEAR(snow->getPositionY(), 1136.f, 0.01f);
    EXPECT_GT(snow->getPositionY(), win.height) << "snow starts above the screen";
    // Particles are emitted as time passes, so the count is read only after some seconds of
    // frames.
    stepSeconds(4.f);
    EXPECT_GT(snow->getParticleCount(), 0u);
}

TEST_F(HomeSceneTest, TwoQuickTapsOnPlayStartOneTransition) {
    launchToHome();
    ui::Widget* play = widget("home_btn_play");
    ASSERT_NE(play, nullptr);
    // Taken once, before the first tap, so both taps land on the same point.
    const Vec2 c = centreOf(play);
    // Both taps land before the next frame could start the transition.
    for (int i = 0; i < 2; ++i) {
        touchDown(c.x, c.y);
        touchUp(c.x, c.y);
    }
    EXPECT_TRUE(home()->isLeaving());
    EXPECT_EQ(countEffects("Sound/UI/button_play.mp3"), 1u);
    // The engine already holds input back once a scene change is asked for;
    // the layer's own guard is what stops a second call reaching it.
    home()->clickCallback(play, ui::TouchEventType::ENDED);
    EXPECT_EQ(countEffects("Sound/UI/button_play.mp3"), 1u);
    ASSERT_TRUE(runUntilScene("Choose", 120));
    EXPECT_EQ(countEvents("scene", "Choose"), 1u);
    // The distance in frames between the two scene entries. It also includes the frames Home stood
    // before the tap, so only a lower bound is checked: 60 frames, one second at 60 fps.
    const long fade = frameOf("scene", "Choose") - frameOf("scene", "Home");
    EXPECT_GE(fade, 60);
}

TEST_F(HomeSceneTest, MoreGamesAsksTheHostEachTimeAndStays) {
    launchToHome();
    for (int i = 0; i < 2; ++i) {
        tapWidget("home_btn_more");
        // In each round the count still equals the rounds already answered: 0 after the first tap,
        // 1 after the second. Only answering the gate raises it.
        EXPECT_EQ(countEvents("moregames", ""), size_t(i)) << "a grown-up answers first";
        ASSERT_TRUE(testsupport::answerGate());
    }
    EXPECT_EQ(countEvents("moregames", ""), 2u);
    EXPECT_EQ(countEffects("Sound/UI/button_common2.mp3"), 2u);
    EXPECT_FALSE(home()->isLeaving());
    EXPECT_EQ(sceneName(), "Home");
}

TEST_F(HomeSceneTest, BackTwiceShowsOneQuitDialog) {
    launchToHome();
    backKey();
    // The second key comes with no frame in between, so the first dialog has to be known to the
    // layer at once for the second key not to add another.
    backKey();
    const auto shown = dialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0]->isVisible());
    EXPECT_EQ(shown[0]->getScale(), 1.f) << "shown at once, without the bounce";
    auto* text = dynamic_cast<ui::Text*>(widget("text1"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Are you sure you want to quit the game?");
}

TEST_F(HomeSceneTest, BackNoBackShowsAFreshDialog) {
    launchToHome();
    backKey();
    PopUpLayer* first = home()->getQuitDialog();
    ASSERT_NE(first, nullptr);
    first->retain();  // to look at it after the scene lets go of it
    // Pressed, not tapped, because the state wanted here is the one before the next frame.
    pressDialogButton(first, "popup_btn_no");
    // The no handler runs inside the button's own touch handling: the dialog
    // is hidden and forgotten at once, but leaves the tree only afterwards.
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(home()->getQuitDialog(), nullptr);
    EXPECT_NE(first->getParent(), nullptr);
    // The one frame that lets the deferred removal happen.
    stepFrames(1);
    EXPECT_EQ(first->getParent(), nullptr) << "discarded once its handler has returned";
    EXPECT_EQ(home()->getQuitDialog(), nullptr);
    EXPECT_TRUE(dialogs().empty());
    // Gives back the test's own reference; the first dialog must not be touched after this.
    first->release();

    // With the old dialog forgotten, the key builds a new one, and exactly one is in the tree.
    backKey();
    const auto shown = dialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0]->isVisible());
    EXPECT_FALSE(Director::getInstance()->isEnded());
}

TEST_F(HomeSceneTest, YesEndsTheMainLoop) {
    launchToHome();
    backKey();
    ASSERT_NE(home()->getQuitDialog(), nullptr);
    tapDialogButton(home()->getQuitDialog(), "popup_btn_yes");
    EXPECT_TRUE(Director::getInstance()->isEnded());
}

TEST_F(HomeSceneTest, TheQuitDialogKeepsTouchesOffTheHomeButtons) {
    launchToHome();
    backKey();
    tapWidget("home_btn_more");
    EXPECT_EQ(countEvents("moregames", ""), 0u);
}

TEST_F(HomeSceneTest, MusicOffOnHomeThenPlayKeepsTheNextScenesMusicOff) {
    launchToHome();
    auto* music = dynamic_cast<ui::CheckBox*>(widget("home_btn_music"));
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(music->isSelected()) << "music on at first launch";
    tapWidget("home_btn_music");
    EXPECT_TRUE(music->isSelected());
    EXPECT_FALSE(AudioUtil::getInstance()->isMusicHeard());
    EXPECT_FALSE(AudioEngine::getInstance()->isBackgroundMusicPlaying());
    m_audio->clear();
    tapWidget("home_btn_play");
    ASSERT_TRUE(runUntilScene("Choose", 120));
    EXPECT_TRUE(m_audio->callsOf(Kind::PlayMusic).empty());
    EXPECT_FALSE(m_audio->callsOf(Kind::PlayEffect).empty()) << "the music button leaves the effects on";
    // Back in the foreground later: still silent.
    m_app->enterBackground();
    m_app->enterForeground();
    EXPECT_TRUE(m_audio->callsOf(Kind::ResumeMusic).empty());
    EXPECT_TRUE(m_audio->callsOf(Kind::PlayMusic).empty());
}

TEST_F(HomeSceneTest, TheMusicSwitchShowsTheStoredStateOnTheNextLaunch) {
    launchToHome();
    tapWidget("home_btn_music");
    // A new process on the same store: the app and its Game end.
    m_app.reset();
    UserDefault::destroyInstance();
    const std::string store = writableDir();
    restartContext();
    m_app = std::make_unique<AppDelegate>();
    ASSERT_TRUE(m_app->launch());
    ASSERT_TRUE(runUntilScene("Home"));
    auto* music = dynamic_cast<ui::CheckBox*>(widget("home_btn_music"));
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isSelected());
    EXPECT_EQ(writableDir(), store);
}

// Home shows the advertising loading screen on entering, except on the
// first entry of a launch: each launch's Game starts with its own first entry.
TEST_F(HomeSceneTest, OnlyEachLaunchsFirstHomeEntryGoesWithoutTheLoadingScreen) {
    // Whether the loading screen was asked for on the latest entry: Home
    // asks for it just before it removes the banner.
    auto loadingOnLastEntry = [this]() {
        for (size_t i = m_events.size(); i-- > 1;) {
            if (m_events[i].kind == "ads" && m_events[i].detail == "removebanner")
                return m_events[i - 1].kind == "ads" && m_events[i - 1].detail == "loading";
        }
        ADD_FAILURE() << "home never entered";
        return false;
    };
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "first launch" : "launch again in the same process");
        launch(640, 960);
        ASSERT_TRUE(runUntilScene("Home"));
        EXPECT_FALSE(loadingOnLastEntry()) << "the launch's first entry";
        tapWidget("home_btn_play");
        ASSERT_TRUE(runUntilScene("Choose", 120));
        tapWidget("public_btn_back");
        ASSERT_TRUE(runUntilScene("Home", 120));
        EXPECT_TRUE(loadingOnLastEntry()) << "home entered again";
    }
}

}  // namespace
