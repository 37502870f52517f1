// Touch and keyboard listeners.
//
// Touch: one-touch listeners. Listeners bound to a node (scene-graph
// priority) are asked front to back in drawing order, then fixed-priority
// listeners by ascending priority (ties: order of registration). A listener
// that returns true from onTouchBegan claims the touch and gets its moved,
// ended or cancelled calls; with swallowing on, nobody after it sees the
// touch. Controls (buttons, check boxes, menus, draggable tools) press one
// at a time: while a control holds a touch, no control is asked about a
// new one (the first pressed wins; fingers pressed together do one thing),
// and the touch goes on to the listeners that are not controls. A node's listener is paused while the node is not on stage (or is
// paused) and goes away when the node is cleaned up. Adding or removing
// listeners from inside a callback is safe (changes apply after dispatch,
// removal takes effect at once).
//
// Keyboard: the same order; every listener gets every key.
#pragma once
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/Event.h"
#include "engine/scene/NodeServices.h"

namespace eng {

class Node;
class Touch;

class EventListener : public Ref {
public:
    void setEnabled(bool e) { m_enabled = e; }
    bool isEnabled() const { return m_enabled; }
    Node* getAssociatedNode() const { return m_pNode; }
    int getFixedPriority() const { return m_fixedPriority; }
    bool isRegistered() const { return m_registered; }

protected:
    friend class EventDispatcher;
    bool m_enabled = true;
    bool m_registered = false;
    bool m_removed = false;
    bool m_paused = false;
    Node* m_pNode = nullptr;
    int m_fixedPriority = 0;
    unsigned int m_order = 0;
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    void setSwallowTouches(bool s) { m_swallow = s; }
    bool isSwallowTouches() const { return m_swallow; }
    // A control is pressed one at a time with every other control (see above).
    void setControl(bool c) { m_control = c; }
    bool isControl() const { return m_control; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    friend class EventDispatcher;
    bool m_swallow = false;
    bool m_control = false;
    std::vector<int> m_claimed;  // touch ids this listener claimed
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

// Delivers touches and keys; the nodes reach it through NodeListeners
// (scene/NodeServices.h), which the engine context installs.
class EventDispatcher : public Ref, public NodeListeners {
public:
    // The current engine context's dispatcher.
    static EventDispatcher* getInstance();

    // The listener is retained until removed.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Priority 0 is reserved for scene-graph listeners.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false) override;
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node, bool recursive = false) override;
    void resumeEventListenersForTarget(Node* node, bool recursive = false) override;
    EventDispatcher* getEventDispatcher() override { return this; }
    // While disabled (scene transitions) nothing is delivered.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    // Sends a cancel for every touch some listener has claimed and not yet
    // seen end, so that nothing stays pressed when the scene changes under a
    // finger. Later moves and the end of those touches reach nobody.
    void cancelClaimedTouches();
    bool isEnabled() const { return m_enabled; }

    void dispatchTouch(EventTouch::EventCode code, Touch* touch);
    void dispatchKey(KeyCode code, bool pressed);
    size_t getListenerCount() const;

private:
    // The dispatch order of touch or key listeners, worked out again only
    // when the scene tree, the running scene or the listeners changed.
    const std::vector<EventListener*>& sortedListeners(bool touch);
    void sortListeners(std::vector<EventListener*>& out, bool touch) const;
    // A list to copy the dispatch order into, one per dispatch depth (a
    // callback may dispatch again), kept between dispatches.
    std::vector<EventListener*>& scratchList();
    std::vector<Touch*>& scratchTouches();
    void purgeRemoved();
    void forgetClaimedTouch(int id);
    void registerListener(EventListener* listener);
    std::vector<EventListener*> m_listeners;  // retained
    std::vector<EventListener*> m_toAdd;
    // Touches claimed by a listener and not yet ended (retained).
    std::vector<Touch*> m_claimedTouches;
    unsigned int m_nextOrder = 1;
    struct SortedCache {
        std::vector<EventListener*> listeners;  // not retained: rebuilt before any is dropped
        unsigned long treeVersion = 0, listenerVersion = 0;
        const void* scene = nullptr;
        bool valid = false;
    };
    SortedCache m_sortedTouch, m_sortedKey;
    unsigned long m_listenerVersion = 0;  // changes when a listener joins, leaves or is re-registered
    std::deque<std::vector<EventListener*>> m_scratch;  // a deque: growing it keeps the lists in place
    std::deque<std::vector<Touch*>> m_touchScratch;     // the touch events' lists, one per depth
    int m_dispatching = 0;
    bool m_enabled = true;
};

}  // namespace eng
