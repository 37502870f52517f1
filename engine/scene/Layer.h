// Layer: a full-screen node placed by its lower-left corner.
// LayerColor: a layer that fills its content size with one colour.
#pragma once
#include "engine/renderer/BlendFunc.h"
#include "engine/scene/Node.h"

namespace eng {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    const char* getTypeName() const override { return "Layer"; }

protected:
    Layer() = default;
};

class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool initWithColor(const Color4B& color, float width, float height);
    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }
    void draw(Renderer* renderer, const AffineTransform& transform, const VisitState& state) override;
    const char* getTypeName() const override { return "LayerColor"; }

protected:
    LayerColor() = default;
    BlendFunc m_blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

}  // namespace eng
