// IdleHint: the hand that shows a child who cannot read yet what to try
// next. After kIdleSeconds without a touch it appears on what its owner
// names (the next tool on the shelf, the next category, the camera) and
// taps there until the next touch, which sends it away and starts the idle
// time again. While its owner says a hint would be in the way (a dialog or
// the grown-up gate open, the scene changing) it stays hidden and the idle
// time does not run.
#pragma once
#include <functional>

#include "engine/scene/Node.h"

namespace eng {
class Event;
class Sprite;
class Touch;
}  // namespace eng

class IdleHint : public eng::Node {
public:
    static constexpr float kIdleSeconds = 6.f;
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

    bool isShowing() const;
    // The node the hand points at while it shows, else null.
    eng::Node* getPointedAt() const { return m_pPointedAt; }
    float getIdleTime() const { return m_idle; }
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
    void show(eng::Node* target);
    void hide();
    void follow();

    Target m_target;
    Allowed m_allowed;
    eng::Node* m_pHand = nullptr;     // child: stands on the pointed-at node
    eng::Sprite* m_pPicture = nullptr;  // child of the hand: glides in and taps
    eng::Node* m_pPointedAt = nullptr;  // retained while the hand shows
    float m_idle = 0.f;
    int m_fingersDown = 0;
};
