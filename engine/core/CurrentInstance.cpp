// The report for a service asked for while no engine context is current.
#include "engine/core/CurrentInstance.h"

#include <string>

#include "engine/core/Log.h"

namespace eng {

void reportNoCurrentInstance(const char* service) {
    const std::string text = std::string(service ? service : "a service") +
                             " used while no engine context is current (a stand-in answers)";
    assertReport(__FILE__, __func__, __LINE__, text.c_str());
}

}  // namespace eng
