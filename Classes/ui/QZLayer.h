// QZLayer: the base of every screen layer. Three full-screen sub-layers keep
// backgrounds (z 0), content (z 50) and interface (z 100) in order, and the
// layer answers the back-key dispatcher while it is on stage.
#pragma once
#include <functional>

#include "engine/scene/Layer.h"
#include "ui/KeypadDelegate.h"

class QZLayer : public eng::Layer, public KeypadDelegate {
public:
    static QZLayer* create();
    bool init() override;

    void addToBgLayer(eng::Node* node, int zOrder = 0, int tag = 0);
    void addToContentLayer(eng::Node* node, int zOrder = 0, int tag = 0);
    void addToUILayer(eng::Node* node, int zOrder = 0, int tag = 0);

    virtual bool onBackKeyDown();
    virtual void setBackFunc(const std::function<bool()>& func);
    bool onKeyBackClicked() override { return onBackKeyDown(); }

    void onEnter() override;
    void onExit() override;

    // While set, a layer that the predicate picks fails to build, as when
    // the engine cannot make it: how tests show that a screen whose next
    // screen cannot be built stays usable. Tests only; null lifts it.
    static void refuseBuildsForTests(std::function<bool(const QZLayer&)> refuse);

    eng::Layer* getBgLayer() const { return m_pBgLayer; }
    eng::Layer* getContentLayer() const { return m_pContentLayer; }
    eng::Layer* getUILayer() const { return m_pUILayer; }

protected:
    QZLayer() = default;

    eng::Layer* m_pBgLayer = nullptr;
    eng::Layer* m_pContentLayer = nullptr;
    eng::Layer* m_pUILayer = nullptr;
    std::function<bool()> m_backFunc;
};
