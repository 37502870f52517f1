// Node transforms, point conversion, bounding boxes, drawing order and
// colour cascade.
#include <gtest/gtest.h>

#include "ContextFixture.h"
#include "CoreTestSupport.h"
#include "engine/input/Touch.h"
#include "engine/math/AffineTransform.h"

using namespace eng;
using coretest::CoreTest;
using coretest::JournalNode;

namespace {

// Checks node geometry and drawing against numbers worked out by hand. The geometry tests set
// position, anchor, scale and rotation, then compare the node-to-parent transform, bounding box
// and world conversions with expected values, mostly within 0.001. The drawing tests visit trees
// of nodes that append to a shared journal, from which the drawing order and skipped subtrees are
// read; cascaded colour is read from the state each node kept. The last test covers lookup,
// removal and the reference a parent holds.
void expectNear(const Vec2& got, const Vec2& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

// One row holds the inputs for a node and two independent expectations, a mapped point and the
// box, so a transform that is right for one point can still fail on its extent.
struct TransformCase {
    const char* name;
    Vec2 position, anchor;
    Size size;
    float scaleX, scaleY, rotation;
    bool ignoreAnchor;
    Vec2 localPoint, parentPoint;  // where localPoint lands in the parent
    Rect box;                      // bounding box in the parent
};

// In the third row the anchor lies at (20, 10) inside the node, so local (0, 0) is (-20, -10) from
// it, scales by (2, 3) to (-40, -30) and lands at (60, 70). In the last row the corner is placed
// at (0, 0), which puts the anchor at (5, 5); doubling about it spreads the box from -5 to 15.
const TransformCase kCases[] = {
    {"anchor at lower-left", {10, 20}, {0, 0}, {100, 50}, 1, 1, 0, false, {100, 50}, {110, 70}, {10, 20, 100, 50}},
    {"centre anchor", {100, 100}, {0.5f, 0.5f}, {40, 20}, 1, 1, 0, false, {0, 0}, {80, 90}, {80, 90, 40, 20}},
    {"scaled about the anchor", {100, 100}, {0.5f, 0.5f}, {40, 20}, 2, 3, 0, false, {0, 0}, {60, 70}, {60, 70, 80, 60}},
    // Clockwise: the node's +x axis turns to -y.
    {"rotated 90 clockwise", {0, 0}, {0, 0}, {10, 4}, 1, 1, 90, false, {10, 0}, {0, -10}, {0, -10, 4, 10}},
    {"ignore anchor places the corner", {5, 5}, {0.5f, 0.5f}, {10, 10}, 1, 1, 0, true, {0, 0}, {5, 5}, {5, 5, 10, 10}},
    {"ignore anchor still scales about the anchor", {0, 0}, {0.5f, 0.5f}, {10, 10}, 2, 2, 0, true, {0, 0}, {-5, -5},
     {-5, -5, 20, 20}},
};

}  // namespace

class NodeTransform : public testsupport::ContextTest {};

TEST_F(NodeTransform, PlacesPointsAndBoxesInTheParent) {
    for (const auto& c : kCases) {
        Node* n = Node::create();
        n->setContentSize(c.size);
        n->setAnchorPoint(c.anchor);
        n->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        n->setPosition(c.position);
        n->setScale(c.scaleX, c.scaleY);
        n->setRotation(c.rotation);
        expectNear(n->getNodeToParentTransform().apply(c.localPoint), c.parentPoint, c.name);
        Rect box = n->getBoundingBox();
        EXPECT_NEAR(box.getMinX(), c.box.getMinX(), 1e-3f) << c.name;
        EXPECT_NEAR(box.getMinY(), c.box.getMinY(), 1e-3f) << c.name;
        EXPECT_NEAR(box.size.width, c.box.size.width, 1e-3f) << c.name;
        EXPECT_NEAR(box.size.height, c.box.size.height, 1e-3f) << c.name;
    }
}

TEST_F(NodeTransform, WorldConversionRoundTripsThroughTheParentChain) {
    Node* root = Node::create();
    Node* mid = Node::create();
    Node* leaf = Node::create();
    root->setPosition(100, 200);
    root->setScale(2.f);
    mid->setRotation(30.f);
    mid->setPosition(10, -5);
    leaf->setContentSize(Size(20, 10));
    leaf->setAnchorPoint(Vec2(0.5f, 0.5f));
    leaf->setPosition(7, 3);
    leaf->setScale(0.5f, 1.5f);
    root->addChild(mid);
    mid->addChild(leaf);

    // Deliberately neither the origin nor the anchor point (10, 5), since those would hide a
    // missing scale or offset.
    const Vec2 local(3, 4);
    Vec2 world = leaf->convertToWorldSpace(local);
    // Same as composing the parents by hand.
    Vec2 byHand = root->getNodeToParentTransform().apply(
        mid->getNodeToParentTransform().apply(leaf->getNodeToParentTransform().apply(local)));
    expectNear(world, byHand, "node to world");
    expectNear(leaf->convertToNodeSpace(world), local, "world to node");
    // The AR forms are measured from the anchor point.
    expectNear(leaf->convertToNodeSpaceAR(world), local - Vec2(10, 5), "world to node AR");
    // The anchor of a 20 x 10 node at (0.5, 0.5) is (10, 5), so local (3, 4) is (-7, -1) in the AR
    // forms, and both directions must use that same offset.
    expectNear(leaf->convertToWorldSpaceAR(local - Vec2(10, 5)), world, "node AR to world");

    // The touch is given the world point from above, so converting it must lead back to the same
    // local point.
    Touch touch;
    touch.setTouchInfo(0, world, true);
    expectNear(leaf->convertTouchToNodeSpace(&touch), local, "touch to node");
}

// The order shows in the numbers: (1, 1) doubles to (2, 2), moves to (12, 2) and then rises to
// (12, 102). Were the extra translation applied first, the scale would double it too and give (12,
// 202).
TEST_F(NodeTransform, AdditionalTransformActsAfterTheNodesOwn) {
    Node* n = Node::create();
    n->setPosition(10, 0);
    n->setScale(2.f);
    AffineTransform extra = AffineTransform::translation(0, 100);
    n->setAdditionalTransform(&extra);
    // Own first (scale then move by 10), then the extra translation.
    expectNear(n->getNodeToParentTransform().apply(Vec2(1, 1)), Vec2(12, 102), "with additional");
    // Null takes the extra transform away again, and the node's own result must return without any
    // other setter being called.
    n->setAdditionalTransform(nullptr);
    expectNear(n->getNodeToParentTransform().apply(Vec2(1, 1)), Vec2(12, 2), "without additional");
}

// The box spans 50 to 60 on both axes, which also relies on a plain node's default anchor being
// its lower-left corner. Both limits count as inside, and 0.01 beyond either x limit does not.
TEST_F(NodeTransform, HitTestIncludesTheEdges) {
    Node* n = Node::create();
    n->setContentSize(Size(10, 10));
    n->setPosition(50, 50);
    Rect box = n->getBoundingBox();
    EXPECT_TRUE(box.containsPoint(Vec2(50, 50)));
    EXPECT_TRUE(box.containsPoint(Vec2(60, 60)));
    EXPECT_FALSE(box.containsPoint(Vec2(60.01f, 55)));
    EXPECT_FALSE(box.containsPoint(Vec2(49.99f, 55)));
}

TEST_F(NodeTransform, RectApplyTransformBoundsARotatedRectangle) {
    AffineTransform rot45;
    const float s = std::sqrt(0.5f);
    // This turns clockwise: (2, 0) goes to (1.41, -1.41), (0, 2) to (1.41, 1.41) and (2, 2) to
    // (2.83, 0). The left edge therefore stays at 0, whereas a counter-clockwise turn would put it
    // at -1.41.
    rot45 = AffineTransform::make(s, -s, s, s, 0, 0);
    Rect r = rectApplyTransform(Rect(0, 0, 2, 2), rot45);
    EXPECT_NEAR(r.size.width, 2 * std::sqrt(2.f), 1e-4f);
    EXPECT_NEAR(r.size.height, 2 * std::sqrt(2.f), 1e-4f);
    EXPECT_NEAR(r.getMinX(), 0.f, 1e-4f);
    EXPECT_NEAR(r.getMidY(), 0.f, 1e-4f);
}

class DrawOrder : public CoreTest {};

namespace {
// Names of the nodes drawn by one visit of root, in drawing order.
std::vector<std::string> drawOrder(Node* root, std::vector<std::string>& journal) {
    // Entries from an earlier visit would otherwise be counted again, as callers reuse one
    // journal.
    journal.clear();
    root->visit(nullptr);
    std::vector<std::string> draws;
    // Keeps entries ending in ".draw" and strips that suffix, so "back.draw" gives "back". The
    // length test comes first because size() - 5 is unsigned and would wrap on a shorter entry.
    for (const auto& j : journal)
        if (j.size() > 5 && j.compare(j.size() - 5, 5, ".draw") == 0) draws.push_back(j.substr(0, j.size() - 5));
    return draws;
}
}  // namespace

TEST_F(DrawOrder, EqualZKeepsArrivalAndNegativeZDrawsBehindTheParent) {
    using Names = std::vector<std::string>;
    std::vector<std::string> journal;
    JournalNode* parent = JournalNode::create("parent", &journal);
    parent->addChild(JournalNode::create("a", &journal), 1);
    parent->addChild(JournalNode::create("b", &journal), 0);
    parent->addChild(JournalNode::create("c", &journal), 1);
    parent->addChild(JournalNode::create("d", &journal), 0);
    parent->addChild(JournalNode::create("back", &journal), -1);
    // Children below zero come before the parent, the rest after it, sorted by z and then by
    // arrival: b and d at 0, a and c at 1.
    EXPECT_EQ(drawOrder(parent, journal), (Names{"back", "parent", "b", "d", "a", "c"}));
    // Setting a z-order (even the same one) puts the child last among its equals.
    parent->getChildByName("b")->setLocalZOrder(0);
    EXPECT_EQ(drawOrder(parent, journal), (Names{"back", "parent", "d", "b", "a", "c"}));
    // Moving a from 1 to 0 places it behind d and b in the list, and c is left alone at 1, so the
    // expected order is unchanged.
    parent->getChildByName("a")->setLocalZOrder(0);
    EXPECT_EQ(drawOrder(parent, journal), (Names{"back", "parent", "d", "b", "a", "c"}));
    parent->getChildByName("c")->setLocalZOrder(-2);
    EXPECT_EQ(drawOrder(parent, journal), (Names{"c", "back", "parent", "d", "b", "a"}));
}

TEST_F(DrawOrder, InvisibleSubtreeIsSkippedAndColourCascades) {
    std::vector<std::string> journal;
    JournalNode* parent = JournalNode::create("parent", &journal);
    JournalNode* child = JournalNode::create("child", &journal);
    JournalNode* hidden = JournalNode::create("hidden", &journal);
    JournalNode* under = JournalNode::create("under", &journal);
    parent->addChild(child);
    parent->addChild(hidden);
    hidden->addChild(under);
    // Only the upper node is hidden; the one under it stays visible itself, so its missing draw
    // proves that the whole subtree is skipped.
    hidden->setVisible(false);
    parent->setOpacity(128);
    parent->setColor(Color3B(255, 0, 255));
    child->setOpacity(128);
    child->setColor(Color3B(255, 255, 0));
    parent->visit(nullptr);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "hidden.draw"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "under.draw"), 0);
    // Opacity multiplies down the tree, here to about 0.252. Colour does so per channel: (255, 0,
    // 255) times (255, 255, 0) leaves only red.
    EXPECT_NEAR(child->lastState.opacity, (128 / 255.f) * (128 / 255.f), 1e-4f);
    EXPECT_NEAR(child->lastState.color.r, 1.f, 1e-4f);
    EXPECT_NEAR(child->lastState.color.g, 0.f, 1e-4f);
    EXPECT_NEAR(child->lastState.color.b, 0.f, 1e-4f);
    EXPECT_NEAR(parent->lastState.opacity, 128 / 255.f, 1e-4f);
}

TEST_F(DrawOrder, ChildrenLookupAndRemoval) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    // The test's own reference keeps the node alive after its parent lets go, so it can still be
    // inspected below.
    a->retain();
    parent->addChild(a, 0, 7);
    parent->addChild(b, 0, "bee");
    EXPECT_EQ(parent->getChildByTag(7), a);
    EXPECT_EQ(parent->getChildByName("bee"), b);
    EXPECT_EQ(b->getParent(), parent);
    const unsigned int held = a->getReferenceCount();
    parent->removeChildByTag(7);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(a->getReferenceCount(), held - 1);  // the parent's reference is given back
    parent->removeChildByName("nobody");
    EXPECT_EQ(logCount("nobody"), 1u);
    // A node that already has a parent is refused with a report.
    Node* other = Node::create();
    other->addChild(b);
    EXPECT_EQ(b->getParent(), parent);
    EXPECT_GE(logCount("Assert failed"), 1u);
    // Balances the retain at the top of the test.
    a->release();
}
