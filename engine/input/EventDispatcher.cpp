// Touch and keyboard dispatch.
//
// Listeners are retained while registered and also for the length of a
// dispatch, so a callback may remove its own listener (or destroy its node)
// safely. Removal marks the listener at once; the list is compacted when no
// dispatch is running. Listeners added during a dispatch join afterwards.
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/CurrentInstance.h"
#include "engine/core/Log.h"
#include "engine/input/detail/HandlerCall.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createAutoreleasedWith<EventListenerTouchOneByOne>([](EventListenerTouchOneByOne&) { return true; });
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    return createAutoreleasedWith<EventListenerKeyboard>([](EventListenerKeyboard&) { return true; });
}

namespace {
// Numbers every node of the tree in drawing order (children with z < 0,
// then the node, then the other children).
void numberInDrawingOrder(Node* node, int& counter, std::unordered_map<const Node*, int>& order) {
    node->sortAllChildren();
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        numberInDrawingOrder(children[i], counter, order);
    order[node] = counter++;
    for (; i < children.size(); ++i) numberInDrawingOrder(children[i], counter, order);
}

bool isTouchListener(const EventListener* l) { return dynamic_cast<const EventListenerTouchOneByOne*>(l) != nullptr; }
bool isKeyListener(const EventListener* l) { return dynamic_cast<const EventListenerKeyboard*>(l) != nullptr; }
}  // namespace

EventDispatcher* EventDispatcher::getInstance() { return CurrentInstance<EventDispatcher>::get("EventDispatcher"); }

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        log("EventDispatcher: a scene-graph listener needs a listener and a node");
        return;
    }
    if (listener->m_registered) {
        log("EventDispatcher: listener is already registered");
        return;
    }
    listener->m_pNode = node;
    listener->m_fixedPriority = 0;
    registerListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    if (!listener) {
        log("EventDispatcher: no listener to add");
        return;
    }
    if (fixedPriority == 0) {
        log("EventDispatcher: fixed priority 0 is reserved for scene-graph listeners");
        return;
    }
    if (listener->m_registered) {
        log("EventDispatcher: listener is already registered");
        return;
    }
    listener->m_pNode = nullptr;
    listener->m_fixedPriority = fixedPriority;
    registerListener(listener);
}

void EventDispatcher::registerListener(EventListener* listener) {
    ++m_listenerVersion;
    listener->m_registered = true;
    listener->m_paused = false;
    listener->m_order = m_nextOrder++;
    const bool pending = std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end() ||
                         std::find(m_toAdd.begin(), m_toAdd.end(), listener) != m_toAdd.end();
    if (pending) {
        // Removed during a dispatch and added again before the list was
        // compacted: its entry (and reference) is still there.
        listener->m_removed = false;
        return;
    }
    listener->m_removed = false;
    listener->retain();
    if (m_dispatching > 0) m_toAdd.push_back(listener);
    else m_listeners.push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->m_registered) return;
    listener->m_removed = true;
    listener->m_registered = false;
    purgeRemoved();
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    for (auto* list : {&m_listeners, &m_toAdd}) {
        for (EventListener* l : *list) {
            if (l->m_pNode == node && !l->m_removed) {
                l->m_removed = true;
                l->m_registered = false;
            }
        }
    }
    if (recursive)
        for (Node* child : node->getChildren()) removeEventListenersForTarget(child, true);
    purgeRemoved();
}

