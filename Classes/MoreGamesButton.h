// The more-games buttons of the layouts: shown only when the host has a
// more-games page to open (a browser build without a configured address
// has none), so no button leads to nothing.
#pragma once

namespace eng {
class Node;
}

// Hides the child of parent with this name when the host has no page.
void hideMoreGamesWithoutPage(eng::Node* parent, const char* buttonName);
