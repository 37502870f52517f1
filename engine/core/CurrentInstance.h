// The instance of a service that the current engine context installed, kept
// by the service's own module so that a low module reaches it without
// knowing the context above it.
//
// No current instance is a programming error (code running before a host
// made its context, or after it ended). get() then reports it through the
// assertion report, every time, and hands out a stand-in of that one service
// made on first need: a shipped game logs the fault instead of crashing.
// The stand-in is never installed by a context, so nothing it holds reaches
// a context made later.
#pragma once

namespace eng {

// Reports a service asked for while no context is current.
void reportNoCurrentInstance(const char* service);

template <typename T>
class CurrentInstance {
public:
    static T* get(const char* service) {
        if (s_pCurrent) return s_pCurrent;
        reportNoCurrentInstance(service);
        static T* s_pStandIn = new T();
        return s_pStandIn;
    }
    // The installed instance, or null; never reports.
    static T* peek() { return s_pCurrent; }
    static void set(T* instance) { s_pCurrent = instance; }

private:
    static inline T* s_pCurrent = nullptr;
};

}  // namespace eng
