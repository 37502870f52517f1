// Render-to-texture canvas.
//
// The colour texture is stored the way GL renders it: bottom row first. The
// texture object says so (isFlippedY), and sprites showing it turn their
// texture coordinates round, so the canvas's sprite shows the picture the
// right way up. newImage() turns the rows round once more so that row 0 of
// the image is the top row.
#include "engine/canvas/RenderTexture.h"
#include "engine/canvas/UnsavedCanvases.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/CurrentInstance.h"
#include "engine/core/LiveSet.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scheduler.h"
#include "engine/renderer/ContextLoss.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Sprite.h"

namespace eng {

namespace {
// A clear colour channel as GL stores it in an 8-bit target.
uint8_t channelByte(float v) { return uint8_t(std::lround(std::min(1.f, std::max(0.f, v)) * 255.f)); }
}  // namespace

ContextLossHook RenderTexture::contextLossHook() {
    return {"canvases", ContextLossStage::kAfterTextures, &RenderTexture::saveAllForContextLoss,
            &RenderTexture::restoreAllAfterContextLoss};
}

RenderTexture::RenderTexture() : m_live(this) {}

RenderTexture* RenderTexture::create(int width, int height) {
    return createAutoreleasedWith<RenderTexture>(&RenderTexture::initWithSize, width, height);
}

bool RenderTexture::initWithSize(int width, int height) {
    if (!Node::init()) return false;
    const int limit = RenderTarget::maxSize();
    if (width <= 0 || height <= 0 || limit <= 0 || width > limit || height > limit) {
        log("RenderTexture: refused canvas size %dx%d (GL limit %d)", width, height, limit);
        return false;
    }
    m_width = width;
    m_height = height;
    Texture2D* texture = new Texture2D();
    if (!m_target.build(width, height, nullptr, texture)) {
        texture->release();
        return false;
    }
    texture->setAntiAliasTexParameters();
    texture->setKnownClear(true);  // a new canvas is transparent: it need not be drawn
    m_pSprite = Sprite::createWithTexture(texture);
    texture->release();
    if (!m_pSprite) return false;
    m_pSprite->retain();
    addChild(m_pSprite);

    NotificationCenter::getInstance()->addObserver(this, kEventComeToBackground,
                                                   [this](Ref* o) { onBackground(o); });
    return true;
}

RenderTexture::~RenderTexture() {
    if (m_pUnsavedList) m_pUnsavedList->remove(this);
    ENG_SAFE_RELEASE(m_pFill);
    NotificationCenter::getInstance()->removeAllObservers(this);
    m_target.destroy();
    // The texture name belongs to the sprite's Texture2D.
    ENG_SAFE_RELEASE(m_pSprite);
}

Texture2D* RenderTexture::getTexture() const { return m_pSprite ? m_pSprite->getTexture() : nullptr; }

void RenderTexture::fillWithPictureWhenUsed(Texture2D* picture) {
    ENG_SAFE_RETAIN(picture);
    ENG_SAFE_RELEASE(m_pFill);
    m_pFill = picture;
    // What it will hold is not transparent: it is drawn from now on.
    if (Texture2D* texture = getTexture()) texture->setKnownClear(picture == nullptr && m_changeSerial == 0);
}

void RenderTexture::applyPendingFill() {
    if (!m_pFill) return;
    Texture2D* picture = m_pFill;
    m_pFill = nullptr;  // begin() below must not fill again
    Sprite* fill = Sprite::createWithTexture(picture);
    picture->release();
    if (!fill) return;
    // Over the whole canvas, replacing what is there.
    fill->setAnchorPoint(Vec2(0.f, 0.f));
    fill->setScaleX(float(m_width) / fill->getContentSize().width);
    fill->setScaleY(float(m_height) / fill->getContentSize().height);
    fill->setBlendFunc(BlendFunc{GL_ONE, GL_ZERO});
    begin();
    fill->visit(Renderer::getInstance());
    end();
}

void RenderTexture::begin() { beginIn(0, 0, m_width, m_height, false); }

void RenderTexture::beginIn(int x, int y, int width, int height, bool redrawable) {
    applyPendingFill();
    // Whatever is queued now may draw into it.
    if (Texture2D* texture = getTexture()) texture->setKnownClear(false);
    // Whatever is drawn now makes the kept copy out of date there.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(m_width, x + std::max(0, width)), y1 = std::min(m_height, y + std::max(0, height));
    if (x0 < x1 && y0 < y1) noteChange(x0, y0, x1, y1, redrawable);
    Renderer::getInstance()->pushTarget(m_target.getHandle(), m_width, m_height,
                                                       Mat4::orthographic(0, float(m_width), 0, float(m_height)));
}

void RenderTexture::noteChange(int x0, int y0, int x1, int y1, bool redrawable) {
    if (isSaved()) {
        m_dirtyX0 = x0, m_dirtyY0 = y0, m_dirtyX1 = x1, m_dirtyY1 = y1;
        m_unsavedFixed = false;
        m_firstUnsavedFrame = Scheduler::getInstance()->getTotalFrames();
        CurrentInstance<UnsavedCanvases>::get("UnsavedCanvases")->add(this);
    } else {
        m_dirtyX0 = std::min(m_dirtyX0, x0), m_dirtyY0 = std::min(m_dirtyY0, y0);
        m_dirtyX1 = std::max(m_dirtyX1, x1), m_dirtyY1 = std::max(m_dirtyY1, y1);
    }
    if (!redrawable) m_unsavedFixed = true;
    ++m_changeSerial;
}

void RenderTexture::markSaved() {
    if (m_pUnsavedList) m_pUnsavedList->remove(this);
    m_savedSerial = m_changeSerial;
    m_dirtyX0 = m_dirtyY0 = m_dirtyX1 = m_dirtyY1 = 0;
    m_unsavedFixed = false;
}

void RenderTexture::getUnsavedBox(int& x, int& y, int& width, int& height) const {
    x = m_dirtyX0, y = m_dirtyY0, width = m_dirtyX1 - m_dirtyX0, height = m_dirtyY1 - m_dirtyY0;
}

void RenderTexture::beginWithView(float left, float bottom, float right, float top) {
    Renderer::getInstance()->pushTarget(m_target.getHandle(), m_width, m_height,
                                                       Mat4::orthographic(left, right, bottom, top));
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    ENG_SAFE_RELEASE_NULL(m_pFill);  // cleared over anyway
    begin();
    Renderer::getInstance()->addClear(Color4F(r, g, b, a));
}

void RenderTexture::end() { Renderer::getInstance()->popTarget(); }

void RenderTexture::clear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a);
    end();
    Renderer::getInstance()->render();
    const bool transparent = r == 0.f && g == 0.f && b == 0.f && a == 0.f;
    if (Texture2D* texture = getTexture()) texture->setKnownClear(transparent);
    // What it holds now is known without reading anything back.
    const uint8_t colour[4] = {channelByte(r), channelByte(g), channelByte(b), channelByte(a)};
    m_savedPixels.resize(size_t(m_width) * size_t(m_height) * 4);
    for (size_t i = 0; i < m_savedPixels.size(); i += 4) std::memcpy(&m_savedPixels[i], colour, 4);
    markSaved();
}

