// DressAdapter: dress-up item icons for the grid, each centred on the common icon frame.
#include "ui/DressAdapter.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItem.h"

using namespace eng;

namespace {
const char* const kFramePicture = "content/item_icon.png";
}  // namespace

DressAdapter* DressAdapter::create(const std::vector<Sprite*>& icons) {
    return createAutoreleased<DressAdapter>(icons);
}

MenuItem* DressAdapter::getView(int index, MenuItem*, Node*) {
    Sprite* icon = iconAt(index);
    if (!icon) return nullptr;
    MenuItemSprite* item = MenuItemSprite::create(Sprite::create(kFramePicture), nullptr);
    if (!item) return nullptr;
    // The icon may still sit on the item of an earlier layout.
    if (icon->getParent()) icon->removeFromParentAndCleanup(false);
    icon->setPosition(Vec2(item->getContentSize().width / 2, item->getContentSize().height / 2));
    item->addChild(icon);
    return item;
}
