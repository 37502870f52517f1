// The scene-graph node: transform, children, drawing order, life-cycle
// hooks, actions and scheduled callbacks.
//
// Transform of a node within its parent: translate(position) * rotate *
// scale * translate(-anchorPointInPoints), then the optional additional
// transform (armature bones use it): nodeToParent = additional * own, so a
// point is first placed by the node's own transform, then by the additional
// one. With ignoreAnchorPointForPosition the
// anchor does not shift the node (layers and scenes are placed by their
// lower-left corner). Rotation is in degrees, clockwise.
//
// Children are drawn by ascending local z-order; equal z keeps the order of
// arrival. Children with z < 0 are drawn before the node itself.
// Colour and opacity cascade: a child is drawn with its own values times
// the displayed values of its parent.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/FrameNeed.h"
#include "engine/core/Ref.h"
#include "engine/core/RefVector.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace eng {

class Action;
class Renderer;
class GLProgram;
class Scene;
class Touch;
class EventDispatcher;

// What a parent hands down while visiting.
struct VisitState {
    float opacity = 1.f;             // displayed opacity of the parent, 0..1
    Color4F color{1, 1, 1, 1};       // displayed colour of the parent
};

class Node : public Ref {
public:
    static Node* create();
    ~Node() override;
    virtual bool init();

    // --- hierarchy ---
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const std::vector<Node*>& getChildren() const { return m_children.data(); }
    size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_pParent; }
    // Only for nodes drawn by something other than their parent (bone displays).
    void setParent(Node* parent) {
        m_pParent = parent;
        treeChanged();
    }
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int localZOrder);
    void sortAllChildren();
    Scene* getScene() const;
    // Changes whenever a child is added, removed or reordered or a parent is
    // set anywhere, so that what is derived from the drawing order (the
    // touch dispatch order) is worked out again only then.
    // The current context's (engine/scene/NodeCounters.h); 0 with none.
    static unsigned long getTreeVersion();

    // --- properties ---
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return m_contentSize; }
    virtual void setScale(float scale);
    void setScale(float sx, float sy);
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    virtual void setRotation(float degrees);
    float getRotation() const { return m_rotation; }
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return m_localZOrder; }
    unsigned int getOrderOfArrival() const { return m_orderOfArrival; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }
    virtual void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }
    // False when this node or any ancestor is hidden (such a node takes no touch).
    bool isVisibleInHierarchy() const;
    virtual void setColor(const Color3B& color) { m_color = color; }
    const Color3B& getColor() const { return m_color; }
    virtual void setOpacity(uint8_t opacity) { m_opacity = opacity; }
    uint8_t getOpacity() const { return m_opacity; }
    // Retained.
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return m_pUserObject; }
    void setUserData(void* data) { m_pUserData = data; }
    void* getUserData() const { return m_pUserData; }
    // Human-readable type for tree dumps ("Node", "Sprite", "Button", ...).
    virtual const char* getTypeName() const { return "Node"; }

    // --- drawing ---
    void setGLProgram(GLProgram* program);  // retained
    GLProgram* getGLProgram() const { return m_pGLProgram; }
    // Visits this node and its children with the parent's world transform.
    virtual void visit(Renderer* renderer, const AffineTransform& parentTransform, const VisitState& state);
    // Visits as a subtree root: the parent transform is the parent's
    // node-to-world transform (identity without a parent).
    void visit(Renderer* renderer);
    // Queues this node's own drawing; transform is its world transform and
    // state holds this node's displayed colour and opacity (its own values
    // already multiplied by its parent's), ready to use as vertex colour.
    virtual void draw(Renderer* renderer, const AffineTransform& transform, const VisitState& state);

    // --- transforms ---
    // Extra transform applied after the node's own (used for bone displays).
    void setAdditionalTransform(const AffineTransform* transform);
    virtual AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    // Node space to the space of the scene it is in (the scene's own
    // transform, which a transition moves, left out); for a node in no scene,
    // the world transform. Screen-filling layouts are
    // placed in this space so that a transition still carries them along.
    AffineTransform getNodeToSceneTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Relative to the anchor point instead of the lower-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // Defined with Touch (input/Touch.cpp): the scene module does not include input.
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;

    // --- life cycle ---
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and scheduled callbacks (recursively).
    virtual void cleanup();
    bool isRunning() const { return m_running; }

    // --- actions ---
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- scheduling (paused while the node is not running) ---
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    // What the next update(dt) would change on screen: the director asks
    // before each frame whether one is worth drawing. Unknown per-frame
    // work counts as changing everything; nodes that know better (particle
    // systems, armatures) say so.
    virtual FrameNeed getUpdateFrameNeed() const { return FrameNeed::kFull; }
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    // One call after delay seconds. Scheduling a key that is still pending
    // only updates its delay and callback.
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    void pause();   // actions, schedules and listeners of this node
    void resume();

    // A thin alias of EventDispatcher::getInstance() (docs/conventions.md).
    EventDispatcher* getEventDispatcher() const;

protected:
    Node();
    void insertChild(Node* child, int z);
    static void treeChanged();
    static unsigned int nextOrderOfArrival();
    void setDirty() {}
    void visitChildren(Renderer* renderer, const AffineTransform& world, const VisitState& mine, bool before);

    Node* m_pParent = nullptr;
    RefVector<Node> m_children;
    bool m_reorderChildDirty = false;
    Vec2 m_position;
    Vec2 m_anchorPoint;
    Size m_contentSize;
    float m_scaleX = 1.f, m_scaleY = 1.f;
    float m_rotation = 0.f;
    bool m_ignoreAnchorPointForPosition = false;
    bool m_hasAdditionalTransform = false;
    AffineTransform m_additionalTransform;
    int m_localZOrder = 0;
    unsigned int m_orderOfArrival = 0;
    int m_tag = -1;
    std::string m_name;
    bool m_visible = true;
    Color3B m_color;
    uint8_t m_opacity = 255;
    Ref* m_pUserObject = nullptr;
    void* m_pUserData = nullptr;
    GLProgram* m_pGLProgram = nullptr;
    bool m_running = false;
    bool m_transitionFinished = false;
    bool m_updateScheduled = false;
};

}  // namespace eng
