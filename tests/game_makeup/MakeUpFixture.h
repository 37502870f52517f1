// Makeup tests: the engine headless on the real content pack, the audio on
// the recording backend, the makeup scene run for a chosen model.
#pragma once
#include <algorithm>
#include <memory>
#include <string>

#include "EngineFixture.h"
#include "MakeUp.h"
#include "MakeUpTool.h"
#include "armature/Armature.h"
#include "armature/Bone.h"
#include "audio/AudioEngine.h"
#include "audio/RecordingAudioBackend.h"
#include "core/Director.h"
#include "scene/Scene.h"
#include "shell/AdapterScreen.h"
#include "shell/AudioUtil.h"
#include "shell/GameController.h"
#include "storage/UserDefault.h"
#include "ui/Helper.h"
#include "ui/QZLayer.h"
#include "ui/Widget.h"

class MakeUpFixture : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        testsupport::EngineFixture::SetUp();
        auto backend = std::make_unique<eng::RecordingAudioBackend>();
        m_audio = backend.get();
        eng::AudioEngine::getInstance()->setBackend(std::move(backend));
        AudioUtil::resetInstanceForTests();
        eng::UserDefault::destroyInstance();
    }
    void TearDown() override {
        testsupport::EngineFixture::TearDown();
        AudioUtil::resetInstanceForTests();
        eng::UserDefault::destroyInstance();
        eng::AudioEngine::getInstance()->setBackend(nullptr);
    }

    // Restarts the engine on a screen of that size with the game's adaptation.
    void useScreen(int width, int height) {
        startEngine(width, height);
        AdapterScreen::getInstance()->setUpScreenAdapter(640, 960);
    }
    // Runs a new makeup scene for the model and returns its layer.
    MakeUp* startMakeUp(int model = 1) {
        SingleTon<GameController>::getInstance()->setModelID(model);
        eng::Scene* scene = MakeUp::createScene();
        if (!scene) return nullptr;
        runScene(scene);
        stepFrames(1);
        return runningMakeUp();
    }
    static QZLayer* runningLayer() {
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<QZLayer*>(scene->getChildren().front());
    }
    static MakeUp* runningMakeUp() { return dynamic_cast<MakeUp*>(runningLayer()); }
    static std::string runningName() {
        QZLayer* layer = runningLayer();
        return layer ? layer->getName() : "";
    }
    // Steps until no transition runs (at most two seconds).
    void settle() {
        for (int i = 0; i < 120 && eng::Director::getInstance()->isInTransition(); ++i) stepFrames(1);
        stepFrames(1);
    }
    static eng::ui::Widget* widget(BaseGameLayer* layer, const std::string& name) {
        return eng::ui::Helper::seekWidgetByName(layer->getRootWidget(), name);
    }
    static eng::Vec2 centreOf(const eng::Node* node) {
        const eng::Size s = node->getContentSize();
        return node->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2));
    }
    void tapNode(const eng::Node* node) {
        const eng::Vec2 c = centreOf(node);
        tap(c.x, c.y);
    }
    // Taps a shelf check box, turning the shelf to its page first.
    void pickCategory(MakeUp* scene, const std::string& name) {
        eng::ui::PageView* shelf = scene->getPageView();
        for (size_t page = 0; page < shelf->getPageCount(); ++page) {
            if (eng::ui::Helper::seekWidgetByName(shelf->getPage(int(page)), name)) {
                shelf->setCurrentPageIndex(int(page));
                stepFrames(1);
                break;
            }
        }
        tapNode(eng::ui::Helper::seekWidgetByName(shelf, name));
        stepFrames(1);
    }
    static eng::Armature* armature(MakeUp* scene) { return dynamic_cast<eng::Armature*>(scene->getModel()); }
    size_t countEffects(const std::string& path) const {
        const auto played = m_audio->effectsPlayed();
        return size_t(std::count(played.begin(), played.end(), path));
    }

    eng::RecordingAudioBackend* m_audio = nullptr;
};
