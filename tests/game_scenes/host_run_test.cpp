// The game run by the program's own headless host, checked by the event
// lines it prints: the flows a player goes through, from launch to quit.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "Home.h"
#include "engine/audio/AudioEngine.h"
#include "PopUpLayer.h"
#include "engine/app/Director.h"
#include "engine/scene/Scene.h"
#include "shell/AdapterScreen.h"
#include "shell/Game.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"

using namespace eng;

namespace {

// The exit code stays -1 unless the process exits normally, so a failed start or a death by signal
// can't pass for success. Events keep the order they were printed in, so comparing two indexes
// compares when things happened.
struct HostRun {
    int exitCode = -1;
    std::vector<std::string> events;  // "scene Home", "end", ...

    // Matches the whole line and gives -1 when it is absent. A test that orders two events
    // therefore first needs the earlier one to be at 0 or above.
    long indexOf(const std::string& line, size_t from = 0) const {
        for (size_t i = from; i < events.size(); ++i)
            if (events[i] == line) return long(i);
        return -1;
    }
    // Matches only the start of a line, unlike indexOf, so "music start" counts a start of any
    // track.
    size_t count(const std::string& prefix, size_t from = 0) const {
        size_t n = 0;
        for (size_t i = from; i < events.size(); ++i) n += events[i].rfind(prefix, 0) == 0;
        return n;
    }
};

class HostRunTest : public testsupport::EngineFixture {
protected:
    Game m_game;
    // Frame pixels (top-left origin) of a widget's centre on a 640 x 960
    // frame, where design units and pixels coincide.
    static std::string framePoint(Node* root, const std::string& name) {
        // The search begins from widgets among the root's children and grandchildren, because the
        // root and its direct children need not be widgets themselves. The first match ends both
        // loops.
        ui::Widget* w = nullptr;
        for (Node* n : root->getChildren()) {
            if (auto* c = dynamic_cast<ui::Widget*>(n)) w = ui::Helper::seekWidgetByName(c, name);
            if (w) break;
            for (Node* m : n->getChildren()) {
                if (auto* c = dynamic_cast<ui::Widget*>(m)) w = ui::Helper::seekWidgetByName(c, name);
                if (w) break;
            }
            if (w) break;
        }
        if (!w) return "";
        const Size s = w->getContentSize();
        const Vec2 p = w->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
        // World y grows upwards and the script's y downwards, hence the flip: a centre at world
        // (320, 200) gives "320 760".
        return std::to_string(int(p.x)) + " " + std::to_string(int(960 - p.y));
    }

    void SetUp() override {
        testsupport::EngineFixture::SetUp();
        AudioEngine::getInstance()->setBackend(nullptr);  // silent: only positions are wanted here
        // Must agree with the --size that run() passes, since points measured in this process are
        // tapped in another one.
        AdapterScreen::getInstance()->setUpScreenAdapter(640, 960);
        Home* home = Home::create(m_game);
        // Built only to be measured: the program under test opens its own dialog when the back key
        // is pressed.
        PopUpLayer* dialog = PopUpLayer::create("studio/ui/popup.json");
        ASSERT_NE(home, nullptr);
        ASSERT_NE(dialog, nullptr);
        Scene* scene = Scene::create();
        scene->addChild(home);
        scene->addChild(dialog);
        runScene(scene);
        m_play = framePoint(home, "home_btn_play");
        m_music = framePoint(home, "home_btn_music");
        m_yes = framePoint(dialog, "popup_btn_yes");
        m_no = framePoint(dialog, "popup_btn_no");
        ASSERT_FALSE(m_play.empty() || m_music.empty() || m_yes.empty() || m_no.empty());
    }

    // Blocks until the program exits. The writable directory must end in a separator, as file
    // names are appended directly. The store folder is the same for each run within a test, so
    // saved settings carry over.
    HostRun run(const std::string& script, int frames) {
        HostRun result;
        const std::string dir = writableDir();
        const std::string scriptPath = dir + "script.txt";
        // The temporary stream is closed at the end of this statement, so the script is completely
        // on disk before the program starts.
        std::ofstream(scriptPath) << script;
        const std::string command = std::string("'") + SALON_PROGRAM + "' --headless --size 640x960 --frames " +
                                    std::to_string(frames) + " --writable '" + dir + "store' --script '" +
                                    scriptPath + "' 2>/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return result;
        char line[1024];
        // Reads to the end of the output before pclose, so the program is never cut off while
        // still printing.
        while (std::fgets(line, sizeof line, pipe)) {
            std::string s(line);
            while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
            // Other output is dropped, and the six characters of "event " are cut: "event scene
            // Home" is kept as "scene Home".
            if (s.rfind("event ", 0) == 0) result.events.push_back(s.substr(6));
        }
        const int status = pclose(pipe);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }
    std::string describe(const HostRun& r) const {
        std::string out;
        for (const std::string& e : r.events) out += e + "\n";
        return out;
    }

