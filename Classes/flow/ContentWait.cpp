// ContentWait: a stand-in scene that waits for its scene's content part, then builds and runs that scene.
#include "flow/ContentWait.h"

#include "engine/app/Director.h"
#include "engine/app/Transition.h"
#include "engine/core/Log.h"
#include "flow/GameFlow.h"

using namespace eng;

namespace {
// Short: the loading bar was on screen, the scene itself fades in.
const float kFadeIn = 0.3f;
}  // namespace

ContentWait* ContentWait::create(Game& game, SceneId to, SceneId from, FlowStep step) {
    return createAutoreleasedWith<ContentWait>(&ContentWait::initWith, game, to, from, step);
}

bool ContentWait::initWith(Game& game, SceneId to, SceneId from, FlowStep step) {
    if (!Scene::init()) return false;
    setName("ContentWait");
    m_pGame = &game;
    m_to = to;
    m_from = from;
    m_step = step;
    emitEvent("content", std::string("waiting ") + GameFlow::contentPartOf(to));
    scheduleUpdate();
    return true;
}

void ContentWait::update(float) {
    if (m_bDone || !GameFlow::contentReady(m_to)) return;
    Scene* scene = GameFlow::build(*m_pGame, m_to, m_from, m_step);
    if (!scene) return;
    m_bDone = true;
    unscheduleUpdate();
    emitEvent("content", std::string("ready ") + GameFlow::contentPartOf(m_to));
    Director::getInstance()->replaceScene(TransitionFade::create(kFadeIn, scene));
}
