// KeypadDispatchCenter: puts the back key to the screens on stage, newest first.
#include "ui/KeypadDispatchCenter.h"

#include "engine/app/Director.h"
#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "shell/Game.h"
#include "ui/KeypadDelegate.h"

using namespace eng;

namespace {
const int kListenerPriority = 1;
}  // namespace

KeypadDispatchCenter* KeypadDispatchCenter::getInstance() {
    Game* game = Game::require("KeypadDispatchCenter::getInstance");
    if (!game) return nullptr;
    // The dispatcher is built on the first call and handed to the Game at once, so later calls
    // find the same object there and this method keeps no static pointer of its own.
    if (!game->backKeyDispatcher()) game->setBackKeyDispatcher(new KeypadDispatchCenter());
    return static_cast<KeypadDispatchCenter*>(game->backKeyDispatcher());
}

KeypadDispatchCenter* KeypadDispatchCenter::ifBuilt() {
    Game* game = Game::current();
    return game ? static_cast<KeypadDispatchCenter*>(game->backKeyDispatcher()) : nullptr;
}

KeypadDispatchCenter::KeypadDispatchCenter() {
    log("%s", "KeypadDispatchCenter");
    m_pListener.reset(EventListenerKeyboard::create());
    // Holding a reference of its own keeps the listener alive when the event dispatcher drops it,
    // so ensureListener can register the same object again with its callbacks intact.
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

KeypadDispatchCenter::~KeypadDispatchCenter() {
    // Its callbacks point at this dispatcher. Still registered means the
    // engine that holds it still runs; an ended engine has dropped it.
    if (m_pListener->isRegistered()) Director::getInstance()->getEventDispatcher()->removeEventListener(m_pListener.get());
}

void KeypadDispatchCenter::ensureListener() {
    // This check makes the call repeatable: addDelegate runs it for each screen, and a listener
    // that is still registered is not added a second time.
    if (m_pListener->isRegistered()) return;
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(m_pListener.get(),
                                                                                     kListenerPriority);
}

void KeypadDispatchCenter::addDelegate(Ref* object) {
    ensureListener();
    m_delegates.pushBack(object);
}

void KeypadDispatchCenter::removeDelegate(Ref* object) { m_delegates.eraseObject(object); }

// Walks the list from the back, so with screens A, B and C registered in that order C is asked
// first; if C declines and B accepts, A is not asked. Objects that are no KeypadDelegate are
// passed over. Because the walk uses the copy, a screen removed by an answer is still asked in
// this round and one added by it waits for the next key.
void KeypadDispatchCenter::keyBackClicked() {
    // A copy: an answer may register or unregister screens.
    const RefVector<Ref> delegates = m_delegates;
    const auto& list = delegates.data();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        auto* delegate = dynamic_cast<KeypadDelegate*>(*it);
        if (!delegate) continue;
        if (delegate->onKeyBackClicked()) return;
    }
}
