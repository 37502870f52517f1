// eng::ui::Layout: a panel widget with a colour or picture fill and optional clipping.
#include "engine/ui/Layout.h"

#include "engine/core/Log.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/detail/ClipScissor.h"

namespace eng::ui {

namespace {
// The background picture sits below every child.
constexpr int kBackgroundZ = -1000;
}  // namespace

Layout* Layout::create() { return createAutoreleased<Layout>(); }

bool Layout::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2(0, 0));
    return true;
}

void Layout::setBackgroundColor(const Color4B& color) {
    m_backgroundColor = color;
    m_hasBackgroundColor = true;
}

// The old picture is removed before the new one is loaded, so after a failed load the panel has no
// background picture.
bool Layout::setBackgroundImage(const std::string& path) {
    if (m_pBackgroundImage) {
        Node::removeChild(m_pBackgroundImage, true);
        m_pBackgroundImage = nullptr;
    }
    Sprite* sprite = Sprite::create(path);
    if (!sprite || !sprite->getTexture()) {
        log("Layout '%s': background picture not loaded: %s", getName().c_str(), path.c_str());
        return false;
    }
    // Scaling works from the anchor, so with (0, 0) the stretched picture starts at the panel's
    // own origin.
    sprite->setAnchorPoint(Vec2(0, 0));
    m_pBackgroundImage = sprite;
    Node::addChild(sprite, kBackgroundZ);
    fitBackgroundImage();
    return true;
}

void Layout::fitBackgroundImage() {
    if (!m_pBackgroundImage) return;
    const Size& pic = m_pBackgroundImage->getContentSize();
    if (pic.width <= 0 || pic.height <= 0) return;
    // A panel without a size yet shows the picture at its natural scale; onSizeChanged fits it
    // once a size is set.
    if (m_contentSize.width <= 0 || m_contentSize.height <= 0) {
        m_pBackgroundImage->setScale(1.f, 1.f);
        return;
    }
    // The axes scale independently: a 100x50 picture in a 300x200 panel gets 3 and 4, so its
    // proportions are not kept.
    m_pBackgroundImage->setScale(m_contentSize.width / pic.width, m_contentSize.height / pic.height);
}

void Layout::onSizeChanged() {
    fitBackgroundImage();
    Widget::onSizeChanged();
}

void Layout::visit(Renderer* renderer, const AffineTransform& parentTransform, const VisitState& state) {
    // An invisible panel takes the plain path too, so no scissor is pushed for it.
    if (!m_clipping || !isVisible()) {
        Widget::visit(renderer, parentTransform, state);
        return;
    }
    AffineTransform world = parentTransform * getNodeToParentTransform();
    Rect box = rectApplyTransform(Rect(0, 0, m_contentSize.width, m_contentSize.height), world);
    // Push and pop must stay paired around the visit, or the clip would reach nodes drawn after
    // this panel.
    clip::pushClipRect(renderer, box);
    Widget::visit(renderer, parentTransform, state);
    clip::popClipRect(renderer);
}

void Layout::draw(Renderer* renderer, const AffineTransform& transform, const VisitState& state) {
    if (!m_hasBackgroundColor || !renderer) return;
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(GLProgramCache::kPositionColor);
    if (!program) return;
    const float w = m_contentSize.width, h = m_contentSize.height;
    auto vertex = [&](float x, float y) {
        Vec2 p = transform.apply(Vec2(x, y));
        V2F_C4B_T2F v{};
        v.x = p.x;
        v.y = p.y;
        // The fill is tinted by the state's colour and opacity, and the cast drops the fraction:
        // 255 at a factor of 0.5 becomes 127.
        v.r = uint8_t(m_backgroundColor.r * state.color.r);
        v.g = uint8_t(m_backgroundColor.g * state.color.g);
        v.b = uint8_t(m_backgroundColor.b * state.color.b);
        v.a = uint8_t(m_backgroundColor.a * state.opacity);
        return v;
    };
    // Corners go row by row, not around the edge. The colours are not multiplied by alpha, hence
    // the non-premultiplied blend.
    Quad q{vertex(0, 0), vertex(w, 0), vertex(0, h), vertex(w, h)};
    renderer->addQuads(nullptr, program, BlendFunc::ALPHA_NON_PREMULTIPLIED, &q, 1);
}

}  // namespace eng::ui
