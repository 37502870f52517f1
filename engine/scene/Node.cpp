// The scene-graph node.
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CurrentInstance.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/renderer/GLProgram.h"
#include "engine/scene/NodeCounters.h"
#include "engine/scene/NodeServices.h"
#include "engine/scene/Scene.h"

namespace eng {

namespace {

// For the scheduling methods, which use the result without a null check. The destructor goes
// through peek() instead, since it may run with no context current.
Scheduler* scheduler() { return Scheduler::getInstance(); }
}  // namespace

Node::Node() = default;

Node* Node::create() { return createAutoreleased<Node>(); }

unsigned long Node::getTreeVersion() {
    const NodeCounters* counters = CurrentInstance<NodeCounters>::peek();
    return counters ? counters->treeVersion : 0;
}

void Node::treeChanged() {
    if (NodeCounters* counters = CurrentInstance<NodeCounters>::peek()) ++counters->treeVersion;
}

// Hands out the counter's value before raising it. The counter is shared by every node of the
// context, so numbers under one parent may have gaps; only their order among siblings matters.
// With no context each call gives 0, and the stable sort then leaves equal z in list order.
unsigned int Node::nextOrderOfArrival() {
    NodeCounters* counters = CurrentInstance<NodeCounters>::peek();
    return counters ? counters->nextOrderOfArrival++ : 0;
}

Node::~Node() {
    // The children lose their parent below, which changes the tree for them even if they live on.
    if (!m_children.empty()) treeChanged();
    // What the current context holds for the node goes with it; with no
    // context current there is nothing left to remove (and nothing to report).
    if (NodeActions* actions = CurrentInstance<NodeActions>::peek()) actions->removeAllActionsFromTarget(this);
    if (Scheduler* timers = CurrentInstance<Scheduler>::peek()) timers->unscheduleAllForTarget(this);
    if (NodeListeners* listeners = CurrentInstance<NodeListeners>::peek())
        listeners->removeEventListenersForTarget(this, false);
    // A child that someone else still holds outlives this node, so its parent pointer is cleared
    // before the list lets go of it; otherwise it would point at freed memory.
    for (Node* child : m_children) child->m_pParent = nullptr;
    m_children.clear();
    ENG_SAFE_RELEASE_NULL(m_pUserObject);
    ENG_SAFE_RELEASE_NULL(m_pGLProgram);
}

bool Node::init() { return true; }

// --- hierarchy ---

void Node::addChild(Node* child) { addChild(child, child ? child->m_localZOrder : 0); }

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        log("Node: addChild with no child");
        return;
    }
    if (child->m_pParent) {
        ENG_ASSERT(false, "child already has a parent");
        return;
    }
    if (child == this) {
        ENG_ASSERT(false, "a node cannot be its own child");
        return;
    }
    insertChild(child, localZOrder);
    // The parent is set before the hooks run, so the child's onEnter can already reach its parent
    // and scene.
    child->m_pParent = this;
    // A child added to a running node has missed the parent's pass over its children, so it enters
    // here. If the parent's transition is still going on, the second hook is left to the parent's
    // own onEnterTransitionDidFinish.
    if (m_running) {
        child->onEnter();
        if (m_transitionFinished) child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // Set before the child is added, so that its onEnter already sees the tag.
    if (child) child->m_tag = tag;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->m_name = name;
    addChild(child, localZOrder);
}

// Links the child into the list only; setting the parent and calling the hooks is left to
// addChild. The child goes to the end and the list is marked unsorted, so ten adds in a row cost
// one sort at the next visit.
void Node::insertChild(Node* child, int z) {
    treeChanged();
    m_reorderChildDirty = true;
    m_children.pushBack(child);
    child->m_localZOrder = z;
    child->m_orderOfArrival = nextOrderOfArrival();
}