std::vector<uint8_t> RenderTexture::readPixels() {
    applyPendingFill();
    Renderer::getInstance()->render();
    return m_target.readPixels();
}

Image* RenderTexture::newImage() {
    if (!m_target.isBuilt()) return nullptr;
    std::vector<uint8_t> px = readPixels();
    // Everything was read anyway: the copy is brought up to date for free.
    if (!isSaved() && m_target.isCurrent()) {
        m_savedPixels = px;
        markSaved();
    }
    // GL rows run bottom to top; images run top to bottom.
    const size_t stride = size_t(m_width) * 4;
    std::vector<uint8_t> flipped(px.size());
    for (int y = 0; y < m_height; ++y)
        std::memcpy(&flipped[size_t(y) * stride], &px[size_t(m_height - 1 - y) * stride], stride);
    Image* image = new Image();
    image->initWithRawData(flipped.data(), m_width, m_height);
    return image;
}

void RenderTexture::visit(Renderer* renderer, const AffineTransform& parentTransform, const VisitState& state) {
    // Queued before the canvas's own picture draws (the director's frame
    // has queued the fills of shown canvases before its pass already; this
    // catches a canvas drawn some other way, into another canvas say).
    if (m_pFill && isVisible()) applyPendingFill();
    Node::visit(renderer, parentTransform, state);
}

void RenderTexture::onBackground(Ref*) { saveForContextLoss(); }

