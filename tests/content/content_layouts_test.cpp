// The eight layouts parse with the engine's layout reader and carry every
// widget the scenes look up, by name, kind and place in the tree; their
// pictures exist; buttons are finger-sized; controls stay on screen, and
// the corner controls in their corners, on three screen shapes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ContentPaths.h"
#include "EngineFixture.h"
#include "engine/app/Director.h"
#include "engine/renderer/Image.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

using namespace contentcheck;
using eng::ui::Helper;
using eng::ui::Widget;

namespace {

// Where a widget must sit: anywhere below the root, as a direct child of the
// root (the scenes route only the root's own buttons), or as a direct child
// of a named widget.
const char* const kAnywhere = "";
// Recognised by its address, not its text, so table rows must use this constant. A separately
// written "<root>" could be taken for the name of a parent widget to search for.
const char* const kRoot = "<root>";

// Holds bare pointers, so the names must outlive the table; string literals do, while the c_str()
// of a temporary string would dangle.
struct Expect {
    const char* name;
    const char* type;  // getTypeName()
    const char* parent;
};

// The widgets shared by the spa, makeup and dress-up layouts. The settings entries must be direct
// children of "settings_box", whereas the box itself may sit at any depth.
std::vector<Expect> playSceneWidgets() {
    return {{"public_btn_back", "Button", kRoot},          {"public_btn_next", "Button", kRoot},
            {"public_btn_more", "Button", kRoot},          {"public_btn_settings", "CheckBox", kAnywhere},
            {"settings_box", "Layout", kAnywhere},         {"settings_btn_home", "Button", "settings_box"},
            {"settings_btn_reset", "Button", "settings_box"}, {"settings_btn_bgmusic", "CheckBox", "settings_box"},
            {"settings_btn_effects", "CheckBox", "settings_box"}};
}

struct LayoutCase {
    const char* path;
    std::vector<Expect> widgets;
};

// Order matters: the lines after the table reach into it by position, with 4 for makeup, 5 for
// dress-up and the last entry for the gate. Inserting a layout before those, or appending one
// after the gate, would attach the extra widgets to the wrong layout.
std::vector<LayoutCase> layoutCases() {
    std::vector<LayoutCase> cases = {
        {"studio/ui/home.json",
         {{"home_abs", "Layout", kRoot},
          {"home_btn_play", "Button", "home_abs"},
          {"home_btn_more", "Button", "home_abs"},
          {"home_btn_music", "CheckBox", kAnywhere}}},
        {"studio/ui/popup.json",
         {{"popup_btn_yes", "Button", kAnywhere},
          {"popup_btn_no", "Button", kAnywhere},
          {"text1", "Text", kAnywhere},
          {"text2", "Text", kAnywhere}}},
        {"studio/ui/select.json",
         {{"public_btn_back", "Button", kRoot},
          {"public_btn_more", "Button", kRoot},
          {"select_1", "Button", kAnywhere},
          {"select_2", "Button", kAnywhere},
          {"select_3", "Button", kAnywhere},
          {"select_4", "Button", kAnywhere}}},
        {"studio/ui/spa.json", playSceneWidgets()},
        {"studio/ui/makeup.json", playSceneWidgets()},
        {"studio/ui/dressup.json", playSceneWidgets()},
        {"studio/ui/item.json", {{"item_box", "Layout", kAnywhere}}},
        {"studio/ui/share.json",
         {{"share_abs", "Layout", kRoot},
          {"public_btn_back", "Button", "share_abs"},
          {"share_btn_home", "Button", "share_abs"},
          {"share_btn_bg", "Button", "share_abs"},
          {"share_btn_photo", "Button", "share_abs"}}},
        {"studio/ui/gate.json",
         {{"gate_card", "Layout", kRoot},
          {"gate_question", "Text", "gate_card"},
          {"gate_answer", "Text", "gate_card"},
          {"gate_btn_close", "Button", "gate_card"}}},
    };
    // Adds the ten digit buttons to the gate, which must still be the last case here.
    for (int d = 0; d <= 9; ++d) {
        static const char* const kDigits[] = {"gate_btn_0", "gate_btn_1", "gate_btn_2", "gate_btn_3", "gate_btn_4",
                                              "gate_btn_5", "gate_btn_6", "gate_btn_7", "gate_btn_8", "gate_btn_9"};
        cases.back().widgets.push_back({kDigits[d], "Button", "gate_card"});
    }
    cases[4].widgets.push_back({"makeup_box", "Layout", kAnywhere});
    cases[4].widgets.push_back({"PageView", "PageView", kAnywhere});
    cases[5].widgets.push_back({"dressup_list", "ListView", kAnywhere});
    cases[5].widgets.push_back({"page_btn_prev", "Button", kAnywhere});
    cases[5].widgets.push_back({"page_btn_next", "Button", kAnywhere});
    return cases;
}

Widget* loadLayout(const std::string& path) {
    return eng::ui::LayoutReader::getInstance()->createWidgetFromJsonFile(path);
}

// Visits a parent before its children. Nodes that are not widgets are not reported, but the search
// still goes down through them, so widgets below a plain node are found. The starting node must
// not be null.
void forEachWidget(eng::Node* node, const std::function<void(Widget*)>& visit) {
    if (Widget* w = dynamic_cast<Widget*>(node)) visit(w);
    for (eng::Node* child : node->getChildren()) forEachWidget(child, visit);
}

// Starts at the parent, so a ListView does not count as being inside itself unless another one
// encloses it. The type name has to match exactly.
bool isInside(const Widget* w, const char* type) {
    for (eng::Node* n = w->getParent(); n; n = n->getParent()) {
        const Widget* p = dynamic_cast<const Widget*>(n);
        if (p && std::string(p->getTypeName()) == type) return true;
    }
    return false;
}

class ContentLayouts : public testsupport::EngineFixture {};

// A missing widget ends the whole test, because the checks after it would use a null pointer; a
// wrong kind or place is only recorded and the loop goes on.
TEST_F(ContentLayouts, NamedWidgetsHaveTheirKindAndPlace) {
    for (const LayoutCase& c : layoutCases()) {
        SCOPED_TRACE(c.path);
        Widget* root = loadLayout(c.path);
        ASSERT_NE(root, nullptr);
        for (const Expect& e : c.widgets) {
            Widget* w = Helper::seekWidgetByName(root, e.name);
            ASSERT_NE(w, nullptr) << e.name << " is missing";
            EXPECT_EQ(std::string(w->getTypeName()), e.type) << e.name;
            // Place matters per layout: "public_btn_back" must hang directly from the root in the
            // select layout, but from "share_abs" in the share layout.
            if (e.parent == kRoot) {
                EXPECT_EQ(w->getParent(), root) << e.name << " must be a direct child of the root";
            } else if (*e.parent) {
                // The parent is searched for by name and then compared as an object, so a widget
                // that sits deeper inside the right box still fails.
                Widget* parent = Helper::seekWidgetByName(root, e.parent);
                ASSERT_NE(parent, nullptr) << e.parent;
                EXPECT_EQ(w->getParent(), parent) << e.name << " must be a direct child of " << e.parent;
            }
        }
    }
}

// The makeup shelf: the eight check boxes in the page view, over several pages.
TEST_F(ContentLayouts, MakeupShelfSpreadsItsCheckBoxesOverPages) {
    Widget* root = loadLayout("studio/ui/makeup.json");
    ASSERT_NE(root, nullptr);
    auto* pages = dynamic_cast<eng::ui::PageView*>(Helper::seekWidgetByName(root, "PageView"));
    ASSERT_NE(pages, nullptr);
    EXPECT_GE(pages->getPageCount(), 2u);
    for (const Category& c : makeupCategories()) {
        // The search starts at the page view and not at the root, so a check box of the right name
        // elsewhere in the layout does not satisfy it.
        Widget* w = Helper::seekWidgetByName(pages, c.name);
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_NE(dynamic_cast<eng::ui::CheckBox*>(w), nullptr) << c.name << " is not a check box";
    }
}

// The dress-up list holds one button per category, named by the category.
TEST_F(ContentLayouts, DressListHasOneButtonPerCategory) {
    Widget* root = loadLayout("studio/ui/dressup.json");
    ASSERT_NE(root, nullptr);
    auto* list = dynamic_cast<eng::ui::ListView*>(Helper::seekWidgetByName(root, "dressup_list"));
    ASSERT_NE(list, nullptr);
    std::vector<std::string> names;
    // Collects the list's own items only and skips those that are not buttons. Since the
    // comparison runs from categories to names, extra buttons in the list are accepted.
    for (Widget* item : list->getItems())
        if (dynamic_cast<eng::ui::Button*>(item)) names.push_back(item->getName());
    for (const Category& c : dressCategories())
        EXPECT_NE(std::find(names.begin(), names.end(), c.name), names.end()) << c.name;
}

// Every picture a layout names exists and decodes (the reader only logs a
// missing one and builds the widget without it).
TEST_F(ContentLayouts, EveryLayoutPictureDecodes) {
    // The keys under which a picture path is looked for in a widget's JSON. A path stored under
    // another key would go unchecked, so a new picture property of the reader belongs here too.
    const char* keys[] = {"normal", "pressed", "disabled", "background", "backgroundSelected",
                          "cross", "image", "backgroundImage"};
    for (const std::string& path : layoutFiles()) {
        SCOPED_TRACE(path);
        // The last argument turns off exceptions: broken JSON comes back as a discarded value,
        // which the next line reports as a test failure.
        auto doc = nlohmann::json::parse(eng::FileUtils::getInstance()->getStringFromFile(path), nullptr, false);
        ASSERT_FALSE(doc.is_discarded());
        // Held in a std::function captured by reference so that the lambda can call itself for the
        // children.
        std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& w) {
            for (const char* k : keys) {
                if (!w.contains(k)) continue;
                eng::Image* image = new eng::Image();
                // EXPECT and not ASSERT, so that a picture that fails to decode still reaches the
                // release below and the remaining pictures are tried.
                EXPECT_TRUE(image->initWithImageFile(w[k].get<std::string>())) << w[k];
                image->release();
            }
            if (w.contains("children"))
                for (const auto& child : w["children"]) walk(child);
        };
        walk(doc["root"]);
    }
}

