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
    // The canvas may outlive the node: it no longer calls back.
    if (m_pCanvas) m_pCanvas->setRedraw(nullptr);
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
    m_pCanvas->retain();
    // Back from its copy after a lost context, the canvas gets the stamps
    // made since, with the brush and target they were made with.
    m_pCanvas->setRedraw([this] { m_pScribble->stamp(m_pCanvas, m_keptStamps, true); });
    Scribble::disAntiAliasing(m_pCanvas);
    addChild(m_pCanvas);
    return true;
}

void ScribbleNode::copyKeptStamps() {
    if (m_keptStamps.empty()) return;
    m_pCanvas->saveForContextLoss();
    m_keptStamps.clear();
}

bool ScribbleNode::useBrush(const std::string& path, Scribble::BrushType type) {
    if (path.empty()) return false;
    copyKeptStamps();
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
    if (type != m_pScribble->getBrushType()) copyKeptStamps();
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
    copyKeptStamps();
    target->setPosition(position);
    m_pScribble->setTarget(target);
    return true;
}

bool ScribbleNode::useTarget(const std::string& path) {
    if (!addTarget(path)) return false;
    copyKeptStamps();
    m_pScribble->setTarget(m_targets.at(path));
    return true;
}

bool ScribbleNode::useTarget(eng::Sprite* target, const eng::Vec2& position) {
    if (!target) return false;
    copyKeptStamps();
    target->setPosition(position);
    m_pScribble->setTarget(target);
    return true;
}

bool ScribbleNode::useTarget(eng::Sprite* target) {
    if (!target) return false;
    copyKeptStamps();
    m_pScribble->setTarget(target);
    return true;
}

bool ScribbleNode::resetCanvas() {
    eng::Sprite* picture = m_pCanvas->getSprite();
    if (picture) {
        picture->setOpacity(255);
        picture->setColor(eng::Color3B::WHITE);
    }
    m_pCanvas->clear(0, 0, 0, 0);
    m_keptStamps.clear();  // the clear is in the copy
    return true;
}

// Stamps the canvas has copied are dropped before new ones are kept.
void ScribbleNode::paint(const eng::Vec2& point) {
    if (m_pCanvas->isSaved()) m_keptStamps.clear();
    m_pScribble->paint(m_pCanvas, point, true);
    keepLastStamps();
}

void ScribbleNode::paint(const eng::Vec2& from, const eng::Vec2& to) {
    if (m_pCanvas->isSaved()) m_keptStamps.clear();
    m_pScribble->paint(m_pCanvas, from, to, true);
    keepLastStamps();
}

void ScribbleNode::paint(const std::vector<eng::Vec2>& points) {
    if (m_pCanvas->isSaved()) m_keptStamps.clear();
    m_pScribble->paint(m_pCanvas, points, true);
    keepLastStamps();
}

void ScribbleNode::keepLastStamps() {
    const std::vector<eng::Vec2>& last = m_pScribble->getLastStamps();
    m_keptStamps.insert(m_keptStamps.end(), last.begin(), last.end());
}
