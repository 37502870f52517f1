// eng::ui::LayoutReader: builds a widget tree from a layout file, or null with a log line.
#include "engine/ui/LayoutReader.h"

#include "engine/core/CurrentInstance.h"
#include "engine/core/Log.h"
#include "engine/scene/NodeServices.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutDesc.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"

namespace eng::ui {

// Turns a layout description into live widgets in two stages: text is parsed into plain values,
// then build() walks that tree recursively and creates the widgets. The file entry point hands its
// text to the string one, which hands the parsed result to createWidget(). Each widget gets its
// kind-specific settings first, then the common ones, then its children. The reader holds no
// fields, so nothing carries over from one layout to the next.
LayoutReader* LayoutReader::getInstance() { return CurrentInstance<LayoutReader>::get("LayoutReader"); }

Widget* LayoutReader::createWidgetFromJsonFile(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    // Tested first so that an absent file gets its own log line and never reaches the parser.
    if (!files->isFileExist(path)) {
        log("layout %s: file not found", path.c_str());
        return nullptr;
    }
    return createWidgetFromJsonString(files->getStringFromFile(path), path);
}

Widget* LayoutReader::createWidgetFromJsonString(const std::string& text, const std::string& file) {
    LayoutDesc desc;
    // No log here: parseLayout has already reported the problem.
    if (!parseLayout(text, file, desc)) return nullptr;
    return createWidget(desc, file);
}

Widget* LayoutReader::createWidget(const LayoutDesc& desc, const std::string& file) {
    Widget* root = build(desc.root, file, true);
    if (!root) return nullptr;
    // Read from the root description alone; build() ignores fillVisible on nested widgets.
    if (desc.root.fillVisible) root->setFillVisible(true);
    return root;
}

// An unset path and a missing file both come back empty, but only the missing file is logged, so
// optional pictures can be left out quietly.
std::string LayoutReader::picture(const std::string& path, const WidgetDesc& d, const std::string& file) {
    if (path.empty()) return path;
    if (!FileUtils::getInstance()->isFileExist(path)) {
        log("layout %s: widget '%s': missing picture %s", file.c_str(), d.name.c_str(), path.c_str());
        return "";
    }
    return path;
}

Widget* LayoutReader::build(const WidgetDesc& d, const std::string& file, bool isRoot) {
    Widget* w = nullptr;
    switch (d.kind) {
        case WidgetKind::Layout: w = Layout::create(); break;
        case WidgetKind::PageView: w = PageView::create(); break;
        case WidgetKind::ListView: w = ListView::create(); break;
        case WidgetKind::ImageView: w = ImageView::create(picture(d.image, d, file)); break;
        case WidgetKind::Button:
            w = Button::create(picture(d.normal, d, file), picture(d.pressed, d, file),
                               picture(d.disabled, d, file));
            break;
        case WidgetKind::CheckBox:
            w = CheckBox::create(picture(d.background, d, file), picture(d.cross, d, file),
                                 picture(d.backgroundSelected, d, file));
            break;
        case WidgetKind::Text: w = Text::create(d.text, d.font, d.fontSize); break;
    }
    // Returning before the child loop drops the whole subtree of a widget that failed.
    if (!w) {
        log("layout %s: widget '%s': could not be created", file.c_str(), d.name.c_str());
        return nullptr;
    }

    // The cast also matches ListView, which derives from Layout, so lists take a background too.
    // Testing the kind before setting the clip keeps the default of false from undoing the
    // clipping that ListView::init() turned on.
    if (auto* layout = dynamic_cast<Layout*>(w)) {
        if (d.hasBackgroundColor) layout->setBackgroundColor(d.backgroundColor);
        std::string bg = picture(d.backgroundImage, d, file);
        if (!bg.empty()) layout->setBackgroundImage(bg);
        // Page and list views always clip; a panel clips when asked to.
        if (d.kind == WidgetKind::Layout) layout->setClippingEnabled(d.clip);
    }
    if (auto* button = dynamic_cast<Button*>(w)) {
        button->setPressZoom(d.pressZoom);
        button->setEnabled(d.enabled);
        if (d.hasTitle) {
            button->setTitleFontSize(d.titleFontSize);
            button->setTitleText(d.title);
            if (d.hasTitleColor) button->setTitleColor(d.titleColor);
        }
    }
    if (auto* box = dynamic_cast<CheckBox*>(w)) box->setSelected(d.selected);
    if (auto* text = dynamic_cast<Text*>(w)) {
        text->setTextHorizontalAlignment(d.hAlign);
        text->setTextVerticalAlignment(d.vAlign);
    }
    if (auto* list = dynamic_cast<ListView*>(w)) {
        list->setItemsMargin(d.itemMargin);
        list->setBounceEnabled(d.bounce);
    }

    w->setName(d.name);
    w->setTag(d.tag);
    w->setAnchorPoint(d.anchor);
    // Without a size in the file, a picture widget keeps the size of its picture.
    if (d.hasSize) w->setContentSize(d.size);
    w->setScale(d.scale.x, d.scale.y);
    w->setVisible(d.visible);
    // The cast keeps the low eight bits, so opacity must already be 0 to 255; 256 would become 0.
    w->setOpacity(uint8_t(d.opacity));
    w->setColor(d.color);
    w->setLocalZOrder(d.z);
    w->setPosition(d.position);
    // Left alone when the file is silent, so a list keeps the touch handling its init() enabled
    // and can still be dragged.
    if (d.hasTouchEnabled) w->setTouchEnabled(d.touchEnabled);
    if (!isRoot) {
        w->setDock(d.dockH, d.dockV, d.position);
        w->setFillParent(d.fillParent);
    }

    for (const WidgetDesc& cd : d.children) {
        // The child is complete, size included, before it is added. A list depends on this: it
        // stacks by item height and overwrites the item's y. In a list 100 high with margin 5,
        // items 30 and 40 high with anchor y 0 land at y 70 and 25.
        Widget* child = build(cd, file, false);
        if (!child) continue;
        if (auto* pages = dynamic_cast<PageView*>(w)) {
            pages->addPage(child);
        } else if (auto* list = dynamic_cast<ListView*>(w)) {
            list->pushBackCustomItem(child);
        } else {
            w->addChild(child, cd.z);
        }
    }
    return w;
}

}  // namespace eng::ui
