// The engine context: two in a row share nothing, ending one with a busy
// stage is clean, which context is current as they come and go, and what a
// service answers while none is.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "FakeView.h"
#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/app/EngineContext.h"
#include "engine/app/Transition.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/CurrentInstance.h"
#include "engine/core/LiveSet.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scheduler.h"
#include "engine/fonts/FontLibrary.h"
#include "engine/hosts/headless/HeadlessGLView.h"
#include "engine/input/EventDispatcher.h"
#include "engine/renderer/ContextLoss.h"
#include "engine/renderer/ContextLossHooks.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/storage/AssetSource.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"

using namespace eng;

namespace {

// Log lines (assertion reports included) while a test runs.
class LogLines {
public:
    LogLines() {
        setLogSink([this](const std::string& line) { m_lines.push_back(line); });
    }
    ~LogLines() { setLogSink(nullptr); }
    size_t count(const std::string& text) const {
        size_t n = 0;
        for (const std::string& l : m_lines) n += l.find(text) != std::string::npos;
        return n;
    }
    std::string all() const {
        std::string s;
        for (const std::string& l : m_lines) s += l + "\n";
        return s;
    }

private:
    std::vector<std::string> m_lines;
};

const char* const kNoContext = "no engine context is current";

// A node that counts how many of its kind are alive.
class CountedNode : public Node {
public:
    static int s_alive;
    static CountedNode* create() {
        auto* n = new CountedNode();
        n->init();
        n->autorelease();
        return n;
    }
    ~CountedNode() override { --s_alive; }

private:
    CountedNode() { ++s_alive; }
};
int CountedNode::s_alive = 0;

// A font backend that draws nothing and counts how many are alive.
class NamedFonts : public FontBackend {
public:
    static int s_alive;
    NamedFonts() { ++s_alive; }
    ~NamedFonts() override { --s_alive; }
    const char* getName() const override { return "named"; }
    bool renderText(const std::vector<FontFile>&, int, const std::string&, int, TextAlign, TextPicture&) override {
        return false;
    }
};
int NamedFonts::s_alive = 0;

int restoreNothing() { return 0; }
const ContextLossHook kProbeHook{"probes", ContextLossStage::kAfterTextures, nullptr, &restoreNothing};

TEST(EngineContextTest, TwoContextsInARowShareNothing) {
    ASSERT_TRUE(headless::makeContextCurrent());
    const std::string dir = testsupport::makeTempDir("contexts");
    int target = 0;
    int calls = 0;
    struct Case {
        const char* label;
        std::function<void()> makeInFirst;
        std::function<bool()> foundInSecond;
    };
    const Case cases[] = {
        {"texture",
         [] {
             const uint8_t rgba[4 * 4 * 4] = {255};
             Image* image = new Image();
             ASSERT_TRUE(image->initWithRawData(rgba, 4, 4));
             ASSERT_NE(TextureCache::getInstance()->addImage(image, "probe"), nullptr);
             image->release();
         },
         [] { return TextureCache::getInstance()->getTextureForKey("probe") != nullptr; }},
        {"stored key", [] { UserDefault::getInstance()->setIntegerForKey("probe", 5); },
         [] { return UserDefault::getInstance()->getIntegerForKey("probe", 0) == 5; }},
        {"scheduled callback",
         [&] { Scheduler::getInstance()->schedule([&](float) { ++calls; }, &target, 0.f, false, "probe"); },
         [&] {
             Director::getInstance()->stepFrames(3, 1.f / 60.f);
             return Scheduler::getInstance()->isScheduled("probe", &target) || calls > 0;
         }},
        {"listener",
         [] { EventDispatcher::getInstance()->addEventListenerWithFixedPriority(EventListenerKeyboard::create(), 1); },
         [] { return EventDispatcher::getInstance()->getListenerCount() > 0; }},
        {"observer", [&] { NotificationCenter::getInstance()->addObserver(&target, "probe", [](Ref*) {}); },
         [&] { return NotificationCenter::getInstance()->hasObserver(&target, "probe"); }},
        {"search path", [&] { FileUtils::getInstance()->setSearchPaths({dir}); },
         [] { return !FileUtils::getInstance()->getSearchPaths().empty(); }},
        {"font backend", [] { FontLibrary::getInstance()->setBackend(std::make_unique<NamedFonts>()); },
         [] { return FontLibrary::getInstance()->getBackend() != nullptr; }},
        {"store flush listener", [&] { UserDefault::getInstance()->setFlushListener([&] { ++calls; }); },
         [&] {
             UserDefault::getInstance()->setIntegerForKey("probe", 1);
             return UserDefault::getInstance()->flush() && calls > 0;
         }},
        {"tree version", [] { Node::create()->addChild(Node::create()); },
         [] { return Node::getTreeVersion() > 0; }},
        {"context-loss hook", [] { addContextLossHook(kProbeHook); },
         [] {
             for (const ContextLossHook& h : ContextLossHooks::getInstance()->all())
                 if (h.restore == kProbeHook.restore) return true;
             return false;
         }},
        {"running scene", [] { Director::getInstance()->runWithScene(Scene::create()); },
         [] {
             Director::getInstance()->stepFrames(1, 1.f / 60.f);
             return Director::getInstance()->getRunningScene() != nullptr;
         }},
    };
    LogLines log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        calls = 0;
        {
            std::unique_ptr<EngineContext> first = EngineContext::create();
            FileUtils::getInstance()->setWritablePath(dir);
            c.makeInFirst();
            Director::getInstance()->stepFrames(1, 1.f / 60.f);
            ASSERT_TRUE(c.foundInSecond()) << "the probe did not take in the first context";
            calls = 0;
        }
        std::unique_ptr<EngineContext> second = EngineContext::create();
        FileUtils::getInstance()->setWritablePath(dir);
        EXPECT_FALSE(c.foundInSecond());
        EXPECT_EQ(calls, 0);
    }
    EXPECT_EQ(log.count(kNoContext), 0u) << log.all();
}

