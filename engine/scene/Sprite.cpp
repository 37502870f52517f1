// Sprites: a rectangle of a texture drawn as one quad.
#include "scene/Sprite.h"

#include "core/Director.h"
#include "core/Log.h"
#include "renderer/GLProgram.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "scene/SpriteFrame.h"

namespace eng {

Sprite* Sprite::create() {
    Sprite* s = new Sprite();
    if (s->init()) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

Sprite* Sprite::create(const std::string& path) {
    Sprite* s = new Sprite();
    if (s->initWithFile(path)) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    Sprite* s = new Sprite();
    if (s->initWithTexture(texture)) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    Sprite* s = new Sprite();
    if (s->initWithTexture(texture, rect)) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* s = create();
    if (s && frame) s->setSpriteFrame(frame);
    return s;
}

Sprite::~Sprite() { ENG_SAFE_RELEASE(m_pTexture); }

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Sprite::initWithFile(const std::string& path) {
    if (!init()) return false;
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(path);
    if (!texture) {
        // The game carries on with an empty sprite.
        log("Sprite: not found img:%s", path.c_str());
        return true;
    }
    setTexture(texture);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!init()) return false;
    if (texture) setTexture(texture);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (!init()) return false;
    if (texture) {
        setTexture(texture);
        setTextureRect(rect);
    }
    return true;
}

void Sprite::setTexture(const std::string& path) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(path);
    if (!texture) {
        // Keeps the current picture.
        log("Sprite: not found img:%s", path.c_str());
        return;
    }
    setTexture(texture);
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture != m_pTexture) {
        ENG_SAFE_RETAIN(texture);
        ENG_SAFE_RELEASE(m_pTexture);
        m_pTexture = texture;
    }
    updateBlendForTexture();
    if (m_pTexture) {
        setTextureRect(Rect(0, 0, float(m_pTexture->getPixelsWide()), float(m_pTexture->getPixelsHigh())));
    } else {
        setTextureRect(Rect::ZERO);
    }
}

void Sprite::setTextureRect(const Rect& rect) {
    m_textureRect = rect;
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    Texture2D* texture = frame->getTexture();
    if (texture != m_pTexture) {
        ENG_SAFE_RETAIN(texture);
        ENG_SAFE_RELEASE(m_pTexture);
        m_pTexture = texture;
        updateBlendForTexture();
    }
    setTextureRect(frame->getRect());
}

SpriteFrame* Sprite::getSpriteFrame() const {
    if (!m_pTexture) return nullptr;
    return SpriteFrame::create(m_pTexture, m_textureRect);
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && frame->getTexture() == m_pTexture && frame->getRect() == m_textureRect;
}

void Sprite::updateBlendForTexture() {
    if (m_blendSet) return;
    m_blend = (!m_pTexture || m_pTexture->hasPremultipliedAlpha()) ? BlendFunc::ALPHA_PREMULTIPLIED
                                                                   : BlendFunc::ALPHA_NON_PREMULTIPLIED;
}

void Sprite::draw(Renderer* renderer, const AffineTransform& transform, const VisitState& state) {
    if (!m_pTexture || !renderer) return;
    const float w = m_contentSize.width, h = m_contentSize.height;
    if (w <= 0.f || h <= 0.f) return;
    // The key is built once: sprites look the standard program up every draw.
    static const std::string kDefaultProgram = GLProgramCache::kPositionTextureColor;
    GLProgram* program =
        m_pGLProgram ? m_pGLProgram : GLProgramCache::getInstance()->getGLProgram(kDefaultProgram);
    if (!program) return;

    // Texture coordinates: (0, 0) is the picture's top-left.
    const float tw = float(m_pTexture->getPixelsWide()), th = float(m_pTexture->getPixelsHigh());
    float left = m_textureRect.origin.x / tw;
    float right = (m_textureRect.origin.x + m_textureRect.size.width) / tw;
    float top = m_textureRect.origin.y / th;
    float bottom = (m_textureRect.origin.y + m_textureRect.size.height) / th;
    if (m_flippedX) std::swap(left, right);
    if (m_flippedY) std::swap(top, bottom);
    if (m_pTexture->isFlippedY()) {
        // Stored bottom row first (canvases).
        top = 1.f - top;
        bottom = 1.f - bottom;
    }

    // The visit hands down this sprite's displayed colour and opacity (its
    // own values already multiplied by its parents').
    const float opacity = state.opacity;
    float r = state.color.r;
    float g = state.color.g;
    float b = state.color.b;
    if (m_pTexture->hasPremultipliedAlpha()) {
        r *= opacity;
        g *= opacity;
        b *= opacity;
    }
    auto byte = [](float v) { return uint8_t(v <= 0.f ? 0 : v >= 1.f ? 255 : int(v * 255.f + 0.5f)); };
    const uint8_t cr = byte(r), cg = byte(g), cb = byte(b), ca = byte(opacity);

    auto vertex = [&](float x, float y, float u, float v) {
        Vec2 p = transform.apply(Vec2(x, y));
        return V2F_C4B_T2F{p.x, p.y, cr, cg, cb, ca, u, v};
    };
    Quad quad;
    quad.bl = vertex(0, 0, left, bottom);
    quad.br = vertex(w, 0, right, bottom);
    quad.tl = vertex(0, h, left, top);
    quad.tr = vertex(w, h, right, top);
    renderer->addQuads(m_pTexture, program, m_blend, &quad, 1);
}

}  // namespace eng
