// The whole game played through the desktop program's headless host, the way
// a child plays it: loading, home, play, a model, three spa tools and the
// shelf paged, lipstick painted on the lips, a dress-up item, the share
// screen and the photo; then the back and home dialogs of the play scenes.
// One run of the program each; every tap is planned from the scene dump it
// just asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "EngineFixture.h"
#include "FlowRun.h"
#include "engine/renderer/Image.h"

using flow::Box;
using flow::Playthrough;
using flow::RunResult;
using flow::TreeDump;

namespace {

constexpr int kWidth = 640, kHeight = 960;

// Entries of a type, shown and lying on the screen (the shelf keeps its
// other pages beside the screen), in drawing order.
std::vector<Box> shownOnScreen(const TreeDump& d, const std::string& type) {
    std::vector<Box> out;
    for (int i : d.findType(type)) {
        const TreeDump::Entry& e = d.at(i);
        if (e.shown && e.box.cx() >= 0 && e.box.cx() <= kWidth) out.push_back(e.box);
    }
    return out;
}

// The shown dialog layers of the running scene.
std::vector<int> shownDialogs(const TreeDump& d) {
    std::vector<int> out;
    for (int i : d.findType("Layer"))
        if (d.at(i).name == "PopUpLayer" && d.at(i).shown) out.push_back(i);
    return out;
}

// Index of the visible page among the shelf's dot marks (tag 1001), or -1.
int markedShelfDot(const TreeDump& d) {
    std::vector<const TreeDump::Entry*> marks;
    for (int i : d.findType("Sprite"))
        if (d.at(i).tag == 1001) marks.push_back(&d.at(i));
    std::sort(marks.begin(), marks.end(), [](auto* a, auto* b) { return a->box.x < b->box.x; });
    int marked = -1;
    for (size_t i = 0; i < marks.size(); ++i)
        if (marks[i]->shown) {
            if (marked >= 0) return -2;  // two marks at once is a fault too
            marked = int(i);
        }
    return marked;
}

// Froth balls are the small sprites placed straight on the spa scene's
// interface sub-layer (the water-drop overlay there is screen-sized).
int shownFrothBalls(const TreeDump& d) {
    const int spa = d.find("Spa");
    if (spa < 0) return -1;
    int ui = -1;
    for (size_t i = 0; i < d.entries().size(); ++i)
        if (d.at(int(i)).parent == spa && d.at(int(i)).type == "Layer") ui = int(i);  // the last sub-layer
    int n = 0;
    for (size_t i = 0; i < d.entries().size(); ++i) {
        const TreeDump::Entry& e = d.at(int(i));
        n += e.parent == ui && e.type == "Sprite" && e.shown && e.box.w < 200;
    }
    return n;
}

class GameFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = testsupport::makeTempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        ASSERT_FALSE(m_dir.empty());
        m_play = std::make_unique<Playthrough>(kWidth, kHeight, m_dir);
    }

    // The run ends cleanly once its input ends.
    void TearDown() override {
        const RunResult r = m_play->finish();
        EXPECT_EQ(r.exitCode, 0) << r.describe();
    }

    // Taps the first shown widget of that name (optionally under another
    // entry); fails the test when it is not on screen.
    void tapShown(const RunResult& r, const std::string& name, int under = -1) {
        const int i = r.dump.find(name, true, under);
        ASSERT_GE(i, 0) << name << " is not shown\n" << r.describe();
        m_play->tap(r.dump.at(i).box);
    }

    // Launch to the spa scene of a model (1..4), picking it on the model
    // selection by a point of its picture that no picture in front covers.
    void reachSpa(int model) {
        Playthrough& p = *m_play;
        p.wait(300);
        RunResult r = p.look();
        ASSERT_EQ(r.dump.sceneLayer(), "Home") << r.describe();
        ASSERT_LT(r.indexOf("scene Loading"), r.indexOf("scene Home"));
        tapShown(r, "home_btn_play");
        p.wait(120);
        r = p.look();
        ASSERT_EQ(r.dump.sceneLayer(), "Choose") << r.describe();

        std::vector<Box> pictures(4);
        for (int i : r.dump.findType("ShapeButton")) pictures.at(size_t(r.dump.at(i).tag)) = r.dump.at(i).box;
        const Box& mine = pictures[size_t(model - 1)];
        // The model's face: left or right of the front model, high on the picture.
        const float fx = model == 2 ? 0.35f : model == 3 ? 0.65f : 0.5f;
        const float x = mine.x + fx * mine.w, y = mine.y + 0.77f * mine.h;
        for (int front = 0; front < model - 1; ++front)
            ASSERT_FALSE(pictures[size_t(front)].contains(x, y)) << "a model in front covers the tap";
        p.tap(x, y);
        p.wait(150);
        r = p.look();
        ASSERT_EQ(r.dump.sceneLayer(), "Spa") << r.describe();
        ASSERT_GE(r.indexOf("model " + std::to_string(model)), 0) << r.describe();
        m_atSpa = r;
    }

    std::string m_dir;
    std::unique_ptr<Playthrough> m_play;
    RunResult m_atSpa;  // the look that reached the spa
};

