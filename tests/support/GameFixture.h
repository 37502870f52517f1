// Test fixture for the game's own classes: the headless engine fixture plus
// the audio on the recording backend (in every new engine context), a fresh
// Game for every test (its sound switches, screen fit, model and look, back
// key), the host's event lines recorded, and helpers to find, tap and
// settle the running layer.
//
// Header-only on purpose: the support library links the engine but not the
// game; the test binaries that include this link both.
#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "BaseGameLayer.h"
#include "GateSupport.h"
#include "EngineFixture.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/app/Director.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/canvas/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "shell/AdapterScreen.h"
#include "shell/AudioUtil.h"
#include "shell/Game.h"
#include "shell/GameController.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/Helper.h"
#include "ui/QZLayer.h"
#include "engine/ui/Widget.h"

namespace testsupport {

// An application whose life cycle answers as the game's does (frames stop in
// the background), for tests that drive a running scene through the host
// contract; its launch does nothing, the test has started the scene.
class StoppingApp : public eng::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { eng::Director::getInstance()->stopAnimation(); }
    void applicationWillEnterForeground() override { eng::Director::getInstance()->startAnimation(); }
};

class GameFixture : public EngineFixture {
protected:
    struct EventLine {
        std::string kind, detail;
    };

    void SetUp() override {
        EngineFixture::SetUp();
        m_game = std::make_unique<Game>();
    }
    void TearDown() override {
        // The Game first: the finished makeup's canvas goes while its GL
        // context is still current. Then the engine, audio included: scenes
        // leaving the stage may still use it.
        m_game.reset();
        EngineFixture::TearDown();
        m_audio = nullptr;
    }
    void contextStarted() override {
        auto backend = std::make_unique<eng::RecordingAudioBackend>();
        m_audio = backend.get();
        eng::AudioEngine::getInstance()->setBackend(std::move(backend));
    }

    // What a new process on the same store would start with: a new Game,
    // and the key-value store read again on its next use.
    void restartApp() {
        m_game.reset();
        eng::UserDefault::destroyInstance();
        m_game = std::make_unique<Game>();
    }
    Game& game() { return *m_game; }

    // Restarts the engine at a frame size (and content root), adapts it to
    // the 640 x 960 design box as the game's start-up does, and records the
    // event lines written from then on.
    void startGameEngine(int width, int height, const std::string& root = contentRoot()) {
        startEngine(width, height, -1, -1, root);
        m_game->screen().setUpScreenAdapter(640, 960);
        m_events.clear();
        eng::setEventSink(
            [this](const std::string& kind, const std::string& detail) { m_events.push_back({kind, detail}); });
    }

    // Runs a new scene of that layer for the model; returns the layer, or
    // null when the scene could not be made.
    template <class Layer>
    Layer* startLayer(int model) {
        m_game->controller().setModelID(model);
        eng::Scene* scene = sceneOf<Layer>(*m_game, 0);
        if (!scene) return nullptr;
        runScene(scene);
        return dynamic_cast<Layer*>(runningLayer());
    }
    // A new scene of the layer, built for the game.
    template <class Layer>
    static eng::Scene* sceneOf(Game& game, int) {
        return Layer::createScene(game);
    }
    // The running scene's layer (its first child), or null.
    static QZLayer* runningLayer() {
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<QZLayer*>(scene->getChildren().front());
    }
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
    // Centre of a node in world (design) coordinates.
    static eng::Vec2 centreOf(const eng::Node* node) {
        const eng::Size s = node->getContentSize();
        return node->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2));
    }
    void tapNode(const eng::Node* node) {
        ASSERT_NE(node, nullptr);
        const eng::Vec2 c = centreOf(node);
        tap(c.x, c.y);
    }

    size_t countEffects(const std::string& path) const {
        const auto played = m_audio->effectsPlayed();
        return size_t(std::count(played.begin(), played.end(), path));
    }
    // Effects played from any of the paths.
    size_t countEffectsOf(const std::vector<std::string>& paths) const {
        size_t n = 0;
        for (const std::string& p : paths) n += countEffects(p);
        return n;
    }
    size_t countEvents(const std::string& kind, const std::string& detail) const {
        return size_t(std::count_if(m_events.begin(), m_events.end(), [&](const EventLine& e) {
            return e.kind == kind && e.detail == detail;
        }));
    }

    eng::RecordingAudioBackend* m_audio = nullptr;
    std::vector<EventLine> m_events;

private:
    std::unique_ptr<Game> m_game;
};

}  // namespace testsupport