// On 2:3, 3:4 and 9:16 screens: every button and check box lies inside the
// visible area and is at least about a fingertip across; the corner controls
// sit in their corners. (List and page contents scroll, so only what is on
// the first page counts; the model-selection placeholders are hidden.)
TEST_F(ContentLayouts, ControlsStayOnScreenOnEveryShape) {
    struct Corner {
        const char* name;
        bool right, top;
    };
    const Corner corners[] = {{"public_btn_back", false, true}, {"public_btn_settings", true, true},
                              {"home_btn_music", true, true},   {"home_btn_more", false, false},
                              {"share_btn_home", true, true}};
    struct Frame {
        int w, h;
    };
    for (Frame f : {Frame{640, 960}, Frame{720, 960}, Frame{640, 1138}}) {
        // The game's adaptation: the design box fits, the screen is filled.
        const float scale = std::min(f.w / 640.f, f.h / 960.f);
        startEngine(f.w, f.h, f.w / scale, f.h / scale);
        const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
        for (const std::string& path : layoutFiles()) {
            SCOPED_TRACE(path + " on " + std::to_string(f.w) + "x" + std::to_string(f.h));
            eng::Scene* scene = eng::Scene::create();
            Widget* root = loadLayout(path);
            ASSERT_NE(root, nullptr);
            scene->addChild(root);
            runScene(scene);
            // Positions are read only after the layout is in a running scene on this frame's
            // canvas, so they reflect this screen shape.
            forEachWidget(root, [&](Widget* w) {
                const std::string type = w->getTypeName();
                // Returning leaves the lambda for this widget only; the walk goes on with the
                // others, including any children of a skipped widget.
                if (type != "Button" && type != "CheckBox") return;
                // rfind with position 0 tests for a prefix, so this skips each widget whose name
                // begins with "select_".
                if (w->getName().rfind("select_", 0) == 0) return;
                if (isInside(w, "ListView") || isInside(w, "PageView")) return;
                const eng::Size s = w->getContentSize();
                // The smaller side counts: a 200x80 button fails although it is wide enough. The
                // size is in design units, not screen pixels.
                EXPECT_GE(std::min(s.width, s.height), 88.f) << w->getName() << " is too small for a finger";
                const eng::Vec2 a = w->convertToWorldSpace(eng::Vec2(0, 0));
                const eng::Vec2 b = w->convertToWorldSpace(eng::Vec2(s.width, s.height));
                // The half unit of slack absorbs rounding, so a control flush with an edge passes;
                // at 640 wide the right side may reach 640.5.
                EXPECT_TRUE(a.x >= -0.5f && a.y >= -0.5f && b.x <= visible.width + 0.5f &&
                            b.y <= visible.height + 0.5f)
                    << w->getName() << " leaves the screen: " << a.x << "," << a.y << " .. " << b.x << ","
                    << b.y;
            });
            for (const Corner& c : corners) {
                Widget* w = Helper::seekWidgetByName(root, c.name);
                // Most layouts carry only some of these controls, so absence is no failure here;
                // the widget table above already demands each of them in its own layout.
                if (!w) continue;
                const eng::Size s = w->getContentSize();
                const eng::Vec2 mid = w->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2));
                // Distances run from the control's middle to the edges of its corner, with y
                // growing upwards. On a 640x960 canvas a top right control centred at (580, 900)
                // gives 60 and 60, which passes; centred at (500, 900) it gives 140 across and
                // fails.
                const float dx = c.right ? visible.width - mid.x : mid.x;
                const float dy = c.top ? visible.height - mid.y : mid.y;
                EXPECT_LT(dx, 100.f) << c.name << " is not at its corner";
                EXPECT_LT(dy, 100.f) << c.name << " is not at its corner";
            }
        }
    }
}

}  // namespace
