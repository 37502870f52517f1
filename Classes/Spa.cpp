#include "Spa.h"

#include <cstdio>

#include "Choose.h"
#include "SpaPageControl.h"
#include "armature/Armature.h"
#include "armature/ArmatureDataManager.h"
#include "base/scribble/ScribbleArmatureNode.h"
#include "core/Director.h"
#include "core/Log.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/Transition.h"
#include "shell/AudioUtil.h"
#include "shell/GameController.h"
#include "ui/LayoutReader.h"

using namespace eng;

Spa* Spa::create() { return createAutoreleased<Spa>(); }

Scene* Spa::createScene() {
    Spa* layer = Spa::create();
    if (!layer) {
        log("Spa: the spa scene could not be built");
        return nullptr;
    }
    Scene* scene = Scene::create();
    scene->addChild(layer);
    return scene;
}

Spa::~Spa() {
    if (!m_exportFile.empty()) ArmatureDataManager::getInstance()->removeArmatureFileInfo(m_exportFile);
}

std::string Spa::exportFilePath(int modelId) {
    char path[96];
    std::snprintf(path, sizeof path, "studio/animation/spa/model_%d/ZEVA204_SPA_%d.ExportJson", modelId, modelId);
    return path;
}

std::string Spa::armatureName(int modelId) {
    char name[32];
    std::snprintf(name, sizeof name, "ZEVA204_SPA_%d", modelId);
    return name;
}

bool Spa::init() {
    if (!BaseGameLayer::init()) return false;
    setName("Spa");
    return true;
}

void Spa::onEnter() { BaseGameLayer::onEnter(); }
void Spa::initScribbles() {}
void Spa::initModel() {}
void Spa::initToolPage() {}
void Spa::initShampoo() {}
void Spa::initWidget() {}
void Spa::reset() {}
void Spa::yesToBack() {}
void Spa::clickCallback(Ref* sender, ui::TouchEventType type) { BaseGameLayer::clickCallback(sender, type); }
void Spa::spaToolDown(SpaTool*, const Vec2&) {}
void Spa::spaToolMove(SpaTool*, const Vec2&, const Vec2&) {}
void Spa::spaToolUp(SpaTool*, const Vec2&) {}
Sprite* Spa::getShampooBall(const Vec2&, bool) { return nullptr; }
void Spa::changeShampooBall(Sprite*, bool) {}
void Spa::bezierAction() {}
void Spa::playPickSound(const std::string&) {}
unsigned Spa::playUseSound(const std::string&) { return 0; }
Armature* Spa::getArmature() const { return dynamic_cast<Armature*>(m_pModel); }
