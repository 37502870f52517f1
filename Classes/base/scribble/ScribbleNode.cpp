// The canvas node: canvas creation, brush and target set-up, painting.
#include "base/scribble/ScribbleNode.h"

#include "engine/app/Director.h"
#include "engine/core/Log.h"
#include "engine/canvas/RenderTexture.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace {
// Ties one Scribble to one render-to-texture canvas and chooses what it paints with. The
// constructor readies the shader, init makes the canvas, and a plain Scribble then needs a target
// from useTarget; until it has one, paint calls leave the canvas unchanged. Targets loaded by path
// stay in a table, so going back to one reuses its sprite. Points are handed on in world
// coordinates, and the Scribble converts them to canvas pixels.
const char* const kSourcePath = "Classes/base/scribble/ScribbleNode";
}  // namespace

ScribbleNode* ScribbleNode::create(const eng::Size& size) { return eng::createAutoreleased<ScribbleNode>(size); }

ScribbleNode::ScribbleNode() : ScribbleNode(std::make_unique<Scribble>(eng::Sprite::create())) {}

// The Scribble must not be null. Its shader is set first because setTargetSolid writes into the
// program the brush holds at that moment.
ScribbleNode::ScribbleNode(std::unique_ptr<Scribble> scribble) : m_pScribble(std::move(scribble)) {
    m_pScribble->setBrushShader();
    m_pScribble->setBrushType(Scribble::Paint);
    m_pScribble->setTargetSolid(true);
}

ScribbleNode::~ScribbleNode() {
    ENG_SAFE_RELEASE_NULL(m_pCanvas);
}

bool ScribbleNode::init(const eng::Size& size) {
    if (!eng::Node::init()) return false;
    m_canvasSize = size;
    // Without a brush or a shader nothing could ever be painted.
    if (!m_pScribble->getBrush() || !m_pScribble->getBrush()->getGLProgram()) return false;
    m_pCanvas = eng::RenderTexture::create(int(size.width), int(size.height));
    // A canvas that cannot be made (zero or oversized) fails the node.
    if (!m_pCanvas) return false;
    // This reference is separate from the child list's, so the pointer stays valid until the
    // destructor even if the canvas is removed as a child.
    m_pCanvas->retain();
    Scribble::disAntiAliasing(m_pCanvas);
    addChild(m_pCanvas);
    return true;
}

bool ScribbleNode::useBrush(const std::string& path, Scribble::BrushType type) {
    if (path.empty()) return false;
    eng::Texture2D* texture = eng::Director::getInstance()->getTextureCache()->addImage(path);
    if (!texture) {
        // The previous brush stays in use.
        eng::assertReport(kSourcePath, "useBrush", __LINE__, "brush is null");
        return false;
    }
    // Texture first, then type, so that the type's blend factors stay in force.
    m_pScribble->setBrush(texture);
    m_pScribble->setBrushType(type);
    return true;
}

bool ScribbleNode::useBrush(Scribble::BrushType type) {
    m_pScribble->setBrushType(type);
    return true;
}

bool ScribbleNode::addTarget(const std::string& path, const eng::Vec2& position) {
    if (m_targets.contains(path)) return true;
    eng::Texture2D* texture = eng::Director::getInstance()->getTextureCache()->addImage(path);
    if (!texture) {
        // Nothing is registered; a later useTarget leaves the current target.
        eng::log("not found img:%s", path.c_str());
        return false;
    }
    eng::Sprite* target = eng::Sprite::createWithTexture(texture);
    if (!target) return false;
    target->setPosition(position);
    m_targets.insert(path, target);
    return true;
}

bool ScribbleNode::addTarget(const std::string& path) {
    // Uses the size before truncation: a node created 101.5 wide has a canvas 101 pixels wide, but
    // its default target centre is at x = 50.75.
    return addTarget(path, eng::Vec2(m_canvasSize.width / 2.f, m_canvasSize.height / 2.f));
}

bool ScribbleNode::useTarget(const std::string& path, const eng::Vec2& position) {
    if (!addTarget(path, position)) return false;
    eng::Sprite* target = m_targets.at(path);
    // addTarget ignores the position for a known path, so setting it here is what moves a target
    // registered earlier.
    target->setPosition(position);
    m_pScribble->setTarget(target);
    return true;
}

bool ScribbleNode::useTarget(const std::string& path) {
    if (!addTarget(path)) return false;
    m_pScribble->setTarget(m_targets.at(path));
    return true;
}

bool ScribbleNode::useTarget(eng::Sprite* target, const eng::Vec2& position) {
    if (!target) return false;
    target->setPosition(position);
    m_pScribble->setTarget(target);
    return true;
}

bool ScribbleNode::useTarget(eng::Sprite* target) {
    if (!target) return false;
    m_pScribble->setTarget(target);
    return true;
}

bool ScribbleNode::resetCanvas() {
    eng::Sprite* picture = m_pCanvas->getSprite();
    if (picture) {
        // A fade or tint put on the canvas sprite is not part of its pixels, so clearing alone
        // would leave later painting faded or tinted.
        picture->setOpacity(255);
        picture->setColor(eng::Color3B::WHITE);
    }
    m_pCanvas->clear(0, 0, 0, 0);
    return true;
}

void ScribbleNode::paint(const eng::Vec2& point) { m_pScribble->paint(m_pCanvas, point); }

// Stamps are spaced by brush width: a brush 40 wide at scale 0.5 gives a spacing of 5, so a stroke
// from x = 0 to x = 12 stamps at 0, 5 and 10.
void ScribbleNode::paint(const eng::Vec2& from, const eng::Vec2& to) { m_pScribble->paint(m_pCanvas, from, to); }

void ScribbleNode::paint(const std::vector<eng::Vec2>& points) { m_pScribble->paint(m_pCanvas, points); }
