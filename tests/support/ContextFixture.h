// Test fixture: a fresh engine context for every test and nothing more (no
// view, no GL), for tests of one service or of nodes that are never drawn.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/EngineContext.h"

namespace testsupport {

class ContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_context = eng::EngineContext::create();
        ASSERT_TRUE(m_context != nullptr);
    }
    void TearDown() override { m_context.reset(); }

    std::unique_ptr<eng::EngineContext> m_context;
};

}  // namespace testsupport