void EventDispatcher::removeAllEventListeners() {
    for (Touch* t : m_claimedTouches) t->release();
    m_claimedTouches.clear();
    for (auto* list : {&m_listeners, &m_toAdd}) {
        for (EventListener* l : *list) {
            l->m_removed = true;
            l->m_registered = false;
        }
    }
    purgeRemoved();
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    for (auto* list : {&m_listeners, &m_toAdd})
        for (EventListener* l : *list)
            if (l->m_pNode == node) l->m_paused = true;
    if (recursive)
        for (Node* child : node->getChildren()) pauseEventListenersForTarget(child, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    for (auto* list : {&m_listeners, &m_toAdd})
        for (EventListener* l : *list)
            if (l->m_pNode == node) l->m_paused = false;
    if (recursive)
        for (Node* child : node->getChildren()) resumeEventListenersForTarget(child, true);
}

size_t EventDispatcher::getListenerCount() const {
    size_t n = 0;
    for (const auto* list : {&m_listeners, &m_toAdd})
        for (const EventListener* l : *list)
            if (!l->m_removed) ++n;
    return n;
}

void EventDispatcher::purgeRemoved() {
    if (m_dispatching > 0) return;
    std::vector<EventListener*> dead;
    for (auto* list : {&m_listeners, &m_toAdd}) {
        auto it = std::stable_partition(list->begin(), list->end(), [](EventListener* l) { return !l->m_removed; });
        dead.insert(dead.end(), it, list->end());
        list->erase(it, list->end());
    }
    if (!dead.empty()) ++m_listenerVersion;
    for (EventListener* l : dead) {
        l->m_pNode = nullptr;
        if (auto* t = dynamic_cast<EventListenerTouchOneByOne*>(l)) t->m_claimed.clear();
        l->release();
    }
}

const std::vector<EventListener*>& EventDispatcher::sortedListeners(bool touch) {
    SortedCache& c = touch ? m_sortedTouch : m_sortedKey;
    Stage* stage = currentStage();
    const Scene* running = stage ? stage->getRunningScene() : nullptr;
    if (!c.valid || c.treeVersion != Node::getTreeVersion() || c.listenerVersion != m_listenerVersion ||
        c.scene != running) {
        sortListeners(c.listeners, touch);
        // Sorting sorts children in place, which leaves the tree as it is.
        c.treeVersion = Node::getTreeVersion();
        c.listenerVersion = m_listenerVersion;
        c.scene = running;
        c.valid = true;
    }
    return c.listeners;
}

std::vector<Touch*>& EventDispatcher::scratchTouches() {
    if (m_touchScratch.size() < size_t(m_dispatching)) m_touchScratch.resize(size_t(m_dispatching));
    return m_touchScratch[size_t(m_dispatching - 1)];
}

std::vector<EventListener*>& EventDispatcher::scratchList() {
    if (m_scratch.size() < size_t(m_dispatching)) m_scratch.resize(size_t(m_dispatching));
    std::vector<EventListener*>& list = m_scratch[size_t(m_dispatching - 1)];
    list.clear();
    return list;
}

void EventDispatcher::sortListeners(std::vector<EventListener*>& out, bool touch) const {
    // Drawing order of the running scene; a node outside it (a display drawn
    // by something other than its parent) takes the place of its nearest
    // ancestor that is in it.
    std::unordered_map<const Node*, int> order;
    int counter = 0;
    Stage* stage = currentStage();
    if (Scene* running = stage ? stage->getRunningScene() : nullptr) numberInDrawingOrder(running, counter, order);
    auto drawIndex = [&order](const Node* n) {
        for (; n; n = n->getParent()) {
            auto it = order.find(n);
            if (it != order.end()) return it->second;
        }
        return -1;
    };

    std::vector<std::pair<int, EventListener*>> graph;
    std::vector<EventListener*> fixed;
    for (EventListener* l : m_listeners) {
        if (l->m_removed || (touch ? !isTouchListener(l) : !isKeyListener(l))) continue;
        if (l->m_pNode) graph.emplace_back(drawIndex(l->m_pNode), l);
        else fixed.push_back(l);
    }
    // Front to back: the node drawn last is asked first.
    std::stable_sort(graph.begin(), graph.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first > b.first;
        return a.second->m_order < b.second->m_order;
    });
    std::stable_sort(fixed.begin(), fixed.end(), [](const EventListener* a, const EventListener* b) {
        if (a->m_fixedPriority != b->m_fixedPriority) return a->m_fixedPriority < b->m_fixedPriority;
        return a->m_order < b->m_order;
    });
    out.clear();
    for (auto& p : graph) out.push_back(p.second);
    out.insert(out.end(), fixed.begin(), fixed.end());
}

namespace {
// Whether a listener takes events now: enabled, not paused, and (for a
// node's listener) its node on stage.
bool isActive(const EventListener* l, bool paused, bool removed) {
    if (removed || paused || !l->isEnabled()) return false;
    const Node* n = l->getAssociatedNode();
    return !n || n->isRunning();
}
}  // namespace

