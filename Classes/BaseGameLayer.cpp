// BaseGameLayer: the play scenes' shared frame — layout loading, the settings box,
// the three confirmation dialogs and the finishing celebration.
#include "BaseGameLayer.h"
#include "MoreGamesButton.h"

#include <iterator>
#include <utility>
#include <vector>

#include "GirlReactions.h"
#include "GrownUpGate.h"
#include "PopUpLayer.h"
#include "QZSystemFunction.h"
#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/app/Transition.h"
#include "engine/armature/Armature.h"
#include "shell/TextTable.h"
#include "shell/AdapterScreen.h"
#include "shell/AudioUtil.h"
#include "shell/Game.h"
#include "shell/GameController.h"
#include "shell/SceneFlow.h"
#include "ui/IdleHint.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Helper.h"

using namespace eng;
using eng::ui::TouchEventType;

namespace {
const char* const kPopupLayout = "studio/ui/popup.json";
// How far the settings box slides up when it closes.
const float kSettingsSlide = 285.f;
const float kSettingsTime = 0.3f;
// The fade over to the scene a play scene leaves for.
const float kSceneFade = 1.f;
const char* const kCelebrationEffect = "plist/colored star blinking.plist";
const char* const kCelebrationSound = "Sound/Game/Dressup/the stars flash.mp3";
// Warm praise for a finished step, one at random so it does not wear thin.
const char* const kPraiseWords[] = {"wonderful", "beautiful", "fantastic", "great", "iloveit", "pretty", "wow"};
// For a step moved past untouched: a soft, friendly word, no fanfare.
const char* const kGentleWords[] = {"em", "alright"};

std::vector<std::string> voicePaths(const char* const* words, size_t count) {
    std::vector<std::string> paths;
    for (size_t i = 0; i < count; ++i) paths.push_back(std::string("Sound/Model/female_vemi_") + words[i] + "_ovalo.mp3");
    return paths;
}
// Over the model's face, in design units.
const float kCelebrationX = 320.f, kCelebrationY = 640.f;
const char* const kMusicSwitch = "settings_btn_bgmusic";
const char* const kEffectsSwitch = "settings_btn_effects";
const char* const kMusicButton = "settings_btn_music";
// The idle hint sits in front of the whole scene, so it sees every touch first.
const int kHintZ = 1000;
}  // namespace

bool BaseGameLayer::initFor(Game& game) {
    m_pGame = &game;
    return init();
}

