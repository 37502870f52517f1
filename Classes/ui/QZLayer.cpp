// QZLayer: the base screen layer — background, content and interface sub-layers and the back key.
#include "ui/QZLayer.h"

#include <algorithm>

#include "engine/app/Director.h"
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "shell/AdapterScreen.h"
#include "ui/KeypadDispatchCenter.h"

using namespace eng;

QZLayer* QZLayer::create() { return createAutoreleased<QZLayer>(); }

bool QZLayer::init() {
    if (!Layer::init()) return false;
    m_backFunc = nullptr;
    m_builtDesignOffset = AdapterScreen::getInstance()->m_designOffset;
    Layer** slots[3] = {&m_pBgLayer, &m_pContentLayer, &m_pUILayer};
    const int zOrders[3] = {0, 50, 100};
    for (int i = 0; i < 3; ++i) {
        Layer* layer = Layer::create();
        if (!layer) return false;
        layer->setPosition(0.f, 0.f);
        addChild(layer, zOrders[i]);
        *slots[i] = layer;
    }
    return true;
}

void QZLayer::addToBgLayer(Node* node, int zOrder, int tag) {
    // A null node is ignored, but the sub-layer is not checked: these add methods need an init
    // that succeeded.
    if (node) m_pBgLayer->addChild(node, zOrder, tag);
}

void QZLayer::addToContentLayer(Node* node, int zOrder, int tag) {
    if (node) m_pContentLayer->addChild(node, zOrder, tag);
}

void QZLayer::addToUILayer(Node* node, int zOrder, int tag) {
    if (node) m_pUILayer->addChild(node, zOrder, tag);
}

// Without a back function the key counts as unhandled, and the dispatcher goes on to the next
// older screen.
bool QZLayer::onBackKeyDown() { return m_backFunc ? m_backFunc() : false; }

void QZLayer::setBackFunc(const std::function<bool()>& func) { m_backFunc = func; }

void QZLayer::setScreenBackground(Sprite* picture, int zOrder, int tag) {
    if (!picture) return;
    picture->setName(kScreenBackgroundName);
    _G_SetPositon(picture, 320, 480, kBorderDesign, kBorderDesign);
    addToBgLayer(picture, zOrder, tag);
    m_pScreenBackground = picture;
    followScreen();
}

Vec2 QZLayer::sceneToLayer(const Vec2& scenePoint) const {
    return getNodeToSceneTransform().inverse().apply(scenePoint);
}

void QZLayer::followScreen() {
    const Vec2 shift = AdapterScreen::getInstance()->m_designOffset - m_builtDesignOffset;
    Vec2 position = shift;
    if (Node* parent = getParent()) position = parent->getNodeToSceneTransform().inverse().apply(shift);
    if (position != getPosition()) setPosition(position);
    if (m_pScreenBackground) {
        const Size picture = m_pScreenBackground->getContentSize();
        const Size visible = Director::getInstance()->getVisibleSize();
        float cover = 1.f;
        if (picture.width > 0.f && picture.height > 0.f)
            cover = std::max({1.f, visible.width / picture.width, visible.height / picture.height});
        m_pScreenBackground->setScale(cover);
    }
}

void QZLayer::onEnter() {
    // Placed for the current screen before the children enter: the layouts
    // among them fit the visible area as seen from here.
    followScreen();
    // Children enter first, so a dialog built in advance registers before
    // its screen and is asked after it.
    Layer::onEnter();
    KeypadDispatchCenter::getInstance()->addDelegate(this);
}

void QZLayer::onExit() {
    Layer::onExit();
    // The engine may end the stage after the Game has gone (the dispatcher
    // with it): then there is nothing to leave.
    if (KeypadDispatchCenter* keypad = KeypadDispatchCenter::ifBuilt()) keypad->removeDelegate(this);
}
