// Actions that act once: show, hide, remove self, call back.
#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"

namespace eng {

namespace {
// Builds the actions that do their work in a single update(), which ActionInstant::step() calls
// once per start. makeInstant() supplies the autoreleased object and create() then fills in its
// fields. clone() carries over those settings but not the done flag, so a copy can run afresh.
template <class T>
T* makeInstant() {
    return createAutoreleasedWith<T>([](T&) { return true; });
}
}  // namespace

Show* Show::create() { return makeInstant<Show>(); }
void Show::update(float t) {
    if (m_pTarget) m_pTarget->setVisible(true);
}
Show* Show::clone() const { return create(); }

Hide* Hide::create() { return makeInstant<Hide>(); }
void Hide::update(float t) {
    if (m_pTarget) m_pTarget->setVisible(false);
}
Hide* Hide::clone() const { return create(); }

RemoveSelf* RemoveSelf::create(bool cleanup) {
    RemoveSelf* a = makeInstant<RemoveSelf>();
    a->m_cleanup = cleanup;
    return a;
}
void RemoveSelf::update(float t) {
    // This may drop the parent's hold on the node; ActionManager::update() keeps its own until the
    // step is over.
    if (m_pTarget) m_pTarget->removeFromParentAndCleanup(m_cleanup);
}
RemoveSelf* RemoveSelf::clone() const { return create(m_cleanup); }

CallFunc* CallFunc::create(const std::function<void()>& fn) {
    CallFunc* a = makeInstant<CallFunc>();
    a->m_fn0 = fn;
    return a;
}
CallFunc* CallFunc::create(const std::function<void(Node*)>& fn) {
    CallFunc* a = makeInstant<CallFunc>();
    a->m_fn1 = fn;
    return a;
}
CallFunc* CallFunc::create(const std::function<void(Node*, void*)>& fn, void* data) {
    CallFunc* a = makeInstant<CallFunc>();
    a->m_fn2 = fn;
    a->m_data = data;
    return a;
}
void CallFunc::update(float t) {
    // Keep the callable alive even if the call stops this action.
    retain();
    // An empty function passed to create() leaves all three unset, and the step then passes
    // without a call.
    if (m_fn0) {
        auto fn = m_fn0;
        fn();
    } else if (m_fn1) {
        auto fn = m_fn1;
        fn(m_pTarget);
    } else if (m_fn2) {
        auto fn = m_fn2;
        fn(m_pTarget, m_data);
    }
    // May delete this object, so no member can be used after it.
    release();
}
CallFunc* CallFunc::clone() const {
    // Copies all three slots, so it need not know which create() was used.
    CallFunc* a = makeInstant<CallFunc>();
    a->m_fn0 = m_fn0;
    a->m_fn1 = m_fn1;
    a->m_fn2 = m_fn2;
    a->m_data = m_data;
    return a;
}

}  // namespace eng
