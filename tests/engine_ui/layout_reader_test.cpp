// Layout files: building the tree, docking on three screen shapes, and what
// the reader does with broken files and broken widgets.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "UiTestSupport.h"
#include "engine/platform/GLView.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"

using eng::Size;
using eng::Vec2;
using namespace eng::ui;

namespace {

// Writes small JSON layouts, has LayoutReader build widget trees from them, and checks the trees
// through positions, taps and log lines. JSON reaches the reader by two routes: writeLayout puts a
// whole file under the pictures folder for the tests about files and the home screen, while
// fromString wraps a bare root object in a valid header. The fixture's base supplies the pictures,
// the search path that both pictures and layouts are found on, and the running scene. A restart
// replaces that folder and that scene, so a test that restarts the engine must do so before it
// writes a layout or calls stage().
class LayoutReaderTest : public uitest::UiFixture {
protected:
    // Returns the path relative to the pictures folder, which the reader can open because the
    // fixture put that folder on the search paths. The unnamed stream is destroyed at the end of
    // its statement, so the text is flushed and the file closed before the path is handed back.
    // Writing the same name again replaces the earlier text.
    std::string writeLayout(const std::string& name, const std::string& text) {
        std::string dir = picturesDir() + "studio/ui/";
        eng::FileUtils::getInstance()->createDirectory(dir);
        std::ofstream(dir + name) << text;
        return "studio/ui/" + name;
    }
    // The caller passes just the root object; the format and version around it are valid, so a
    // null result or a missing widget comes from the root's own content. The second argument,
    // "test.json", is the name the reader's log lines are expected to carry.
    Widget* fromString(const std::string& rootJson) {
        return LayoutReader::getInstance()->createWidgetFromJsonString(
            R"({"format":"salon-layout","version":1,"root":)" + rootJson + "}", "test.json");
    }
};

// Under a dock the position is a distance from the docked edge: home_btn_music at [70, 70] with
// right and top sits 70 in from both. With "center" it is an offset from the middle, and with
// "none" it stays a plain coordinate, so home_btn_play is centred across and 300 up. The sizes of
// 640 by 960 give way to fillVisible on the root and to fillParent on the panel inside it, which
// carries the new size down to the buttons.
const char* kHomeLayout = R"({
  "format": "salon-layout", "version": 1, "designSize": [640, 960],
  "root": { "type": "Layout", "name": "home_root", "size": [640, 960], "fillVisible": true,
    "children": [
      { "type": "Layout", "name": "home_abs", "size": [640, 960], "fillParent": true,
        "children": [
          { "type": "Button", "name": "home_btn_play", "position": [0, 300], "dock": ["center", "none"],
            "normal": "pics/btn_140.png" },
          { "type": "Button", "name": "home_btn_more", "position": [70, 70], "dock": ["left", "bottom"],
            "normal": "pics/btn_140.png" },
          { "type": "CheckBox", "name": "home_btn_music", "position": [70, 70], "dock": ["right", "top"],
            "background": "pics/btn_140.png", "cross": "pics/cross_60.png" }
        ] } ] } })";

// The frame size in pixels, not design units; the label goes into the failure trace.
struct Screen {
    const char* what;
    int w, h;
};
// One shape narrower than the 640 by 960 design, one with its exact proportions and one wider, so
// the design grows in height, not at all, or in width.
const Screen kScreens[] = {{"9:16", 720, 1280}, {"2:3", 800, 1200}, {"3:4", 768, 1024}};

