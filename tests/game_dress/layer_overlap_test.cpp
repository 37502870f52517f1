// No button of one layer lies under a shown widget of another layer on any
// supported screen shape: the play scenes' layouts with the settings box
// open, the dress-up item panel opened over them, and every dialog, from the
// smallest phone to 1:1 and 9:21 screens. A tap on a panel's own button
// reaches that button.
#include <gtest/gtest.h>

#include <functional>

#include "DressFixture.h"
#include "MakeUp.h"
#include "PopUpLayer.h"
#include "Spa.h"
#include "Home.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/MenuItem.h"

using namespace eng;

namespace {

struct Frame {
    int w, h;
};
const Frame kFrames[] = {{320, 480}, {360, 840}, {600, 600}, {768, 1024}, {1080, 2520}, {1200, 1200}, {480, 854}};

// A shown button or check box and the top-level layer (a direct child of
// the scene's interface sub-layer) it belongs to.
struct Control {
    ui::Widget* widget;
    Node* layer;
    Rect box;
};

Rect worldBox(const Node* n) {
    const Size s = n->getContentSize();
    const Vec2 a = n->convertToWorldSpace(Vec2(0, 0)), b = n->convertToWorldSpace(Vec2(s.width, s.height));
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

bool shown(const Node* n) {
    for (; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

void collect(Node* node, Node* layer, std::vector<Control>& out) {
    if (!node->isVisible()) return;
    auto* w = dynamic_cast<ui::Widget*>(node);
    const std::string type = w ? w->getTypeName() : "";
    // The grid's and lists' cells scroll under their own frames; their
    // frames are what counts.
    if (type == "ListView" || type == "PageView") return;
    if (type == "Button" || type == "CheckBox") out.push_back({w, layer, worldBox(w)});
    for (Node* child : node->getChildren()) collect(child, layer, out);
}

std::vector<Control> shownControls(BaseGameLayer* layer) {
    std::vector<Control> out;
    for (Node* top : layer->getUILayer()->getChildren())
        if (shown(top)) collect(top, top, out);
    return out;
}

bool overlaps(const Rect& a, const Rect& b) {
    const float ix = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    const float iy = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    return ix > 0.5f && iy > 0.5f;
}

class LayerOverlapTest : public DressFixture {
protected:
    // Every pair of shown controls lies apart, within a layer and across
    // layers.
    void expectApart(BaseGameLayer* layer, const std::string& state) {
        const std::vector<Control> controls = shownControls(layer);
        for (size_t i = 0; i < controls.size(); ++i)
            for (size_t j = i + 1; j < controls.size(); ++j) {
                const Control &a = controls[i], &b = controls[j];
                EXPECT_FALSE(overlaps(a.box, b.box))
                    << state << ": " << a.widget->getName() << " overlaps " << b.widget->getName();
            }
    }
    void openSettings(BaseGameLayer* layer) {
        auto* gear = dynamic_cast<ui::CheckBox*>(widget(layer, "public_btn_settings"));
        ASSERT_NE(gear, nullptr);
        if (!layer->isSettingsOpen()) tapNode(gear);
        stepSeconds(0.4f);
        ASSERT_TRUE(layer->isSettingsOpen());
    }
    // Each dialog popped over the scene (settings box open behind it).
    void expectDialogsApart(BaseGameLayer* layer, const std::string& where) {
        for (int code : {0, 1, 2}) {
            layer->showDialog(code);
            stepSeconds(0.5f);
            expectApart(layer, where + " dialog " + std::to_string(code));
            PopUpLayer* d = code == 0 ? layer->getBackDialog() : code == 1 ? layer->getHomeDialog()
                                                                          : layer->getResetDialog();
            d->dialogNoClick(nullptr, ui::TouchEventType::ENDED);
            stepSeconds(0.1f);
        }
    }
};

TEST_F(LayerOverlapTest, SettingsBoxPanelsAndDialogsLeaveEveryButtonFreeOnEveryShape) {
    for (Frame f : kFrames) {
        const std::string where = std::to_string(f.w) + "x" + std::to_string(f.h);
        SCOPED_TRACE(where);
        startGameEngine(f.w, f.h);
        const std::function<BaseGameLayer*()> scenes[] = {
            [this] { return static_cast<BaseGameLayer*>(startLayer<Spa>(1)); },
            [this] { return static_cast<BaseGameLayer*>(startLayer<MakeUp>(1)); },
            [this] { return static_cast<BaseGameLayer*>(startLayer<Dress>(1)); },
        };
        for (const auto& start : scenes) {
            BaseGameLayer* layer = start();
            ASSERT_NE(layer, nullptr);
            const std::string name = where + " " + layer->getName();
            ASSERT_NO_FATAL_FAILURE(openSettings(layer));
            expectApart(layer, name + " settings open");
            expectDialogsApart(layer, name);
        }
    }
}

TEST_F(LayerOverlapTest, TheItemPanelsCloseButtonClosesItOverAnOpenSettingsBox) {
    for (Frame f : kFrames) {
        const std::string where = std::to_string(f.w) + "x" + std::to_string(f.h);
        SCOPED_TRACE(where);
        startGameEngine(f.w, f.h);
        Dress* dress = runDress(1);
        ASSERT_NE(dress, nullptr);
        ASSERT_NO_FATAL_FAILURE(openSettings(dress));
        ui::Button* hair = button(dress, "hair");
        ASSERT_NE(hair, nullptr);
        dress->dressCallback(hair, ui::TouchEventType::ENDED);
        stepSeconds(0.4f);
        ASSERT_TRUE(dress->getItemPanel()->isVisible());
        expectApart(dress, where + " item panel");

        ASSERT_NE(dress->getCloseButton(), nullptr);
        tapNode(dress->getCloseButton());
        stepSeconds(0.2f);
        EXPECT_FALSE(dress->getItemPanel()->isVisible()) << "the close button took the tap";
        EXPECT_FALSE(dress->getHomeDialog()->isVisible()) << "the home button took the tap";
    }
}

// Every shown button, check box and grid item of a node's subtree, with its
// name (a grid item's: the item's tag), in world units.
void tappables(Node* node, std::vector<std::pair<std::string, Rect>>& out) {
    if (!node->isVisible()) return;
    auto* w = dynamic_cast<ui::Widget*>(node);
    const std::string type = w ? w->getTypeName() : "";
    if (type == "Button" || type == "CheckBox") out.push_back({w->getName(), worldBox(w)});
    if (dynamic_cast<MenuItem*>(node)) out.push_back({"item " + std::to_string(node->getTag()), worldBox(node)});
    for (Node* child : node->getChildren()) tappables(child, out);
}

// Kids' touch targets: at least 96 design units across, which is 48 dp on
// the smallest supported phone (320 x 480 pixels at 160 dpi: half a pixel,
// half a dp, per unit), about 7.6 mm; every larger screen shows them larger.
TEST_F(LayerOverlapTest, EveryTapTargetIsAtLeastAFingertipOnTheSmallestPhone) {
    const float kMinimum = 96.f;
    startGameEngine(320, 480);
    auto check = [&](Node* root, const std::string& where) {
        std::vector<std::pair<std::string, Rect>> found;
        tappables(root, found);
        EXPECT_FALSE(found.empty()) << where;
        for (const auto& [name, box] : found) {
            // Cells that a clipped grid or list shows only in part count by
            // their frame; what the screen shows in full must be large.
            EXPECT_GE(std::min(box.size.width, box.size.height), kMinimum - 0.5f)
                << where << ": " << name << " is " << box.size.width << " x " << box.size.height;
        }
    };
    Scene* home = Home::createScene(game());
    ASSERT_NE(home, nullptr);
    runScene(home);
    check(home, "home");

    Spa* spa = startLayer<Spa>(1);
    ASSERT_NE(spa, nullptr);
    ASSERT_NO_FATAL_FAILURE(openSettings(spa));
    check(spa->getUILayer(), "spa");

    MakeUp* makeup = startLayer<MakeUp>(1);
    ASSERT_NE(makeup, nullptr);
    ASSERT_NO_FATAL_FAILURE(openSettings(makeup));
    for (ui::CheckBox* box : makeup->getCheckBoxes()) {
        if (box->getName() != "lipstick") continue;
        box->setSelected(true);
        makeup->toolClick(box, ui::CheckBoxEventType::SELECTED);
    }
    stepSeconds(0.5f);
    check(makeup->getUILayer(), "makeup");

    Dress* dress = runDress(1);
    ASSERT_NE(dress, nullptr);
    check(dress->getUILayer(), "dress-up");
    dress->dressCallback(button(dress, "hair"), ui::TouchEventType::ENDED);
    stepSeconds(0.4f);
    check(dress->getItemPanel(), "dress-up items");
}

}  // namespace