// Ending a context whose stage is busy takes every node down through its exit
// and cleanup while the services are still there: nothing is left alive and
// nothing reaches for a context that is already gone.
TEST(EngineContextTest, EndingAContextWithABusyStageIsClean) {
    struct Case {
        const char* label;
        std::function<void(Scene* first, Scene* second)> stage;
    };
    const Case cases[] = {
        {"running scene", [](Scene* first, Scene*) { Director::getInstance()->runWithScene(first); }},
        {"pushed scene over another",
         [](Scene* first, Scene* second) {
             Director::getInstance()->runWithScene(first);
             Director::getInstance()->stepFrames(1, 1.f / 60.f);
             Director::getInstance()->pushScene(second);
         }},
        {"fade under way",
         [](Scene* first, Scene* second) {
             Director::getInstance()->runWithScene(first);
             Director::getInstance()->stepFrames(1, 1.f / 60.f);
             Director::getInstance()->replaceScene(TransitionFade::create(1.f, second));
         }},
        {"scene asked for, never shown", [](Scene* first, Scene*) { Director::getInstance()->runWithScene(first); }},
    };
    LogLines log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CountedNode::s_alive = 0;
        {
            std::unique_ptr<EngineContext> context = EngineContext::create();
            Director::getInstance()->setOpenGLView(coretest::FakeView::create(640, 960, 640, 960));
            Scene* scenes[2] = {Scene::create(), Scene::create()};
            for (Scene* scene : scenes) {
                CountedNode* node = CountedNode::create();
                scene->addChild(node);
                node->runAction(RepeatForever::create(RotateBy::create(1.f, 90.f)));
                node->schedule([](float) {}, 0.f, "tick");
                auto* listener = EventListenerTouchOneByOne::create();
                listener->onTouchBegan = [](Touch*, Event*) { return true; };
                EventDispatcher::getInstance()->addEventListenerWithSceneGraphPriority(listener, node);
                // Autoreleased and never drained by a frame.
                CountedNode::create();
            }
            // Held through the staging, whose frames drain the pool.
            for (Scene* scene : scenes) scene->retain();
            c.stage(scenes[0], scenes[1]);
            for (Scene* scene : scenes) scene->release();
            if (std::string(c.label) != "scene asked for, never shown") Director::getInstance()->stepFrames(2, 1.f / 60.f);
            EXPECT_GT(CountedNode::s_alive, 0);
        }
        EXPECT_EQ(CountedNode::s_alive, 0) << "nodes outlived their context";
    }
    EXPECT_EQ(log.count(kNoContext), 0u) << log.all();
    EXPECT_EQ(log.count("Assert failed"), 0u) << log.all();
}

