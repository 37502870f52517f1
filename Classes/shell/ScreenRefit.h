// ScreenRefit: fits the game to the screen again when it changes shape (a
// rotation, a window or browser canvas resize) or when its safe area
// changes. The screen adaptation runs again as at start-up, and every layer
// of the running scene (both scenes of a transition) follows it: no scene is
// rebuilt, so paint, tool positions and open dialogs stay as they were.
#pragma once

namespace eng {
class Node;
}

// What a screen layer does when the screen changes shape; the layer base
// implements it (Classes/ui/QZLayer.h).
class ScreenFollower {
public:
    // Moves the layer onto the current fit's design box.
    virtual void followScreen() = 0;
    // After every layout below the layer has fitted the new visible area.
    virtual void onScreenChanged() {}

protected:
    ~ScreenFollower() = default;
};

class ScreenRefit {
public:
    // Starts listening for the host's surface and safe-area changes.
    static void listen();
    static void stopListening();
    // The fit itself: the adapter, then the running scene.
    static void refit();
    // Lays one subtree out for the current fit: each screen layer follows
    // the screen, each screen-filling layout fits the visible area, then
    // each layer re-places its own edge-placed nodes.
    static void refitTree(eng::Node* node);
};
