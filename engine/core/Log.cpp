// Debug log, assertion reports and host event lines.
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace eng {

namespace {
// Log lines and assertion reports end in writeLine(), which hands the text to the installed sink
// or, with none, to standard error. Events try a sink of their own first and otherwise become a
// log line on that same path. Each sink is a static inside its accessor, built on first use, so
// logging works even during another file's static initialisation.
LogSink& logSink() {
    static LogSink s_sink;
    return s_sink;
}
EventSink& eventSink() {
    static EventSink s_sink;
    return s_sink;
}

void writeLine(const std::string& line) {
    if (logSink()) {
        logSink()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}
}  // namespace

void log(const char* format, ...) {
    if (!format) return;
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // This pass only measures, and it uses up the list it reads, hence the copy. For "%d" with 42
    // it returns 2, so the buffer takes 3 bytes with the terminator.
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (needed > 0) {
        std::vector<char> buf(static_cast<size_t>(needed) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, args);
        line.assign(buf.data(), static_cast<size_t>(needed));
    }
    va_end(args);
    // One log call is one line; a trailing newline in the format is not doubled.
    while (!line.empty() && line.back() == '\n') line.pop_back();
    writeLine(line);
}

void assertReport(const char* file, const char* function, int line, const char* text) {
    writeLine(std::string("Assert failed: ") + (text ? text : "") + " (" + (file ? file : "?") + ":" +
              (function ? function : "?") + ":" + std::to_string(line) + ")");
}

void setLogSink(LogSink sink) { logSink() = std::move(sink); }

void setEventSink(EventSink sink) { eventSink() = std::move(sink); }

void emitEvent(const std::string& kind, const std::string& detail) {
    if (eventSink()) {
        eventSink()(kind, detail);
    } else {
        writeLine("event: " + kind + " " + detail);
    }
}

}  // namespace eng
