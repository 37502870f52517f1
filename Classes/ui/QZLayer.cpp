// QZLayer: the base screen layer — background, content and interface sub-layers and the back key.
#include "ui/QZLayer.h"

#include "engine/core/Log.h"
#include "ui/KeypadDispatchCenter.h"

using namespace eng;

namespace {
std::function<bool(const QZLayer&)> s_refuseBuild;
}  // namespace

void QZLayer::refuseBuildsForTests(std::function<bool(const QZLayer&)> refuse) { s_refuseBuild = std::move(refuse); }

QZLayer* QZLayer::create() { return createAutoreleased<QZLayer>(); }

bool QZLayer::init() {
    if (s_refuseBuild && s_refuseBuild(*this)) {
        log("QZLayer: building this layer was refused");
        return false;
    }
    if (!Layer::init()) return false;
    m_backFunc = nullptr;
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
    if (node) m_pBgLayer->addChild(node, zOrder, tag);
}

void QZLayer::addToContentLayer(Node* node, int zOrder, int tag) {
    if (node) m_pContentLayer->addChild(node, zOrder, tag);
}

void QZLayer::addToUILayer(Node* node, int zOrder, int tag) {
    if (node) m_pUILayer->addChild(node, zOrder, tag);
}

bool QZLayer::onBackKeyDown() { return m_backFunc ? m_backFunc() : false; }

void QZLayer::setBackFunc(const std::function<bool()>& func) { m_backFunc = func; }

void QZLayer::onEnter() {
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
