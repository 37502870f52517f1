// ScribbleTouchNode: a canvas node that also paints by itself under the
// player's finger, through a one-touch listener of its own at fixed
// priority 1. While enabled it claims and swallows every touch on the
// screen (there is no hit test); once disabled it never claims again.
#pragma once
#include "base/scribble/ScribbleNode.h"

namespace eng {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace eng

class ScribbleTouchNode : public ScribbleNode {
public:
    static ScribbleTouchNode* create(const eng::Size& size);
    static ScribbleTouchNode* create(float width, float height) { return create(eng::Size(width, height)); }
    ~ScribbleTouchNode() override;

    using ScribbleNode::init;
    bool init(const eng::Size& size) override;

    virtual bool touchBegan(eng::Touch* touch, eng::Event* event);
    virtual void touchMoved(eng::Touch* touch, eng::Event* event);
    virtual void touchEnded(eng::Touch* touch, eng::Event* event);

    bool isEnabled() const { return m_bEnabled; }
    // Permanent: there is no way to turn touch painting back on.
    void disable() { m_bEnabled = false; }

    eng::EventListenerTouchOneByOne* getTouchListener() const { return m_pTouchListener; }

protected:
    ScribbleTouchNode() = default;

    bool m_bEnabled = true;
    bool m_bPaintOnDown = true;
    bool m_bPaintOnMove = true;
    bool m_bPaintOnUp = true;
    eng::EventListenerTouchOneByOne* m_pTouchListener = nullptr;  // retained
};