// Looks at direct children only and returns the first match in the list's present order. With
// duplicate tags the answer can therefore change once the list has been sorted.
Node* Node::getChildByTag(int tag) const {
    for (Node* c : m_children)
        if (c->m_tag == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    // Unnamed nodes hold an empty name, so without this check an empty search would return the
    // first unnamed child.
    if (name.empty()) return nullptr;
    for (Node* c : m_children)
        if (c->m_name == name) return c;
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    // The list is checked as well as the parent pointer, because setParent can give a node a
    // parent whose list does not hold it.
    if (!child || child->m_pParent != this || !m_children.contains(child)) return;
    child->retain();  // stays alive through its exit hooks
    // The exit hooks and cleanup run while the child is still linked, so they can still reach the
    // parent and scene. Only afterwards is it taken out.
    if (m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->m_pParent = nullptr;
    m_children.eraseObject(child);
    treeChanged();
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    Node* c = getChildByTag(tag);
    if (c) removeChild(c, cleanup);
    else log("Node: removeChildByTag: no child with tag %d", tag);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    Node* c = getChildByName(name);
    if (c) removeChild(c, cleanup);
    else log("Node: removeChildByName: no child named %s", name.c_str());
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // The list is emptied before any hook runs, and the loop walks the copy. Unlike in
    // removeChild, hooks find the parent's list without the old children, though each child's
    // parent pointer still holds until its turn is over. A child added by a hook goes into the new
    // list and stays.
    RefVector<Node> children(m_children);
    m_children.clear();
    treeChanged();
    for (Node* child : children) {
        if (m_running) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->m_pParent = nullptr;
    }
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent may hold the last reference, so this node can be gone when the call returns;
    // callers must not touch it afterwards unless they retain it.
    if (m_pParent) m_pParent->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->m_pParent != this) return;
    treeChanged();
    m_reorderChildDirty = true;
    child->m_localZOrder = localZOrder;
    // A fresh number puts the child after its siblings of equal z, even when z has not changed.
    // With A (z 0, arrival 5) and B (z 0, arrival 6), reordering A to 0 gives it a later number,
    // so B is now drawn first and A over it.
    child->m_orderOfArrival = nextOrderOfArrival();
}

// Sorts by z, then by arrival: (z 1, arrival 3), (z 0, arrival 7), (z 0, arrival 4) becomes
// arrivals 4, 7, 3. An unchanged list costs only the flag test, so visit can call this every time.
void Node::sortAllChildren() {
    if (!m_reorderChildDirty) return;
    auto& v = m_children.mutableData();
    std::stable_sort(v.begin(), v.end(), [](const Node* a, const Node* b) {
        if (a->m_localZOrder != b->m_localZOrder) return a->m_localZOrder < b->m_localZOrder;
        return a->m_orderOfArrival < b->m_orderOfArrival;
    });
    m_reorderChildDirty = false;
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n) {
        if (auto* s = dynamic_cast<const Scene*>(n)) return const_cast<Scene*>(s);
        n = n->m_pParent;
    }
    return nullptr;
}

// --- properties ---

void Node::setPosition(const Vec2& position) { m_position = position; }

void Node::setAnchorPoint(const Vec2& anchor) { m_anchorPoint = anchor; }

// An anchor of (0.5, 0.5) on a 100 x 40 node gives (50, 20).
Vec2 Node::getAnchorPointInPoints() const {
    return Vec2(m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height);
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) { m_ignoreAnchorPointForPosition = ignore; }

void Node::setContentSize(const Size& size) { m_contentSize = size; }

void Node::setScale(float scale) {
    setScaleX(scale);
    setScaleY(scale);
}

void Node::setScale(float sx, float sy) {
    setScaleX(sx);
    setScaleY(sy);
}

void Node::setScaleX(float sx) { m_scaleX = sx; }

void Node::setScaleY(float sy) { m_scaleY = sy; }

void Node::setRotation(float degrees) { m_rotation = degrees; }

void Node::setLocalZOrder(int z) {
    // Going through the parent marks its list for sorting. A node that is in no list just stores
    // the value, and addChild(child) uses it later.
    if (m_pParent && m_pParent->m_children.contains(this)) {
        m_pParent->reorderChild(this, z);
    } else {
        m_localZOrder = z;
    }
}

void Node::setUserObject(Ref* object) {
    if (object == m_pUserObject) return;
    // The new object is retained before the old one is released, because the release might
    // otherwise destroy the new one if only the old one held it.
    ENG_SAFE_RETAIN(object);
    ENG_SAFE_RELEASE(m_pUserObject);
    m_pUserObject = object;
}

// --- drawing ---

void Node::setGLProgram(GLProgram* program) {
    if (program == m_pGLProgram) return;
    ENG_SAFE_RETAIN(program);
    ENG_SAFE_RELEASE(m_pGLProgram);
    m_pGLProgram = program;
}

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform, const VisitState& state) {
    // Hides the whole subtree: the children are not visited either.
    if (!m_visible) return;
    AffineTransform world = parentTransform * getNodeToParentTransform();
    VisitState mine;
    // Values multiply down the tree: a node of opacity 128 under a parent displayed at 0.5 gets
    // about 0.25. The same number goes into the colour's alpha, so the two must stay equal.
    mine.opacity = state.opacity * (m_opacity / 255.f);
    mine.color = Color4F(state.color.r * (m_color.r / 255.f), state.color.g * (m_color.g / 255.f),
                         state.color.b * (m_color.b / 255.f), mine.opacity);
    sortAllChildren();
    visitChildren(renderer, world, mine, true);
    draw(renderer, world, mine);
    visitChildren(renderer, world, mine, false);
}

