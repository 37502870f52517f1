// Scenes whose content part is still on its way (a browser streams the pack
// in parts): in whole-app runs with markers of pending parts in a search
// folder of their own, a scene waits in ContentWait until its part and
// every part before it have arrived, then plays; nothing waits for a later
// part.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "AppRunFixture.h"
#include "engine/app/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "flow/GameFlow.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

class ContentWaitTest : public AppRunFixture {
protected:
    void TearDown() override {
        AppRunFixture::TearDown();
        if (!m_dir.empty()) fs::remove_all(m_dir);
    }
    // A search folder holding the pending markers, behind the pack.
    void markPending(const std::vector<std::string>& parts) {
        if (m_dir.empty()) {
            m_dir = fs::temp_directory_path() / ("salon-pending-" + std::to_string(::getpid()));
            fs::create_directories(m_dir / GameFlow::kPendingFolder);
            FileUtils::getInstance()->addSearchPath(m_dir.string());
        }
        for (const std::string& part : parts) std::ofstream(m_dir / GameFlow::kPendingFolder / part).put('\n');
    }
    void arrived(const std::string& part) { fs::remove(m_dir / GameFlow::kPendingFolder / part); }
    std::string runningType() const {
        Scene* scene = Director::getInstance()->getRunningScene();
        return scene ? scene->getTypeName() : "";
    }

    fs::path m_dir;
};

TEST_F(ContentWaitTest, ASceneIsReadyOnlyWhenItsPartAndEveryEarlierPartAreIn) {
    launch(640, 960);
    struct Case {
        std::vector<std::string> pending;
        std::vector<SceneId> ready, waiting;
    };
    const Case cases[] = {
        {{}, {SceneId::kLoading, SceneId::kHome, SceneId::kChoose, SceneId::kSpa, SceneId::kMakeUp, SceneId::kDress}, {}},
        {{"dress"}, {SceneId::kHome, SceneId::kMakeUp}, {SceneId::kDress}},
        // The makeup scene may show what an earlier part brought.
        {{"spa"}, {SceneId::kChoose}, {SceneId::kSpa, SceneId::kMakeUp, SceneId::kDress}},
        {{"home", "select"}, {SceneId::kLoading}, {SceneId::kHome, SceneId::kChoose, SceneId::kDress}},
    };
    for (const Case& c : cases) {
        markPending(c.pending);
        for (SceneId id : c.ready) EXPECT_TRUE(GameFlow::contentReady(id)) << GameFlow::contentPartOf(id);
        for (SceneId id : c.waiting) EXPECT_FALSE(GameFlow::contentReady(id)) << GameFlow::contentPartOf(id);
        for (const std::string& part : c.pending) arrived(part);
    }
    // Every scene's part is one the pack is split into, in the order of play.
    std::vector<std::string> seen;
    for (SceneId id : {SceneId::kLoading, SceneId::kHome, SceneId::kChoose, SceneId::kSpa, SceneId::kMakeUp,
                       SceneId::kDress}) {
        if (seen.empty() || seen.back() != GameFlow::contentPartOf(id)) seen.push_back(GameFlow::contentPartOf(id));
    }
    EXPECT_EQ(seen, GameFlow::contentParts());
}

TEST_F(ContentWaitTest, HomeWaitsForItsPartAfterTheLoadingSceneThenPlays) {
    launch(640, 960);
    markPending({"home", "select"});
    stepFrames(330);  // the loading chain and its slide are over
    EXPECT_EQ(runningType(), "ContentWait");
    EXPECT_GE(frameOf("content", "waiting home"), 0);
    EXPECT_EQ(countEvents("scene", "Home"), 0u);
    stepFrames(30);
    EXPECT_EQ(countEvents("scene", "Home"), 0u) << "home started without its part";

    arrived("home");
    ASSERT_TRUE(runUntilScene("Home", 120));
    const long ready = frameOf("content", "ready home");
    ASSERT_GE(ready, 0);
    EXPECT_GE(frameOf("scene", "Home"), ready);
    EXPECT_EQ(countEvents("scene", "Home"), 1u);
    // The selection's part is still on its way: home preloads nothing of it
    // and its play button leads to the wait, not to the selection.
    tapWidget("home_btn_play");
    stepFrames(120);
    EXPECT_EQ(runningType(), "ContentWait");
    EXPECT_GE(frameOf("content", "waiting select"), 0);
    EXPECT_EQ(countEvents("scene", "Choose"), 0u);
    arrived("select");
    EXPECT_TRUE(runUntilScene("Choose", 120));
}

}  // namespace
