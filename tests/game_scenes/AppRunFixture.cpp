// Whole-app runs on the headless engine with the real content pack, frame by frame.
#include "AppRunFixture.h"

#include <algorithm>
#include <cstdlib>

#include "engine/audio/AudioEngine.h"
#include "engine/app/Director.h"
#include "engine/core/Log.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Scene.h"
#include "shell/AppDelegate.h"
#include "engine/ui/Helper.h"
#include "ui/QZLayer.h"
#include "engine/ui/Widget.h"

using namespace eng;

namespace {

// Depth-first search that returns the first match, or null for a null node. At the first widget on
// a branch the engine's own name search takes over, and its answer is final for everything below
// that widget.
ui::Widget* seek(Node* node, const std::string& name) {
    if (!node) return nullptr;
    if (auto* w = dynamic_cast<ui::Widget*>(node)) {
        if (ui::Widget* found = ui::Helper::seekWidgetByName(w, name)) return found;
        return nullptr;
    }
    for (Node* child : node->getChildren()) {
        if (ui::Widget* found = seek(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

void AppRunFixture::SetUp() {
    testsupport::EngineFixture::SetUp();
    // The launch's random choices replay, also outside the test runner.
    setenv("SALON_SEED", "1", 0);
    m_events.clear();
}

void AppRunFixture::TearDown() {
    // The app goes while the engine is still up; the base teardown comes after it.
    m_app.reset();
    testsupport::EngineFixture::TearDown();
    m_audio = nullptr;
}

void AppRunFixture::contextStarted() {
    auto backend = std::make_unique<RecordingAudioBackend>();
    // The raw pointer is taken before the move, since the audio engine owns the backend from then
    // on and this fixture only borrows it.
    m_audio = backend.get();
    AudioEngine::getInstance()->setBackend(std::move(backend));
}

void AppRunFixture::launch(int frameWidth, int frameHeight) {
    startEngine(frameWidth, frameHeight);
    // Set before the app launches, so events of the launch itself are recorded with their frame
    // number. Earlier events stay in the list; only SetUp empties it.
    setEventSink([this](const std::string& kind, const std::string& detail) {
        m_events.push_back({Director::getInstance()->getTotalFrames(), kind, detail});
    });
    // Without this reset the assignment below would build the new app while the old one still
    // lived.
    m_app.reset();
    m_app = std::make_unique<AppDelegate>();
    ASSERT_TRUE(m_app->launch());
}

// Checks before each step, so a scene already showing costs no frames; with maxFrames 3 it steps
// at most 3 frames and checks 4 times.
bool AppRunFixture::runUntilScene(const std::string& name, int maxFrames) {
    Director* director = Director::getInstance();
    for (int i = 0; i < maxFrames; ++i) {
        if (!director->isInTransition() && sceneName() == name) return true;
        stepFrames(1);
    }
    return !director->isInTransition() && sceneName() == name;
}

QZLayer* AppRunFixture::sceneLayer() const {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<QZLayer*>(scene->getChildren().front());
}

std::string AppRunFixture::sceneName() const {
    QZLayer* layer = sceneLayer();
    // An empty name also stands for no running scene, no children, or a first child that is not a
    // QZLayer.
    return layer ? layer->getName() : "";
}

ui::Widget* AppRunFixture::widget(const std::string& name) const {
    return seek(Director::getInstance()->getRunningScene(), name);
}

Vec2 AppRunFixture::centreOf(const Node* node) {
    const Size s = node->getContentSize();
    return node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
}

void AppRunFixture::tapWidget(const std::string& name) {
    ui::Widget* w = widget(name);
    ASSERT_NE(w, nullptr) << name;
    const Vec2 c = centreOf(w);
    tap(c.x, c.y);
}

void AppRunFixture::backKey() {
    GLView* view = Director::getInstance()->getOpenGLView();
    view->handleKeyPress(KeyCode::BACK);
    stepFrames(1);
}

// Gives the frame of the earliest exact match, or -1 when there is none, as 0 could be a real
// frame.
long AppRunFixture::frameOf(const std::string& kind, const std::string& detail) const {
    for (const EventLine& e : m_events)
        if (e.kind == kind && e.detail == detail) return long(e.frame);
    return -1;
}

size_t AppRunFixture::countEvents(const std::string& kind, const std::string& detail) const {
    return size_t(std::count_if(m_events.begin(), m_events.end(),
                                [&](const EventLine& e) { return e.kind == kind && e.detail == detail; }));
}

size_t AppRunFixture::countEffects(const std::string& path) const {
    // Held in a local so that begin and end belong to the same list.
    const auto played = m_audio->effectsPlayed();
    return size_t(std::count(played.begin(), played.end(), path));
}
