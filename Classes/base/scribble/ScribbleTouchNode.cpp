// Touch painting: down stamps, moves draw strokes, up stamps.
#include "base/scribble/ScribbleTouchNode.h"

#include "engine/app/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"

ScribbleTouchNode* ScribbleTouchNode::create(const eng::Size& size) {
    return eng::createAutoreleased<ScribbleTouchNode>(size);
}

ScribbleTouchNode::~ScribbleTouchNode() {
    // The listener goes before the canvas part, so no callback can reach a
    // half-destroyed node.
    if (m_pTouchListener) {
        eng::Director::getInstance()->getEventDispatcher()->removeEventListener(m_pTouchListener);
        ENG_SAFE_RELEASE_NULL(m_pTouchListener);
    }
}

bool ScribbleTouchNode::init(const eng::Size& size) {
    if (!ScribbleNode::init(size)) return false;
    m_pTouchListener = eng::EventListenerTouchOneByOne::create();
    if (!m_pTouchListener) return false;
    m_pTouchListener->retain();
    m_pTouchListener->setSwallowTouches(true);
    // Bound to the virtual handlers so that derived nodes change the mapping.
    m_pTouchListener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return touchBegan(t, e); };
    m_pTouchListener->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { touchMoved(t, e); };
    m_pTouchListener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { touchEnded(t, e); };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(m_pTouchListener, 1);
    return true;
}

bool ScribbleTouchNode::touchBegan(eng::Touch* touch, eng::Event* event) {
    if (!m_bEnabled) return false;
    if (m_bPaintOnDown) paint(touch->getLocation());
    return true;
}

void ScribbleTouchNode::touchMoved(eng::Touch* touch, eng::Event* event) {
    // From the new point back towards the previous one, so the previous
    // point (already stamped) is not stamped again.
    if (m_bPaintOnMove) paint(touch->getLocation(), touch->getPreviousLocation());
}

void ScribbleTouchNode::touchEnded(eng::Touch* touch, eng::Event* event) {
    if (m_bPaintOnUp) paint(touch->getLocation());
}
