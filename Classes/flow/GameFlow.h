// GameFlow: the order of the game's scenes in one table — which scene
// follows which on next, back and home — and the factory of every scene.
// It is the one part of the game that includes the scenes; they and the
// start-up reach it through SceneFlow (shell/SceneFlow.h).
#pragma once
#include <string>
#include <vector>

#include "shell/SceneFlow.h"

class Game;

class GameFlow {
public:
    struct Route {
        SceneId from;
        FlowStep step;
        SceneId to;
    };

    // Every step between scenes, in the order of play.
    static const std::vector<Route>& routes();
    // The scene a launch starts with.
    static SceneId first();
    // The scene that follows `from` on `step`; false (to untouched) when no
    // scene follows that way.
    static bool follows(SceneId from, FlowStep step, SceneId* to);
    // A new scene of `id` for the game, reached from `from` by `step`; null
    // when it cannot be built.
    static eng::Scene* build(Game& game, SceneId id, SceneId from, FlowStep step);
    // What a scene of `id` shows first, for the scene before to load ahead.
    static std::vector<std::string> picturesOf(SceneId id);

    // The part of the content pack a scene of `id` brings (a browser
    // downloads the pack in parts, in the order of the scenes).
    static const char* contentPartOf(SceneId id);
    // Every part of the content pack, in the order of play.
    static const std::vector<std::string>& contentParts();
    // Whether the content of a scene of `id` is in place: its own part and
    // every part before it (a scene may show pictures of an earlier one).
    // A host that streams the pack writes kPendingFolder/<part> for each
    // part still on its way and removes it once the part's files are in
    // place; hosts that have the whole pack write nothing.
    static bool contentReady(SceneId id);
    static constexpr const char* kPendingFolder = "pending";
};
