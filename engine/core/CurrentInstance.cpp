// The report for a service asked for while no engine context is current,
// and what follows it.
#include "engine/core/CurrentInstance.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace eng {

namespace {
#ifdef NDEBUG
NoContextPolicy s_policy = NoContextPolicy::kStandIn;
#else
NoContextPolicy s_policy = NoContextPolicy::kAbort;
#endif
}  // namespace

void setNoContextPolicy(NoContextPolicy policy) { s_policy = policy; }

NoContextPolicy getNoContextPolicy() { return s_policy; }

void reportNoCurrentInstance(const char* service) {
    const bool abort = s_policy == NoContextPolicy::kAbort;
    const std::string text = std::string(service ? service : "a service") + " used while no engine context is current" +
                             (abort ? " (aborting)" : " (a stand-in answers)");
    assertReport(__FILE__, __func__, __LINE__, text.c_str());
    if (!abort) return;
    // Where it is seen even when the log goes elsewhere.
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace eng
