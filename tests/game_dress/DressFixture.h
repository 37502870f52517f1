// Fixture for the dress-up scene: the headless engine adapted to the design
// box like the game, audio on the recording backend, event lines recorded,
// and a dress-up scene running on the real content pack.
#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Dress.h"
#include "EngineFixture.h"
#include "armature/Armature.h"
#include "armature/ArmatureDataManager.h"
#include "armature/Bone.h"
#include "audio/AudioEngine.h"
#include "audio/RecordingAudioBackend.h"
#include "core/Director.h"
#include "core/Log.h"
#include "renderer/RenderTexture.h"
#include "renderer/TextureCache.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "shell/AdapterScreen.h"
#include "shell/AudioUtil.h"
#include "shell/GameController.h"
#include "storage/FileUtils.h"
#include "storage/UserDefault.h"
#include "ui/Button.h"
#include "ui/Helper.h"

class DressFixture : public testsupport::EngineFixture {
protected:
    struct EventLine {
        std::string kind, detail;
    };

    void SetUp() override {
        testsupport::EngineFixture::SetUp();
        auto backend = std::make_unique<eng::RecordingAudioBackend>();
        m_audio = backend.get();
        eng::AudioEngine::getInstance()->setBackend(std::move(backend));
        AudioUtil::resetInstanceForTests();
        eng::UserDefault::destroyInstance();
        GameController* game = SingleTon<GameController>::getInstance();
        game->setModelID(1);
        game->makeUpCanvas = nullptr;
        eng::ArmatureDataManager::getInstance()->removeAll();
    }
    void TearDown() override {
        GameController* game = SingleTon<GameController>::getInstance();
        if (game->makeUpCanvas) {
            game->makeUpCanvas->release();
            game->makeUpCanvas = nullptr;
        }
        eng::setEventSink(nullptr);
        testsupport::EngineFixture::TearDown();
        AudioUtil::resetInstanceForTests();
        eng::UserDefault::destroyInstance();
        eng::AudioEngine::getInstance()->setBackend(nullptr);
        eng::ArmatureDataManager::getInstance()->removeAll();
    }

    // Restarts the engine at a frame size (and content root) and adapts it
    // to the 640 x 960 design box as the game's start-up does.
    void startGameEngine(int width, int height, const std::string& root = testsupport::contentRoot()) {
        startEngine(width, height, -1, -1, root);
        AdapterScreen::getInstance()->setUpScreenAdapter(640, 960);
        m_events.clear();
        eng::setEventSink(
            [this](const std::string& kind, const std::string& detail) { m_events.push_back({kind, detail}); });
    }

    // Runs a new dress-up scene and returns its layer (null on failure).
    Dress* runDress(int model = 1) {
        SingleTon<GameController>::getInstance()->setModelID(model);
        eng::Scene* scene = Dress::createScene();
        if (!scene) return nullptr;
        runScene(scene);
        return runningDress();
    }
    static Dress* runningDress() {
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<Dress*>(scene->getChildren().front());
    }

    // The first button with the name anywhere under a node.
    static eng::ui::Button* button(eng::Node* node, const std::string& name) {
        if (!node) return nullptr;
        if (auto* w = dynamic_cast<eng::ui::Widget*>(node)) {
            return dynamic_cast<eng::ui::Button*>(eng::ui::Helper::seekWidgetByName(w, name));
        }
        for (eng::Node* child : node->getChildren()) {
            if (eng::ui::Button* found = button(child, name)) return found;
        }
        return nullptr;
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

    static eng::Bone* bone(Dress* dress, const std::string& name) {
        return dress->getDressModel() ? dress->getDressModel()->getBone(name) : nullptr;
    }
    // The texture the bone shows now, or null.
    static eng::Texture2D* boneTexture(Dress* dress, const std::string& name) {
        eng::Bone* b = bone(dress, name);
        auto* sprite = b ? dynamic_cast<eng::Sprite*>(b->getDisplayRenderNode()) : nullptr;
        return sprite ? sprite->getTexture() : nullptr;
    }
    // Content path of a texture loaded from the content ("" for none).
    static std::string picturePath(const eng::Texture2D* t) {
        std::string path = t ? t->getPath() : "";
        const auto& roots = eng::FileUtils::getInstance()->getSearchPaths();
        const std::string root = roots.empty() ? "" : roots.front();
        if (!root.empty() && path.compare(0, root.size(), root) == 0) {
            path = path.substr(root.size());
            if (!path.empty() && path[0] == '/') path = path.substr(1);
        }
        return path;
    }
    // Content path of the picture the bone shows now.
    static std::string bonePicture(Dress* dress, const std::string& name) {
        return picturePath(boneTexture(dress, name));
    }
    // The cached texture of a content picture (loaded if needed).
    static eng::Texture2D* texture(const std::string& path) {
        return eng::Director::getInstance()->getTextureCache()->addImage(path);
    }

    size_t countEffects(const std::string& path) const {
        const auto played = m_audio->effectsPlayed();
        return size_t(std::count(played.begin(), played.end(), path));
    }
    size_t countEvents(const std::string& kind, const std::string& detail) const {
        return size_t(std::count_if(m_events.begin(), m_events.end(), [&](const EventLine& e) {
            return e.kind == kind && e.detail == detail;
        }));
    }
    // Effects played from any of the paths.
    size_t countEffectsOf(const std::vector<std::string>& paths) const {
        size_t n = 0;
        for (const std::string& p : paths) n += countEffects(p);
        return n;
    }

    eng::RecordingAudioBackend* m_audio = nullptr;
    std::vector<EventLine> m_events;
};
