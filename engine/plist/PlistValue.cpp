// Value tree construction, lookup and conversions.
#include "engine/plist/PlistValue.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/plist/FloatChars.h"

namespace eng {

// Builds property-list values and reads them back in whatever form the caller asks for. Each
// factory sets the type tag and fills at most the one member that belongs to it; later calls
// switch on that tag, so the other members keep their defaults and are not consulted. Failed
// lookups give the shared null value, whose conversions in turn give the fallback, so a chain of
// lookups needs no checks in between. Text turns into numbers through parseDecimal, which checks
// the grammar itself before it converts.
PlistValue PlistValue::makeBool(bool b) {
    PlistValue v;
    v.m_type = Type::Bool;
    v.m_bool = b;
    return v;
}

PlistValue PlistValue::makeInteger(int64_t i) {
    PlistValue v;
    v.m_type = Type::Integer;
    v.m_integer = i;
    return v;
}

PlistValue PlistValue::makeReal(double d) {
    PlistValue v;
    v.m_type = Type::Real;
    v.m_real = d;
    return v;
}

PlistValue PlistValue::makeString(const std::string& s) {
    PlistValue v;
    v.m_type = Type::String;
    v.m_string = s;
    return v;
}

PlistValue PlistValue::makeArray() {
    PlistValue v;
    v.m_type = Type::Array;
    return v;
}

PlistValue PlistValue::makeDict() {
    PlistValue v;
    v.m_type = Type::Dict;
    return v;
}

// A function-local static, built on first use and alive until the program ends, so the references
// that at() and operator[] return on failure do not dangle.
const PlistValue& PlistValue::null() {
    static const PlistValue kNull;
    return kNull;
}

// Walks the text once to check its form, then hands the same range to readNumber. For " +1.5e3 "
// the blanks are trimmed, the sign is passed, two digits are counted around the point, the
// exponent has one digit, and the result is 1500. out is written only on success.
bool parseDecimal(const std::string& text, double& out) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    if (b == e) return false;
    // Only plain decimal forms: strtod alone would also take "inf", "nan"
    // and hexadecimal floats, which no content file means.
    size_t i = b;
    if (text[i] == '+' || text[i] == '-') ++i;
    // Counts digits on both sides of the point together, so ".5" and "5." pass this check while
    // "." and "-" do not.
    size_t digits = 0;
    while (i < e && std::isdigit(static_cast<unsigned char>(text[i]))) { ++i; ++digits; }
    if (i < e && text[i] == '.') {
        ++i;
        while (i < e && std::isdigit(static_cast<unsigned char>(text[i]))) { ++i; ++digits; }
    }
    if (digits == 0) return false;
    if (i < e && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < e && (text[i] == '+' || text[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < e && std::isdigit(static_cast<unsigned char>(text[i]))) { ++i; ++expDigits; }
        // An exponent mark needs digits after it: "1e" and "1e+" are refused.
        if (expDigits == 0) return false;
    }
    // Anything left over, such as the second number in "1 2" or the unit in "3px", makes the whole
    // text invalid.
    if (i != e) return false;
    // The reader ignores the locale (strtod would read "0,5" under some)
    // and takes no leading '+'.
    const char* first = text.data() + b;
    if (*first == '+') ++first;
    double d = 0.0;
    if (!readNumber(first, text.data() + e, d) || !std::isfinite(d)) return false;
    out = d;
    return true;
}

// A text is parsed again on each call; nothing is cached in the value.
double PlistValue::asDouble(double fallback) const {
    switch (m_type) {
    case Type::Integer: return double(m_integer);
    case Type::Real: return m_real;
    case Type::Bool: return m_bool ? 1.0 : 0.0;
    case Type::String: {
        double d;
        return parseDecimal(m_string, d) ? d : fallback;
    }
    default: return fallback;
    }
}

int64_t PlistValue::asInteger(int64_t fallback) const {
    if (m_type == Type::Integer) return m_integer;
    // NaN serves as the mark for "no number here", since the caller's fallback is an integer that
    // could also be a real result. A stored real that is NaN therefore gives the fallback too.
    double d = asDouble(std::nan(""));
    if (std::isnan(d)) return fallback;
    // Clamp instead of converting out of range, which is undefined.
    if (d >= 9.2e18) return std::numeric_limits<int64_t>::max();
    if (d <= -9.2e18) return std::numeric_limits<int64_t>::min();
    // The cast drops the fraction towards zero: 2.7 gives 2 and -2.7 gives -2.
    return int64_t(d);
}

// Narrows by clamping, so a stored 3000000000 reads as 2147483647 instead of wrapping to a
// negative number.
int PlistValue::asInt(int fallback) const {
    int64_t i = asInteger(fallback);
    if (i > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (i < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return int(i);
}

bool PlistValue::asBool(bool fallback) const {
    switch (m_type) {
    case Type::Bool: return m_bool;
    case Type::Integer: return m_integer != 0;
    case Type::Real: return m_real != 0.0;
    // Only these exact spellings count. "True" or "2" gives the fallback, although asInteger()
    // reads "2" as a number.
    case Type::String:
        if (m_string == "true" || m_string == "YES" || m_string == "yes" || m_string == "1") return true;
        if (m_string == "false" || m_string == "NO" || m_string == "no" || m_string == "0") return false;
        return fallback;
    default: return fallback;
    }
}

std::string PlistValue::asString() const {
    switch (m_type) {
    case Type::String: return m_string;
    case Type::Integer: return std::to_string(m_integer);
    case Type::Real: {
        // Shortest text that reads back the same, whatever the locale.
        return shortestText(m_real);
    }
    case Type::Bool: return m_bool ? "true" : "false";
    default: return std::string();
    }
}

const PlistValue& PlistValue::at(size_t index) const {
    if (m_type != Type::Array || index >= m_items.size()) return null();
    return m_items[index];
}

// Ignored unless this is an array, so a dictionary's values cannot fall out of step with its keys.
void PlistValue::append(PlistValue value) {
    if (m_type != Type::Array) return;
    m_items.push_back(std::move(value));
}

// Searches linearly in insertion order. The pointer leads into m_items, so a later set() that adds
// a key may reallocate and leave it dangling.
const PlistValue* PlistValue::find(const std::string& key) const {
    if (m_type != Type::Dict) return nullptr;
    for (size_t i = 0; i < m_keys.size(); ++i) {
        if (m_keys[i] == key) return &m_items[i];
    }
    return nullptr;
}

const PlistValue& PlistValue::operator[](const std::string& key) const {
    const PlistValue* v = find(key);
    return v ? *v : null();
}

void PlistValue::set(const std::string& key, PlistValue value) {
    if (m_type != Type::Dict) return;
    for (size_t i = 0; i < m_keys.size(); ++i) {
        if (m_keys[i] == key) {
            // The entry keeps its place in the order; only the value changes.
            m_items[i] = std::move(value);
            return;
        }
    }
    // Both vectors grow together: m_items[i] belongs to m_keys[i], which find() relies on.
    m_keys.push_back(key);
    m_items.push_back(std::move(value));
}

// Types must match exactly, so integer 1 and real 1.0 differ. Dictionaries also compare their
// order: the same entries added as a, b and as b, a are not equal.
bool PlistValue::operator==(const PlistValue& o) const {
    if (m_type != o.m_type) return false;
    switch (m_type) {
    case Type::Null: return true;
    case Type::Bool: return m_bool == o.m_bool;
    case Type::Integer: return m_integer == o.m_integer;
    case Type::Real: return m_real == o.m_real;
    case Type::String: return m_string == o.m_string;
    case Type::Array: return m_items == o.m_items;
    case Type::Dict: return m_keys == o.m_keys && m_items == o.m_items;
    }
    return false;
}

}  // namespace eng
