// Shortest round-trip number text and a strict number reader.
#include "engine/plist/FloatChars.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace eng {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool equalsNoCase(const char* first, const char* last, const char* word) {
    const size_t n = std::strlen(word);
    if (size_t(last - first) != n) return false;
    for (size_t i = 0; i < n; ++i)
        if (lower(first[i]) != word[i]) return false;
    return true;
}

// A number's decimal form without its decimal point: "-12.5e3" is "-125e2".
// strtod reads that form the same way in every locale (only the decimal
// point is the locale's).
struct Decimal {
    std::string text;     // sign, digits, 'e', exponent
    bool nonZero = false;  // any digit other than 0
};

// Parses [first, last) strictly; false when it is not a number.
bool parseDecimal(const char* first, const char* last, Decimal& out) {
    const char* p = first;
    std::string digits;
    if (p != last && *p == '-') {
        digits += '-';
        ++p;
    }
    long fractionDigits = 0;
    bool anyDigit = false;
    while (p != last && isDigit(*p)) {
        anyDigit = true;
        out.nonZero |= *p != '0';
        digits += *p++;
    }
    if (p != last && *p == '.') {
        ++p;
        while (p != last && isDigit(*p)) {
            anyDigit = true;
            out.nonZero |= *p != '0';
            digits += *p++;
            ++fractionDigits;
        }
    }
    if (!anyDigit) return false;
    long exponent = 0;
    if (p != last && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negative = false;
        if (p != last && (*p == '+' || *p == '-')) negative = *p++ == '-';
        if (p == last || !isDigit(*p)) return false;
        // Past a few thousand every double is infinite or zero; stopping
        // there keeps the sum below from overflowing.
        while (p != last && isDigit(*p)) {
            if (exponent < 100000) exponent = exponent * 10 + (*p - '0');
            ++p;
        }
        if (negative) exponent = -exponent;
    }
    if (p != last) return false;
    out.text = digits + 'e' + std::to_string(exponent - fractionDigits);
    return true;
}

// inf, infinity or nan with an optional '-'; false for anything else.
bool readSpecial(const char* first, const char* last, double& out) {
    const bool negative = first != last && *first == '-';
    const char* word = negative ? first + 1 : first;
    double value;
    if (equalsNoCase(word, last, "inf") || equalsNoCase(word, last, "infinity"))
        value = HUGE_VAL;
    else if (equalsNoCase(word, last, "nan"))
        value = std::nan("");
    else
        return false;
    out = negative ? -value : value;
    return true;
}

template <typename T>
bool readAs(const std::string& text, T& out);

template <>
bool readAs<double>(const std::string& text, double& out) {
    Decimal d;
    if (!parseDecimal(text.data(), text.data() + text.size(), d)) return false;
    out = std::strtod(d.text.c_str(), nullptr);
    return true;
}

template <>
bool readAs<float>(const std::string& text, float& out) {
    Decimal d;
    if (!parseDecimal(text.data(), text.data() + text.size(), d)) return false;
    // strtof, not strtod and a cast: rounding twice can miss the nearest float.
    out = std::strtof(d.text.c_str(), nullptr);
    return true;
}

// The significant digits and decimal exponent printf gives for `digits`
// digits ("%.*e"), read without assuming what the decimal point looks like.
void scientificDigits(double value, int digits, std::string& mantissa, int& exponent) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, value);
    mantissa.clear();
    const char* p = buf;
    while (*p && *p != 'e') {
        if (isDigit(*p)) mantissa += *p;
        ++p;
    }
    exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    // Trailing zeros carry nothing ("%.2e" of 0.5 is "5.00e-01").
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
}

// Fixed or scientific notation of digits d1d2...dn x 10^exponent (exponent of
// the first digit), whichever is shorter; fixed on a tie. magnitude is the
// value itself, for whole numbers.
std::string layout(bool negative, double magnitude, const std::string& digits, int exponent) {
    std::string scientific = digits.substr(0, 1);
    if (digits.size() > 1) scientific += '.' + digits.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += exp;

    std::string fixed;
    const int n = int(digits.size());
    if (exponent < 0) {
        fixed = "0." + std::string(size_t(-exponent - 1), '0') + digits;
    } else if (n <= exponent + 1) {
        // A whole number is written out exactly, as printf does, not as its
        // shortest digits padded with zeros; both read back the same.
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", magnitude);
        fixed = whole;
    } else {
        fixed = digits.substr(0, size_t(exponent + 1)) + '.' + digits.substr(size_t(exponent + 1));
    }
    const std::string sign = negative ? "-" : "";
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

// maxDigits always read back exactly (17 for a double, 9 for a float).
template <typename T>
std::string shortest(T value, int maxDigits) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    const bool negative = std::signbit(value);
    if (value == 0) return negative ? "-0" : "0";
    const double magnitude = std::fabs(double(value));
    std::string digits;
    int exponent = 0;
    for (int n = 1; n <= maxDigits; ++n) {
        scientificDigits(magnitude, n, digits, exponent);
        T back = 0;
        std::string text = digits + 'e' + std::to_string(exponent - int(digits.size()) + 1);
        if (readAs(text, back) && back == T(magnitude)) break;
    }
    return layout(negative, magnitude, digits, exponent);
}

}  // namespace

std::string shortestText(double value) { return shortest(value, 17); }
std::string shortestText(float value) { return shortest(value, 9); }

bool readNumber(const char* first, const char* last, double& out) {
    if (first == last) return false;
    if (readSpecial(first, last, out)) return true;
    Decimal d;
    if (!parseDecimal(first, last, d)) return false;
    const double value = std::strtod(d.text.c_str(), nullptr);
    // Out of range: too large for a double, or a non-zero text that reads
    // as zero. (Subnormal values are kept: they read back exactly.)
    if (std::isinf(value) || (value == 0 && d.nonZero)) return false;
    out = value;
    return true;
}

}  // namespace eng
