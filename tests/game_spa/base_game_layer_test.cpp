// The play scenes' common base, seen through the spa scene and a bare
// layer of its own: the settings box, the music switch, the three dialogs,
// the back key and what leaving the stage drops.
#include <gtest/gtest.h>

#include <functional>

#include "Dress.h"
#include "Home.h"
#include "MakeUp.h"
#include "PopUpLayer.h"
#include "SpaFixture.h"
#include "engine/renderer/TextureCache.h"
#include "engine/ui/CheckBox.h"
#include "shell/AudioUtil.h"
#include "engine/ui/Helper.h"
#include "ui/KeypadDispatchCenter.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"

using namespace eng;

namespace {

// A play layer on a layout without settings box, settings or music buttons.
class BareGameLayer : public BaseGameLayer {
public:
    static BareGameLayer* create(Game& game) { return createAutoreleasedWith<BareGameLayer>(&BareGameLayer::initFor, game); }
    void initWidget() override {
        m_pRootWidget = ui::LayoutReader::getInstance()->createWidgetFromJsonFile("studio/ui/select.json");
    }
    SceneId sceneId() const override { return SceneId::kSpa; }
    void yesToBack() override { ++m_backs; }
    void reset() override { ++m_resets; }
    int m_backs = 0, m_resets = 0;

protected:
    BareGameLayer() = default;
};

class BaseGameLayerTest : public SpaFixture {
protected:
    // A widget of the home layout (on the home layer's content sub-layer).
    static ui::Widget* homeWidget(Home* home, const std::string& name) {
        if (!home) return nullptr;
        for (Node* child : home->getContentLayer()->getChildren())
            if (auto* root = dynamic_cast<ui::Widget*>(child))
                if (ui::Widget* found = ui::Helper::seekWidgetByName(root, name)) return found;
        return nullptr;
    }
};

TEST_F(BaseGameLayerTest, TheSettingsBoxStartsClosedAndSlidesDownAndBackExactly) {
    Spa* spa = startSpa(1);
    ui::Widget* box = spa->getSettingsBox();
    ASSERT_NE(box, nullptr);
    auto* settings = dynamic_cast<ui::CheckBox*>(widget(spa, "public_btn_settings"));
    ASSERT_NE(settings, nullptr);
    // Closed at start: the box does not cover the model until the gear is tapped.
    EXPECT_FALSE(settings->isSelected());
    EXPECT_FALSE(spa->isSettingsOpen());
    EXPECT_FALSE(box->isVisible());
    const Vec2 closed = box->getPosition();
    // Closed, the box sits 285 above its open place at (0, 0). The position is kept to compare
    // with after the round trip.
    EXPECT_EQ(closed, Vec2(0, 285));

    m_audio->clear();
    tapNode(settings);
    EXPECT_TRUE(spa->isSettingsOpen());
    EXPECT_TRUE(settings->isSelected());
    EXPECT_EQ(countEffects("Sound/UI/button_setting_in.mp3"), 1u);
    // Long enough for the slide to end. The positions are then compared exactly, so a box that
    // drifted a little with each switch would fail.
    stepSeconds(0.35f);
    EXPECT_EQ(box->getPosition(), Vec2(0, 0));
    EXPECT_TRUE(box->isVisible());

    tapNode(settings);
    EXPECT_FALSE(spa->isSettingsOpen());
    EXPECT_EQ(countEffects("Sound/UI/button_setting_out.mp3"), 1u);
    stepSeconds(0.35f);
    EXPECT_EQ(box->getPosition(), closed);
    EXPECT_FALSE(box->isVisible());
}

// Every play scene starts with its box closed.
TEST_F(BaseGameLayerTest, EveryPlaySceneStartsWithTheSettingsBoxClosed) {
    // Functions rather than layers, because each start replaces the running scene; a layer is
    // built when its turn comes and used only during that turn.
    const std::function<BaseGameLayer*()> scenes[] = {
        [this] { return static_cast<BaseGameLayer*>(startLayer<Spa>(2)); },
        [this] { return static_cast<BaseGameLayer*>(startLayer<MakeUp>(2)); },
        [this] { return static_cast<BaseGameLayer*>(startLayer<Dress>(2)); },
    };
    for (const auto& start : scenes) {
        BaseGameLayer* layer = start();
        ASSERT_NE(layer, nullptr);
        // Gives a box that slid open by itself time to show before the checks.
        stepSeconds(0.5f);
        EXPECT_FALSE(layer->isSettingsOpen()) << layer->getName();
        ASSERT_NE(layer->getSettingsBox(), nullptr) << layer->getName();
        EXPECT_FALSE(layer->getSettingsBox()->isVisible()) << layer->getName();
    }
}

TEST_F(BaseGameLayerTest, TheMusicAndEffectSwitchesSilenceTheirOwnPartAndShowIt) {
    Spa* spa = startSpa(1);
    auto* music = dynamic_cast<ui::CheckBox*>(widget(spa, "settings_btn_bgmusic"));
    auto* effects = dynamic_cast<ui::CheckBox*>(widget(spa, "settings_btn_effects"));
    ASSERT_NE(music, nullptr);
    ASSERT_NE(effects, nullptr);
    // The two switches are in the settings box, which starts hidden, so it has to be open before
    // they can be tapped.
    tapNode(widget(spa, "public_btn_settings"));
    stepSeconds(0.4f);
    // A selected box means off, so unselected here means that both music and effects are on.
    EXPECT_FALSE(music->isSelected());
    EXPECT_FALSE(effects->isSelected());
    ASSERT_TRUE(m_audio->isMusicPlaying());

    // Music off: the track stops, the tap's sound is still heard.
    m_audio->clear();
    tapNode(music);
    EXPECT_TRUE(music->isSelected());
    EXPECT_FALSE(m_audio->isMusicPlaying());
    EXPECT_EQ(countEffects("Sound/UI/button_common1.mp3"), 1u);
    // Effects off too: nothing is heard, the master switch is off.
    m_audio->clear();
    // This tap turns off its own sound too, which is why the count below is 0 where the music tap
    // gave 1.
    tapNode(effects);
    EXPECT_TRUE(effects->isSelected());
    EXPECT_FALSE(AudioUtil::getInstance()->m_bAllAudio);
    EXPECT_EQ(countEffects("Sound/UI/button_common1.mp3"), 0u);

    // A new scene shows both off; music on brings the scene's track back
    // and leaves the effects off.
    Spa* next = startSpa(1);
    // The switches are looked up again because the earlier pointers belong to the scene that was
    // just replaced.
    auto* again = dynamic_cast<ui::CheckBox*>(widget(next, "settings_btn_bgmusic"));
    auto* againEffects = dynamic_cast<ui::CheckBox*>(widget(next, "settings_btn_effects"));
    EXPECT_TRUE(again->isSelected());
    EXPECT_TRUE(againEffects->isSelected());
    tapNode(widget(next, "public_btn_settings"));
    stepSeconds(0.4f);
    tapNode(again);
    EXPECT_FALSE(again->isSelected());
    EXPECT_TRUE(againEffects->isSelected());
    EXPECT_EQ(m_audio->getCurrentMusic(), "Sound/BG/new-happy-friends.mp3");
    EXPECT_TRUE(m_audio->isMusicPlaying());
    // The log was last cleared before effects went off, so this count also covers the taps made in
    // the new scene.
    EXPECT_EQ(countEffects("Sound/UI/button_common1.mp3"), 0u) << "effects stay off";
}

// Home's music button and the settings box's switches are one state: home
// shows what the box left, and a tap on home flips the music alone, which
// the next box shows. Two taps on home give the music back as it was.
TEST_F(BaseGameLayerTest, TheHomeMusicButtonShowsAndChangesWhatTheSettingsSwitchesDo) {
    struct Case {
        const char* name;
        bool musicOff, effectsOff;  // switched off in the settings box first
    } cases[] = {
        {"everything heard", false, false},
        {"music off in the box", true, false},
        {"effects off in the box", false, true},
        {"both off in the box", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Everything heard again (the store keeps the last case's switches).
        AudioUtil::getInstance()->openAllAudio();
        Spa* spa = startSpa(1);
        ASSERT_NE(spa, nullptr);
        tapNode(widget(spa, "public_btn_settings"));
        stepSeconds(0.4f);
        if (c.musicOff) tapNode(widget(spa, "settings_btn_bgmusic"));
        if (c.effectsOff) tapNode(widget(spa, "settings_btn_effects"));
        AudioUtil* audio = AudioUtil::getInstance();
        ASSERT_EQ(audio->isMusicHeard(), !c.musicOff);
        ASSERT_EQ(audio->isEffectsHeard(), !c.effectsOff);

        Home* home = startLayer<Home>(1);
        ASSERT_NE(home, nullptr);
        stepFrames(1);
        auto* button = dynamic_cast<ui::CheckBox*>(homeWidget(home, "home_btn_music"));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->isSelected(), c.musicOff) << "home shows the music as the box left it";
        EXPECT_EQ(m_audio->isMusicPlaying(), !c.musicOff);

        tapNode(button);
        EXPECT_EQ(audio->isMusicHeard(), c.musicOff) << "one tap flips the music";
        EXPECT_EQ(m_audio->isMusicPlaying(), c.musicOff);
        EXPECT_EQ(button->isSelected(), !c.musicOff);
        EXPECT_EQ(audio->isEffectsHeard(), !c.effectsOff) << "the music button leaves the effects as they were";

        Spa* next = startSpa(1);
        ASSERT_NE(next, nullptr);
        auto* music = dynamic_cast<ui::CheckBox*>(widget(next, "settings_btn_bgmusic"));
        auto* effects = dynamic_cast<ui::CheckBox*>(widget(next, "settings_btn_effects"));
        EXPECT_EQ(music->isSelected(), !audio->isMusicHeard()) << "the box agrees with home";
        EXPECT_EQ(effects->isSelected(), !audio->isEffectsHeard());

        // The second tap on home: the music as it was before the first.
        home = startLayer<Home>(1);
        stepFrames(1);
        tapNode(homeWidget(home, "home_btn_music"));
        EXPECT_EQ(audio->isMusicHeard(), !c.musicOff) << "two taps give the music back as it was";
    }
}

TEST_F(BaseGameLayerTest, EachDialogCodePopsItsOwnDialogWithItsText) {
    Spa* spa = startSpa(1);
    struct Case {
        int code;
        PopUpLayer* dialog;
    } cases[] = {{0, spa->getBackDialog()}, {1, spa->getHomeDialog()}, {2, spa->getResetDialog()}};
    // For each code the inner loop checks all three dialogs: with code 1, home must be visible
    // while back and reset stay hidden.
    for (const Case& c : cases) {
        ASSERT_NE(c.dialog, nullptr);
        EXPECT_EQ(c.dialog->getParent(), spa->getUILayer());
        EXPECT_EQ(c.dialog->getLocalZOrder(), 200);
        EXPECT_FALSE(c.dialog->isVisible());
        spa->showDialog(c.code);
        for (const Case& other : cases) EXPECT_EQ(other.dialog->isVisible(), other.code == c.code) << c.code;
        // Calls the no handler directly with a finished touch. Hiding this dialog is needed, or
        // the next round would find two visible.
        c.dialog->dialogNoClick(nullptr, ui::TouchEventType::ENDED);
        EXPECT_FALSE(c.dialog->isVisible());
    }
    // Codes on either side of 0 to 2 must open nothing.
    for (int code : {-1, 3, 7}) spa->showDialog(code);
    for (const Case& c : cases) EXPECT_FALSE(c.dialog->isVisible());

    const struct {
        PopUpLayer* dialog;
        const char* text;
    } texts[] = {
        {spa->getHomeDialog(), "Are you sure you want to return to the main menu? Your current progress will be lost."},
        {spa->getResetDialog(), "Are you sure you want to reset and start over?"},
    };
    for (const auto& t : texts) {
        // The layout's root is taken as the dialog's last child, and the two texts are searched
        // below it.
        auto* root = dynamic_cast<ui::Widget*>(t.dialog->getChildren().back());
        ASSERT_NE(root, nullptr);
        for (const char* name : {"text1", "text2"}) {
            auto* text = dynamic_cast<ui::Text*>(ui::Helper::seekWidgetByName(root, name));
            ASSERT_NE(text, nullptr) << name;
            EXPECT_EQ(text->getString(), t.text);
        }
    }
    EXPECT_EQ(runningName(), "Spa") << "no buttons only hide";
}

TEST_F(BaseGameLayerTest, TheBackKeyPopsTheBackDialogEveryTime) {
    Spa* spa = startSpa(1);
    pressKey(KeyCode::BACK);
    EXPECT_TRUE(spa->getBackDialog()->isVisible());
    // Visibility alone could not tell a second press from the first, as the dialog stays open. A
    // running action shows that the bounce was started.
    EXPECT_NE(spa->getBackDialog()->getNumberOfRunningActions(), 0u) << "with its bounce";
    // Lets the first bounce finish, so that an action found after the next press must come from
    // that press.
    stepSeconds(0.5f);
    pressKey(KeyCode::BACK);
    EXPECT_TRUE(spa->getBackDialog()->isVisible());
    EXPECT_NE(spa->getBackDialog()->getNumberOfRunningActions(), 0u) << "bounces again";
    EXPECT_TRUE(spa->onBackKeyDown());
    stepSeconds(0.5f);
    EXPECT_EQ(runningName(), "Spa");
}

TEST_F(BaseGameLayerTest, SettingsButtonsOpenTheirDialogsAndHomeYesFadesHome) {
    Spa* spa = startSpa(1);
    m_audio->clear();
    // The handler is called directly, so the settings box need not be opened first.
    spa->clickCallback(widget(spa, "settings_btn_reset"), ui::TouchEventType::ENDED);
    EXPECT_TRUE(spa->getResetDialog()->isVisible());
    EXPECT_EQ(countEffects("Sound/Game/Dressup/select_filtericon3.mp3"), 1u);
    spa->getResetDialog()->dialogNoClick(nullptr, ui::TouchEventType::ENDED);
    spa->clickCallback(widget(spa, "settings_btn_home"), ui::TouchEventType::BEGAN);
    EXPECT_FALSE(spa->getHomeDialog()->isVisible()) << "acts only when the touch ends";
    spa->clickCallback(widget(spa, "settings_btn_home"), ui::TouchEventType::ENDED);
    EXPECT_TRUE(spa->getHomeDialog()->isVisible());
    EXPECT_EQ(countEffects("Sound/UI/select_filtericon6.mp3"), 1u);
    spa->getHomeDialog()->dialogYesClick(nullptr, ui::TouchEventType::ENDED);
    // Yes starts a fade, so the running scene's name is read after the change has settled.
    settle();
    EXPECT_EQ(runningName(), "Home");
}

TEST_F(BaseGameLayerTest, TheMoreButtonAsksForMoreGames) {
    startGameEngine(640, 960);  // with the host's event lines recorded
    Spa* spa = startSpa(1);
    ui::Widget* more = widget(spa, "public_btn_more");
    ASSERT_NE(more, nullptr);
    m_audio->clear();
    tapNode(more);
    EXPECT_EQ(countEffects("Sound/UI/button_common2.mp3"), 1u);
    // The store page only after a grown-up's answer, once per answered tap.
    EXPECT_EQ(countEvents("moregames", ""), 0u);
    ASSERT_TRUE(testsupport::answerGate());
    EXPECT_EQ(countEvents("moregames", ""), 1u) << "the host is asked for its more-games page";
    // The earlier answer does not carry over: this tap needs its own before the count goes to 2.
    tapNode(more);
    ASSERT_TRUE(testsupport::answerGate());
    EXPECT_EQ(countEvents("moregames", ""), 2u) << "each tap asks again";
    EXPECT_EQ(runningName(), "Spa");
}

// Leaving drops the pictures nobody holds any more once the change is done;
// a picture something still holds stays cached, so it is never decoded twice.
TEST_F(BaseGameLayerTest, LeavingTheStageDropsTheCachedPicturesNobodyHolds) {
    startSpa(1);
    TextureCache* cache = Director::getInstance()->getTextureCache();
    const size_t spaPictures = cache->getTextureCount();
    // Guards the comparison below: with 40 pictures fewer than 10 may remain, while a nearly empty
    // cache would prove little.
    ASSERT_GT(spaPictures, 10u);
    Texture2D* kept = cache->addImage("content/spa/mask_2_erase.png");
    ASSERT_NE(kept, nullptr);
    // This reference belongs to the test and keeps the picture in use after the spa's nodes are
    // gone.
    kept->retain();  // held beyond the spa
    Scene* empty = Scene::create();
    runScene(empty);
    // The drop comes once the scene change is done, so a frame is run before the cache is read.
    stepFrames(1);
    EXPECT_LT(cache->getTextureCount(), spaPictures / 4);
    EXPECT_EQ(cache->getTextureForKey("content/spa/mask_1_erase.png"), nullptr);
    // The same pointer shows that the picture stayed cached and was not loaded a second time.
    EXPECT_EQ(cache->getTextureForKey("content/spa/mask_2_erase.png"), kept);
    EXPECT_EQ(cache->removeUnusedTextures(), 0u) << "every picture nobody holds went with the change";
    // Gives back the reference taken above, after the checks that depend on it.
    kept->release();
}

TEST_F(BaseGameLayerTest, ALayoutWithoutSettingsStillBuildsAndItsDialogsRunTheOverrides) {
    BareGameLayer* layer = BareGameLayer::create(game());
    ASSERT_NE(layer, nullptr);
    Scene* scene = Scene::create();
    scene->addChild(layer);
    runScene(scene);
    EXPECT_EQ(layer->getSettingsBox(), nullptr);
    m_audio->clear();
    // Closed at start: the first switch opens.
    EXPECT_TRUE(layer->switchSettings());
    EXPECT_FALSE(layer->switchSettings());
    EXPECT_EQ(countEffects("Sound/UI/button_setting_out.mp3"), 1u);
    EXPECT_EQ(countEffects("Sound/UI/button_setting_in.mp3"), 1u);

    layer->showDialog(BaseGameLayer::kDialogBack);
    layer->getBackDialog()->dialogYesClick(nullptr, ui::TouchEventType::ENDED);
    EXPECT_EQ(layer->m_backs, 1);
    layer->showDialog(BaseGameLayer::kDialogReset);
    layer->getResetDialog()->dialogYesClick(nullptr, ui::TouchEventType::ENDED);
    EXPECT_EQ(layer->m_resets, 1);
    EXPECT_EQ(layer->getRootWidget()->getParent(), layer->getUILayer());
    EXPECT_EQ(layer->getRootWidget()->getLocalZOrder(), 100);
}

}  // namespace
