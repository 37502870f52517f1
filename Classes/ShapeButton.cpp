// ShapeButton: a sprite button that claims only touches on the opaque part of its picture.
#include "ShapeButton.h"

#include "ui/SwallowingTouch.h"
#include "engine/app/Director.h"
#include "engine/core/Log.h"
#include "engine/input/Touch.h"
#include "engine/renderer/Image.h"
#include "engine/canvas/RenderTexture.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"

using namespace eng;

namespace {
// Alpha at or below this lets the touch through.
const uint8_t kAlphaThreshold = 50;
}  // namespace

ShapeButton* ShapeButton::create(const std::string& file) {
    // Returning false here makes create return null. The picture must be loaded before initButton,
    // because the snapshot takes its size and pixels from it.
    return createAutoreleasedWith<ShapeButton>([&](ShapeButton& button) {
        if (!button.initWithFile(file) || !button.getTexture()) {
            log("ShapeButton: no picture %s", file.c_str());
            return false;
        }
        button.initButton();
        return true;
    });
}

// The header only forward-declares Image; the destructor is defined here, where the full type
// owned by m_pSnapshot is known.
ShapeButton::~ShapeButton() = default;

void ShapeButton::initButton() {
    listenSwallowingTouches(this, this, &ShapeButton::onTouchBegan, &ShapeButton::onTouchMoved,
                            &ShapeButton::onTouchEnded);
    takeSnapshot();
}

void ShapeButton::takeSnapshot() {
    // The canvas has the size of the content, not of the sprite on screen, so node-space
    // coordinates can index its pixels directly. Fractions are cut off, which is one reason the
    // lookup clamps.
    const int width = int(getContentSize().width);
    const int height = int(getContentSize().height);
    // Dropped first, so a failed canvas leaves no snapshot at all; onTouchBegan then samples alpha
    // 0 and claims nothing.
    m_pSnapshot.reset();
    RenderTexture* canvas = RenderTexture::create(width, height);
    if (!canvas) {
        log("ShapeButton: no snapshot canvas of %dx%d", width, height);
        return;
    }
    Renderer* renderer = Director::getInstance()->getRenderer();
    // Cleared to full transparency, so whatever the picture leaves uncovered reads as alpha 0 and
    // lets touches through.
    canvas->beginWithClear(0.f, 0.f, 0.f, 0.f);
    const Vec2 position = getPosition();
    // With the anchor in the centre the picture then fills the canvas.
    setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    visit(renderer);
    setPosition(position);
    canvas->end();
    // The visit above only queues drawing; it has to be carried out here, before newImage reads
    // the pixels back.
    renderer->render();
    m_pSnapshot.reset(canvas->newImage());
}

bool ShapeButton::onTouchBegan(Touch* touch, Event* event) {
    m_bTouched = false;
    Node* parent = getParent();
    const Vec2 inParent = parent ? parent->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    // The bounding box is in the parent's coordinates, hence the conversion through the parent;
    // the pixel lookup below needs the button's own space instead.
    if (!getBoundingBox().containsPoint(inParent)) return false;

    // Reset so that a missing snapshot can't leave the previous touch's alpha to decide this one.
    m_sampled = Pixel();
    if (m_pSnapshot && m_pSnapshot->getWidth() > 0 && m_pSnapshot->getHeight() > 0) {
        const Vec2 local = convertToNodeSpace(touch->getLocation());
        // Node space counts y upwards, while snapshot rows count down from the top: in a picture
        // 100 high, y 30 reads row 70, and y 0 gives 100, clamped to 99.
        const float fy = getContentSize().height - local.y;
        unsigned column = local.x > 0.f ? unsigned(local.x) : 0u;
        unsigned row = fy > 0.f ? unsigned(fy) : 0u;
        const unsigned width = unsigned(m_pSnapshot->getWidth());
        const unsigned height = unsigned(m_pSnapshot->getHeight());
        // A touch on the right or bottom edge reads the edge pixel.
        if (column >= width) column = width - 1;
        if (row >= height) row = height - 1;
        // Four bytes per pixel, rows stored one after another: column 5 of row 2 in a 200-wide
        // snapshot starts at (2 * 200 + 5) * 4 = 1620.
        const uint8_t* p = m_pSnapshot->getData() + (size_t(row) * width + column) * 4;
        m_sampled.r = p[0];
        m_sampled.g = p[1];
        m_sampled.b = p[2];
        m_sampled.a = p[3];
    }
    // Alpha 50 still falls through; 51 is the first value that claims the touch.
    if (m_sampled.a > kAlphaThreshold) {
        m_bTouched = true;
        setColor(Color3B(166, 166, 166));
    }
    return m_bTouched;
}

void ShapeButton::onTouchMoved(Touch* touch, Event* event) {}

void ShapeButton::onTouchEnded(Touch* touch, Event* event) {
    Node* parent = getParent();
    const Vec2 inParent = parent ? parent->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    // Copied: the callback may change scenes.
    ClickCallback callback = m_clickCallback;
    // Colour and pressed state are restored before the callback, after which the button may no
    // longer be in use. The release is tested against the box alone, so letting go over a
    // transparent corner still clicks.
    setColor(Color3B(255, 255, 255));
    m_bTouched = false;
    if (getBoundingBox().containsPoint(inParent) && callback) callback(this);
}