void EventDispatcher::dispatchTouch(EventTouch::EventCode code, Touch* touch) {
    if (!touch) return;
    if (!m_enabled) return;
    touch->retain();
    ++m_dispatching;
    std::vector<EventListener*>& list = scratchList();
    const std::vector<EventListener*>& sorted = sortedListeners(true);
    list.assign(sorted.begin(), sorted.end());
    for (EventListener* l : list) l->retain();

    EventTouch event(code);
    // The event's touch list borrows this depth's buffer, whose capacity stays.
    std::vector<Touch*>& touches = scratchTouches();
    touches.clear();
    touches.push_back(touch);
    event.touches.swap(touches);
    const int id = touch->getId();
    bool anyClaim = false;
    // The touches someone holds are kept for cancelClaimedTouches(). One that
    // ends now is forgotten first, so that a callback starting a transition
    // does not cancel the touch that is being delivered; a begin replaces an
    // older touch of its id.
    if (code != EventTouch::EventCode::MOVED) forgetClaimedTouch(id);
    // Whether a control holds another touch: then no control takes this one.
    bool controlHeld = false;
    if (code == EventTouch::EventCode::BEGAN) {
        for (EventListener* base : list) {
            auto* l = static_cast<EventListenerTouchOneByOne*>(base);
            if (!l->m_control || l->m_removed) continue;
            for (int claimedId : l->m_claimed) controlHeld = controlHeld || claimedId != id;
        }
    }

    for (EventListener* base : list) {
        auto* l = static_cast<EventListenerTouchOneByOne*>(base);
        auto claim = std::find(l->m_claimed.begin(), l->m_claimed.end(), id);
        const bool claimed = claim != l->m_claimed.end();
        if (code == EventTouch::EventCode::BEGAN) {
            // A stale claim of the same id (its end was never delivered) is dropped.
            if (claimed) l->m_claimed.erase(claim);
            if (!isActive(l, l->m_paused, l->m_removed) || !l->onTouchBegan) continue;
            if (controlHeld && l->m_control) continue;
            event.setCurrentTarget(l->m_pNode);
            const bool taken = callHandler(l->onTouchBegan, touch, static_cast<Event*>(&event));
            if (taken && !l->m_removed) {
                l->m_claimed.push_back(id);
                anyClaim = true;
                if (l->m_swallow) break;
            }
        } else {
            if (!claimed) continue;
            const bool finishing = code != EventTouch::EventCode::MOVED;
            if (finishing) l->m_claimed.erase(claim);
            if (!isActive(l, l->m_paused, l->m_removed)) continue;
            std::function<void(Touch*, Event*)>& handler = code == EventTouch::EventCode::MOVED ? l->onTouchMoved
                                                           : code == EventTouch::EventCode::ENDED ? l->onTouchEnded
                                                                                                  : l->onTouchCancelled;
            event.setCurrentTarget(l->m_pNode);
            callHandler(handler, touch, static_cast<Event*>(&event));
            if (l->m_swallow && !l->m_removed) {
                // A swallowing listener that claimed the touch keeps it to itself.
                if (!event.isStopped()) event.stopPropagation();
            }
        }
        if (event.isStopped()) break;
    }

    if (code == EventTouch::EventCode::BEGAN && anyClaim) {
        touch->retain();
        m_claimedTouches.push_back(touch);
        // A began callback switched input off (it started a transition):
        // whoever claimed this touch hears its cancel now.
        if (!m_enabled) cancelClaimedTouches();
    }

    event.touches.swap(touches);
    for (EventListener* l : list) l->release();
    if (--m_dispatching == 0) {
        if (!m_toAdd.empty()) ++m_listenerVersion;
        for (EventListener* l : m_toAdd) m_listeners.push_back(l);
        m_toAdd.clear();
        purgeRemoved();
    }
    touch->release();
}

void EventDispatcher::forgetClaimedTouch(int id) {
    for (auto it = m_claimedTouches.begin(); it != m_claimedTouches.end(); ++it) {
        if ((*it)->getId() == id) {
            Touch* t = *it;
            m_claimedTouches.erase(it);
            t->release();
            return;
        }
    }
}

void EventDispatcher::cancelClaimedTouches() {
    std::vector<Touch*> touches;
    touches.swap(m_claimedTouches);
    const bool enabled = m_enabled;
    m_enabled = true;  // the cancel goes out even when input is already off
    for (Touch* t : touches) {
        dispatchTouch(EventTouch::EventCode::CANCELLED, t);
        t->release();
    }
    m_enabled = enabled;
}

void EventDispatcher::dispatchKey(KeyCode code, bool pressed) {
    if (!m_enabled) return;
    ++m_dispatching;
    std::vector<EventListener*>& list = scratchList();
    const std::vector<EventListener*>& sorted = sortedListeners(false);
    list.assign(sorted.begin(), sorted.end());
    for (EventListener* l : list) l->retain();

    EventKeyboard event(code, pressed);
    for (EventListener* base : list) {
        auto* l = static_cast<EventListenerKeyboard*>(base);
        if (!isActive(l, l->m_paused, l->m_removed)) continue;
        event.setCurrentTarget(l->m_pNode);
        callHandler(pressed ? l->onKeyPressed : l->onKeyReleased, code, static_cast<Event*>(&event));
        if (event.isStopped()) break;
    }

    for (EventListener* l : list) l->release();
    if (--m_dispatching == 0) {
        if (!m_toAdd.empty()) ++m_listenerVersion;
        for (EventListener* l : m_toAdd) m_listeners.push_back(l);
        m_toAdd.clear();
        purgeRemoved();
    }
}

}  // namespace eng
