// eng::ScrollView: a clipped window onto a larger container that scrolls and bounces.
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/Actions.h"
#include "engine/core/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/ui/detail/ClipScissor.h"

namespace eng {
namespace {

// Scrolls a container node by moving it: the container's position is the content offset, and no
// second copy is kept. A drag runs from onTouchBegan through onTouchMoved, which stores the latest
// finger step in m_scrollDistance; onTouchEnded then either schedules deceleratingStep, with that
// step as its speed, or calls relocateContainer. Without a finger the container is moved by that
// scheduled glide or by the tagged ContentOffsetTo action, and the two are stopped separately. The
// allowed range is worked out afresh from view size, container size and scale at every use, so a
// resize or zoom needs no bookkeeping.
constexpr const char* kDecelerationKey = "ScrollView.deceleration";
// Marks the sliding action on the container, so it can be found and stopped by tag without keeping
// a pointer that could outlive it.
constexpr int kOffsetActionTag = 0x5c0011;
// A last finger step of 20 shrinks to 1 or less after 59 frames (20 * 0.95^59 is about 0.97), by
// which time the container has travelled about 381 units.
constexpr float kDecelerationRate = 0.95f;
// Below this per-frame movement the slowing-down stops.
constexpr float kMinMovement = 1.0f;
constexpr float kBounceSeconds = 0.15f;
// A finger that rested this many frames before it lifted starts no glide.
constexpr unsigned long kRestFrames = 3;

unsigned long currentFrame() { return Scheduler::getInstance()->getTotalFrames(); }

// Slides a scroll view's offset from where it is to a target; runs on the
// container, reports through the scroll view so that the delegate hears of
// every frame.
class ContentOffsetTo : public ActionInterval {
public:
    static ContentOffsetTo* create(ScrollView* view, float seconds, const Vec2& target) {
        return createAutoreleasedWith<ContentOffsetTo>([&](ContentOffsetTo& a) {
            a.m_pView = view;
            a.m_target = target;
            return a.initWithDuration(seconds);
        });
    }
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        // Read when the action starts running, not when it is created, so the slide sets out from
        // wherever the container is at that moment.
        m_start = m_pView->getContentOffset();
    }
    void update(float t) override {
        t = std::clamp(t, 0.f, 1.f);
        // The final frame uses the target itself, not the computed sum: rounding could leave the
        // offset slightly off, and relocateContainer compares offsets exactly.
        m_pView->applyAnimatedOffset(t >= 1.f ? m_target : m_start + (m_target - m_start) * t);
    }
    FiniteTimeAction* clone() const override { return create(m_pView, getDuration(), m_target); }

private:
    ScrollView* m_pView = nullptr;  // owns the container the action runs on
    Vec2 m_start, m_target;
};

}  // namespace

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    return createAutoreleasedWith<ScrollView>(&ScrollView::initWithViewSize, viewSize, container);
}

ScrollView::~ScrollView() {
    if (m_pTouchListener) {
        // The listener's lambdas capture this, so it has to leave the dispatcher before the view
        // is gone.
        if (auto* dispatcher = getEventDispatcher()) dispatcher->removeEventListener(m_pTouchListener);
        m_pTouchListener->release();
    }
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layer::init()) return false;
    m_viewSize = viewSize;
    setContentSize(viewSize);
    if (!container) container = Layer::create();
    if (!container) return false;
    setContainer(container);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setViewSize(const Size& size) {
    m_viewSize = size;
    setContentSize(size);
}

void ScrollView::setContainer(Node* container) {
    if (!container || container == m_pContainer) return;
    if (m_pContainer) {
        // Has to come before m_pContainer changes, because the running slide is looked up on the
        // current container.
        stopAnimatedContentOffset();
        removeChild(m_pContainer, true);
    }
    m_pContainer = container;
    container->setIgnoreAnchorPointForPosition(false);
    // With the anchor in the lower-left corner, position and content offset are the same value,
    // and scaling leaves that corner in place.
    container->setAnchorPoint(Vec2(0, 0));
    container->setPosition(Vec2(0, 0));
    addChild(container);
}

