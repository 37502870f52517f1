// Screen adaptation: fitting the design box to the screen and placing nodes in it or at the edges.
#include "shell/AdapterScreen.h"

#include "engine/app/Director.h"
#include "engine/core/Log.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Node.h"

using namespace eng;

// Takes the smaller of the two frame-to-design ratios, so the whole design box fits, and widens
// the canvas on the other side. With a 640 x 960 design, a 1536 x 2048 frame gives ratios 2.4 and
// about 2.13: height decides, the canvas is 720 x 960 and the offset is (40, 0).
void AdapterScreen::setUpScreenAdapter(float designWidth, float designHeight) {
    Director* director = Director::getInstance();
    GLView* view = director->getOpenGLView();
    // Also keeps the divisions below from a zero design side; the earlier offset stays in force.
    if (!view || designWidth <= 0.f || designHeight <= 0.f) {
        log("AdapterScreen: no render view or design size to adapt to");
        return;
    }
    const Size frame = view->getFrameSize();
    float scale = frame.width / designWidth;
    bool heightDecides = false;
    if (frame.height / designHeight < scale) {
        scale = frame.height / designHeight;
        heightDecides = true;
    }
    // The deciding side is the design side exactly (frame / scale can miss
    // it by a rounding step, which would leave a sliver of offset).
    const float canvasWidth = heightDecides ? frame.width / scale : designWidth;
    const float canvasHeight = heightDecides ? designHeight : frame.height / scale;
    view->setDesignResolutionSize(canvasWidth, canvasHeight, ResolutionPolicy::NO_BORDER);
    // Read only after the new resolution is set, since the offset must be measured on the new
    // canvas.
    const Size win = director->getWinSize();
    m_designOffset = Vec2((win.width - designWidth) / 2.f, (win.height - designHeight) / 2.f);
}

void _G_SetPositon(Node* node, float x, float y, BorderType borderX, BorderType borderY) {
    if (!node) return;
    Director* director = Director::getInstance();
    const Size size = director->getVisibleSize();
    const Vec2 origin = director->getVisibleOrigin();
    const EdgeInsets safe = director->getVisibleSafeInsets();
    const Vec2 offset = AdapterScreen::getInstance()->m_designOffset;
    const int bx = int(borderX), by = int(borderY);

    // The value kept when no branch matches: for kBorderAbsolute, and for a border of the other
    // axis such as kBorderTop given for x.
    float px = x;
    // With an offset of 40, design x 320 becomes 360, the middle of a canvas 720 wide.
    if (bx & kBorderDesign) px = x + offset.x;
    else if (bx & kBorderLeft) px = x + origin.x + safe.left;
    else if (bx & kBorderRight) px = origin.x + size.width - safe.right - x;

    float py = y;
    if (by & kBorderDesign) py = y + offset.y;
    else if (by & kBorderBottom) py = y + origin.y + safe.bottom;
    else if (by & kBorderTop) py = origin.y + size.height - safe.top - y;

    Vec2 p(px, py);
    // Converted once both coordinates are known, because a rotated parent mixes x and y.
    if (Node* parent = node->getParent()) p = parent->getNodeToSceneTransform().inverse().apply(p);
    node->setPosition(p);
}

void AdapterScreen::setExactPosition(Node* node, float x, float y, const Vec2& anchor, BorderType borderX,
                                     BorderType borderY) {
    // Checked here as well, because the anchor is written before _G_SetPositon makes its own null
    // check.
    if (!node) return;
    node->setAnchorPoint(anchor);
    _G_SetPositon(node, x, y, borderX, borderY);
}

Vec2 AdapterScreen::setPositionByNode(Node* node, Node* reference, float gap, kRelativeLocationType type) {
    if (!node || !reference) return Vec2::ZERO;
    const Vec2 r = reference->getPosition();
    const Vec2 ra = reference->getAnchorPoint();
    const Size rs = reference->getContentSize();
    const Vec2 na = node->getAnchorPoint();
    const Size ns = node->getContentSize();
    const int t = int(type);
    Vec2 p;
    // Anchors are taken out so that the gap lies between edges. To the right of a reference at x
    // 100, 80 wide, a node 40 wide with a gap of 10 lands at 100 + 40 + 20 + 10 = 170 when both
    // anchors are 0.5. The other coordinate is copied from the reference, which lines up the
    // anchor points. Content sizes are used, so scaling of either node is not counted.
    if (t & kRelativeLeft) p = Vec2(r.x - ra.x * rs.width - (1.f - na.x) * ns.width - gap, r.y);
    else if (t & kRelativeTop) p = Vec2(r.x, r.y + (1.f - ra.y) * rs.height + na.y * ns.height + gap);
    else if (t & kRelativeRight) p = Vec2(r.x + (1.f - ra.x) * rs.width + na.x * ns.width + gap, r.y);
    else if (t & kRelativeBottom) p = Vec2(r.x, r.y - ra.y * rs.height - (1.f - na.y) * ns.height - gap);
    node->setPosition(p);
    return p;
}

// The anchor plays no part: a 100 x 60 node moved by (5, -10) gives (55, 20). Without a node the
// result is just the shift.
Vec2 AdapterScreen::getCenterFromNode(Node* node, int dx, int dy) {
    if (!node) return Vec2(float(dx), float(dy));
    const Size s = node->getContentSize();
    return Vec2(s.width / 2.f + float(dx), s.height / 2.f + float(dy));
}
