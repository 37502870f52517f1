// Compiled into every test binary: a service used while no engine context
// is current aborts the test at the faulty call, whatever the build type,
// instead of being answered by a stand-in as in a shipped game.
#include "engine/core/CurrentInstance.h"

namespace {
const bool s_strict = (eng::setNoContextPolicy(eng::NoContextPolicy::kAbort), true);
}  // namespace
