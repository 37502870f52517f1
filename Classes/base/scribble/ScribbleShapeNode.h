// ScribbleShapeNode: the canvas node of the shape-clipped painting. Its
// scribble is a ScribbleShape; its canvas picture is blended onto the scene
// with straight (non-premultiplied) alpha.
#pragma once
#include "base/scribble/ScribbleNode.h"
#include "base/scribble/ScribbleShape.h"

class ScribbleShapeNode : public ScribbleNode {
public:
    static ScribbleShapeNode* create(const eng::Size& size);
    static ScribbleShapeNode* create(float width, float height) { return create(eng::Size(width, height)); }

    using ScribbleNode::init;
    bool init(const eng::Size& size) override;

    ScribbleShape* getScribble() const { return static_cast<ScribbleShape*>(m_pScribble.get()); }

    // The clipping picture, centred at a canvas position (default: the
    // canvas centre). False, with the shape unchanged, when the picture
    // cannot be loaded.
    bool setShape(const std::string& path, const eng::Vec2& position);
    bool setShape(const std::string& path);
    bool useTargetColor(const eng::Color4F& color);

protected:
    ScribbleShapeNode();
};