void Node::visitChildren(Renderer* renderer, const AffineTransform& world, const VisitState& mine, bool before) {
    // Called twice per visit and walks the whole list each time, taking only negative z in the
    // first pass and z from 0 up in the second. The loop runs over the live list, so visit and
    // draw overrides must not add or remove children of this node.
    for (Node* child : m_children) {
        bool behind = child->m_localZOrder < 0;
        if (behind == before) child->visit(renderer, world, mine);
    }
}

void Node::visit(Renderer* renderer) {
    AffineTransform parentWorld = m_pParent ? m_pParent->getNodeToWorldTransform() : AffineTransform::IDENTITY;
    // The displayed colour and opacity handed down by the ancestors.
    VisitState state;
    // Gives the product a visit from the root would have handed down: ancestors of opacity 128 and
    // 51 give about 0.5 * 0.2 = 0.1. Hidden ancestors do not stop this visit; only the node's own
    // flag is tested.
    for (const Node* p = m_pParent; p; p = p->m_pParent) {
        state.opacity *= p->m_opacity / 255.f;
        state.color.r *= p->m_color.r / 255.f;
        state.color.g *= p->m_color.g / 255.f;
        state.color.b *= p->m_color.b / 255.f;
    }
    state.color.a = state.opacity;
    visit(renderer, parentWorld, state);
}

void Node::draw(Renderer* renderer, const AffineTransform& transform, const VisitState& state) {}

// --- transforms ---

void Node::setAdditionalTransform(const AffineTransform* transform) {
    if (transform) {
        // Copied, so the caller's transform need not outlive the call. Null takes the extra
        // transform away.
        m_additionalTransform = *transform;
        m_hasAdditionalTransform = true;
    } else {
        m_hasAdditionalTransform = false;
        m_additionalTransform = AffineTransform::IDENTITY;
    }
}

AffineTransform Node::getNodeToParentTransform() const {
    const Vec2 anchor = getAnchorPointInPoints();
    float x = m_position.x, y = m_position.y;
    // Scaling and rotation still turn about the anchor in this mode. At position (0, 0) with the
    // anchor at (50, 20) and scale 1 the lower-left corner stays at (0, 0), but at scale 2 it
    // moves to (-50, -20).
    if (m_ignoreAnchorPointForPosition) {
        // Placed by the lower-left corner: the anchor sits at position + anchor.
        x += anchor.x;
        y += anchor.y;
    }
    // Clockwise rotation in a y-up space.
    const float rad = m_rotation * static_cast<float>(M_PI) / 180.f;
    const float c = m_rotation == 0.f ? 1.f : std::cos(rad);
    const float s = m_rotation == 0.f ? 0.f : std::sin(rad);
    // At 90 degrees and scale 1, c is 0 and s is 1, so the node's x axis (1, 0) maps to (0, -1):
    // pointing down, hence clockwise.
    AffineTransform t = AffineTransform::make(c * m_scaleX, -s * m_scaleX, s * m_scaleY, c * m_scaleY, x, y);
    // Shifts the origin so that the anchor lands on (x, y). With scale 2, anchor (50, 20) and
    // position (100, 100) the origin goes to (0, 60), and the anchor maps to 2 * 50 + 0 = 100 and
    // 2 * 20 + 60 = 100.
    t.tx -= t.a * anchor.x + t.c * anchor.y;
    t.ty -= t.b * anchor.x + t.d * anchor.y;
    if (m_hasAdditionalTransform) t = m_additionalTransform * t;
    return t;
}

AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor is multiplied on the left, so a point passes through the node's own transform
    // first and the root's last. Nothing is cached: every call walks up to the root.
    for (const Node* p = m_pParent; p; p = p->m_pParent) t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

AffineTransform Node::getNodeToSceneTransform() const {
    if (dynamic_cast<const Scene*>(this)) return AffineTransform::IDENTITY;
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = m_pParent; p && !dynamic_cast<const Scene*>(p); p = p->m_pParent)
        t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// Covers the node's own content size; children reaching beyond it are not counted.
Rect Node::getBoundingBox() const {
    return rectApplyTransform(Rect(0.f, 0.f, m_contentSize.width, m_contentSize.height), getNodeToParentTransform());
}

