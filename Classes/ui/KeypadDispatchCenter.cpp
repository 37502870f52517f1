// KeypadDispatchCenter: puts the back key to the screens on stage, newest first.
#include "ui/KeypadDispatchCenter.h"

#include "engine/app/Director.h"
#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "ui/KeypadDelegate.h"

using namespace eng;

namespace {
KeypadDispatchCenter* s_pInstance = nullptr;
const int kListenerPriority = 1;
}  // namespace

KeypadDispatchCenter* KeypadDispatchCenter::getInstance() {
    // Nothing here deletes the instance, so the `this` captured by the two key handlers stays
    // valid for the whole process.
    if (!s_pInstance) s_pInstance = new KeypadDispatchCenter();
    return s_pInstance;
}

KeypadDispatchCenter::KeypadDispatchCenter() {
    log("%s", "KeypadDispatchCenter");
    m_pListener = EventListenerKeyboard::create();
    // The retain keeps the listener alive while no dispatcher holds it, so ensureListener can
    // register the same object again.
    m_pListener->retain();
    m_pListener->onKeyPressed = [this](KeyCode code, Event*) {
        log("%s %d onKeyPressed", "operator()", int(code));
        if (code == KeyCode::BACK) keyBackClicked();
    };
    m_pListener->onKeyReleased = [this](KeyCode code, Event*) {
        log("%s %d onKeyReleased", "operator()", int(code));
        if (code == KeyCode::BACK) keyBackClicked();
    };
    ensureListener();
}

void KeypadDispatchCenter::ensureListener() {
    // Without this check every addDelegate call would register the listener once more.
    if (m_pListener->isRegistered()) return;
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(m_pListener,
                                                                                     kListenerPriority);
}

void KeypadDispatchCenter::addDelegate(Ref* object) {
    ensureListener();
    m_delegates.pushBack(object);
}

void KeypadDispatchCenter::removeDelegate(Ref* object) { m_delegates.eraseObject(object); }

void KeypadDispatchCenter::keyBackClicked() {
    // A copy: an answer may register or unregister screens.
    const RefVector<Ref> delegates = m_delegates;
    // The loop walks the copy: a screen unregistered by an answer is still asked in this round,
    // and one registered by an answer is first asked at the next key event.
    const auto& list = delegates.data();
    // With A, B and C registered in that order, C is asked first; if C returns true, B and A hear
    // nothing.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        auto* delegate = dynamic_cast<KeypadDelegate*>(*it);
        if (!delegate) continue;
        if (delegate->onKeyBackClicked()) return;
    }
}
