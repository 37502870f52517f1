// The process-wide font backend slot.
#include "engine/ui/FontBackend.h"

namespace eng {

namespace {
std::unique_ptr<FontBackend>& slot() {
    static std::unique_ptr<FontBackend> s_backend;
    return s_backend;
}
}  // namespace

void setFontBackend(std::unique_ptr<FontBackend> backend) { slot() = std::move(backend); }

FontBackend* getFontBackend() { return slot().get(); }

}  // namespace eng
