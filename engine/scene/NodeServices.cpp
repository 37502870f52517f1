// The installed node services, reported when missing.
#include "engine/scene/NodeServices.h"

#include "engine/core/CurrentInstance.h"

namespace eng {

namespace {
// Looks each service up anew at every call through one template, which reports a missing one under
// the given name and still returns null, so callers must test the pointer before using it.
template <typename T>
T* installed(const char* service) {
    T* p = CurrentInstance<T>::peek();
    if (!p) reportNoCurrentInstance(service);
    return p;
}
}  // namespace

NodeActions* nodeActions() { return installed<NodeActions>("NodeActions"); }
NodeListeners* nodeListeners() { return installed<NodeListeners>("NodeListeners"); }
Stage* currentStage() { return installed<Stage>("Stage"); }

Size stageWinSize() {
    Stage* stage = currentStage();
    return stage ? stage->getWinSize() : Size::ZERO;
}

}  // namespace eng
