// Render-to-texture canvas.
//
// The colour texture is stored the way GL renders it: bottom row first. The
// texture object says so (isFlippedY), and sprites showing it turn their
// texture coordinates round, so the canvas's sprite shows the picture the
// right way up. newImage() turns the rows round once more so that row 0 of
// the image is the top row.
#include "engine/renderer/RenderTexture.h"

#include <cstring>

#include "engine/core/Director.h"
#include "engine/core/LiveSet.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/renderer/ContextLoss.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Sprite.h"

namespace eng {

RenderTexture::RenderTexture() { LiveSet<RenderTexture>::add(this); }

RenderTexture* RenderTexture::create(int width, int height) {
    RenderTexture* rt = new RenderTexture();
    if (rt->initWithSize(width, height)) {
        rt->autorelease();
        return rt;
    }
    delete rt;
    return nullptr;
}

bool RenderTexture::initWithSize(int width, int height) {
    if (!Node::init()) return false;
    GLint maxTex = 0, maxRb = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTex);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRb);
    const GLint limit = (maxRb > 0 && maxRb < maxTex) ? maxRb : maxTex;
    if (width <= 0 || height <= 0 || limit <= 0 || width > limit || height > limit) {
        log("RenderTexture: refused canvas size %dx%d (GL limit %d)", width, height, limit);
        return false;
    }
    m_width = width;
    m_height = height;
    if (!createGLObjects(nullptr)) return false;

    Texture2D* texture = new Texture2D();
    texture->initWithGLName(m_texName, width, height, true, true);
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

bool RenderTexture::createGLObjects(const void* pixels) {
    GLint previousFbo = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFbo);

    GLuint tex = 0;
    glGenTextures(1, &tex);
    if (!tex) {
        log("RenderTexture: glGenTextures failed (no GL context?)");
        return false;
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, m_width, m_height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("RenderTexture: framebuffer incomplete (0x%04X) for %dx%d", status, m_width, m_height);
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previousFbo));
        glDeleteFramebuffers(1, &fbo);
        glDeleteTextures(1, &tex);
        return false;
    }
    if (!pixels) {
        // A new canvas starts fully transparent.
        glViewport(0, 0, m_width, m_height);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previousFbo));
    m_fbo = fbo;
    m_texName = tex;
    m_generation = contextGeneration();
    return true;
}

RenderTexture::~RenderTexture() {
    LiveSet<RenderTexture>::remove(this);
    ENG_SAFE_RELEASE(m_pFill);
    NotificationCenter::getInstance()->removeAllObservers(this);
    if (m_fbo && m_generation == contextGeneration()) glDeleteFramebuffers(1, &m_fbo);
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
    fill->visit(Director::getInstance()->getRenderer());
    end();
}

void RenderTexture::begin() {
    applyPendingFill();
    // Whatever is queued now may draw into it.
    if (Texture2D* texture = getTexture()) texture->setKnownClear(false);
    // Whatever is drawn now makes the kept copy out of date.
    ++m_changeSerial;
    m_lastChangeFrame = Director::getInstance()->getTotalFrames();
    Director::getInstance()->getRenderer()->pushTarget(m_fbo, m_width, m_height,
                                                       Mat4::orthographic(0, float(m_width), 0, float(m_height)));
}

void RenderTexture::beginWithView(float left, float bottom, float right, float top) {
    Director::getInstance()->getRenderer()->pushTarget(m_fbo, m_width, m_height,
                                                       Mat4::orthographic(left, right, bottom, top));
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    ENG_SAFE_RELEASE_NULL(m_pFill);  // cleared over anyway
    begin();
    Director::getInstance()->getRenderer()->addClear(Color4F(r, g, b, a));
}

void RenderTexture::end() { Director::getInstance()->getRenderer()->popTarget(); }

void RenderTexture::clear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a);
    end();
    Director::getInstance()->getRenderer()->render();
    if (Texture2D* texture = getTexture()) texture->setKnownClear(r == 0.f && g == 0.f && b == 0.f && a == 0.f);
}

std::vector<uint8_t> RenderTexture::readPixels() {
    applyPendingFill();
    Renderer* renderer = Director::getInstance()->getRenderer();
    renderer->render();
    std::vector<uint8_t> px(size_t(m_width) * m_height * 4);
    GLint previousFbo = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previousFbo));
    return px;
}

Image* RenderTexture::newImage() {
    if (!m_fbo) return nullptr;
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
    // Queued before the canvas's own picture draws.
    if (m_pFill && isVisible()) applyPendingFill();
    Node::visit(renderer, parentTransform, state);
}

void RenderTexture::onBackground(Ref*) { saveForContextLoss(); }

void RenderTexture::saveForContextLoss() {
    if (!m_fbo || m_generation != contextGeneration()) return;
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
    m_fbo = 0;
    m_texName = 0;
    const bool fresh = m_changeSerial == 0;
    const bool haveCopy = !m_savedPixels.empty();
    Texture2D* texture = getTexture();
    const bool smooth = texture ? texture->isAntiAlias() : true;
    if (!createGLObjects(haveCopy ? m_savedPixels.data() : nullptr)) {
        log("RenderTexture: could not rebuild the %dx%d canvas after the GL context was lost", m_width, m_height);
        return;
    }
    if (texture) {
        texture->initWithGLName(m_texName, m_width, m_height, true, true);
        if (smooth) texture->setAntiAliasTexParameters(); else texture->setAliasTexParameters();
    }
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
        if (!c->m_fbo || c->m_generation == contextGeneration()) continue;  // made since
        c->restoreAfterContextLoss();
        if (c->m_fbo) ++restored;
    }
    return restored;
}

void RenderTexture::backUpIdleCanvases(unsigned long frame, int idleFrames) {
    if (idleFrames <= 0) return;
    for (RenderTexture* c : LiveSet<RenderTexture>::snapshot()) {
        if (!c->isSaved() && frame >= c->m_lastChangeFrame + unsigned(idleFrames)) c->saveForContextLoss();
    }
}

}  // namespace eng
