// ContentWait: the scene shown in place of one whose content has not
// arrived yet (a browser streams the pack in parts after the first frame).
// It checks every frame, and once the content is there it builds the scene
// it stands for and hands the stage to it. While it waits the host shows
// its loading bar; the event lines "content waiting <part>" and
// "content ready <part>" tell the host when.
#pragma once
#include <string>

#include "engine/scene/Scene.h"
#include "shell/SceneFlow.h"

class Game;

class ContentWait : public eng::Scene {
public:
    // A scene that waits for the content of `to`, then builds it as
    // GameFlow::build(game, to, from, step) would.
    static ContentWait* create(Game& game, SceneId to, SceneId from, FlowStep step);
    void update(float dt) override;
    const char* getTypeName() const override { return "ContentWait"; }

protected:
    ContentWait() = default;
    bool initWith(Game& game, SceneId to, SceneId from, FlowStep step);

    Game* m_pGame = nullptr;  // weak: the app's Game outlives its scenes
    SceneId m_to = SceneId::kHome;
    SceneId m_from = SceneId::kHome;
    FlowStep m_step = FlowStep::kNext;
    bool m_bDone = false;
};
