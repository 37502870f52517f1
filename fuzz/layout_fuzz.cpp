// Fuzzes the layout file reader (the checking half, which builds no
// widgets): any bytes must give a clean true/false, and an accepted
// description must be a well-formed tree within the nesting limit whose
// values passed the reader's checks.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/ui/LayoutDesc.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

size_t walk(const eng::ui::WidgetDesc& d, int depth) {
    check(depth <= eng::ui::kMaxLayoutDepth);
    check(std::isfinite(d.position.x) && std::isfinite(d.position.y));
    check(d.size.width >= 0 && d.size.height >= 0);
    check(d.opacity >= 0 && d.opacity <= 255);
    check(eng::ui::widgetKindName(d.kind)[0] != '?');
    size_t n = 1 + d.name.size() + d.image.size() + d.normal.size() + d.text.size();
    for (const auto& child : d.children) n += walk(child, depth + 1);
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::ui::LayoutDesc desc;
    std::string text(reinterpret_cast<const char*>(data), size);
    if (eng::ui::parseLayout(text, "fuzz.json", desc)) (void)walk(desc.root, 0);
    return 0;
}
