// Shape-clipped canvas node.
#include "base/scribble/ScribbleShapeNode.h"

#include "engine/app/Director.h"
#include "engine/core/Log.h"
#include "engine/renderer/GL.h"
#include "engine/canvas/RenderTexture.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Sprite.h"

// Builds a canvas node around a ScribbleShape and passes the shape picture and the flat colour on
// to it. The constructor supplies the scribble, init prepares the canvas, and setShape loads a
// texture, wraps it in a sprite at the given position and hands that over.
ScribbleShapeNode* ScribbleShapeNode::create(const eng::Size& size) {
    return eng::createAutoreleased<ScribbleShapeNode>(size);
}

ScribbleShapeNode::ScribbleShapeNode() : ScribbleNode(std::make_unique<ScribbleShape>(eng::Sprite::create())) {}

bool ScribbleShapeNode::init(const eng::Size& size) {
    if (!ScribbleNode::init(size)) return false;
    // Comes after the base init has succeeded, because m_pCanvas is dereferenced here.
    m_pCanvas->getSprite()->setBlendFunc(eng::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    return true;
}

bool ScribbleShapeNode::setShape(const std::string& path, const eng::Vec2& position) {
    eng::Texture2D* texture = eng::Director::getInstance()->getTextureCache()->addImage(path);
    if (!texture) {
        // An empty shape would have no sampler: keep the current one.
        eng::log("not found img:%s", path.c_str());
        return false;
    }
    eng::Sprite* shape = eng::Sprite::createWithTexture(texture);
    if (!shape) return false;
    shape->setPosition(position);
    getScribble()->setShape(shape);
    return true;
}

bool ScribbleShapeNode::setShape(const std::string& path) {
    // A 200 x 100 canvas puts the shape at (100, 50).
    return setShape(path, eng::Vec2(m_canvasSize.width / 2.f, m_canvasSize.height / 2.f));
}

bool ScribbleShapeNode::useTargetColor(const eng::Color4F& color) {
    getScribble()->setTarget(color.r, color.g, color.b, color.a);
    return true;
}
