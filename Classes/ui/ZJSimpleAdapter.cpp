// ZJSimpleAdapter: plain pictures as grid items, sized by the first one.
#include "ui/ZJSimpleAdapter.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItem.h"

using namespace eng;

ZJSimpleAdapter* ZJSimpleAdapter::create(const std::vector<Ref*>& items) {
    return createAutoreleased<ZJSimpleAdapter>(items);
}

bool ZJSimpleAdapter::init(const std::vector<Ref*>& items) {
    setData(items);
    return true;
}

void ZJSimpleAdapter::setData(const std::vector<Ref*>& items) {
    // The new list is filled before the old one is replaced, so an item that is in both stays
    // retained throughout.
    RefVector<Ref> copy;
    for (Ref* item : items) copy.pushBack(item);
    m_items = copy;
}

int ZJSimpleAdapter::getCount() { return static_cast<int>(m_items.size()); }
bool ZJSimpleAdapter::isEmpty() { return getCount() == 0; }

float ZJSimpleAdapter::getItemWidth() {
    // ZKGridView asks for the size only after getCount returned more than 0, so there is a front
    // item at that point.
    auto* node = dynamic_cast<Node*>(m_items.front());
    return node ? node->getContentSize().width : 0.f;
}

float ZJSimpleAdapter::getItemHeight() {
    auto* node = dynamic_cast<Node*>(m_items.front());
    return node ? node->getContentSize().height : 0.f;
}

MenuItem* ZJSimpleAdapter::getView(int index, MenuItem*, Node*) {
    if (index < 0 || index >= getCount()) return nullptr;
    auto* sprite = dynamic_cast<Sprite*>(m_items.at(static_cast<size_t>(index)));
    if (!sprite) return nullptr;
    // A node can have one parent at a time, and after an earlier layout the sprite may still hang
    // on its old menu item. Passing false detaches it without stopping its actions.
    if (sprite->getParent()) sprite->removeFromParentAndCleanup(false);
    return MenuItemSprite::create(sprite, nullptr);
}