// The expected places are worked out from the visible origin and size, so the same checks hold
// whichever way the design grew.
TEST_F(LayoutReaderTest, CornerButtonsStayInTheirCornersOnEveryScreenShape) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.what);
        // The game's no-border design size: the frame over the smaller scale.
        const float scale = std::min(s.w / 640.f, s.h / 960.f);
        // For 720 by 1280 the scales are 1.125 and 1.333, so the design becomes 640 by 1137.8; for
        // 768 by 1024 they are 1.2 and 1.067, which gives 720 by 960. The visible size and origin
        // are read after this call because it changes them.
        restart(s.w, s.h, s.w / scale, s.h / scale);
        const Size visible = eng::Director::getInstance()->getVisibleSize();
        const Vec2 origin = eng::Director::getInstance()->getVisibleOrigin();

        Widget* root = LayoutReader::getInstance()->createWidgetFromJsonFile(writeLayout("home.json", kHomeLayout));
        ASSERT_NE(root, nullptr);
        stage()->addChild(root);
        // The file says 640 by 960; on the 9:16 frame fillVisible must have made it 640 by 1137.8.
        EXPECT_EQ(root->getContentSize(), visible);
        Widget* more = Helper::seekWidgetByName(root, "home_btn_more");
        Widget* music = Helper::seekWidgetByName(root, "home_btn_music");
        Widget* play = Helper::seekWidgetByName(root, "home_btn_play");
        ASSERT_TRUE(more && music && play);

        // The zero vector is taken relative to the anchor, so this is the world position of the
        // button's centre, the point that docking places.
        const Vec2 moreAt = more->convertToWorldSpaceAR(Vec2());
        const Vec2 musicAt = music->convertToWorldSpaceAR(Vec2());
        const Vec2 playAt = play->convertToWorldSpaceAR(Vec2());
        EXPECT_NEAR(moreAt.x, origin.x + 70, 0.01);
        EXPECT_NEAR(moreAt.y, origin.y + 70, 0.01);
        EXPECT_NEAR(musicAt.x, origin.x + visible.width - 70, 0.01);
        EXPECT_NEAR(musicAt.y, origin.y + visible.height - 70, 0.01);
        EXPECT_NEAR(playAt.x, origin.x + visible.width / 2, 0.01);
        EXPECT_NEAR(playAt.y, origin.y + 300, 0.01);

        // And a tap on the screen's corner region reaches the check box.
        bool toggled = false;
        // The cast relies on home_btn_music being declared as a CheckBox in kHomeLayout.
        static_cast<CheckBox*>(music)->addEventListener([&](eng::Ref*, CheckBoxEventType) { toggled = true; });
        // The background picture is 140 square and centred 70 from both edges, so it reaches right
        // into the corner and a tap 20 units in from each edge lands on it.
        tap(origin.x + visible.width - 20, origin.y + visible.height - 20);
        EXPECT_TRUE(toggled);
    }
}

// The root is never added to a scene, so docking has to follow from the parent's size alone.
TEST_F(LayoutReaderTest, DockingIsAppliedAgainWhenTheParentIsResized) {
    Widget* root = fromString(R"({"type":"Layout","size":[640,960],"children":[
        {"type":"Layout","name":"abs","size":[10,10],"fillParent":true,"children":[
          {"type":"ImageView","name":"tr","image":"pics/box_60.png","position":[30,40],"dock":["right","top"]}]}]})");
    ASSERT_NE(root, nullptr);
    Widget* abs = Helper::seekWidgetByName(root, "abs");
    Widget* tr = Helper::seekWidgetByName(root, "tr");
    // The panel's own size of 10 by 10 loses to fillParent.
    EXPECT_EQ(abs->getContentSize(), Size(640, 960));
    // Right and top distances of 30 and 40 in a 640 by 960 parent: 640 - 30 = 610 and 960 - 40 =
    // 920.
    EXPECT_EQ(tr->getPosition(), Vec2(610, 920));
    // One resize of the root must travel two levels: the panel refills its parent, then the
    // picture docks again at 720 - 30 = 690 and 1280 - 40 = 1240.
    root->setContentSize(Size(720, 1280));
    EXPECT_EQ(abs->getContentSize(), Size(720, 1280));
    EXPECT_EQ(tr->getPosition(), Vec2(690, 1240));
}