// What a host describes is in place when create() returns, in that context
// only; one description makes any number of contexts, each with backends of
// its own, ended with it.
TEST(EngineContextTest, TheDescriptionIsInstalledBeforeCreateReturns) {
    const std::string dir = testsupport::makeTempDir("desc");
    int sources = 0, flushes = 0;
    EngineDesc desc;
    desc.makeAssetSource = [&] {
        ++sources;
        return makeDirectoryAssetSource();
    };
    desc.searchPaths = {dir + "content"};
    desc.writablePath = dir + "save";
    desc.picturesPath = dir + "photos";
    desc.makeAudioBackend = [] { return std::make_unique<RecordingAudioBackend>(); };
    desc.makeFontBackend = [] { return std::make_unique<NamedFonts>(); };
    desc.storeFlushed = [&] { ++flushes; };
    NamedFonts::s_alive = 0;
    LogLines log;
    {
        std::unique_ptr<EngineContext> first = EngineContext::create(desc);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(sources, 1);
        EXPECT_EQ(FileUtils::getInstance()->getSearchPaths(), std::vector<std::string>{dir + "content"});
        EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), dir + "save/");
        EXPECT_EQ(FileUtils::getInstance()->getPicturesPath(), dir + "photos");
        EXPECT_STREQ(AudioEngine::getInstance()->getBackend()->getName(), "recording");
        ASSERT_NE(FontLibrary::getInstance()->getBackend(), nullptr);
        EXPECT_STREQ(FontLibrary::getInstance()->getBackend()->getName(), "named");
        UserDefault::getInstance()->setIntegerForKey("probe", 1);
        ASSERT_TRUE(UserDefault::getInstance()->flush());
        EXPECT_EQ(flushes, 1);

        std::unique_ptr<EngineContext> second = EngineContext::create(desc);
        EXPECT_EQ(sources, 2);
        EXPECT_EQ(NamedFonts::s_alive, 2) << "a backend of its own";
        EXPECT_NE(second->getFontLibrary()->getBackend(), first->getFontLibrary()->getBackend());
        second.reset();
        EXPECT_EQ(NamedFonts::s_alive, 1) << "the backend ends with its context";
        // The bare context: defaults, nothing carried over from the others.
        std::unique_ptr<EngineContext> bare = EngineContext::create();
        EXPECT_EQ(FontLibrary::getInstance()->getBackend(), nullptr);
        EXPECT_STREQ(AudioEngine::getInstance()->getBackend()->getName(), "null");
        EXPECT_TRUE(FileUtils::getInstance()->getSearchPaths().empty());
    }
    EXPECT_EQ(NamedFonts::s_alive, 0);
    EXPECT_EQ(log.count(kNoContext), 0u) << log.all();
}

// A texture its owner keeps past the context's end belongs to no set
// afterwards: the next context's walk after a lost GL context does not see
// it, and releasing it later reaches nothing that is gone.
TEST(EngineContextTest, AnObjectThatOutlivesItsContextLeavesNoTrace) {
    Texture2D* kept = nullptr;
    {
        std::unique_ptr<EngineContext> first = EngineContext::create();
        kept = new Texture2D();
        EXPECT_EQ(LiveSet<Texture2D>::size(), 1u);
        EXPECT_EQ(LiveSet<Texture2D>::snapshot(), std::vector<Texture2D*>{kept});
    }
    std::unique_ptr<EngineContext> second = EngineContext::create();
    EXPECT_EQ(LiveSet<Texture2D>::size(), 0u);
    Texture2D* fresh = new Texture2D();
    EXPECT_EQ(LiveSet<Texture2D>::snapshot(), std::vector<Texture2D*>{fresh});
    kept->release();
    EXPECT_EQ(LiveSet<Texture2D>::size(), 1u);
    fresh->release();
    EXPECT_EQ(LiveSet<Texture2D>::size(), 0u);
}