TEST_F(GameFlowTest, FromLoadingThroughEveryPlaySceneToTheSavedPhoto) {
    Playthrough& p = *m_play;
    ASSERT_NO_FATAL_FAILURE(reachSpa(2));
    RunResult r = p.look();

    // --- spa: cleansing milk lathers the face, the spray rinses it --------
    std::vector<Box> tools = shownOnScreen(r.dump, "SpaTool");
    ASSERT_EQ(tools.size(), 4u) << "the first shelf page";
    const Box face{150, 290, 340, 330};
    const std::string clean = p.shot("spa_clean");
    for (auto [x, y] : {std::pair{200.f, 610.f}, {440.f, 560.f}, {320.f, 380.f}}) {
        p.drag(tools[0].cx(), tools[0].cy(), x, y, 20);
        p.wait(8);
    }
    const std::string lathered = p.shot("spa_milk");
    for (auto [x, y] : {std::pair{200.f, 610.f}, {440.f, 560.f}}) {
        p.drag(tools[1].cx(), tools[1].cy(), x, y, 20);
        p.wait(8);
    }
    const std::string rinsed = p.shot("spa_spray");

    // --- the shelf swiped to its second page: shampoo froth, shower ------
    const Box shelf = tools[0];
    p.drag(560, shelf.cy(), 160, shelf.cy(), 10);
    p.wait(30);
    r = p.look();
    EXPECT_EQ(r.count("effect start Sound/Game/SPA/cleansingmilk_pick.mp3"), 3u) << r.describe();
    EXPECT_EQ(r.count("effect start Sound/Game/SPA/showerhead_pick.mp3"), 2u);
    EXPECT_GT(flow::changedFraction(clean, lathered, face, kHeight), 0.02f) << "the milk left no lather";
    EXPECT_GT(flow::changedFraction(lathered, rinsed, face, kHeight), 0.02f) << "the spray wiped nothing";
    EXPECT_EQ(markedShelfDot(r.dump), 1) << "a flat swipe pages the shelf";
    tools = shownOnScreen(r.dump, "SpaTool");
    ASSERT_EQ(tools.size(), 3u) << "the hair-washing page";
    EXPECT_EQ(shownFrothBalls(r.dump), 0);

    for (auto [x, y] : {std::pair{300.f, 710.f}, {150.f, 660.f}}) {
        p.drag(tools[0].cx(), tools[0].cy(), x, y, 20);
        p.wait(8);
    }
    p.wait(30);  // the balls grow for 0.3 s
    r = p.look();
    const int froth = shownFrothBalls(r.dump);
    EXPECT_GE(froth, 2) << "shampoo over the hair grows froth\n" << r.describe();
    for (auto [x, y] : {std::pair{300.f, 710.f}, {150.f, 660.f}}) {
        p.drag(tools[1].cx(), tools[1].cy(), x, y, 20);
        p.wait(8);
    }
    p.wait(30);
    r = p.look();
    EXPECT_LT(shownFrothBalls(r.dump), froth) << "the shower rinses froth away";
    EXPECT_GE(r.count("effect start Sound/Game/SPA/shampoo_use.mp3"), 2u) << r.describe();

    // --- next pages on, and on the last page leaves for makeup ------------
    const int spaNext = r.dump.find("public_btn_next", true);
    ASSERT_GE(spaNext, 0);
    p.tap(r.dump.at(spaNext).box);
    p.wait(30);
    r = p.look();
    EXPECT_EQ(markedShelfDot(r.dump), 2);
    EXPECT_EQ(r.dump.sceneLayer(), "Spa");
    p.tap(r.dump.at(spaNext).box);
    p.wait(30);
    p.tap(r.dump.at(spaNext).box);
    p.wait(90);  // the cheer, then the slide
    r = p.look();
    ASSERT_EQ(r.dump.sceneLayer(), "MakeUp") << r.describe();
    EXPECT_EQ(r.count("scene Spa"), 1u);

    // --- makeup: lipstick picked, a colour chosen, the lips painted -------
    tapShown(r, "public_btn_next");  // the lipstick is on the second shelf page
    p.wait(40);
    r = p.look();
    ASSERT_EQ(r.dump.sceneLayer(), "MakeUp") << "next on a first page only turns it";
    tapShown(r, "lipstick");
    p.wait(40);
    r = p.look();
    EXPECT_EQ(r.count("effect start Sound/Game/Makeup/lip_pick.mp3 "), 1u) << r.describe();
    const int box = r.dump.find("makeup_box", true);
    ASSERT_GE(box, 0) << "the colour box opens";
    const std::vector<int> colours = r.dump.findType("MenuItemSprite", box);
    ASSERT_GE(colours.size(), 3u);
    p.tap(r.dump.at(colours[2]).box);  // index 0 is the refresh icon
    p.wait(20);
    const int lipstick = r.dump.find("lipstick", true);
    ASSERT_GE(lipstick, 0);
    ASSERT_EQ(r.dump.at(lipstick).type, "MakeUpTool");
    const Box tool = r.dump.at(lipstick).box;
    // The tip is the picture's top-left corner; held by its centre, the tip
    // lies half the unscaled picture left of and above the finger (at rest
    // the tool is shown at 0.8).
    const float halfW = tool.w / 0.8f / 2, halfH = tool.h / 0.8f / 2;
    const Box lips{282, 408, 76, 26};
    const std::string bare = p.shot("lips_bare");
    for (float tipX : {lips.x + 8, lips.x + lips.w - 4}) {
        p.drag(tool.cx(), tool.cy(), tipX + halfW, lips.cy() - halfH, 16);
        p.wait(30);  // the tool glides home and leaves the lips in view
    }
    const std::string painted = p.shot("lips_painted");
    tapShown(r, "public_btn_next");
    p.wait(40);
    p.tap(r.dump.at(r.dump.find("public_btn_next", true)).box);
    p.wait(90);  // the cheer, then the slide
    r = p.look();
    EXPECT_GE(r.count("effect start Sound/Model/"), 2u) << "voice lines for model and colour";
    EXPECT_GE(r.count("effect start Sound/Game/Makeup/lip_use.mp3"), 2u) << r.describe();
    EXPECT_GT(flow::changedFraction(bare, painted, lips, kHeight), 0.15f) << "the lipstick painted nothing";
    ASSERT_EQ(r.dump.sceneLayer(), "Dress") << r.describe();

    // --- dress-up: a category opened, an item put on ---------------------
    tapShown(r, "top");
    p.wait(40);
    r = p.look();
    const int items = r.dump.find("item_box", true);
    ASSERT_GE(items, 0) << "the item panel opens\n" << r.describe();
    const std::vector<int> cells = r.dump.findType("MenuItemSprite", items);
    ASSERT_FALSE(cells.empty());
    const std::string plain = p.shot("dress_plain");
    p.tap(r.dump.at(cells[0]).box);
    p.wait(40);
    const std::string dressed = p.shot("dress_top");
    r = p.look();
    EXPECT_GT(flow::changedFraction(plain, dressed, Box{200, 150, 240, 650}, kHeight), 0.02f) << "nothing was put on";

    // --- share screen, then the photo -------------------------------------
    tapShown(r, "public_btn_next");
    p.wait(60);
    r = p.look();
    ASSERT_GE(r.dump.find("share_root", true), 0) << r.describe();
    EXPECT_LT(r.dump.find("dressup_root", true), 0) << "the dressing controls leave with the share screen";
    EXPECT_GE(r.indexOf("music start Sound/BG/back-on-track.mp3"), 0);
    tapShown(r, "share_btn_photo");
    p.wait(30);
    r = p.look();
    EXPECT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.count("alert "), 1u) << r.describe();
    long alertAt = -1;
    for (size_t i = 0; i < r.events.size(); ++i)
        if (r.events[i].rfind("alert ", 0) == 0) alertAt = long(i);
    const std::string message = "|Image was saved to your Pictures folder!";
    const std::string& line = r.events[size_t(alertAt)];
    ASSERT_GE(line.size(), message.size());
    EXPECT_EQ(line.substr(line.size() - message.size()), message) << line;

    const std::vector<std::string> photos = flow::filesEndingWith(p.picturesDir(), ".jpg");
    ASSERT_EQ(photos.size(), 1u) << "exactly one photo";
    EXPECT_TRUE(flow::filesEndingWith(p.userPicturesDir(), ".jpg").empty()) << "none in the user's own pictures";
    const std::filesystem::path photo(photos[0]);
    EXPECT_EQ(photo.parent_path().filename(), "default");
    const std::string stem = photo.stem().string();
    EXPECT_TRUE(!stem.empty() && std::all_of(stem.begin(), stem.end(), [](char c) { return std::isdigit(c); }))
        << "named by its millisecond time stamp: " << stem;
    std::ifstream in(photos[0], std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 2u);
    EXPECT_EQ(uint8_t(bytes[0]), 0xFF);
    EXPECT_EQ(uint8_t(bytes[1]), 0xD8) << "a JPEG";
    auto* image = new eng::Image();
    ASSERT_TRUE(image->initWithImageData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_EQ(image->getWidth(), kWidth);
    EXPECT_EQ(image->getHeight(), kHeight);
    image->release();
}

