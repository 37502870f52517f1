// ScreenRefit: the screen fit run again, and the running scene laid out for it, when the screen changes shape.
#include "shell/ScreenRefit.h"

#include <vector>

#include "engine/app/Director.h"
#include "engine/app/Transition.h"
#include "engine/core/NotificationCenter.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "shell/AdapterScreen.h"

using namespace eng;

namespace {
// The observer key: the fit belongs to the process, not to a scene.
int s_observer = 0;
}  // namespace

void ScreenRefit::listen() {
    NotificationCenter* centre = NotificationCenter::getInstance();
    if (!centre) return;
    centre->addObserver(&s_observer, kEventSurfaceChanged, [](Ref*) { refit(); });
    centre->addObserver(&s_observer, kEventSafeAreaChanged, [](Ref*) { refit(); });
}

void ScreenRefit::stopListening() {
    if (NotificationCenter* centre = NotificationCenter::getInstance()) centre->removeAllObservers(&s_observer);
}

namespace {
struct Effect {
    ParticleSystem* system;  // retained while the fit runs
    Vec2 before;
};

void collectEffects(Node* node, std::vector<Effect>& out) {
    if (!node) return;
    if (auto* system = dynamic_cast<ParticleSystem*>(node)) {
        system->retain();
        out.push_back(Effect{system, system->getEmitterWorldOrigin()});
    }
    for (Node* child : node->getChildren()) collectEffects(child, out);
}
}  // namespace

void ScreenRefit::refit() {
    AdapterScreen::getInstance()->setUpScreenAdapter(640, 960);
    Scene* running = Director::getInstance()->getRunningScene();
    std::vector<Scene*> scenes{running};
    if (auto* transition = dynamic_cast<TransitionScene*>(running))
        scenes = {transition->getInScene(), transition->getOutScene()};
    // Particles already flying stay with their emitters: they move as far
    // as the fit moves the emitter, as if they had been born on this shape.
    std::vector<Effect> effects;
    for (Scene* scene : scenes) collectEffects(scene, effects);
    for (Scene* scene : scenes) refitTree(scene);
    for (const Effect& e : effects) {
        if (e.system->getPositionType() == ParticleSystem::PositionType::Free)
            e.system->shiftParticles(e.system->getEmitterWorldOrigin() - e.before);
        e.system->release();
    }
}

void ScreenRefit::refitTree(Node* node) {
    if (!node) return;
    auto* layer = dynamic_cast<ScreenFollower*>(node);
    if (layer) layer->followScreen();
    if (auto* widget = dynamic_cast<ui::Widget*>(node)) widget->fitToVisible();
    // A copy, held: a scene's re-layout may add or remove nodes of its own.
    const std::vector<Node*> children = node->getChildren();
    for (Node* child : children) child->retain();
    for (Node* child : children) refitTree(child);
    for (Node* child : children) child->release();
    if (layer) layer->onScreenChanged();
}
