// The Android system log, and the stand-in for it on other systems.
#include "AndroidLog.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace {
// Formats each line once, then hands it to the platform output and to an optional sink, held in a
// function-local static so that it exists on first use.
AndroidLogSink& sink() {
    static AndroidLogSink s;
    return s;
}
}  // namespace

void setAndroidLogSink(AndroidLogSink s) { sink() = std::move(s); }

void androidLogPrint(int priority, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    // Measuring consumes a va_list, so it works on a copy and leaves args for the real formatting.
    va_list copy;
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // "abc" needs 3 plus a terminator; a failed or empty format yields empty text.
    std::vector<char> buffer(needed > 0 ? size_t(needed) + 1 : 1, '\0');
    if (needed > 0) std::vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    std::string text(buffer.data());

#ifdef __ANDROID__
    __android_log_write(priority, tag, text.c_str());
#else
    if (priority >= kAndroidLogError) std::fprintf(stderr, "E/%s: %s\n", tag, text.c_str());
#endif
    if (sink()) sink()(priority, tag, text);
}
