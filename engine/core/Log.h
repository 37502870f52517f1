// Debug log, non-fatal assertion reports, and host event lines.
//
// log() is the printf-style debug log (standard error by default).
// assertReport() logs a failed expectation with file, function and line and
// carries on. emitEvent() is for lines that a headless run is checked by from
// outside ("scene Home", "music start Sound/BG/x.mp3"); the host decides where
// they go (the headless host prints them on standard output).
#pragma once
#include <functional>
#include <string>

// Every build compiles without exceptions (the top-level CMakeLists.txt
// says why); a translation unit built with them would let one cross into
// code that never expects it.
#if defined(__cpp_exceptions) || defined(__EXCEPTIONS)
#error "the engine and everything built on it compile with -fno-exceptions"
#endif

namespace eng {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void assertReport(const char* file, const char* function, int line, const char* text);

using LogSink = std::function<void(const std::string& line)>;
// Replaces where log lines go (tests capture them); an empty sink restores stderr.
void setLogSink(LogSink sink);

using EventSink = std::function<void(const std::string& kind, const std::string& detail)>;
void setEventSink(EventSink sink);
void emitEvent(const std::string& kind, const std::string& detail);

}  // namespace eng

#define ENG_ASSERT(cond, text) \
    do { if (!(cond)) ::eng::assertReport(__FILE__, __func__, __LINE__, text); } while (0)
