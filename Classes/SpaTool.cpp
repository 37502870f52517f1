// SpaTool: one tool on the spa shelf — resting, highlighted and use pictures and its callbacks.
#include "SpaTool.h"

#include "ui/SwallowingTouch.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"

using namespace eng;

namespace {
// Marks the tap's hop so that pickUp() and lift() can stop that one action without touching others
// on the resting picture.
const int kLiftTag = 0x5117;

// Walks up the parent chain, because a node's own flag stays true while an ancestor is hidden. A
// null node counts as visible.
bool visibleUpTo(const Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}
}  // namespace

SpaTool* SpaTool::create(const std::string& defaultImg, const std::string& selectImg, const std::string& useImg) {
    return createAutoreleased<SpaTool>(defaultImg, selectImg, useImg);
}

bool SpaTool::init(const std::string& defaultImg, const std::string& selectImg, const std::string& useImg) {
    if (!Node::init()) return false;
    return initTool(defaultImg, selectImg, useImg);
}

bool SpaTool::initTool(const std::string& defaultImg, const std::string& selectImg, const std::string& useImg) {
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Starts equal to the default drag point, (0.5, 0.5), so workingPoint() returns the finger's
    // own position until one of the two is changed.
    m_responsePoint = getAnchorPoint();

    listenSwallowingTouches(this, this, &SpaTool::toolTouchBegin, &SpaTool::toolTouchMove, &SpaTool::toolTouchEnd);

    m_pDefault = Sprite::create();
    m_pSelect = Sprite::create();
    m_pUse = Sprite::create();
    if (defaultImg.empty()) {
        log("normal image shold not be nullptr!");
        return false;
    }
    m_pDefault->setTexture(defaultImg);
    // The resting picture alone sets the tool's size, which is both the touch area in isOnTool()
    // and the source of the rest position.
    setContentSize(m_pDefault->getContentSize());
    if (!selectImg.empty()) m_pSelect->setTexture(selectImg);
    if (!useImg.empty()) m_pUse->setTexture(useImg);

    // With the drag point as anchor, setting the picture's position to the finger puts exactly
    // that point under it.
    m_pUse->setAnchorPoint(m_dragPoint);
    const Vec2 centre(getContentSize().width / 2, getContentSize().height / 2);
    m_pDefault->setPosition(centre);
    m_pSelect->setPosition(centre);
    addChild(m_pDefault, 0);
    addChild(m_pSelect, 0);
    addChild(m_pUse, 0);
    m_pSelect->setVisible(false);
    m_pUse->setVisible(false);
    return true;
}

void SpaTool::setDragPoint(const Vec2& point) {
    m_dragPoint = point;
    if (m_pUse) m_pUse->setAnchorPoint(point);
}

// With a 100 x 80 use picture, drag point (0.5, 0.5) and response point (0, 1), the offset is (50,
// -40), so a finger at (200, 300) reports (150, 340).
Vec2 SpaTool::workingPoint(const Vec2& location) const {
    const Size& size = m_pUse->getContentSize();
    const Vec2 offset((m_dragPoint.x - m_responsePoint.x) * size.width,
                      (m_dragPoint.y - m_responsePoint.y) * size.height);
    return location - offset;
}

bool SpaTool::isOnTool(const Vec2& worldPoint) const {
    if (!visibleUpTo(this)) return false;
    const Vec2 local = convertToNodeSpace(worldPoint);
    const Size& size = getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

bool SpaTool::toolTouchBegin(Touch* touch, Event*) {
    if (!isOnTool(touch->getLocation())) return false;
    pickUp(touch->getLocation());
    return true;
}

void SpaTool::pickUp(const Vec2& worldPoint) {
    // A lift still under way ends where the tool rests.
    m_pDefault->stopActionByTag(kLiftTag);
    // Stopping the hop leaves the picture at whatever height it had reached. It is hidden next,
    // but the release shows it again, so it must be back at the centre.
    m_pDefault->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    onPressStateChangedToPressed();
    m_pUse->setPosition(convertToNodeSpace(worldPoint));
    if (m_toolDownCall) m_toolDownCall(this, workingPoint(worldPoint));
}

// Tells no callback, unlike toolTouchMove(), so a sliding page does not count as a stroke of the
// tool.
void SpaTool::followFinger(const Vec2& worldPoint) { m_pUse->setPosition(convertToNodeSpace(worldPoint)); }

void SpaTool::lift() {
    const Vec2 rest(getContentSize().width / 2, getContentSize().height / 2);
    m_pDefault->stopActionByTag(kLiftTag);
    // MoveBy is relative: without this reset, a second tap with the picture 10 units up would
    // raise it to 26 instead of 16.
    m_pDefault->setPosition(rest);
    Action* hop = Sequence::create(EaseOut::create(MoveBy::create(kLiftUpTime, Vec2(0, kLiftHeight)), 2.f),
                                   EaseOut::create(MoveTo::create(kLiftDownTime, rest), 2.f));
    hop->setTag(kLiftTag);
    m_pDefault->runAction(hop);
    if (m_toolTapCall) {
        // The callback may drop the last other reference to the tool, so it is held until the call
        // returns.
        retain();
        m_toolTapCall(this);
        release();
    }
}

void SpaTool::toolTouchMove(Touch* touch, Event*) {
    const Vec2 previous = touch->getPreviousLocation();
    const Vec2 current = touch->getLocation();
    m_pUse->setPosition(convertToNodeSpace(current));
    if (m_toolMoveCall) m_toolMoveCall(this, workingPoint(previous), workingPoint(current));
}

void SpaTool::toolTouchEnd(Touch* touch, Event*) {
    // Held while the callback runs: the scene may page away or leave.
    retain();
    // Told before the pictures change back, so the callback still finds the tool in its pressed
    // state.
    if (m_toolUpCall) m_toolUpCall(this, workingPoint(touch->getLocation()));
    onPressStateChangedToNormal();
    release();
}

void SpaTool::onPressStateChangedToPressed() {
    m_pDefault->setVisible(false);
    m_pSelect->setVisible(true);
    m_pUse->setVisible(true);
}

void SpaTool::onPressStateChangedToNormal() {
    m_pDefault->setVisible(true);
    m_pSelect->setVisible(false);
    m_pUse->setVisible(false);
}
