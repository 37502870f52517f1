// DressAdapter: dress-up item icons for the grid, each centred on the common icon frame.
#include "ui/DressAdapter.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItem.h"

using namespace eng;

namespace {
const float kItemSize = 120.f;
const char* const kFramePicture = "content/item_icon.png";
}  // namespace

DressAdapter* DressAdapter::create(const std::vector<Sprite*>& icons) {
    return createAutoreleased<DressAdapter>(icons);
}

bool DressAdapter::init(const std::vector<Sprite*>& icons) {
    setData(icons);
    return true;
}

void DressAdapter::setData(const std::vector<Sprite*>& icons) {
    m_icons.clear();
    for (Sprite* icon : icons) m_icons.pushBack(icon);
}

int DressAdapter::getCount() { return static_cast<int>(m_icons.size()); }
bool DressAdapter::isEmpty() { return getCount() == 0; }
float DressAdapter::getItemWidth() { return kItemSize; }
float DressAdapter::getItemHeight() { return kItemSize; }

MenuItem* DressAdapter::getView(int index, MenuItem*, Node*) {
    if (index < 0 || index >= getCount()) return nullptr;
    Sprite* icon = m_icons.at(static_cast<size_t>(index));
    // An icon without a picture stands for a missing one: its cell stays empty.
    if (!icon || !icon->getTexture()) return nullptr;
    MenuItemSprite* item = MenuItemSprite::create(Sprite::create(kFramePicture), nullptr);
    if (!item) return nullptr;
    // The icon may still sit on the item of an earlier layout.
    if (icon->getParent()) icon->removeFromParentAndCleanup(false);
    icon->setPosition(Vec2(item->getContentSize().width / 2, item->getContentSize().height / 2));
    item->addChild(icon);
    return item;
}
