// Debug log, assertion reports and host event lines.
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <string>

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
    // Each thread formats into a line it keeps, so once its buffer has grown a
    // log call allocates nothing (a voice line logs on a steady frame). A sink
    // that logs from inside its own call gets a fresh line instead.
    thread_local std::string t_line;
    thread_local int t_depth = 0;
    std::string nested;
    std::string& line = t_depth == 0 ? t_line : nested;
    char shortLine[512];
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int needed = std::vsnprintf(shortLine, sizeof shortLine, format, copy);
    va_end(copy);
    if (needed < 0) needed = 0;
    if (static_cast<size_t>(needed) < sizeof shortLine) {
        line.assign(shortLine, static_cast<size_t>(needed));
    } else {
        line.resize(static_cast<size_t>(needed));
        std::vsnprintf(&line[0], line.size() + 1, format, args);
    }
    va_end(args);
    // One log call is one line; a trailing newline in the format is not doubled.
    while (!line.empty() && line.back() == '\n') line.pop_back();
    ++t_depth;
    writeLine(line);
    --t_depth;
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