bool BaseGameLayer::init() {
    if (!QZLayer::init()) return false;
    initWidget();
    if (m_pRootWidget) addToUILayer(m_pRootWidget, 100, 0);
    initBackDialog();
    m_pIdleHint = IdleHint::create([this]() { return hintTarget(); }, [this]() { return hintAllowed(); });
    if (m_pIdleHint) addChild(m_pIdleHint, kHintZ);

    auto route = [this](Node* parent) {
        for (Node* child : parent->getChildren()) {
            if (auto* button = dynamic_cast<ui::Button*>(child)) {
                button->addTouchEventListener(
                    [this](Ref* sender, TouchEventType type) { clickCallback(sender, type); });
            }
        }
    };
    if (!m_pRootWidget) {
        log("BaseGameLayer: the scene has no layout; no buttons, no settings box");
        return true;
    }
    route(m_pRootWidget);
    hideMoreGamesWithoutPage(m_pRootWidget, "public_btn_more");

    if (auto* settings =
            dynamic_cast<ui::CheckBox*>(ui::Helper::seekWidgetByName(m_pRootWidget, "public_btn_settings"))) {
        settings->addEventListener(
            [this](Ref*, ui::CheckBoxEventType) { m_bSettingsOpen = switchSettings(); });
        // Closed at start, so that the box does not cover the model until the
        // gear is tapped.
        settings->setSelected(false);
    }
    if (auto* music =
            dynamic_cast<ui::CheckBox*>(ui::Helper::seekWidgetByName(m_pRootWidget, kMusicButton))) {
        // A layout's single music button: the same switch as the music one.
        music->addEventListener([this](Ref*, ui::CheckBoxEventType) {
            game().audio().switchMusic();
            showSoundSwitches();
            game().audio().playEffect("Sound/UI/button_common1.mp3");
        });
    }
    // The separate music and sound-effect switches (selected shows "off").
    const struct {
        const char* name;
        void (AudioUtil::*set)(bool);
    } parts[] = {{kMusicSwitch, &AudioUtil::setMusicHeard}, {kEffectsSwitch, &AudioUtil::setEffectsHeard}};
    for (const auto& part : parts) {
        auto* box = dynamic_cast<ui::CheckBox*>(ui::Helper::seekWidgetByName(m_pRootWidget, part.name));
        if (!box) continue;
        auto set = part.set;
        box->addEventListener([this, set](Ref*, ui::CheckBoxEventType type) {
            (game().audio().*set)(type == ui::CheckBoxEventType::UNSELECTED);
            // One switch can change what the other shows (the last part
            // switched off, or a part switched on while all was off).
            showSoundSwitches();
            game().audio().playEffect("Sound/UI/button_common1.mp3");
        });
    }
    showSoundSwitches();
    m_pSettingsBox = ui::Helper::seekWidgetByName(m_pRootWidget, "settings_box");
    m_bSettingsOpen = false;
    if (m_pSettingsBox) {
        route(m_pSettingsBox);
        // Where closing would leave it: slid up under the gear, hidden.
        m_pSettingsBox->setPosition(Vec2(0.f, kSettingsSlide));
        m_pSettingsBox->setVisible(false);
    }
    return true;
}

BaseGameLayer::~BaseGameLayer() { ENG_SAFE_RELEASE(m_pCelebrationNext); }

const std::vector<std::string>& BaseGameLayer::praiseVoices() {
    static const std::vector<std::string> paths = voicePaths(kPraiseWords, std::size(kPraiseWords));
    return paths;
}

const std::vector<std::string>& BaseGameLayer::gentleVoices() {
    static const std::vector<std::string> paths = voicePaths(kGentleWords, std::size(kGentleWords));
    return paths;
}

void BaseGameLayer::celebrate(Scene* next) {
    if (m_bStepDone) {
        if (ParticleSystem* sparkles = ParticleSystem::create(kCelebrationEffect)) {
            sparkles->setName("celebration");
            sparkles->setAutoRemoveOnFinish(true);
            sparkles->setDuration(kCelebrationTime);
            addToUILayer(sparkles, 150, 0);
            _G_SetPositon(sparkles, kCelebrationX, kCelebrationY, kBorderDesign, kBorderDesign);
        }
        game().audio().playEffect(kCelebrationSound);
        game().audio().playRandomEffect(praiseVoices());
    } else {
        // Nothing was done here: no cheer as if it had been.
        game().audio().playRandomEffect(gentleVoices());
    }
    // She smiles when the step was really done.
    if (m_pGirl && m_bStepDone) m_pGirl->react(GirlReactions::Reaction::kSmile);
    if (!next || m_pCelebrationNext) return;
    m_pCelebrationNext = next;
    next->retain();
    runAction(Sequence::create(DelayTime::create(kCelebrationTime), CallFunc::create([this]() {
        Scene* scene = m_pCelebrationNext;
        m_pCelebrationNext = nullptr;
        Director::getInstance()->replaceScene(TransitionSlideInR::create(0.2f, scene));
        scene->release();
    })));
}

void BaseGameLayer::initGirl() {
    // Each girl in each scene keeps her own blinking rhythm, the same on
    // every visit.
    const unsigned seed = static_cast<unsigned>(game().controller().getModelID()) * 16u +
                          static_cast<unsigned>(sceneId());
    m_pGirl = GirlReactions::attach(dynamic_cast<Armature*>(m_pModel), seed, game().audio());
}

void BaseGameLayer::onExit() {
    // The cached pictures are left alone: the next scene was built while this
    // one still ran and holds what it shares with it, and once the change
    // completes the director drops every cached picture nobody holds. So
    // nothing the next scene shows is decoded a second time.
    QZLayer::onExit();
}

