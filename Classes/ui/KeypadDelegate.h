// KeypadDelegate: what the back-key dispatcher asks a screen.
#pragma once

class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    // True when the screen handled the back key (the dispatcher stops there).
    virtual bool onKeyBackClicked() { return false; }
};
