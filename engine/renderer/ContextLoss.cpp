// Rebuilding the engine's GL objects after the context was lost.
#include "renderer/ContextLoss.h"

namespace eng {

void saveForContextLoss() {}

void recoverFromContextLoss() {}

}  // namespace eng
