// The headless host: script parsing and a whole scripted run that taps,
// presses back, writes a screenshot and a tree dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "engine/app/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/hosts/headless/HeadlessHost.h"
#include "engine/hosts/headless/HostScript.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Renderer.h"
#include "engine/canvas/RenderTexture.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace eng;
using eng::headless::HostStep;
using testsupport::EngineFixture;

TEST(HostScript, ExpandsLinesIntoTimedSteps) {
    const std::string script =
        "# a comment\n"
        "at 120 tap 320 480\n"
        "\n"
        "at 130 drag 100 100 300 300 over 2   # trailing comment\n"
        "at 200 key back\n"
        "at 240 shot out.png\n"
        "at 250 finger 2 down 10 20\n"
        "at 250 finger 0 move 30 40\n"
        "at 251 finger 2 up 11 21\n"
        "at 252 cancel-touches\n"
        "at 300 background\n"
        "at 310 lose-context\n"
        "at 320 resize 2400 1080\n"
        "at 330 safe-area 0 100 0 48.5\n";
    std::vector<HostStep> steps;
    std::string error;
    ASSERT_TRUE(headless::parseScript(script, steps, error)) << error;
    headless::sortSteps(steps);
    using K = HostStep::Kind;
    struct Want { int frame; K kind; int finger; float x, y; };
    // One back key per press: a single step, no release a frame later.
    const Want want[] = {
        {120, K::TouchDown, 0, 320, 480}, {121, K::TouchUp, 0, 320, 480},   {130, K::TouchDown, 0, 100, 100},
        {131, K::TouchMove, 0, 200, 200}, {132, K::TouchMove, 0, 300, 300}, {133, K::TouchUp, 0, 300, 300},
        {200, K::Key, 0, 0, 0},           {240, K::Shot, 0, 0, 0},          {250, K::TouchDown, 2, 10, 20},
        {250, K::TouchMove, 0, 30, 40},   {251, K::TouchUp, 2, 11, 21},     {252, K::CancelTouches, 0, 0, 0},
        {300, K::Background, 0, 0, 0},    {310, K::LoseContext, 0, 0, 0},   {320, K::Resize, 0, 0, 0},
        {330, K::SafeArea, 0, 0, 0},
    };
    ASSERT_EQ(steps.size(), sizeof(want) / sizeof(want[0]));
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(steps[i].frame, want[i].frame);
        EXPECT_EQ(steps[i].kind, want[i].kind);
        EXPECT_EQ(steps[i].finger, want[i].finger);
        EXPECT_FLOAT_EQ(steps[i].x, want[i].x);
        EXPECT_FLOAT_EQ(steps[i].y, want[i].y);
    }
    EXPECT_EQ(steps[6].key, int(KeyCode::BACK));
    EXPECT_EQ(steps[7].path, "out.png");
    EXPECT_EQ(steps[14].width, 2400);
    EXPECT_EQ(steps[14].height, 1080);
    EXPECT_FLOAT_EQ(steps[15].left, 0);
    EXPECT_FLOAT_EQ(steps[15].top, 100);
    EXPECT_FLOAT_EQ(steps[15].right, 0);
    EXPECT_FLOAT_EQ(steps[15].bottom, 48.5f);
}

