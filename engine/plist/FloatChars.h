// Locale-independent number text for plists: the shortest text that reads
// back to the same value, and a strict reader. One implementation on every
// build: the C++ libraries of the browser and Android builds have no
// floating-point std::from_chars, so the conversions go through the C
// library's correctly rounded printf/strtod, fed and read only in forms no
// locale changes (digits, a sign and an exponent, never a decimal point).
#pragma once
#include <string>

namespace eng {

// The fewest significant digits that read back to exactly this value, as
// fixed or scientific notation, whichever is shorter ("0.5", "100",
// "1e-07", "2.5e+20"); "inf", "-inf" and "nan" for the special values.
std::string shortestText(double value);
std::string shortestText(float value);
// Reads all of [first, last) as a number: an optional '-', digits with an
// optional '.', an optional exponent, or inf, infinity or nan (any case).
// False when any of it is left, when it is empty, and when the value is too
// large for a double or so small that it would read as zero.
bool readNumber(const char* first, const char* last, double& out);

}  // namespace eng
