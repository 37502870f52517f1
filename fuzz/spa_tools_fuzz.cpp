// Fuzzes the spa tool table: any bytes read as a property list and then as
// the table must give a clean true/false, keep one page per listed page and
// only tools that name their resting picture.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "SpaToolTable.h"
#include "engine/plist/PlistReader.h"
#include "engine/plist/PlistValue.h"

namespace {
void check(bool ok) {
    if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::PlistValue table;
    if (!eng::parsePlist(reinterpret_cast<const char*>(data), size, "fuzz.plist", table)) return 0;
    SpaToolPages pages;
    if (!readSpaToolTable(table, pages)) {
        check(pages.empty());
        return 0;
    }
    check(pages.size() == table.size());
    for (const auto& page : pages)
        for (const SpaToolEntry& t : page) {
            check(!t.defaultImg.empty());
            (void)std::isfinite(t.dragPoint.x + t.responsePoint.y);
        }
    return 0;
}
