// The engine's point notation "{x,y}" used by content files.
#pragma once
#include <string>

#include "engine/math/Vec2.h"

namespace eng {

// "{x,y}" with two decimal numbers (blanks around them allowed) gives
// (x, y); any other text, including "", gives (0, 0).
Vec2 pointFromString(const std::string& text);
// Parses strictly: false (and out untouched) when the text is not a point.
bool parsePointText(const std::string& text, Vec2& out);
// "{x,y}" with the shortest decimals that read back the same.
std::string pointToString(const Vec2& point);

}  // namespace eng
