// A property-list value tree: dictionaries, arrays, texts, integers, reals
// and booleans, plus a null value for "nothing here" (missing keys and
// out-of-range indexes read as null, so lookups can be chained safely).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class PlistValue {
public:
    enum class Type { Null, Bool, Integer, Real, String, Array, Dict };

    PlistValue() = default;
    static PlistValue makeBool(bool b);
    static PlistValue makeInteger(int64_t i);
    static PlistValue makeReal(double d);
    static PlistValue makeString(const std::string& s);
    static PlistValue makeArray();
    static PlistValue makeDict();
    // The shared null value handed out by failed lookups.
    static const PlistValue& null();

    Type getType() const { return m_type; }
    bool isNull() const { return m_type == Type::Null; }
    bool isBool() const { return m_type == Type::Bool; }
    bool isInteger() const { return m_type == Type::Integer; }
    bool isReal() const { return m_type == Type::Real; }
    // Integer or real: particle files store either for the same key.
    bool isNumber() const { return m_type == Type::Integer || m_type == Type::Real; }
    bool isString() const { return m_type == Type::String; }
    bool isArray() const { return m_type == Type::Array; }
    bool isDict() const { return m_type == Type::Dict; }

    // Conversions never fail: numbers convert between each other, a text
    // that is wholly a decimal number reads as that number, anything else
    // gives the fallback.
    double asDouble(double fallback = 0.0) const;
    float asFloat(float fallback = 0.f) const { return float(asDouble(fallback)); }
    int64_t asInteger(int64_t fallback = 0) const;
    int asInt(int fallback = 0) const;
    bool asBool(bool fallback = false) const;
    // Text form: the text itself, numbers in decimal, "true"/"false",
    // "" for null, arrays and dictionaries.
    std::string asString() const;
    // The stored text without conversion ("" unless this is a text).
    const std::string& getString() const { return m_string; }

    // --- arrays (size() is also the number of dictionary entries) ---
    size_t size() const { return m_type == Type::Dict ? m_keys.size() : m_items.size(); }
    const PlistValue& at(size_t index) const;
    void append(PlistValue value);

    // --- dictionaries (entries keep file order) ---
    // Null when absent (or when this is not a dictionary).
    const PlistValue* find(const std::string& key) const;
    const PlistValue& operator[](const std::string& key) const;
    bool has(const std::string& key) const { return find(key) != nullptr; }
    // Replaces the value of an existing key.
    void set(const std::string& key, PlistValue value);
    const std::vector<std::string>& keys() const { return m_keys; }

    bool operator==(const PlistValue& o) const;
    bool operator!=(const PlistValue& o) const { return !(*this == o); }

private:
    Type m_type = Type::Null;
    bool m_bool = false;
    int64_t m_integer = 0;
    double m_real = 0.0;
    std::string m_string;
    // Array items, or dictionary values parallel to m_keys.
    std::vector<PlistValue> m_items;
    std::vector<std::string> m_keys;
};

// Parses a whole text as a decimal number (optional sign, digits, optional
// fraction and exponent, surrounding blanks allowed). False for anything
// else, including non-finite results.
bool parseDecimal(const std::string& text, double& out);

}  // namespace eng
