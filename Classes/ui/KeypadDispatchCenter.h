// KeypadDispatchCenter: turns the device's back key into one question put to
// the screens on stage, newest first, until one of them handles it. Its
// keyboard listener sits at fixed priority 1, after every listener bound to
// a node of the scene graph. One per Game (shell/Game.h), which owns it.
#pragma once
#include "engine/core/Ref.h"
#include "engine/core/RefVector.h"

namespace eng {
class EventListenerKeyboard;
}

class KeypadDispatchCenter : public eng::Ref {
public:
    // The current Game's dispatcher, built on its first use (a thin accessor
    // over the Game); null, reported, when no Game is alive.
    static KeypadDispatchCenter* getInstance();
    // The current Game's dispatcher if it has been built; null otherwise,
    // without a report (a screen leaving the stage after its Game ended).
    static KeypadDispatchCenter* ifBuilt();
    ~KeypadDispatchCenter() override;

    // Appends and retains; duplicates are kept.
    void addDelegate(eng::Ref* object);
    // Removes the first occurrence and releases it; absent objects are ignored.
    void removeDelegate(eng::Ref* object);

    virtual void keyBackClicked();
    virtual void keyMenuClicked() {}

    const eng::RefVector<eng::Ref>& getDelegates() const { return m_delegates; }

private:
    KeypadDispatchCenter();
    // The listener lives as long as the dispatcher, but an engine reset
    // drops every listener; it is put back on the next registration.
    void ensureListener();

    eng::RefVector<eng::Ref> m_delegates;
    eng::RefOwner<eng::EventListenerKeyboard> m_pListener;
};