// The screen's safe area (a notch, system bars) reaches the layout through
// its screen-filling root: docking to an edge keeps the inset from it, a
// panel that fills its parent passes the insets on, a centred dock stays
// where it was, and the root itself still covers the whole screen.
TEST_F(LayoutReaderTest, EdgeDocksKeepClearOfTheSafeArea) {
    // The design has the frame's own proportions, 1.125 pixels per unit both ways, so nothing is
    // cropped and the expected positions below need no visible origin added.
    restart(720, 1280, 640, 1137.7778f);
    eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
    const float px = view->getScaleX();  // surface pixels per unit
    // The insets are given in surface pixels, hence the factor: 20 units are 22.5 pixels here. The
    // order is left, top, right, bottom, as the expected positions below show. They are set before
    // the layout is built, so the first fit already takes them into account.
    view->setSafeAreaInsets(eng::SafeAreaInsets{20 * px, 100 * px, 30 * px, 40 * px});
    Widget* root = LayoutReader::getInstance()->createWidgetFromJsonFile(writeLayout("home.json", kHomeLayout));
    ASSERT_NE(root, nullptr);
    stage()->addChild(root);
    const Size visible = eng::Director::getInstance()->getVisibleSize();
    EXPECT_EQ(root->getContentSize(), visible) << "the panel itself runs to the edges";
    struct Case { const char* name; float x, y; };
    // Edge docks add the inset to their own distance: home_btn_more lands at 20 + 70 = 90 across
    // and 40 + 70 = 110 up. home_btn_play has no edge dock, so neither the uneven side insets nor
    // the bottom one shift it.
    const Case cases[] = {
        {"home_btn_more", 20 + 70, 40 + 70},
        {"home_btn_music", visible.width - 30 - 70, visible.height - 100 - 70},
        {"home_btn_play", visible.width / 2, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec2 at = Helper::seekWidgetByName(root, c.name)->convertToWorldSpaceAR(Vec2());
        EXPECT_NEAR(at.x, c.x, 0.01);
        EXPECT_NEAR(at.y, c.y, 0.01);
    }
    // The insets cleared: fitting again puts the buttons back.
    view->setSafeAreaInsets(eng::SafeAreaInsets{});
    root->fitToVisible();
    const Vec2 music = Helper::seekWidgetByName(root, "home_btn_music")->convertToWorldSpaceAR(Vec2());
    // Without the 100 unit top inset the check box is back at its plain distance of 70 from the
    // top.
    EXPECT_NEAR(music.y, visible.height - 70, 0.01);
}

// A screen-filling root inside a layer that was moved within its scene (a
// screen laid out for another shape) still covers the visible area: it is
// placed in the scene's space, not its parent's.
TEST_F(LayoutReaderTest, AScreenFillingRootInAMovedLayerCoversTheScreen) {
    // For the root's corner to land on the world origin, its position inside this layer has to
    // cancel the layer's offset, so (300, -120) calls for (-300, 120).
    eng::Node* moved = eng::Node::create();
    moved->setPosition(Vec2(300, -120));
    stage()->addChild(moved);
    Widget* root = LayoutReader::getInstance()->createWidgetFromJsonFile(writeLayout("home.json", kHomeLayout));
    ASSERT_NE(root, nullptr);
    moved->addChild(root);
    const Vec2 corner = root->convertToWorldSpace(Vec2());
    EXPECT_NEAR(corner.x, 0, 0.01);
    EXPECT_NEAR(corner.y, 0, 0.01);
    moved->setPosition(Vec2(-50, 40));
    // The layer has moved since the root was placed, so the root is fitted again to cancel the new
    // offset.
    root->fitToVisible();
    const Vec2 again = root->convertToWorldSpace(Vec2());
    EXPECT_NEAR(again.x, 0, 0.01);
    EXPECT_NEAR(again.y, 0, 0.01);
}

TEST_F(LayoutReaderTest, BuildsEveryWidgetTypeWithItsKeys) {
    // Most values differ from what a widget would plausibly have by default, and the paired ones
    // differ from each other, so an ignored key or swapped components would show.
    Widget* root = fromString(R"({"type":"Layout","name":"root","size":[640,960],
      "backgroundColor":[10,20,30,255],"clip":true,"children":[
        {"type":"ImageView","name":"img","image":"pics/box_60.png","position":[1,2],"anchor":[0,1],
         "scale":[2,3],"z":5,"tag":42,"visible":false,"opacity":128,"color":[255,0,0]},
        {"type":"Button","name":"btn","normal":"pics/red_100x50.png","pressed":"pics/green_100x50.png",
         "enabled":false,"pressZoom":0.25,"title":"Go","titleFontSize":20},
        {"type":"CheckBox","name":"chk","background":"pics/box_60.png","cross":"pics/cross_60.png","selected":true},
        {"type":"Text","name":"txt","text":"Hello","fontSize":30},
        {"type":"PageView","name":"pages","size":[300,200],"children":[
          {"type":"Layout","name":"p0","size":[300,200]},{"type":"Layout","name":"p1","size":[300,200]}]},
        {"type":"ListView","name":"list","size":[100,300],"itemMargin":5,"bounce":false,"children":[
          {"type":"Button","name":"i0","normal":"pics/red_100x50.png"},
          {"type":"Button","name":"i1","normal":"pics/red_100x50.png"}]}]})");
    ASSERT_NE(root, nullptr);
    auto* layout = dynamic_cast<Layout*>(root);
    ASSERT_NE(layout, nullptr);
    EXPECT_TRUE(layout->isClippingEnabled());
    EXPECT_TRUE(layout->hasBackgroundColor());
    EXPECT_EQ(root->getAnchorPoint(), Vec2(0, 0));  // a panel's default anchor

    auto* img = dynamic_cast<ImageView*>(Helper::seekWidgetByName(root, "img"));
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->getPosition(), Vec2(1, 2));
    EXPECT_EQ(img->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(img->getContentSize(), Size(60, 60));  // the picture's size
    EXPECT_FLOAT_EQ(img->getScaleX(), 2);
    EXPECT_FLOAT_EQ(img->getScaleY(), 3);
    EXPECT_EQ(img->getLocalZOrder(), 5);
    EXPECT_EQ(img->getTag(), 42);
    EXPECT_FALSE(img->isVisible());
    EXPECT_EQ(img->getOpacity(), 128);
    EXPECT_EQ(img->getColor(), eng::Color3B(255, 0, 0));
    // Pictures do not take touches unless asked to, whereas the button below does.
    EXPECT_FALSE(img->isTouchEnabled());

    auto* btn = dynamic_cast<Button*>(Helper::seekWidgetByName(root, "btn"));
    ASSERT_NE(btn, nullptr);
    EXPECT_EQ(btn->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FALSE(btn->isEnabled());
    EXPECT_FLOAT_EQ(btn->getPressZoom(), 0.25f);
    EXPECT_EQ(btn->getTitleText(), "Go");
    // Being disabled and being touch enabled are separate states: "enabled": false leaves this one
    // on.
    EXPECT_TRUE(btn->isTouchEnabled());

    auto* chk = dynamic_cast<CheckBox*>(Helper::seekWidgetByName(root, "chk"));
    ASSERT_NE(chk, nullptr);
    EXPECT_TRUE(chk->isSelected());
    auto* txt = dynamic_cast<Text*>(Helper::seekWidgetByName(root, "txt"));
    ASSERT_NE(txt, nullptr);
    EXPECT_EQ(txt->getString(), "Hello");

    auto* pages = dynamic_cast<PageView*>(Helper::seekWidgetByName(root, "pages"));
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->getPageCount(), 2u);
    EXPECT_EQ(pages->getPage(1)->getPosition(), Vec2(300, 0));  // side by side

    auto* list = dynamic_cast<ListView*>(Helper::seekWidgetByName(root, "list"));
    ASSERT_NE(list, nullptr);
    // Stops the test here on a wrong count, since the items are fetched by index and dereferenced
    // below.
    ASSERT_EQ(list->getItems().size(), 2u);
    EXPECT_FALSE(list->isBounceEnabled());
    EXPECT_EQ(Helper::seekWidgetByName(root, "i1"), list->getItem(1));
    // Stacked from the top: 300 high list, 50 high items, 5 apart.
    EXPECT_FLOAT_EQ(list->getItem(0)->getPositionY(), 275);
    // The positions are those of centre anchors: the first item is at 300 - 25 = 275, and the
    // second at 300 - 50 - 5 - 25 = 220.
    EXPECT_FLOAT_EQ(list->getItem(1)->getPositionY(), 220);
}

