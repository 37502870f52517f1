// XML property-list parsing on top of pugixml.
#include "engine/plist/PlistReader.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

namespace eng {
namespace {

// Deeper trees are refused: conversion is recursive and no content file
// nests more than a handful of levels.
constexpr int kMaxDepth = 128;

// Converts the parsed XML into a PlistValue tree by recursion: build() picks a conversion by tag,
// and the dict and array builders call it again for their children. There are two levels of
// failure. A bad element sets skipped and its container carries on without it; a false return
// abandons the whole tree. Problems are logged with a line number counted in the original text.
class TreeBuilder {
public:
    // Nothing is copied: the buffer and the source name must outlive the builder.
    TreeBuilder(const char* data, size_t size, const std::string& source)
        : m_data(data), m_size(size), m_source(source) {}

    // False only for faults that make the whole value unusable (too deep).
    bool build(const pugi::xml_node& node, int depth, PlistValue& out, bool& skipped) {
        skipped = false;
        // The top-level value has depth 0, so 128 further levels are accepted and the next one is
        // refused.
        if (depth > kMaxDepth) {
            report(node, "values nested too deeply");
            return false;
        }
        const char* tag = node.name();
        if (!std::strcmp(tag, "dict")) return buildDict(node, depth, out);
        if (!std::strcmp(tag, "array")) return buildArray(node, depth, out);
        if (!std::strcmp(tag, "string")) {
            std::string text;
            // textOf() has already logged the reason, so nothing more is reported here.
            if (!textOf(node, text)) { skipped = true; return true; }
            out = PlistValue::makeString(text);
            return true;
        }
        if (!std::strcmp(tag, "integer")) {
            std::string text;
            int64_t v = 0;
            if (!textOf(node, text) || !parseInteger(trim(text), v)) {
                report(node, "integer \"" + text + "\" is not a whole number");
                skipped = true;
                return true;
            }
            out = PlistValue::makeInteger(v);
            return true;
        }
        if (!std::strcmp(tag, "real")) {
            std::string text;
            double v = 0.0;
            // An empty or blank real is accepted and keeps the initial 0.0, matching how an empty
            // integer reads as 0.
            if (!textOf(node, text) || (!trim(text).empty() && !parseDecimal(text, v))) {
                report(node, "real \"" + text + "\" is not a decimal number");
                skipped = true;
                return true;
            }
            out = PlistValue::makeReal(v);
            return true;
        }
        if (!std::strcmp(tag, "true") || !std::strcmp(tag, "false")) {
            out = PlistValue::makeBool(tag[0] == 't');
            return true;
        }
        // Reached by any other tag, such as <data> or <date>; only this element is lost.
        report(node, std::string("unsupported element <") + tag + ">");
        skipped = true;
        return true;
    }

    void report(const pugi::xml_node& node, const std::string& what) {
        log("plist %s: line %d: %s", m_source.c_str(), lineAt(node.offset_debug()), what.c_str());
    }

    int lineAt(ptrdiff_t offset) const {
        if (offset < 0) return 0;
        size_t end = std::min(size_t(offset), m_size);
        return 1 + int(std::count(m_data, m_data + end, '\n'));
    }

private:
    // Walks keys and values as a flat sequence of siblings: haveKey says whether a key is waiting
    // for its value, and keyNode remembers where it stood for the messages.
    bool buildDict(const pugi::xml_node& node, int depth, PlistValue& out) {
        out = PlistValue::makeDict();
        std::string key;
        bool haveKey = false;
        pugi::xml_node keyNode;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            if (!std::strcmp(child.name(), "key")) {
                // Two keys in a row: the first is reported and dropped, and the second takes its
                // place.
                if (haveKey) report(keyNode, "key \"" + key + "\" has no value");
                std::string text;
                // A broken key leaves haveKey false, so the value after it is reported as having
                // no key and is passed over instead of being stored under a wrong name.
                haveKey = textOf(child, text);
                key = text;
                keyNode = child;
                continue;
            }
            if (!haveKey) {
                report(child, std::string("<") + child.name() + "> in a dict without a key");
                continue;
            }
            // The key is used up before its value is built, so a skipped value cannot leave it to
            // be paired with the next element.
            haveKey = false;
            PlistValue value;
            bool skipped = false;
            // Only excessive depth returns false, and it passes straight up through every
            // enclosing container.
            if (!build(child, depth + 1, value, skipped)) return false;
            if (skipped) {
                report(child, "key \"" + key + "\" skipped");
                continue;
            }
            if (out.has(key)) report(child, "duplicate key \"" + key + "\" (the later value is kept)");
            out.set(key, std::move(value));
        }
        // Catches a key that is the last element of the dict, which the check inside the loop
        // never sees.
        if (haveKey) report(keyNode, "key \"" + key + "\" has no value");
        return true;
    }

