// QZLayer: the base of every screen layer. Three full-screen sub-layers keep
// backgrounds (z 0), content (z 50) and interface (z 100) in order, and the
// layer answers the back-key dispatcher while it is on stage.
//
// A layer keeps the screen fit it was built with: everything placed in the
// design box stays where it was put (and so do tools, paint and anything a
// scene remembers in its own coordinates). When the screen changes shape the
// layer as a whole moves so that its design box lands on the new fit's
// design box (followScreen), its screen-filling layouts fit the new visible
// area, and onScreenChanged() re-places what a scene laid out against the
// screen's edges itself.
#pragma once
#include <functional>

#include "engine/math/Vec2.h"
#include "engine/scene/Layer.h"
#include "shell/ScreenRefit.h"
#include "ui/KeypadDelegate.h"

namespace eng {
class Sprite;
}

class QZLayer : public eng::Layer, public KeypadDelegate, public ScreenFollower {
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

    // The scene's background picture: centred on the design box in the
    // background sub-layer and scaled up, if it must be, to cover the whole
    // visible area (also after the screen changes shape).
    void setScreenBackground(eng::Sprite* picture, int zOrder = 0, int tag = 0);
    static constexpr const char* kScreenBackgroundName = "screen_background";
    eng::Sprite* getScreenBackground() const { return m_pScreenBackground; }
    // Moves the layer so that the design box it was built around lies on
    // the current one, and covers the screen with the background again.
    void followScreen() override;
    // After the screen changed shape and every layout was fitted again: a
    // scene re-places what it laid out against the screen's edges itself.
    void onScreenChanged() override {}
    // A point of the scene's space (where the visible area and the design
    // box are given) in this layer's own coordinates.
    eng::Vec2 sceneToLayer(const eng::Vec2& scenePoint) const;

    eng::Layer* getBgLayer() const { return m_pBgLayer; }
    eng::Layer* getContentLayer() const { return m_pContentLayer; }
    eng::Layer* getUILayer() const { return m_pUILayer; }

protected:
    QZLayer() = default;

    eng::Layer* m_pBgLayer = nullptr;
    eng::Layer* m_pContentLayer = nullptr;
    eng::Layer* m_pUILayer = nullptr;
    std::function<bool()> m_backFunc;
    // The design box's offset when the layer was built (its content's fit).
    eng::Vec2 m_builtDesignOffset;
    eng::Sprite* m_pScreenBackground = nullptr;  // weak: a child of the background sub-layer
};
