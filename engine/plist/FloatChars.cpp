// Shortest round-trip number text and a strict number reader.
#include "engine/plist/FloatChars.h"

#ifdef __EMSCRIPTEN__
#include <cstdio>
#include <cstdlib>
#else
#include <charconv>
#include <system_error>
#endif

namespace eng {

#ifdef __EMSCRIPTEN__

namespace {

// The fewest significant digits that read back exactly (17 always do for a
// double, 9 for a float).
template <typename T>
std::string shortest(T value, int maxDigits) {
    char buf[40];
    for (int digits = 1; digits <= maxDigits; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, double(value));
        // Reads back in the value's own type: 0.1f matches at one digit as a float, but compared
        // as a double it would need many more.
        const T back = sizeof(T) == sizeof(float) ? T(std::strtof(buf, nullptr)) : T(std::strtod(buf, nullptr));
        if (back == value) break;
    }
    // NaN equals nothing, so its loop runs to the end and the last text is returned.
    return buf;
}

}  // namespace

std::string shortestText(double value) { return shortest(value, 17); }
std::string shortestText(float value) { return shortest(value, 9); }

bool readNumber(const char* first, const char* last, double& out) {
    // The range need not be null-terminated, which strtod requires, hence the copy.
    const std::string text(first, last);
    if (text.empty()) return false;
    char* end = nullptr;
    const double d = std::strtod(text.c_str(), &end);
    // strtod stops quietly at the first character it cannot use, so "1.5x" is caught here; out is
    // left untouched.
    if (end != text.c_str() + text.size()) return false;
    out = d;
    return true;
}

#else

template <typename T>
static std::string shortest(T value) {
    char buf[64];
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, value);
    // to_chars writes no terminator, so the length comes from r.ptr.
    return std::string(buf, r.ptr);
}

std::string shortestText(double value) { return shortest(value); }
std::string shortestText(float value) { return shortest(value); }

bool readNumber(const char* first, const char* last, double& out) {
    double d = 0.0;
    const std::from_chars_result r = std::from_chars(first, last, d);
    // Both checks are needed: "abc" or an empty range sets ec, while "12abc" succeeds but stops at
    // the 'a'. In either case out keeps its old value.
    if (r.ec != std::errc() || r.ptr != last) return false;
    out = d;
    return true;
}

#endif

}  // namespace eng