// The last field is a fragment that the log line about this file must contain.
struct BadFile {
    const char* what;
    const char* text;
    const char* logged;
};

// The rows fail at successive stages: parsing, the header, then the root. A fault in the root,
// such as a size given as text, refuses the whole file, whereas the same kind of fault in a child
// costs just that child.
const BadFile kBadFiles[] = {
    {"not JSON", "{\"format\": \"salon-layout\", ", "malformed JSON"},
    {"empty", "", "malformed JSON"},
    {"an array", "[1, 2]", "must be an object"},
    {"wrong format", R"({"format":"other","version":1,"root":{"type":"Layout"}})", "\"format\""},
    {"wrong version", R"({"format":"salon-layout","version":2,"root":{"type":"Layout"}})", "version"},
    {"version as text", R"({"format":"salon-layout","version":"1","root":{"type":"Layout"}})", "version"},
    {"no root", R"({"format":"salon-layout","version":1})", "\"root\" is missing"},
    {"unknown root type", R"({"format":"salon-layout","version":1,"root":{"type":"Slider"}})", "unknown widget type"},
    {"root without type", R"({"format":"salon-layout","version":1,"root":{"name":"x"}})", "\"type\" is required"},
    {"root size as text", R"({"format":"salon-layout","version":1,"root":{"type":"Layout","size":"big"}})",
     "\"size\""},
};

