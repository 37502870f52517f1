// eng::Menu: a node holding menu items. A touch that lands on an enabled,
// visible item presses it (the item shows its selected picture); moving
// onto another item presses that one instead; releasing activates the
// pressed item; a cancel only unpresses it. A menu that is hidden, or has a
// hidden ancestor, takes no touch.
//
// The touch handlers are public so that an owner can take the menu's own
// touch listener away and forward touches by hand.
#pragma once
#include <vector>

#include "engine/scene/Layer.h"

namespace eng {

class EventListenerTouchOneByOne;
class MenuItem;
class Touch;
class Event;

class Menu : public Layer {
public:
    static Menu* create();
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    ~Menu() override;
    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    // The item pressed by the current touch, or null.
    MenuItem* getSelectedItem() const { return m_pSelectedItem; }

    EventListenerTouchOneByOne* getTouchListener() const { return m_pTouchListener; }
    void removeTouchListener();

    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);
    void onTouchCancelled(Touch* touch, Event* event);

    void removeChild(Node* child, bool cleanup = true) override;
    const char* getTypeName() const override { return "Menu"; }

protected:
    Menu() = default;
    MenuItem* getItemForTouch(Touch* touch) const;
    void setSelectedItem(MenuItem* item);

    EventListenerTouchOneByOne* m_pTouchListener = nullptr;  // retained
    MenuItem* m_pSelectedItem = nullptr;                     // retained while pressed
    bool m_tracking = false;
    bool m_enabled = true;
};

}  // namespace eng
