// SceneFlow: start-up's and the scenes' questions answered from the flow table.
#include "shell/SceneFlow.h"

#include "flow/GameFlow.h"

eng::Scene* SceneFlow::firstScene() { return GameFlow::build(GameFlow::first(), GameFlow::first(), FlowStep::kNext); }

eng::Scene* SceneFlow::sceneAfter(SceneId from, FlowStep step) {
    SceneId to;
    if (!GameFlow::follows(from, step, &to)) return nullptr;
    return GameFlow::build(to, from, step);
}

std::vector<std::string> SceneFlow::picturesAfter(SceneId from, FlowStep step) {
    SceneId to;
    if (!GameFlow::follows(from, step, &to)) return {};
    return GameFlow::picturesOf(to);
}