TEST_F(LayoutReaderTest, BrokenFilesGiveNullAndNameTheFileAndTheProblem) {
    for (const BadFile& b : kBadFiles) {
        SCOPED_TRACE(b.what);
        // The rows reuse one file name, so the reader has to read the text afresh for every row.
        std::string path = writeLayout("bad.json", b.text);
        EXPECT_EQ(LayoutReader::getInstance()->createWidgetFromJsonFile(path), nullptr);
        bool named = false;
        // The path and the problem must stand in the same log line; finding them in two separate
        // lines does not count.
        for (const std::string& line : logLines()) {
            named = named || (line.find("studio/ui/bad.json") != std::string::npos &&
                              line.find(b.logged) != std::string::npos);
        }
        EXPECT_TRUE(named) << "expected a log line naming the file and: " << b.logged;
    }
    // A file that is not there ends the same way as a broken one: null, with its path in the log.
    EXPECT_EQ(LayoutReader::getInstance()->createWidgetFromJsonFile("studio/ui/missing.json"), nullptr);
    EXPECT_TRUE(logContains("studio/ui/missing.json"));
}

// The text must end in its closing brace, because the test inserts a key just before the last
// character.
struct BadChild {
    const char* what;
    const char* child;
};

// Every row is named "bad", the name the test looks up to prove the widget is gone. Rows cover
// missing required keys, wrong JSON types, wrong counts, values out of range and unknown words.
const BadChild kBadChildren[] = {
    {"unknown type", R"({"type":"Slider","name":"bad"})"},
    {"type not a string", R"({"type":3,"name":"bad"})"},
    {"button without normal picture", R"({"type":"Button","name":"bad"})"},
    {"check box without cross", R"({"type":"CheckBox","name":"bad","background":"pics/box_60.png"})"},
    {"image view without image", R"({"type":"ImageView","name":"bad"})"},
    {"tag as text", R"({"type":"Layout","name":"bad","tag":"7"})"},
    {"tag as fraction", R"({"type":"Layout","name":"bad","tag":7.5})"},
    {"position of one number", R"({"type":"Layout","name":"bad","position":[1]})"},
    {"position as text", R"({"type":"Layout","name":"bad","position":["1","2"]})"},
    {"negative size", R"({"type":"Layout","name":"bad","size":[-1,5]})"},
    {"opacity over 255", R"({"type":"Layout","name":"bad","opacity":300})"},
    {"colour of two values", R"({"type":"Layout","name":"bad","color":[1,2]})"},
    {"visible as number", R"({"type":"Layout","name":"bad","visible":1})"},
    {"unknown dock word", R"({"type":"Layout","name":"bad","dock":["up","top"]})"},
    {"children not an array", R"({"type":"Layout","name":"bad","children":{}})"},
    {"picture path not a string", R"({"type":"ImageView","name":"bad","image":5})"},
    {"text alignment unknown", R"({"type":"Text","name":"bad","hAlign":"middle"})"},
};

