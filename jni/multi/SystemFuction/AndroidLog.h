// The Android system log, and a stand-in for it on other systems.
//
// On Android the lines go to the system log. Elsewhere lines at error
// priority are written to standard error as "E/<tag>: <text>", and every
// line can be captured by tests through setAndroidLogSink().
#pragma once
#include <functional>
#include <string>

enum AndroidLogPriority {
    kAndroidLogDebug = 3,
    kAndroidLogInfo = 4,
    kAndroidLogError = 6,
};

void androidLogPrint(int priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

using AndroidLogSink = std::function<void(int priority, const std::string& tag, const std::string& text)>;
// Receives every line in addition to the normal output; an empty sink removes it.
void setAndroidLogSink(AndroidLogSink sink);

// Error-priority lines of the platform bridge.
#define BRIDGE_LOGE(...) androidLogPrint(kAndroidLogError, "from jni", __VA_ARGS__)
