// The engine's log for fuzz builds: lines are dropped (broken input logs on
// almost every run) unless SALON_FUZZ_LOG is set in the environment.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"

namespace eng {

namespace {
bool verbose() {
    static const bool on = std::getenv("SALON_FUZZ_LOG") != nullptr;
    return on;
}
}  // namespace

void log(const char* format, ...) {
    if (!verbose()) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
}

void assertReport(const char* file, const char* function, int line, const char* text) {
    if (verbose()) std::fprintf(stderr, "assert %s:%d %s: %s\n", file, line, function, text);
}

void setLogSink(LogSink) {}
void setEventSink(EventSink) {}
void emitEvent(const std::string&, const std::string&) {}

}  // namespace eng