void RenderTexture::saveForContextLoss() {
    if (!m_target.isBuilt() || !m_target.isCurrent()) return;
    // A fill not drawn yet survives as it is: the picture reloads by itself,
    // and it replaces whatever was drawn before it.
    if (m_pFill) return;
    if (isSaved()) return;
    Renderer::getInstance()->render();
    const size_t stride = size_t(m_width) * 4;
    // Never copied before: the canvas was transparent until this change.
    if (m_savedPixels.empty()) m_savedPixels.assign(stride * size_t(m_height), 0);
    const int w = m_dirtyX1 - m_dirtyX0, h = m_dirtyY1 - m_dirtyY0;
    uint8_t* rows = &m_savedPixels[size_t(m_dirtyY0) * stride];
    if (w == m_width) {
        // Whole rows lie in the copy as GL reads them.
        m_target.readPixels(0, m_dirtyY0, w, h, rows);
    } else {
        static std::vector<uint8_t> s_box;  // reused: a stroke's end allocates nothing once grown
        s_box.resize(size_t(w) * size_t(h) * 4);
        m_target.readPixels(m_dirtyX0, m_dirtyY0, w, h, s_box.data());
        const size_t boxStride = size_t(w) * 4;
        for (int y = 0; y < h; ++y)
            std::memcpy(rows + size_t(y) * stride + size_t(m_dirtyX0) * 4, &s_box[size_t(y) * boxStride], boxStride);
    }
    markSaved();
}

void RenderTexture::restoreAfterContextLoss() {
    // The old names died with their context; the new context may have
    // handed the same numbers to objects of its own, so they are neither
    // checked nor deleted.
    m_target.forget();
    const bool haveCopy = !m_savedPixels.empty();
    Texture2D* texture = getTexture();
    const bool smooth = texture ? texture->isAntiAlias() : true;
    // Without a copy the canvas was transparent when last copied.
    if (!m_target.build(m_width, m_height, haveCopy ? m_savedPixels.data() : nullptr, texture)) {
        log("RenderTexture: could not rebuild the %dx%d canvas after the GL context was lost", m_width, m_height);
        return;
    }
    if (smooth) texture->setAntiAliasTexParameters(); else texture->setAliasTexParameters();
    if (isSaved() || m_pFill) {
        // Current, or about to be replaced by its picture anyway.
        markSaved();
        return;
    }
    const bool redraw = m_redraw && !m_unsavedFixed;
    if (!redraw && !haveCopy) {
        log("RenderTexture: the %dx%d canvas had no saved pixels when the GL context was lost; it comes back cleared",
            m_width, m_height);
    } else if (!redraw) {
        log("RenderTexture: the %dx%d canvas comes back from its last saved pixels; later drawing was lost",
            m_width, m_height);
    }
    // The copy is what it holds now; the owner draws the rest again.
    markSaved();
    if (!haveCopy) m_changeSerial = m_savedSerial = 0;
    if (redraw) m_redraw();
}

void RenderTexture::saveAllForContextLoss() {
    for (RenderTexture* c : LiveSet<RenderTexture>::snapshot()) c->saveForContextLoss();
}

int RenderTexture::restoreAllAfterContextLoss() {
    int restored = 0;
    for (RenderTexture* c : LiveSet<RenderTexture>::snapshot()) {
        if (!c->m_target.isBuilt() || c->m_target.isCurrent()) continue;  // made since
        c->restoreAfterContextLoss();
        if (c->m_target.isBuilt()) ++restored;
    }
    return restored;
}

void RenderTexture::applyPendingFillsOfShownCanvases() {
    // Every frame: the walk reuses its buffer, so a steady frame allocates nothing.
    static std::vector<RenderTexture*> canvases;
    LiveSet<RenderTexture>::snapshotInto(canvases);
    for (RenderTexture* c : canvases) {
        if (!c->m_pFill || !c->isRunning()) continue;
        bool shown = true;
        for (const Node* n = c; n && shown; n = n->getParent()) shown = n->isVisible();
        if (shown) c->applyPendingFill();
    }
}

bool RenderTexture::hasUncopiedChanges() {
    const UnsavedCanvases* unsaved = UnsavedCanvases::current();
    return unsaved && !unsaved->empty();
}

void RenderTexture::keepCopiesCurrent(bool fingersDown, unsigned long frame, int maxAge) {
    UnsavedCanvases* unsaved = UnsavedCanvases::current();
    if (!unsaved) return;
    const std::vector<RenderTexture*>& list = unsaved->canvases();
    for (size_t i = 0; i < list.size();) {
        RenderTexture* c = list[i];
        // This frame counts: a change made before frame F is 1 frame old at its end.
        const bool stale = maxAge > 0 && frame + 1 >= c->m_firstUnsavedFrame + unsigned(maxAge);
        const bool waits = fingersDown && !c->m_unsavedFixed && !stale;
        if (!waits) c->saveForContextLoss();
        // Saved canvases leave the list; the rest stay for a later frame.
        if (i < list.size() && list[i] == c) ++i;
    }
}

}  // namespace eng
