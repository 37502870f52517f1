// Reading the layout file format into plain values (no widget, no GL), checking every key.
#include "engine/ui/LayoutDesc.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace eng::ui {

using nlohmann::json;

// Turns the text of a layout file into a LayoutDesc by recursive descent. parseLayout resets the
// result, then parseDocument checks the JSON, format, version and design size before readWidget
// descends from the root. Each object gets its own KeyReader, whose failure flag sticks: an absent
// optional key leaves the default in the WidgetDesc, while a bad value rejects the widget. The
// parent's loop skips a rejected child, but a rejected root fails the file. The names returned
// here are also the spellings that kindFromName accepts for "type".
const char* widgetKindName(WidgetKind kind) {
    switch (kind) {
        case WidgetKind::Layout: return "Layout";
        case WidgetKind::ImageView: return "ImageView";
        case WidgetKind::Button: return "Button";
        case WidgetKind::CheckBox: return "CheckBox";
        case WidgetKind::Text: return "Text";
        case WidgetKind::PageView: return "PageView";
        case WidgetKind::ListView: return "ListView";
    }
    return "?";
}

namespace {

constexpr const char* kFormat = "salon-layout";
constexpr int kVersion = 1;
// Coordinates and sizes beyond this are taken as broken input.
constexpr double kMaxCoordinate = 1.0e6;

// Matches against widgetKindName, case sensitively, so reading and naming share one spelling. The
// list is kept by hand: a kind added to the enum but not here would be refused as an unknown type.
bool kindFromName(const std::string& s, WidgetKind& out) {
    static const WidgetKind kinds[] = {WidgetKind::Layout, WidgetKind::ImageView, WidgetKind::Button,
                                       WidgetKind::CheckBox, WidgetKind::Text, WidgetKind::PageView,
                                       WidgetKind::ListView};
    for (WidgetKind k : kinds) {
        if (s == widgetKindName(k)) {
            out = k;
            return true;
        }
    }
    return false;
}

// Reads the keys of one widget object; remembers the first problem.
class KeyReader {
public:
    KeyReader(const json& obj, const std::string& file, const std::string& who)
        : m_obj(obj), m_file(file), m_who(who) {}

    bool ok() const { return m_ok; }
    // A key whose value is JSON null counts as present, so the typed readers below reject it
    // instead of keeping the default.
    const json* find(const char* key) const {
        auto it = m_obj.find(key);
        return it == m_obj.end() ? nullptr : &*it;
    }
    // The flag never returns to true, so a single ok() after a run of reads covers them all.
    void fail(const char* key, const char* problem) {
        if (m_ok) log("layout %s: %s: key \"%s\" %s", m_file.c_str(), m_who.c_str(), key, problem);
        m_ok = false;
    }
    void failMissing(const char* key) { fail(key, "is required"); }

