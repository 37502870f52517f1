// The instance of a service that the current engine context installed, kept
// by the service's own module so that a low module reaches it without
// knowing the context above it.
//
// No current instance is a programming error (code running before a host
// made its context, or after it ended). get() reports it through the
// assertion report, every time, and then follows the policy:
//   - kAbort (debug builds, and every test binary): the report also goes to
//     standard error and the process aborts at the faulty call, so the
//     fault is seen where it is made;
//   - kStandIn (release builds): a stand-in of that one service, made on
//     first need, answers, so a shipped game logs the fault instead of
//     crashing. The stand-in is never installed by a context, so nothing it
//     holds reaches a context made later.
#pragma once

namespace eng {

enum class NoContextPolicy { kAbort, kStandIn };

// The policy for uses with no context current; the default is kAbort in a
// build without NDEBUG, kStandIn with it.
void setNoContextPolicy(NoContextPolicy policy);
NoContextPolicy getNoContextPolicy();

// Reports a service asked for while no context is current, then aborts
// under kAbort.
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
