// eng::EdgeInsets: distances in from the four edges of a rectangle (design
// units unless said otherwise), such as the part of the screen that buttons
// keep clear of.
#pragma once

namespace eng {

struct EdgeInsets {
    float left = 0.f, top = 0.f, right = 0.f, bottom = 0.f;
    bool operator==(const EdgeInsets& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const EdgeInsets& o) const { return !(*this == o); }
};

}  // namespace eng
