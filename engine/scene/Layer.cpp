// Layers and coloured layers.
#include "engine/scene/Layer.h"

#include "engine/core/Log.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/NodeServices.h"

namespace eng {

Layer* Layer::create() { return createAutoreleased<Layer>(); }

// Position places the lower-left corner, while scale and rotation still work about the middle. A
// 960 by 640 layer at (0, 0) scaled by 0.5 covers x 240 to 720 and y 160 to 480.
bool Layer::init() {
    if (!Node::init()) return false;
    m_ignoreAnchorPointForPosition = true;
    m_anchorPoint = Vec2::ANCHOR_MIDDLE;
    setContentSize(stageWinSize());
    return true;
}

LayerColor* LayerColor::create() { return createAutoreleased<LayerColor>(); }

LayerColor* LayerColor::create(const Color4B& color) {
    Size win = stageWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createAutoreleasedWith<LayerColor>(&LayerColor::initWithColor, color, width, height);
}

bool LayerColor::init() {
    Size win = stageWinSize();
    // Zero alpha becomes zero opacity, so draw queues nothing until the opacity is raised.
    return initWithColor(Color4B(0, 0, 0, 0), win.width, win.height);
}

// Layer::init sets the window size, so the requested size must be set after it. Alpha is kept
// apart as the node's opacity, which lets both parts cascade from the parent.
bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    m_color = Color3B(color.r, color.g, color.b);
    m_opacity = color.a;
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer* renderer, const AffineTransform& transform, const VisitState& state) {
    if (!renderer || state.opacity <= 0.f || m_contentSize.width <= 0.f || m_contentSize.height <= 0.f) return;
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(GLProgramCache::kPositionColor);
    if (!program) {
        log("LayerColor: no %s program", GLProgramCache::kPositionColor);
        return;
    }
    // Clamps before rounding, so out-of-range values cannot wrap: 0.5 gives 128 and 1.2 gives 255.
    auto byte = [](float v) {
        v = v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
        return static_cast<uint8_t>(v * 255.f + 0.5f);
    };
    // Straight (not premultiplied) colour, drawn with the layer's blend factors.
    const uint8_t r = byte(state.color.r), g = byte(state.color.g), b = byte(state.color.b), a = byte(state.opacity);
    const float w = m_contentSize.width, h = m_contentSize.height;
    // Corners are put into world space here. Texture coordinates stay zero because the quad is
    // queued with no texture.
    auto vertex = [&](float x, float y) {
        Vec2 p = transform.apply(Vec2(x, y));
        return V2F_C4B_T2F{p.x, p.y, r, g, b, a, 0.f, 0.f};
    };
    // Corner order is lower-left, lower-right, upper-left, upper-right, and must match the fields
    // of Quad.
    Quad quad{vertex(0, 0), vertex(w, 0), vertex(0, h), vertex(w, h)};
    renderer->addQuads(nullptr, program, m_blend, &quad, 1);
}

}  // namespace eng