    // Like the other typed readers, returns false both for an absent key and for a bad one; ok()
    // tells the two apart. In both cases out keeps its value, which is how defaults survive.
    bool string(const char* key, std::string& out) {
        const json* v = find(key);
        if (!v) return false;
        if (!v->is_string()) return fail(key, "must be a string"), false;
        out = v->get_ref<const std::string&>();
        return true;
    }
    bool boolean(const char* key, bool& out) {
        const json* v = find(key);
        if (!v) return false;
        if (!v->is_boolean()) return fail(key, "must be true or false"), false;
        out = v->get<bool>();
        return true;
    }
    bool integer(const char* key, int& out, long long lo, long long hi) {
        const json* v = find(key);
        if (!v) return false;
        long long value = 0;
        // The range is checked in long long before narrowing, so a tag of 3000000000 is refused
        // rather than wrapped into an int.
        if (!toInteger(*v, value) || value < lo || value > hi) {
            return fail(key, "must be an integer in range"), false;
        }
        out = int(value);
        return true;
    }
    bool number(const char* key, float& out, double lo, double hi) {
        const json* v = find(key);
        if (!v) return false;
        double d = 0;
        if (!toNumber(*v, d) || d < lo || d > hi) return fail(key, "must be a number in range"), false;
        out = float(d);
        return true;
    }
    // [a, b] of numbers within [lo, hi].
    bool pair(const char* key, float& a, float& b, double lo, double hi) {
        const json* v = find(key);
        if (!v) return false;
        double x = 0, y = 0;
        // The array and size tests come first, so the indexing is valid, and x and y are compared
        // only after both have been read.
        if (!v->is_array() || v->size() != 2 || !toNumber((*v)[0], x) || !toNumber((*v)[1], y) || x < lo ||
            x > hi || y < lo || y > hi) {
            return fail(key, "must be a pair of numbers in range"), false;
        }
        a = float(x);
        b = float(y);
        return true;
    }
    // n integers 0..255.
    bool bytes(const char* key, uint8_t* out, size_t n) {
        const json* v = find(key);
        if (!v) return false;
        bool good = v->is_array() && v->size() == n;
        for (size_t i = 0; good && i < n; ++i) {
            long long c = 0;
            good = toInteger((*v)[i], c) && c >= 0 && c <= 255;
            // Elements ahead of a bad one are already written when this fails, so callers pass a
            // scratch array and use it only on true.
            if (good) out[i] = uint8_t(c);
        }
        if (!good) return fail(key, "must be an array of colour values 0..255"), false;
        return true;
    }

private:
    static bool toNumber(const json& v, double& out) {
        if (!v.is_number()) return false;
        out = v.get<double>();
        // NaN would slip through the callers' range tests, because both d < lo and d > hi are
        // false for it.
        return std::isfinite(out);
    }
    static bool toInteger(const json& v, long long& out) {
        // Must come before the signed test, which also accepts unsigned values:
        // 9223372036854775808 would otherwise turn negative on conversion.
        if (v.is_number_unsigned()) {
            auto u = v.get<unsigned long long>();
            if (u > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) return false;
            out = static_cast<long long>(u);
            return true;
        }
        if (v.is_number_integer()) {
            out = v.get<long long>();
            return true;
        }
        // Values written with a fraction or exponent end here, so 2.0 is refused where an integer
        // is required.
        return false;
    }

    // Held by reference: the JSON object and the file name must outlive the reader.
    const json& m_obj;
    const std::string& m_file;
    std::string m_who;
    bool m_ok = true;
};

// Accepts any JSON value, since it is called before the value is known to be an object. A nameless
// widget is located by child indexes from zero: root/2/0 is the first child of the root's third
// child.
std::string describe(const json& obj, const std::string& path) {
    auto it = obj.is_object() ? obj.find("name") : obj.end();
    if (it != obj.end() && it->is_string()) return "widget '" + it->get_ref<const std::string&>() + "'";
    return "widget at " + path;
}

// Absence is success and leaves both directions at NONE. When the key is given, both parts are
// required, so docking on one axis only is written as ["left", "none"].
bool readDock(KeyReader& r, WidgetDesc& d) {
    const json* v = r.find("dock");
    if (!v) return true;
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_string() || !(*v)[1].is_string()) {
        r.fail("dock", "must be a pair of strings");
        return false;
    }
    const std::string& h = (*v)[0].get_ref<const std::string&>();
    const std::string& vv = (*v)[1].get_ref<const std::string&>();
    if (h == "left") d.dockH = DockH::LEFT;
    else if (h == "right") d.dockH = DockH::RIGHT;
    else if (h == "center") d.dockH = DockH::CENTER;
    else if (h == "none") d.dockH = DockH::NONE;
    else return r.fail("dock", "has an unknown horizontal value"), false;
    if (vv == "bottom") d.dockV = DockV::BOTTOM;
    else if (vv == "top") d.dockV = DockV::TOP;
    else if (vv == "center") d.dockV = DockV::CENTER;
    else if (vv == "none") d.dockV = DockV::NONE;
    else return r.fail("dock", "has an unknown vertical value"), false;
    return true;
}

