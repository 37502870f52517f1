// IdleHint: the hand that shows a child who cannot read yet what to try
// next. After kIdleSeconds without a touch it appears on what its owner
// names (the next tool on the shelf, the next category, the camera), taps
// there kTaps times and then rests on it until the next touch, which sends
// it away and starts the idle time again. The idle time is a one-shot
// timer and the taps are ambient animation, so a screen left alone draws
// no frame while it waits nor once the hand rests. While its owner says a hint would be in the way (a dialog or
// the grown-up gate open, the scene changing) it stays hidden and the idle
// time does not run.
#pragma once
#include <functional>

#include "engine/scene/Node.h"

namespace eng {
class Action;
class Event;
class Sprite;
class Touch;
}  // namespace eng

class IdleHint : public eng::Node {
public:
    static constexpr float kIdleSeconds = 6.f;
    // How often the hand shows the way before it keeps still.
    static constexpr int kTaps = 3;
    static constexpr const char* kPicture = "content/ui/common/hint_hand.png";
    // What to point at now; null when there is nothing to show.
    using Target = std::function<eng::Node*()>;
    // Whether a hint may be shown now.
    using Allowed = std::function<bool()>;

    // Null (logged) without its picture.
    static IdleHint* create(const Target& target, const Allowed& allowed);
    ~IdleHint() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    // Ambient while the hand fades in or taps; nothing otherwise (the idle
    // time is a timer, and a check per drawn frame changes nothing).
    eng::FrameNeed getUpdateFrameNeed() const override;

    bool isShowing() const;
    // Whether the hand still fades in or taps.
    bool isMoving() const { return m_pFading || m_pTapping; }
    // The node the hand points at while it shows, else null.
    eng::Node* getPointedAt() const { return m_pPointedAt; }
    // Whether the node and all its parents are shown and its centre lies on
    // the visible screen: what a hint may point at.
    static bool isOnScreen(const eng::Node* node);
    // The centre of a node's content, in world coordinates.
    static eng::Vec2 worldCentre(const eng::Node* node);

protected:
    IdleHint() = default;
    bool init(const Target& target, const Allowed& allowed);
    bool touchBegan(eng::Touch* touch, eng::Event* event);
    void touchEnded(eng::Touch* touch, eng::Event* event);
    // Starts the idle time afresh (none while a finger is down).
    void restartIdleTime();
    void idleTimeOver();
    void showIfTargetOnScreen();
    void show(eng::Node* target);
    void stepHand(float dt);
    void hide();
    void follow();

    Target m_target;
    Allowed m_allowed;
    eng::Node* m_pHand = nullptr;     // child: stands on the pointed-at node
    eng::Sprite* m_pPicture = nullptr;  // child of the hand: glides in and taps
    eng::Node* m_pPointedAt = nullptr;  // retained while the hand shows
    // The hand's fade-in and taps, stepped by update() rather than the
    // action manager so that they count as ambient animation; retained.
    eng::Action* m_pFading = nullptr;
    eng::Action* m_pTapping = nullptr;
    bool m_idleTimeOver = false;  // waiting for something on screen to point at
    int m_fingersDown = 0;
};
