#include "Dress.h"

#include "core/Log.h"
#include "scene/Scene.h"

using namespace eng;

Dress* Dress::create() { return createAutoreleased<Dress>(); }

Scene* Dress::createScene() {
    Dress* layer = Dress::create();
    if (!layer) {
        log("Dress: the dress-up scene could not be built");
        return nullptr;
    }
    Scene* scene = Scene::create();
    scene->addChild(layer);
    return scene;
}

bool Dress::init() {
    if (!QZLayer::init()) return false;
    setName("Dress");
    return true;
}
