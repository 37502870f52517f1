// Runs every node's actions once per frame.
//
// Removal while running only marks the entry; entries are released after the
// frame. Actions added during a frame first step in the next one.
#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/core/CurrentInstance.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace eng {

// Keeps a flat list pairing each action with its node and steps the unpaused ones on update().
// Adding retains the action, but not the node, and starts it at once. Removing only sets a flag;
// purge() then drops flagged entries and releases their actions, immediately outside update() and
// at its end inside it. Lookups skip flagged entries, so a removed action disappears from them
// straight away.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("ActionManager: addAction needs an action and a target");
        return;
    }
    for (const auto& e : m_entries) {
        if (e.action == action && !e.removed) {
            ENG_ASSERT(false, "action is already running");
            return;
        }
    }
    action->retain();
    m_entries.push_back(Entry{action, target, paused, false});
    action->startWithTarget(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (auto& e : m_entries)
        if (e.target == target) e.removed = true;
    if (!m_updating) purge();
}

void ActionManager::removeAllActions() {
    for (auto& e : m_entries) e.removed = true;
    if (!m_updating) purge();
}

void ActionManager::removeAction(Action* action) {
    for (auto& e : m_entries)
        if (e.action == action) e.removed = true;
    if (!m_updating) purge();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (auto& e : m_entries) {
        if (!e.removed && e.target == target && e.action->getTag() == tag) {
            e.removed = true;
            // Only the earliest added match goes; two actions sharing a tag need two calls.
            break;
        }
    }
    if (!m_updating) purge();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const auto& e : m_entries)
        if (!e.removed && e.target == target && e.action->getTag() == tag) return e.action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    size_t n = 0;
    for (const auto& e : m_entries)
        if (!e.removed && e.target == target) ++n;
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    // Affects only entries already in the list; an action added later follows its own paused
    // argument.
    for (auto& e : m_entries)
        if (e.target == target) e.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    for (auto& e : m_entries)
        if (e.target == target) e.paused = false;
}

bool ActionManager::hasRunningActions() const {
    for (const Entry& e : m_entries)
        if (!e.removed && !e.paused) return true;
    return false;
}

void ActionManager::update(float dt) {
    // A callback that calls update() again returns here, leaving the flag and the purge to the
    // outer call.
    if (m_updating) return;
    m_updating = true;
    // Nothing is erased while m_updating is set, so indices below this count stay valid even when
    // callbacks remove actions.
    const size_t count = m_entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (m_entries[i].removed || m_entries[i].paused) continue;
        Action* action = m_entries[i].action;
        Node* target = m_entries[i].target;
        // A callback may stop the action or remove its node: both stay
        // alive until the step is over.
        action->retain();
        target->retain();
        action->step(dt);
        // Look the entry up again: the vector may have grown meanwhile.
        if (!m_entries[i].removed && action->isDone()) {
            m_entries[i].removed = true;
            action->stop();
        }
        action->release();
        target->release();
    }
    m_updating = false;
    purge();
}

// Partitioning keeps the surviving order: A, B (removed), C becomes A, C, and B is released.
// Releases come last because they may destroy actions, and by then the list no longer holds their
// entries.
void ActionManager::purge() {
    std::vector<Action*> dead;
    auto it = std::stable_partition(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.removed; });
    for (auto j = it; j != m_entries.end(); ++j) dead.push_back(j->action);
    m_entries.erase(it, m_entries.end());
    for (Action* a : dead) a->release();
}

ActionManager* ActionManager::getInstance() { return CurrentInstance<ActionManager>::get("ActionManager"); }

ActionManager::~ActionManager() {
    // Drops the manager's references without calling stop() on the actions.
    for (auto& e : m_entries) e.removed = true;
    purge();
}

}  // namespace eng
