// Fuzzes the property-list reader and the point notation: any bytes must
// give a clean true/false, and a parsed tree must be walkable.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/plist/PlistReader.h"
#include "engine/plist/PlistValue.h"
#include "engine/plist/PointText.h"

namespace {

// Touches every value so that a malformed tree would show up under ASan.
size_t walk(const eng::PlistValue& v, int depth) {
    size_t n = 1;
    (void)v.asString();
    (void)v.asDouble();
    (void)eng::pointFromString(v.getString());
    if (v.isArray()) {
        for (size_t i = 0; i < v.size(); ++i) n += walk(v.at(i), depth + 1);
    } else if (v.isDict()) {
        for (const std::string& k : v.keys()) n += walk(v[k], depth + 1);
    }
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::PlistValue root;
    if (eng::parsePlist(reinterpret_cast<const char*>(data), size, "fuzz", root)) walk(root, 0);
    eng::Vec2 p;
    (void)eng::parsePointText(std::string(reinterpret_cast<const char*>(data), size), p);
    return 0;
}