// Reads only the keys that belong to d.kind; a key of another kind, or a misspelt one, is ignored
// without a log line. Results of optional reads may be dropped here because the final ok() still
// catches a bad value.
bool readTypeKeys(KeyReader& r, WidgetDesc& d) {
    const double maxC = kMaxCoordinate;
    switch (d.kind) {
        case WidgetKind::Layout:
        case WidgetKind::PageView:
        case WidgetKind::ListView: {
            uint8_t c[4];
            if (r.bytes("backgroundColor", c, 4)) {
                d.hasBackgroundColor = true;
                d.backgroundColor = Color4B(c[0], c[1], c[2], c[3]);
            }
            r.string("backgroundImage", d.backgroundImage);
            r.boolean("clip", d.clip);
            if (d.kind == WidgetKind::ListView) {
                r.number("itemMargin", d.itemMargin, -maxC, maxC);
                r.boolean("bounce", d.bounce);
            }
            break;
        }
        case WidgetKind::ImageView:
            // A false result with ok() still true means the key is absent; a value of the wrong
            // type has already been reported by string().
            if (!r.string("image", d.image) && r.ok()) r.failMissing("image");
            break;
        case WidgetKind::Button: {
            if (!r.string("normal", d.normal) && r.ok()) r.failMissing("normal");
            r.string("pressed", d.pressed);
            r.string("disabled", d.disabled);
            r.boolean("enabled", d.enabled);
            r.number("pressZoom", d.pressZoom, 0.0, 10.0);
            // True for an empty title as well, as long as the key is present.
            d.hasTitle = r.string("title", d.title);
            r.number("titleFontSize", d.titleFontSize, 1.0, 1000.0);
            uint8_t c[3];
            if (r.bytes("titleColor", c, 3)) {
                d.hasTitleColor = true;
                d.titleColor = Color3B(c[0], c[1], c[2]);
            }
            break;
        }
        case WidgetKind::CheckBox:
            if (!r.string("background", d.background) && r.ok()) r.failMissing("background");
            r.string("backgroundSelected", d.backgroundSelected);
            if (!r.string("cross", d.cross) && r.ok()) r.failMissing("cross");
            r.boolean("selected", d.selected);
            break;
        case WidgetKind::Text: {
            r.string("text", d.text);
            r.number("fontSize", d.fontSize, 1.0, 1000.0);
            r.string("font", d.font);
            std::string a;
            if (r.string("hAlign", a)) {
                if (a == "left") d.hAlign = TextHAlignment::LEFT;
                else if (a == "center") d.hAlign = TextHAlignment::CENTER;
                else if (a == "right") d.hAlign = TextHAlignment::RIGHT;
                else r.fail("hAlign", "must be left, center or right");
            }
            if (r.string("vAlign", a)) {
                if (a == "top") d.vAlign = TextVAlignment::TOP;
                else if (a == "center") d.vAlign = TextVAlignment::CENTER;
                else if (a == "bottom") d.vAlign = TextVAlignment::BOTTOM;
                else r.fail("vAlign", "must be top, center or bottom");
            }
            break;
        }
    }
    return r.ok();
}

