// Choose: the model selection scene — shape-button model pictures, the pick and the fade to the spa.
#include "Choose.h"
#include "MoreGamesButton.h"

#include <cstdio>

#include "GrownUpGate.h"
#include "QZSystemFunction.h"
#include "ShapeButton.h"
#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/app/Transition.h"
#include "shell/Game.h"
#include "shell/AdapterScreen.h"
#include "shell/Advertising.h"
#include "shell/AudioUtil.h"
#include "shell/SceneFlow.h"
#include "shell/GameController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"

using namespace eng;
using eng::ui::TouchEventType;

namespace {
// Model pictures: design position of models 1..4 (front to back).
const Vec2 kModelPositions[4] = {Vec2(320, -30), Vec2(160, 53), Vec2(480, 53), Vec2(320, 195)};
const int kAdsTypeOnEnter = 2720;
}  // namespace

Choose* Choose::create(Game& game) {
    return createAutoreleasedWith<Choose>([&game](Choose& choose) {
        choose.m_pGame = &game;
        return choose.init();
    });
}

namespace {
const char* const kBackground = "content/bg/bg_select.jpg";

std::string modelPicture(int index) {
    char path[64];
    std::snprintf(path, sizeof path, "content/select/select_%d.png", index + 1);
    return path;
}
}  // namespace

std::vector<std::string> Choose::getPicturesToPreload() {
    std::vector<std::string> pictures{kBackground};
    for (int i = 0; i < 4; ++i) pictures.push_back(modelPicture(i));
    return pictures;
}

Scene* Choose::createScene(Game& game) {
    // Its pictures decode on worker threads while it is built; each uploads
    // when it is first needed or when a frame finds it ready.
    TextureCache::DeferredLoads deferredPictures;
    Choose* layer = Choose::create(game);
    if (!layer) {
        log("Choose: the model selection could not be built");
        return nullptr;
    }
    Scene* scene = Scene::create();
    scene->addChild(layer);
    return scene;
}

bool Choose::init() {
    if (!QZLayer::init()) return false;
    setName("Choose");

    setScreenBackground(Sprite::create(kBackground), 0, 0);

    if (ui::Widget* root = ui::LayoutReader::getInstance()->createWidgetFromJsonFile("studio/ui/select.json")) {
        game().texts().translate(root);
        addToContentLayer(root, 0, 0);
        for (Node* child : root->getChildren()) {
            if (auto* button = dynamic_cast<ui::Button*>(child)) {
                button->addTouchEventListener(
                    [this](Ref* sender, TouchEventType type) { clickCallback(sender, type); });
            }
        }
        // The layout's placeholders: the shape buttons take their place.
        for (int i = 1; i <= 4; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "select_%d", i);
            if (auto* button = dynamic_cast<ui::Button*>(ui::Helper::seekWidgetByName(root, name))) {
                button->setVisible(false);
            }
        }
        hideMoreGamesWithoutPage(root, "public_btn_more");
    }
    initShapButton();
    initSounds();
    return true;
}

void Choose::initShapButton() {
    for (int i = 0; i < 4; ++i) {
        ShapeButton* button = ShapeButton::create(modelPicture(i));
        if (!button) continue;
        button->setClickCall([this](ShapeButton* b) { modelClick(b); });
        // Model 1 in front; all between the background and the layout.
        addChild(button, 4 - i);
        button->setTag(i);
        _G_SetPositon(button, kModelPositions[i].x, kModelPositions[i].y, kBorderDesign, kBorderDesign);
        m_modelButtons.pushBack(button);
    }
}

void Choose::initSounds() {
    m_voiceLines.push_back("Sound/Model/female_vemi_cool_ovalo.mp3");
    m_voiceLines.push_back("Sound/Model/female_vemi_great_ovalo.mp3");
    m_voiceLines.push_back("Sound/Model/female_vemi_wah_ovalo.mp3");
    m_voiceLines.push_back("Sound/Model/female_vemi_wow_ovalo.mp3");
}

void Choose::onEnter() {
    QZLayer::onEnter();
    game().audio().playBackGroundMusic("Sound/BG/two-times-better.mp3");
    Advertising::removeAds(kAdsTypeOnEnter);
    if (m_bPlay) runAction(CallFunc::create([]() { Advertising::showLoadingScreen(); }));
}

void Choose::modelClick(ShapeButton* button) {
    if (m_bLeaving || !button) return;
    const int model = button->getTag() + 1;
    // Stored first: the spa scene builds its model from it.
    game().controller().setModelID(model);
    emitEvent("model", std::to_string(model));
    if (Scene* spa = SceneFlow::sceneAfter(game(), SceneId::kChoose, FlowStep::kNext)) {
        m_bLeaving = true;
        Director::getInstance()->replaceScene(TransitionFade::create(1.f, spa));
    } else {
        // Nothing to go to: the pick is kept and the selection stays usable.
        log("Choose: model %d chosen, but the spa scene could not be built", model);
    }
    game().audio().playRandomEffect(m_voiceLines);
    // Plays over the outgoing scene during the fade.
    if (ParticleSystem* burst = ParticleSystem::create("plist/snowclick.plist")) {
        burst->setAutoRemoveOnFinish(true);
        burst->setPosition(button->getPosition());
        addToUILayer(burst, 0, 0);
    }
}

void Choose::goBack() {
    if (m_bLeaving) return;
    // A home scene that cannot be built leaves this one usable.
    if (Scene* home = SceneFlow::sceneAfter(game(), SceneId::kChoose, FlowStep::kBack)) {
        m_bLeaving = true;
        Director::getInstance()->replaceScene(TransitionFade::create(1.f, home));
    }
    game().audio().playEffect("Sound/UI/button_previous.mp3");
}

bool Choose::onBackKeyDown() {
    goBack();
    return true;
}

void Choose::clickCallback(Ref* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED || m_bLeaving) return;
    auto* button = dynamic_cast<ui::Button*>(sender);
    if (!button) return;
    const std::string& name = button->getName();
    if (name == "public_btn_back") {
        goBack();
    } else if (name == "public_btn_more") {
        // The store page leaves the game: a grown-up answers first.
        GrownUpGate::ask(game(), this, [] { QZSystemFunction().showMoreGame(); });
        game().audio().playEffect("Sound/UI/button_common2.mp3");
    }
}
