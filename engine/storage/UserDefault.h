// Persistent key-value store in the writable directory ("UserDefault.json").
// flush() writes atomically (temporary file, sync, rename), and never a file
// larger than the reader takes. A missing or corrupt file reads as empty,
// with one log line; so does a path that is not a regular file, which
// flush() then leaves alone. A value of a kind the store does not keep, or
// read as a kind it is not, reads as the default with one log line naming
// the key and the file. Loading removes the temporaries interrupted flushes
// left behind (never one a running writer still holds).
#pragma once
#include <functional>
#include <map>
#include <string>
#include <utility>

namespace eng {

class UserDefault {
public:
    // Made by the engine context; getInstance() is the current context's.
    UserDefault() = default;
    static UserDefault* getInstance();
    // The current store forgets its in-memory values and reads the file
    // again on next use (tests use it to simulate a restart of the app).
    static void destroyInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    void setBoolForKey(const std::string& key, bool value);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    void setIntegerForKey(const std::string& key, int value);
    float getFloatForKey(const std::string& key, float defaultValue = 0.f);
    void setFloatForKey(const std::string& key, float value);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
    void setStringForKey(const std::string& key, const std::string& value);
    bool flush();
    std::string getFilePath() const;
    // Called after every flush that reached the file, for hosts whose
    // writable folder must be written back somewhere (a browser's
    // IndexedDB). Survives destroyInstance(); belongs to this store, so it
    // ends with the context.
    void setFlushListener(std::function<void()> listener) { m_flushListener = std::move(listener); }

private:
    struct Value {
        enum { Bool, Int, Float, String } type;
        bool b;
        int i;
        float f;
        std::string s;
        bool reported = false;  // read once as a kind it is not, and logged
    };
    void load();
    void reportWrongType(const std::string& key, Value& value, const char* wanted);
    std::map<std::string, Value>& values();
    std::map<std::string, Value> m_values;
    bool m_loaded = false;
    std::function<void()> m_flushListener;
};

}  // namespace eng
