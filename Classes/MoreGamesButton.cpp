// Hiding a layout's more-games button on hosts without a more-games page.
#include "MoreGamesButton.h"

#include "QZSystemFunction.h"
#include "engine/scene/Node.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"

// A null parent or a host with a page leaves the button's visibility as it was; nothing here ever
// shows a button.
void hideMoreGamesWithoutPage(eng::Node* parent, const char* buttonName) {
    if (!parent || QZSystemFunction().hasMoreGames()) return;
    if (eng::ui::Widget* root = dynamic_cast<eng::ui::Widget*>(parent)) {
        if (eng::ui::Widget* button = eng::ui::Helper::seekWidgetByName(root, buttonName)) {
            button->setVisible(false);
            return;
        }
    }
    // Reached when parent is no widget, or when the widget search found no match.
    if (eng::Node* button = parent->getChildByName(buttonName)) button->setVisible(false);
}