Vec2 ScrollView::getContentOffset() const { return m_pContainer ? m_pContainer->getPosition() : Vec2(); }

// A view 100 high over a container 300 high gives y = -200, and at scale 2 it gives -500. The x
// value is capped at 0, so a narrow container stays at the left. The y value may be positive: a
// container 60 high gives 40, which maxContainerOffset then returns as well, pinning it to the
// top.
Vec2 ScrollView::minContainerOffset() const {
    if (!m_pContainer) return Vec2();
    const Size& c = m_pContainer->getContentSize();
    float x = std::min(0.f, m_viewSize.width - c.width * m_pContainer->getScaleX());
    float y = m_viewSize.height - c.height * m_pContainer->getScaleY();
    return Vec2(x, y);
}

Vec2 ScrollView::maxContainerOffset() const {
    // A container shorter than the view keeps its top at the view's top.
    return Vec2(0.f, std::max(0.f, minContainerOffset().y));
}

// std::clamp requires low <= high; it holds here because the minimum x is capped at 0 and the
// maximum y is at least the minimum y.
Vec2 ScrollView::clampOffset(const Vec2& offset) const {
    Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    return Vec2(std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y));
}

void ScrollView::notifyScroll() {
    if (m_pDelegate) m_pDelegate->scrollViewDidScroll(this);
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kBounceSeconds);
        return;
    }
    // Otherwise a slide still under way would overwrite this offset on its next frame. Dragging
    // comes through here too, so the first finger movement also ends a running slide.
    stopAnimatedContentOffset();
    if (!m_pContainer) return;
    Vec2 o = m_bounceable ? offset : clampOffset(offset);
    m_pContainer->setPosition(o);
    notifyScroll();
}

// Moves the container without stopping the slide, since the slide itself calls this from its
// update; going through setContentOffset would remove the action while it runs.
void ScrollView::applyAnimatedOffset(const Vec2& offset) {
    if (!m_pContainer) return;
    m_pContainer->setPosition(offset);
    notifyScroll();
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float seconds) {
    if (!m_pContainer) return;
    stopAnimatedContentOffset();
    // Written as a negation so that a NaN duration jumps to the target as zero and negative ones
    // do.
    if (!(seconds > 0.f)) {
        applyAnimatedOffset(offset);
        return;
    }
    ContentOffsetTo* action = ContentOffsetTo::create(this, seconds, offset);
    action->setTag(kOffsetActionTag);
    m_pContainer->runAction(action);
}

void ScrollView::stopAnimatedContentOffset() {
    if (m_pContainer) m_pContainer->stopActionByTag(kOffsetActionTag);
}

bool ScrollView::isAnimatingContentOffset() const {
    return m_pContainer && m_pContainer->getActionByTag(kOffsetActionTag) != nullptr;
}

void ScrollView::setZoomScale(float scale) {
    // The negated test also turns away NaN. The offset is left as it is; the new scale counts from
    // the next range calculation.
    if (!m_pContainer || !(scale > 0.f) || scale == m_pContainer->getScaleX()) return;
    m_pContainer->setScale(scale);
    if (m_pDelegate) m_pDelegate->scrollViewDidZoom(this);
}

float ScrollView::getZoomScale() const { return m_pContainer ? m_pContainer->getScaleX() : 1.f; }

void ScrollView::stopDeceleration() { unschedule(kDecelerationKey); }

bool ScrollView::isDecelerating() const { return isScheduled(kDecelerationKey); }

void ScrollView::relocateContainer(bool animated) {
    Vec2 now = getContentOffset();
    Vec2 target = clampOffset(now);
    if (target != now) setContentOffset(target, animated);
}

