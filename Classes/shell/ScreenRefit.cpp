// ScreenRefit: the screen fit run again, and the running scene laid out for it, when the screen changes shape.
#include "shell/ScreenRefit.h"

#include <vector>

#include "engine/app/Director.h"
#include "engine/app/Transition.h"
#include "engine/core/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "shell/AdapterScreen.h"
#include "ui/QZLayer.h"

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

void ScreenRefit::refit() {
    AdapterScreen::getInstance()->setUpScreenAdapter(640, 960);
    Scene* running = Director::getInstance()->getRunningScene();
    if (auto* transition = dynamic_cast<TransitionScene*>(running)) {
        refitTree(transition->getInScene());
        refitTree(transition->getOutScene());
    } else {
        refitTree(running);
    }
}

void ScreenRefit::refitTree(Node* node) {
    if (!node) return;
    auto* layer = dynamic_cast<QZLayer*>(node);
    if (layer) layer->followScreen();
    if (auto* widget = dynamic_cast<ui::Widget*>(node)) widget->fitToVisible();
    // A copy, held: a scene's re-layout may add or remove nodes of its own.
    const std::vector<Node*> children = node->getChildren();
    for (Node* child : children) child->retain();
    for (Node* child : children) refitTree(child);
    for (Node* child : children) child->release();
    if (layer) layer->onScreenChanged();
}
