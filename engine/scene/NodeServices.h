// What nodes need from the modules above the scene graph, declared here as
// small interfaces and implemented up there, so that the scene module
// includes none of them: the actions a node runs (the action manager), the
// listeners bound to a node (the event dispatcher) and the stage the scenes
// play on (the director). The engine context installs the implementations
// with the rest of its services (engine/core/CurrentInstance.h).
//
// With none installed (no engine context current) the accessors below
// report it through the assertion report and return null; the node's call
// then does nothing.
#pragma once
#include <cstddef>

#include "engine/math/EdgeInsets.h"
#include "engine/math/Vec2.h"

namespace eng {

class Action;
class EventDispatcher;
class Node;
class Scene;

class NodeActions {
public:
    virtual void addAction(Action* action, Node* target, bool paused) = 0;
    virtual void removeAllActionsFromTarget(Node* target) = 0;
    virtual void removeAction(Action* action) = 0;
    virtual void removeActionByTag(int tag, Node* target) = 0;
    virtual Action* getActionByTag(int tag, const Node* target) const = 0;
    virtual size_t getNumberOfRunningActionsInTarget(const Node* target) const = 0;
    virtual void pauseTarget(Node* target) = 0;
    virtual void resumeTarget(Node* target) = 0;

protected:
    ~NodeActions() = default;
};

class NodeListeners {
public:
    virtual void removeEventListenersForTarget(Node* node, bool recursive) = 0;
    virtual void pauseEventListenersForTarget(Node* node, bool recursive) = 0;
    virtual void resumeEventListenersForTarget(Node* node, bool recursive) = 0;
    // The dispatcher behind these hooks, for a node's getEventDispatcher().
    virtual EventDispatcher* getEventDispatcher() = 0;

protected:
    ~NodeListeners() = default;
};

class Stage {
public:
    virtual Scene* getRunningScene() const = 0;
    virtual bool isInTransition() const = 0;
    // Sizes in design units.
    virtual Size getWinSize() const = 0;
    virtual Size getVisibleSize() const = 0;
    virtual Vec2 getVisibleOrigin() const = 0;
    // How far in from each edge of the visible area buttons stay, clear of a
    // camera cutout or system bars: the view's safe-area insets in design units.
    virtual EdgeInsets getVisibleSafeInsets() const = 0;

protected:
    ~Stage() = default;
};

// The installed implementations; null (reported) when none is.
NodeActions* nodeActions();
NodeListeners* nodeListeners();
Stage* currentStage();
// The stage's size in design units; zero (reported) when there is no stage.
Size stageWinSize();

}  // namespace eng
