// SceneFlow: start-up's and the scenes' questions answered from the flow table.
#include "shell/SceneFlow.h"

#include "flow/ContentWait.h"
#include "flow/GameFlow.h"
#include "shell/Game.h"

namespace {
// The Game's own builder when it was handed one, the flow table's factories
// otherwise.
eng::Scene* build(Game& game, SceneId id, SceneId from, FlowStep step) {
    if (const Game::SceneBuilder& builder = game.sceneBuilder()) return builder(game, id, from, step);
    return GameFlow::build(game, id, from, step);
}
}  // namespace

eng::Scene* SceneFlow::firstScene(Game& game) {
    return build(game, GameFlow::first(), GameFlow::first(), FlowStep::kNext);
}

eng::Scene* SceneFlow::sceneAfter(Game& game, SceneId from, FlowStep step) {
    SceneId to;
    if (!GameFlow::follows(from, step, &to)) return nullptr;
    // A scene whose content is still downloading waits behind the host's
    // loading bar and starts when its part arrives.
    if (!GameFlow::contentReady(to)) return ContentWait::create(game, to, from, step);
    return build(game, to, from, step);
}

eng::Scene* SceneFlow::sceneAgain(Game& game, SceneId id) { return build(game, id, id, FlowStep::kNext); }

std::vector<std::string> SceneFlow::picturesAfter(SceneId from, FlowStep step) {
    SceneId to;
    if (!GameFlow::follows(from, step, &to) || !GameFlow::contentReady(to)) return {};
    return GameFlow::picturesOf(to);
}
