// Spa tests: the engine headless on the real content pack, the audio on the
// recording backend, the spa scene run for a chosen model.
#pragma once
#include <algorithm>
#include <memory>
#include <string>

#include "EngineFixture.h"
#include "Spa.h"
#include "SpaPageControl.h"
#include "SpaTool.h"
#include "armature/Armature.h"
#include "armature/ArmatureDataManager.h"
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

class SpaFixture : public testsupport::EngineFixture {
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
        // Screen tests move the design box; the next test starts centred.
        AdapterScreen::getInstance()->m_designOffset = eng::Vec2(0, 0);
        AudioUtil::resetInstanceForTests();
        eng::UserDefault::destroyInstance();
        eng::AudioEngine::getInstance()->setBackend(nullptr);
    }

    // Runs a new spa scene for the model and returns its layer.
    Spa* startSpa(int model = 1) {
        SingleTon<GameController>::getInstance()->setModelID(model);
        eng::Scene* scene = Spa::createScene();
        if (!scene) return nullptr;
        runScene(scene);
        stepFrames(1);
        return runningSpa();
    }
    static QZLayer* runningLayer() {
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<QZLayer*>(scene->getChildren().front());
    }
    static Spa* runningSpa() { return dynamic_cast<Spa*>(runningLayer()); }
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
    size_t countEffects(const std::string& path) const {
        const auto played = m_audio->effectsPlayed();
        return size_t(std::count(played.begin(), played.end(), path));
    }
    // The first shelf tool with that data word (and type, when given).
    static SpaTool* toolWith(Spa* spa, const std::string& data, const std::string& type = "") {
        for (SpaTool* tool : spa->getPageControl()->getTools()) {
            if (tool->getData() == data && (type.empty() || tool->getType() == type)) return tool;
        }
        return nullptr;
    }

    eng::RecordingAudioBackend* m_audio = nullptr;
};