// The broken widget stands between two sound ones, so the test shows that siblings read before it
// are kept and that reading goes on after it.
TEST_F(LayoutReaderTest, ABrokenWidgetIsSkippedWithItsChildrenAndTheRestIsBuilt) {
    for (const BadChild& b : kBadChildren) {
        SCOPED_TRACE(b.what);
        std::string child = b.child;
        // Give the broken widget a child, which must go with it.
        if (child.find("children") == std::string::npos)
            child.insert(child.size() - 1, R"(,"children":[{"type":"Layout","name":"orphan"}])");
        // For the first row the middle child reads
        // {"type":"Slider","name":"bad","children":[...]}. The row that already has a "children"
        // key goes in unchanged, so there is no orphan to find in it.
        Widget* root = fromString(std::string(R"({"type":"Layout","name":"root","children":[)") +
                                  R"({"type":"Layout","name":"before"},)" + child +
                                  R"(,{"type":"Layout","name":"after"}]})");
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(Helper::seekWidgetByName(root, "bad"), nullptr);
        EXPECT_EQ(Helper::seekWidgetByName(root, "orphan"), nullptr);
        EXPECT_NE(Helper::seekWidgetByName(root, "before"), nullptr);
        EXPECT_NE(Helper::seekWidgetByName(root, "after"), nullptr);
        EXPECT_TRUE(logContains("test.json"));
    }
}

// A picture path that leads to no file is treated more mildly than an absent or mistyped one: the
// widget stays in the tree and just its picture is missing.
TEST_F(LayoutReaderTest, MissingPictureIsLoggedAndTheWidgetIsBuiltWithoutIt) {
    Widget* root = fromString(R"({"type":"Layout","children":[
        {"type":"Button","name":"b","normal":"pics/nothing_here.png","position":[100,100],"size":[80,40]},
        {"type":"ImageView","name":"i","image":"pics/nothing_either.png"}]})");
    ASSERT_NE(root, nullptr);
    auto* b = dynamic_cast<Button*>(Helper::seekWidgetByName(root, "b"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getShownPicture(), nullptr);
    EXPECT_NE(Helper::seekWidgetByName(root, "i"), nullptr);
    EXPECT_TRUE(logContains("pics/nothing_here.png"));
    EXPECT_TRUE(logContains("pics/nothing_either.png"));
    // Still a working button over its set size.
    stage()->addChild(root);
    // The listener is called for other touch phases too, so the flag keeps its value once the end
    // has been seen.
    bool ended = false;
    b->addTouchEventListener([&](eng::Ref*, TouchEventType t) { ended = ended || t == TouchEventType::ENDED; });
    // Centred on (100, 100) with a size of 80 by 40, the button covers x 60 to 140 and y 80 to
    // 120, so this tap is one unit inside its upper right corner. With no picture to measure, that
    // area can come only from the "size" key.
    tap(139, 119);
    EXPECT_TRUE(ended);
}

TEST_F(LayoutReaderTest, NestingBeyondTheLimitIsCutOff) {
    std::string json;
    // Each pass opens an object and its children array and leaves both open, so every layout
    // becomes the sole child of the one before; the second loop closes all 40 from the inside out.
    for (int i = 0; i < 40; ++i) json += R"({"type":"Layout","name":"n)" + std::to_string(i) + R"(","children":[)";
    for (int i = 0; i < 40; ++i) json += "]}";
    Widget* root = fromString(json);
    ASSERT_NE(root, nullptr);
    // Counting the root n0 as depth 0, depth 32 is the last one built. The layout at depth 33 is
    // dropped along with those nested in it, and the tree above it is still returned rather than
    // the whole file being refused.
    EXPECT_NE(Helper::seekWidgetByName(root, "n32"), nullptr);
    EXPECT_EQ(Helper::seekWidgetByName(root, "n33"), nullptr);
}

}  // namespace