// Reads one widget and its children. False: this widget is dropped.
bool readWidget(const json& obj, const std::string& file, const std::string& path, int depth, WidgetDesc& d) {
    // Built before the first check, so even a value that is not an object can be named in the log.
    const std::string who = describe(obj, path);
    if (!obj.is_object()) {
        log("layout %s: %s: must be an object", file.c_str(), who.c_str());
        return false;
    }
    // The root has depth 0, so a widget 32 levels below it is still read and one at 33 is refused.
    // This also bounds the recursion.
    if (depth > kMaxLayoutDepth) {
        log("layout %s: %s: nested deeper than %d levels", file.c_str(), who.c_str(), kMaxLayoutDepth);
        return false;
    }
    KeyReader r(obj, file, who);
    std::string type;
    // The type is read first because the defaults for anchor and touch, and the set of further
    // keys, depend on it.
    if (!r.string("type", type)) {
        if (r.ok()) r.failMissing("type");
        return false;
    }
    if (!kindFromName(type, d.kind)) {
        log("layout %s: %s: unknown widget type \"%s\"", file.c_str(), who.c_str(), type.c_str());
        return false;
    }
    const bool container = d.kind == WidgetKind::Layout || d.kind == WidgetKind::PageView ||
                           d.kind == WidgetKind::ListView;
    const double maxC = kMaxCoordinate;
    r.string("name", d.name);
    r.integer("tag", d.tag, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    r.pair("position", d.position.x, d.position.y, -maxC, maxC);
    // The default goes in before the read, which leaves it alone when the key is absent:
    // containers anchor at (0, 0), other widgets at their centre. hasAnchor records only whether
    // the file gave one.
    d.anchor = container ? Vec2(0, 0) : Vec2(0.5f, 0.5f);
    d.hasAnchor = r.pair("anchor", d.anchor.x, d.anchor.y, -maxC, maxC);
    d.hasSize = r.pair("size", d.size.width, d.size.height, 0.0, maxC);
    r.integer("z", d.z, -1000000, 1000000);
    r.boolean("visible", d.visible);
    r.pair("scale", d.scale.x, d.scale.y, -maxC, maxC);
    r.integer("opacity", d.opacity, 0, 255);
    uint8_t c[3];
    if (r.bytes("color", c, 3)) d.color = Color3B(c[0], c[1], c[2]);
    // Same pattern as the anchor: the kind decides the default, the file may override it, and
    // hasTouchEnabled tells which of the two happened.
    d.touchEnabled = d.kind == WidgetKind::Button || d.kind == WidgetKind::CheckBox ||
                     d.kind == WidgetKind::PageView || d.kind == WidgetKind::ListView;
    d.hasTouchEnabled = r.boolean("touchEnabled", d.touchEnabled);
    if (r.ok()) readDock(r, d);
    r.boolean("fillParent", d.fillParent);
    r.boolean("fillVisible", d.fillVisible);
    if (r.ok()) readTypeKeys(r, d);
    // Judged before the children are read, so a widget with a bad key is dropped without
    // descending into its subtree or logging problems there.
    if (!r.ok()) return false;

    const json* children = r.find("children");
    if (children) {
        if (!children->is_array()) {
            r.fail("children", "must be an array");
            return false;
        }
        for (size_t i = 0; i < children->size(); ++i) {
            WidgetDesc child;
            // Uses the index in the file, not in d.children, so the path still points at the right
            // element after earlier siblings were skipped.
            std::string childPath = path + "/" + std::to_string(i);
            // Each child starts from a fresh WidgetDesc and inherits no values from its parent or
            // siblings. A failed one is left out while the loop goes on with the rest.
            if (readWidget((*children)[i], file, childPath, depth + 1, child)) {
                d.children.push_back(std::move(child));
            } else {
                log("layout %s: %s skipped", file.c_str(), describe((*children)[i], childPath).c_str());
            }
        }
    }
    return true;
}

bool parseDocument(const std::string& text, const std::string& file, LayoutDesc& out) {
    // With exceptions off, malformed text yields a discarded value, which has to be tested before
    // any other use of doc.
    json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        log("layout %s: malformed JSON", file.c_str());
        return false;
    }
    if (!doc.is_object()) {
        log("layout %s: the document must be an object", file.c_str());
        return false;
    }
    KeyReader r(doc, file, "document");
    std::string format;
    if (!r.string("format", format) || format != kFormat) {
        log("layout %s: \"format\" must be \"%s\"", file.c_str(), kFormat);
        return false;
    }
    int version = 0;
    // A missing version is refused like a wrong one, and nothing else is read from a file that
    // fails here.
    if (!r.integer("version", version, 0, 1000000) || version != kVersion) {
        log("layout %s: unsupported \"version\" (this reader reads %d)", file.c_str(), kVersion);
        return false;
    }
    // The presence test is needed because pair() also returns false for an absent key. Absent
    // keeps the 640x960 default; present but bad, such as a zero width, fails the whole file.
    if (r.find("designSize")) {
        if (!r.pair("designSize", out.designSize.width, out.designSize.height, 1.0, kMaxCoordinate)) return false;
    }
    const json* root = r.find("root");
    if (!root) {
        log("layout %s: \"root\" is missing", file.c_str());
        return false;
    }
    if (!readWidget(*root, file, "root", 0, out.root)) {
        log("layout %s: the root widget cannot be built", file.c_str());
        return false;
    }
    return true;
}

}  // namespace

// The reset keeps values from an earlier parse out of a reused out. After false, out may be partly
// filled and should not be used.
bool parseLayout(const std::string& text, const std::string& file, LayoutDesc& out) {
    out = LayoutDesc();
    return parseDocument(text, file, out);
}

}  // namespace eng::ui
