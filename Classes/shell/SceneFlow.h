// SceneFlow: how start-up and the scenes ask for the scene that comes next.
// A scene names itself and the step the player took; the answer is the
// scene that follows, built and ready to run, or null when none follows
// that way or it could not be built (the asking scene then stays usable).
//
// The answers come from the game's flow table (flow/GameFlow.h), which knows
// every scene and sits above them all. This door sits below the scenes, so a
// scene that leaves never includes the scene it leaves for.
#pragma once
#include <string>
#include <vector>

namespace eng {
class Scene;
}
class Game;

// The game's scenes. The share screen is a panel of the dress-up scene.
enum class SceneId { kLoading, kHome, kChoose, kSpa, kMakeUp, kDress };

// What the player did to leave a scene: its own way on (the loading
// animation ending, play, a model picked, a shelf's last page done), back
// (the back button or key, confirmed) or home (the home dialog, confirmed).
enum class FlowStep { kNext, kBack, kHome };

class SceneFlow {
public:
    // The scene a launch of the game starts with.
    static eng::Scene* firstScene(Game& game);
    // The scene that follows `from` on `step`, for the Game whose scene asks.
    static eng::Scene* sceneAfter(Game& game, SceneId from, FlowStep step);
    // A fresh scene of `id` for the Game, to start that scene over (a reset).
    static eng::Scene* sceneAgain(Game& game, SceneId id);
    // What the scene that follows `from` on `step` shows first, for `from`
    // to load ahead while it is on screen; empty when nothing is worth it.
    static std::vector<std::string> picturesAfter(SceneId from, FlowStep step);
};
