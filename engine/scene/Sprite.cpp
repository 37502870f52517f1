// Sprites: a rectangle of a texture drawn as one quad.
#include "engine/scene/Sprite.h"

#include "engine/core/Log.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/SpriteFrame.h"

namespace eng {

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& path) {
    return createAutoreleasedWith<Sprite>(&Sprite::initWithFile, path);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return createAutoreleasedWith<Sprite>([&](Sprite& s) { return s.initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createAutoreleasedWith<Sprite>([&](Sprite& s) { return s.initWithTexture(texture, rect); });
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
    Texture2D* texture = TextureCache::getInstance()->addImage(path);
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
    Texture2D* texture = TextureCache::getInstance()->addImage(path);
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
    GLProgram* standardProgram = GLProgramCache::getInstance()->getGLProgram(kDefaultProgram);
    GLProgram* program = m_pGLProgram ? m_pGLProgram : standardProgram;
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

    // With the standard program, the parts of the picture that cannot change
    // a pixel are left out: the quad shrinks to the texels that are not
    // transparent, and a fully opaque picture drawn at full opacity needs
    // no blending.
    BlendFunc blend = m_blend;
    float x0 = 0.f, y0 = 0.f, x1 = w, y1 = h;
    const bool standard = program == standardProgram;
    if (standard && !trimToVisibleTexels(x0, y0, x1, y1)) return;
    if (standard && ca == 255 && m_pTexture->isOpaque() &&
        (blend == BlendFunc::ALPHA_PREMULTIPLIED || blend == BlendFunc::ALPHA_NON_PREMULTIPLIED))
        blend = BlendFunc::DISABLE;
    // Texture coordinates run linearly over the quad, so a trimmed corner
    // takes the value the full quad has at that point.
    auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
    auto vertex = [&](float x, float y) {
        Vec2 p = transform.apply(Vec2(x, y));
        return V2F_C4B_T2F{p.x, p.y, cr, cg, cb, ca, lerp(left, right, x / w), lerp(bottom, top, y / h)};
    };
    Quad quad;
    quad.bl = vertex(x0, y0);
    quad.br = vertex(x1, y0);
    quad.tl = vertex(x0, y1);
    quad.tr = vertex(x1, y1);
    renderer->addQuads(m_pTexture, program, blend, &quad, 1);
}

bool Sprite::trimToVisibleTexels(float& x0, float& y0, float& x1, float& y1) const {
    // A transparent texel must leave the pixel as it is: nothing added
    // (premultiplied, or weighted by its zero alpha) and the destination
    // kept whole.
    const bool addsNothing = m_pTexture->hasPremultipliedAlpha() || m_blend.src == GL_SRC_ALPHA || m_blend.src == GL_ZERO;
    const bool keepsDestination = m_blend.dst == GL_ONE_MINUS_SRC_ALPHA || m_blend.dst == GL_ONE;
    if (!addsNothing || !keepsDestination) return true;
    if (m_pTexture->isKnownClear()) return false;  // a canvas with nothing in it yet
    Rect bounds;
    if (m_pTexture->isFlippedY() || !m_pTexture->getAlphaBounds(bounds)) return true;
    const Rect& tr = m_textureRect;
    if (tr.size.width <= 0.f || tr.size.height <= 0.f) return true;
    // One texel of margin: linear filtering reads one texel beyond a sample
    // point, so a pixel outside the grown box samples transparent texels only.
    const float bx0 = std::max(tr.getMinX(), bounds.getMinX() - 1.f);
    const float bx1 = std::min(tr.getMaxX(), bounds.getMaxX() + 1.f);
    const float by0 = std::max(tr.getMinY(), bounds.getMinY() - 1.f);
    const float by1 = std::min(tr.getMaxY(), bounds.getMaxY() + 1.f);
    if (bounds.size.width <= 0.f || bx1 <= bx0 || by1 <= by0) return false;  // nothing to see
    // Texture pixels (y down from the rectangle's top) to node units (y up).
    const float sx = (x1 - x0) / tr.size.width, sy = (y1 - y0) / tr.size.height;
    float nx0 = (bx0 - tr.getMinX()) * sx, nx1 = (bx1 - tr.getMinX()) * sx;
    float ny0 = (tr.getMaxY() - by1) * sy, ny1 = (tr.getMaxY() - by0) * sy;
    const float w = x1 - x0, h = y1 - y0;
    if (m_flippedX) {
        std::swap(nx0, nx1);
        nx0 = w - nx0;
        nx1 = w - nx1;
    }
    if (m_flippedY) {
        std::swap(ny0, ny1);
        ny0 = h - ny0;
        ny1 = h - ny1;
    }
    x0 = nx0;
    x1 = nx1;
    y0 = ny0;
    y1 = ny1;
    return true;
}

}  // namespace eng