// Runs one frame of the glide: moves by the current step, then shrinks the step for the next
// frame. It ends once both axes are down to kMinMovement or the offset has left the range, and
// relocateContainer then springs back whatever lies outside. With bounce off the offset is clamped
// before it is set, so only the shrinking step ends the glide.
void ScrollView::deceleratingStep(float) {
    if (m_dragging || !m_pContainer) {
        stopDeceleration();
        return;
    }
    Vec2 next = getContentOffset() + m_scrollDistance;
    m_scrollDistance = m_scrollDistance * kDecelerationRate;
    m_pContainer->setPosition(m_bounceable ? next : clampOffset(next));
    notifyScroll();
    Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    // Read again after notifyScroll, because the delegate may have moved the container during the
    // call.
    const Vec2 now = getContentOffset();
    bool outside = now.x < lo.x || now.x > hi.x || now.y < lo.y || now.y > hi.y;
    if ((std::fabs(m_scrollDistance.x) <= kMinMovement && std::fabs(m_scrollDistance.y) <= kMinMovement) ||
        outside) {
        stopDeceleration();
        relocateContainer(true);
    }
}

void ScrollView::setTouchEnabled(bool enabled) {
    // Without this check a second enabling call would replace the retained listener and leave the
    // first one registered.
    if (enabled == m_touchEnabled) return;
    m_touchEnabled = enabled;
    if (enabled) {
        m_pTouchListener = EventListenerTouchOneByOne::create();
        m_pTouchListener->retain();
        m_pTouchListener->setSwallowTouches(true);
        m_pTouchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        m_pTouchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        m_pTouchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        m_pTouchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        if (auto* dispatcher = getEventDispatcher())
            dispatcher->addEventListenerWithSceneGraphPriority(m_pTouchListener, this);
    } else {
        removeTouchListener();
        m_dragging = false;
        m_touchMoved = false;
    }
}

void ScrollView::removeTouchListener() {
    if (!m_pTouchListener) return;
    if (auto* dispatcher = getEventDispatcher()) dispatcher->removeEventListener(m_pTouchListener);
    m_pTouchListener->release();
    m_pTouchListener = nullptr;
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    if (!touch || !m_pContainer || !isVisibleInHierarchy()) return false;
    Vec2 p = convertToNodeSpace(touch->getLocation());
    if (!Rect(0, 0, m_viewSize.width, m_viewSize.height).containsPoint(p)) return false;
    // A touch catches a gliding container. If the finger lifts without moving, onTouchEnded goes
    // to relocateContainer, so a container caught out of range still returns.
    stopDeceleration();
    m_touchPoint = p;
    m_touchMoved = false;
    m_dragging = true;
    m_scrollDistance = Vec2();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
    if (!touch || !m_dragging || !m_pContainer) return;
    // Measured in the view's space, not the container's: the container moves with the finger, so
    // its own coordinates would shift under the measurement.
    Vec2 p = convertToNodeSpace(touch->getLocation());
    Vec2 move = p - m_touchPoint;
    m_touchPoint = p;
    if (m_direction == Direction::HORIZONTAL) move.y = 0;
    if (m_direction == Direction::VERTICAL) move.x = 0;
    m_touchMoved = true;
    m_scrollDistance = move;
    m_lastMoveFrame = currentFrame();
    setContentOffset(getContentOffset() + move);
}

void ScrollView::onTouchEnded(Touch*, Event*) {
    if (!m_dragging) return;
    // Cleared before scheduling, because deceleratingStep stops at once while a drag is on.
    m_dragging = false;
    // With the last movement in frame 100, a release in frame 103 still glides; one in frame 104
    // counts as a rested finger.
    if (m_touchMoved && currentFrame() - m_lastMoveFrame <= kRestFrames) {
        schedule([this](float dt) { deceleratingStep(dt); }, 0.f, kDecelerationKey);
    } else {
        relocateContainer(true);
    }
    m_touchMoved = false;
}

void ScrollView::onTouchCancelled(Touch*, Event*) {
    if (!m_dragging) return;
    m_dragging = false;
    m_touchMoved = false;
    relocateContainer(true);
}

void ScrollView::visit(Renderer* renderer, const AffineTransform& parentTransform, const VisitState& state) {
    // Leaves before the clip rectangle is pushed, so that each push below is matched by its pop.
    if (!isVisible()) return;
    AffineTransform world = parentTransform * getNodeToParentTransform();
    clip::pushClipRect(renderer, rectApplyTransform(Rect(0, 0, m_viewSize.width, m_viewSize.height), world));
    Layer::visit(renderer, parentTransform, state);
    clip::popClipRect(renderer);
}

}  // namespace eng