// Back and home dialogs of the play scenes: no keeps the scene, yes leaves;
// reset rebuilds the scene; the settings box's home goes to the title.
TEST_F(GameFlowTest, BackAndHomeDialogsOfThePlayScenes) {
    Playthrough& p = *m_play;
    ASSERT_NO_FATAL_FAILURE(reachSpa(2));
    RunResult r = p.look();
    ASSERT_TRUE(shownDialogs(r.dump).empty());

    // Back key: the back dialog (the first of the three); no keeps the spa.
    // One press asks the screens once (the dispatcher logs every question).
    p.backKey();
    p.wait(40);
    r = p.look();
    std::vector<int> dialogs = shownDialogs(r.dump);
    ASSERT_EQ(dialogs.size(), 1u) << r.describe();
    EXPECT_EQ(r.logCount("operator() 6 onKey"), 1u) << "one press, one answer";
    const std::vector<int> all = [&] {
        std::vector<int> v;
        for (int i : r.dump.findType("Layer"))
            if (r.dump.at(i).name == "PopUpLayer") v.push_back(i);
        return v;
    }();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(dialogs[0], all[0]) << "the back dialog";
    tapShown(r, "popup_btn_no", dialogs[0]);
    p.wait(40);
    r = p.look();
    EXPECT_TRUE(shownDialogs(r.dump).empty());
    EXPECT_EQ(r.dump.sceneLayer(), "Spa");

    // Reset from the settings box: yes builds a fresh spa scene. The box
    // starts closed; the gear opens it.
    EXPECT_LT(r.dump.find("settings_btn_reset", true), 0) << "the box starts closed";
    tapShown(r, "public_btn_settings");
    p.wait(30);
    r = p.look();
    tapShown(r, "settings_btn_reset");
    p.wait(40);
    r = p.look();
    dialogs = shownDialogs(r.dump);
    ASSERT_EQ(dialogs.size(), 1u);
    tapShown(r, "popup_btn_yes", dialogs[0]);
    p.wait(120);
    r = p.look();
    EXPECT_EQ(r.count("scene Spa"), 2u) << r.describe();
    EXPECT_EQ(r.dump.sceneLayer(), "Spa");

    // The on-screen back button, yes: model selection again.
    tapShown(r, "public_btn_back");
    p.wait(40);
    r = p.look();
    dialogs = shownDialogs(r.dump);
    ASSERT_EQ(dialogs.size(), 1u);
    tapShown(r, "popup_btn_yes", dialogs[0]);
    p.wait(120);
    r = p.look();
    ASSERT_EQ(r.dump.sceneLayer(), "Choose") << r.describe();
    EXPECT_EQ(r.count("effect start Sound/UI/button_previous.mp3 "), 1u);

    // Model 3 this time; then home from the settings box, the second dialog.
    std::vector<Box> pictures(4);
    for (int i : r.dump.findType("ShapeButton")) pictures.at(size_t(r.dump.at(i).tag)) = r.dump.at(i).box;
    p.tap(pictures[2].x + 0.65f * pictures[2].w, pictures[2].y + 0.77f * pictures[2].h);
    p.wait(150);
    r = p.look();
    ASSERT_EQ(r.dump.sceneLayer(), "Spa") << r.describe();
    EXPECT_GE(r.indexOf("model 3"), 0);
    tapShown(r, "public_btn_settings");
    p.wait(30);
    r = p.look();
    tapShown(r, "settings_btn_home");
    p.wait(40);
    r = p.look();
    dialogs = shownDialogs(r.dump);
    ASSERT_EQ(dialogs.size(), 1u);
    std::vector<int> popups;
    for (int i : r.dump.findType("Layer"))
        if (r.dump.at(i).name == "PopUpLayer") popups.push_back(i);
    ASSERT_EQ(popups.size(), 3u);
    EXPECT_EQ(dialogs[0], popups[1]) << "the home dialog";
    tapShown(r, "popup_btn_yes", dialogs[0]);
    p.wait(120);
    r = p.look();
    EXPECT_EQ(r.dump.sceneLayer(), "Home") << r.describe();
    EXPECT_EQ(r.count("scene Home"), 2u);
    EXPECT_EQ(r.exitCode, 0);
}

