// The debug log: one call is one whole line at any length, a trailing newline
// is not doubled, and a sink that logs from inside its call gets a line of
// its own (the others reuse one buffer per thread).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

using namespace eng;

namespace {

struct CapturedLog {
    std::vector<std::string> lines;
    CapturedLog() {
        setLogSink([this](const std::string& l) { lines.push_back(l); });
    }
    ~CapturedLog() { setLogSink(nullptr); }
};

}  // namespace

TEST(LogTest, EachCallIsOneWholeLine) {
    const std::string longText(3000, 'x');
    struct Case { std::string format, arg, expected; };
    const Case cases[] = {
        {"================>index:%s", "2", "================>index:2"},
        {"trailing newline %s\n\n", "gone", "trailing newline gone"},
        {"%s", longText, longText},                        // past the short buffer
        {"%s!", std::string(511, 'y'), std::string(511, 'y') + "!"},  // exactly at its edge
        {"", "", ""},
    };
    CapturedLog log;
    for (const Case& c : cases) eng::log(c.format.c_str(), c.arg.c_str());
    ASSERT_EQ(log.lines.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(log.lines[i], cases[i].expected) << i;
}

TEST(LogTest, ASinkThatLogsDoesNotOverwriteTheLineItWasGiven) {
    std::vector<std::string> seen;
    setLogSink([&](const std::string& line) {
        if (line == "outer") eng::log("inner %d", 1);
        seen.push_back(line);
    });
    eng::log("outer");
    setLogSink(nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"inner 1", "outer"}));
}