void BaseGameLayer::initBackDialog() {
    struct Entry {
        PopUpLayer** slot;
        const char* text;
        void (BaseGameLayer::*yes)();
    };
    const Entry entries[3] = {
        // The back dialog's English text is the layout's own; the table
        // gives it in the shown language.
        {&m_pBackDialog, "dialog.back", &BaseGameLayer::yesToBack},
        {&m_pHomeDialog, "dialog.home", &BaseGameLayer::yesToHome},
        {&m_pResetDialog, "dialog.reset", &BaseGameLayer::yesToRest},
    };
    for (const Entry& e : entries) {
        PopUpLayer* dialog = PopUpLayer::create(kPopupLayout);
        *e.slot = dialog;
        if (!dialog) continue;
        addToUILayer(dialog, 200, 0);
        auto yes = e.yes;
        // Called through the member pointer, so the scene's override runs.
        dialog->setClickCall([this, yes]() { (this->*yes)(); }, nullptr);
        dialog->setText(game().texts().text(e.text));
        dialog->setVisible(false);
    }
}

void BaseGameLayer::setBackground(const std::string& path) {
    Sprite* background = Sprite::create(path);
    if (!background) {
        log("not found img:%s", path.c_str());
        return;
    }
    setScreenBackground(background, 0, 0);
}

void BaseGameLayer::reset() {}

bool BaseGameLayer::switchSettings() {
    m_bSettingsOpen = !m_bSettingsOpen;
    if (m_bSettingsOpen) {
        if (m_pSettingsBox) {
            m_pSettingsBox->runAction(
                Sequence::create(Show::create(), MoveTo::create(kSettingsTime, Vec2(0.f, 0.f))));
        }
        game().audio().playEffect("Sound/UI/button_setting_in.mp3");
    } else {
        if (m_pSettingsBox) {
            m_pSettingsBox->runAction(
                Sequence::create(MoveBy::create(kSettingsTime, Vec2(0.f, kSettingsSlide)), Hide::create()));
        }
        game().audio().playEffect("Sound/UI/button_setting_out.mp3");
    }
    return m_bSettingsOpen;
}

void BaseGameLayer::showSoundSwitches() {
    if (!m_pRootWidget) return;
    AudioUtil* audio = &game().audio();
    const std::pair<const char*, bool> parts[] = {{kMusicSwitch, audio->isMusicHeard()},
                                                  {kMusicButton, audio->isMusicHeard()},
                                                  {kEffectsSwitch, audio->isEffectsHeard()}};
    for (const auto& [name, heard] : parts)
        if (auto* box = dynamic_cast<ui::CheckBox*>(ui::Helper::seekWidgetByName(m_pRootWidget, name)))
            box->setSelected(!heard);
}

// Goes through switchSettings, so slide and sound are the same as for a tap on the gear. The
// gear's look has to be set by hand, as no tap changed it.
void BaseGameLayer::closeSettings() {
    if (!m_bSettingsOpen) return;
    m_bSettingsOpen = switchSettings();
    if (!m_pRootWidget) return;
    if (auto* settings =
            dynamic_cast<ui::CheckBox*>(ui::Helper::seekWidgetByName(m_pRootWidget, "public_btn_settings")))
        settings->setSelected(m_bSettingsOpen);
}

void BaseGameLayer::showDialog(int code) {
    PopUpLayer* dialog = nullptr;
    switch (code) {
        case kDialogBack: dialog = m_pBackDialog; break;
        case kDialogHome: dialog = m_pHomeDialog; break;
        case kDialogReset: dialog = m_pResetDialog; break;
        default: return;
    }
    if (dialog) dialog->pop();
}

