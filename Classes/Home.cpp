// Home: the title screen — background, home layout, falling snow and the quit question.
#include "Home.h"
#include "MoreGamesButton.h"

#include "AlbumPage.h"
#include "PopUpLayer.h"
#include "GrownUpGate.h"
#include "QZSystemFunction.h"
#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/app/Transition.h"
#include "shell/TextTable.h"
#include "shell/AdapterScreen.h"
#include "shell/Advertising.h"
#include "shell/AudioUtil.h"
#include "shell/Game.h"
#include "shell/SceneFlow.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"

using namespace eng;
using eng::ui::TouchEventType;

namespace {
const char* const kMusic = "Sound/BG/two-times-better.mp3";
}  // namespace

Home* Home::create(Game& game) {
    return createAutoreleasedWith<Home>([&game](Home& home) {
        home.m_pGame = &game;
        return home.init();
    });
}

Scene* Home::createScene(Game& game) {
    // Its pictures decode on worker threads while it is built; each uploads
    // when it is first needed or when a frame finds it ready.
    TextureCache::DeferredLoads deferredPictures;
    Home* layer = Home::create(game);
    if (!layer) {
        log("Home: the home scene could not be built");
        return nullptr;
    }
    Scene* scene = Scene::create();
    scene->addChild(layer);
    return scene;
}

bool Home::init() {
    if (!QZLayer::init()) return false;
    setName("Home");

    Sprite* background = Sprite::create("content/bg/bg_home.jpg");
    setScreenBackground(background, 0, 0);

    if (ui::Widget* root = ui::LayoutReader::getInstance()->createWidgetFromJsonFile("studio/ui/home.json")) {
        addToContentLayer(root, 0, 0);
        if (Node* abs = root->getChildByName("home_abs")) {
            for (Node* child : abs->getChildren()) {
                if (auto* button = dynamic_cast<ui::Button*>(child)) {
                    button->addTouchEventListener(
                        [this](Ref* sender, TouchEventType type) { clickCallback(sender, type); });
                }
            }
        }
        if (auto* music = dynamic_cast<ui::CheckBox*>(ui::Helper::seekWidgetByName(root, "home_btn_music"))) {
            music->addEventListener([this, music](Ref*, ui::CheckBoxEventType) {
                AudioUtil* audio = &game().audio();
                audio->switchMusic();
                music->setSelected(!audio->isMusicHeard());
                audio->playEffect("Sound/UI/button_common1.mp3");
            });
            // Selected shows the music-off look: the same state as the
            // settings box's music switch.
            music->setSelected(!game().audio().isMusicHeard());
        }
        hideMoreGamesWithoutPage(root, "home_btn_more");
    }

    if (ParticleSystem* snow = ParticleSystem::create("plist/snow fly.plist")) {
        _G_SetPositon(snow, 320, 1136, kBorderDesign, kBorderDesign);
        snow->setAutoRemoveOnFinish(true);
        addToUILayer(snow, 100, 0);
    }

    // The selection's pictures decode on the workers while home shows, so
    // the tap on play builds it without waiting for them.
    TextureCache* cache = Director::getInstance()->getTextureCache();
    TextureCache::DeferredLoads deferred;
    for (const std::string& path : SceneFlow::picturesAfter(SceneId::kHome, FlowStep::kNext))
        if (Texture2D* picture = cache->addImage(path)) m_preloadedPictures.pushBack(picture);
    return true;
}

void Home::onEnter() {
    QZLayer::onEnter();
    game().audio().playBackGroundMusic(kMusic);
    // The game's first entry shows no advertising loading screen.
    if (!m_pGame->takeFirstHomeEntry()) Advertising::showLoadingScreen();
    Advertising::removeBanner();
}

void Home::clickCallback(Ref* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED || m_bLeaving) return;
    auto* button = dynamic_cast<ui::Button*>(sender);
    if (!button) return;
    const std::string& name = button->getName();
    if (name == "home_btn_play") {
        // Leaving only once there is somewhere to go: a model selection that
        // cannot be built leaves the home screen usable.
        if (Scene* next = SceneFlow::sceneAfter(game(), SceneId::kHome, FlowStep::kNext)) {
            m_bLeaving = true;
            Director::getInstance()->replaceScene(TransitionFade::create(1.f, next));
        }
        game().audio().playEffect("Sound/UI/button_play.mp3");
    } else if (name == "home_btn_album") {
        AlbumPage::open(game(), this);
    } else if (name == "home_btn_more") {
        // The store page leaves the game: a grown-up answers first.
        GrownUpGate::ask(game(), this, [] { QZSystemFunction().showMoreGame(); });
        game().audio().playEffect("Sound/UI/button_common2.mp3");
    }
}

bool Home::onBackKeyDown() {
    // Asked by the back-key dispatcher after whatever was opened over home
    // (the grown-up gate, the album): one press closes that, or asks the
    // quit question, never both.
    if (AlbumPage::openOn(this)) return false;
    showQuitDialog();
    return true;
}

void Home::showQuitDialog() {
    if (m_pQuitDialog) return;  // the question is already on screen
    PopUpLayer* dialog = PopUpLayer::create("studio/ui/popup.json");
    if (!dialog) return;
    m_pQuitDialog = dialog;
    addToUILayer(dialog, 100, 0);
    dialog->setClickCall([this]() { yesBtn(); }, [this]() { noBtn(); });
    dialog->setText(game().texts().text("dialog.quit"));
    dialog->setVisible(true);
}

void Home::yesBtn() { Director::getInstance()->end(); }

void Home::noBtn() {
    if (!m_pQuitDialog) return;
    // Called from inside the dialog's own button handler: removing the dialog
    // now would free the button under its running handler. It is hidden
    // already; it leaves its parent on the next frame's action step.
    m_pQuitDialog->runAction(RemoveSelf::create(true));
    m_pQuitDialog = nullptr;
}
