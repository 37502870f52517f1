// The context-loss hooks of one engine context (engine/renderer/ContextLoss.h):
// the modules above the renderer that keep GL objects of their own. The
// engine context owns the list, adds each module's hook when it is made and
// makes the list current with its services.
#pragma once
#include <vector>

#include "engine/renderer/ContextLoss.h"

namespace eng {

class ContextLossHooks {
public:
    static ContextLossHooks* getInstance();

    // Hooks of one stage run in the order they were added; adding the same
    // functions again does nothing.
    void add(const ContextLossHook& hook);
    // Takes out the hook with the same functions.
    void remove(const ContextLossHook& hook);
    const std::vector<ContextLossHook>& all() const { return m_hooks; }

private:
    std::vector<ContextLossHook> m_hooks;
};

}  // namespace eng
