// eng::ui::Helper: finding widgets in a widget tree.
#include "engine/ui/Helper.h"

#include <functional>

#include "engine/ui/Widget.h"

namespace eng::ui {
namespace {

// Walks the tree depth first, testing a node before its children and stopping at the first match;
// both lookups differ only in the test they pass in, and a node that is not a Widget is passed
// through to its children.
Widget* seek(Node* node, const std::function<bool(const Widget*)>& match) {
    if (!node) return nullptr;
    if (auto* w = dynamic_cast<Widget*>(node); w && match(w)) return w;
    for (Node* child : node->getChildren()) {
        if (Widget* found = seek(child, match)) return found;
    }
    return nullptr;
}

}  // namespace

Widget* Helper::seekWidgetByName(Widget* root, const std::string& name) {
    return seek(root, [&name](const Widget* w) { return w->getName() == name; });
}

Widget* Helper::seekWidgetByTag(Widget* root, int tag) {
    return seek(root, [tag](const Widget* w) { return w->getTag() == tag; });
}

}  // namespace eng::ui