TEST(HostScript, BadLinesNameTheirLineNumber) {
    const char* bad[] = {
        "tap 1 2",                        // no 'at'
        "at x tap 1 2",                   // frame not a number
        "at 5 tap 1",                     // missing y
        "at 5 drag 1 2 3 4 over 0",       // no steps
        "at 5 fly 1 2",                   // unknown verb
        "at 5 key sideways",              // unknown key
        "at 5 shot",                      // no path
        "at 5 tap 1 2 3",                 // extra word
        "at 5 finger 1 down 3",           // missing y
        "at 5 finger -1 down 3 4",        // negative id
        "at 5 finger 1 lift 3 4",         // unknown phase
        "at 5 finger x down 3 4",         // id not a number
        "at 5 cancel-touches 1",          // extra word
        "at 5 resize 100",                // missing height
        "at 5 resize 0 100",              // no width
        "at 5 resize 100 x",              // height not a number
        "at 5 resize 20000 100",          // beyond any GL limit
        "at 5 safe-area 0 1 2",           // three insets
        "at 5 safe-area 0 -1 0 0",        // negative
        "at 5 safe-area 0 20000 0 0",     // beyond any surface
        // Numbers past what a run can use: none may overflow a frame or
        // make more steps than a long session would.
        "at 2147483647 tap 1 2",                     // frame past the last
        "at 99999999999 tap 1 2",                    // not even an int
        "at 100000000 tap 1 2",                      // the release falls past the last frame
        "at 99999990 drag 1 2 3 4 over 10",          // so does the drag's
        "at 2147483600 drag 1 2 3 4 over 1000",      // and would overflow
        "at 5 drag 1 2 3 4 over 2000000000",         // two billion steps
        "at 5 drag 1 2 3 4 over 10001",              // just past the step bound
        "at 5 tap 1e9 2",                            // far off any surface
        "at 5 drag 0 0 -3e38 0 over 2",              // likewise, negative
        "at 5 finger 1 move 3 100001",               // just past the point bound
    };
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        std::vector<HostStep> steps;
        std::string error;
        EXPECT_FALSE(headless::parseScript(std::string("at 1 tap 0 0\n") + line + "\n", steps, error));
        EXPECT_EQ(error.rfind("line 2:", 0), 0u) << error;
    }
    int frame = 0;
    std::string path;
    EXPECT_TRUE(headless::parseFramePath("12:shots/a.png", frame, path));
    EXPECT_EQ(frame, 12);
    EXPECT_EQ(path, "shots/a.png");
    EXPECT_FALSE(headless::parseFramePath("12", frame, path));
    EXPECT_FALSE(headless::parseFramePath(":a.png", frame, path));
    EXPECT_FALSE(headless::parseFramePath("x:a.png", frame, path));
    EXPECT_FALSE(headless::parseFramePath("2147483647:a.png", frame, path));
}

