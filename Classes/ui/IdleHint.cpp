// IdleHint: the pointing hand that appears after a while without a touch.
#include "ui/IdleHint.h"

#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Sprite.h"

using namespace eng;

namespace {
// The fingertip in the picture, as a fraction of its size from the
// bottom-left corner (the content generator draws it at 40, 6 from the
// top-left of a 112 x 152 picture).
const Vec2 kFingertip(40.f / 112.f, 1.f - 6.f / 152.f);
// The hand glides in from below right, presses, rests, and again.
const Vec2 kApproach(34.f, -46.f);
const float kGlide = 0.45f, kPress = 0.12f, kRest = 0.7f, kFadeIn = 0.2f;
const float kPressedScale = 0.86f;
const char* const kIdleKey = "IdleHint.idle";

// One step of an action run by hand; a finished one is stopped and let go.
void stepAction(Action*& action, float dt) {
    if (!action) return;
    action->step(dt);
    if (!action->isDone()) return;
    action->stop();
    action->release();
    action = nullptr;
}

void dropAction(Action*& action) {
    if (!action) return;
    action->stop();
    action->release();
    action = nullptr;
}
}  // namespace

IdleHint* IdleHint::create(const Target& target, const Allowed& allowed) {
    return createAutoreleasedWith<IdleHint>(
        [&](IdleHint& hint) { return hint.init(target, allowed); });
}

IdleHint::~IdleHint() {
    dropAction(m_pFading);
    dropAction(m_pTapping);
    ENG_SAFE_RELEASE(m_pPointedAt);
}

bool IdleHint::init(const Target& target, const Allowed& allowed) {
    if (!Node::init()) return false;
    setName("IdleHint");
    m_target = target;
    m_allowed = allowed;
    m_pHand = Node::create();
    m_pPicture = Sprite::create(kPicture);
    if (!m_pHand || !m_pPicture || !m_pPicture->getTexture()) {
        log("IdleHint: no hint without its picture %s", kPicture);
        return false;
    }
    m_pPicture->setAnchorPoint(kFingertip);
    m_pHand->addChild(m_pPicture);
    m_pHand->setVisible(false);
    addChild(m_pHand);

    // Every touch is seen first (the hint sits in front of the whole scene)
    // and goes on: the listener claims it only to know when the finger
    // lifts, swallows nothing and is no control.
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return touchBegan(t, e); };
    listener->onTouchMoved = [this](Touch*, Event*) { restartIdleTime(); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { touchEnded(t, e); };
    listener->onTouchCancelled = [this](Touch* t, Event* e) { touchEnded(t, e); };
    EventDispatcher::getInstance()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void IdleHint::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void IdleHint::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

bool IdleHint::isShowing() const { return m_pHand->isVisible(); }

FrameNeed IdleHint::getUpdateFrameNeed() const { return isMoving() ? FrameNeed::kAmbient : FrameNeed::kNone; }

bool IdleHint::touchBegan(Touch*, Event*) {
    ++m_fingersDown;
    restartIdleTime();
    hide();
    return true;
}

void IdleHint::touchEnded(Touch*, Event*) {
    if (m_fingersDown > 0) --m_fingersDown;
    restartIdleTime();
}

void IdleHint::restartIdleTime() {
    unschedule(kIdleKey);
    m_idleTimeOver = false;
    // The timer starts in the next update, which also counts its frame's
    // time (the touch's own frame included).
}

void IdleHint::idleTimeOver() {
    m_idleTimeOver = true;
    showIfTargetOnScreen();
}

void IdleHint::showIfTargetOnScreen() {
    if (m_fingersDown > 0 || (m_allowed && !m_allowed())) return;
    Node* target = m_target ? m_target() : nullptr;
    if (target && isOnScreen(target)) show(target);
}

void IdleHint::update(float dt) {
    // Nothing is counted while a finger is down or a hint would be in the
    // way: the child gets the whole idle time again afterwards. What hides
    // the hint (a touch, a dialog, a scene change) draws frames, so a check
    // on each drawn frame sees it.
    if (m_fingersDown > 0 || (m_allowed && !m_allowed())) {
        restartIdleTime();
        hide();
        return;
    }
    if (isShowing()) {
        stepHand(dt);
        // What it points at may have gone (the shelf turned by its own
        // snapping, a panel closed): then the hand goes too, and comes to
        // the next thing as soon as there is one.
        if (!isOnScreen(m_pPointedAt)) hide();
        else follow();
        return;
    }
    if (m_idleTimeOver) {
        showIfTargetOnScreen();
        return;
    }
    // Timers run after the updates of their frame: one started here counts
    // this frame's time too.
    if (!isScheduled(kIdleKey)) scheduleOnce([this](float) { idleTimeOver(); }, kIdleSeconds, kIdleKey);
}

void IdleHint::stepHand(float dt) {
    stepAction(m_pFading, dt);
    stepAction(m_pTapping, dt);
}

void IdleHint::show(Node* target) {
    ENG_SAFE_RETAIN(target);
    ENG_SAFE_RELEASE(m_pPointedAt);
    m_pPointedAt = target;
    follow();
    m_pHand->setVisible(true);
    dropAction(m_pFading);
    dropAction(m_pTapping);
    m_pPicture->setOpacity(0);
    m_pFading = FadeIn::create(kFadeIn);
    m_pFading->retain();
    m_pFading->startWithTarget(m_pPicture);
    // Near the bottom of the screen the hand would hang off it: it points
    // down from above instead, turned about its fingertip.
    const float room = worldCentre(target).y - Director::getInstance()->getVisibleOrigin().y;
    const bool fromAbove = room < m_pPicture->getContentSize().height - kApproach.y;
    m_pPicture->setRotation(fromAbove ? 180.f : 0.f);
    const Vec2 approach = fromAbove ? Vec2(-kApproach.x, -kApproach.y) : kApproach;
    m_pTapping = Repeat::create(Sequence::create(
        CallFunc::create([this, approach]() {
            m_pPicture->setPosition(approach);
            m_pPicture->setScale(1.f);
        }),
        EaseOut::create(MoveTo::create(kGlide, Vec2::ZERO), 2.f), ScaleTo::create(kPress, kPressedScale),
        ScaleTo::create(kPress, 1.f), DelayTime::create(kRest)), kTaps);
    m_pTapping->retain();
    m_pTapping->startWithTarget(m_pPicture);
}

void IdleHint::hide() {
    if (!m_pHand->isVisible() && !m_pPointedAt) return;
    m_pHand->setVisible(false);
    dropAction(m_pFading);
    dropAction(m_pTapping);
    ENG_SAFE_RELEASE(m_pPointedAt);
    m_pPointedAt = nullptr;
}

Vec2 IdleHint::worldCentre(const Node* node) {
    const Size size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

void IdleHint::follow() {
    if (m_pPointedAt) m_pHand->setPosition(convertToNodeSpace(worldCentre(m_pPointedAt)));
}

bool IdleHint::isOnScreen(const Node* node) {
    if (!node || !node->isRunning()) return false;
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    const Vec2 centre = worldCentre(node);
    Director* director = Director::getInstance();
    const Vec2 origin = director->getVisibleOrigin();
    const Size visible = director->getVisibleSize();
    return Rect(origin.x, origin.y, visible.width, visible.height).containsPoint(centre);
}
