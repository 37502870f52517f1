// Rectangle bounds under an affine transform.
#include "engine/math/AffineTransform.h"

#include <algorithm>

namespace eng {

// Transforms all four corners, since rotation or skew can make any of them extreme, then measures
// their spread. Seeding from p[0] keeps mirroring right: scaling(-1, 1) turns Rect(0, 0, 2, 1)
// into Rect(-2, 0, 2, 1).
Rect rectApplyTransform(const Rect& r, const AffineTransform& t) {
    const Vec2 p[4] = {t.apply(Vec2(r.getMinX(), r.getMinY())), t.apply(Vec2(r.getMaxX(), r.getMinY())),
                       t.apply(Vec2(r.getMinX(), r.getMaxY())), t.apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, p[i].x);
        maxX = std::max(maxX, p[i].x);
        minY = std::min(minY, p[i].y);
        maxY = std::max(maxY, p[i].y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace eng