TEST(HostScript, TakesLinesRightAtTheirBounds) {
    struct Case {
        const char* line;
        int lastFrame;  // of the steps the line makes
        size_t steps;
    };
    const Case cases[] = {
        {"at 99999999 tap 100000 -100000", 100000000, 2},
        {"at 5 drag -100000 0 100000 0 over 10000", 10006, 10002},
        {"at 100000000 shot last.png", 100000000, 1},
        {"at 5 safe-area 16384 0 0 16384", 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<HostStep> steps;
        std::string error;
        ASSERT_TRUE(headless::parseScript(c.line, steps, error)) << error;
        headless::sortSteps(steps);
        EXPECT_EQ(steps.size(), c.steps);
        EXPECT_EQ(steps.back().frame, c.lastFrame);
    }
    int frame = 0;
    std::string path;
    EXPECT_TRUE(headless::parseFramePath("100000000:a.png", frame, path));
}

namespace {

// A scene with a tappable red square at the top-left and a back key that
// ends the main loop.
class ScriptedApp : public Application {
public:
    std::vector<Vec2> taps;
    Layer* probe = nullptr;  // the scene's layer
    // Frames the run advanced (the host's engine context ends with the run).
    unsigned long framesRun = 0;
    bool applicationDidFinishLaunching() override {
        Director* director = Director::getInstance();
        GLView* view = director->getOpenGLView();
        if (!view) return false;
        Scheduler::getInstance()->scheduleUpdate([this](float) { ++framesRun; }, this, 0, false);
        view->setDesignResolutionSize(640, 960, ResolutionPolicy::NO_BORDER);
        Scene* scene = Scene::create();
        Layer* layer = Layer::create();
        layer->setName("Probe");
        scene->addChild(layer);
        probe = layer;
        LayerColor* square = LayerColor::create(Color4B(255, 0, 0, 255), 100, 100);
        square->setName("square");
        square->setTag(7);
        square->setPosition(0, 860);
        layer->addChild(square, 3);
        auto* touch = EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [this](Touch* t, Event*) {
            taps.push_back(t->getLocation());
            return true;
        };
        EventDispatcher::getInstance()->addEventListenerWithFixedPriority(touch, 1);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [](KeyCode code, Event*) {
            if (code == KeyCode::BACK) Director::getInstance()->end();
        };
        EventDispatcher::getInstance()->addEventListenerWithFixedPriority(keys, 1);
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

}  // namespace

class HeadlessHostTest : public EngineFixture {
protected:
    // Runs the host on the app with the arguments after the program name;
    // returns what it printed.
    std::string runWith(Application& app, std::vector<std::string> args, int* rc = nullptr) {
        // The program name goes in before any pointer is taken, because inserting moves the
        // strings and would leave earlier pointers dangling.
        args.insert(args.begin(), "salon");
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        // The closing null follows the C convention for argv and is not part of the count:
        // args.size() is passed, not argv.size().
        argv.push_back(nullptr);
        ::testing::internal::CaptureStdout();
        const int code = headless::runHost(int(args.size()), argv.data(), app);
        if (rc) *rc = code;
        return ::testing::internal::GetCapturedStdout();
    }
};

namespace {

// The scripted app plus a canvas, painted once at launch, in the middle of
// the screen; the app stops its frame loop in the background as the game
// does.
class PaintingApp : public ScriptedApp {
public:
    bool applicationDidFinishLaunching() override {
        if (!ScriptedApp::applicationDidFinishLaunching()) return false;
        RenderTexture* canvas = RenderTexture::create(200, 200);
        if (!canvas) return false;
        std::vector<uint8_t> px(40 * 40 * 4);
        for (size_t i = 0; i < px.size(); i += 4) {
            px[i] = 20;
            px[i + 1] = 90;
            px[i + 2] = 250;
            px[i + 3] = 255;
        }
        auto* texture = new Texture2D();
        texture->initWithData(px.data(), 40, 40);
        Sprite* stroke = Sprite::createWithTexture(texture);
        texture->release();
        stroke->setScale(3.f);
        stroke->setPosition(100, 100);
        canvas->begin();
        stroke->visit(Renderer::getInstance());
        canvas->end();
        canvas->setPosition(320, 480);
        probe->addChild(canvas);
        return true;
    }
    void applicationDidEnterBackground() override { Director::getInstance()->stopAnimation(); }
    void applicationWillEnterForeground() override { Director::getInstance()->startAnimation(); }
};

}  // namespace

// A real loss of the EGL context from the command line: saved on the way to
// the background, or sudden (the canvas copied its paint at the end of the
// frame it was drawn in), with or without a bound on how stale the copy
// may get.
TEST_F(HeadlessHostTest, LostContextsFromTheScriptAndTheBackgroundOption) {
    struct Case {
        const char* name;
        std::vector<std::string> options;
        const char* lines;
    } const cases[] = {
        {"background", {"--lose-context-on-background"}, "at 5 background\nat 9 foreground\n"},
        {"sudden, copies bounded", {"--canvas-backup", "2"}, "at 6 lose-context\n"},
        {"sudden", {}, "at 6 lose-context\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = writableDir();
        const std::string script = dir + "loss.txt";
        std::ofstream(script) << "at 4 shot " + dir + "before.png\n" << c.lines << "at 12 shot " + dir + "after.png\n";
        std::vector<std::string> args = {"--size", "320x480", "--frames", "12", "--script", script};
        args.insert(args.end(), c.options.begin(), c.options.end());
        PaintingApp app;
        int rc = -1;
        const std::string out = runWith(app, args, &rc);
        EXPECT_EQ(rc, 0);
        EXPECT_NE(out.find("event context-lost\n"), std::string::npos) << out;
        Image before, after;
        ASSERT_TRUE(before.initWithImageFile(dir + "before.png"));
        ASSERT_TRUE(after.initWithImageFile(dir + "after.png"));
        const uint8_t* paint = before.getData() + (240 * 320 + 160) * 4;
        ASSERT_EQ(paint[2], 250) << "the paint shows before";
        EXPECT_TRUE(std::equal(before.getData(), before.getData() + before.getDataLen(), after.getData()));
        const uint8_t* square = after.getData() + (10 * 320 + 10) * 4;
        EXPECT_EQ(square[0], 255) << "the rest of the scene draws";
    }
}

// Follows one script from end to end: the tap at 3, the shot and dump at 6, then the back key at
// 8. The printed events, the recorded tap, the picture and the tree are each checked against it.
TEST_F(HeadlessHostTest, ScriptedRunTapsShootsDumpsAndEndsOnBack) {
    const std::string dir = writableDir();
    const std::string script = dir + "input.txt";
    std::ofstream(script) << "at 3 tap 50 50\n"
                             "at 6 shot " + dir + "shot.png\n"
                             "at 6 dump " + dir + "tree.json\n"
                             "at 8 key back\n";
    std::string scriptArg = script;
    // The limit of 100 frames is far above the back press at 8, so a run that ignores the key
    // shows up in the frame count.
    std::vector<std::string> args = {"salon", "--headless", "--size", "320x480", "--frames", "100", "--script",
                                     scriptArg};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    ScriptedApp app;
    ::testing::internal::CaptureStdout();
    const int rc = headless::runHost(int(args.size()), argv.data(), app);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(rc, 0);
    EXPECT_NE(out.find("event scene Probe\n"), std::string::npos) << out;
    EXPECT_NE(out.find("event shot " + dir + "shot.png\n"), std::string::npos) << out;
    EXPECT_NE(out.find("event end\n"), std::string::npos) << out;
    EXPECT_EQ(app.framesRun, 7u) << "the back press before frame 8 ends the run";

    // Screen pixels (50, 50) from the top-left of a half-size frame are
    // design point (100, 860).
    ASSERT_EQ(app.taps.size(), 1u);
    EXPECT_NEAR(app.taps[0].x, 100.f, 0.01f);
    EXPECT_NEAR(app.taps[0].y, 860.f, 0.01f);

    Image shot;
    ASSERT_TRUE(shot.initWithImageFile(dir + "shot.png"));
    EXPECT_EQ(shot.getWidth(), 320);
    EXPECT_EQ(shot.getHeight(), 480);
    const uint8_t* topLeft = shot.getData() + (10 * 320 + 10) * 4;
    EXPECT_EQ(topLeft[0], 255);
    EXPECT_EQ(topLeft[1], 0);
    // Column 310, row 470, near the bottom-right corner and well clear of the square, so no red
    // may show.
    const uint8_t* bottomRight = shot.getData() + (470 * 320 + 310) * 4;
    EXPECT_EQ(bottomRight[0], 0);

    std::ifstream in(dir + "tree.json");
    // The last argument turns exceptions off: malformed or absent JSON gives a discarded value,
    // which the next line catches before any field is read.
    nlohmann::json tree = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(tree.is_discarded());
    EXPECT_EQ(tree["type"], "Scene");
    const auto& layer = tree["children"][0];
    EXPECT_EQ(layer["name"], "Probe");
    const auto& square = layer["children"][0];
    EXPECT_EQ(square["type"], "LayerColor");
    EXPECT_EQ(square["tag"], 7);
    EXPECT_EQ(square["z"], 3);
    EXPECT_EQ(square["visible"], true);
    // The box is in design points although the frame is half that size: 0, 860 and 100 are the
    // numbers given at launch.
    EXPECT_FLOAT_EQ(square["bbox"]["x"].get<float>(), 0.f);
    EXPECT_FLOAT_EQ(square["bbox"]["y"].get<float>(), 860.f);
    EXPECT_FLOAT_EQ(square["bbox"]["width"].get<float>(), 100.f);
}

// --stats turns the frame statistics on after the launch: a white stroke of
// the "16.7" frame time shows in the lower-left corner of the shot (frame
// pixels at half the design size: the '1' at x 8..10, 3..9 up from the
// bottom), and the shot without it is black there.
TEST_F(HeadlessHostTest, StatsOptionDrawsTheFrameStatistics) {
    const std::string dir = writableDir();
    for (bool stats : {false, true}) {
        SCOPED_TRACE(stats ? "--stats" : "without");
        const std::string shot = dir + (stats ? "stats.png" : "plain.png");
        std::vector<std::string> args = {"salon", "--headless", "--size", "320x480", "--frames", "3", "--shot",
                                         "3:" + shot};
        // Added before the pointers are collected, since growing args may move its strings.
        if (stats) args.push_back("--stats");
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ScriptedApp app;
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(headless::runHost(int(args.size()), argv.data(), app), 0);
        ::testing::internal::GetCapturedStdout();
        Image image;
        ASSERT_TRUE(image.initWithImageFile(shot));
        // Column 9 and 6 rows up from the bottom, row 474 from the top, which falls inside the '1'
        // described above.
        const uint8_t* p = image.getData() + ((480 - 6) * 320 + 9) * 4;
        EXPECT_EQ(p[0], stats ? 255 : 0);
        EXPECT_EQ(p[1], stats ? 255 : 0);
    }
}

TEST_F(HeadlessHostTest, BadOptionsExitWithUsage) {
    ScriptedApp app;
    const char* cases[][3] = {{"salon", "--size", "12"}, {"salon", "--frames", "-3"}, {"salon", "--bogus", "1"},
                              {"salon", "--shot", "nopath"},    {"salon", "--safe-area", "1,2,3"},
                              {"salon", "--safe-area", "0,-1,0,0"}, {"salon", "--safe-area", "0,1,0,0,5"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c[1]);
        std::vector<char*> argv = {const_cast<char*>(c[0]), const_cast<char*>(c[1]), const_cast<char*>(c[2]),
                                   nullptr};
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(headless::runHost(3, argv.data(), app), 2);
        ::testing::internal::GetCapturedStderr();
    }
}

namespace {

// Counts its own draws, noting for each how many touches had begun by then.
class DrawRecorder : public Node {
public:
    static DrawRecorder* create() { return createAutoreleased<DrawRecorder>(); }
    std::vector<int>* draws = nullptr;
    const int* touches = nullptr;
    void draw(Renderer*, const AffineTransform&, const VisitState&) override {
        if (draws && touches) draws->push_back(*touches);
    }
};

// A still screen: a red square that turns green at the first touch, and
// nothing scheduled that moves.
class StillApp : public Application {
public:
    std::vector<int> draws;  // per drawn frame: touches begun by then
    int touches = 0;
    bool applicationDidFinishLaunching() override {
        Director* director = Director::getInstance();
        director->getOpenGLView()->setDesignResolutionSize(640, 960, ResolutionPolicy::NO_BORDER);
        Scene* scene = Scene::create();
        LayerColor* square = LayerColor::create(Color4B(255, 0, 0, 255), 100, 100);
        square->setPosition(0, 860);
        scene->addChild(square);
        DrawRecorder* recorder = DrawRecorder::create();
        recorder->draws = &draws;
        recorder->touches = &touches;
        scene->addChild(recorder);
        auto* touch = EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [this, square](Touch*, Event*) {
            ++touches;
            square->setColor(Color3B(0, 255, 0));
            return true;
        };
        director->getEventDispatcher()->addEventListenerWithFixedPriority(touch, 1);
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

}  // namespace

// Frames on demand in the headless host: a still screen draws nothing for
// more than two seconds of its virtual clock, a tap draws on its own frame
// (the shot of that frame shows what the touch changed, the one before does
// not), and the frame numbers of the script keep their meaning.
TEST_F(HeadlessHostTest, AStillScreenDrawsNoFramesUntilATouchWhichDrawsAtOnce) {
    const std::string dir = writableDir();
    const std::string script = dir + "still.txt";
    std::ofstream(script) << "at 139 shot " + dir + "before.png\n"
                             "at 140 tap 50 50\n"
                             "at 140 shot " + dir + "touched.png\n";
    StillApp app;
    int rc = -1;
    runWith(app, {"--size", "320x480", "--frames", "200", "--script", script}, &rc);
    EXPECT_EQ(rc, 0);
    const long beforeTouch = std::count(app.draws.begin(), app.draws.end(), 0);
    EXPECT_LE(beforeTouch, 2) << "the launch's frames only, none in the 138 frames after";
    const long afterTouch = long(app.draws.size()) - beforeTouch;
    EXPECT_GE(afterTouch, 1);
    EXPECT_LE(afterTouch, 2) << "the tap's down and up, then nothing";

    Image before, touched;
    ASSERT_TRUE(before.initWithImageFile(dir + "before.png"));
    ASSERT_TRUE(touched.initWithImageFile(dir + "touched.png"));
    const size_t square = (10 * 320 + 10) * 4;
    EXPECT_EQ(before.getData()[square], 255) << "red before the touch";
    EXPECT_EQ(touched.getData()[square + 1], 255) << "green on the touch's own frame";
}
