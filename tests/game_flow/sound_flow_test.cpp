// Sound across scenes and launches, through the desktop program's headless
// host: the settings box's music switch turned off in one run is still off
// in a second run on the same writable directory (effects still heard), and
// a track that two scenes share plays on across the change.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "EngineFixture.h"
#include "FlowRun.h"

using flow::Playthrough;
using flow::RunResult;

namespace {

constexpr int kWidth = 640, kHeight = 960;

class SoundFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = testsupport::makeTempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        ASSERT_FALSE(m_dir.empty());
    }

    static void tapShown(Playthrough& p, const RunResult& r, const std::string& name) {
        const int i = r.dump.find(name, true);
        ASSERT_GE(i, 0) << name << " is not shown\n" << r.describe();
        p.tap(r.dump.at(i).box);
    }

    // Launch, play, the front model: the spa scene.
    static void reachSpa(Playthrough& p) {
        p.wait(300);
        RunResult r = p.look();
        ASSERT_EQ(r.dump.sceneLayer(), "Home") << r.describe();
        ASSERT_NO_FATAL_FAILURE(tapShown(p, r, "home_btn_play"));
        p.wait(120);
        r = p.look();
        ASSERT_EQ(r.dump.sceneLayer(), "Choose") << r.describe();
        for (int i : r.dump.findType("ShapeButton"))
            if (r.dump.at(i).tag == 0) p.tap(r.dump.at(i).box.cx(), r.dump.at(i).box.y + 0.77f * r.dump.at(i).box.h);
        p.wait(150);
        r = p.look();
        ASSERT_EQ(r.dump.sceneLayer(), "Spa") << r.describe();
    }

    // Whether a check box shows its selected mark (its cross picture).
    static bool crossShown(const RunResult& r, const std::string& name) {
        const int box = r.dump.find(name, true);
        if (box < 0) return false;
        // Background and cross are its sprites; the cross is drawn last.
        const std::vector<int> sprites = r.dump.findType("Sprite", box);
        return !sprites.empty() && r.dump.at(sprites.back()).shown;
    }

    std::string m_dir;
};

TEST_F(SoundFlowTest, TracksPlayOnAcrossScenesAndMusicSwitchedOffStaysOffInTheNextRun) {
    {
        Playthrough p(kWidth, kHeight, m_dir);
        ASSERT_NO_FATAL_FAILURE(reachSpa(p));
        RunResult r = p.look();
        // Home and model selection share a track: it plays on, once started.
        EXPECT_EQ(r.count("music start Sound/BG/two-times-better.mp3"), 1u) << r.describe();
        EXPECT_EQ(r.count("music start"), 2u) << r.describe();
        ASSERT_NO_FATAL_FAILURE(tapShown(p, r, "public_btn_settings"));
        p.wait(30);
        r = p.look();
        EXPECT_FALSE(crossShown(r, "settings_btn_bgmusic"));
        ASSERT_NO_FATAL_FAILURE(tapShown(p, r, "settings_btn_bgmusic"));
        p.wait(10);
        // One run with the tap: replaying it again would switch music back on.
        r = p.look();
        const long spaMusic = r.indexOf("music start Sound/BG/new-happy-friends.mp3");
        ASSERT_GE(spaMusic, 0) << r.describe();
        EXPECT_GT(r.indexOf("music stop", size_t(spaMusic)), spaMusic) << "the switch stops the track\n" << r.describe();
        EXPECT_TRUE(crossShown(r, "settings_btn_bgmusic"));
    }
    std::ifstream store(m_dir + "/store/UserDefault.json");
    const std::string text((std::istreambuf_iterator<char>(store)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("BgMusic"), std::string::npos) << text;

    // A new process on the same writable directory: silent music from
    // launch, the play button's sound still heard.
    Playthrough again(kWidth, kHeight, m_dir);
    again.wait(300);
    RunResult r = again.look();
    ASSERT_EQ(r.dump.sceneLayer(), "Home") << r.describe();
    ASSERT_NO_FATAL_FAILURE(tapShown(again, r, "home_btn_play"));
    again.wait(60);
    r = again.look();
    EXPECT_EQ(r.count("music start"), 0u) << "music stays off from launch\n" << r.describe();
    EXPECT_GE(r.count("effect start"), 1u) << "the effects are still heard\n" << r.describe();
}

}  // namespace
