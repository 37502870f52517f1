#include "MakeUp.h"

#include "core/Log.h"
#include "scene/Scene.h"

using namespace eng;

MakeUp* MakeUp::create() { return createAutoreleased<MakeUp>(); }

Scene* MakeUp::createScene() {
    MakeUp* layer = MakeUp::create();
    if (!layer) {
        log("MakeUp: the makeup scene could not be built");
        return nullptr;
    }
    Scene* scene = Scene::create();
    scene->addChild(layer);
    return scene;
}

bool MakeUp::init() {
    if (!QZLayer::init()) return false;
    setName("MakeUp");
    return true;
}