    bool buildArray(const pugi::xml_node& node, int depth, PlistValue& out) {
        out = PlistValue::makeArray();
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            PlistValue value;
            bool skipped = false;
            if (!build(child, depth + 1, value, skipped)) return false;
            // Skipped elements leave no gap, so later ones move down: 1, a bad integer, 3 becomes
            // an array of two with 3 at index 1.
            if (!skipped) out.append(std::move(value));
        }
        return true;
    }

    // The element's character data; an element nested in a text element
    // makes the element broken.
    bool textOf(const pugi::xml_node& node, std::string& text) {
        text.clear();
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                // Text can be split over several nodes, for example around a CDATA section, so the
                // pieces are joined in order.
                text += child.value();
            } else if (child.type() == pugi::node_element) {
                report(child, std::string("unexpected <") + child.name() + "> inside <" + node.name() + ">");
                return false;
            }
        }
        return true;
    }

    // Strips XML whitespace from both ends, so an integer written on its own line still parses;
    // blank text becomes empty.
    static std::string trim(const std::string& s) {
        size_t b = s.find_first_not_of(" \t\r\n");
        if (b == std::string::npos) return std::string();
        size_t e = s.find_last_not_of(" \t\r\n");
        return s.substr(b, e - b + 1);
    }

    static bool parseInteger(const std::string& t, int64_t& out) {
        if (t.empty()) {
            out = 0;  // <integer/> is tolerated as 0
            return true;
        }
        size_t i = (t[0] == '+' || t[0] == '-') ? 1 : 0;
        // A sign with no digits after it is not a number.
        if (i == t.size()) return false;
        // strtoll would stop at the first non-digit and turn "12px" into 12, so every character is
        // checked beforehand. The cast matters because isdigit is undefined for negative char
        // values.
        for (size_t k = i; k < t.size(); ++k) {
            if (!std::isdigit(static_cast<unsigned char>(t[k]))) return false;
        }
        // strtoll sets errno on overflow but never clears it, so a stale ERANGE would reject a
        // good number. 9223372036854775808, one past the largest int64_t, is refused this way.
        errno = 0;
        long long v = std::strtoll(t.c_str(), nullptr, 10);
        if (errno == ERANGE) return false;
        out = int64_t(v);
        return true;
    }

    const char* m_data;
    size_t m_size;
    const std::string& m_source;
};

}  // namespace

// Parses the XML, requires a <plist> root with exactly one value element, then converts that
// value. Every failure is logged and returns false with out unchanged.
bool parsePlist(const char* data, size_t size, const std::string& source, PlistValue& out) {
    pugi::xml_document doc;
    // The extra flag keeps whitespace that is an element's only content, so a string holding a
    // single space does not come back empty.
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    pugi::xml_parse_result result = doc.load_buffer(data, size, options, pugi::encoding_auto);
    // Created before the result is checked because the malformed-XML message needs lineAt().
    TreeBuilder builder(data, size, source);
    if (!result) {
        log("plist %s: line %d: malformed XML: %s", source.c_str(), builder.lineAt(result.offset),
            result.description());
        return false;
    }
    pugi::xml_node root = doc.document_element();
    if (!root || std::strcmp(root.name(), "plist") != 0) {
        log("plist %s: no top-level <plist> element", source.c_str());
        return false;
    }
    pugi::xml_node valueNode;
    int values = 0;
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        // Keeps the first value but goes on counting, so the message below can give the real
        // total.
        if (++values == 1) valueNode = child;
    }
    if (values != 1) {
        log("plist %s: <plist> must hold exactly one value, found %d", source.c_str(), values);
        return false;
    }
    PlistValue value;
    bool skipped = false;
    // A skipped value is fatal here, since there is no container around it to carry on without it.
    if (!builder.build(valueNode, 0, value, skipped) || skipped) {
        log("plist %s: the top-level value is unusable", source.c_str());
        return false;
    }
    out = std::move(value);
    return true;
}

}  // namespace eng
