// Shared set-up for the engine-core tests: a fresh engine context whose
// director has no view (nothing is drawn), captured log and event lines, and
// a running stage scene that nodes can be added to.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/app/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace coretest {

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        freshContext();
        eng::setLogSink([this](const std::string& line) { m_log.push_back(line); });
        eng::setEventSink([this](const std::string& kind, const std::string& detail) {
            m_events.push_back(kind + " " + detail);
        });
    }
    void TearDown() override {
        m_context.reset();
        eng::setLogSink(nullptr);
        eng::setEventSink(nullptr);
        if (HasFailure())
            for (const auto& l : m_log) std::fprintf(stderr, "[log] %s\n", l.c_str());
    }

    // Ends the engine context (if any) and starts a new one: nothing of the
    // old one (scenes, listeners, actions, timers) reaches the new.
    void freshContext() {
        m_context.reset();
        m_context = eng::EngineContext::create();
    }

    // Runs an empty scene and steps one frame so that it is on stage.
    eng::Scene* stage() {
        eng::Scene* scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        step(1);
        return scene;
    }
    void step(int frames) { eng::Director::getInstance()->stepFrames(frames, 1.f / 60.f); }

    size_t logCount(const std::string& text) const {
        size_t n = 0;
        for (const auto& l : m_log)
            if (l.find(text) != std::string::npos) ++n;
        return n;
    }

    std::unique_ptr<eng::EngineContext> m_context;
    std::vector<std::string> m_log;
    std::vector<std::string> m_events;
};

// A node that records its life-cycle calls into a shared journal.
class JournalNode : public eng::Node {
public:
    static JournalNode* create(const std::string& name, std::vector<std::string>* journal) {
        auto* n = new JournalNode();
        n->init();
        n->setName(name);
        n->m_journal = journal;
        n->autorelease();
        return n;
    }
    void onEnter() override {
        eng::Node::onEnter();
        m_journal->push_back(getName() + ".enter");
    }
    void onEnterTransitionDidFinish() override {
        eng::Node::onEnterTransitionDidFinish();
        m_journal->push_back(getName() + ".enterDone");
    }
    void onExit() override {
        m_journal->push_back(getName() + ".exit");
        eng::Node::onExit();
    }
    void cleanup() override {
        m_journal->push_back(getName() + ".cleanup");
        eng::Node::cleanup();
    }
    void draw(eng::Renderer*, const eng::AffineTransform&, const eng::VisitState& state) override {
        m_journal->push_back(getName() + ".draw");
        lastState = state;
    }
    eng::VisitState lastState;

private:
    std::vector<std::string>* m_journal = nullptr;
};

}  // namespace coretest
