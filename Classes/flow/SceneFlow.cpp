// SceneFlow: start-up's and the scenes' questions answered from the flow table.
#include "shell/SceneFlow.h"

#include "flow/ContentWait.h"
#include "flow/GameFlow.h"
#include "shell/Game.h"

eng::Scene* SceneFlow::firstScene(Game& game) {
    return GameFlow::build(game, GameFlow::first(), GameFlow::first(), FlowStep::kNext);
}

eng::Scene* SceneFlow::sceneAfter(SceneId from, FlowStep step) {
    SceneId to;
    if (!GameFlow::follows(from, step, &to)) return nullptr;
    Game* game = Game::require("SceneFlow::sceneAfter");
    if (!game) return nullptr;
    // A scene whose content is still downloading waits behind the host's
    // loading bar and starts when its part arrives.
    if (!GameFlow::contentReady(to)) return ContentWait::create(*game, to, from, step);
    return GameFlow::build(*game, to, from, step);
}

std::vector<std::string> SceneFlow::picturesAfter(SceneId from, FlowStep step) {
    SceneId to;
    if (!GameFlow::follows(from, step, &to) || !GameFlow::contentReady(to)) return {};
    return GameFlow::picturesOf(to);
}