// --- life cycle ---

void Node::onEnter() {
    m_transitionFinished = false;
    // Set before the children are walked: a child added by a hook enters through addChild, and as
    // it is not in the copy below it does not enter twice.
    m_running = true;
    RefVector<Node> children(m_children);  // hooks may change the list
    // A child that an earlier sibling's hook removed is still in the copy; the parent check skips
    // it.
    for (Node* child : children)
        if (child->m_pParent == this) child->onEnter();
    // Starts what was scheduled or run while the node was not running, as that was added paused.
    // It comes last, after the children have entered.
    resume();
}

void Node::onEnterTransitionDidFinish() {
    // Set first, so that a child added by a hook during this pass gets its own call from addChild.
    m_transitionFinished = true;
    RefVector<Node> children(m_children);
    for (Node* child : children)
        if (child->m_pParent == this) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    RefVector<Node> children(m_children);
    for (Node* child : children)
        if (child->m_pParent == this) child->onExitTransitionDidStart();
}

void Node::onExit() {
    pause();
    // Cleared before the children exit, so a child added by one of their hooks does not enter a
    // node that is leaving.
    m_running = false;
    RefVector<Node> children(m_children);
    for (Node* child : children)
        if (child->m_pParent == this) child->onExit();
}

void Node::cleanup() {
    stopAllActions();
    // Leaves the per-frame update alone, so that is stopped separately on the next line.
    unscheduleAllCallbacks();
    unscheduleUpdate();
    // A node that is added again after a cleanup must register its listeners anew.
    if (NodeListeners* listeners = nodeListeners()) listeners->removeEventListenersForTarget(this, false);
    RefVector<Node> children(m_children);
    for (Node* child : children) child->cleanup();
}

// --- actions ---

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node: runAction with no action");
        return nullptr;
    }
    NodeActions* actions = nodeActions();
    if (!actions) return nullptr;
    // Added paused while the node is not running; resume() in onEnter sets it going.
    actions->addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions() {
    if (NodeActions* actions = nodeActions()) actions->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (NodeActions* actions = nodeActions()) actions->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    if (NodeActions* actions = nodeActions()) actions->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    NodeActions* actions = nodeActions();
    return actions ? actions->getActionByTag(tag, this) : nullptr;
}

size_t Node::getNumberOfRunningActions() const {
    NodeActions* actions = nodeActions();
    return actions ? actions->getNumberOfRunningActionsInTarget(this) : 0;
}

// --- scheduling ---

void Node::scheduleUpdate() {
    // The callbacks hold a bare pointer to this node. They stay valid because the destructor
    // unschedules everything for it.
    scheduler()->scheduleUpdate([this](float dt) { update(dt); }, this, 0, !m_running,
                                [this] { return getUpdateFrameNeed(); });
    m_updateScheduled = true;
}

void Node::unscheduleUpdate() {
    // cleanup() calls this on every node of a subtree, and the flag spares those that never asked
    // for updates the call to the scheduler.
    if (!m_updateScheduled) return;
    scheduler()->unscheduleUpdate(this);
    m_updateScheduled = false;
}

void Node::update(float dt) {}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
    scheduler()->schedule(callback, this, interval, Scheduler::kRepeatForever, 0.f, !m_running, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
    // Interval 0 and no repeats: the delay alone decides when the single call comes.
    scheduler()->schedule(callback, this, 0.f, 0, delay, !m_running, key);
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const { return scheduler()->isScheduled(key, this); }

void Node::unscheduleAllCallbacks() {
    // Keeps the per-frame update, which has its own switch.
    scheduler()->unscheduleTimersForTarget(this);
}

// Acts on this node alone. When a subtree leaves or enters, each child pauses or resumes itself in
// its own onExit or onEnter.
void Node::pause() {
    scheduler()->pauseTarget(this);
    if (NodeActions* actions = nodeActions()) actions->pauseTarget(this);
    if (NodeListeners* listeners = nodeListeners()) listeners->pauseEventListenersForTarget(this, false);
}

void Node::resume() {
    scheduler()->resumeTarget(this);
    if (NodeActions* actions = nodeActions()) actions->resumeTarget(this);
    if (NodeListeners* listeners = nodeListeners()) listeners->resumeEventListenersForTarget(this, false);
}

EventDispatcher* Node::getEventDispatcher() const {
    NodeListeners* listeners = nodeListeners();
    return listeners ? listeners->getEventDispatcher() : nullptr;
}

bool Node::isVisibleInHierarchy() const {
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

}  // namespace eng