// The GL context lost in every scene, as a phone loses it in the background
// (the host saves, destroys the EGL context and makes a new one; the engine
// rebuilds on return): each scene shows the same pixels as just before, the
// paint included, and the photo comes out the same. One run for all of it.
TEST_F(GameFlowTest, TheContextLostInEverySceneComesBackWithTheSamePixelsAndPhoto) {
    Playthrough& p = *m_play;
    p.setHostOptions("--lose-context-on-background");
    ASSERT_NO_FATAL_FAILURE(reachSpa(2));
    RunResult r = m_atSpa;
    const Box screen{0, 0, float(kWidth), float(kHeight)};
    struct Loss {
        std::string scene, before, after;
        Box paint;
    };
    std::vector<Loss> losses;
    auto loseHere = [&](const std::string& scene, const Box& paint) {
        Loss l{scene, p.shot(scene + "_before"), "", paint};
        p.backgroundAndBack(6);
        l.after = p.shot(scene + "_after");
        losses.push_back(l);
        p.wait(2);
    };

    // Spa: cleansing milk lathers the face.
    std::vector<Box> tools = shownOnScreen(r.dump, "SpaTool");
    ASSERT_EQ(tools.size(), 4u);
    const Box face{150, 290, 340, 330};
    const std::string clean = p.shot("spa_clean");
    for (auto [x, y] : {std::pair{200.f, 610.f}, {320.f, 380.f}}) {
        p.drag(tools[0].cx(), tools[0].cy(), x, y, 20);
        p.wait(8);
    }
    loseHere("spa", face);
    const int spaNext = r.dump.find("public_btn_next", true);
    ASSERT_GE(spaNext, 0);
    for (int page = 0; page < 4; ++page) {
        p.tap(r.dump.at(spaNext).box);
        p.wait(page == 3 ? 90 : 30);  // the finished spa is cheered, then makeup slides in
    }
    r = p.look();
    ASSERT_EQ(r.dump.sceneLayer(), "MakeUp") << r.describe();

    // Makeup: the lips painted with a lipstick colour.
    tapShown(r, "public_btn_next");
    p.wait(40);
    r = p.look();
    tapShown(r, "lipstick");
    p.wait(40);
    r = p.look();
    const int box = r.dump.find("makeup_box", true);
    ASSERT_GE(box, 0) << r.describe();
    const std::vector<int> colours = r.dump.findType("MenuItemSprite", box);
    ASSERT_GE(colours.size(), 3u);
    p.tap(r.dump.at(colours[2]).box);
    p.wait(20);
    const Box tool = r.dump.at(r.dump.find("lipstick", true)).box;
    const float halfW = tool.w / 0.8f / 2, halfH = tool.h / 0.8f / 2;
    const Box lips{282, 408, 76, 26};
    const std::string bare = p.shot("lips_bare");
    for (float tipX : {lips.x + 8, lips.x + lips.w - 4}) {
        p.drag(tool.cx(), tool.cy(), tipX + halfW, lips.cy() - halfH, 16);
        p.wait(30);
    }
    loseHere("makeup", lips);
    tapShown(r, "public_btn_next");
    p.wait(40);
    p.tap(r.dump.at(r.dump.find("public_btn_next", true)).box);
    p.wait(90);  // the finished makeup is cheered, then dress-up slides in
    r = p.look();
    ASSERT_EQ(r.dump.sceneLayer(), "Dress") << r.describe();

    // Dress-up: an item put on; the makeup canvas shows on the face.
    tapShown(r, "top");
    p.wait(40);
    r = p.look();
    const int items = r.dump.find("item_box", true);
    ASSERT_GE(items, 0) << r.describe();
    const std::vector<int> cells = r.dump.findType("MenuItemSprite", items);
    ASSERT_FALSE(cells.empty());
    p.tap(r.dump.at(cells[0]).box);
    p.wait(150);  // the stars of the new item have faded
    loseHere("dress", lips);

    // Share screen, then the photo before and after one more loss.
    tapShown(r, "public_btn_next");
    p.wait(60);
    r = p.look();
    ASSERT_GE(r.dump.find("share_root", true), 0) << r.describe();
    // The falling flowers live up to 17 s and the cheer's sparkles move on
    // meanwhile; the loss and the two photos wait them out so that each pair
    // pictures the same moment. A tap on the bare wall a second before the
    // loss keeps the idle hint's hand (which moves) away from that moment.
    p.wait(990);
    p.tap(60, 480);
    p.wait(60);
    loseHere("share", lips);
    tapShown(r, "share_btn_photo");
    p.wait(30);
    p.backgroundAndBack(6);
    p.wait(62);  // the camera takes one photo a second
    tapShown(r, "share_btn_photo");
    p.wait(30);
    r = p.look();
    EXPECT_EQ(r.exitCode, 0) << r.describe();
    EXPECT_EQ(r.count("context-lost"), 5u) << r.describe();
    EXPECT_GT(flow::changedFraction(clean, losses[0].before, face, kHeight), 0.02f) << "the milk left no lather";
    EXPECT_GT(flow::changedFraction(bare, losses[1].before, lips, kHeight), 0.15f) << "the lipstick painted nothing";

    for (const Loss& l : losses) {
        SCOPED_TRACE(l.scene);
        const float all = flow::changedFraction(l.before, l.after, screen, kHeight, 0);
        const float paint = flow::changedFraction(l.before, l.after, l.paint, kHeight, 0);
        std::printf("[context loss] %-7s screen changed %.5f, paint changed %.5f\n", l.scene.c_str(), all, paint);
        EXPECT_EQ(paint, 0.f) << "the paint comes back";
        EXPECT_EQ(all, 0.f) << "the scene comes back";
    }

    const std::vector<std::string> photos = flow::filesEndingWith(p.picturesDir(), ".jpg");
    ASSERT_EQ(photos.size(), 2u) << r.describe();
    const float photoChange = flow::changedFraction(photos[0], photos[1], screen, kHeight, 0);
    std::printf("[context loss] photo   changed %.5f\n", photoChange);
    EXPECT_EQ(photoChange, 0.f) << "the same photo after the loss";
}

}  // namespace