TEST(EngineContextTest, TheNewestLiveContextIsCurrent) {
    EXPECT_EQ(EngineContext::getCurrent(), nullptr);
    std::unique_ptr<EngineContext> a = EngineContext::create();
    EXPECT_TRUE(a->isCurrent());
    EXPECT_EQ(Director::getInstance(), a->getDirector());
    std::unique_ptr<EngineContext> b = EngineContext::create();
    EXPECT_TRUE(b->isCurrent());
    EXPECT_EQ(Scheduler::getInstance(), b->getScheduler());
    // Ending the current one hands over to the one left.
    b.reset();
    EXPECT_TRUE(a->isCurrent());
    EXPECT_EQ(Scheduler::getInstance(), a->getScheduler());
    EXPECT_EQ(UserDefault::getInstance(), a->getUserDefault());
    // Ending one that is not current leaves the current one as it is.
    std::unique_ptr<EngineContext> c = EngineContext::create();
    a->makeCurrent();
    c.reset();
    EXPECT_TRUE(a->isCurrent());
    EXPECT_EQ(Renderer::getInstance(), a->getRenderer());
    a.reset();
    EXPECT_EQ(EngineContext::getCurrent(), nullptr);
}

// The services of the table below, each reached with no context current.
struct ServiceUse {
    const char* service;
    std::function<const void*()> use;
};
const ServiceUse kServiceUses[] = {
    {"Director", [] { return Director::getInstance(); }},
    {"Scheduler", [] { return Scheduler::getInstance(); }},
    {"FileUtils", [] { return FileUtils::getInstance(); }},
    {"UserDefault", [] { return UserDefault::getInstance(); }},
    {"AudioEngine", [] { return AudioEngine::getInstance(); }},
    {"AutoreleasePool", [] { return AutoreleasePool::getInstance(); }},
    {"TextureCache", [] { return TextureCache::getInstance(); }},
    {"FontLibrary", [] { return FontLibrary::getInstance(); }},
};

// With no context current a use is a programming error. In a test binary
// (and in a debug build) the process stops at the faulty call, naming the
// service, instead of carrying on with something no context made.
TEST(EngineContextDeathTest, ServicesUsedWithNoContextAbortInTests) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_EQ(getNoContextPolicy(), NoContextPolicy::kAbort) << "test binaries abort on a use with no context";
    EngineContext::create().reset();
    ASSERT_EQ(EngineContext::getCurrent(), nullptr);
    for (const ServiceUse& c : kServiceUses) {
        SCOPED_TRACE(c.service);
        EXPECT_DEATH(c.use(), std::string(c.service) + " used while " + kNoContext + " \\(aborting\\)");
    }
    // A node made with no context is the same fault: its release pool.
    EXPECT_DEATH(Node::create(), std::string("AutoreleasePool used while ") + kNoContext);
}

// A shipped game (a release build) must not crash on it: every use is
// reported, and a stand-in that no context installs answers.
TEST(EngineContextTest, ReleaseBuildsAnswerUsesWithNoContextWithAStandIn) {
    struct Policy {
        Policy() { setNoContextPolicy(NoContextPolicy::kStandIn); }
        ~Policy() { setNoContextPolicy(NoContextPolicy::kAbort); }
    } policy;
    // Made and ended first: nothing of it may stay installed.
    EngineContext::create().reset();
    ASSERT_EQ(EngineContext::getCurrent(), nullptr);
    LogLines log;
    for (const ServiceUse& c : kServiceUses) {
        SCOPED_TRACE(c.service);
        const std::string report = std::string(c.service) + " used while " + kNoContext;
        const void* standIn = c.use();
        EXPECT_NE(standIn, nullptr);
        EXPECT_EQ(c.use(), standIn) << "one stand-in per service";
        EXPECT_EQ(log.count(report), 2u) << "every use is reported\n" << log.all();
        std::unique_ptr<EngineContext> context = EngineContext::create();
        EXPECT_NE(c.use(), standIn);
        EXPECT_EQ(log.count(report), 2u) << "a current context answers without a report";
    }
    // A node made, given an action and dropped with no context still works.
    const size_t before = log.count(kNoContext);
    Node* node = Node::create();
    node->runAction(DelayTime::create(1.f));
    AutoreleasePool::getInstance()->clear();
    EXPECT_GT(log.count(kNoContext), before);
}

}  // namespace
