// Render-to-texture canvas.
//
// The colour texture is stored the way GL renders it: bottom row first. The
// texture object says so (isFlippedY), and sprites showing it turn their
// texture coordinates round, so the canvas's sprite shows the picture the
// right way up. newImage() turns the rows round once more so that row 0 of
// the image is the top row.
#include "engine/canvas/RenderTexture.h"

#include <cstring>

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
// The renderer calls back for every live canvas when the context goes. Added
// when the program starts, so every program that can make a canvas counts
// its canvases in the context-loss log line.
const bool s_contextLossHook = (addContextLossHook({"canvases", ContextLossStage::kAfterTextures,
                                                    &RenderTexture::saveAllForContextLoss,
                                                    &RenderTexture::restoreAllAfterContextLoss}),
                                true);
}  // namespace

RenderTexture::RenderTexture() { LiveSet<RenderTexture>::add(this); }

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
    LiveSet<RenderTexture>::remove(this);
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

void RenderTexture::begin() {
    applyPendingFill();
    // Whatever is queued now may draw into it.
    if (Texture2D* texture = getTexture()) texture->setKnownClear(false);
    // Whatever is drawn now makes the kept copy out of date.
    ++m_changeSerial;
    m_lastChangeFrame = Scheduler::getInstance()->getTotalFrames();
    Renderer::getInstance()->pushTarget(m_target.getHandle(), m_width, m_height,
                                                       Mat4::orthographic(0, float(m_width), 0, float(m_height)));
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
    if (Texture2D* texture = getTexture()) texture->setKnownClear(r == 0.f && g == 0.f && b == 0.f && a == 0.f);
}

std::vector<uint8_t> RenderTexture::readPixels() {
    applyPendingFill();
    Renderer::getInstance()->render();
    return m_target.readPixels();
}

Image* RenderTexture::newImage() {
    if (!m_target.isBuilt()) return nullptr;
    std::vector<uint8_t> px = readPixels();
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
    // A fill not drawn yet survives as it is: the picture reloads by itself.
    if (m_pFill) return;
    if (isSaved() && !m_savedPixels.empty()) return;
    if (m_changeSerial == 0) {
        // Never drawn into: still the fresh transparent canvas.
        m_savedSerial = 0;
        return;
    }
    m_savedPixels = readPixels();
    m_savedSerial = m_changeSerial;
}

void RenderTexture::restoreAfterContextLoss() {
    // The old names died with their context; the new context may have
    // handed the same numbers to objects of its own, so they are neither
    // checked nor deleted.
    m_target.forget();
    const bool fresh = m_changeSerial == 0;
    const bool haveCopy = !m_savedPixels.empty();
    Texture2D* texture = getTexture();
    const bool smooth = texture ? texture->isAntiAlias() : true;
    if (!m_target.build(m_width, m_height, haveCopy ? m_savedPixels.data() : nullptr, texture)) {
        log("RenderTexture: could not rebuild the %dx%d canvas after the GL context was lost", m_width, m_height);
        return;
    }
    if (smooth) texture->setAntiAliasTexParameters(); else texture->setAliasTexParameters();
    if (!haveCopy && !fresh) {
        log("RenderTexture: the %dx%d canvas had no saved pixels when the GL context was lost; it comes back cleared",
            m_width, m_height);
        // Cleared is now what it holds.
        m_changeSerial = m_savedSerial = 0;
    } else if (haveCopy && !isSaved()) {
        log("RenderTexture: the %dx%d canvas comes back from its last saved pixels; later drawing was lost",
            m_width, m_height);
        m_savedSerial = m_changeSerial;
    }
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

void RenderTexture::backUpIdleCanvases(unsigned long frame, int idleFrames) {
    if (idleFrames <= 0) return;
    for (RenderTexture* c : LiveSet<RenderTexture>::snapshot()) {
        if (!c->isSaved() && frame >= c->m_lastChangeFrame + unsigned(idleFrames)) c->saveForContextLoss();
    }
}

}  // namespace eng
