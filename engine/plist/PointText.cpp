// Point notation "{x,y}".
#include "engine/plist/PointText.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/plist/FloatChars.h"
#include "engine/plist/PlistValue.h"

namespace eng {

bool parsePointText(const std::string& text, Vec2& out) {
    size_t open = text.find_first_not_of(" \t\r\n");
    size_t close = text.find_last_not_of(" \t\r\n");
    if (open == std::string::npos || text[open] != '{' || text[close] != '}' || close <= open) return false;
    const std::string inner = text.substr(open + 1, close - open - 1);
    size_t comma = inner.find(',');
    if (comma == std::string::npos || inner.find(',', comma + 1) != std::string::npos) return false;
    double x, y;
    if (!parseDecimal(inner.substr(0, comma), x) || !parseDecimal(inner.substr(comma + 1), y)) return false;
    // A number beyond float range is not a point any content means.
    if (std::fabs(x) > FLT_MAX || std::fabs(y) > FLT_MAX) return false;
    out = Vec2(float(x), float(y));
    return true;
}

Vec2 pointFromString(const std::string& text) {
    Vec2 p;
    return parsePointText(text, p) ? p : Vec2::ZERO;
}

std::string pointToString(const Vec2& point) {
    // Shortest round-trip digits and always a '.' decimal point.
    return "{" + shortestText(point.x) + "," + shortestText(point.y) + "}";
}

}  // namespace eng
