// eng::Menu: a node of menu items that presses, switches and activates them by touch.
#include "engine/ui/Menu.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/NodeServices.h"
#include "engine/ui/MenuItem.h"

namespace eng {

// Turns one touch into press, switch and activate calls on the child items. A touch that begins
// picks the frontmost item under the finger and holds it as the selected one; moves pick again,
// the end activates what is still held, and a cancel only lets go of it. m_tracking links the
// handlers: move, end and cancel do nothing unless a begin was accepted first. The handlers change
// the selection through setSelectedItem, which keeps the pressed look and the retained reference
// in step.
Menu* Menu::create() { return createAutoreleased<Menu>(); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return createAutoreleasedWith<Menu>(&Menu::initWithArray, items);
}

Menu::~Menu() {
    ENG_SAFE_RELEASE_NULL(m_pSelectedItem);
    if (m_pTouchListener) {
        // The listener's lambdas hold a bare this, so it has to leave the dispatcher before the
        // menu is gone.
        if (auto* dispatcher = getEventDispatcher()) dispatcher->removeEventListener(m_pTouchListener);
        m_pTouchListener->release();
    }
}

bool Menu::init() { return initWithArray({}); }

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    setContentSize(stageWinSize());
    setPosition(Vec2(0, 0));
    for (MenuItem* item : items) {
        if (item) addChild(item);
    }
    m_pTouchListener = EventListenerTouchOneByOne::create();
    // This reference is given back by removeTouchListener() or the destructor, whichever comes
    // first.
    m_pTouchListener->retain();
    m_pTouchListener->setSwallowTouches(true);
    m_pTouchListener->setControl(true);  // its items are pressed like buttons
    m_pTouchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    m_pTouchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    m_pTouchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    m_pTouchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    if (auto* dispatcher = getEventDispatcher())
        dispatcher->addEventListenerWithSceneGraphPriority(m_pTouchListener, this);
    return true;
}

void Menu::removeTouchListener() {
    if (!m_pTouchListener) return;
    if (auto* dispatcher = getEventDispatcher()) dispatcher->removeEventListener(m_pTouchListener);
    m_pTouchListener->release();
    // Null makes a second call, and the destructor, skip the listener.
    m_pTouchListener = nullptr;
}

MenuItem* Menu::getItemForTouch(Touch* touch) const {
    if (!touch) return nullptr;
    const Vec2 p = touch->getLocation();
    const auto& children = getChildren();
    // Front to back: later children are drawn on top at equal z.
    MenuItem* best = nullptr;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled() || !item->containsWorldPoint(p)) continue;
        // The strict comparison keeps the first hit among equals. With A and B at z 0 and C at -1,
        // added in that order, C is met first, B replaces it, and A does not replace B.
        if (!best || item->getLocalZOrder() > best->getLocalZOrder()) best = item;
    }
    return best;
}

void Menu::setSelectedItem(MenuItem* item) {
    // Moves within one item stop here, so selected() is not called again for each of them.
    if (item == m_pSelectedItem) return;
    if (m_pSelectedItem) {
        m_pSelectedItem->unselected();
        m_pSelectedItem->release();
    }
    m_pSelectedItem = item;
    if (item) {
        item->retain();
        item->selected();
    }
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    // A touch that never ended (forwarded by hand) must not lock the menu.
    if (m_tracking) setSelectedItem(nullptr);
    m_tracking = false;
    if (!m_enabled || !isVisibleInHierarchy()) return false;
    MenuItem* item = getItemForTouch(touch);
    if (!item) return false;
    m_tracking = true;
    setSelectedItem(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (!m_tracking) return;
    // Off every item this is null: nothing stays pressed, but tracking goes on, so sliding back
    // presses an item again.
    setSelectedItem(getItemForTouch(touch));
}

void Menu::onTouchEnded(Touch*, Event*) {
    if (!m_tracking) return;
    m_tracking = false;
    MenuItem* item = m_pSelectedItem;
    if (!item) return;
    // setSelectedItem(nullptr) gives up the menu's reference, and the callback may remove the
    // item, so a local one holds it until activate() returns.
    item->retain();
    setSelectedItem(nullptr);
    item->activate();
    item->release();
}

void Menu::onTouchCancelled(Touch*, Event*) {
    if (!m_tracking) return;
    m_tracking = false;
    setSelectedItem(nullptr);
}

void Menu::removeChild(Node* child, bool cleanup) {
    // Unpressed first, so that neither the pressed look nor the menu's reference outlasts the
    // removal.
    if (child && child == m_pSelectedItem) setSelectedItem(nullptr);
    Layer::removeChild(child, cleanup);
}

}  // namespace eng