void BaseGameLayer::clickCallback(Ref* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED || m_bLeaving) return;
    auto* button = dynamic_cast<ui::Button*>(sender);
    if (!button) return;
    const std::string& name = button->getName();
    if (name == "public_btn_back") {
        showDialog(kDialogBack);
        game().audio().playEffect("Sound/UI/button_previous.mp3");
    } else if (name == "public_btn_next") {
        if (nextStep()) game().audio().playEffect("Sound/UI/button_next.mp3");
    } else if (name == "public_btn_more") {
        // The store page leaves the game: a grown-up answers first.
        GrownUpGate::ask(game(), this, [] { QZSystemFunction().showMoreGame(); });
        game().audio().playEffect("Sound/UI/button_common2.mp3");
    } else if (name == "settings_btn_home") {
        showDialog(kDialogHome);
        game().audio().playEffect("Sound/UI/select_filtericon6.mp3");
    } else if (name == "settings_btn_reset") {
        showDialog(kDialogReset);
        game().audio().playEffect("Sound/Game/Dressup/select_filtericon3.mp3");
    }
}

void BaseGameLayer::yesToBack() {
    if (!m_bLeaving) leaveTo(SceneFlow::sceneAfter(game(), sceneId(), FlowStep::kBack));
}

bool BaseGameLayer::leaveTo(Scene* scene, bool markLeaving) {
    if (!scene) return false;
    // Set only once the scene is known to exist; set for a null scene, it would leave this one on
    // screen with dead buttons.
    if (markLeaving) m_bLeaving = true;
    Director::getInstance()->replaceScene(TransitionFade::create(kSceneFade, scene));
    return true;
}

bool BaseGameLayer::celebrateAndLeaveTo(Scene* next) {
    if (!next) return false;
    // Set before the celebration, not at its end, so the buttons are dead for the whole 0.9
    // seconds of waiting.
    m_bLeaving = true;
    celebrate(next);
    return true;
}

void BaseGameLayer::yesToHome() {
    Scene* home = SceneFlow::sceneAfter(game(), sceneId(), FlowStep::kHome);
    if (!home) return;
    Director* director = Director::getInstance();
    director->popToRootScene();
    director->replaceScene(TransitionFade::create(1.f, home));
}

void BaseGameLayer::yesToRest() {
    // The reset was asked from the settings box: it closes, so the scene
    // starts over in plain view.
    closeSettings();
    reset();
}

bool BaseGameLayer::hintAllowed() const {
    if (m_bLeaving || isCelebrating() || m_bSettingsOpen) return false;
    if (Director::getInstance()->isInTransition()) return false;
    // What is opened over the scene (its dialogs, the grown-up gate, a page
    // of its own) is a screen layer on the interface sub-layer.
    for (Node* child : m_pUILayer->getChildren())
        if (child->isVisible() && dynamic_cast<QZLayer*>(child)) return false;
    return true;
}

Node* BaseGameLayer::hintTarget() { return firstUntried({}); }

void BaseGameLayer::markTried(const Node* node) {
    if (node) m_tried.insert(node);
}

Node* BaseGameLayer::firstUntried(const std::vector<Node*>& inOrder, const Node* frame) const {
    for (Node* node : inOrder) {
        if (m_tried.count(node) || !IdleHint::isOnScreen(node)) continue;
        if (frame) {
            // Scrolled out of its shelf or list, though still on the screen.
            const Size size = node->getContentSize();
            const Vec2 centre = node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
            const Size box = frame->getContentSize();
            const Vec2 low = frame->convertToWorldSpace(Vec2::ZERO);
            const Vec2 high = frame->convertToWorldSpace(Vec2(box.width, box.height));
            if (centre.x < low.x || centre.x > high.x || centre.y < low.y || centre.y > high.y) continue;
        }
        return node;
    }
    Node* next = m_pRootWidget ? ui::Helper::seekWidgetByName(m_pRootWidget, "public_btn_next") : nullptr;
    return IdleHint::isOnScreen(next) ? next : nullptr;
}

bool BaseGameLayer::onBackKeyDown() {
    // The back button takes nothing once the scene is leaving; neither does the key.
    if (!m_bLeaving) showDialog(kDialogBack);
    return true;
}