    // Each holds "x y" text, ready to be pasted after a tap or finger command in a script.
    std::string m_play, m_music, m_yes, m_no;
};

TEST_F(HostRunTest, LaunchLoadingHomeBackYesEndsTheProgram) {
    // Loading takes about 250 frames, so home is up by frame 300. The limit of 2000 lies far
    // beyond the tap on yes.
    const HostRun r = run("at 300 key back\nat 310 tap " + m_yes + "\n", 2000);
    EXPECT_EQ(r.exitCode, 0);
    const long loading = r.indexOf("scene Loading");
    const long home = r.indexOf("scene Home");
    const long end = r.indexOf("end");
    ASSERT_GE(loading, 0) << describe(r);
    EXPECT_GT(home, loading);
    EXPECT_GT(end, home) << describe(r);
    const long music = r.indexOf("music start Sound/BG/two-times-better.mp3");
    EXPECT_GT(music, loading) << "the loading scene plays no music";
    EXPECT_LT(music, home) << "home starts its music as it enters";
}

TEST_F(HostRunTest, BackNoBackShowsTheQuestionAgainAndTheGameGoesOn) {
    const std::string dump = writableDir() + "tree.json";
    // The dump comes ten frames after the second back key and ten before the frame limit, which is
    // what ends this run.
    const HostRun r =
        run("at 300 key back\nat 310 tap " + m_no + "\nat 320 key back\nat 330 dump " + dump + "\n", 340);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.indexOf("end"), -1) << describe(r);
    std::ifstream in(dump);
    std::stringstream text;
    text << in.rdbuf();
    const std::string tree = text.str();
    size_t dialogs = 0;
    // The closing quote is part of the search, so longer names that merely begin the same way are
    // not counted.
    for (size_t at = tree.find("\"PopUpLayer\""); at != std::string::npos; at = tree.find("\"PopUpLayer\"", at + 1))
        ++dialogs;
    EXPECT_EQ(dialogs, 1u) << "one fresh dialog, the old one discarded";
}

TEST_F(HostRunTest, MusicOffThenPlayReachesAModelSelectionWithoutMusic) {
    // Play is tapped on two successive frames, yet only one model selection may follow.
    const HostRun r = run("at 280 tap " + m_music + "\nat 300 tap " + m_play + "\nat 301 tap " + m_play + "\n", 420);
    EXPECT_EQ(r.exitCode, 0);
    const long off = r.indexOf("music stop");
    // Has to stop the test here: a -1 cast to size_t below would start the counts past the last
    // event, and they would all be 0.
    ASSERT_GE(off, 0) << describe(r);
    EXPECT_EQ(r.count("scene Choose"), 1u) << describe(r);
    EXPECT_EQ(r.count("music start", size_t(off)), 0u) << describe(r);
    // The music button is the music alone: play's own sound is heard.
    EXPECT_EQ(r.count("effect start Sound/UI/button_play.mp3", size_t(off)), 1u) << describe(r);
}

TEST_F(HostRunTest, PausedInTheBackgroundTheLoadingSceneWaits) {
    // Frame 60 falls in the middle of loading. The 300 frames left after the return are enough for
    // the rest of it.
    const HostRun r = run("at 60 background\nat 400 foreground\n", 700);
    EXPECT_EQ(r.exitCode, 0);
    const long home = r.indexOf("scene Home");
    ASSERT_GE(home, 0) << describe(r);
    // The host counts frames while in the background too; home comes only
    // after the foreground.
    EXPECT_GT(home, r.indexOf("ads loading")) << describe(r);
}

// Two fingers through the script's finger lines: one holds the play button
// while another taps the music button, which is not taken (the first
// pressed wins); lifting the first plays, unless every touch was cancelled
// before (the platform's cancel), and then nothing does.
TEST_F(HostRunTest, FingerLinesHoldTwoButtonsAndCancelTouchesLetsGoOfBoth) {
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "lifted");
        // Both passes share one store, so a setting saved by the first would reach the second. On
        // the first pass there may be no file, and the result of remove is ignored.
        std::remove((writableDir() + "store/UserDefault.json").c_str());  // sound on again at the start
        // The first finger is lifted at 286 in both passes. After the cancel at 285 that lift must
        // find no button held, so no scene change follows.
        const std::string script = "at 280 finger 3 down " + m_play + "\nat 282 finger 5 down " + m_music +
                                   "\nat 283 finger 5 up " + m_music + "\n" +
                                   (cancel ? "at 285 cancel-touches\n" : "") + "at 286 finger 3 up " + m_play + "\n";
        const HostRun r = run(script, 420);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_LT(r.indexOf("music stop"), 0) << "the second finger's tap is not taken\n" << describe(r);
        EXPECT_EQ(r.count("scene Choose"), cancel ? 0u : 1u) << describe(r);
    }
}

}  // namespace
