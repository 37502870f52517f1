// Locale-independent number text for plists: the shortest text that reads
// back to the same value, and a strict reader. std::to_chars/from_chars do
// it where the C++ library has them for floating point; the browser build's
// library lacks them, so there the C functions (whose locale is always "C"
// in a web program) stand in.
#pragma once
#include <string>

namespace eng {

std::string shortestText(double value);
std::string shortestText(float value);
// Reads all of [first, last) as a number; false when any of it is left.
bool readNumber(const char* first, const char* last, double& out);

}  // namespace eng
