// A test base that collects the engine's log lines without starting GL,
// for loaders and audio that need no renderer.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContextFixture.h"
#include "engine/core/Log.h"

namespace contenttest {

class LogCapture : public testsupport::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        m_lines.clear();
        eng::setLogSink([this](const std::string& line) { m_lines.push_back(line); });
    }
    void TearDown() override {
        ContextTest::TearDown();
        eng::setLogSink(nullptr);
        if (HasFailure()) {
            for (const std::string& l : m_lines) std::fprintf(stderr, "[log] %s\n", l.c_str());
        }
    }
    bool logContains(const std::string& text) const {
        for (const std::string& l : m_lines) {
            if (l.find(text) != std::string::npos) return true;
        }
        return false;
    }
    std::vector<std::string> m_lines;
};

}  // namespace contenttest
