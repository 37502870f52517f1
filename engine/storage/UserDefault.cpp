// The persistent key-value store, kept as a JSON object.
#include "engine/storage/UserDefault.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/CurrentInstance.h"
#include "engine/core/Log.h"
#include "engine/storage/FileUtils.h"

namespace eng {

namespace {
constexpr const char* kFileName = "UserDefault.json";
// The store holds a few switches; anything far bigger is not a store of ours.
constexpr size_t kMaxStoreBytes = 1 << 20;

const char* kindName(int type) {
    switch (type) {
        case 0: return "a bool";
        case 1: return "an integer";
        case 2: return "a float";
        default: return "a string";
    }
}

void reportDropped(const std::string& key, const char* what, const std::string& path) {
    log("UserDefault: \"%s\" in %s holds %s, which the store does not keep; it reads as its default", key.c_str(),
        path.c_str(), what);
}

// A float as an int, clamped to the int's range (converting one beyond it
// is undefined); NaN has no integer and reads as the default.
int clampedInt(float f, int defaultValue) {
    if (std::isnan(f)) return defaultValue;
    if (f >= 2147483648.f) return INT_MAX;
    if (f <= -2147483648.f) return INT_MIN;
    return static_cast<int>(f);
}
}  // namespace

UserDefault* UserDefault::getInstance() { return CurrentInstance<UserDefault>::get("UserDefault"); }

void UserDefault::destroyInstance() {
    if (UserDefault* store = CurrentInstance<UserDefault>::peek()) store->m_loaded = false;
}

// The file is read on first use, not when the context makes the store: the
// host sets the writable directory after that.
std::map<std::string, UserDefault::Value>& UserDefault::values() {
    if (!m_loaded) {
        m_loaded = true;
        load();
    }
    return m_values;
}

std::string UserDefault::getFilePath() const { return FileUtils::getInstance()->getWritablePath() + kFileName; }

void UserDefault::load() {
    m_values.clear();
    const std::string path = getFilePath();
    FileUtils* files = FileUtils::getInstance();
    // Start-up is the one moment no flush of ours is under way: what an
    // interrupted one left behind can go.
    files->removeStaleTemporaries(path);
    // Read directly: the store lives in the writable directory, never on
    // the resource search paths. Whatever else lies at the path (a
    // directory, a FIFO, a link to a device) counts as a corrupt store.
    std::string text;
    const FileUtils::ReadStatus status = files->readRegularFile(path, kMaxStoreBytes, text);
    if (status == FileUtils::ReadStatus::kMissing) {
        log("UserDefault: no store at %s yet, using defaults", path.c_str());
        return;
    }
    if (status != FileUtils::ReadStatus::kOk) {
        log("UserDefault: store %s is corrupt (%s), using defaults", path.c_str(), FileUtils::describe(status));
        return;
    }
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) {
        log("UserDefault: store %s is corrupt (%s), using defaults", path.c_str(),
            doc.is_discarded() ? "malformed JSON" : "not an object");
        return;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        Value v{Value::Bool, false, 0, 0.f, {}};
        const auto& j = it.value();
        if (j.is_boolean()) {
            v.type = Value::Bool;
            v.b = j.get<bool>();
        } else if (j.is_number_integer()) {
            // Only values an int holds: this store never writes wider ones.
            if (j.is_number_unsigned() ? j.get<uint64_t>() > uint64_t(INT_MAX)
                                       : (j.get<int64_t>() < INT_MIN || j.get<int64_t>() > INT_MAX)) {
                reportDropped(it.key(), "an integer beyond an int's range", path);
                continue;
            }
            v.type = Value::Int;
            v.i = static_cast<int>(j.get<int64_t>());
        } else if (j.is_number()) {
            // Only values a float holds (converting one beyond is undefined).
            const double d = j.get<double>();
            if (!std::isfinite(d) || std::fabs(d) > double(FLT_MAX)) {
                reportDropped(it.key(), "a number beyond a float's range", path);
                continue;
            }
            v.type = Value::Float;
            v.f = static_cast<float>(d);
        } else if (j.is_string()) {
            v.type = Value::String;
            v.s = j.get<std::string>();
        } else {
            // Not a kind of value this store writes.
            reportDropped(it.key(), j.is_null() ? "null" : j.is_array() ? "an array" : "an object", path);
            continue;
        }
        m_values[it.key()] = v;
    }
}

void UserDefault::reportWrongType(const std::string& key, Value& value, const char* wanted) {
    if (value.reported) return;
    value.reported = true;
    log("UserDefault: \"%s\" in %s is %s, not %s; it reads as its default", key.c_str(), getFilePath().c_str(),
        kindName(value.type), wanted);
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    auto it = values().find(key);
    if (it == m_values.end()) return defaultValue;
    switch (it->second.type) {
        case Value::Bool: return it->second.b;
        case Value::Int: return it->second.i != 0;
        default: reportWrongType(key, it->second, "a bool"); return defaultValue;
    }
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    values()[key] = Value{Value::Bool, value, 0, 0.f, {}};
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    auto it = values().find(key);
    if (it == m_values.end()) return defaultValue;
    switch (it->second.type) {
        case Value::Int: return it->second.i;
        case Value::Bool: return it->second.b ? 1 : 0;
        case Value::Float: return clampedInt(it->second.f, defaultValue);
        default: reportWrongType(key, it->second, "an integer"); return defaultValue;
    }
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    values()[key] = Value{Value::Int, false, value, 0.f, {}};
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    auto it = values().find(key);
    if (it == m_values.end()) return defaultValue;
    switch (it->second.type) {
        case Value::Float: return it->second.f;
        case Value::Int: return static_cast<float>(it->second.i);
        default: reportWrongType(key, it->second, "a float"); return defaultValue;
    }
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    values()[key] = Value{Value::Float, false, 0, value, {}};
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    auto it = values().find(key);
    if (it == m_values.end()) return defaultValue;
    if (it->second.type != Value::String) {
        reportWrongType(key, it->second, "a string");
        return defaultValue;
    }
    return it->second.s;
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    values()[key] = Value{Value::String, false, 0, 0.f, value};
}

bool UserDefault::flush() {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& kv : values()) {
        switch (kv.second.type) {
            case Value::Bool: doc[kv.first] = kv.second.b; break;
            case Value::Int: doc[kv.first] = kv.second.i; break;
            case Value::Float: doc[kv.first] = kv.second.f; break;
            case Value::String: doc[kv.first] = kv.second.s; break;
        }
    }
    // Invalid UTF-8 in a string is replaced rather than thrown on. The
    // indented form is for people reading the file; a store that only fits
    // the reader's cap without it is written compact, and one that does
    // not fit at all is not written: the file on disk stays as it was
    // rather than be replaced by one the next start would refuse.
    std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (text.size() > kMaxStoreBytes) text = doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > kMaxStoreBytes) {
        log("UserDefault: the store would be %zu bytes, over the %zu the store reads; %s is kept as it was",
            text.size(), kMaxStoreBytes, getFilePath().c_str());
        return false;
    }
    const bool ok = FileUtils::getInstance()->writeFileAtomically(getFilePath(), text.data(), text.size());
    if (ok && m_flushListener) m_flushListener();
    return ok;
}

}  // namespace eng
