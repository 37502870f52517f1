// Pictures inside widgets: loading one by path (a missing picture is logged
// with the widget and the path, and gives null) and stretching it over a
// widget's content rectangle.
#pragma once
#include <string>

#include "engine/math/Vec2.h"

namespace eng {
class Sprite;
}

namespace eng::ui {

class Widget;

// A centred sprite of the picture, or null (logged) when it cannot be loaded.
Sprite* loadWidgetPicture(const Widget* owner, const std::string& path);
// Centres the sprite on a box of the given size and scales it to cover the
// box exactly (a zero box keeps the picture's own size).
void fitPicture(Sprite* sprite, const Size& box);

}  // namespace eng::ui
