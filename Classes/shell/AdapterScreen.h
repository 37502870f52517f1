// Screen adaptation: the 640 x 960 design box fitted to any screen without
// bars, and placement of nodes inside the centred design box or against the
// screen's edges (the safe area's edges, clear of a camera cutout).
#pragma once
#include "engine/math/Vec2.h"

namespace eng {
class Node;
}

// How one coordinate is read; one value for x and one for y. The bits are
// tested in a fixed order and the first set one wins.
enum BorderType {
    kBorderDesign = 1,    // inside the centred design box
    kBorderLeft = 2,      // x from the left edge of the visible safe area
    kBorderRight = 4,     // x from the right edge, measured leftwards
    kBorderTop = 8,       // y from the top edge, measured downwards
    kBorderBottom = 16,   // y from the bottom edge
    kBorderAbsolute = 32, // a logical-canvas coordinate, unchanged
};

// Where a node goes relative to a reference node.
enum kRelativeLocationType {
    kRelativeLeft = 1,
    kRelativeTop = 2,
    kRelativeRight = 4,
    kRelativeBottom = 8,
};

class AdapterScreen {
public:
    virtual ~AdapterScreen() = default;
    // The current Game's screen fit (a thin accessor over it); null,
    // reported, when no Game is alive.
    static AdapterScreen* getInstance();

    // Chooses the logical canvas from the render view's frame size: the design
    // box fits in both directions and the canvas keeps the screen's aspect
    // ratio, so nothing is cropped and no bars show. Run at start-up and
    // again whenever the screen changes shape (see ScreenRefit).
    void setUpScreenAdapter(float designWidth, float designHeight);

    void setExactPosition(eng::Node* node, float x, float y, const eng::Vec2& anchor, BorderType borderX,
                          BorderType borderY);
    // Places node beside reference (same parent) with gap units between their
    // facing edges; returns the position set.
    eng::Vec2 setPositionByNode(eng::Node* node, eng::Node* reference, float gap, kRelativeLocationType type);
    // The centre of the node in its own coordinates, moved by (dx, dy).
    eng::Vec2 getCenterFromNode(eng::Node* node, int dx, int dy);

    // Lower-left corner of the design box on the logical canvas.
    eng::Vec2 m_designOffset;

private:
    friend class Game;
    AdapterScreen() = default;
};

// Places node at (x, y) read through the two border types; the anchor point
// is left as it is. (x, y) read so is a point of the scene's space; a node
// already in a scene is placed there through its parent (which may sit moved
// in the scene since the screen changed shape), a node not yet added gets
// that point as its position.
void _G_SetPositon(eng::Node* node, float x, float y, BorderType borderX, BorderType borderY);
