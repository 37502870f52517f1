// listenSwallowingTouches: the one way a game node takes touches for itself —
// a one-touch listener that swallows what it claims, bound to a node of the
// scene graph (so it is asked in drawing order and goes away with the node),
// calling the owner's began / moved / ended (/ cancelled) members. Every
// such node is a control (a tool, a picture button, a grid of items), so it
// is pressed one at a time with every other control.
#pragma once
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Node.h"

namespace eng {
class Event;
class Touch;
}  // namespace eng

// Binds the listener to `node` (the owner itself, or a child standing for its
// touch area). Without a cancelled member a cancelled touch is handled as an
// ended one. Returns the listener (owned by the dispatcher).
template <class Owner>
eng::EventListenerTouchOneByOne* listenSwallowingTouches(eng::Node* node, Owner* owner,
                                                          bool (Owner::*began)(eng::Touch*, eng::Event*),
                                                          void (Owner::*moved)(eng::Touch*, eng::Event*),
                                                          void (Owner::*ended)(eng::Touch*, eng::Event*),
                                                          void (Owner::*cancelled)(eng::Touch*, eng::Event*) = nullptr) {
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->setControl(true);
    listener->onTouchBegan = [owner, began](eng::Touch* t, eng::Event* e) { return (owner->*began)(t, e); };
    listener->onTouchMoved = [owner, moved](eng::Touch* t, eng::Event* e) { (owner->*moved)(t, e); };
    listener->onTouchEnded = [owner, ended](eng::Touch* t, eng::Event* e) { (owner->*ended)(t, e); };
    const auto onCancel = cancelled ? cancelled : ended;
    listener->onTouchCancelled = [owner, onCancel](eng::Touch* t, eng::Event* e) { (owner->*onCancel)(t, e); };
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    return listener;
}
