// Whole-app runs: the game's application launched on the headless engine
// with the real content pack, stepped frame by frame, with the host's event
// lines recorded under the frame they were written in and the audio on the
// recording backend.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/math/Vec2.h"
#include "shell/AppDelegate.h"

class QZLayer;
namespace eng {
class Node;
namespace ui {
class Widget;
}
}  // namespace eng

class AppRunFixture : public testsupport::EngineFixture {
protected:
    struct EventLine {
        unsigned long frame;
        std::string kind, detail;
    };

    void SetUp() override;
    void TearDown() override;
    // Every new engine context plays through the recording audio backend.
    void contextStarted() override;

    // Starts the engine at a frame size and launches the game on it.
    void launch(int frameWidth, int frameHeight);
    // Steps until the scene layer with that name is up and settled (no
    // transition), at most maxFrames; false when it never came.
    bool runUntilScene(const std::string& name, int maxFrames = 600);
    // The running scene's layer (the scene's first child), or null.
    QZLayer* sceneLayer() const;
    std::string sceneName() const;
    // First widget with the name anywhere under the running scene.
    eng::ui::Widget* widget(const std::string& name) const;
    // Centre of a node in world (design) coordinates.
    static eng::Vec2 centreOf(const eng::Node* node);
    void tapWidget(const std::string& name);
    // The back key as a desktop reports it: pressed, then released.
    void backKey();

    // Frame of the first event line of that kind and detail, or -1.
    long frameOf(const std::string& kind, const std::string& detail) const;
    size_t countEvents(const std::string& kind, const std::string& detail) const;
    size_t countEffects(const std::string& path) const;

    std::unique_ptr<AppDelegate> m_app;
    eng::RecordingAudioBackend* m_audio = nullptr;
    std::vector<EventLine> m_events;
};
