// The root node of a screen.
#include "engine/scene/NodeServices.h"
#include "engine/scene/Scene.h"


namespace eng {

Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init() {
    if (!Node::init()) return false;
    // Placed by its lower-left corner and as large as the window.
    m_ignoreAnchorPointForPosition = true;
    m_anchorPoint = Vec2::ANCHOR_MIDDLE;
    setContentSize(stageWinSize());
    return true;
}

}  // namespace eng
