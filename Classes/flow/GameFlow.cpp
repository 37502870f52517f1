// GameFlow: the table of steps between the scenes and the factory of each scene.
#include "flow/GameFlow.h"

#include "Choose.h"
#include "Dress.h"
#include "Home.h"
#include "Loading.h"
#include "MakeUp.h"
#include "Spa.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"

using eng::Scene;

const std::vector<GameFlow::Route>& GameFlow::routes() {
    // Built on the first call and shared by reference afterwards. Each pair of scene and step has
    // at most one row, which matters because follows stops at the first match.
    static const std::vector<Route> table = {
        {SceneId::kLoading, FlowStep::kNext, SceneId::kHome},
        {SceneId::kHome, FlowStep::kNext, SceneId::kChoose},
        {SceneId::kChoose, FlowStep::kNext, SceneId::kSpa},
        {SceneId::kChoose, FlowStep::kBack, SceneId::kHome},
        {SceneId::kSpa, FlowStep::kNext, SceneId::kMakeUp},
        {SceneId::kSpa, FlowStep::kBack, SceneId::kChoose},
        {SceneId::kSpa, FlowStep::kHome, SceneId::kHome},
        {SceneId::kMakeUp, FlowStep::kNext, SceneId::kDress},
        {SceneId::kMakeUp, FlowStep::kBack, SceneId::kChoose},
        {SceneId::kMakeUp, FlowStep::kHome, SceneId::kHome},
        // The dress-up scene's next is its own share screen, not a scene.
        {SceneId::kDress, FlowStep::kBack, SceneId::kChoose},
        {SceneId::kDress, FlowStep::kHome, SceneId::kHome},
    };
    return table;
}

SceneId GameFlow::first() { return SceneId::kLoading; }

// A linear search of the table: kMakeUp with kBack gives kChoose, while kDress with kNext has no
// row and gives false.
bool GameFlow::follows(SceneId from, FlowStep step, SceneId* to) {
    for (const Route& route : routes()) {
        if (route.from == from && route.step == step) {
            // A null pointer is accepted, for callers that only ask whether the step exists.
            if (to) *to = route.to;
            return true;
        }
    }
    return false;
}

Scene* GameFlow::build(Game& game, SceneId id, SceneId from, FlowStep step) {
    switch (id) {
        case SceneId::kLoading:
            return Loading::createScene(game);
        case SceneId::kHome:
            return Home::createScene(game);
        case SceneId::kChoose: {
            Scene* scene = Choose::createScene(game);
            // Reached by the home scene's play button, the selection shows
            // the advertising loading screen when it enters.
            if (scene && from == SceneId::kHome && step == FlowStep::kNext && !scene->getChildren().empty()) {
                // The flag is set before the scene is handed back, so it is in place when the
                // scene enters. Coming back from kSpa skips this, as does a first child that is
                // not a Choose.
                if (auto* choose = dynamic_cast<Choose*>(scene->getChildren().front())) choose->setPlay(true);
            }
            return scene;
        }
        case SceneId::kSpa:
            return Spa::createScene(game);
        case SceneId::kMakeUp:
            return MakeUp::createScene(game);
        case SceneId::kDress:
            return Dress::createScene(game);
    }
    // Reached only by an id that no case names; callers must be ready for null.
    return nullptr;
}

std::vector<std::string> GameFlow::picturesOf(SceneId id) {
    if (id == SceneId::kChoose) return Choose::getPicturesToPreload();
    // An empty list means there is nothing to load ahead for that scene.
    return {};
}

const char* GameFlow::contentPartOf(SceneId id) {
    switch (id) {
        case SceneId::kLoading:
            return "start";
        case SceneId::kHome:
            return "home";
        case SceneId::kChoose:
            return "select";
        case SceneId::kSpa:
            return "spa";
        case SceneId::kMakeUp:
            return "makeup";
        case SceneId::kDress:
            return "dress";
    }
    // An id without a case counts as part of the first download, so contentReady then looks at
    // that part alone.
    return "start";
}

const std::vector<std::string>& GameFlow::contentParts() {
    static const std::vector<std::string> parts = [] {
        std::vector<std::string> list;
        for (SceneId id : {SceneId::kLoading, SceneId::kHome, SceneId::kChoose, SceneId::kSpa, SceneId::kMakeUp,
                           SceneId::kDress}) {
            // Compares the text with the last entry only, so scenes that share a part must stand
            // next to each other in the list above, or the part would appear twice. The empty test
            // protects back().
            if (list.empty() || list.back() != contentPartOf(id)) list.push_back(contentPartOf(id));
        }
        return list;
    }();
    return parts;
}

// Looks for marker files from the first part up to the wanted one. For kChoose it checks
// pending/start, pending/home and pending/select, and a marker for spa makes no difference. No
// answer is stored here, so ContentWait can ask every frame and see a marker disappear.
bool GameFlow::contentReady(SceneId id) {
    eng::FileUtils* files = eng::FileUtils::getInstance();
    const std::string wanted = contentPartOf(id);
    for (const std::string& part : contentParts()) {
        if (files->isFileExist(std::string(kPendingFolder) + "/" + part)) return false;
        // Tested after the marker check, so the scene's own part must have arrived too.
        if (part == wanted) break;
    }
    return true;
}
