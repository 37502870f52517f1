// eng::ui::Helper: finding widgets in a widget tree.
#pragma once
#include <string>

namespace eng {
class Node;
}

namespace eng::ui {

class Widget;

class Helper {
public:
    // The first widget with the name, depth first in child order, the root
    // itself included; searches through plain nodes too (a list view's inner
    // container). Null when absent or root is null.
    static Widget* seekWidgetByName(Widget* root, const std::string& name);
    static Widget* seekWidgetByTag(Widget* root, int tag);
};

}  // namespace eng::ui
